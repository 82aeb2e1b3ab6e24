// tanviro_vault_review, tanviro_vault_upsert, tanviro_vault_apply and
// tanviro_vault_delete: changing cards of the vault.
#include "tanviro/tanviro.h"

#include "c_arguments.h"
#include "envelope.h"
#include "messages.h"
#include "payloads.h"
#include "synced_state_json.h"
#include "vault_card_ops.h"
#include "vault_handle.h"

#include "data/date_time.h"

#include <variant>

using namespace tanviro;
using namespace tanviro::ffi;

// Records one review and answers the next scheduling state, adding the card first if the vault
// does not have it. All arguments are checked before the vault is entered, so a refused call
// leaves no new card behind.
extern "C" TANVIRO_API char *tanviro_vault_review(const char *item_type, const char *item_key,
                                                  const char *term_display, const char *level, uint8_t rating,
                                                  double now_unix)
{
    return respond([&] {
        const auto type_text = text_argument(item_type);
        const auto key_text = text_argument(item_key);
        if (!type_text || !key_text)
            return FfiResponse::err(messages::kItemTypeOrKeyNull);
        // Term and level serve only for a card that has to be inserted; an existing card is
        // returned by the lookup before they are used.
        const std::string_view term = text_argument(term_display).value_or(*key_text);
        const std::string_view card_level = text_argument(level).value_or("N5");
        // Ratings 1 to 4 pass; 0 and 5 are refused here, before find_or_insert could add a card
        // for a review that cannot be recorded.
        if (rating < 1 || rating > 4)
            return FfiResponse::err(messages::kRatingOutOfRange);
        const UtcDateTime now = from_unix_seconds(now_unix);

        return with_vault([&](Vault &vault) {
            auto card = find_or_insert(vault, *type_text, *key_text, term, card_level);
            if (auto *failure = std::get_if<CardAnswer>(&card))
                return std::move(failure->envelope);
            // Refers into `card`, which must therefore stay alive and unmoved until the review is
            // recorded.
            const VaultItem &item = std::get<VaultItem>(card);

            Result<NextState> next = vault.record_review(item.id, rating, Fsrs::with_defaults(), now);
            // A card inserted just above is not removed on this path: the insert and the review
            // are separate steps with no transaction around them here.
            if (!next)
                return FfiResponse::err(next.error().message());
            return FfiResponse::ok([&](JsonWriter &writer) { write_fsrs_next_state(writer, *next); });
        });
    });
}

// Saves a card from its texts and answers the bool that save_new_item gives. Only type and key are
// required; upsert_arguments fills in the rest, so a call with key "abc" and no term stores "abc"
// as the term.
extern "C" TANVIRO_API char *tanviro_vault_upsert(const char *item_type, const char *item_key,
                                                  const char *term_display, const char *reading,
                                                  const char *han_viet, const char *meaning_vi,
                                                  const char *level)
{
    return respond([&] {
        const auto type_text = text_argument(item_type);
        const auto key_text = text_argument(item_key);
        if (!type_text || !key_text)
            return FfiResponse::err(messages::kItemTypeOrKeyNull);

        const NewItem item =
            upsert_arguments(*type_text, *key_text, text_argument(term_display), text_argument(reading),
                             text_argument(han_viet), text_argument(meaning_vi), text_argument(level));
        return with_vault([&](Vault &vault) { return upsert_card(vault, item).envelope; });
    });
}

// Puts a state from elsewhere onto a card and answers whether the vault applied it, so false is a
// normal outcome and not an error.
extern "C" TANVIRO_API char *tanviro_vault_apply(const char *item_type, const char *item_key,
                                                 const char *state_json)
{
    return respond([&] {
        const auto type_text = text_argument(item_type);
        const auto key_text = text_argument(item_key);
        if (!type_text || !key_text)
            return FfiResponse::err(messages::kItemTypeOrKeyNull);
        const auto state_text = text_argument(state_json);
        if (!state_text)
            return FfiResponse::err(messages::kInvalidStateJson);
        // Parsed before the vault is entered: apply_card_state inserts a missing card first, so a
        // malformed state found later would leave an empty card behind.
        const auto parsed = parse_synced_state_json(*state_text);
        if (!parsed)
            return FfiResponse::err(messages::kInvalidStateJson);

        const SyncedState state = synced_state(*parsed);
        return with_vault(
            [&](Vault &vault) { return apply_card_state(vault, *type_text, *key_text, state).envelope; });
    });
}

// Answers true when a card was removed and false when none matched, so repeating a delete is
// harmless to the caller.
extern "C" TANVIRO_API char *tanviro_vault_delete(const char *item_type, const char *item_key)
{
    return respond([&] {
        const auto type_text = text_argument(item_type);
        const auto key_text = text_argument(item_key);
        if (!type_text || !key_text)
            return FfiResponse::err(messages::kItemTypeOrKeyNull);

        return with_vault([&](Vault &vault) { return delete_card(vault, *type_text, *key_text).envelope; });
    });
}
