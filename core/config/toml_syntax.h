// A light look at TOML syntax, beside toml++: the guard against overlong dotted keys and the
// rewording of toml++'s parse failures.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro::config_detail {

inline constexpr std::size_t max_key_parts = 64;

// Byte offset of the first dotted key or table header with more than max_key_parts parts.
std::optional<std::size_t> find_overlong_key(std::string_view text);

// The parts of the TOML key that starts at `offset` (bare or quoted parts joined by dots).
std::vector<std::string> key_parts_at(std::string_view text, std::size_t offset);

// toml++'s "Error while parsing {what}: {cause}" as "invalid {what}" and the cause on a line of
// its own; a repeated definition as "duplicate key `{key}` in table `{table}`" (or "in document
// root"), the key found in the text at `offset`, where reading stopped.
std::string reword_parse_error(std::string_view text, std::size_t offset, std::string_view description);

} // namespace tanviro::config_detail
