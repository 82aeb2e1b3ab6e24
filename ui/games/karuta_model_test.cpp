/*
 * Plays whole karuta games against canned server answers, a hand-driven clock, and a speaker and
 * settings that record what reaches them. A test queues its answers, shows the screen, grabs cards
 * by their place relative to the target, and moves the clock to end the pause after a grab. The
 * later tests interrupt pauses and overlap loads to check that outdated work leaves the game
 * alone. The order of calls matters: answers and stored settings have to be in place before the
 * model loads.
 */
#include "games/game_test_support.h"
#include "games/karuta_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

class KarutaModelTest : public GameFixture
{
protected:
    // Built on first use, so a test can prepare answers and settings first; resetting the pointer
    // makes the next call build a fresh model.
    KarutaModel &karuta()
    {
        if (!m_karuta)
            m_karuta = std::make_unique<KarutaModel>(*model, clock, speaker, generator);
        return *m_karuta;
    }

    // Shows the screen and waits for its first load to end.
    void show()
    {
        karuta().appear();
        ASSERT_TRUE(waitUntil([&] { return !karuta().loading(); }));
    }

    // Needs a target, since the optional is dereferenced unchecked. The search is by value and
    // gives the first equal card.
    int targetPlace()
    {
        const QList<games::Tatami> &table = karuta().table();
        return static_cast<int>(table.indexOf(*karuta().target()));
    }

    void grabRight() { karuta().pick(targetPlace()); }
    // Takes place 1 when the target lies at 0, and place 0 otherwise, so the table needs at least
    // two cards.
    void grabWrong() { karuta().pick(targetPlace() == 0 ? 1 : 0); }
    void pauseOver() { clock.advance(KarutaModel::pause); }

