/*
 * Plays whole games against canned server replies, with a clock and a ticker moved by hand, so
 * timeouts and pauses happen exactly when a test asks for them. A test sets up the replies, calls
 * show to load and deal, then alternates answers or ticks with pauseOver. Because rounds and
 * options are shuffled, the helpers find the right row through the current item and not by a fixed
 * place.
 */
#include "games/game_test_support.h"
#include "games/vocab_rush_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

class VocabRushModelTest : public GameFixture
{
protected:
    // Builds the model on first use, so a test can prepare replies and settings beforehand; after
    // m_rush is reset, the next call builds a new one.
    VocabRushModel &rush()
    {
        if (!m_rush) {
            m_rush = std::make_unique<VocabRushModel>(*model, clock, speaker, generator);
            auto ticker = std::make_unique<HandTicker>();
            // The model takes ownership of the ticker on the next line, so this raw pointer is
            // good only while that model lives.
            ticks = ticker.get();
            m_rush->setTicker(std::move(ticker));
        }
        return *m_rush;
    }

    void show()
    {
        rush().appear();
        // Loading is asynchronous, so the first round can be examined only after this wait.
        ASSERT_TRUE(waitUntil([&] { return !rush().loading(); }));
    }

    // Needs a current round: the item is dereferenced without a check.
    int answerPlace() { return static_cast<int>(rush().options().indexOf(rush().current()->answer)); }
    void answerRight() { rush().pick(answerPlace()); }
    // Row 0 is wrong unless it holds the answer, in which case row 1 is.
    void answerWrong() { rush().pick(answerPlace() == 0 ? 1 : 0); }
    void pauseOver() { clock.advance(VocabRushModel::pause); }
    void tick(int times)
    {
        for (int n = 0; n < times; ++n)
            ticks->tick();
    }

