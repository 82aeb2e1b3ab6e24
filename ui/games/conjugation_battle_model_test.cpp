/*
 * Plays whole battles against the model with a faked search, a clock moved by hand and a ticker
 * fired by hand, so that no test waits for real seconds. The fixture builds the model on first
 * use; a test registers its search answer, calls show() to load and deal, then answers and lets
 * the pause run out to reach the next round. The answer must be registered before show(), because
 * appearing starts the load at once. The checks cover damage, score, timeout, the second search, a
 * failed load and late callbacks.
 */
#include "games/conjugation_battle_model.h"
#include "games/game_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

// Search records of verbs (expression, reading, tags), meaning "m<n>".
QByteArray verbsJson(const QList<std::tuple<const char *, const char *, QStringList>> &verbs)
{
    nlohmann::json array = nlohmann::json::array();
    int id = 0;
    for (const auto &[expression, reading, pos] : verbs) {
        VocabDTO word;
        word.id = ++id;
        word.expression = QString::fromUtf8(expression);
        word.reading = QString::fromUtf8(reading);
        word.glossVi = {QStringLiteral("m%1").arg(id)};
        word.levels = {QStringLiteral("N5")};
        word.pos = pos;
        array.push_back(nlohmann::json(word.toJson()));
    }
    return QByteArray::fromStdString(array.dump());
}

// Eight playable verbs are exactly battleLevelEnough, so a search that returns this list is not
// followed by the one over all levels. 勉強 counts through its "vs" tag although it is also tagged
// as a noun.
const QList<std::tuple<const char *, const char *, QStringList>> eightVerbs{
    {"食べる", "たべる", {"v1"}},        {"書く", "かく", {"v5k"}},
    {"飲む", "のむ", {"v5m"}},           {"見る", "みる", {"v1"}},
    {"行く", "いく", {"v5k-s"}},         {"来る", "くる", {"vk"}},
    {"勉強", "べんきょう", {"n", "vs"}}, {"はなす", "はなす", {"v5s"}},
};

class ConjugationBattleModelTest : public GameFixture
{
protected:
    // The hand ticker goes in before anything is loaded, so no round runs on the real one. The
    // model owns the ticker and `ticks` only points at it: the pointer is good for as long as this
    // model lives and is set again when the next one is built.
    ConjugationBattleModel &battle()
    {
        if (!m_battle) {
            m_battle = std::make_unique<ConjugationBattleModel>(*model, clock, speaker, generator);
            auto ticker = std::make_unique<HandTicker>();
            ticks = ticker.get();
            m_battle->setTicker(std::move(ticker));
        }
        return *m_battle;
    }

    // Loading goes on after appear() returns, so the helper waits for it to end before a test
    // looks at the round.
    void show()
    {
        battle().appear();
        ASSERT_TRUE(waitUntil([&] { return !battle().loading(); }));
    }

    // The options are shuffled, so the right row has to be looked up by its text. Needs a current
    // round, since the optional is dereferenced unchecked.
    int answerPlace() { return static_cast<int>(battle().options().indexOf(battle().round()->answer)); }
    void answerRight() { battle().pick(answerPlace()); }
    // Row 0, or row 1 when the answer is in row 0; the options are distinct, so the picked row is
    // wrong in either case.
    void answerWrong() { battle().pick(answerPlace() == 0 ? 1 : 0); }
    void pauseOver() { clock.advance(ConjugationBattleModel::pause); }
    void tick(int times)
    {
        for (int n = 0; n < times; ++n)
            ticks->tick();
    }

