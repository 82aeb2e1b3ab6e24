// The statements of enrolment, lesson progress and the daily counters, word for word.
// ?1 is always "default_user".
#pragma once

#include <string_view>

namespace tanviro::plan_sql {

// Spares the course being enrolled in; ENROLL switches that one on.
inline constexpr std::string_view DEACTIVATE_OTHERS =
    "UPDATE user_course_enrollment SET active = 0 WHERE user_id = ?1 AND course_id <> ?2";
// A first enrolment names only user and course, leaving the other columns to the table's defaults.
// The conflict branch sets nothing but active, so enrolled_at, current_lesson and unlock_mode
// survive a return to the course.
inline constexpr std::string_view ENROLL =
    "INSERT INTO user_course_enrollment (user_id, course_id) VALUES (?1, ?2) ON CONFLICT(user_id, course_id) "
    "DO UPDATE SET active = 1";
// Matches no row when the course is not installed, which SQLite does not treat as an error;
// Vault::enroll therefore checks for the course first.
inline constexpr std::string_view FREEZE_COURSE =
    "UPDATE curriculum_course SET frozen = 1 WHERE user_id = ?1 AND course_id = ?2";
// Vault::enrollments reads these columns by position, so the list and that reader must change
// together.
inline constexpr std::string_view ENROLLMENTS =
    "SELECT course_id, enrolled_at, current_lesson, unlock_mode, active FROM user_course_enrollment WHERE "
    "user_id = ?1 ORDER BY course_id";
// An update without an insert: a course without an enrolment is left without one.
inline constexpr std::string_view SET_UNLOCK_MODE =
    "UPDATE user_course_enrollment SET unlock_mode = ?3 WHERE user_id = ?1 AND course_id = ?2";
// Like the unlock mode, this changes an existing enrolment and never creates one.
inline constexpr std::string_view SET_CURRENT_LESSON =
    "UPDATE user_course_enrollment SET current_lesson = ?3 WHERE user_id = ?1 AND course_id = ?2";

// ?4 state, ?5 1 when the state is a studied one, ?6 the time.
inline constexpr std::string_view MARK_LESSON_STATE =
    "INSERT INTO user_lesson_progress (user_id, course_id, lesson_no, state, last_studied_at, introduced_at, "
    "completed_at) VALUES (?1, ?2, ?3, ?4, CASE WHEN ?5 = 1 THEN ?6 END, CASE WHEN ?4 IN "
    "('in_progress','introduced','mastered') THEN ?6 END, CASE WHEN ?4 = 'mastered' THEN ?6 END) ON "
    "CONFLICT(user_id, course_id, lesson_no) DO UPDATE SET state = excluded.state, last_studied_at = "
    "COALESCE(excluded.last_studied_at, user_lesson_progress.last_studied_at), introduced_at = "
    "COALESCE(user_lesson_progress.introduced_at, excluded.introduced_at), completed_at = "
    "COALESCE(user_lesson_progress.completed_at, excluded.completed_at)";

// Per lesson of the course: its item rows, the user's cards of them, those due at ?3, those mastered,
// and the progress state.
inline constexpr std::string_view LESSON_STATS =
    "SELECT l.lesson_no, l.kind, l.title_vi, COUNT(i.item_key), COUNT(c.id), "
    "COALESCE(SUM(CASE WHEN c.next_review <= ?3 THEN 1 ELSE 0 END), 0), "
    "COALESCE(SUM(CASE WHEN c.repetition_count >= 2 AND c.fsrs_state = 1 THEN 1 ELSE 0 END), 0), "
    "COALESCE(p.state, 'locked') "
    "FROM curriculum_lesson l "
    "LEFT JOIN curriculum_lesson_item i ON i.user_id = l.user_id AND i.course_id = l.course_id AND "
    "i.lesson_no = l.lesson_no "
    "LEFT JOIN user_saved_items c ON c.user_id = i.user_id AND c.item_type = i.item_type AND c.item_key = "
    "i.item_key "
    "LEFT JOIN user_lesson_progress p ON p.user_id = l.user_id AND p.course_id = l.course_id AND p.lesson_no "
    "= l.lesson_no "
    "WHERE l.user_id = ?1 AND l.course_id = ?2 GROUP BY l.lesson_no ORDER BY l.lesson_no";

// Gives the total that the number of cards is compared with when a lesson is introduced.
inline constexpr std::string_view COUNT_LESSON_ITEMS =
    "SELECT COUNT(*) FROM curriculum_lesson_item WHERE user_id = ?1 AND course_id = ?2 AND lesson_no = ?3";
// The inner join drops items without a card, so a lesson of five items with three cards gives 3.
// Cards match by type and key whatever their origin, so one gained through another lesson counts
// here too.
inline constexpr std::string_view COUNT_LESSON_ITEMS_WITH_CARD =
    "SELECT COUNT(*) FROM curriculum_lesson_item i JOIN user_saved_items c ON c.user_id = i.user_id AND "
    "c.item_type = i.item_type AND c.item_key = i.item_key WHERE i.user_id = ?1 AND i.course_id = ?2 AND "
    "i.lesson_no = ?3";
// items_introduced is replaced and not added to, because ?5 is already the full count: 3 followed
// by 5 stores 5, not 8. introduced_at keeps its first value, while last_studied_at moves with
// every call.
inline constexpr std::string_view INTRODUCED_PROGRESS =
    "INSERT INTO user_lesson_progress (user_id, course_id, lesson_no, state, items_introduced, "
    "introduced_at, "
    "last_studied_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6) ON CONFLICT(user_id, course_id, lesson_no) DO "
    "UPDATE SET state = excluded.state, items_introduced = excluded.items_introduced, introduced_at = "
    "COALESCE(user_lesson_progress.introduced_at, excluded.introduced_at), last_studied_at = "
    "excluded.last_studied_at";

// --- daily counters -------------------------------------------------------------------------------

inline constexpr std::string_view BUMP_DAILY =
    "INSERT INTO user_daily_counters (user_id, day, new_count, review_count) VALUES (?1, ?2, ?3, ?4) ON "
    "CONFLICT(user_id, day) DO UPDATE SET new_count = MAX(0, new_count + ?3), review_count = MAX(0, "
    "review_count + ?4)";
// A day without a row gives no result row, so the reader has to supply the zeros.
inline constexpr std::string_view DAILY_COUNTERS =
    "SELECT new_count, review_count FROM user_daily_counters WHERE user_id = ?1 AND day = ?2";
// The window includes its start and excludes its end, so a card created exactly between two
// adjoining windows is counted once, in the later one.
inline constexpr std::string_view CARDS_CREATED_BETWEEN =
    "SELECT COUNT(*) FROM user_saved_items WHERE user_id = ?1 AND created_at >= ?2 AND created_at < ?3";
// Counts cards, not reviews: a row holds just its latest review time, so a card reviewed twice in
// the window adds one, and one reviewed again after the window no longer counts.
inline constexpr std::string_view CARDS_REVIEWED_BETWEEN =
    "SELECT COUNT(*) FROM user_saved_items WHERE user_id = ?1 AND last_review IS NOT NULL AND last_review >= "
    "?2 AND last_review < ?3";
// Overwrites both counters with the given totals, unlike BUMP_DAILY, which adds to what is stored.
inline constexpr std::string_view STORE_DAILY =
    "INSERT INTO user_daily_counters (user_id, day, new_count, review_count) VALUES (?1, ?2, ?3, ?4) ON "
    "CONFLICT(user_id, day) DO UPDATE SET new_count = ?3, review_count = ?4";
// Adds to the new count and leaves an existing review count alone: 4 new and 2 reviews with ?3 = 3
// become 7 and 2. A day without a row starts with 0 reviews.
inline constexpr std::string_view ADD_NEW_TODAY =
    "INSERT INTO user_daily_counters (user_id, day, new_count, review_count) VALUES (?1, ?2, ?3, 0) ON "
    "CONFLICT(user_id, day) DO UPDATE SET new_count = user_daily_counters.new_count + excluded.new_count";

} // namespace tanviro::plan_sql
