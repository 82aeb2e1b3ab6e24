/*
 * Derives the values that the axes share from raw rows: component heads, a canonical reading, a
 * word's head form and its kana ending. It also computes the revision stamp and defines the two
 * member orders. The derivations work on code points, not bytes, and leave the rows unchanged. The
 * stamp builds on the derived components, and the kana ending builds on the head form, so a change
 * to either derivation carries over.
 */
#include "curriculum/rules/input.h"

#include "config/config.h"
#include "corpus/text.h"
#include "text/text.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <limits>
#include <tuple>

namespace tanviro::curriculum::rules {

namespace {

// Control characters separate fields and rows, so "ab" next to "c" and "a" next to "bc" give
// different lines.
constexpr char UNIT = '\x1f';
constexpr char RECORD = '\x1e';
// The largest value, so rows without a number sort after those that have one.
constexpr std::int64_t ABSENT = std::numeric_limits<std::int64_t>::max();

std::string joined(const std::vector<std::string> &parts, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

bool is_kana(char32_t cp)
{
    // Spans the hiragana and katakana blocks, including the long mark ー; the repeat mark 々 lies
    // outside.
    return cp >= 0x3041 && cp <= 0x30FF;
}

std::string lower_case(std::string_view text)
{
    auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The root locale keeps group keys the same whatever the language of the host.
    unicode.toLower(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

} // namespace

char32_t first_code_point(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    // A UTF-8 character takes at most four bytes, so the rest need not be decoded. The cut may
    // split a later character, but just the first is used.
    const auto cps = code_points(text.substr(0, std::min<std::size_t>(4, text.size())));
    return cps.empty() ? 0 : cps[0];
}

std::vector<std::string> RuleKanjiRow::component_glyphs() const
{
    std::vector<std::string> out;
    for (const auto &entry : radicals) {
        // Without a space, find returns npos and substr keeps the whole entry; "氵 (water)" gives
        // 氵.
        const std::string_view head = std::string_view(entry).substr(0, entry.find(' '));
        const auto cps = code_points(head);
        if (cps.size() != 1 || cps[0] < 128 || !is_valid_utf8(head)) {
            continue;
        }
        if (std::find(out.begin(), out.end(), head) == out.end()) {
            out.emplace_back(head);
        }
    }
    return out;
}

std::optional<std::string> RuleKanjiRow::canonical_han_viet() const
{
    for (const auto &entry : han_viet) {
        const auto trimmed = trim_white_space(entry);
        if (!trimmed.empty()) {
            return lower_case(trimmed);
        }
    }
    return std::nullopt;
}

// Removes parentheses first, so a separator inside them cannot split the word: "茶(ちゃ/さ)/ティー"
// becomes "茶/ティー" and then 茶. The result is empty when no alternative has text.
std::string RuleVocabRow::head_form() const
{
    std::u32string flat;
    int depth = 0;
    for (const auto cp : code_points(expression)) {
        if (cp == U'(' || cp == U'（') {
            ++depth;
        } else if (cp == U')' || cp == U'）') {
            // Clamped at zero, so a stray closing bracket does not hide the text after it.
            depth = std::max(0, depth - 1);
        } else if (depth == 0) {
            flat.push_back(cp);
        }
    }
    // The first non-blank alternative.
    std::string piece;
    std::u32string current;
    auto take = [&](const std::u32string &candidate) {
        const auto text = to_utf8(candidate);
        if (piece.empty() && !trim_white_space(text).empty()) {
            piece = std::string(trim_white_space(text));
            return true;
        }
        return false;
    };
    bool found = false;
    for (const auto cp : flat) {
        if (cp == U',' || cp == U'/' || cp == U'、' || cp == U'／') {
            if (take(current)) {
                found = true;
                break;
            }
            current.clear();
        } else {
            current.push_back(cp);
        }
    }
    // The last alternative has no separator behind it and is tried here.
    if (!found && !take(current)) {
        return {};
    }
    auto cps = code_points(piece);
    auto strip = [](char32_t cp) { return cp == U' ' || cp == U'~' || cp == U'〜' || cp == U'・'; };
    std::size_t begin = 0;
    std::size_t end = cps.size();
    while (begin < end && strip(cps[begin])) {
        ++begin;
    }
    while (end > begin && strip(cps[end - 1])) {
        --end;
    }
    return to_utf8(std::u32string_view(cps).substr(begin, end - begin));
}

std::optional<std::size_t> RuleVocabRow::okurigana_len() const
{
    const auto cps = code_points(head_form());
    // all_of is true for an empty range, so an empty head form also gives none. 食べる gives 2, while
    // 学生 gives 0, which is not the same as none.
    if (std::all_of(cps.begin(), cps.end(), is_kana)) {
        return std::nullopt;
    }
    std::size_t count = 0;
    for (auto it = cps.rbegin(); it != cps.rend() && is_kana(*it); ++it) {
        ++count;
    }
    return count;
}

std::string RuleInput::corpus_rev() const
{
    std::vector<std::string> lines;
    lines.reserve(kanji.size() + vocab.size());
    for (const auto &k : kanji) {
        std::string line = "k";
        line += UNIT;
        line += k.glyph;
        line += UNIT;
        line += joined(k.on_readings, ",");
        line += UNIT;
        line += joined(k.han_viet, ",");
        line += UNIT;
        // Uses the component heads, so rewording the gloss after the space does not move the
        // stamp.
        line += joined(k.component_glyphs(), ",");
        lines.push_back(std::move(line));
    }
    for (const auto &v : vocab) {
        std::string line = "v";
        line += UNIT;
        line += v.expression;
        line += UNIT;
        line += v.reading;
        line += UNIT;
        line += joined(v.pos, ",");
        lines.push_back(std::move(line));
    }
    // Sorting removes the row order; the order inside a reading list still counts.
    std::sort(lines.begin(), lines.end());
    return fnv1a64_hex(joined(lines, std::string_view(&RECORD, 1)));
}

// Compares key by key, and rows equal on all four are ties, which a stable sort leaves in incoming
// order.
bool kanji_member_less(const RuleKanjiRow &a, const RuleKanjiRow &b)
{
    return std::make_tuple(level_rank(a.level), a.freq.value_or(ABSENT), a.strokes.value_or(ABSENT),
                           first_code_point(a.glyph)) <
           std::make_tuple(level_rank(b.level), b.freq.value_or(ABSENT), b.strokes.value_or(ABSENT),
                           first_code_point(b.glyph));
}

bool vocab_member_less(const RuleVocabRow &a, const RuleVocabRow &b)
{
    const auto rank_a = level_rank(a.level);
    const auto rank_b = level_rank(b.level);
    if (rank_a != rank_b) {
        return rank_a < rank_b;
    }
    if (a.common != b.common) {
        // The flags differ here, so this is true exactly when a is the common word.
        return a.common;
    }
    const auto len_a = code_points(a.expression).size();
    const auto len_b = code_points(b.expression).size();
    if (len_a != len_b) {
        return len_a < len_b;
    }
    return a.expression < b.expression;
}

} // namespace tanviro::curriculum::rules
