/*
 * Tests the model's text conversions, course lookups and error messages. Parsing is probed with
 * near misses that differ by case, whitespace or punctuation, since only exact texts may pass. The
 * lookup test places one word in several lessons under different roles, and the last test covers
 * missing pool entries and labels inside messages.
 */
#include "curriculum/model.h"

#include <gtest/gtest.h>

namespace tanviro::curriculum {
namespace {

TEST(CourseModel, EnumerationTextsParseExactlyAndNameTheirField)
{
    EXPECT_EQ(*item_type_from_str("grammar"), ItemType::grammar);
    EXPECT_EQ(*lesson_kind_from_str("final_review"), LessonKind::final_review);
    EXPECT_EQ(*tier_from_str("C"), Tier::C);
    EXPECT_EQ(*role_from_str("new"), Role::new_item);
    EXPECT_EQ(*display_tier_from_str("hv_en"), DisplayTier::hv_en);

    // Holds the error by value, because error() returns a reference into a temporary Parsed that
    // is gone once the array is initialised.
    struct Case
    {
        ParseEnumError error;
        std::string message;
    };
    const Case cases[] = {
        {item_type_from_str("Vocab").error(), "giá trị `Vocab` không hợp lệ cho item_type"},
        {item_type_from_str(" vocab").error(), "giá trị ` vocab` không hợp lệ cho item_type"},
        {item_type_from_str("").error(), "giá trị `` không hợp lệ cho item_type"},
        {lesson_kind_from_str("final-review").error(), "giá trị `final-review` không hợp lệ cho kind"},
        {tier_from_str("a").error(), "giá trị `a` không hợp lệ cho tier"},
        {tier_from_str("AB").error(), "giá trị `AB` không hợp lệ cho tier"},
        {role_from_str("New").error(), "giá trị `New` không hợp lệ cho role"},
        {display_tier_from_str("VI").error(), "giá trị `VI` không hợp lệ cho display_tier"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.error.message(), c.message);
    }
    EXPECT_FALSE(tier_from_str("a"));
}

TEST(CourseModel, LessonOfFindsTheStudyLessonWhereTheItemIsNew)
{
    const ItemRef word{ItemType::vocab, "生", "せい"};
    BuiltCourse course;
    EXPECT_EQ(course.total_items(), 0U);
    EXPECT_EQ(course.lesson(1), nullptr);

    Lesson review;
    review.lesson_no = 1;
    review.kind = LessonKind::review;
    // Marked new although it is in a review, to prove that lesson_of goes by lesson kind as well
    // as by role.
    review.items.push_back({std::nullopt, word, "h", 0, DisplayTier::vi, Tier::A, Role::new_item});
    Lesson study;
    study.lesson_no = 2;
    study.items.push_back({std::nullopt, word, "h", 0, DisplayTier::vi, Tier::A, Role::spiral});
    study.items.push_back(
        {7, {ItemType::vocab, "生", "なま"}, "h", 1, DisplayTier::vi, Tier::A, Role::new_item});
    // The copy brings both items along, so the total is 1 + 2 + 2 = 5. Only the role of the first
    // is changed, which makes lesson 3 the first study lesson where せい is new.
    Lesson later = study;
    later.lesson_no = 3;
    later.items[0].role = Role::new_item;
    course.lessons = {review, study, later};

    EXPECT_EQ(course.total_items(), 5U);
    EXPECT_EQ(course.lesson(2)->lesson_no, 2);
    EXPECT_EQ(course.lesson_of(word), 3); // spiral in 2 and new in a review lesson do not count
    // An empty reading is not a wildcard: it matches neither せい nor なま.
    EXPECT_EQ(course.lesson_of({ItemType::vocab, "生", ""}), std::nullopt);
    EXPECT_EQ(course.study_lessons().size(), 2U);
}

TEST(CourseModel, PoolSizesAndBuildErrorLabels)
{
    BuildReport report;
    // Replaces the three default entries, so grammar is truly absent here rather than present with
    // a count of 0.
    report.pool_sizes = {{ItemType::kanji, 4}};
    EXPECT_EQ(report.pool_size(ItemType::kanji), 4U);
    EXPECT_EQ(report.pool_size(ItemType::grammar), 0U);

    BuildError error{BuildError::Kind::EmptyPool, "", ItemType::vocab};
    EXPECT_EQ(error.message(), "pool từ vựng rỗng, không dựng được khoá học");
    // Changing only the type must change the label, as the message for an empty pool does not use
    // the text field.
    error.item_type = ItemType::grammar;
    EXPECT_EQ(error.message(), "pool ngữ pháp rỗng, không dựng được khoá học");
    EXPECT_EQ((BuildError{BuildError::Kind::InvalidSortKey, "x", ItemType::kanji}.message()),
              "khoá sắp xếp \"x\" không hợp lệ cho kanji");
}

} // namespace
} // namespace tanviro::curriculum
