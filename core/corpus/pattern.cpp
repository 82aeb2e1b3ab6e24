/*
 * Breaks grammar-pattern texts into variants and literal parts, judges whether they can be
 * searched for, and finds them in sentences. The matcher collects the entries whose anchor occurs
 * in the sentence, through the index on the anchor's first character, then checks their parts in
 * order with gaps between them. Positions are byte offsets into UTF-8 text, moved on by whole
 * characters. The owner of a PatternSet must fill its lists and index consistently before
 * matching, since the methods here only read them. The corpus search at the end works apart from
 * this, on folded text.
 */
#include "corpus/pattern.h"

#include "corpus/corpus.h"
#include "corpus/text.h"
#include "text/text.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tanviro::corpus::pattern {

namespace {

// Counted in characters, not bytes: twelve kana take 36 bytes.
constexpr std::size_t kMaxGap = 12;

// The character at the start of `text` and its byte length; an invalid byte is one
// character of its own that is no code point.
std::pair<char32_t, std::size_t> next_char(std::string_view text)
{
    const tanviro::Utf8Char decoded = tanviro::decode_utf8(text);
    // A length of 1 keeps the scanning loops moving past a bad byte. 0xFFFFFFFF lies above
    // U+10FFFF, so it falls in no script range and ends a gap.
    if (decoded.length == 0)
        return {0xFFFFFFFF, 1};
    return {decoded.code_point, decoded.length};
}

// Japanese script for judging a pattern's literal text.
bool is_pattern_script(char32_t c)
{
    // Wider than is_gap_char: a literal may also hold kanji from U+3400 and the marks 、 。 々 ？ ！,
    // which may not stand in a gap.
    return (c >= 0x3041 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           c == 0x3001 || c == 0x3002 || c == 0x3005 || c == 0xFF1F || c == 0xFF01;
}

// Characters that may fill the gap between two literal parts.
bool is_gap_char(char32_t c)
{
    return (c >= 0x3041 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF);
}

// Splits at any of the separators, keeping the pieces between them.
std::vector<std::string_view> split(std::string_view text, std::initializer_list<std::string_view> separators)
{
    // The pieces are views into `text` and must not outlive it. `a//b` gives an empty piece in the
    // middle and an empty text gives one empty piece, so callers drop the empty ones.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        bool split_here = false;
        for (const std::string_view separator : separators) {
            if (text.substr(at).starts_with(separator)) {
                pieces.push_back(text.substr(start, at - start));
                at += separator.size();
                start = at;
                split_here = true;
                break;
            }
        }
        if (!split_here)
            at += next_char(text.substr(at)).second;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// tail_matches with the failed (position, part) pairs remembered, so that many parts
// cannot make the search exponential.
class TailSearch
{
public:
    // Keeps a view and a reference, so the sentence and the parts must outlive the search and stay
    // unchanged, or the remembered failures would no longer hold.
    TailSearch(std::string_view sentence, const std::vector<std::string> &parts)
        : m_sentence(sentence), m_parts(parts)
    {}

    // Tries gaps from the shortest up and calls itself for the next part. In `ばあいうほど`, searching
    // for ほど from byte 3 takes あ, い and う as the gap and matches at byte 12.
    bool from(std::size_t position, std::size_t part)
    {
        if (part == m_parts.size())
            return true;
        if (m_failed.contains({position, part}))
            return false;
        std::size_t at = position;
        for (std::size_t gap = 1; gap <= kMaxGap; ++gap) {
            if (at >= m_sentence.size())
                break;
            const auto [c, length] = next_char(m_sentence.substr(at));
            if (!is_gap_char(c))
                break;
            // The character joins the gap before the part is compared, which makes a gap at least
            // one long. `ばほど` fails because ほ is used up as the gap.
            at += length;
            const std::string &next = m_parts[part];
            if (m_sentence.substr(at).starts_with(next) && from(at + next.size(), part + 1))
                return true;
        }
        // Whether the remaining parts fit depends on this pair alone, so a failure found once
        // holds for every later path that reaches it.
        m_failed.insert({position, part});
        return false;
    }

private:
    std::string_view m_sentence;
    const std::vector<std::string> &m_parts;
    std::set<std::pair<std::size_t, std::size_t>> m_failed;
};

} // namespace

std::vector<std::string> pattern_variants(std::string_view pattern)
{
    std::vector<std::string> variants;
    for (const std::string_view piece : split(pattern, {"/", "|", "／", "｜"})) {
        const std::string_view trimmed = tanviro::trim_white_space(piece);
        if (!trimmed.empty())
            variants.emplace_back(trimmed);
    }
    return variants;
}

std::vector<std::string> literal_parts(std::string_view variant)
{
    std::vector<std::string> parts;
    for (const std::string_view piece : split(variant, {"～", "〜"})) {
        if (!piece.empty())
            parts.emplace_back(piece);
    }
    return parts;
}

std::size_t literal_len(std::string_view pattern)
{
    std::optional<std::size_t> smallest;
    for (const std::string &variant : pattern_variants(pattern)) {
        std::size_t sum = 0;
        for (const std::string &part : literal_parts(variant))
            sum += tanviro::char_count(part);
        // The shortest variant decides: `～ば～ほど / ～ほど` counts 3 and 2 and gives 2. The optional
        // keeps a text without variants apart from a first sum.
        smallest = std::min(smallest.value_or(sum), sum);
    }
    return smallest.value_or(0);
}

std::optional<PatternGap> pattern_gap(std::string_view pattern)
{
    // Length is judged over all variants, so one short variant rejects the pattern even beside a
    // long one. Script is more lenient: a single Japanese variant is enough.
    if (literal_len(pattern) < 3)
        return PatternGap::TooShort;
    for (const std::string &variant : pattern_variants(pattern)) {
        std::string joined;
        for (const std::string &part : literal_parts(variant))
            joined += part;
        bool japanese = !joined.empty();
        for (std::string_view rest = joined; japanese && !rest.empty();) {
            const auto [c, length] = next_char(rest);
            japanese = is_pattern_script(c);
            rest.remove_prefix(length);
        }
        if (japanese)
            return std::nullopt;
    }
    return PatternGap::NotJapanese;
}

bool tail_matches(std::string_view sentence, std::size_t position, const std::vector<std::string> &parts)
{
    return TailSearch(sentence, parts).from(position, 0);
}

std::size_t PatternSet::anchor_chars(std::size_t pattern_index) const
{
    return pattern_index < patterns.size() ? literal_len(patterns[pattern_index]) : 0;
}

std::size_t PatternSet::usable() const
{
    return static_cast<std::size_t>(std::count(gaps.begin(), gaps.end(), kNoGap));
}

std::optional<std::size_t> PatternSet::first_match(std::string_view sentence) const
{
    if (sentence.empty())
        return std::nullopt;
    std::vector<std::size_t> candidates;
    for (std::size_t at = 0; at < sentence.size();) {
        const auto [c, length] = next_char(sentence.substr(at));
        if (const auto found = by_first_char.find(c); found != by_first_char.end()) {
            for (const std::size_t index : found->second) {
                if (index < entries.size() && sentence.substr(at).starts_with(entries[index].anchor))
                    candidates.push_back(index);
            }
        }
        at += length;
    }
    // An anchor occurring twice adds its entry twice. Sorting removes the repeats and also makes
    // the lowest entry win, wherever in the sentence it stands.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const std::size_t index : candidates) {
        const std::vector<std::string> &parts = entries[index].parts;
        if (parts.empty())
            continue;
        // A lone part has no gap to check, so a plain substring search settles it.
        if (parts.size() == 1) {
            if (sentence.find(parts.front()) != std::string_view::npos)
                return entries[index].pattern;
            continue;
        }
        // The first part may stand anywhere, so the loop tries it at each character and leaves the
        // rest to the search. One search serves all starts, so failures found from one are not
        // repeated from the next.
        const std::vector<std::string> rest(parts.begin() + 1, parts.end());
        TailSearch search(sentence, rest);
        for (std::size_t at = 0; at < sentence.size();) {
            if (sentence.substr(at).starts_with(parts.front()) && search.from(at + parts.front().size(), 0))
                return entries[index].pattern;
            at += next_char(sentence.substr(at)).second;
        }
    }
    return std::nullopt;
}

} // namespace tanviro::corpus::pattern

namespace tanviro::corpus {

std::vector<const SentencePattern *> Corpus::patterns_matching(std::string_view query) const
{
    // The query is folded to compare with `folded`, and a blank one returns every pattern. The
    // pointers refer into sentence_patterns and hold only while that list is unchanged.
    const std::string needle = text::fold_vi(tanviro::trim_white_space(query));
    std::vector<const SentencePattern *> found;
    for (const SentencePattern &p : sentence_patterns) {
        if (needle.empty() || p.folded.find(needle) != std::string::npos)
            found.push_back(&p);
    }
    return found;
}

} // namespace tanviro::corpus
