/*
 * Checks the lesson picker's rows, its placeholder list and the life of a pick, using canned
 * service replies. Most tests await load() or build() directly to get a finished result. Those
 * about blocked, retried or dropped picks go through pick(), retry() and close(), then wait for
 * the effect. The picker is created on first use and shared by the steps of a test, so its state
 * and the signal spies accumulate.
 */
#include "course/lesson_picker_model.h"
#include "course_test_support.h"
#include "state/app_model_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

// The request that a deck of an N5 lesson starts with; lesson 5 gives the lessons path followed by
// "/5".
QByteArray workspacePath(qint64 lessonNo)
{
    return n5Lessons + "/" + QByteArray::number(lessonNo);
}

class LessonPickerModelTest : public AppModelFixture
{
protected:
    // Signal spies attach to this one instance, so it must stay the same throughout a test.
    LessonPickerModel &picker()
    {
        if (!m_picker) {
            m_picker = std::make_unique<LessonPickerModel>();
            m_picker->setModel(model ? model.get() : &makeModel());
            m_picker->setLevel(QStringLiteral("N5"));
        }
        return *m_picker;
    }

    QVariant row(int index, LessonPickerModel::Role role)
    {
        return picker().data(picker().index(index), role);
    }

    void TearDown() override
    {
        // Destroyed before the base class tears down, because the picker points to the fixture's
        // app model.
        m_picker.reset();
        AppModelFixture::TearDown();
    }

    std::unique_ptr<LessonPickerModel> m_picker;
};

TEST_F(LessonPickerModelTest, RowsShowTheServicesLessonsWithASecondLineOnlyWhenItSaysMore)
{
    nlohmann::json lessons = nlohmann::json::array();
    // Each title is one case of the second line. "Lesson 3" repeats the plain title and is hidden,
    // "Lesson 04" differs from "Lesson 4" and is shown, an empty one adds nothing, and markup
    // passes through unchanged.
    const std::vector<std::pair<int, std::string>> titles = {
        {3, "Lesson 3"}, {4, "Lesson 04"}, {6, ""}, {7, "Greetings <b>"}, {10, "Ôn tập"}};
    for (const auto &[n, title] : titles) {
        lessons.push_back({{"lesson_no", n},
                           {"title", title},
                           {"description_vi", ""},
                           {"vocab_count", n},
                           {"kanji_count", 2},
                           {"grammar_count", 1},
                           {"is_review_block", n == 10}});
    }
    fake.answerJson("GET", n5Lessons, QByteArray::fromStdString(lessons.dump()));
    run(picker().load());
    EXPECT_FALSE(picker().loading());
    EXPECT_EQ(picker().title(), "Choose lesson · N5");
    ASSERT_EQ(picker().rowCount(), 5);
    const QStringList subtitles = {"", "Lesson 04", "", "Greetings <b>", "Ôn tập"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(row(i, LessonPickerModel::SubtitleRole).toString(), subtitles[i]) << i;
    EXPECT_EQ(row(0, LessonPickerModel::TitleLineRole).toString(), "Lesson 3");
    EXPECT_EQ(row(0, LessonPickerModel::CountsLineRole).toString(), "3 words · 2 kanji · 1 grammar");
    EXPECT_EQ(row(0, LessonPickerModel::AccessibleLabelRole).toString(), "Lesson 3");
    // Lesson 10 is a review block, so its own title moves to the second line and the first line
    // names the block.
    EXPECT_EQ(row(4, LessonPickerModel::TitleLineRole).toString(), "Block review");
    EXPECT_EQ(row(4, LessonPickerModel::AccessibleLabelRole).toString(), "Block review, lesson 10");
    EXPECT_TRUE(row(4, LessonPickerModel::ReviewBlockRole).toBool());
}

TEST_F(LessonPickerModelTest, AnEmptyOrFailedListGivesTwentyFivePlaceholdersSilently)
{
    for (const CannedReply &lessons : {reply(200, "[]"), reply(500, "down"), dropped()}) {
        fake.answer("GET", n5Lessons, lessons);
        run(picker().load());
        // One picker serves all three rounds, so 25 also shows that a load replaces the earlier
        // rows and does not add to them.
        ASSERT_EQ(picker().rowCount(), 25) << lessons.body.toStdString();
        EXPECT_FALSE(picker().loading());
        EXPECT_EQ(row(0, LessonPickerModel::SubtitleRole).toString(), "");
        EXPECT_EQ(row(0, LessonPickerModel::CountsLineRole).toString(), "0 words · 0 kanji · 0 grammar");
        // Row 4 is lesson 5, a multiple of five and so a review block; row 5 is lesson 6 and is
        // not.
        EXPECT_EQ(row(4, LessonPickerModel::TitleLineRole).toString(), "Block review");
        EXPECT_FALSE(row(5, LessonPickerModel::ReviewBlockRole).toBool());
    }
}

TEST_F(LessonPickerModelTest, APickHandsItsDeckOnceThenClosesTheSheet)
{
    fake.answerJson("GET", workspacePath(1), workspaceJson(1, 2));
    // Pairs are on by default, so the deck asks for these two lists as well. Both are empty, which
    // leaves the lesson's own two cards.
    fake.answerJson("GET", "/api/v1/collocations", "[]");
    fake.answerJson("GET", "/api/v1/word-pairs", "[]");
    QSignalSpy picked(&picker(), &LessonPickerModel::picked);
    QSignalSpy dismissed(&picker(), &LessonPickerModel::dismissed);
    // Two separate spies cannot tell which signal came first, so both handlers write to one list.
    QList<int> order;
    QObject::connect(&picker(), &LessonPickerModel::picked, [&] { order.append(1); });
    QObject::connect(&picker(), &LessonPickerModel::dismissed, [&] { order.append(2); });
    run(picker().build(1));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toLongLong(), 1);
    EXPECT_EQ(picked[0][1].value<CardDeck>().count(), 2);
    EXPECT_EQ(order, (QList<int>{1, 2}));
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(picker().picking(), 0);
    EXPECT_FALSE(picker().failed());
    EXPECT_EQ(requestsTo(fake, "/api/v1/collocations"), 1);
    EXPECT_EQ(requestsTo(fake, "/api/v1/word-pairs"), 1);

    // Pairs off, as the toggle stands when the pick starts.
    fake.clear();
    // build() reads the toggle when it starts, so this has to be set before the call.
    picker().setWithPairs(false);
    run(picker().build(1));
    // The spy still holds the first pick, so 2 means one more deck.
    EXPECT_EQ(picked.count(), 2);
    EXPECT_EQ(requestsTo(fake, "/api/v1/collocations"), 0);
    EXPECT_EQ(requestsTo(fake, "/api/v1/word-pairs"), 0);
}

