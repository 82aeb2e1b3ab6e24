/*
 * Drives the reading, listening and dialogue lists against a fake service and checks what a load
 * leaves behind: the rows, their order and groups, the failure text, the loading flag and the
 * query strings sent. The fixtures build an application model, hand it to the list and then clear
 * the fake, so a test counts its own requests. Tests that need just the result run startLoad() to
 * its end. Tests about timing queue held replies, start a load, wait until its request is held and
 * then release replies in a chosen order. The picking and scoring of an answer sheet are checked
 * here too.
 */
#include "practice/answer_sheet.h"
#include "practice/dialogue_list_model.h"
#include "practice/listening_list_model.h"
#include "practice/reading_list_model.h"
#include "records/practice_texts.h"
#include "state/app_model_test_support.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

const QByteArray readingPath = "/api/v1/reading";

// A service reply with one passage per id, in the given order. The bodies come from the record's
// own toJson(), so a renamed field needs no change here. The passages carry no questions.
QByteArray passagesJson(const QStringList &ids, const QString &level = QStringLiteral("N5"))
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString &id : ids) {
        ReadingPassageDTO passage;
        passage.id = id;
        passage.level = level;
        passage.genre = QStringLiteral("short");
        passage.topic = QStringLiteral("Topic ") + id;
        passage.passageJa = QStringLiteral("本を読みます。");
        list.push_back(passage.toJson());
    }
    return QByteArray::fromStdString(list.dump());
}

QStringList listedIds(const PracticeListModel &list)
{
    QStringList ids;
    for (const QVariant &item : list.items())
        ids.append(item.toMap().value(QStringLiteral("id")).toString());
    return ids;
}

class PracticeListTest : public AppModelFixture
{
protected:
    // clear() comes last so that requests made during the set-up, if there are any, do not count
    // in requests().size().
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        reading.setApp(model.get());
        fake.clear();
    }

    // The last argument of reply() holds the answer back until a release call, which lets a test
    // look at the list while the request is still open.
    void answerHeld(const QByteArray &body, int status = 200)
    {
        fake.answer("GET", readingPath, reply(status, body, true));
    }

    ReadingListModel reading;
};

TEST_F(PracticeListTest, TheLevelsPassagesAreAskedWithQuestionsAndTheGenre)
{
    fake.answerJson("GET", readingPath, passagesJson({"r1", "r2"}));
    // chooseGenre() starts the load but hands back no task, so the end is awaited through
    // loading() instead of run(). The reply has to be set before this call.
    reading.chooseGenre(QStringLiteral("short"));
    ASSERT_TRUE(waitUntil([&] { return !reading.loading(); }));
    EXPECT_EQ(listedIds(reading), (QStringList{"r1", "r2"}));
    EXPECT_EQ(fake.requests().size(), 1);
    EXPECT_EQ(fake.lastRequest().rawQuery, "limit=20&has_questions=true&level=N5&genre=short");
    EXPECT_EQ(reading.shownId(), QStringLiteral("r1")) << "nothing picked: the first is shown";
    EXPECT_EQ(reading.markedRow(), 0);
}

