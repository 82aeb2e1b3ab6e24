// tanviro_vault_review, tanviro_vault_upsert, tanviro_vault_apply and
// tanviro_vault_delete: changing cards of the vault.
#include "tanviro/tanviro.h"

#include "c_arguments.h"
#include "envelope.h"
#include "messages.h"
#include "payloads.h"
#include "synced_state_json.h"
#include "vault_handle.h"

#include "data/date_time.h"

#include <variant>

using namespace tanviro;
using namespace tanviro::ffi;

namespace {

// The card with this type and key, inserted first (with the given term and
// level and nothing else) when it is missing; or the failure to answer with.
// A card inserted here stays even when the caller's next step fails.
std::variant<VaultItem, FfiResponse> find_or_insert(Vault &vault, std::string_view item_type,
                                                    std::string_view item_key, std::string_view term,
                                                    std::string_view level)
{
    Result<std::optional<VaultItem>> found = vault.find_by_key(item_type, item_key);
    if (!found)
        return FfiResponse::err(found.error().message());
    if (found->has_value())
        return std::move(**found);

    Result<bool> inserted = vault.save_item(item_type, item_key, term, "", std::nullopt, "", level);
    if (!inserted)
        return FfiResponse::err(std::string(messages::kAutoUpsert) + inserted.error().message());

    found = vault.find_by_key(item_type, item_key);
    if (!found)
        return FfiResponse::err(found.error().message());
    if (!found->has_value())
        return FfiResponse::err(messages::kItemVanished);
    return std::move(**found);
}

} // namespace

extern "C" TANVIRO_API char *tanviro_vault_review(const char *item_type, const char *item_key,
                                                  const char *term_display, const char *level, uint8_t rating,
                                                  double now_unix)
{
    return respond([&] {
        const auto type_text = text_argument(item_type);
        const auto key_text = text_argument(item_key);
        if (!type_text || !key_text)
            return FfiResponse::err(messages::kItemTypeOrKeyNull);
        const std::string_view term = text_argument(term_display).value_or(*key_text);
        const std::string_view card_level = text_argument(level).value_or("N5");
        if (rating < 1 || rating > 4)
            return FfiResponse::err(messages::kRatingOutOfRange);
        const UtcDateTime now = from_unix_seconds(now_unix);

        return with_vault([&](Vault &vault) {
            auto card = find_or_insert(vault, *type_text, *key_text, term, card_level);
            if (auto *failure = std::get_if<FfiResponse>(&card))
                return std::move(*failure);
            const VaultItem &item = std::get<VaultItem>(card);

            Result<NextState> next = vault.record_review(item.id, rating, Fsrs::with_defaults(), now);
            if (!next)
                return FfiResponse::err(next.error().message());
            return FfiResponse::ok([&](JsonWriter &writer) { write_fsrs_next_state(writer, *next); });
        });
    });
}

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

        NewItem item;
        item.item_type = *type_text;
        item.item_key = *key_text;
        item.term_display = text_argument(term_display).value_or(*key_text);
        item.reading = text_argument(reading).value_or("");
        item.han_viet = text_argument(han_viet);
        item.meaning_vi = text_argument(meaning_vi).value_or("");
        item.level = text_argument(level).value_or("");

        return with_vault([&](Vault &vault) {
            Result<bool> inserted = vault.save_new_item(item);
            if (!inserted)
                return FfiResponse::err(std::string(messages::kSaveNewItem) + inserted.error().message());
            return FfiResponse::ok([&](JsonWriter &writer) { writer.boolean(*inserted); });
        });
    });
}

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
        const auto parsed = parse_synced_state_json(*state_text);
        if (!parsed)
            return FfiResponse::err(messages::kInvalidStateJson);

        SyncedState state;
        state.stability = parsed->stability;
        state.difficulty = parsed->difficulty;
        state.fsrs_state = parsed->fsrs_state;
        state.repetition_count = parsed->reps;
        state.lapses = parsed->lapses;
        state.due = from_unix_seconds(parsed->due_unix);
        if (parsed->last_review_unix)
            state.last_review = from_unix_seconds(*parsed->last_review_unix);
        state.updated_at = from_unix_seconds(parsed->updated_unix);

        return with_vault([&](Vault &vault) {
            auto card = find_or_insert(vault, *type_text, *key_text, *key_text, "N5");
            if (auto *failure = std::get_if<FfiResponse>(&card))
                return std::move(*failure);
            // A card inserted here was never reviewed, so the synced state wins over it whatever
            // its insertion time.
            Result<bool> applied = vault.apply_synced_state(std::get<VaultItem>(card).id, state);
            if (!applied)
                return FfiResponse::err(applied.error().message());
            return FfiResponse::ok([&](JsonWriter &writer) { writer.boolean(*applied); });
        });
    });
}

extern "C" TANVIRO_API char *tanviro_vault_delete(const char *item_type, const char *item_key)
{
    return respond([&] {
        const auto type_text = text_argument(item_type);
        const auto key_text = text_argument(item_key);
        if (!type_text || !key_text)
            return FfiResponse::err(messages::kItemTypeOrKeyNull);

        return with_vault([&](Vault &vault) {
            Result<std::int64_t> deleted = vault.delete_item(*type_text, *key_text);
            if (!deleted)
                return FfiResponse::err(deleted.error().message());
            return FfiResponse::ok([&](JsonWriter &writer) { writer.boolean(*deleted > 0); });
        });
    });
}
