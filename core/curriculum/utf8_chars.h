// Character-level helpers over UTF-8 texts, and the number formats of the builder's texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::curriculum {

// The characters of a text, each as its UTF-8 bytes; a byte that starts no well-formed sequence
// stands alone.
std::vector<std::string_view> split_chars(std::string_view text);
// Whether the text is one Unicode White_Space character.
bool is_white_space_char(std::string_view ch);

std::string decimal(std::int64_t value);
std::string decimal(std::uint64_t value);
inline std::string decimal(std::uint32_t value)
{
    return decimal(static_cast<std::uint64_t>(value));
}

// A count from a double: nearest whole number, halves away from zero; negative or not a number
// gives 0.
std::uint64_t round_count(double value);

} // namespace tanviro::curriculum
