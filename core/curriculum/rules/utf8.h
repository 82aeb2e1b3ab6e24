// Code points of UTF-8 text for the rule helpers. Ill-formed bytes decode as U+FFFD, one per byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tanviro::curriculum::rules {

std::u32string code_points(std::string_view text);
void append_utf8(std::string &out, char32_t cp);
std::string to_utf8(std::u32string_view cps);

} // namespace tanviro::curriculum::rules
