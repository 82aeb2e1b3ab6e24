// The statements of the card store and the card queries, word for word.
//
// Lookups by item type and key also constrain the user: every row belongs to "default_user", and
// with the user bound the unique index (user_id, item_type, item_key) serves the lookup instead of
// a scan of the whole table.
#pragma once

#include <string_view>

namespace tanviro::card_sql {

// The columns every card read selects, in the order row_to_item reads them.
#define TANVIRO_CARD_COLUMNS                                                                                 \
    "id, item_type, item_key, term_display, reading, han_viet, meaning_vi, level, note, source_sentence, "   \
    "stability, difficulty, fsrs_state, lapses, repetition_count, next_review, last_review, "                \
    "origin_course_id, "                                                                                     \
    "origin_lesson_no"

// ?1 item type, ?2 item key, ?3 "default_user".
inline constexpr std::string_view FIND_BY_KEY =
    "SELECT " TANVIRO_CARD_COLUMNS
    " FROM user_saved_items WHERE item_type = ?1 AND item_key = ?2 AND user_id = ?3";

inline constexpr std::string_view GET_ITEM =
    "SELECT " TANVIRO_CARD_COLUMNS " FROM user_saved_items WHERE id = ?1";

inline constexpr std::string_view INSERT_ITEM =
    "INSERT OR IGNORE INTO user_saved_items (item_type, item_key, term_display, reading, han_viet, "
    "meaning_vi, "
    "level, origin_course_id, origin_lesson_no) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

// A card that synchronisation inserted before any deck knew it holds only a placeholder: its item key
// as term, no reading and no meaning. A later insert of the same card gives it the texts it lacks;
// every other card, and every card's memory, stays as it is. A placeholder given a placeholder again
// is not written. ?1 term, ?2 reading, ?3 Sino-Vietnamese reading, ?4 meaning, ?5 level, ?6 item
// type, ?7 item key, ?8 "default_user".
inline constexpr std::string_view FILL_PLACEHOLDER_TEXTS =
    "UPDATE user_saved_items SET term_display = ?1, reading = ?2, han_viet = ?3, meaning_vi = ?4, level = ?5 "
    "WHERE item_type = ?6 AND item_key = ?7 AND user_id = ?8 AND term_display = item_key AND reading IS NULL "
    "AND meaning_vi IS NULL AND (?1 <> item_key OR ?2 IS NOT NULL OR ?4 IS NOT NULL)";

inline constexpr std::string_view REVIEW_READ =
    "SELECT stability, difficulty, repetition_count, lapses, last_review FROM user_saved_items WHERE id = ?1";

inline constexpr std::string_view REVIEW_WRITE =
    "UPDATE user_saved_items SET stability = ?1, difficulty = ?2, fsrs_state = ?3, lapses = ?4, "
    "repetition_count = ?5, next_review = ?6, last_review = ?7, srs_interval = ?8, updated_at = ?9 WHERE id "
    "= ?10";

inline constexpr std::string_view FUZZED_REVIEW_READ =
    "SELECT item_key, stability, difficulty, repetition_count, "
    "lapses, last_review FROM user_saved_items WHERE id = ?1";

inline constexpr std::string_view FUZZED_REVIEW_WRITE =
    "UPDATE user_saved_items SET stability = ?1, difficulty = ?2, fsrs_state = ?3, lapses = ?4, "
    "repetition_count = ?5, next_review = ?6, last_review = ?7, updated_at = ?7 WHERE id = ?8 AND user_id = "
    "?9";

// What decides whether a synced state may overwrite the row: its update time, and whether it was
// ever reviewed.
inline constexpr std::string_view READ_SYNC_GUARD =
    "SELECT updated_at, last_review, repetition_count FROM user_saved_items WHERE id = ?1";

// ?1 item type, ?2 item key, ?3 "default_user".
inline constexpr std::string_view DELETE_ITEM =
    "DELETE FROM user_saved_items WHERE item_type = ?1 AND item_key = ?2 AND user_id = ?3";

// Card queries: the fragments that Vault::all_items, due_items and due_summary_scoped join with the
// filter's fragment.
inline constexpr std::string_view SELECT_CARDS_OF_USER =
    "SELECT " TANVIRO_CARD_COLUMNS " FROM user_saved_items WHERE user_id = ?1";
inline constexpr std::string_view NEWEST_FIRST = " ORDER BY created_at DESC, id DESC";
inline constexpr std::string_view DUE_AT = " AND next_review <= ?2";
inline constexpr std::string_view EARLIEST_DUE_FIRST = " ORDER BY next_review ASC, id ASC";
inline constexpr std::string_view LIMIT = " LIMIT ?";

inline constexpr std::string_view DUE_TAIL = "FROM user_saved_items WHERE user_id = ?1 AND next_review <= ?2";
inline constexpr std::string_view COUNT_DUE = "SELECT COUNT(*) ";
inline constexpr std::string_view COUNT_DUE_BY_TYPE = "SELECT item_type, COUNT(*) ";
inline constexpr std::string_view GROUP_BY_TYPE = " GROUP BY item_type ORDER BY item_type";
inline constexpr std::string_view COUNT_DUE_BY_LEVEL = "SELECT level, COUNT(*) ";
inline constexpr std::string_view GROUP_BY_LEVEL = " GROUP BY level ORDER BY level";
inline constexpr std::string_view COUNT_DUE_BY_LESSON =
    "SELECT cli.lesson_no, COUNT(*) FROM user_saved_items usi JOIN curriculum_lesson_item cli ON cli.user_id "
    "= "
    "usi.user_id AND cli.item_type = usi.item_type AND cli.item_key = usi.item_key WHERE usi.user_id = ?1 "
    "AND "
    "usi.next_review <= ?2 AND cli.course_id = ?3 AND cli.role = 'new' AND cli.lesson_no BETWEEN ?4 AND ?5 "
    "GROUP "
    "BY cli.lesson_no ORDER BY cli.lesson_no";

// The EXISTS subqueries of the scope filters (two blanks before the third equals sign).
inline constexpr std::string_view LESSON_ITEM_OF_CARD =
    "SELECT 1 FROM curriculum_lesson_item cli WHERE cli.user_id = user_saved_items.user_id AND cli.item_type "
    "= "
    "user_saved_items.item_type AND cli.item_key  = user_saved_items.item_key";
inline constexpr std::string_view RULE_ITEM_OF_CARD =
    "SELECT 1 FROM curriculum_rule_item cri WHERE cri.user_id = user_saved_items.user_id AND cri.item_type = "
    "user_saved_items.item_type AND cri.item_key  = user_saved_items.item_key";

// ?1 "default_user".
inline constexpr std::string_view ACTIVE_ENROLLMENT =
    "SELECT course_id, enrolled_at, current_lesson, unlock_mode, active FROM user_course_enrollment WHERE "
    "user_id "
    "= ?1 AND active = 1 ORDER BY enrolled_at DESC, course_id LIMIT 1";

#undef TANVIRO_CARD_COLUMNS

} // namespace tanviro::card_sql
