/*
 * Exercises the course store through the public calls of a vault and checks the outcome with
 * direct SQL. The tests cover the install modes, reading a course back, damaged rows, card
 * origins, dropping, and rollback after a failed write. Courses come from course_of and
 * study_lesson, cards from save_card, and raw SQL sets up states that the store's own calls would
 * not produce. Within a test the steps build on each other, so their order matters.
 */
#include "data/plan_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace curriculum;
using testing::course_of;
using testing::exec;
using testing::placed;
using testing::rows;
using testing::save_card;
using testing::study_lesson;
using testing::value;

class CourseStore : public testing::VaultFileTest
{
protected:
    // On failure records the error message and returns an empty report, so the test goes on to its
    // own checks instead of dereferencing a failed result.
    CourseInstallReport install(const BuiltCourse &course, InstallMode mode = InstallMode::Replace)
    {
        auto report = vault().install_course(course, mode);
        EXPECT_TRUE(report.ok()) << report.error().message();
        return report.ok() ? *report : CourseInstallReport{};
    }
    std::string history_count()
    {
        return value(vault(), "SELECT COUNT(*) FROM curriculum_meta WHERE key LIKE 'build:%'");
    }
    // Shows a NULL as '-', so a linked card reads like "A:4" and one without an origin "-:-".
    std::string origin(const std::string &key)
    {
        return value(vault(),
                     "SELECT IFNULL(origin_course_id, '-') || ':' || IFNULL(origin_lesson_no, '-') FROM "
                     "user_saved_items WHERE item_key = '" +
                         key + "'");
    }
};

TEST_F(CourseStore, InstallModesRefuseOrReplaceAndKeepTheHistory)
{
    const BuiltCourse course = course_of("A", {study_lesson(1, {"a", "b"})});
    const CourseInstallReport first = install(course, InstallMode::IfAbsent);
    EXPECT_TRUE(first.installed);
    EXPECT_EQ(first.previous_digest, std::nullopt);
    EXPECT_FALSE(first.digest_changed);
    EXPECT_EQ(first.lessons_written, 1U);
    EXPECT_EQ(first.items_written, 2U);
    // The pattern stops before the timestamp part of the key, which differs from run to run.
    EXPECT_EQ(value(vault(), "SELECT value FROM curriculum_meta WHERE key LIKE 'build:A:%'"),
              "(chưa có) -> digest-1");
    EXPECT_EQ(value(vault(), "SELECT value FROM curriculum_meta WHERE key = 'schema_version'"), "1");

    const CourseInstallReport again = install(course, InstallMode::IfAbsent);
    EXPECT_FALSE(again.installed);
    EXPECT_EQ(again.refusal_vi, "khoá học đã tồn tại; chế độ IfAbsent không ghi đè");
    EXPECT_EQ(again.previous_digest, "digest-1");
    EXPECT_EQ(again.items_written, 0U);
    // The refused install has left no history row behind.
    EXPECT_EQ(history_count(), "1");

    const CourseInstallReport same = install(course, InstallMode::Replace);
    EXPECT_TRUE(same.installed);
    EXPECT_EQ(same.previous_digest, "digest-1");
    EXPECT_FALSE(same.digest_changed);

    // Enrolling is what freezes the course here: a Replace was accepted just before and is refused
    // just after.
    ASSERT_TRUE(vault().enroll("A").ok());
    const BuiltCourse rebuilt = course_of("A", {study_lesson(1, {"a"})}, "digest-2");
    const CourseInstallReport frozen = install(rebuilt, InstallMode::Replace);
    EXPECT_FALSE(frozen.installed);
    EXPECT_EQ(frozen.refusal_vi,
              "khoá học đang được ghim (frozen); cần xác nhận của người dùng trước khi dựng lại");

    const CourseInstallReport confirmed = install(rebuilt, InstallMode::ReplaceConfirmed);
    EXPECT_TRUE(confirmed.installed);
    EXPECT_TRUE(confirmed.digest_changed);
    // The confirmed replacement rewrote the row but took the frozen flag over from the old one.
    EXPECT_TRUE((*vault().course("A"))->frozen);
    EXPECT_EQ((*vault().lesson_items("A", 1)).size(), 1U);
}

