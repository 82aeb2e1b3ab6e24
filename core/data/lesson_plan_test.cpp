/*
 * Checks the learning plan through the vault's own calls, then reads the tables with raw SQL to
 * see what was really stored. Each test starts from a fresh vault file, installs small courses
 * where it needs them, and often plants a recognisable value or a failing trigger before the call
 * under test. The planted values show which columns a repeated call must leave alone, and the
 * triggers show that a failed call leaves nothing behind. The last test covers the daily counters,
 * which are checked against cards inserted directly.
 */
#include "data/plan_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using testing::at;
using testing::course_of;
using testing::exec;
using testing::new_card;
using testing::rows;
using testing::study_lesson;
using testing::value;

// Adds short helpers over the vault for installing a course and for reading the active course and
// lesson progress as plain strings.
class LessonPlan : public testing::VaultFileTest
{
protected:
    // A failed ASSERT leaves only this helper, so the calling test is marked as failed but carries
    // on.
    void install(const std::string &id, std::vector<curriculum::Lesson> lessons = {study_lesson(1, {"a"})})
    {
        auto report = vault().install_course(course_of(id, std::move(lessons)), InstallMode::Replace);
        ASSERT_TRUE(report.ok() && report->installed);
    }
    // Gives "-" both when no course is active and when the lookup fails.
    std::string active_course()
    {
        auto active = vault().active_enrollment();
        return active.ok() && active->has_value() ? (*active)->course_id : "-";
    }
    // Returns state, introduced, completed and last studied times, then the item count, with NULL
    // times shown as "-". The query filters by lesson number alone and takes the first row, so a
    // test using it should keep progress for one course only. A lesson without a row gives an
    // empty vector.
    std::vector<std::string> progress(std::int64_t lesson)
    {
        const auto found =
            rows(vault(), "SELECT state, IFNULL(introduced_at, '-'), IFNULL(completed_at, '-'), "
                          "IFNULL(last_studied_at, '-'), items_introduced FROM "
                          "user_lesson_progress WHERE lesson_no = " +
                              std::to_string(lesson));
        return found.empty() ? std::vector<std::string>{} : found[0];
    }
};

TEST_F(LessonPlan, EnrollingMakesOneCourseActiveAndFreezesIt)
{
    auto missing = vault().enroll("A");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message(), "chưa cài khoá học `A`; gọi install_course trước khi ghi danh");

    install("A");
    install("B");
    ASSERT_TRUE(vault().enroll("A").ok());
    // Course A has a single lesson, so 7 serves as a marker: it must still be there after A has
    // been left and enrolled in again.
    ASSERT_TRUE(vault().set_current_lesson("A", 7).ok());
    // Only A is enrolled at this point. The old date would be lost if enrolling again rewrote the
    // row instead of just activating it.
    exec(vault(), "UPDATE user_course_enrollment SET enrolled_at = '2025-01-01 00:00:00'");
    ASSERT_TRUE(vault().enroll("B").ok());
    EXPECT_EQ(active_course(), "B");
    ASSERT_TRUE(vault().enroll("A").ok());
    EXPECT_EQ(active_course(), "A");

    // Rows come back ordered by course id, so A is first although B was enrolled between the two
    // enrolments in A.
    const std::vector<EnrollmentRow> all = *vault().enrollments();
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0].course_id, "A");
    EXPECT_TRUE(all[0].active);
    EXPECT_EQ(all[0].current_lesson, 7);
    EXPECT_EQ(all[0].enrolled_at, "2025-01-01 00:00:00");
    EXPECT_FALSE(all[1].active);
    // Both courses remain frozen: moving to another course does not unfreeze the one left behind.
    EXPECT_EQ(value(vault(), "SELECT SUM(frozen) FROM curriculum_course"), "2");
}

TEST_F(LessonPlan, AFailedEnrolmentChangesNothing)
{
    install("A");
    install("B");
    ASSERT_TRUE(vault().enroll("A").ok());
    // Freezing is the last of the three writes, so the trigger fires after A was deactivated and
    // B's row inserted. Both of those must be undone.
    exec(vault(), "CREATE TEMP TRIGGER no_freeze BEFORE UPDATE OF frozen ON curriculum_course "
                  "BEGIN SELECT RAISE(ABORT, 'planned failure'); END");
    ASSERT_FALSE(vault().enroll("B").ok());
    EXPECT_EQ(active_course(), "A");
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_course_enrollment"), "1");
}

