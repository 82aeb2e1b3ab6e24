/*
 * Turns one vault card into the JSON object that state reads answer with. Keys are written in a
 * fixed order, which the tests compare as text, so moving one changes the answer.
 */
#include "vault_item_state.h"

#include "data/date_time.h"

namespace tanviro::ffi {

namespace {

// A present but empty text is written as an empty string; only an absent one becomes null.
void optional_string(JsonWriter &writer, const std::optional<std::string> &text)
{
    if (text)
        writer.string(*text);
    else
        writer.null();
}

} // namespace

void write_vault_item_state(JsonWriter &writer, const VaultItem &item)
{
    writer.begin_object();
    writer.key("item_type");
    writer.string(item.item_type);
    writer.key("item_key");
    writer.string(item.item_key);
    writer.key("term_display");
    writer.string(item.term_display);
    writer.key("reading");
    optional_string(writer, item.reading);
    writer.key("han_viet");
    optional_string(writer, item.han_viet);
    writer.key("meaning_vi");
    optional_string(writer, item.meaning_vi);
    writer.key("level");
    writer.string(item.level);
    writer.key("stability");
    // A card without memory reports 0 for stability and difficulty, not null as the absent texts
    // and last review do.
    writer.float32(item.memory ? item.memory->stability : 0.0f);
    writer.key("difficulty");
    writer.float32(item.memory ? item.memory->difficulty : 0.0f);
    writer.key("reps");
    writer.integer(item.repetition_count);
    writer.key("lapses");
    writer.integer(item.lapses);
    writer.key("fsrs_state");
    writer.unsigned_integer(item.fsrs_state);
    writer.key("due_unix");
    writer.float64(to_unix_seconds(item.next_review));
    writer.key("last_review_unix");
    if (item.last_review)
        writer.float64(to_unix_seconds(*item.last_review));
    else
        writer.null();
    writer.end_object();
}

} // namespace tanviro::ffi