TEST_F(CourseStore, ReadCourseGivesBackTheInstalledCourseButItsReport)
{
    // Two new vocab items, one bridge vocab item and two kanji, which is why the stored counts
    // below are 3, 2 and 0.
    Lesson mixed = study_lesson(1, {"a", "b"});
    mixed.items.push_back(placed(ItemType::vocab, "old", 2, Role::bridge));
    mixed.items.push_back(placed(ItemType::kanji, "日", 3));
    mixed.items.push_back(placed(ItemType::kanji, "月", 4));
    mixed.items[1].tier = Tier::C;
    mixed.items[1].display_tier = DisplayTier::hv_en;
    Lesson review;
    review.lesson_no = 2;
    review.block_no = 1;
    review.kind = LessonKind::review;
    review.title_vi = "Ôn tập";
    review.items.push_back(placed(ItemType::grammar, "〜ます", 0, Role::spiral));
    // A lesson without items or title has no item rows to be found by, so it shows that lessons
    // are read from their own table.
    Lesson empty_last;
    empty_last.lesson_no = 3;
    empty_last.block_no = 2;
    empty_last.kind = LessonKind::final_review;
    BuiltCourse course = course_of("A", {mixed, review, empty_last});
    // The build report is not stored with the course. It is filled here to show that it does not
    // come back, and cleared further down before the two courses are compared.
    course.report.warnings_vi = {"cảnh báo"};
    install(course);

    const std::vector<LessonRow> lessons = *vault().lessons("A");
    ASSERT_EQ(lessons.size(), 3U);
    EXPECT_EQ((std::vector<std::int64_t>{lessons[0].n_vocab, lessons[0].n_kanji, lessons[0].n_grammar}),
              (std::vector<std::int64_t>{3, 2, 0}));
    EXPECT_EQ((*vault().course("A"))->slot_count, 3);

    auto read = vault().read_course("A");
    ASSERT_TRUE(read.ok() && read->has_value()) << (read.ok() ? "" : read.error().message());
    course.report = BuildReport{};
    EXPECT_EQ(**read, course);
    EXPECT_TRUE((*read)->lessons[2].items.empty());

    // A NULL note must read as empty text, not as an error.
    exec(vault(), "UPDATE curriculum_course SET coverage_note_vi = NULL");
    EXPECT_EQ((*vault().read_course("A"))->coverage_note_vi, "");
    // A course that is not installed is an ok result holding nothing.
    EXPECT_EQ(*vault().read_course("missing"), std::nullopt);

    EXPECT_EQ(*vault().lessons_of_item("grammar", "〜ます"),
              (std::vector<ItemPlacement>{{"A", 2, "spiral"}}));
    EXPECT_TRUE(vault().lessons_of_item("vocab", "nowhere")->empty());
}

TEST_F(CourseStore, ReadCourseReportsADamagedRow)
{
    install(course_of("A", {study_lesson(1, {"a"})}));
    // The kind is stored as text, so an unknown word can be in the table; reading must name the
    // bad value rather than fall back to some kind.
    exec(vault(), "UPDATE curriculum_lesson SET kind = 'weird'");
    auto bad_kind = vault().read_course("A");
    ASSERT_FALSE(bad_kind.ok());
    EXPECT_EQ(bad_kind.error().message(), "giá trị `weird` không hợp lệ cho kind");

    // Repairs the first damage, so that the next error can come from the orphaned item alone.
    exec(vault(), "UPDATE curriculum_lesson SET kind = 'study'");
    exec(vault(), "UPDATE curriculum_lesson_item SET lesson_no = 9");
    auto orphan = vault().read_course("A");
    ASSERT_FALSE(orphan.ok());
    EXPECT_EQ(orphan.error().message(),
              "curriculum_lesson_item trỏ tới bài 9 không có trong curriculum_lesson");
}

TEST_F(CourseStore, OriginsGoToTheFirstCourseThatIntroducesTheItem)
{
    // The word w is introduced late in A (lesson 4) and early in B (lesson 2). This shows that the
    // course id is compared before the lesson number.
    const BuiltCourse a = course_of("A", {study_lesson(1, {"x"}), study_lesson(2, {"y"}),
                                          study_lesson(3, {"z"}), study_lesson(4, {"w"})});
    BuiltCourse b = course_of("B", {study_lesson(1, {"v"}), study_lesson(2, {"w"})});
    b.lessons[0].items.push_back(placed(ItemType::vocab, "spiral-only", 1, Role::spiral));

    // B goes in before the cards exist, so its install links nothing and the next one has to
    // choose between A:4 and B:2.
    install(b);
    save_card(vault(), "vocab", "w");
    save_card(vault(), "vocab", "spiral-only");
    EXPECT_EQ(install(a).saved_relinked, 1U); // both installed now; A sorts first
    EXPECT_EQ(origin("w"), "A:4");
    EXPECT_EQ(origin("spiral-only"), "-:-");

    // The drop clears the origin but does not look for another, although B still introduces w. The
    // link to B:2 comes with the next install.
    ASSERT_TRUE(vault().drop_course("A").ok());
    EXPECT_EQ(origin("w"), "-:-");
    install(b);
    EXPECT_EQ(origin("w"), "B:2");
    install(a);
    EXPECT_EQ(origin("w"), "B:2"); // an origin once set stays
}

