/*
 * Tests the kanji matching game end to end against a fake HTTP service, with a clock moved by hand
 * and a seeded generator. kanjiJson() and kanjiLessonJson() make the replies, and the fixture's
 * show() loads a game that the tests then play through pick(), finding rows by pair id because the
 * columns are shuffled. Loads end in their own time, so tests wait for loading() to fall, whereas
 * the 400 ms flash ends when clock.advance() says so.
 */
#include "games/game_test_support.h"
#include "games/kanji_connect_model.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

// `count` kanji records "字<n>" read "ジ<n>" with the Hán Việt "tự <n>";
// the first `blank` of them have a blank Hán Việt reading.
QByteArray kanjiJson(int count, int blank = 0)
{
    nlohmann::json array = nlohmann::json::array();
    for (int n = 1; n <= count; ++n) {
        array.push_back({{"ch", QStringLiteral("字%1").arg(n).toStdString()},
                         {"level", "N5"},
                         {"on_readings", {QStringLiteral("ジ%1").arg(n).toStdString()}},
                         {"kun_readings", nlohmann::json::array()},
                         {"han_viet", {n <= blank ? " " : QStringLiteral("tự %1").arg(n).toStdString()}},
                         {"meanings_vi", {"chữ"}},
                         {"meanings_en", {"letter"}},
                         {"radicals", nlohmann::json::array()}});
    }
    return QByteArray::fromStdString(array.dump());
}

// Lesson `lessonNo` with `kanji` kanji ("字<n>", Hán Việt "tự <n>").
QByteArray kanjiLessonJson(qint64 lessonNo, int kanji)
{
    // Serialised by the DTO itself, so the field names follow it; the search records above spell
    // theirs out.
    LessonWorkspaceDTO lesson;
    lesson.courseId = QStringLiteral("jlpt-n5");
    lesson.lessonNo = lessonNo;
    lesson.title = QStringLiteral("L%1").arg(lessonNo);
    for (int n = 1; n <= kanji; ++n) {
        LessonKanjiItemDTO item;
        item.ch = QStringLiteral("字%1").arg(n);
        item.hv = QStringLiteral("tự %1").arg(n);
        item.meaning = QStringLiteral("chữ");
        lesson.kanji.push_back(item);
    }
    return QByteArray::fromStdString(nlohmann::json(lesson.toJson()).dump());
}

// Holds one model per test, made at the first connect() call, when SetUp() has already built the
// app model it refers to.
class KanjiConnectModelTest : public GameFixture
{
protected:
    KanjiConnectModel &connect()
    {
        if (!m_connect)
            m_connect = std::make_unique<KanjiConnectModel>(*model, clock, speaker, generator);
        return *m_connect;
    }

    void show()
    {
        connect().appear();
        // A failed wait ends show() but not the test that called it, as ASSERT macros return from
        // their own function.
        ASSERT_TRUE(waitUntil([&] { return !connect().loading(); }));
    }

    int rowOf(const QList<games::KanjiPair> &column, int id)
    {
        for (int row = 0; row < column.size(); ++row) {
            if (column.at(row).id == id)
                return row;
        }
        // pick() ignores a row of -1, so an id that has left the board taps nothing.
        return -1;
    }

    // Taps the kanji of the board's first pair, then the reading of `readingId`.
    void pair(int kanjiId, int readingId)
    {
        connect().pick(0, rowOf(connect().kanjiSide(), kanjiId));
        connect().pick(1, rowOf(connect().hanVietSide(), readingId));
    }

    // Both ids follow the shuffled kanji column, not the record numbers, and are the same once one
    // pair is left.
    int firstId() { return connect().kanjiSide().first().id; }
    int otherId() { return connect().kanjiSide().last().id; }

