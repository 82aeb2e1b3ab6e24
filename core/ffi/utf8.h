// UTF-8 validation of the texts that cross the C interface.
#pragma once

#include <cstddef>
#include <string_view>

namespace tanviro::ffi {

// Length in bytes of the well-formed UTF-8 sequence at the start of `bytes`
// (1 to 4), or 0 when it does not start with one (overlong forms, surrogates
// and code points above U+10FFFF are not well-formed). Empty input gives 0.
std::size_t utf8_sequence_length(std::string_view bytes);

// Whether every byte of `bytes` belongs to a well-formed UTF-8 sequence.
bool is_valid_utf8(std::string_view bytes);

} // namespace tanviro::ffi
