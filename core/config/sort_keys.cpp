// The sort-key vocabulary of the item plans and the nearest-word search behind the hints.
#include "config/config.h"

#include "text/text.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace tanviro {

namespace {

// The last entry of each key list has a role: total_key returns it. New keys therefore go before
// "expression" here, and before "char" and "pattern" in the next two lists.
constexpr std::array<std::string_view, 8> vocab_keys{
    "seed_lesson_map", "seed_grammar_lesson", "common_desc",     "sent_freq_desc_stratified",
    "expr_len_asc",    "pos_class",           "difficulty_step", "expression"};
constexpr std::array<std::string_view, 7> kanji_keys{
    "freq_asc", "grade_asc", "strokes_asc", "reading_type", "vocab_support_desc", "difficulty_step", "char"};
constexpr std::array<std::string_view, 5> grammar_keys{"seed_corpus_lesson", "form_cluster", "source_rank",
                                                       "romaji", "pattern"};
constexpr std::array<std::string_view, 2> vocab_seeds{"none", "lesson_map_file"};
constexpr std::array<std::string_view, 2> grammar_seeds{"none", "corpus_lesson"};

// The characters of a word; a byte that starts no well-formed sequence stands for itself (as a
// lone surrogate, which no text holds), so two different stray bytes stay apart.
std::u32string characters_of(std::string_view text)
{
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char decoded = decode_utf8(text.substr(at));
        if (decoded.length == 0) {
            // Maps a byte into 0xDC00 to 0xDCFF, so 0xFF becomes 0xDCFF and 0xC3 becomes 0xDCC3.
            out += static_cast<char32_t>(0xDC00 + static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        out += decoded.code_point;
        at += decoded.length;
    }
    return out;
}

// Levenshtein distance over characters.
std::size_t edit_distance(const std::u32string &a, const std::u32string &b)
{
    // One row replaces the full table: after round i, row[j] is the distance between the first i
    // characters of a and the first j of b. The initial row 0, 1, 2... is the cost of inserting j
    // characters into nothing.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous round's value at j - 1, which row no longer holds. For "ab" against
        // "b" the row goes from 0 1 to 1 1 to 2 1, giving distance 1.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::span<const std::string_view> ItemKind::sort_keys() const
{
    switch (value) {
    case Vocab:
        return vocab_keys;
    case Kanji:
        return kanji_keys;
    case Grammar:
        break;
    }
    // Reached for Grammar, and also for a value outside the three kinds. The spans refer to
    // constants of static lifetime, so callers may keep them.
    return grammar_keys;
}

std::string_view ItemKind::total_key() const
{
    // back() needs a list that is not empty, which holds for all three.
    return sort_keys().back();
}

std::string_view ItemKind::display_name() const
{
    switch (value) {
    case Vocab:
        return "từ vựng";
    case Kanji:
        return "kanji";
    case Grammar:
        break;
    }
    return "ngữ pháp";
}

std::span<const std::string_view> ItemKind::seed_words() const
{
    switch (value) {
    case Vocab:
        return vocab_seeds;
    case Grammar:
        return grammar_seeds;
    case Kanji:
        break;
    }
    // Kanji has no seed words, so callers must be ready for an empty span.
    return {};
}

bool ItemKind::is_known(std::string_view name) const
{
    const auto keys = sort_keys();
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

bool ItemKind::is_total(std::string_view name) const
{
    return name == total_key();
}

namespace sortkeys {

// Returns the nearest candidate at most two edits away, or nullopt. The result is a view of the
// candidate's characters, so these must outlive it.
std::optional<std::string_view> suggest(std::string_view word, std::span<const std::string_view> candidates)
{
    const std::u32string target = characters_of(word);
    std::optional<std::string_view> best;
    // Starting at 3 with a strict comparison admits distances 0 to 2 and keeps the earlier
    // candidate on a tie, so the order of the candidates matters.
    std::size_t best_distance = 3;
    for (const auto candidate : candidates) {
        const std::u32string other = characters_of(candidate);
        // Lengths more than two apart cannot be near; this also keeps long words cheap.
        if (std::max(target.size(), other.size()) - std::min(target.size(), other.size()) > 2) {
            continue;
        }
        const std::size_t distance = edit_distance(target, other);
        if (distance < best_distance) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

} // namespace sortkeys

} // namespace tanviro
