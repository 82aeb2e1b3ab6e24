/*
 * Hands out one shared handle, built once even when threads race for the first call.
 */
#include "vault_handle.h"

namespace tanviro::ffi {

VaultHandle &get_vault()
{
    static VaultHandle *const handle = new VaultHandle();
    return *handle;
}

} // namespace tanviro::ffi
