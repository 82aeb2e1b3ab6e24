/*
 * Splits UTF-8 text into characters, tests for white space and turns numbers into text or counts.
 * The pieces from split_chars are views into the caller's text, which must outlive them.
 */
#include "curriculum/utf8_chars.h"

#include "text/text.h"

#include <charconv>
#include <cmath>

namespace tanviro::curriculum {

std::vector<std::string_view> split_chars(std::string_view text)
{
    std::vector<std::string_view> chars;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = utf8_sequence_length(text.substr(at));
        // A malformed byte has length 0; taking it alone keeps the loop moving.
        if (length == 0) {
            length = 1;
        }
        chars.push_back(text.substr(at, length));
        at += length;
    }
    return chars;
}

bool is_white_space_char(std::string_view ch)
{
    // Trimming an empty text also leaves nothing, so empty is ruled out first.
    return !ch.empty() && trim_white_space(ch).empty();
}

std::string decimal(std::int64_t value)
{
    // The longest 64-bit value takes 20 characters, so the conversion always fits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string decimal(std::uint64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::uint64_t round_count(double value)
{
    if (std::isnan(value) || value <= 0.0) {
        return 0;
    }
    const double rounded = std::round(value); // halves away from zero
    // As a double this limit is 2^64; casting a value that large would be undefined.
    if (rounded >= 18446744073709551615.0) {
        return UINT64_MAX;
    }
    return static_cast<std::uint64_t>(rounded);
}

} // namespace tanviro::curriculum