TEST_F(LessonPickerModelTest, AnEmptyDeckRaisesTheAlertWhoseButtonsRetryOrFreeTheRows)
{
    picker().setWithPairs(false);
    fake.answerJson("GET", workspacePath(5), workspaceJson(5, 0)); // a lesson with no cards
    QSignalSpy picked(&picker(), &LessonPickerModel::picked);
    run(picker().build(5));
    EXPECT_TRUE(picker().failed());
    // The number outlasts the failed build: it blocks other rows and tells retry() which lesson to
    // repeat.
    EXPECT_EQ(picker().picking(), 5);
    EXPECT_EQ(picked.count(), 0);

    // The rows stay disabled while the alert stands.
    picker().pick(1);
    // Gives a wrongly started request time to arrive; without the wait, a count of zero would
    // prove little.
    settle();
    EXPECT_EQ(requestsTo(fake, workspacePath(1)), 0);

    // "Try again" builds the same lesson: it now has a card.
    fake.answerJson("GET", workspacePath(5), workspaceJson(5, 1));
    picker().retry();
    // retry() clears the number and pick() sets it again before the first wait, so 5 is visible as
    // soon as the call returns.
    EXPECT_EQ(picker().picking(), 5);
    ASSERT_TRUE(waitUntil([&] { return picked.count() == 1; }));
    EXPECT_EQ(picked[0][0].toLongLong(), 5);

    // A failed request ends the same way; "Close" frees the rows.
    fake.answer("GET", workspacePath(6), reply(500, "down"));
    // A failed request yields an empty deck, so it raises the same alert as a lesson without
    // cards.
    run(picker().build(6));
    EXPECT_TRUE(picker().failed());
    picker().dismissAlert();
    EXPECT_FALSE(picker().failed());
    EXPECT_EQ(picker().picking(), 0);
}

TEST_F(LessonPickerModelTest, ClosingTheSheetDuringABuildDropsThePick)
{
    picker().setWithPairs(false);
    // Holding the reply keeps the build waiting, so that close() falls in the middle of it.
    fake.answer("GET", workspacePath(2), reply(200, workspaceJson(2, 3), /*hold=*/true));
    QSignalSpy picked(&picker(), &LessonPickerModel::picked);
    QSignalSpy dismissed(&picker(), &LessonPickerModel::dismissed);
    picker().pick(2);
    ASSERT_TRUE(fake.waitForHeld(1));
    EXPECT_EQ(picker().picking(), 2);
    picker().close();
    // The rows are freed at once, without waiting for the request to finish.
    EXPECT_EQ(picker().picking(), 0);
    ASSERT_TRUE(fake.releaseNext());
    // Lets the released reply resume build(), which must find its generation outdated and emit
    // nothing.
    settle(100);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(dismissed.count(), 0);

    // Opened again, every state starts afresh.
    fake.answerJson("GET", n5Lessons, lessonsJson("N5", {1, 2}));
    // With pairs off here, the true read below can only come from open().
    picker().setWithPairs(false);
    picker().open();
    EXPECT_TRUE(picker().withPairs());
    ASSERT_TRUE(waitUntil([&] { return !picker().loading(); }));
    EXPECT_EQ(picker().rowCount(), 2);
}

} // namespace