// Each round first lists "old", so that a kept list and an emptied one can be told apart. Two
// empty answers are a success that lists nothing; a failed second request is a failure that leaves
// "old" in place, since the reading list does not write the level's empty answer first.
TEST_F(PracticeListTest, AnEmptyLevelIsAskedAgainWithoutALevel)
{
    struct Case
    {
        const char *name;
        QByteArray second; // empty: the request fails
        QStringList listed;
        bool failed;
    };
    const Case cases[] = {
        {"fallback lists", passagesJson({"x1"}, QStringLiteral("N3")), {"x1"}, false},
        {"both empty", "[]", {}, false},
        {"fallback fails: the old list stays", QByteArray(), {"old"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.answerJson("GET", readingPath, passagesJson({"old"}));
        run(reading.startLoad());
        ASSERT_EQ(listedIds(reading), QStringList{"old"});
        fake.clear();

        answerHeld("[]");
        reading.load();
        // Both requests go to the same path, so the second reply is set only after the first
        // request is held with its own.
        ASSERT_TRUE(fake.waitForHeld(1));
        if (c.second.isEmpty())
            answerHeld(R"({"detail":"down"})", 500);
        else
            answerHeld(c.second);
        // Letting the level's empty answer through makes the model send the request without a
        // level. The count of held requests is then 1 again, this time for the second request.
        fake.releaseNext();
        ASSERT_TRUE(fake.waitForHeld(1));
        fake.releaseNext();
        ASSERT_TRUE(waitUntil([&] { return !reading.loading(); }));
        EXPECT_EQ(listedIds(reading), c.listed);
        EXPECT_EQ(reading.errorText().isEmpty(), !c.failed);
        ASSERT_EQ(fake.requests().size(), 2);
        EXPECT_EQ(fake.requests().at(1).rawQuery, "limit=20&has_questions=true")
            << "the same genre, no level";
    }
}

// A failure must end the loading state as well, or the screen would wait forever. With nothing
// listed there is no first item to fall back on, so the shown id is empty.
TEST_F(PracticeListTest, AFailedFirstLoadKeepsTheListAndSaysWhyUntilALoadSucceeds)
{
    fake.answerJson("GET", readingPath, R"({"detail":"down"})", 500);
    run(reading.startLoad());
    EXPECT_FALSE(reading.loading());
    EXPECT_EQ(reading.count(), 0);
    EXPECT_FALSE(reading.errorText().isEmpty());
    EXPECT_TRUE(reading.shownId().isEmpty());

    fake.answerJson("GET", readingPath, passagesJson({"r1"}));
    run(reading.startLoad());
    EXPECT_TRUE(reading.errorText().isEmpty());
    EXPECT_EQ(reading.count(), 1);
}

// Two loads are open at once, the second caused by a change of level, and their replies are
// released in both orders. In either order "new-level" must be what stays listed.
TEST_F(PracticeListTest, OnlyTheNewestOfTwoOverlappingLoadsWritesTheListAndEndsTheSpinner)
{
    for (const bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst ? "newest ends first" : "oldest ends first");
        fake.clear();
        answerHeld(passagesJson({"old-level"}));
        reading.load();
        ASSERT_TRUE(fake.waitForHeld(1));
        answerHeld(passagesJson({"new-level"}));
        // The level has to differ from the current one to cause a load. The first round goes from
        // N5 to N4, so the second round, which starts on N4, picks N3.
        model->selectLevel(model->selectedLevel() == QLatin1String("N4") ? QStringLiteral("N3")
                                                                         : QStringLiteral("N4"));
        ASSERT_TRUE(fake.waitForHeld(2));

        if (newestFirst)
            fake.releaseLast();
        else
            fake.releaseNext();
        // A dropped reply changes nothing that could be waited for, so the test gives it a fixed
        // time to be handled.
        settle(50);
        if (newestFirst) {
            EXPECT_EQ(listedIds(reading), QStringList{"new-level"});
            EXPECT_FALSE(reading.loading());
        } else {
            EXPECT_TRUE(reading.loading()) << "the older reply leaves the newer load's spinner on";
        }
        fake.releaseAll();
        ASSERT_TRUE(waitUntil([&] { return !reading.loading(); }));
        // In the newest-first round loading() is already false and the wait above returns at once.
        // This pause gives the late older reply time to overwrite the list if it could.
        settle(50);
        EXPECT_EQ(listedIds(reading), QStringList{"new-level"});
    }
}

// The list lives on the heap so that it can be destroyed while its request is held. There is no
// value to compare: the test passes when the resumed load runs out without crashing.
TEST_F(PracticeListTest, AReplyAfterTheListIsGoneTouchesNothing)
{
    auto list = std::make_unique<ReadingListModel>();
    list->setApp(model.get());
    answerHeld(passagesJson({"r1"}));
    list->load();
    ASSERT_TRUE(fake.waitForHeld(1));
    list.reset();
    fake.releaseAll();
    settle(50);
    SUCCEED();
}

// The pick "b" is at row 1 of {a, b} and missing from {c, a}. The detail then falls back to row 0,
// "c", but the mark goes to -1: only an empty pick marks the first row, so the shown item and the
// marked row can differ.
TEST_F(PracticeListTest, APickGoneAfterAReloadShowsTheFirstAndMarksNone)
{
    fake.answerJson("GET", readingPath, passagesJson({"a", "b"}));
    run(reading.startLoad());
    reading.select(QStringLiteral("b"));
    EXPECT_EQ(reading.shownId(), QStringLiteral("b"));
    EXPECT_EQ(reading.markedRow(), 1);
    fake.answerJson("GET", readingPath, passagesJson({"c", "a"}));
    run(reading.startLoad());
    EXPECT_EQ(reading.shownId(), QStringLiteral("c"));
    EXPECT_EQ(reading.markedRow(), -1);
    EXPECT_FALSE(reading.data(reading.index(0), PracticeListModel::MarkedRole).toBool());
}

// Questions are found by qNo, not by position, hence the numbers 2 and 5. The second pick for
// question 2 is ignored, so it stays right. Question 5 is picked wrong, which completes the sheet
// with a score of 1.
TEST(AnswerSheet, TheFirstPickIsFinalAndAnEmptySheetIsCompleteAtOnce)
{
    AnswerSheet sheet;
    EXPECT_TRUE(sheet.complete());
    EXPECT_EQ(sheet.correctCount(), 0);
    sheet.setQuestions(
        {QVariantMap{{"qNo", 2}, {"answerIndex", 0}}, QVariantMap{{"qNo", 5}, {"answerIndex", 1}}});
    EXPECT_FALSE(sheet.complete());
    sheet.pick(2, 0);
    sheet.pick(2, 1);
    EXPECT_EQ(sheet.rowState(2, 0, 0), QStringLiteral("pickedRight"));
    // Option 1 is the right answer of question 5, but nothing is given away before that question
    // has a pick.
    EXPECT_EQ(sheet.rowState(5, 1, 1), QStringLiteral("neutral"));
    sheet.pick(5, 0);
    EXPECT_TRUE(sheet.complete());
    EXPECT_EQ(sheet.correctCount(), 1);
}

} // namespace

