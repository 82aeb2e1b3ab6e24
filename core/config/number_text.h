// How numbers are written inside messages and in the TOML the writer produces.
#pragma once

#include <cstdint>
#include <string>

namespace tanviro::config_detail {

__extension__ typedef __int128 Wide; // sums of two 64-bit settings, exact

// Shortest decimal form that reads back to the same value, never with an exponent: 300, 0.9,
// NaN, inf, -inf.
std::string message_number(double value);
// As a TOML float: always with a decimal point (1180.0), nan, inf, -inf; with an exponent only
// when the plain form would run past 64 characters (1e+300).
std::string toml_float(double value);
// As the reader's "floating point `x`": with a decimal point, NaN, inf, -inf.
std::string found_float(double value);
std::string wide_text(Wide value);
// printf-style fixed decimals, ties to even: "%.{decimals}f".
std::string fixed_decimals(double value, int decimals);

} // namespace tanviro::config_detail
