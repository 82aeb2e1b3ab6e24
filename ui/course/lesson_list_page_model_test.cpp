/*
 * Runs the page model against canned service replies and checks the rows, the book chips and the
 * stored book choice that result. The page is built on first use from the fixture's app model, so
 * a test that needs a stored choice prepares that model before it touches page(). Replies are
 * registered before the call that requests them, and a held reply lets a test act while a load is
 * still waiting.
 */
#include "course/book_chips_model.h"
#include "course/lesson_list_model.h"
#include "course/lesson_list_page_model.h"
#include "course_test_support.h"
#include "state/app_model_test_support.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

class LessonListPageModelTest : public AppModelFixture
{
protected:
    // Later calls return the same page, so its rows and pending loads carry over between the steps
    // of one test.
    LessonListPageModel &page()
    {
        if (!m_page) {
            m_page = std::make_unique<LessonListPageModel>();
            m_page->setModel(model ? model.get() : &makeModel());
            m_page->setLevel(QStringLiteral("N5"));
        }
        return *m_page;
    }

    QStringList titles()
    {
        QStringList list;
        LessonListModel &rows = *page().lessons();
        for (int row = 0; row < rows.rowCount(); ++row)
            list.append(rows.data(rows.index(row), LessonListModel::ListTitleRole).toString());
        return list;
    }

    void TearDown() override
    {
        // The page points to the fixture's app model, so it is destroyed before the base class
        // tears down.
        m_page.reset();
        AppModelFixture::TearDown();
    }

    std::unique_ptr<LessonListPageModel> m_page;
};

TEST_F(LessonListPageModelTest, AChipTapDuringALoadShowsTheBookChosenLast)
{
    fake.answerJson("GET", coursesPath,
                    coursesJson({courseJson("jlpt-n5", "N5"), courseJson("jlpt-n4", "N4"),
                                 courseJson("kp-n5", "n5", "Kanji Path (Part 2)")}));
    // This reply stays back until releaseNext(), which keeps the first load waiting while another
    // book is chosen.
    fake.answer("GET", n5Lessons, reply(200, lessonsJson("N5", {1}), /*hold=*/true));
    fake.answerJson("GET", kpLessons, lessonsJson("KP", {1, 2}));
    LessonListPageModel &list = page();
    BookChipsModel chips;
    chips.setModel(model.get());
    chips.setCatalog(&list);
    chips.setLevel(QStringLiteral("N5"));
    list.appear();
    ASSERT_TRUE(fake.waitForHeld(1));
    EXPECT_TRUE(list.loading());
    // Two of the three courses count: jlpt-n4 belongs to N4, while the lower-case "n5" of kp-n5
    // still matches N5.
    EXPECT_EQ(list.bookCount(), 2);
    ASSERT_EQ(chips.count(), 2);
    EXPECT_EQ(chips.data(chips.index(0), BookChipsModel::LabelRole).toString(), "Comprehensive");
    EXPECT_EQ(chips.data(chips.index(1), BookChipsModel::LabelRole).toString(), "Kanji Path");
    EXPECT_EQ(chips.data(chips.index(0), BookChipsModel::HintRole).toString(), "Selected book");

    list.chooseBook(QStringLiteral("kp-n5"));
    // The chip marks follow the choice at once.
    EXPECT_TRUE(chips.data(chips.index(1), BookChipsModel::SelectedRole).toBool());
    EXPECT_EQ(chips.data(chips.index(0), BookChipsModel::HintRole).toString(), "Switch to this book");
    // Loading ends with the second load although the first reply is still held: only the latest
    // load governs the flag.
    ASSERT_TRUE(waitUntil([&] { return !list.loading(); }));
    EXPECT_EQ(titles(), (QStringList{"KP 1", "KP 2"}));
    // The outdated reply arrives now. Its single "N5 1" row must not replace the two KP rows, and
    // settle() gives it time to try.
    ASSERT_TRUE(fake.releaseNext());
    settle(100);
    EXPECT_EQ(titles(), (QStringList{"KP 1", "KP 2"}));
    EXPECT_FALSE(list.loading());
}

TEST_F(LessonListPageModelTest, FailedOrEmptyLessonsBecomeTwentyFivePlaceholders)
{
    // The last reply is a lesson with only a number and a title, which must end in placeholders
    // like the empty, failed and dropped ones.
    for (const CannedReply &lessons : {reply(200, "[]"), reply(500, "down"), dropped(),
                                       reply(200, R"([{"lesson_no": 1, "title": "x"}])")}) {
        fake.answerJson("GET", coursesPath, coursesJson({courseJson("jlpt-n5", "N5")}));
        fake.answer("GET", n5Lessons, lessons);
        run(page().loadBooks());
        run(page().load());
        EXPECT_EQ(page().bookCount(), 1); // one book: no picker
        ASSERT_EQ(page().lessons()->count(), 25) << lessons.body.toStdString();
        LessonListModel &rows = *page().lessons();
        // Row 4 is lesson 5, a review block, yet it reads "Lesson 5": a placeholder carries a
        // title, and a title outranks the "Block review" wording.
        EXPECT_EQ(rows.data(rows.index(4), LessonListModel::ListTitleRole).toString(), "Lesson 5");
        EXPECT_TRUE(rows.data(rows.index(4), LessonListModel::ReviewBlockRole).toBool());
        // Row 24 is lesson 25, whose entrance index is capped at 12.
        EXPECT_EQ(rows.data(rows.index(24), LessonListModel::AppearIndexRole).toInt(), 12);
    }
}

TEST_F(LessonListPageModelTest, TheBookChoiceIsPrunedOnlyByAListThatLacksIt)
{
    makeModel().selectCourse(QStringLiteral("kp-n5"), QStringLiteral("N5"));
    // A failed request says nothing about which books exist, so the stored choice has to survive
    // it.
    fake.answer("GET", coursesPath, reply(502, "bad gateway"));
    run(page().loadBooks());
    EXPECT_EQ(model->courseChoice().value("N5"), "kp-n5");
    EXPECT_EQ(page().bookCount(), 0);

    // The book is another level's: the list of N5 lacks it.
    fake.answerJson("GET", coursesPath,
                    coursesJson({courseJson("jlpt-n5", "N5"), courseJson("kp-n5", "N4")}));
    run(page().loadBooks());
    EXPECT_TRUE(model->courseChoice().isEmpty());
    EXPECT_EQ(page().title(), "JLPT N5");
}

} // namespace
