// The card operations behind tanviro_vault_upsert, tanviro_vault_apply, tanviro_vault_delete and
// tanviro_vault_state, on the vault the caller holds under the lock, so that the single functions
// and tanviro_vault_batch answer alike. Each gives the envelope its function answers, and tells a
// failure of the database itself (which ends a batch) from a refusal of the card.
#pragma once

#include "envelope.h"
#include "synced_state_json.h"

#include "data/vault.h"

#include <optional>
#include <string_view>
#include <variant>

namespace tanviro::ffi {

struct CardAnswer
{
    FfiResponse envelope;
    bool database_failure = false; // SQLite itself failed: a transaction around it cannot go on
};

// tanviro_vault_upsert's arguments after their defaults are applied (absent term: the item key;
// absent reading, meaning and level: the empty text).
NewItem upsert_arguments(std::string_view item_type, std::string_view item_key,
                         std::optional<std::string_view> term_display,
                         std::optional<std::string_view> reading, std::optional<std::string_view> han_viet,
                         std::optional<std::string_view> meaning_vi, std::optional<std::string_view> level);
// The synced state in vault times.
SyncedState synced_state(const SyncedStateJson &parsed);

CardAnswer upsert_card(Vault &vault, const NewItem &item);
// Inserts a missing card first (term the item key, level "N5"), then applies the state.
CardAnswer apply_card_state(Vault &vault, std::string_view item_type, std::string_view item_key,
                            const SyncedState &state);
CardAnswer delete_card(Vault &vault, std::string_view item_type, std::string_view item_key);
CardAnswer read_card(Vault &vault, std::string_view item_type, std::string_view item_key);

// The card with this type and key, inserted first (with the given term and level and nothing else)
// when it is missing; or the answer to give instead. A card inserted here stays even when the
// caller's next step fails.
std::variant<VaultItem, CardAnswer> find_or_insert(Vault &vault, std::string_view item_type,
                                                   std::string_view item_key, std::string_view term,
                                                   std::string_view level);

} // namespace tanviro::ffi