    void TearDown() override
    {
        // The model refers to the fixture's app, clock and speaker, so it has to go before the
        // fixture takes them down.
        m_karuta.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<KarutaModel> m_karuta;
};

TEST_F(KarutaModelTest, APoolOfFortyEndsAfterThirtySevenRightGrabsWithTheBestSaved)
{
    fake.answerJson("GET", vocabSearchPath, wordsJson(40));
    show();
    ASSERT_EQ(karuta().panel(), GameSession::Playing);
    EXPECT_EQ(karuta().board()->rowCount(), 6);
    EXPECT_EQ(speaker.said.size(), 1) << "the first target is spoken";
    int grabs = 0;
    // The cap keeps a game that fails to end from looping forever.
    while (karuta().panel() == GameSession::Playing && grabs < 100) {
        grabRight();
        ++grabs;
        EXPECT_TRUE(karuta().locked());
        pauseOver();
    }
    // Each right grab takes one card from the pool, and 40 - 37 = 3 is the first size below the
    // minimum of four.
    EXPECT_EQ(grabs, 37);
    EXPECT_EQ(karuta().panel(), GameSession::Finished);
    EXPECT_EQ(karuta().pool().size(), 3);
    // The sum of 10 + 2 × streak for streaks 0 to 36: 370 + 1332 = 1702.
    EXPECT_EQ(karuta().score(), 10 * 37 + 37 * 36);
    EXPECT_EQ(karuta().best(), karuta().score());
    EXPECT_EQ(settings.integer(KarutaModel::bestKey), karuta().score());
}

TEST_F(KarutaModelTest, AMissResetsTheStreakKeepsTheTableAndNeverEndsTheGame)
{
    fake.answerJson("GET", vocabSearchPath, wordsJson(10));
    show();
    grabRight();
    pauseOver();
    grabRight();
    pauseOver();
    EXPECT_EQ(karuta().score(), 22);
    EXPECT_EQ(karuta().streak(), 2);
    const QList<games::Tatami> table = karuta().table();
    grabWrong();
    EXPECT_EQ(karuta().streak(), 0);
    // The target does not change until the pause is over, so this expression still finds the place
    // grabWrong() chose.
    EXPECT_EQ(karuta().board()->tiles().at(targetPlace() == 0 ? 1 : 0).look, GameTileList::Wrong);
    pauseOver();
    // Two right grabs left eight cards in the pool. That is at least six, so the deal after the
    // miss does not shuffle and gives the same table.
    EXPECT_EQ(karuta().table(), table);
    // The first deal is round 1, and two right grabs and one miss each add one.
    EXPECT_EQ(karuta().round(), 4);
    grabRight();
    // The miss put the streak back to 0, so this grab is worth 10 again: 22 + 10.
    EXPECT_EQ(karuta().score(), 32);
}

TEST_F(KarutaModelTest, TheBestIsReadOnShowingAndOnlyAHigherScoreWritesIt)
{
    fake.answerJson("GET", vocabSearchPath, wordsJson(10));
    settings.setText(KarutaModel::bestKey, QStringLiteral("99"));
    show();
    EXPECT_EQ(karuta().best(), 0) << "a best that is no integer reads 0";

    settings.setInteger(KarutaModel::bestKey, 22);
    // A new model is needed for the changed setting to be read on its first showing.
    m_karuta.reset();
    show();
    EXPECT_EQ(karuta().best(), 22);
    QSignalSpy bestChanges(&karuta(), &GameSession::bestChanged);
    grabRight();
    pauseOver();
    grabRight();
    pauseOver();
    EXPECT_EQ(karuta().score(), 22);
    EXPECT_EQ(bestChanges.count(), 0) << "an equal score writes nothing";
    grabRight();
    EXPECT_EQ(bestChanges.count(), 1);
    // The third grab in a row is worth 14, so the score goes from 22 to 36 and passes the stored
    // best.
    EXPECT_EQ(settings.integer(KarutaModel::bestKey), 36);
}

TEST_F(KarutaModelTest, APauseOutlivedByAReplayALessonPickOrTheScreenDealsAndSaysNothing)
{
    fake.answerJson("GET", vocabSearchPath, wordsJson(10));
    fake.answerJson("GET", n5Lessons + "/3", workspaceJson(3, 8));
    const std::vector<std::pair<const char *, std::function<void(KarutaModel &)>>> interruptions = {
        {"replay", [](KarutaModel &k) { k.replay(); }},
        {"lesson", [](KarutaModel &k) { k.pickLesson(3); }},
        {"removal", [](KarutaModel &k) { k.leave(); }},
    };
    for (const auto &[name, interrupt] : interruptions) {
        // Each case starts from a fresh model with a right grab's pause still pending.
        m_karuta.reset();
        show();
        grabRight();
        interrupt(karuta());
        ASSERT_TRUE(waitUntil([&] { return !karuta().loading(); })) << name;
        // Taken after the interruption's own load has ended, so a later change can come only from
        // the old pause.
        const int round = karuta().round();
        const QList<games::Tatami> table = karuta().table();
        // Drops what the interruption itself made the speaker say, leaving the list to show speech
        // caused by the pause.
        speaker.said.clear();
        pauseOver();
        EXPECT_EQ(karuta().round(), round) << name;
        EXPECT_EQ(karuta().table(), table) << name;
        EXPECT_TRUE(speaker.said.isEmpty()) << name;
    }
    EXPECT_GT(speaker.stops, 0) << "removal stops speech";
}

TEST_F(KarutaModelTest, OnlyTheNewestLoadWritesAndLoadingHoldsUntilItEnds)
{
    const auto poolFrom = [&](const QString &prefix) {
        for (const games::Tatami &card : karuta().pool()) {
            if (!card.key.startsWith(prefix))
                return false;
        }
        return !karuta().pool().isEmpty();
    };
    fake.answerJson("GET", vocabSearchPath, wordsJson(10));
    show();

    // The older load ends first while the newer is held: nothing changes,
    // and the screen keeps loading.
    fake.answerJson("GET", n5Lessons + "/3", workspaceJson(3, 8));
    // The last argument holds this answer back until releaseNext(), so lesson 5 stays unanswered
    // while lesson 3 replies.
    fake.answer("GET", n5Lessons + "/5", reply(200, workspaceJson(5, 8), true));
    karuta().pickLesson(3);
    karuta().pickLesson(5);
    ASSERT_TRUE(fake.waitForHeld(1));
    // One search and two lesson requests make three.
    ASSERT_TRUE(waitUntil([&] { return fake.requests().size() >= 3; }));
    // Gives lesson 3's answer time to arrive and be handled before checking that it changed
    // nothing.
    settle(100);
    EXPECT_TRUE(karuta().loading());
    EXPECT_TRUE(poolFrom("v"));
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return !karuta().loading(); }));
    EXPECT_TRUE(poolFrom("vocab:5"));

    // Released in reverse order: the older lesson answers last and is dropped.
    CannedReply slowLesson = reply(200, workspaceJson(3, 8));
    slowLesson.delayMs = 300;
    fake.answer("GET", n5Lessons + "/3", slowLesson);
    fake.answerJson("GET", n5Lessons + "/5", workspaceJson(5, 8));
    karuta().pickLesson(3);
    karuta().pickLesson(5);
    ASSERT_TRUE(waitUntil([&] { return !karuta().loading(); }));
    // Waits longer than the 300 ms delay, so the late answer for lesson 3 has had its chance to do
    // harm.
    settle(600);
    EXPECT_EQ(karuta().lessonNo(), 5);
    EXPECT_TRUE(poolFrom("vocab:5"));
    EXPECT_EQ(karuta().panel(), GameSession::Playing);
}