namespace {

// Each pair is a passage's id and its type name, the field the listening list groups by.
QByteArray listeningJson(const QList<std::pair<QString, QString>> &passages)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto &[id, typeName] : passages) {
        ListeningPassageDTO passage;
        passage.id = id;
        passage.level = QStringLiteral("N5");
        passage.typeName = typeName;
        passage.options = {QStringLiteral("a"), QStringLiteral("b")};
        list.push_back(passage.toJson());
    }
    return QByteArray::fromStdString(list.dump());
}

// A list model of the given type on the fixture's application model.
template <typename List> class GroupedListTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        list.setApp(model.get());
        fake.clear();
    }

    List list;
};

using ListeningListTest = GroupedListTest<ListeningListModel>;

// The types A, B, A, C, a and "" get the groups 0, 1, 0, 2, 3 and 4. Passage 3 therefore moves up
// behind passage 1, and the others keep the service's order. "a" is not "A", and an empty type
// name forms a group too.
TEST_F(ListeningListTest, PassagesAreGroupedByTypeInOrderOfFirstSight)
{
    fake.answerJson("GET", "/api/v1/listening",
                    listeningJson({{"1", "A"}, {"2", "B"}, {"3", "A"}, {"4", "C"}, {"5", "a"}, {"6", ""}}));
    run(list.startLoad());
    EXPECT_EQ(fake.lastRequest().rawQuery, "limit=20&level=N5");
    EXPECT_EQ(listedIds(list), (QStringList{"1", "3", "2", "4", "5", "6"}));
    // Read row by row, the numbers must not go down, or a group would be split into several
    // stretches of the list.
    QList<int> groups;
    for (int row = 0; row < list.rowCount(); ++row)
        groups.append(list.data(list.index(row), PracticeListModel::GroupRole).toInt());
    EXPECT_EQ(groups, (QList<int>{0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(list.groupName(3), QStringLiteral("a"));
    // A number without a group would also give an empty name; the 4 in the list above is what
    // proves that this group exists.
    EXPECT_EQ(list.groupName(4), QString());
    EXPECT_EQ(list.shownId(), QStringLiteral("1"));
}

} // namespace

namespace {

QByteArray conversationsJson(const QList<std::pair<QString, QString>> &conversations)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto &[id, category] : conversations) {
        ConversationDTO conversation;
        conversation.id = id;
        conversation.level = QStringLiteral("N5");
        conversation.categoryName = category;
        conversation.title = QStringLiteral("Title ") + id;
        // One turn without a reading, to check that the item carries an empty text in its place.
        conversation.turns = {
            {QStringLiteral("A"), QStringLiteral("こんにちは。"), std::nullopt, QStringLiteral("Chào.")}};
        list.push_back(conversation.toJson());
    }
    return QByteArray::fromStdString(list.dump());
}

using DialogueListTest = GroupedListTest<DialogueListModel>;

// Categories A, B, A give the groups 0, 1, 0, so conversation 3 is listed before 2 and group 1 is
// named B.
TEST_F(DialogueListTest, ConversationsAreGroupedByCategoryWithTheirTurns)
{
    fake.answerJson("GET", "/api/v1/conversations", conversationsJson({{"1", "A"}, {"2", "B"}, {"3", "A"}}));
    run(list.startLoad());
    EXPECT_EQ(fake.lastRequest().rawQuery, "limit=20&level=N5");
    EXPECT_EQ(listedIds(list), (QStringList{"1", "3", "2"}));
    EXPECT_EQ(list.groupName(1), QStringLiteral("B"));
    const QVariantMap turn = list.shownItem().value(QStringLiteral("turns")).toList().value(0).toMap();
    EXPECT_EQ(turn.value(QStringLiteral("textJa")), QStringLiteral("こんにちは。"));
    EXPECT_EQ(turn.value(QStringLiteral("reading")), QString()) << "no reading: an empty text";
    EXPECT_EQ(list.shownItem().value(QStringLiteral("culturalTipsVi")), QString());
}

// The dialogue writes the level's empty answer before it asks without a
// level, so a failed second request leaves the list empty, not as it was.
TEST_F(DialogueListTest, AnEmptyLevelEmptiesTheListBeforeTheFallback)
{
    struct Case
    {
        const char *name;
        QByteArray second; // empty: the request fails
        QStringList listed;
    };
    const Case cases[] = {
        {"fallback lists", conversationsJson({{"x1", "C"}}), {"x1"}},
        {"fallback fails: empty", QByteArray(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.clear();
        fake.answerJson("GET", "/api/v1/conversations", conversationsJson({{"old", "A"}}));
        run(list.startLoad());
        ASSERT_EQ(listedIds(list), QStringList{"old"});

        fake.clear();
        const QByteArray path = "/api/v1/conversations";
        fake.answer("GET", path, reply(200, "[]", true));
        list.load();
        ASSERT_TRUE(fake.waitForHeld(1));
        if (c.second.isEmpty())
            fake.answer("GET", path, reply(500, R"({"detail":"down"})", true));
        else
            fake.answer("GET", path, reply(200, c.second, true));
        // Once the fallback request is held, the level's empty answer has been handled, so the
        // list can be checked for being empty without a race.
        fake.releaseNext();
        ASSERT_TRUE(fake.waitForHeld(1));
        EXPECT_EQ(list.count(), 0) << "the level's empty answer is listed while the fallback runs";
        EXPECT_TRUE(list.loading());
        fake.releaseNext();
        ASSERT_TRUE(waitUntil([&] { return !list.loading(); }));
        EXPECT_EQ(listedIds(list), c.listed);
        ASSERT_EQ(fake.requests().size(), 2);
        // The fallback drops the level and keeps the limit.
        EXPECT_EQ(fake.requests().last().rawQuery, "limit=20");
    }
}

} // namespace