TEST_F(LessonPlan, ChoicesAreCheckedBeforeAnyWrite)
{
    // Nothing is installed or enrolled here, so the error can come only from the check of the
    // text.
    auto mode = vault().set_unlock_mode("A", "Free");
    ASSERT_FALSE(mode.ok());
    EXPECT_EQ(mode.error().message(),
              "unlock_mode `Free` không hợp lệ; phải là một trong [\"sequential\", \"free\"]");
    // An accepted mode for a course without an enrolment updates no row, which counts as success.
    EXPECT_TRUE(vault().set_unlock_mode("not-enrolled", "free").ok());

    // The leading space is deliberate: the text is not trimmed, and the message quotes it as
    // given.
    auto state = vault().mark_lesson_state("A", 1, " mastered", at("2026-03-01 10:00:00"));
    ASSERT_FALSE(state.ok());
    EXPECT_EQ(state.error().message(),
              "trạng thái bài ` mastered` không hợp lệ; phải là một trong [\"locked\", \"available\", "
              "\"in_progress\", \"introduced\", \"mastered\"]");
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_lesson_progress"), "0");
}

TEST_F(LessonPlan, LessonStatesKeepTheirFirstTimes)
{
    const auto mark = [&](const char *state, const char *now) {
        ASSERT_TRUE(vault().mark_lesson_state("A", 1, state, at(now)).ok());
    };
    // "available" is not a studied state, so the row is created with all three times NULL.
    mark("available", "2026-03-01 10:00:00");
    EXPECT_EQ(progress(1), (std::vector<std::string>{"available", "-", "-", "-", "0"}));
    // Going straight to "mastered" also fills introduced_at, since a mastered lesson counts as
    // introduced.
    mark("mastered", "2026-03-01 11:00:00");
    EXPECT_EQ(progress(1), (std::vector<std::string>{"mastered", "2026-03-01 11:00:00", "2026-03-01 11:00:00",
                                                     "2026-03-01 11:00:00", "0"}));
    // A second mastering moves only the last study time; the introduction and completion keep
    // their first values.
    mark("mastered", "2026-03-02 11:00:00");
    EXPECT_EQ(progress(1), (std::vector<std::string>{"mastered", "2026-03-01 11:00:00", "2026-03-01 11:00:00",
                                                     "2026-03-02 11:00:00", "0"}));
    // Locking changes the state alone. It binds no study time, so COALESCE falls back to the
    // stored one.
    mark("locked", "2026-03-03 11:00:00");
    EXPECT_EQ(progress(1), (std::vector<std::string>{"locked", "2026-03-01 11:00:00", "2026-03-01 11:00:00",
                                                     "2026-03-02 11:00:00", "0"}));
}

TEST_F(LessonPlan, IntroducingALessonCountsItsCards)
{
    install("A", {study_lesson(1, {"a", "b", "c", "d", "e"}), study_lesson(2, {"f", "g", "h", "i", "j"})});
    const auto now = at("2026-03-01 10:00:00");
    const std::vector<NewItem> all = {new_card("a"), new_card("b"), new_card("c"), new_card("d"),
                                      new_card("e")};
    // All five items now have cards, so the lesson is "introduced"; completed_at stays NULL
    // because introduction does not set it.
    EXPECT_EQ(*vault().introduce_lesson_items("A", 1, all, now), 5U);
    EXPECT_EQ(progress(1), (std::vector<std::string>{"introduced", "2026-03-01 10:00:00", "-",
                                                     "2026-03-01 10:00:00", "5"}));

    const std::vector<NewItem> some = {new_card("f"), new_card("g"), new_card("h")};
    // Three of five items have cards, which leaves the lesson "in_progress" with a count of 3.
    EXPECT_EQ(*vault().introduce_lesson_items("A", 2, some, now), 3U);
    EXPECT_EQ(progress(2)[0], "in_progress");
    EXPECT_EQ(progress(2)[4], "3");

    // Moves the due time to a value no introduction would write, so a rewritten schedule would be
    // noticed.
    exec(vault(), "UPDATE user_saved_items SET next_review = '2030-01-01 00:00:00' WHERE item_key = 'f'");
    EXPECT_EQ(*vault().introduce_lesson_items("A", 2, some, at("2026-03-02 10:00:00")), 0U);
    EXPECT_EQ(value(vault(), "SELECT next_review FROM user_saved_items WHERE item_key = 'f'"),
              "2030-01-01 00:00:00");
    // The cards carry no origin of their own, so they took the course and lesson passed to the
    // call.
    EXPECT_EQ(value(vault(), "SELECT origin_course_id || ':' || origin_lesson_no FROM user_saved_items WHERE "
                             "item_key = 'f'"),
              "A:2");
}

TEST_F(LessonPlan, IntroductionValidatesFirstAndRollsBackOnFailure)
{
    install("A");
    // The blank key sits at index 2, and the message counts from 1, hence the third item.
    std::vector<NewItem> cards = {new_card("a"), new_card("b"), new_card("  ")};
    auto invalid = vault().introduce_lesson_items("A", 1, cards, at("2026-03-01 10:00:00"));
    ASSERT_FALSE(invalid.ok());
    EXPECT_EQ(invalid.error().message(), "mục thứ 3 không hợp lệ: item_key rỗng");

    // This key passes validation, so the failure comes from the trigger while the third card is
    // written. The zero counts below then show that the first two inserts were rolled back.
    cards[2] = new_card("boom");
    fail_writes_of("user_saved_items", "boom");
    ASSERT_FALSE(vault().introduce_lesson_items("A", 1, cards, at("2026-03-01 10:00:00")).ok());
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_saved_items"), "0");
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_lesson_progress"), "0");
}

