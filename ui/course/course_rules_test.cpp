/*
 * Checks the roadmap rules on small hand-built course lists, without a service or an app model.
 * book() and ids() keep the cases short: one builds a course from an id, level and title, the
 * other reduces a result to its ids, so that comparisons cover both content and order. Much of the
 * weight lies on letter case, fallbacks and empty lists, where the rules differ in small ways.
 */
#include "course/course_rules.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::course;

namespace {

// Sets only the fields by which books are matched and labelled; the statistics test fills in the
// counts itself.
CourseSummaryDTO book(const QString &id, const QString &level, const QString &title = QString())
{
    CourseSummaryDTO course;
    course.id = id;
    course.level = level;
    course.title = title;
    return course;
}

QStringList ids(const std::vector<CourseSummaryDTO> &courses)
{
    QStringList list;
    for (const CourseSummaryDTO &course : courses)
        list.append(course.id);
    return list;
}

TEST(CourseRules, CurrentIndexIsExactAndFallsBackToN5)
{
    // "n1" expects 0 rather than 4, which pins down that the lookup does not fold case.
    const std::pair<const char *, int> cases[] = {{"N5", 0}, {"N4", 1}, {"N3", 2}, {"N2", 3}, {"N1", 4},
                                                  {"n5", 0}, {"n1", 0}, {"", 0},   {"N6", 0}};
    for (const auto &[level, index] : cases)
        EXPECT_EQ(currentIndex(QString::fromUtf8(level)), index) << level;
}

TEST(CourseRules, LevelStatesAroundTheCurrentLevel)
{
    // The current level is index 2, N3, so the three checks fall below, on and above it.
    EXPECT_EQ(levelState(0, 2), LevelState::passed);
    EXPECT_EQ(levelState(2, 2), LevelState::learning);
    EXPECT_EQ(levelState(3, 2), LevelState::upcoming);
    EXPECT_EQ(levelDesc(QStringLiteral("N1")), QString::fromUtf8("Advanced — mastery"));
    EXPECT_EQ(levelDesc(QStringLiteral("n1")), QString());
}

TEST(CourseRules, StatLineReadsTheFourCounts)
{
    CourseSummaryDTO course = book(QStringLiteral("jlpt-n5"), QStringLiteral("N5"));
    // Four different numbers, so that two swapped counts would show in the text.
    course.totalLessons = 25;
    course.vocabCount = 800;
    course.kanjiCount = 300;
    course.grammarCount = 90;
    EXPECT_EQ(statLine(course), QString::fromUtf8("25 lessons · 800 words · 300 kanji · 90 grammar"));
}

TEST(CourseRules, BookLabels)
{
    // jlpt-n5 hides its title under N5 but keeps it under N4, where it is not the default. "long"
    // has 30 characters and is cut after x, the 24th. "blank" shows that the ideographic space is
    // trimmed too, "break" that newlines stay. "marks" holds 23 accented e's, then an accented x
    // as the 24th, so only y goes. "flag" puts a flag of two code points in the 24th place and
    // drops the b.
    const struct
    {
        QString id, level, title, label;
    } cases[] = {
        {"jlpt-n5", "N5", "Kanji Path (Part 2)", "Comprehensive"},
        {"jlpt-n4", "N4", "", "Comprehensive"},
        {"jlpt-n5", "N4", "Other level's default", "Other level's default"},
        {"kp-2", "N5", "Kanji Path (Part 2)", "Kanji Path"},
        {"long", "N5", "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx"},
        {"paren", "N5", "(x) y", ""},
        {"blank", "N5", QString::fromUtf8("\t\u3000 Shin Kanzen  \u3000(N5)"), "Shin Kanzen"},
        {"break", "N5", "\nLine\n", "\nLine\n"},
        // Letters with combining marks and flags count as one character each.
        {"marks", "N5",
         QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
                           "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
                           "e\u0301e\u0301e\u0301x\u0301y"),
         QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
                           "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
                           "e\u0301e\u0301e\u0301x\u0301")},
        {"flag", "N5", QString(23, QLatin1Char('a')) + QString::fromUtf8("\U0001F1FB\U0001F1F3b"),
         QString(23, QLatin1Char('a')) + QString::fromUtf8("\U0001F1FB\U0001F1F3")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bookLabel(book(c.id, c.level, c.title), c.level), c.label) << c.id.toStdString();
}

TEST(CourseRules, BookSetTakesTheLevelAsGiven)
{
    // Course "c" carries a lower-case level and is still found under N5, because the course's side
    // is upper-cased. The argument is not, so asking for "n5" finds nothing.
    const std::vector<CourseSummaryDTO> courses{book("a", "N5"), book("b", "N4"), book("c", "n5"),
                                                book("d", "N5")};
    EXPECT_EQ(ids(bookSet(courses, QStringLiteral("N5"))), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(ids(bookSet(courses, QStringLiteral("n5"))), QStringList());
    EXPECT_EQ(ids(bookSet({}, QStringLiteral("N5"))), QStringList());
}

TEST(CourseRules, BookSummaryPrefersTheChosenBookThenTheFirstOfTheLevel)
{
    // The levels "n5" and "N5" fall under one key, so three courses give a single summary.
    const std::vector<CourseSummaryDTO> courses{book("jlpt-n5", "n5"), book("kp", "N5"), book("x", "N5")};
    const auto summaries = summariesByLevel(courses);
    ASSERT_EQ(summaries.size(), 1);
    EXPECT_EQ(summaries.value("N5").id, "jlpt-n5"); // the first listed of the two cases wins

    EXPECT_EQ(bookSummary(courses, summaries, "kp", "N5")->id, "kp");
    // An unknown id falls back to the summary of the level; N4 below has neither a matching id nor
    // a summary, so nothing is returned.
    EXPECT_EQ(bookSummary(courses, summaries, "gone", "N5")->id, "jlpt-n5");
    EXPECT_FALSE(bookSummary(courses, summaries, "jlpt-n4", "N4"));
    EXPECT_FALSE(bookSummary({}, {}, "jlpt-n5", "N5"));
}

TEST(CourseRules, AChoiceIsStaleOnlyWhenTheListLacksIt)
{
    // N5 has a stored book that is listed, N4 one that is not, and N3 has none.
    const QMap<QString, QString> choice{{"N5", "kp"}, {"N4", "old"}};
    const std::vector<CourseSummaryDTO> courses{book("jlpt-n5", "N5"), book("kp", "N5")};
    EXPECT_FALSE(choiceIsStale(choice, "N5", courses));
    EXPECT_FALSE(choiceIsStale(choice, "N3", courses)); // nothing stored
    EXPECT_TRUE(choiceIsStale(choice, "N4", courses));
    EXPECT_TRUE(choiceIsStale(choice, "n4", courses)); // looked up upper-cased
    // Even a listed book turns stale against an empty list, which is why callers must tell an
    // empty answer from a failed request.
    EXPECT_TRUE(choiceIsStale(choice, "N5", {}));
}

} // namespace
