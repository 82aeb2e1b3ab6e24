/*
 * Drives the course screen's model against a fake service and checks what it would show: pane,
 * banner, lesson rows and level statistics. Each test sets canned replies first, then builds the
 * screen on demand over the fixture's app model and either awaits appearance() or starts appear()
 * and waits for a condition. Level and book choices go in through the app model, and the screen
 * follows them. Held replies let a test decide in which order two lesson loads end.
 */
#include "course/course_screen_model.h"
#include "course/lesson_list_model.h"
#include "course_test_support.h"
#include "state/app_model_test_support.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

// Builds the screen on first use, so that a test can set replies and choices before it exists.
class CourseScreenModelTest : public AppModelFixture
{
protected:
    CourseScreenModel &screen()
    {
        if (!m_screen) {
            m_screen = std::make_unique<CourseScreenModel>();
            // An app model the test has already made is reused, so the book choices set on it are
            // the ones the screen starts from.
            m_screen->setModel(model ? model.get() : &makeModel());
        }
        return *m_screen;
    }

    // The titles of the lessons the column lists.
    QStringList listed()
    {
        QStringList titles;
        // The titles are read through the list model's role, so a search in force shortens the
        // result.
        LessonListModel &rows = *screen().lessons();
        for (int row = 0; row < rows.rowCount(); ++row)
            titles.append(rows.data(rows.index(row), LessonListModel::ColumnTitleRole).toString());
        return titles;
    }

    void TearDown() override
    {
        // The screen refers to the app model, so it has to go before the fixture takes its own
        // objects down.
        m_screen.reset();
        AppModelFixture::TearDown();
    }

    std::unique_ptr<CourseScreenModel> m_screen;
};

TEST_F(CourseScreenModelTest, CoursesThenLessonsMoveTheSelectionToTheFirstLesson)
{
    // Two N5 books and a lower-case "n4" show that levels are grouped without regard to case:
    // three courses give just the keys N4 and N5.
    fake.answerJson(
        "GET", coursesPath,
        coursesJson({courseJson("jlpt-n5", "N5"), courseJson("kp-n5", "N5", "Kanji Path (Part 2)", 12),
                     courseJson("jlpt-n4", "n4", "Other", 30)}));
    fake.answerJson("GET", n5Lessons, lessonsJson("Bài", {3, 4}));
    CourseScreenModel &course = screen();
    EXPECT_TRUE(course.loadingMacLessons());
    EXPECT_EQ(course.paneMode(), CourseScreenModel::LoadingPane);

    run(course.appearance());
    EXPECT_FALSE(course.loadingMacLessons());
    EXPECT_EQ(course.courses().size(), 3u);
    EXPECT_EQ(course.summaries().keys(), (QStringList{"N4", "N5"}));
    EXPECT_EQ(listed(), (QStringList{QString::fromUtf8("Bài 3"), QString::fromUtf8("Bài 4")}));
    EXPECT_EQ(course.selectedLessonNo(), 3);
    EXPECT_EQ(course.paneMode(), CourseScreenModel::LessonPane);
    // The banner sets the lesson's own number against the count of lessons loaded, so lesson 3 in
    // a list of two reads 3/2. The percentage follows as 3 / 2 = 150% and is not capped.
    EXPECT_EQ(course.bannerCapsule(), QString::fromUtf8("N5 · Lesson 3/2"));
    EXPECT_EQ(course.percentText(), "150%");
    EXPECT_EQ(course.workspaceIdentity(), "N5-jlpt-n5-3");
    EXPECT_EQ(course.lessonCountText(), "2 lessons");
    // The 25 lessons are those of jlpt-n5; kp-n5 has 12. With no book chosen the statistics come
    // from jlpt-n5.
    EXPECT_EQ(course.levelStatLines().at(0),
              QString::fromUtf8("25 lessons · 800 words · 300 kanji · 90 grammar"));

    // A row click moves the selection; a missing number shows the first
    // lesson and keeps the number.
    course.setSelectedLessonNo(4);
    EXPECT_EQ(course.workspaceIdentity(), "N5-jlpt-n5-4");
    course.setSelectedLessonNo(9);
    EXPECT_EQ(course.displayedLessonNo(), 3);
    EXPECT_EQ(course.selectedLessonNo(), 9);

    // N4 learning: N5 passed with its statistics, N4's from its own book.
    fake.answerJson("GET", n4Lessons, "[]");
    model->selectLevel(QStringLiteral("N4"));
    // Level and book change at once, while the lesson part is still 3, the lesson shown in place
    // of the missing 9.
    EXPECT_EQ(course.workspaceIdentity(), "N4-jlpt-n4-3"); // at once, before the lessons
    ASSERT_TRUE(waitUntil([&] { return !course.loadingMacLessons(); }));
    EXPECT_EQ(course.levelStates(),
              (QList<int>{CourseScreenModel::Passed, CourseScreenModel::Learning, CourseScreenModel::Upcoming,
                          CourseScreenModel::Upcoming, CourseScreenModel::Upcoming}));
    EXPECT_EQ(course.levelStatLines().at(1),
              QString::fromUtf8("30 lessons · 800 words · 300 kanji · 90 grammar"));
    EXPECT_EQ(course.levelStatLines().at(2), QString());
    EXPECT_EQ(course.paneMode(), CourseScreenModel::RoadmapPane);
    EXPECT_EQ(course.selectedLessonNo(), 9); // an empty list keeps it
}

