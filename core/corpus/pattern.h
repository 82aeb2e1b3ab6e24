// Grammar-pattern texts such as ～ば～ほど: their variants ("/", "|", "／", "｜") and literal
// parts (between "～" or "〜" gaps), whether a pattern is specific enough to search for,
// and the matcher that finds the first pattern of a set in a Japanese sentence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tanviro::corpus::pattern {

enum class PatternGap : std::uint8_t {
    TooShort = 0,    // fewer than 3 literal characters
    NotJapanese = 1, // no variant written entirely in Japanese script
};
// The `gaps` byte of a usable pattern (no gap).
inline constexpr std::uint8_t kNoGap = 2;

// The variants, trimmed of white space, empty ones dropped.
std::vector<std::string> pattern_variants(std::string_view pattern);
// The literal parts of one variant, untrimmed, empty ones dropped.
std::vector<std::string> literal_parts(std::string_view variant);
// The smallest number of literal characters over the variants (0 without variants).
std::size_t literal_len(std::string_view pattern);
// Why the pattern cannot be searched for, or none when it can.
std::optional<PatternGap> pattern_gap(std::string_view pattern);
// Whether `parts` follow from byte `position` of the sentence, each after a gap of 1 to 12
// kana or kanji (U+3041-U+30FF, U+4E00-U+9FFF).
bool tail_matches(std::string_view sentence, std::size_t position, const std::vector<std::string> &parts);

// One compiled matcher: its literal parts in order, a text every matching sentence holds,
// and the index of its pattern.
struct PatternEntry
{
    std::vector<std::string> parts;
    std::string anchor;
    std::size_t pattern = 0;
};

// A set of patterns with their matchers, built by its owner and only read afterwards.
struct PatternSet
{
    std::vector<std::string> patterns;
    std::vector<std::uint8_t> gaps; // pattern_gap of each pattern, kNoGap when usable
    std::vector<PatternEntry> entries;
    // First character (code point) of each entry's anchor to the entries, ascending.
    std::unordered_map<char32_t, std::vector<std::size_t>> by_first_char;

    std::size_t anchor_chars(std::size_t pattern_index) const;
    std::size_t usable() const;
    // The `pattern` of the lowest entry found in the sentence, or none.
    std::optional<std::size_t> first_match(std::string_view sentence) const;
};

} // namespace tanviro::corpus::pattern
