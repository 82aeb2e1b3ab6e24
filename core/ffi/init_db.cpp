// tanviro_init_db: opens a vault and installs it as the process-wide vault.
#include "tanviro/tanviro.h"

#include "c_arguments.h"
#include "envelope.h"
#include "messages.h"
#include "vault_handle.h"

using namespace tanviro;
using namespace tanviro::ffi;

extern "C" TANVIRO_API char *tanviro_init_db(const char *db_path)
{
    return respond([&] {
        const auto path = text_argument(db_path);
        if (!path)
            return FfiResponse::err(messages::kInvalidDbPath);

        // Opening and migrating run outside the lock, so calls on the vault
        // installed before are not held up; only the exchange is locked.
        Result<Vault> opened = Vault::open(*path);
        if (!opened)
            return FfiResponse::err(std::string(messages::kFailedToOpenVault) + opened.error().message());

        VaultHandle &handle = get_vault();
        const std::lock_guard lock(handle.mutex);
        handle.vault.reset(); // closes the earlier connection first
        handle.vault.emplace(std::move(opened).value());
        return FfiResponse::ok([](JsonWriter &writer) { writer.string(messages::kDatabaseInitialized); });
    });
}