TEST_F(CourseScreenModelTest, AFailedCourseRequestKeepsTheBookChoice)
{
    fake.answer("GET", coursesPath, dropped());
    // The chosen book sends the lesson request to kp-n5's path, which fails as well, so neither
    // courses nor lessons arrive.
    fake.answerJson("GET", kpLessons, "nope", 503);
    makeModel().selectCourse(QStringLiteral("kp-n5"), QStringLiteral("N5"));
    CourseScreenModel &course = screen();
    run(course.appearance());
    EXPECT_EQ(model->courseChoice().value("N5"), "kp-n5");
    const auto stored = settings.value(QString::fromLatin1(AppModel::courseChoiceKey));
    ASSERT_TRUE(stored.has_value());
    // The choice is stored as a JSON object from level to book id. A request that failed says
    // nothing about which books exist, so it must leave this value alone.
    EXPECT_EQ(stored->dump(), R"({"N5":"kp-n5"})");
    EXPECT_TRUE(course.courses().empty());
    EXPECT_EQ(course.levelStatLines().at(0),
              QString::fromUtf8("Vocab · Kanji · Grammar · Reading · Listening"));
    EXPECT_FALSE(course.loadingMacLessons());
    EXPECT_EQ(course.paneMode(), CourseScreenModel::RoadmapPane);
}

TEST_F(CourseScreenModelTest, ACourseListWithoutTheChosenBookRemovesOnlyThatChoice)
{
    fake.answerJson("GET", coursesPath, coursesJson({courseJson("jlpt-n5", "N5")}));
    fake.answerJson("GET", n5Lessons, lessonsJson("N5", {1}));
    makeModel().selectCourse(QStringLiteral("kp-n5"), QStringLiteral("N5"));
    model->selectCourse(QStringLiteral("gone-n4"), QStringLiteral("N4"));
    CourseScreenModel &course = screen();
    run(course.appearance());
    // The list that arrived has N5 books but not kp-n5, so that choice goes. The N4 choice stays,
    // although gone-n4 is not in the list either.
    EXPECT_EQ(model->courseChoice(), (QMap<QString, QString>{{"N4", "gone-n4"}}));
    ASSERT_TRUE(waitUntil([&] { return !course.loadingMacLessons(); }));
    // This title comes from jlpt-n5's path, so the load fell back to that book once the choice was
    // removed.
    EXPECT_EQ(listed(), QStringList{"N5 1"});
}