TEST_F(CourseStore, DropKeepsCardsAndHistoryButRemovesPlanRows)
{
    install(course_of("A", {study_lesson(1, {"a"})}));
    save_card(vault(), "vocab", "a");
    // The card was saved after the first install, so this second one gives it its origin. Without
    // it the origin would be NULL from the start, and the check after the drop would prove
    // nothing.
    install(course_of("A", {study_lesson(1, {"a"})}));
    ASSERT_TRUE(vault().enroll("A").ok());
    ASSERT_TRUE(vault().mark_lesson_state("A", 1, "available", testing::at("2026-03-01 10:00:00")).ok());

    const std::string history = history_count();
    ASSERT_TRUE(vault().drop_course("A").ok());
    for (const char *table : {"curriculum_course", "curriculum_lesson", "curriculum_lesson_item",
                              "user_lesson_progress", "user_course_enrollment"}) {
        EXPECT_EQ(value(vault(), std::string("SELECT COUNT(*) FROM ") + table), "0") << table;
    }
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_saved_items WHERE origin_course_id IS NULL"), "1");
    EXPECT_NE(history, "0");
    EXPECT_EQ(history_count(), history);
    // Dropping a course that is already gone succeeds as well.
    EXPECT_TRUE(vault().drop_course("A").ok());
}

TEST_F(CourseStore, AFailurePartWayLeavesThePreviousInstall)
{
    install(course_of("A", {study_lesson(1, {"a"})}));
    fail_writes_of("curriculum_lesson_item", "boom");
    // The item b precedes boom, so the failure comes after the old rows were deleted and some new
    // ones written; the checks below need all of that undone.
    auto failed = vault().install_course(course_of("A", {study_lesson(1, {"b", "boom"})}, "digest-2"),
                                         InstallMode::Replace);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ((*vault().course("A"))->build_digest, "digest-1");
    EXPECT_EQ(rows(vault(), "SELECT item_key FROM curriculum_lesson_item"),
              (std::vector<std::vector<std::string>>{{"a"}}));
    EXPECT_EQ(history_count(), "1");
}

TEST_F(CourseStore, HanVietRefreshRunsOncePerStampAndAllOrNothing)
{
    save_card(vault(), "vocab", "a");
    save_card(vault(), "vocab", "b");
    save_card(vault(), "kanji", "c");
    // Card c holds '' while its entry has no value, the pair that must not count as a change.
    exec(vault(), "UPDATE user_saved_items SET han_viet = '' WHERE item_key = 'c'");
    const std::vector<HanVietEntry> entries = {
        {"vocab", "a", "AN"}, {"vocab", "b", "BÌNH"}, {"kanji", "c", std::nullopt}, {"vocab", "none", "X"}};

    // The write to b fails once a has had its turn, so a count of 0 afterwards means that a was
    // rolled back too.
    fail_writes_of("user_saved_items", "b");
    ASSERT_FALSE(vault().refresh_saved_han_viet(entries, "s1").ok());
    EXPECT_EQ(
        value(vault(), "SELECT COUNT(*) FROM user_saved_items WHERE han_viet IS NOT NULL AND han_viet <> ''"),
        "0");
    exec(vault(), "DROP TRIGGER temp.fail_UPDATE_user_saved_items");

    // The same stamp works again because the failed run did not record it. Two cards change, a and
    // b; c already counts as equal, and the entry none has no card.
    EXPECT_EQ(*vault().refresh_saved_han_viet(entries, "s1"), 2U); // empty and NULL count as equal
    EXPECT_EQ(*vault().refresh_saved_han_viet(entries, "s1"), 0U);
    exec(vault(), "UPDATE user_saved_items SET han_viet = 'cũ' WHERE item_key = 'a'");
    // A new stamp lets the refresh run again, and a is the one card whose text differs from its
    // entry.
    EXPECT_EQ(*vault().refresh_saved_han_viet(entries, "s2"), 1U);
    EXPECT_EQ(
        value(vault(), "SELECT value FROM curriculum_meta WHERE key = 'saved_hanviet_refresh:corpus_stamp'"),
        "s2");
}

} // namespace
} // namespace tanviro
