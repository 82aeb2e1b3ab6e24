// The statements of the course store, the enrolment, the lesson progress and the daily counters,
// word for word. ?1 is always "default_user" where a user is bound.
#pragma once

#include <string_view>

namespace tanviro::course_sql {

// --- course store ---------------------------------------------------------------------------------

inline constexpr std::string_view INSTALLED_STATE =
    "SELECT build_digest, frozen FROM curriculum_course WHERE user_id = ?1 AND course_id = ?2";
// Runs ahead of DELETE_LESSONS both when a course is reinstalled and when it is dropped, so no
// item row outlives the lesson it points to.
inline constexpr std::string_view DELETE_ITEMS =
    "DELETE FROM curriculum_lesson_item WHERE user_id = ?1 AND course_id = ?2";
inline constexpr std::string_view DELETE_LESSONS =
    "DELETE FROM curriculum_lesson WHERE user_id = ?1 AND course_id = ?2";
// Part of a drop but not of a reinstall: install_course runs neither this statement nor the next,
// so replacing a course does not by itself clear what the user did in it.
inline constexpr std::string_view DELETE_PROGRESS =
    "DELETE FROM user_lesson_progress WHERE user_id = ?1 AND course_id = ?2";
inline constexpr std::string_view DELETE_ENROLLMENT =
    "DELETE FROM user_course_enrollment WHERE user_id = ?1 AND course_id = ?2";
inline constexpr std::string_view DELETE_COURSE =
    "DELETE FROM curriculum_course WHERE user_id = ?1 AND course_id = ?2";
// The card itself stays. With its origin back at NULL it meets the condition of LINK_ORIGINS
// again, so a later install can give it a new one.
inline constexpr std::string_view CLEAR_ORIGINS =
    "UPDATE user_saved_items SET origin_course_id = NULL, origin_lesson_no = NULL "
    "WHERE user_id = ?1 AND origin_course_id = ?2";

// ?2 course id … ?11 frozen, ?12 coverage note.
inline constexpr std::string_view WRITE_COURSE =
    "INSERT OR REPLACE INTO curriculum_course (user_id, course_id, level, title_vi, lesson_count, "
    "slot_count, config_hash, corpus_stamp, build_digest, builder_version, built_at, frozen, "
    "coverage_note_vi) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, datetime('now'), ?11, ?12)";
// A plain INSERT, unlike WRITE_COURSE: it counts on DELETE_LESSONS having removed the rows of an
// earlier install in the same transaction.
inline constexpr std::string_view INSERT_LESSON =
    "INSERT INTO curriculum_lesson (user_id, course_id, lesson_no, study_no, kind, block_no, title_vi, "
    "n_vocab, n_kanji, n_grammar) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
inline constexpr std::string_view INSERT_ITEM =
    "INSERT INTO curriculum_lesson_item (user_id, course_id, lesson_no, item_type, item_key, "
    "disambiguator, slot, tier, role, display_tier, content_hash, corpus_id) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";

// Every card of the user without an origin whose item stands as new in an installed course gets the
// first such placement by course id, then lesson number.
inline constexpr std::string_view LINK_ORIGINS =
    "UPDATE user_saved_items SET (origin_course_id, origin_lesson_no) = ("
    "SELECT cli.course_id, cli.lesson_no FROM curriculum_lesson_item cli WHERE cli.user_id = "
    "user_saved_items.user_id AND cli.item_type = user_saved_items.item_type AND cli.item_key = "
    "user_saved_items.item_key AND cli.role = 'new' ORDER BY cli.course_id, cli.lesson_no LIMIT 1), "
    "updated_at = CURRENT_TIMESTAMP "
    "WHERE user_id = ?1 AND origin_course_id IS NULL AND EXISTS (SELECT 1 FROM curriculum_lesson_item cli "
    "WHERE cli.user_id = user_saved_items.user_id AND cli.item_type = user_saved_items.item_type AND "
    "cli.item_key = user_saved_items.item_key AND cli.role = 'new')";

inline constexpr std::string_view WRITE_SCHEMA_VERSION =
    "INSERT OR REPLACE INTO curriculum_meta (key, value) VALUES ('schema_version', '1')";
// ?1 is the course here, not the user. The time in the key runs down to milliseconds, as %f gives
// seconds with three decimals: 7.25 seconds past the minute ends the key in 07.250. Later installs
// therefore add rows, while two of one course within the same millisecond would share a key and
// keep the later text.
inline constexpr std::string_view WRITE_BUILD_HISTORY =
    "INSERT OR REPLACE INTO curriculum_meta (key, value) VALUES ('build:' || ?1 || ':' || "
    "strftime('%Y%m%d%H%M%f', 'now'), ?2)";

// Shared by the two statements below so that both hand row_to_course the same columns in the same
// order. It is a macro because adjacent string literals join at compile time, which string_view
// constants do not.
#define TANVIRO_COURSE_COLUMNS                                                                               \
    "course_id, level, title_vi, lesson_count, slot_count, config_hash, corpus_stamp, build_digest, "        \
    "builder_version, built_at, frozen, coverage_note_vi"

inline constexpr std::string_view COURSE =
    "SELECT " TANVIRO_COURSE_COLUMNS " FROM curriculum_course WHERE user_id = ?1 AND course_id = ?2";
inline constexpr std::string_view COURSES =
    "SELECT " TANVIRO_COURSE_COLUMNS " FROM curriculum_course WHERE user_id = ?1 ORDER BY course_id";
inline constexpr std::string_view LESSONS = "SELECT lesson_no, study_no, kind, block_no, title_vi, n_vocab, "
                                            "n_kanji, n_grammar FROM curriculum_lesson "
                                            "WHERE user_id = ?1 AND course_id = ?2 ORDER BY lesson_no";

#define TANVIRO_LESSON_ITEM_COLUMNS                                                                          \
    "lesson_no, item_type, item_key, disambiguator, slot, tier, role, display_tier, content_hash, corpus_id"

inline constexpr std::string_view LESSON_ITEMS =
    "SELECT " TANVIRO_LESSON_ITEM_COLUMNS " FROM curriculum_lesson_item "
    "WHERE user_id = ?1 AND course_id = ?2 AND lesson_no = ?3 ORDER BY slot";
// Sorted by lesson first, so the items of a lesson come as one unbroken run, in the same lesson
// order as LESSONS.
inline constexpr std::string_view COURSE_ITEMS =
    "SELECT " TANVIRO_LESSON_ITEM_COLUMNS " FROM curriculum_lesson_item "
    "WHERE user_id = ?1 AND course_id = ?2 ORDER BY lesson_no, slot";
// Returns placements of whatever role, whereas LINK_ORIGINS takes role 'new' alone. The
// disambiguator is not compared, so two items that differ in nothing else both turn up.
inline constexpr std::string_view LESSONS_OF_ITEM =
    "SELECT course_id, lesson_no, role FROM curriculum_lesson_item WHERE user_id = ?1 AND item_type = ?2 "
    "AND item_key = ?3 ORDER BY course_id, lesson_no";

inline constexpr std::string_view HANVIET_STAMP_KEY = "saved_hanviet_refresh:corpus_stamp";
inline constexpr std::string_view READ_META = "SELECT value FROM curriculum_meta WHERE key = ?1";
inline constexpr std::string_view WRITE_META =
    "INSERT OR REPLACE INTO curriculum_meta (key, value) VALUES (?1, ?2)";
// ?1 is the new text, not the user. IFNULL makes NULL and '' equal, so a stored '' with a NULL ?1
// is left alone and not counted as a change. It also lets a NULL be filled: a bare NULL <> 'AN'
// yields NULL, and the card would be skipped.
inline constexpr std::string_view REFRESH_HANVIET =
    "UPDATE user_saved_items SET han_viet = ?1 WHERE item_type = ?2 AND item_key = ?3 AND IFNULL(han_viet, "
    "'') <> IFNULL(?1, '')";

} // namespace tanviro::course_sql
