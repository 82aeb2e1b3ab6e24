// The records of the card table user_saved_items: a card as every read returns it, a card to
// insert, and a card state received from synchronisation; with the validation of new cards and the
// reading of stored timestamps that every card read goes through.
#pragma once

#include "data/date_time.h"
#include "data/vault_error.h"
#include "fsrs/fsrs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tanviro {

// The user id of every vault row.
inline constexpr std::string_view DEFAULT_USER = "default_user";

// One card as read from user_saved_items.
struct VaultItem
{
    std::int64_t id = 0;
    std::string item_type; // "vocab", "kanji" or "grammar"
    std::string item_key;  // the key within the type, without a type prefix
    std::string term_display;
    std::optional<std::string> reading;
    std::optional<std::string> han_viet;
    std::optional<std::string> meaning_vi;
    std::string level;
    std::optional<std::string> note;
    std::optional<std::string> source_sentence;
    // The stored stability and difficulty in single precision; present exactly when the card has a
    // last review, whatever is stored otherwise.
    std::optional<Memory> memory;
    std::uint8_t fsrs_state = 0; // a stored 1 or 2 reads as itself, anything else as 0
    std::int64_t lapses = 0;
    std::int64_t repetition_count = 0;
    UtcDateTime next_review;
    std::optional<UtcDateTime> last_review; // none: never reviewed
    std::optional<std::string> origin_course_id;
    std::optional<std::int64_t> origin_lesson_no;
};

// The course lesson that introduced a card.
struct ItemOrigin
{
    std::string_view course_id;
    std::int64_t lesson_no = 0;
};

// A card to insert. The texts are borrowed from the caller for the duration of the call.
struct NewItem
{
    std::string_view item_type;
    std::string_view item_key;
    std::string_view term_display;
    std::string_view reading;    // empty or only white space: stored as NULL
    std::string_view meaning_vi; // empty or only white space: stored as NULL
    std::string_view level;
    std::optional<std::string_view> han_viet; // stored unchanged (an empty text stays empty)
    std::optional<ItemOrigin> origin;

    // Nothing when the card may be inserted, else the first failing Vietnamese message: the item type
    // must be "vocab", "kanji" or "grammar"; item key, term and level must not be blank.
    std::optional<std::string> validate() const;
};

// A card state received from synchronisation.
struct SyncedState
{
    double stability = 0;
    double difficulty = 0;
    std::int64_t fsrs_state = 0;
    std::int64_t repetition_count = 0;
    std::int64_t lapses = 0;
    std::optional<UtcDateTime> last_review;
    UtcDateTime due;
    UtcDateTime updated_at;
};

// The column label of the stored last review, as the timestamp error names it.
inline constexpr std::string_view LAST_REVIEW_LABEL = "user_saved_items.last_review";
inline constexpr std::string_view NEXT_REVIEW_LABEL = "user_saved_items.next_review";

// The error for a stored timestamp that cannot be read: names the column, the row (a card's id in
// decimal, or "default_user" for the settings row) and the stored text as a quoted literal.
VaultError loi_moc_thoi_gian(std::string_view column_label, std::string_view row, std::string_view raw);

// Reads an optional stored timestamp: NULL gives none, a readable text its moment, any other text
// the timestamp error. Unreadable timestamps are never guessed or repaired.
Result<std::optional<UtcDateTime>> doc_moc_tuy_chon(std::string_view column_label, std::string_view row,
                                                    const std::optional<std::string> &stored);

} // namespace tanviro
