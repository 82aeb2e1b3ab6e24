// Text helpers of the data layer: Unicode white space, UTF-8 validity and the quoted form of a
// stored text inside messages.
#pragma once

#include <string>
#include <string_view>

namespace tanviro {

// Removes Unicode White_Space characters (U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) from both ends / from the end.
std::string_view trim_white_space(std::string_view text);
std::string_view trim_white_space_end(std::string_view text);

// True when the text is empty or made only of Unicode white space.
bool is_blank(std::string_view text);

bool is_valid_utf8(std::string_view text);

// The text as a quoted literal: in double quotes, with double quotes, backslashes and control
// characters escaped by a backslash (\", \\, \0, \t, \r, \n, other controls as \u{hex}).
std::string quoted_literal(std::string_view text);

} // namespace tanviro
