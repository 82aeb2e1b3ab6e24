/*
 * Carries out single card operations on a vault the caller has already locked and turns each
 * outcome into a CardAnswer. Arguments are first brought into vault form by upsert_arguments and
 * synced_state, which touch no database; the operations then call the vault and pass its errors
 * through one helper that marks SQLite failures. No function here opens a transaction, so whether
 * several steps are kept together is up to the caller.
 */
#include "vault_card_ops.h"

#include "messages.h"
#include "vault_item_state.h"

#include "data/date_time.h"

#include <string>

namespace tanviro::ffi {

namespace {

// Only errors of kind sqlite set database_failure, which is what makes a batch stop; other vault
// errors count as a refusal of this one card. The prefix names the step that failed.
CardAnswer failed(const VaultError &error, std::string_view prefix = {})
{
    return CardAnswer{FfiResponse::err(std::string(prefix) + error.message()),
                      error.kind() == VaultError::Kind::sqlite};
}

CardAnswer answered(bool value)
{
    return CardAnswer{FfiResponse::ok([&](JsonWriter &writer) { writer.boolean(value); })};
}

} // namespace

NewItem upsert_arguments(std::string_view item_type, std::string_view item_key,
                         std::optional<std::string_view> term_display,
                         std::optional<std::string_view> reading, std::optional<std::string_view> han_viet,
                         std::optional<std::string_view> meaning_vi, std::optional<std::string_view> level)
{
    NewItem item;
    item.item_type = item_type;
    item.item_key = item_key;
    item.term_display = term_display.value_or(item_key);
    item.reading = reading.value_or("");
    // Stays optional, unlike its neighbours, so an absent value remains distinct from an empty
    // one.
    item.han_viet = han_viet;
    item.meaning_vi = meaning_vi.value_or("");
    item.level = level.value_or("");
    return item;
}

SyncedState synced_state(const SyncedStateJson &parsed)
{
    SyncedState state;
    state.stability = parsed.stability;
    state.difficulty = parsed.difficulty;
    state.fsrs_state = parsed.fsrs_state;
    state.repetition_count = parsed.reps;
    state.lapses = parsed.lapses;
    state.due = from_unix_seconds(parsed.due_unix);
    // An absent last review stays unset instead of becoming a time at second 0.
    if (parsed.last_review_unix)
        state.last_review = from_unix_seconds(*parsed.last_review_unix);
    state.updated_at = from_unix_seconds(parsed.updated_unix);
    return state;
}

// Looks the card up, inserts it if missing and looks it up again, because saving returns only a
// bool while callers need the whole item, above all its id.
std::variant<VaultItem, CardAnswer> find_or_insert(Vault &vault, std::string_view item_type,
                                                   std::string_view item_key, std::string_view term,
                                                   std::string_view level)
{
    Result<std::optional<VaultItem>> found = vault.find_by_key(item_type, item_key);
    if (!found)
        return failed(found.error());
    if (found->has_value())
        return std::move(**found);

    Result<bool> inserted = vault.save_item(item_type, item_key, term, "", std::nullopt, "", level);
    // Only an error matters here; whether a row was really added is left to the second lookup.
    if (!inserted)
        return failed(inserted.error(), messages::kAutoUpsert);

    found = vault.find_by_key(item_type, item_key);
    if (!found)
        return failed(found.error());
    // Even after a save without error the card may not be found, and the optional must not be
    // dereferenced then.
    if (!found->has_value())
        return CardAnswer{FfiResponse::err(messages::kItemVanished)};
    return std::move(**found);
}

CardAnswer upsert_card(Vault &vault, const NewItem &item)
{
    Result<bool> inserted = vault.save_new_item(item);
    if (!inserted)
        return failed(inserted.error(), messages::kSaveNewItem);
    return answered(*inserted);
}

CardAnswer apply_card_state(Vault &vault, std::string_view item_type, std::string_view item_key,
                            const SyncedState &state)
{
    auto card = find_or_insert(vault, item_type, item_key, item_key, "N5");
    // The variant holds either the card or a finished answer, so this test must come before
    // std::get, which would throw on the other alternative.
    if (auto *failure = std::get_if<CardAnswer>(&card))
        return std::move(*failure);
    // A card inserted here was never reviewed, so the synced state wins over it whatever its
    // insertion time.
    Result<bool> applied = vault.apply_synced_state(std::get<VaultItem>(card).id, state);
    if (!applied)
        return failed(applied.error());
    return answered(*applied);
}

CardAnswer delete_card(Vault &vault, std::string_view item_type, std::string_view item_key)
{
    Result<std::int64_t> deleted = vault.delete_item(item_type, item_key);
    if (!deleted)
        return failed(deleted.error());
    // Deleting a card that does not exist is no error: zero rows give false.
    return answered(*deleted > 0);
}

CardAnswer read_card(Vault &vault, std::string_view item_type, std::string_view item_key)
{
    Result<std::optional<VaultItem>> found = vault.find_by_key(item_type, item_key);
    if (!found)
        return failed(found.error());
    // A missing card is a successful answer with null, which callers can tell from an error
    // envelope.
    if (!found->has_value())
        return CardAnswer{FfiResponse::ok_null()};
    return CardAnswer{FfiResponse::ok([&](JsonWriter &writer) { write_vault_item_state(writer, **found); })};
}

} // namespace tanviro::ffi