    void TearDown() override
    {
        // Goes before the base fixture takes down what the model holds references to.
        m_connect.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<KanjiConnectModel> m_connect;
};

TEST_F(KanjiConnectModelTest, TenPairsComeOnBoardsOfFourFourAndTwo)
{
    fake.answerJson("GET", kanjiSearchPath, kanjiJson(10));
    show();
    QList<int> boards;
    QList<int> lefts;
    while (connect().panel() == GameSession::Playing && boards.size() < 10) {
        // Taken before the taps, as the column shrinks with them and may refill after the last.
        const int size = static_cast<int>(connect().kanjiSide().size());
        boards.append(size);
        for (int i = 0; i < size; ++i) {
            // Read before the match, so the ten values run from 10 down to 1.
            lefts.append(connect().left());
            const int id = firstId();
            pair(id, id);
        }
    }
    EXPECT_EQ(boards, (QList<int>{4, 4, 2}));
    EXPECT_EQ(lefts, (QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(connect().matched(), 10);
    EXPECT_EQ(connect().mistakes(), 0);
    EXPECT_EQ(connect().panel(), GameSession::Finished);
    ASSERT_EQ(speaker.said.size(), 10);
    EXPECT_TRUE(speaker.said.first().contains(QStringLiteral("、ジ"))) << speaker.said.first().toStdString();
}

TEST_F(KanjiConnectModelTest, AWrongPairFlashesAMatchInTheFlashCountsAndItsEndClearsBothSides)
{
    fake.answerJson("GET", kanjiSearchPath, kanjiJson(8));
    show();
    const int a = firstId();
    const int b = otherId();
    pair(a, a);
    pair(b, b);
    ASSERT_EQ(connect().streak(), 2);
    // Two of the four dealt are left, so c and d differ and both are still on the board.
    const int c = firstId();
    const int d = otherId();
    pair(c, d);
    EXPECT_EQ(connect().streak(), 0);
    EXPECT_EQ(connect().mistakes(), 1);
    EXPECT_TRUE(connect().flashing());
    EXPECT_EQ(connect().hanVietColumn()->tiles().at(rowOf(connect().hanVietSide(), d)).look,
              GameTileList::Flash);
    EXPECT_EQ(connect().kanjiColumn()->tiles().at(rowOf(connect().kanjiSide(), c)).look,
              GameTileList::Selected);
    // Within the flash: the Hán Việt tap of c makes a match.
    connect().pick(1, rowOf(connect().hanVietSide(), d));
    connect().pick(1, rowOf(connect().hanVietSide(), c));
    EXPECT_EQ(connect().matched(), 3);
    // A new selection made in the flash is cleared at its end.
    const int e = firstId();
    // a, b and c are gone from the four, so e is the one remaining, d.
    connect().pick(0, rowOf(connect().kanjiSide(), e));
    ASSERT_EQ(connect().selection().kanji, e);
    // The clock has stood still since the wrong pair, so this one step ends its flash.
    clock.advance(KanjiConnectModel::flash);
    EXPECT_FALSE(connect().flashing());
    EXPECT_EQ(connect().selection(), games::ConnectSelection{});
}

TEST_F(KanjiConnectModelTest, AnOlderGamesFlashDoesNothing)
{
    fake.answerJson("GET", kanjiSearchPath, kanjiJson(8));
    show();
    pair(firstId(), otherId());
    ASSERT_TRUE(connect().flashing());
    connect().replay();
    ASSERT_TRUE(waitUntil([&] { return !connect().loading(); }));
    EXPECT_EQ(connect().mistakes(), 0);
    EXPECT_FALSE(connect().flashing()) << "the new game's picks are not drawn as wrong";
    const int id = firstId();
    connect().pick(0, 0);
    // Wakes the old game's sleep, begun before the replay; its generation is stale, so the pick
    // just made stays.
    clock.advance(KanjiConnectModel::flash);
    EXPECT_EQ(connect().selection().kanji, id);
}

TEST_F(KanjiConnectModelTest, TheRetryCountsRecordsBeforeFilteringAndLessonsNeedFourKanji)
{
    // Four records, two usable: no retry, two pairs played.
    fake.answerJson("GET", kanjiSearchPath, kanjiJson(4, 2));
    show();
    EXPECT_EQ(levelItems(fake, kanjiSearchPath), (QList<bool>{true}));
    EXPECT_EQ(connect().left(), 2);

    // Three records: all levels; nothing usable there ends the game at once.
    fake.clear();
    fake.answerJson("GET", kanjiSearchPath, kanjiJson(3, 3));
    connect().retry();
    ASSERT_TRUE(waitUntil([&] { return !connect().loading(); }));
    EXPECT_EQ(levelItems(fake, kanjiSearchPath), (QList<bool>{true, false}));
    // Finished, not Failed: an empty deal sets no error, and inPlay() is false with no pairs.
    EXPECT_EQ(connect().panel(), GameSession::Finished);
    EXPECT_EQ(connect().matched(), 0);

    // A lesson below the minimum fails instead of falling back to other levels; retry() then asks
    // for the same lesson and gets the longer reply.
    fake.answerJson("GET", n5Lessons + "/2", kanjiLessonJson(2, 3));
    connect().pickLesson(2);
    ASSERT_TRUE(waitUntil([&] { return !connect().loading(); }));
    EXPECT_EQ(connect().errorText(), "This lesson doesn't have enough kanji to play.");
    fake.answerJson("GET", n5Lessons + "/2", kanjiLessonJson(2, 5));
    connect().retry();
    ASSERT_TRUE(waitUntil([&] { return !connect().loading(); }));
    EXPECT_EQ(connect().panel(), GameSession::Playing);
    EXPECT_EQ(connect().left(), 5);
}

TEST_F(KanjiConnectModelTest, AnOlderLoadEndingLastDoesNotReplaceTheNewerBoard)
{
    fake.answerJson("GET", kanjiSearchPath, kanjiJson(8));
    CannedReply slowLesson = reply(200, kanjiLessonJson(2, 5));
    slowLesson.delayMs = 300;
    fake.answer("GET", n5Lessons + "/2", slowLesson);
    // Three loads start in a row: level, lesson 2, level again, the last being the one that may
    // write.
    connect().appear();
    connect().pickLesson(2);
    connect().clearLesson();
    ASSERT_TRUE(waitUntil([&] { return !connect().loading(); }));
    // Outlasts the 300 ms reply delay, so the overtaken lesson's answer has had time to come in
    // before the checks.
    settle(600);
    EXPECT_EQ(connect().lessonNo(), 0);
    EXPECT_EQ(connect().left(), 8) << "the level's eight kanji, not the lesson's five";
    EXPECT_EQ(connect().panel(), GameSession::Playing);
}

} // namespace
