// The part-of-speech list of tanviro_conjugate: a JSON array of strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::ffi {

// The tags in order, or nothing when `text` is anything but one JSON array
// whose elements are all strings (white space around it is allowed).
std::optional<std::vector<std::string>> parse_pos_tags_json(std::string_view text);

} // namespace tanviro::ffi
