/*
 * Named factories fix the kind of each VaultError; only SQLite failures carry a result code, the
 * others 0.
 */
#include "data/vault_error.h"

namespace tanviro {

VaultError VaultError::sqlite(int extended_code, std::string message)
{
    // The extended code is stored whole; sqlite_code() keeps its low byte, so 2067 (unique
    // constraint) reads as 19.
    return VaultError(Kind::sqlite, extended_code, std::move(message));
}

VaultError VaultError::no_rows()
{
    return VaultError(Kind::no_rows, 0, "query returned no rows");
}

VaultError VaultError::conversion(std::string message)
{
    return VaultError(Kind::conversion, 0, std::move(message));
}

VaultError VaultError::invalid_path(std::string message)
{
    return VaultError(Kind::invalid_path, 0, std::move(message));
}

VaultError VaultError::data(DataError error)
{
    return VaultError(Kind::data, 0, error.message());
}

VaultError invalid(std::string message)
{
    return VaultError::data(DataError(std::move(message)));
}

} // namespace tanviro