TEST_F(LessonPlan, LessonStatsJoinItemsCardsAndProgress)
{
    curriculum::Lesson empty;
    // A lesson without items or progress, to show that it still gets a row in the statistics.
    empty.lesson_no = 2;
    empty.kind = curriculum::LessonKind::review;
    install("A", {study_lesson(1, {"due", "later", "mastered", "state2", "nocard"}), empty});
    const std::vector<NewItem> cards = {new_card("due"), new_card("later"), new_card("mastered"),
                                        new_card("state2")};
    ASSERT_TRUE(vault().introduce_lesson_items("A", 1, cards, at("2026-03-01 10:00:00")).ok());
    // "due" keeps its creation time as due time, which equals the time queried below, so it also
    // checks that the limit is inclusive. The other three cards move four days ahead.
    exec(vault(), "UPDATE user_saved_items SET next_review = '2026-03-05 00:00:00' WHERE item_key <> 'due'");
    // Mastery needs a repetition count of at least 2 and fsrs_state 1 together. "state2" meets
    // only the first condition and must not be counted.
    exec(vault(),
         "UPDATE user_saved_items SET repetition_count = 2, fsrs_state = 1 WHERE item_key = 'mastered'");
    exec(vault(),
         "UPDATE user_saved_items SET repetition_count = 2, fsrs_state = 2 WHERE item_key = 'state2'");

    const auto stats = *vault().lesson_stats("A", at("2026-03-01 10:00:00"));
    ASSERT_EQ(stats.size(), 2U);
    // Five items, four cards, one due, one mastered. The item without a card keeps the lesson
    // "in_progress".
    EXPECT_EQ(stats[0], (LessonStats{1, "study", "Bài 1", 5, 4, 1, 1, "in_progress"}));
    EXPECT_EQ(stats[1], (LessonStats{2, "review", "", 0, 0, 0, 0, "locked"}));
    EXPECT_TRUE(vault().lesson_stats("missing", at("2026-03-01 10:00:00"))->empty());
}

TEST_F(LessonPlan, DailyCountersGrowAndReconcileFromTheCards)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(vault().bump_daily("d1", 1, 0).ok());
    }
    // The count of new cards stays at 3 after the -5, while the review side of the same call still
    // adds 2.
    ASSERT_TRUE(vault().bump_daily("d1", -5, 2).ok());
    EXPECT_EQ(*vault().daily_counters("d1"), (DailyCounts{3, 2}));
    // Reading an unknown day gives zeros without storing a row, as the count of one row below
    // confirms.
    EXPECT_EQ(*vault().daily_counters("never"), (DailyCounts{0, 0}));
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_daily_counters"), "1");

    // Window [10:00, 11:00): created at the start counts, at the end not; NULL reviews never count.
    const char *cards[][3] = {
        {"c1", "2026-03-01 10:00:00", "2026-03-01 10:10:00"},
        {"c2", "2026-03-01 10:30:00", "2026-03-01 10:59:59"},
        {"c3", "2026-03-01 10:40:00", "2026-03-01 11:00:00"},
        {"c4", "2026-03-01 10:50:00", "NULL"},
        {"c5", "2026-03-01 11:00:00", "2026-03-01 10:20:00"},
        {"c6", "2026-03-01 09:00:00", "2026-03-01 10:30:00"},
    };
    for (const auto &card : cards) {
        // NULL must reach the SQL as a bare keyword; in quotes it would be stored as text.
        const std::string review = std::string(card[2]) == "NULL" ? "NULL" : "'" + std::string(card[2]) + "'";
        exec(vault(),
             "INSERT INTO user_saved_items (item_type, item_key, term_display, created_at, last_review) "
             "VALUES ('vocab', '" +
                 std::string(card[0]) + "', 'x', '" + card[1] + "', " + review + ")");
    }
    const auto start = at("2026-03-01 10:00:00");
    const auto end = at("2026-03-01 11:00:00");
    // c1 to c4 were created inside the window. The reviews inside it are those of c1, c2, c5 and
    // c6, because c3 falls on the excluded end and c4 has none.
    EXPECT_EQ(*vault().daily_actuals_between(start, end), (DailyCounts{4, 4}));

    ASSERT_TRUE(vault().bump_daily("d2", 2, 10).ok());
    // Each counter ends at the larger of stored and actual: new rises from 2 to 4, reviews stay at
    // 10 although only 4 are found. A day without a row takes the actual counts, as d3 shows.
    EXPECT_EQ(*vault().reconcile_daily("d2", start, end), (DailyCounts{4, 10}));
    EXPECT_EQ(*vault().daily_counters("d2"), (DailyCounts{4, 10}));
    EXPECT_EQ(*vault().reconcile_daily("d3", start, end), (DailyCounts{4, 4}));
}

} // namespace
} // namespace tanviro
