/*
 * Turns numbers into text for messages and for TOML. The functions for doubles deal with NaN and
 * infinity first, then share one conversion to the shortest fixed notation; they differ in how
 * they spell NaN, whether they force a decimal point, and whether a long result switches to an
 * exponent. The 128-bit integers get their own digit loop.
 */
#include "config/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tanviro::config_detail {

namespace {

constexpr std::size_t max_fixed_length = 64;

std::string shortest_fixed(double value)
{
    // A double in fixed notation needs at most about 330 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc{}) {
        return "0";
    }
    return std::string(buffer, result.ptr);
}

std::string with_point(std::string text)
{
    // A whole number comes out of std::to_chars without a point, so 1180 becomes "1180.0" here,
    // while "0.9" stays as it is.
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

} // namespace

std::string message_number(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    return shortest_fixed(value);
}

std::string toml_float(double value)
{
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    std::string fixed = with_point(shortest_fixed(value));
    // 1e300 has 301 digits and ".0", 303 characters in all, so it goes on to the exponent form;
    // "1180.0" has six and is returned.
    if (fixed.size() <= max_fixed_length) {
        return fixed;
    }
    // Very large or very small magnitudes: TOML readers refuse numbers of hundreds of digits, so
    // these are written with an exponent (still the shortest form that reads back).
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

std::string found_float(double value)
{
    if (std::isnan(value) || std::isinf(value)) {
        return message_number(value);
    }
    return with_point(shortest_fixed(value));
}

std::string wide_text(Wide value)
{
    // The loop below writes no digit for zero, which would leave the text empty.
    if (value == 0) {
        return "0";
    }
    const bool negative = value < 0;
    std::string digits;
    while (value != 0) {
        const int digit = static_cast<int>(value % 10);
        // The remainder takes the sign of the value: -42 gives -2, then -4, and each is negated
        // into a digit. Negating the whole value first would overflow for the smallest Wide.
        digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -digit : digit)));
        value /= 10;
    }
    return negative ? "-" + digits : digits;
}

std::string fixed_decimals(double value, int decimals)
{
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (length < 0) {
        return {};
    }
    // snprintf returns the length the full text would have had, so it is capped at the 399
    // characters the buffer can hold before the terminator.
    return std::string(buffer, std::min(static_cast<std::size_t>(length), sizeof buffer - 1));
}

} // namespace tanviro::config_detail