    // The model goes before the base fixture is torn down: it holds references to the app, clock
    // and speaker, and its destructor still calls the speaker.
    void TearDown() override
    {
        m_battle.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<ConjugationBattleModel> m_battle;
    HandTicker *ticks = nullptr;
};

TEST_F(ConjugationBattleModelTest, FourRightAnswersDefeatTheBossAfterThePause)
{
    fake.answerJson("GET", vocabSearchPath, verbsJson(eightVerbs));
    show();
    ASSERT_EQ(battle().panel(), GameSession::Playing);
    EXPECT_EQ(battle().verbs().size(), 8);
    // One entry means one search: with eight verbs the first result was enough.
    EXPECT_EQ(levelItems(fake, vocabSearchPath), (QList<bool>{true}));
    QList<int> boss;
    QList<int> scores;
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(battle().prompt().startsWith(QLatin1String("CONJUGATE AS: ")));
        answerRight();
        boss.append(battle().bossHp());
        scores.append(battle().score());
        EXPECT_EQ(settings.integer(ConjugationBattleModel::bestKey), battle().score()) << "written at once";
        // The fourth pause is held back so that the state between the final blow and the end of
        // the battle can be checked first.
        if (n < 3)
            pauseOver();
    }
    // The blows are 25, 25, 38 and 38; the last one meets only 12 hit points, and the boss stops
    // at 0 instead of -26.
    EXPECT_EQ(boss, (QList<int>{75, 50, 12, 0}));
    // The answers earn 120, 140, 160 and 180 points, summed here as they come in.
    EXPECT_EQ(scores, (QList<int>{120, 260, 420, 600}));
    EXPECT_EQ(battle().combo(), 4);
    EXPECT_EQ(battle().panel(), GameSession::Playing) << "the pause runs first";
    pauseOver();
    EXPECT_EQ(battle().panel(), GameSession::Finished);
    EXPECT_TRUE(battle().victory());
    EXPECT_EQ(battle().best(), 600);
}

TEST_F(ConjugationBattleModelTest, AMissResetsTheDamageAndFiveMissesDefeatThePlayer)
{
    fake.answerJson("GET", vocabSearchPath, verbsJson(eightVerbs));
    show();
    answerRight();
    pauseOver();
    answerRight();
    pauseOver();
    answerWrong();
    EXPECT_EQ(battle().combo(), 0);
    EXPECT_EQ(battle().playerHp(), 80);
    pauseOver();
    // Two right answers have left the boss at 50. With the combo back at 1 this blow takes 25 and
    // leaves 25; had the combo survived the miss it would be the third in a row, take 38 and leave
    // 12.
    answerRight();
    EXPECT_EQ(battle().bossHp(), 25) << "back to 25 after the miss";
    pauseOver();
    // The earlier miss left 80 hit points, so four more at 20 each bring the player to exactly 0.
    for (int n = 0; n < 4; ++n) {
        answerWrong();
        pauseOver();
    }
    EXPECT_EQ(battle().playerHp(), 0);
    EXPECT_EQ(battle().panel(), GameSession::Finished);
    EXPECT_FALSE(battle().victory());
}

TEST_F(ConjugationBattleModelTest, TheSeventiethTickTimesTheRoundOutAndLaterTapsChangeNothing)
{
    fake.answerJson("GET", vocabSearchPath, verbsJson(eightVerbs));
    show();
    // Each tick takes 100/70, about 1.43, so after 69 ticks a little time is still left and the
    // next one uses it up. The sum is in floating point, which is why the end is checked with "at
    // most 0" and not with equality.
    tick(69);
    EXPECT_FALSE(battle().resolved());
    EXPECT_GT(battle().timeLeft(), 0);
    tick(1);
    ASSERT_TRUE(battle().resolved());
    EXPECT_LE(battle().timeLeft(), 0);
    EXPECT_EQ(battle().playerHp(), 80);
    EXPECT_EQ(battle().rowStates().at(answerPlace()), "correct");
    EXPECT_EQ(battle().rowStates().count(QStringLiteral("missed")), 3);
    // The verb is taken from the round, so the check holds whichever verb was dealt first.
    const games::BattleVerb &verb = battle().round()->verb;
    EXPECT_EQ(speaker.said, QStringList{verb.reading});
    EXPECT_FALSE(battle().hint().isEmpty());

    // The round is already resolved. A pick that still counted would show as 120 points and a boss
    // at 75.
    answerRight();
    tick(3);
    EXPECT_EQ(battle().score(), 0);
    EXPECT_EQ(battle().bossHp(), 100);
}

