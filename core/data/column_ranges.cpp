/*
 * Reads a column as a signed 64-bit integer, checks it against the range of the unsigned target
 * and only then casts, so the cast never changes a value.
 */
#include "data/column_ranges.h"

#include "data/try.h"

#include <limits>
#include <string>

namespace tanviro {

namespace {

VaultError out_of_range(int column, std::int64_t value, const char *wanted)
{
    return VaultError::conversion("cannot read column " + std::to_string(column) + " as " + wanted +
                                  ": it holds " + std::to_string(value));
}

} // namespace

Result<std::uint32_t> read_u32(const Statement &row, int column)
{
    TANVIRO_TRY(value, row.integer(column));
    // The limit is 4294967295. Without this check 4294967296 would be cast to 0 and -1 to the
    // limit itself.
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) {
        return out_of_range(column, value, "an unsigned 32-bit integer");
    }
    return static_cast<std::uint32_t>(value);
}

Result<std::uint64_t> read_u64(const Statement &row, int column)
{
    TANVIRO_TRY(value, row.integer(column));
    // Only the sign needs a check, since the largest signed 64-bit value fits the unsigned type.
    if (value < 0) {
        return out_of_range(column, value, "an unsigned 64-bit integer");
    }
    return static_cast<std::uint64_t>(value);
}

Result<std::optional<std::uint8_t>> read_optional_u8(const Statement &row, int column)
{
    TANVIRO_TRY(value, row.optional_integer(column));
    // NULL gives an empty optional, which keeps it apart from a stored 0.
    if (!value) {
        return std::optional<std::uint8_t>();
    }
    if (*value < 0 || *value > 255) {
        return out_of_range(column, *value, "an unsigned 8-bit integer");
    }
    return std::optional<std::uint8_t>(static_cast<std::uint8_t>(*value));
}

} // namespace tanviro