TEST_F(KarutaModelTest, SourcesFallBackFailOrEndTheGame)
{
    // Three words at the level: all levels are searched and played.
    fake.answerJson("GET", vocabSearchPath, wordsJson(3));
    show();
    // The first request names the level and the second does not, because three words are below the
    // minimum of four.
    EXPECT_EQ(levelItems(fake, vocabSearchPath), (QList<bool>{true, false}));
    EXPECT_EQ(karuta().panel(), GameSession::Playing);
    EXPECT_EQ(karuta().board()->rowCount(), 3);
    // Even a wrong grab ends this game: the pool keeps its three cards, and the size check after
    // the pause does not ask how the grab went.
    grabWrong();
    pauseOver();
    EXPECT_EQ(karuta().panel(), GameSession::Finished) << "fewer than four cards end after the first grab";

    // A lesson of three words.
    fake.answerJson("GET", n5Lessons + "/3", workspaceJson(3, 3));
    karuta().pickLesson(3);
    ASSERT_TRUE(waitUntil([&] { return !karuta().loading(); }));
    // The same three words that a search would play are refused when they come from a lesson.
    EXPECT_EQ(karuta().panel(), GameSession::Failed);
    EXPECT_EQ(karuta().errorText(), "This lesson doesn't have enough words to play.");

    // A failed search shows the client's description.
    fake.answerJson("GET", vocabSearchPath, "busy", 503);
    karuta().clearLesson();
    ASSERT_TRUE(waitUntil([&] { return !karuta().loading(); }));
    EXPECT_EQ(karuta().panel(), GameSession::Failed);
    EXPECT_TRUE(karuta().errorText().startsWith(QLatin1String("Error 503")))
        << karuta().errorText().toStdString();

    // A game in play, then a reload that finds nothing: the end panel.
    fake.answerJson("GET", vocabSearchPath, wordsJson(10));
    karuta().retry();
    ASSERT_TRUE(waitUntil([&] { return !karuta().loading(); }));
    ASSERT_EQ(karuta().panel(), GameSession::Playing);
    fake.answerJson("GET", vocabSearchPath, "[]");
    karuta().retry();
    ASSERT_TRUE(waitUntil([&] { return !karuta().loading(); }));
    // An empty result is not an error, so the load clears the target and the table instead of
    // setting an error text.
    EXPECT_EQ(karuta().panel(), GameSession::Finished);
    EXPECT_TRUE(karuta().prompt().isEmpty());
}

} // namespace