TEST_F(CourseScreenModelTest, OnlyTheLatestLessonLoadPublishes)
{
    fake.answerJson("GET", coursesPath, "[]");
    fake.answer("GET", n5Lessons, reply(200, lessonsJson("N5", {1, 2}), /*hold=*/true));
    fake.answerJson("GET", n4Lessons, lessonsJson("N4", {1}));
    CourseScreenModel &course = screen();
    // Started without awaiting it, because the N5 reply is held until the test releases it.
    course.appear();
    // The N5 request must have reached the service before the level changes, or there would be no
    // older load to overtake.
    ASSERT_TRUE(fake.waitForHeld(1));
    model->selectLevel(QStringLiteral("N4"));
    ASSERT_TRUE(waitUntil([&] { return !course.loadingMacLessons(); }));
    EXPECT_EQ(listed(), QStringList{"N4 1"});

    ASSERT_TRUE(fake.releaseNext()); // N5's late reply
    // Nothing is expected to change, so there is no condition to wait for; the late reply is just
    // given time to arrive.
    settle();
    EXPECT_EQ(listed(), QStringList{"N4 1"});
    EXPECT_EQ(course.curriculumTitle(), "N4 curriculum");
    EXPECT_FALSE(course.loadingMacLessons());

    // The other way round: the older load ends first while the latest runs.
    fake.answerJson("GET", n5Lessons, lessonsJson("N5", {1, 2}));
    fake.answer("GET", n4Lessons, reply(200, lessonsJson("N4", {7}), /*hold=*/true));
    model->selectLevel(QStringLiteral("N5")); // answered at once, but older
    model->selectLevel(QStringLiteral("N4"));
    ASSERT_TRUE(fake.waitForHeld(1));
    settle(100);
    EXPECT_EQ(fake.heldCount(), 1);
    // The end of the older N5 load must not clear the loading flag, which now belongs to the held
    // N4 load. The rows of the last published load stay meanwhile.
    EXPECT_TRUE(course.loadingMacLessons());
    EXPECT_EQ(listed(), QStringList{"N4 1"});
    ASSERT_TRUE(fake.releaseNext());
    ASSERT_TRUE(waitUntil([&] { return !course.loadingMacLessons(); }));
    EXPECT_EQ(listed(), QStringList{"N4 7"});
}

TEST_F(CourseScreenModelTest, SearchNarrowsTheColumnButNeverThePane)
{
    fake.answerJson("GET", coursesPath, "[]");
    fake.answerJson("GET", n5Lessons, lessonsJson("Bài", {1, 3, 13, 30}));
    CourseScreenModel &course = screen();
    run(course.appearance());
    course.setSelectedLessonNo(13);
    course.setLessonSearch(QStringLiteral("  Lesson 3 "));
    // The search is trimmed and matches the lesson's number label as well as its title: "Lesson
    // 30" contains "Lesson 3", while "Lesson 13" does not.
    EXPECT_EQ(listed(), (QStringList{QString::fromUtf8("Bài 3"), QString::fromUtf8("Bài 30")}));
    EXPECT_EQ(course.lessonCountText(), "4 lessons");
    EXPECT_EQ(course.displayedLessonNo(), 13);
    LessonListModel &rows = *course.lessons();
    // Lessons numbered below the selected one count as done: 3 is before 13, and 30 is not.
    EXPECT_TRUE(rows.data(rows.index(0), LessonListModel::DoneRole).toBool());
    EXPECT_FALSE(rows.data(rows.index(1), LessonListModel::DoneRole).toBool());
    course.setLessonSearch(QString());
    EXPECT_EQ(rows.count(), 4);
    EXPECT_TRUE(rows.data(rows.index(2), LessonListModel::SelectedRole).toBool());
}

} // namespace
