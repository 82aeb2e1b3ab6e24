// VAULT_HANDLE: the process-wide vault of the C interface behind its one lock.
//
// The handle holds no vault until tanviro_init_db installs one; a later
// successful init replaces it; nothing empties it. Every vault function takes
// the lock once, after its argument checks, and holds it until its answer
// text is complete, so the vault's single connection is only ever used by one
// thread at a time. The lock is not re-entrant: nothing called under it may
// call another exported function.
#pragma once

#include "envelope.h"
#include "messages.h"

#include "data/vault.h"

#include <mutex>
#include <optional>

namespace tanviro::ffi {

struct VaultHandle
{
    std::mutex mutex;
    std::optional<Vault> vault;
};

// The handle, created on first use. It is never destroyed, so a call still
// running on another thread while the process exits cannot meet a destroyed
// lock; the operating system closes the file.
VaultHandle &get_vault();

// Runs `body(Vault &)` under the lock and returns its answer, or answers
// "Vault not initialized — call tanviro_init_db first" when no vault is
// installed. The lock is released on every path out, exceptions included.
template <typename Body> FfiResponse with_vault(Body &&body)
{
    VaultHandle &handle = get_vault();
    const std::lock_guard lock(handle.mutex);
    if (!handle.vault)
        return FfiResponse::err(messages::kVaultNotInitialized);
    return body(*handle.vault);
}

} // namespace tanviro::ffi
