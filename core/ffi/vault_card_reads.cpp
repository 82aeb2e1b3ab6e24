// tanviro_vault_due and tanviro_vault_state: reading cards of the vault.
#include "tanviro/tanviro.h"

#include "c_arguments.h"
#include "envelope.h"
#include "messages.h"
#include "vault_card_ops.h"
#include "vault_handle.h"
#include "vault_item_state.h"

#include "data/date_time.h"

using namespace tanviro;
using namespace tanviro::ffi;

// Lists the cards due at now_unix as an array, empty when there are none. The filter and the time
// are prepared before the vault is entered, and a query error replaces the whole list.
extern "C" TANVIRO_API char *tanviro_vault_due(const char *level, const char *item_type, uint32_t limit,
                                               double now_unix)
{
    return respond([&] {
        ItemFilter filter;
        // An absent text leaves the filter field as ItemFilter sets it up, so no restriction is
        // written here.
        if (const auto level_text = text_argument(level))
            filter.level = std::string(*level_text);
        if (const auto type_text = text_argument(item_type))
            filter.item_type = std::string(*type_text);
        // Zero stands for no limit given and leaves the filter's default; it does not ask for zero
        // cards.
        if (limit != 0)
            filter.limit = limit;
        const UtcDateTime now = from_unix_seconds(now_unix);

        return with_vault([&](Vault &vault) {
            Result<std::vector<VaultItem>> due = vault.due_items(now, filter);
            if (!due)
                return FfiResponse::err(due.error().message());
            return FfiResponse::ok([&](JsonWriter &writer) {
                writer.begin_array();
                for (const VaultItem &item : *due)
                    write_vault_item_state(writer, item);
                writer.end_array();
            });
        });
    });
}

// Reads one card without inserting it when missing; the answer is then null. Only the envelope is
// passed on, since there is no surrounding transaction for database_failure to end.
extern "C" TANVIRO_API char *tanviro_vault_state(const char *item_type, const char *item_key)
{
    return respond([&] {
        const auto type_text = text_argument(item_type);
        const auto key_text = text_argument(item_key);
        if (!type_text || !key_text)
            return FfiResponse::err(messages::kItemTypeOrKeyNull);

        return with_vault([&](Vault &vault) { return read_card(vault, *type_text, *key_text).envelope; });
    });
}
