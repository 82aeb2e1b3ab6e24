// Reads of integer columns into narrower or unsigned fields: a stored value outside the field's
// range fails with the vault's conversion error instead of wrapping. Internal to the data layer.
#pragma once

#include "data/statement.h"

#include <cstdint>
#include <optional>

namespace tanviro {

Result<std::uint32_t> read_u32(const Statement &row, int column);
Result<std::uint64_t> read_u64(const Statement &row, int column);
Result<std::optional<std::uint8_t>> read_optional_u8(const Statement &row, int column);

} // namespace tanviro