TEST_F(ConjugationBattleModelTest, SevenPlayableVerbsAreReplacedByTheAllLevelsSearchEvenByFewer)
{
    // Eight words come back but only seven are verbs, which shows that the threshold counts
    // playable verbs and not search hits.
    auto seven = eightVerbs.mid(0, 7);
    seven.append({"本", "ほん", {"n"}});
    // The first reply is held back so that the second search, on the same path, can be given a
    // different answer before the model gets to send it.
    fake.answer("GET", vocabSearchPath, reply(200, verbsJson(seven), true));
    battle().appear();
    ASSERT_TRUE(fake.waitForHeld(1));
    fake.answerJson("GET", vocabSearchPath, verbsJson(eightVerbs.mid(0, 3)));
    ASSERT_TRUE(fake.releaseNext());
    ASSERT_TRUE(waitUntil([&] { return !battle().loading(); }));
    // Two searches went out, and the three verbs of the second replaced the seven of the first
    // instead of being added to them.
    EXPECT_EQ(levelItems(fake, vocabSearchPath), (QList<bool>{true, false}));
    EXPECT_EQ(battle().verbs().size(), 3);
    EXPECT_EQ(battle().panel(), GameSession::Playing);
}

TEST_F(ConjugationBattleModelTest, AFailedSearchEndsInDefeatWithoutTextAndKeepGoingAsksAgain)
{
    fake.answerJson("GET", vocabSearchPath, "boom", 500);
    show();
    EXPECT_EQ(battle().panel(), GameSession::Finished);
    EXPECT_FALSE(battle().victory());
    // The missing text decides the panel: with an error text it would be Failed, not Finished.
    EXPECT_TRUE(battle().errorText().isEmpty());
    EXPECT_EQ(battle().score(), 0);

    fake.answerJson("GET", vocabSearchPath, verbsJson(eightVerbs));
    battle().replay();
    ASSERT_TRUE(waitUntil([&] { return !battle().loading(); }));
    EXPECT_EQ(levelItems(fake, vocabSearchPath).size(), 2);
    EXPECT_EQ(battle().panel(), GameSession::Playing);

    // A lesson without verbs ends at once.
    fake.answerJson("GET", n5Lessons + "/3", workspaceJson(3, 4));
    battle().pickLesson(3);
    ASSERT_TRUE(waitUntil([&] { return !battle().loading(); }));
    EXPECT_EQ(battle().panel(), GameSession::Finished);
    EXPECT_FALSE(battle().victory());
}

TEST_F(ConjugationBattleModelTest, ALateTickOrPauseDoesNothingAfterAReplayALessonPickOrRemoval)
{
    fake.answerJson("GET", vocabSearchPath, verbsJson(eightVerbs));
    fake.answerJson("GET", n5Lessons + "/3", workspaceJson(3, 4));
    // Each interruption raises the session's generation, by a new load or by leaving, so the pause
    // begun under the old number must come to nothing when it runs out.
    const std::vector<std::pair<const char *, std::function<void(ConjugationBattleModel &)>>> interruptions =
        {
            {"replay", [](ConjugationBattleModel &b) { b.replay(); }},
            {"lesson", [](ConjugationBattleModel &b) { b.pickLesson(3); }},
            {"removal", [](ConjugationBattleModel &b) { b.leave(); }},
        };
    for (const auto &[name, interrupt] : interruptions) {
        m_battle.reset();
        show();
        // A wrong answer starts the pause that the interruption then cuts into.
        answerWrong();
        interrupt(battle());
        ASSERT_TRUE(waitUntil([&] { return !battle().loading(); })) << name;
        // The values are taken after the interruption has settled, because they differ by case: a
        // replay is in play again while the lesson has no verbs and is finished.
        const int hp = battle().playerHp();
        const auto panel = battle().panel();
        const QString expression = battle().expression();
        // The miss has already spoken its verb; clearing the list leaves only what is said after
        // the interruption.
        speaker.said.clear();
        pauseOver();
        EXPECT_EQ(battle().playerHp(), hp) << name;
        EXPECT_EQ(battle().panel(), panel) << name;
        EXPECT_EQ(battle().expression(), expression) << name;
        EXPECT_TRUE(speaker.said.isEmpty()) << name;
        // Made into a std::string because `name` is a plain pointer, and == on two of those would
        // compare addresses.
        if (std::string(name) == "removal")
            EXPECT_FALSE(battle().ticking());
    }
}

} // namespace