    void TearDown() override
    {
        // The model refers to the fixture's app, clock and speaker, which must outlive it, so it
        // goes first.
        m_rush.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<VocabRushModel> m_rush;
    HandTicker *ticks = nullptr;
};

TEST_F(VocabRushModelTest, TheFortiethTickTimesTheRoundOutAndLaterTapsChangeNothing)
{
    fake.answerJson("GET", vocabSearchPath, wordsJson(10));
    show();
    ASSERT_EQ(rush().panel(), GameSession::Playing);
    EXPECT_EQ(rush().items().size(), 10);
    EXPECT_EQ(rush().readingLine(), rush().current()->reading);
    // 39 ticks of 2.5 take 97.5 of the 100 percent, which leaves the round open by one tick.
    tick(39);
    EXPECT_FALSE(rush().resolved());
    EXPECT_DOUBLE_EQ(rush().timeLeft(), 2.5);
    tick(1);
    ASSERT_TRUE(rush().resolved());
    EXPECT_EQ(rush().timeLeft(), 0.0);
    EXPECT_FALSE(rush().ticking());
    // A timeout costs a life just as a wrong pick does.
    EXPECT_EQ(rush().lives(), 2);
    EXPECT_EQ(speaker.said, QStringList{rush().current()->reading});
    const QStringList states = rush().rowStates();
    EXPECT_EQ(states.at(answerPlace()), "correct");
    // No option has an empty text, so the timeout's empty pick marks no row as picked: one row is
    // correct and the other three are missed.
    EXPECT_EQ(states.count(QStringLiteral("missed")), 3);

    // If this late tap were accepted, it would score 120; the ticks check that a settled round
    // costs no second life.
    answerRight();
    tick(5);
    EXPECT_EQ(rush().score(), 0);
    EXPECT_EQ(rush().lives(), 2);
    EXPECT_EQ(rush().rowStates(), states);

    pauseOver();
    EXPECT_EQ(rush().index(), 1);
    EXPECT_FALSE(rush().resolved());
    EXPECT_EQ(rush().timeLeft(), 100.0);
    EXPECT_TRUE(rush().ticking());
}

TEST_F(VocabRushModelTest, CombosScoreAndTheBestIsWrittenAsSoonAsItIsPassed)
{
    fake.answerJson("GET", vocabSearchPath, wordsJson(10));
    // 260 is 120 + 140, the score after two right answers in a row, so the second one equals the
    // best without passing it.
    settings.setInteger(VocabRushModel::bestKey, 260);
    show();
    EXPECT_EQ(rush().best(), 260);
    QSignalSpy bestChanges(&rush(), &GameSession::bestChanged);
    answerRight();
    EXPECT_EQ(rush().score(), 120);
    EXPECT_EQ(rush().combo(), 1);
    pauseOver();
    answerRight();
    EXPECT_EQ(rush().score(), 260);
    EXPECT_EQ(rush().combo(), 2);
    EXPECT_EQ(bestChanges.count(), 0) << "an equal score writes nothing";
    pauseOver();
    answerWrong();
    EXPECT_EQ(rush().combo(), 0);
    EXPECT_EQ(rush().rowStates().at(answerPlace()), "correct");
    EXPECT_EQ(rush().rowStates().at(answerPlace() == 0 ? 1 : 0), "pickedWrong");
    pauseOver();
    answerRight();
    // The miss reset the combo, so this answer earns 120 again: 260 + 120 = 380.
    EXPECT_EQ(rush().score(), 380);
    EXPECT_EQ(bestChanges.count(), 1);
    EXPECT_EQ(settings.integer(VocabRushModel::bestKey), 380) << "written during the game";
}

TEST_F(VocabRushModelTest, TheLastLifeEndsTheGameAfterThePause)
{
    fake.answerJson("GET", vocabSearchPath, wordsJson(10));
    show();
    for (int n = 0; n < 3; ++n) {
        answerWrong();
        // The third pause is held back, to look at the state between losing the last life and the
        // end of the game.
        if (n < 2)
            pauseOver();
    }
    EXPECT_EQ(rush().lives(), 0);
    EXPECT_EQ(rush().panel(), GameSession::Playing) << "the pause runs first";
    EXPECT_EQ(speaker.said.size(), 3);
    pauseOver();
    EXPECT_EQ(rush().panel(), GameSession::Finished);
    EXPECT_FALSE(rush().ticking());
}

TEST_F(VocabRushModelTest, ALateTickOrPauseDoesNothingAfterAReplayALessonPickOrRemoval)
{
    fake.answerJson("GET", vocabSearchPath, wordsJson(10));
    fake.answerJson("GET", n5Lessons + "/3", workspaceJson(3, 8));
    // Ways to abandon a game while the pause after an answer is still running.
    const std::vector<std::pair<const char *, std::function<void(VocabRushModel &)>>> interruptions = {
        {"replay", [](VocabRushModel &r) { r.replay(); }},
        {"lesson", [](VocabRushModel &r) { r.pickLesson(3); }},
        {"removal", [](VocabRushModel &r) { r.leave(); }},
    };
    for (const auto &[name, interrupt] : interruptions) {
        // Starts each case on a fresh model, so one interruption cannot affect the next.
        m_rush.reset();
        show();
        // Leaves a pause pending, which would deal round 1 if nothing interrupted it.
        answerWrong();
        interrupt(rush());
        ASSERT_TRUE(waitUntil([&] { return !rush().loading(); })) << name;
        // Taken after the interruption has settled, since a replay or a lesson brings new lives
        // and a new index of its own.
        const int lives = rush().lives();
        const int index = rush().index();
        const double timeLeft = rush().timeLeft();
        // The wrong answer was already spoken; clearing it means any text found later came from
        // the stale pause.
        speaker.said.clear();
        pauseOver();
        EXPECT_EQ(rush().lives(), lives) << name;
        EXPECT_EQ(rush().index(), index) << name;
        EXPECT_EQ(rush().timeLeft(), timeLeft) << name;
        EXPECT_TRUE(speaker.said.isEmpty()) << name;
    }
}

TEST_F(VocabRushModelTest, ATickStartedForAnOlderGameIsIgnored)
{
    fake.answerJson("GET", vocabSearchPath, wordsJson(10));
    show();
    // Copies the callback of the first game, because the replay may install another one in the
    // ticker.
    const std::function<void()> olderTick = ticks->onTick;
    ASSERT_TRUE(olderTick);
    rush().replay();
    ASSERT_TRUE(waitUntil([&] { return !rush().loading(); }));
    // Forty ticks would use up a whole round if they counted.
    for (int n = 0; n < 40; ++n)
        olderTick();
    EXPECT_FALSE(rush().resolved());
    EXPECT_EQ(rush().timeLeft(), 100.0);
}

TEST_F(VocabRushModelTest, SourcesFallBackAndFailuresShowTheirText)
{
    // Four words at the level are played as they are.
    fake.answerJson("GET", vocabSearchPath, wordsJson(4));
    show();
    // One entry per search request, true when it named a level: four words meet the minimum, so no
    // second search follows.
    EXPECT_EQ(levelItems(fake, vocabSearchPath), (QList<bool>{true}));
    EXPECT_EQ(rush().panel(), GameSession::Playing);

    // Three search all levels and play whatever that gives: no round here.
    fake.clear();
    fake.answerJson("GET", vocabSearchPath, wordsJson(3));
    rush().replay();
    ASSERT_TRUE(waitUntil([&] { return !rush().loading(); }));
    // Three is below the minimum of four, so the search is repeated without a level. That reply
    // also holds three words, which leaves two distractors for each and so no round; the game ends
    // as finished, without an error text.
    EXPECT_EQ(levelItems(fake, vocabSearchPath), (QList<bool>{true, false}));
    EXPECT_EQ(rush().panel(), GameSession::Finished);
    EXPECT_TRUE(rush().errorText().isEmpty());

    // A lesson of three rounds.
    fake.answerJson("GET", n5Lessons + "/3", workspaceJson(3, 3));
    rush().pickLesson(3);
    ASSERT_TRUE(waitUntil([&] { return !rush().loading(); }));
    EXPECT_EQ(rush().panel(), GameSession::Failed);
    EXPECT_EQ(rush().errorText(), "This lesson doesn't have enough words to play.");

    // A failed search shows the client's text, not a finished game.
    fake.answerJson("GET", vocabSearchPath, "boom", 500);
    // Without a lesson the model goes back to the search, which now fails.
    rush().clearLesson();
    ASSERT_TRUE(waitUntil([&] { return !rush().loading(); }));
    EXPECT_EQ(rush().panel(), GameSession::Failed);
    EXPECT_TRUE(rush().errorText().startsWith(QLatin1String("Error 500")))
        << rush().errorText().toStdString();

    // "Play again" tries again.
    fake.answerJson("GET", vocabSearchPath, wordsJson(6));
    rush().replay();
    ASSERT_TRUE(waitUntil([&] { return !rush().loading(); }));
    EXPECT_EQ(rush().panel(), GameSession::Playing);
}

TEST_F(VocabRushModelTest, AKanaWordHasNoReadingLineAndSpeaksItsReading)
{
    nlohmann::json words = nlohmann::json::array();
    // Four words are the fewest that give rounds, as each needs three other meanings. The first
    // has a reading equal to its expression and the second has none; the other two have ordinary
    // readings.
    const QList<std::tuple<const char *, const char *, const char *>> records{
        {"すし", "すし", "cơm cuộn"}, {"水", "", "nước"}, {"山", "やま", "núi"}, {"川", "かわ", "sông"}};
    for (const auto &[expression, reading, meaning] : records) {
        VocabDTO word;
        word.id = words.size() + 1;
        word.expression = QString::fromUtf8(expression);
        word.reading = QString::fromUtf8(reading);
        word.glossVi = {QString::fromUtf8(meaning)};
        word.levels = {QStringLiteral("N5")};
        words.push_back(nlohmann::json(word.toJson()));
    }
    fake.answerJson("GET", vocabSearchPath, QByteArray::fromStdString(words.dump()));
    show();
    ASSERT_EQ(rush().panel(), GameSession::Playing) << rush().errorText().toStdString();
    // The order is shuffled, so the loop plays all four rounds and chooses its checks by the item
    // it meets.
    for (int n = 0; n < 4; ++n) {
        ASSERT_NE(rush().current(), nullptr) << n;
        const games::RushItem item = *rush().current();
        speaker.said.clear();
        answerRight();
        if (item.expression == QStringLiteral("すし"))
            EXPECT_TRUE(rush().readingLine().isEmpty());
        // The reading is spoken, even where the reading line is hidden; 水 has no reading, so its
        // expression is spoken instead.
        EXPECT_EQ(speaker.said, QStringList{item.reading.isEmpty() ? item.expression : item.reading});
        pauseOver();
    }
    // After the fourth round the index is 3 and 3 + 1 is not below 4, so the game ends with lives
    // left.
    EXPECT_EQ(rush().panel(), GameSession::Finished);
}

} // namespace
