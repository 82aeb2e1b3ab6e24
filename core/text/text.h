// Text helpers shared by the core components: Unicode white space, UTF-8 validity and the
// quoted form of a stored text inside messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tanviro {

// Removes Unicode White_Space characters (U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) from both ends / from the end.
std::string_view trim_white_space(std::string_view text);
std::string_view trim_white_space_end(std::string_view text);

// True when the text is empty or made only of Unicode white space.
bool is_blank(std::string_view text);

// Length in bytes of the well-formed UTF-8 sequence at the start of `bytes` (1 to 4), or 0 when it
// does not start with one (overlong forms, surrogates and code points above U+10FFFF are not
// well-formed). Empty input gives 0.
std::size_t utf8_sequence_length(std::string_view bytes);

// Whether every byte of `text` belongs to a well-formed UTF-8 sequence.
bool is_valid_utf8(std::string_view text);

// The text as a quoted literal: in double quotes, with double quotes, backslashes and control
// characters escaped by a backslash (\", \\, \0, \t, \r, \n, other controls as \u{hex}).
std::string quoted_literal(std::string_view text);

} // namespace tanviro
