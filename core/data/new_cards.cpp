/*
 * Turns a list of new items into card rows without disturbing cards the learner already has. The
 * list is validated as a whole first; then one writer, holding two prepared statements, is used
 * for item after item. Each write tries an insert and, if the card exists, may give it an origin
 * instead. The code opens no transaction, so the caller must supply one if the writes are to stand
 * or fall together.
 */
#include "data/new_cards.h"

#include "data/try.h"
#include "text/text.h"

#include <string>

namespace tanviro {

namespace {

// ?1 "default_user", ?9 the creation time (also due and update time), ?10 and ?11 the origin.
constexpr std::string_view INSERT_NEW_CARD =
    "INSERT OR IGNORE INTO user_saved_items (user_id, item_type, item_key, term_display, reading, han_viet, "
    "meaning_vi, level, next_review, created_at, updated_at, origin_course_id, origin_lesson_no) VALUES (?1, "
    "?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9, ?9, ?10, ?11)";
// The IS NULL test lets the first origin stand. updated_at changes only when the link is really
// made.
constexpr std::string_view LINK_EXISTING_CARD =
    "UPDATE user_saved_items SET origin_course_id = ?1, origin_lesson_no = ?2, updated_at = ?5 WHERE user_id "
    "= ?6 AND item_type = ?3 AND item_key = ?4 AND origin_course_id IS NULL";

// Blank optional texts are bound as nullopt instead of being passed on as blank strings.
std::optional<std::string_view> unless_blank(std::string_view text)
{
    if (is_blank(text)) {
        return std::nullopt;
    }
    return text;
}

} // namespace

Result<void> validate_new_items(std::span<const NewItem> items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (auto message = items[i].validate()) {
            return invalid("mục thứ " + std::to_string(i + 1) + " không hợp lệ: " + *message);
        }
    }
    return {};
}

Result<NewCardWriter> NewCardWriter::prepare(sqlite3 *db)
{
    TANVIRO_TRY(insert, Statement::prepare(db, INSERT_NEW_CARD));
    TANVIRO_TRY(link, Statement::prepare(db, LINK_EXISTING_CARD));
    return NewCardWriter(std::move(insert), std::move(link));
}

Result<bool> NewCardWriter::write(const NewItem &item, const std::optional<ItemOrigin> &origin,
                                  std::string_view now_text)
{
    m_insert.reset();
    m_insert.bind(1, DEFAULT_USER)
        .bind(2, item.item_type)
        .bind(3, item.item_key)
        .bind(4, item.term_display)
        .bind(5, unless_blank(item.reading))
        .bind(6, item.han_viet)
        .bind(7, unless_blank(item.meaning_vi))
        .bind(8, item.level)
        .bind(9, now_text);
    if (origin) {
        m_insert.bind(10, origin->course_id).bind(11, origin->lesson_no);
    } else {
        // Binding in both branches keeps the previous item's origin from carrying over.
        m_insert.bind_null(10).bind_null(11);
    }
    TANVIRO_TRY_VOID(m_insert.run());
    // INSERT OR IGNORE also succeeds on a duplicate, so only the change count tells the two
    // outcomes apart.
    if (m_insert.changes() > 0) {
        return true;
    }
    if (origin) {
        m_link.reset();
        m_link.bind(1, origin->course_id)
            .bind(2, origin->lesson_no)
            .bind(3, item.item_type)
            .bind(4, item.item_key)
            .bind(5, now_text)
            .bind(6, DEFAULT_USER);
        TANVIRO_TRY_VOID(m_link.run());
    }
    return false;
}

} // namespace tanviro
