// Reading the text arguments of the exported functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tanviro::ffi {

// The text behind a C argument, or nothing when the pointer is NULL or the
// text is not valid UTF-8 (both count as an absent argument). An empty text
// is present. The view points into the caller's memory: use it during the
// call only.
std::optional<std::string_view> text_argument(const char *argument);

} // namespace tanviro::ffi
