/*
 * Checks the plain functions behind the course lesson screens: searching, titles, placeholders,
 * selection, progress and the workspace string. All input is built in memory, so no service or
 * widget takes part. The lesson builders feed the functions, numbersOf turns returned row indexes
 * back into lesson numbers, and the wider tests walk a table that pairs each input with its
 * expected output.
 */
#include "course/lesson_rules.h"
#include "text/search_text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tanviro;
using namespace tanviro::course;

namespace {

// The counts are fixed at 3 words, 2 kanji and 1 grammar because the counts, hint and goal lines
// below are compared with exactly those numbers. The braces fill the fields by position, so their
// order must match CourseLessonDTO.
CourseLessonDTO lesson(qint64 no, const QString &title = QString(), bool reviewBlock = false)
{
    return {no, title, QString(), 3, 2, 1, reviewBlock};
}

std::vector<CourseLessonDTO> numbered(std::initializer_list<qint64> numbers)
{
    std::vector<CourseLessonDTO> lessons;
    for (qint64 n : numbers)
        lessons.push_back(lesson(n, QStringLiteral("Bài %1").arg(n)));
    return lessons;
}

// The rows are indexes into the same vector that was searched. The access is unchecked, so passing
// another list here would read the wrong lessons or run past the end.
QList<qint64> numbersOf(const std::vector<CourseLessonDTO> &lessons, const QList<qsizetype> &rows)
{
    QList<qint64> numbers;
    for (qsizetype row : rows)
        numbers.append(lessons[static_cast<size_t>(row)].lessonNo);
    return numbers;
}

TEST(LessonRules, SearchMatchesTitlesAndLessonNumbers)
{
    // The numbers tell a prefix from a mere occurrence: "lesson 3" finds 30, 35 and 300 but not 13
    // or 23, while a bare "2" finds 12, 23 and 123 as well. Lessons 7 and 8 stand last, so their
    // place in the results shows that list order is kept.
    std::vector<CourseLessonDTO> lessons = numbered({1, 2, 3, 10, 12, 13, 19, 23, 30, 35, 40, 100, 123, 300});
    lessons.push_back(lesson(7, QStringLiteral("Review of LESSON 3 and 4")));
    lessons.push_back(lesson(8, QStringLiteral("Numbers 2")));
    const struct
    {
        QString text;
        QList<qint64> numbers;
    } cases[] = {
        {"lesson 3", {3, 30, 35, 300, 7}},
        {"  Lesson 3  ", {3, 30, 35, 300, 7}},
        {"\tlesson 3\u3000", {3, 30, 35, 300, 7}},
        {"lesson 1", {1, 10, 12, 13, 19, 100, 123}},
        {"2", {2, 12, 23, 123, 8}},
        {"", {1, 2, 3, 10, 12, 13, 19, 23, 30, 35, 40, 100, 123, 300, 7, 8}},
        {"   ", {1, 2, 3, 10, 12, 13, 19, 23, 30, 35, 40, 100, 123, 300, 7, 8}},
        {"bài 4", {40}},
        {QString::fromUtf16(u"ba\u0300i 4"), {40}}, // typed decomposed
        {"bai 4", {}},                              // accents are not folded
        {"nothing", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numbersOf(lessons, matchingLessons(lessons, searchQuery(c.text))), c.numbers)
            << c.text.toStdString();
}

TEST(LessonRules, TitleLinesOfTheColumnListAndBanner)
{
    // A title wins in all four places. Without one, a review block reads differently in each
    // place, while an ordinary lesson is "Lesson 3" throughout.
    const struct
    {
        CourseLessonDTO lesson;
        QString column, list, label, banner;
    } cases[] = {
        {lesson(10, "Ôn tập", true), "Ôn tập", "Ôn tập", "Ôn tập", "Ôn tập"},
        {lesson(10, "", true), "Block review 10", "Block review", "Block review, lesson 10", "Lesson 10"},
        {lesson(3), "Lesson 3", "Lesson 3", "Lesson 3", "Lesson 3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        EXPECT_EQ(columnTitle(c.lesson), c.column);
        EXPECT_EQ(listTitle(c.lesson), c.list);
        EXPECT_EQ(listAccessibleLabel(c.lesson), c.label);
        EXPECT_EQ(bannerTitle(c.lesson), c.banner);
    }
    EXPECT_EQ(countsLine(lesson(1)), QString::fromUtf8("3 words · 2 kanji · 1 grammar"));
    EXPECT_EQ(listAccessibleHint(lesson(1)), "3 words, 2 kanji, 1 grammar");
    EXPECT_EQ(goalLine(lesson(1)),
              QString::fromUtf8("Lesson goal: 3 words · 2 kanji · 1 grammar structure."));
}

TEST(LessonRules, PlaceholdersAreTwentyFiveLessonsWithAReviewBlockEveryFifth)
{
    const std::vector<CourseLessonDTO> lessons = placeholderLessons();
    ASSERT_EQ(lessons.size(), 25u);
    for (qint64 n = 1; n <= 25; ++n) {
        const CourseLessonDTO &placeholder = lessons[static_cast<size_t>(n - 1)];
        EXPECT_EQ(placeholder,
                  (CourseLessonDTO{n, QStringLiteral("Lesson %1").arg(n), "", 0, 0, 0, n % 5 == 0}));
    }
}

TEST(LessonRules, AppearanceIndexStopsAtTwelve)
{
    // The index is the lesson number held between 0 and 12, so 13 and 300 both give 12, and -4
    // gives 0.
    const std::pair<qint64, int> cases[] = {{1, 1}, {12, 12}, {13, 12}, {300, 12}, {0, 0}, {-4, 0}};
    for (const auto &[no, index] : cases)
        EXPECT_EQ(appearanceIndex(no), index) << no;
}

TEST(LessonRules, DisplayedLessonAndTheKeptSelection)
{
    const std::vector<CourseLessonDTO> lessons = numbered({4, 5, 6});
    EXPECT_EQ(displayedLesson(lessons, 5)->lessonNo, 5);
    EXPECT_EQ(displayedLesson(lessons, 1)->lessonNo, 4); // missing: the first shows
    EXPECT_FALSE(displayedLesson({}, 1));
    EXPECT_EQ(keptSelection(lessons, 5), 5);
    EXPECT_EQ(keptSelection(lessons, 1), 4);
    EXPECT_EQ(keptSelection({}, 7), 7); // an empty list keeps the number
}

TEST(LessonRules, RingAndPercentage)
{
    // The ring is held between 0.05 and 1 while the text is not: 1 of 40 is 2.5%, drawn as 0.05
    // but written "3%", and 30 of 25 fills the ring yet reads "120%". An empty course counts as
    // one lesson. Halves round away from zero, so -1 of 200 gives "-1%".
    const struct
    {
        qint64 lessonNo, lessons;
        double fraction;
        QString percent;
    } cases[] = {
        {1, 20, 0.05, "5%"},   {1, 40, 0.05, "3%"},    {30, 25, 1, "120%"},  {1, 1, 1, "100%"},
        {1, 0, 1, "100%"},     {10, 20, 0.5, "50%"},   {1, 8, 0.125, "13%"}, {0, 5, 0.05, "0%"},
        {-1, 400, 0.05, "0%"}, {-1, 200, 0.05, "-1%"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lessonNo << "/" << c.lessons);
        std::vector<CourseLessonDTO> lessons(static_cast<size_t>(c.lessons));
        const double p = progress(c.lessonNo, lessonCount(lessons));
        EXPECT_DOUBLE_EQ(ringFraction(p), c.fraction);
        EXPECT_EQ(percentText(p), c.percent);
    }
    // An absurd lesson number is formatted, never cast out of range.
    const QString huge = percentText(progress(std::numeric_limits<qint64>::max(), 1));
    // Just the first 15 digits are compared, since a double cannot hold all the digits of a number
    // this large.
    EXPECT_TRUE(huge.startsWith("922337203685477") && huge.endsWith("%")) << huge.toStdString();
    EXPECT_EQ(ringFraction(progress(std::numeric_limits<qint64>::max(), 1)), 1.0);
}

TEST(LessonRules, WorkspaceIdentity)
{
    EXPECT_EQ(workspaceIdentity("N5", "jlpt-n5", 3), "N5-jlpt-n5-3");
}

} // namespace
