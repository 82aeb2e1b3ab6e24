/*
 * Runs the statistics model against a scripted HTTP service, a vault file and a clock the tests
 * can move, and checks which requests go out, in which order, and what the figures read
 * afterwards. A test makes the app model first, signed in or out, then scripts answers or seeds
 * the vault as it needs, because the statistics model binds to the app model when it is first
 * asked for. Refreshes are awaited to their end with run(), while a switch of skill is followed
 * through its change signal.
 */
#include "bridge/core_bridge.h"
#include "records/sync.h"
#include "state/app_model_test_support.h"
#include "stats/stats_days.h"
#include "stats/stats_exams.h"
#include "stats/stats_friends.h"
#include "stats/stats_model.h"
#include "stats/stats_rows.h"
#include "stats/stats_sidebar_rows.h"
#include "stores/exam_history.h"
#include "stores/streak_store.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

// Both the scripted answers and the request filters use these paths, and a request counts as a
// statistics call only when its raw path equals one of them exactly.
const QByteArray dailyPath = "/api/v1/stats/daily";
const QByteArray invitePath = "/api/v1/friends/invite";
const QByteArray weeklyPath = "/api/v1/friends/weekly";
const QByteArray challengesPath = "/api/v1/challenges";

// Holds one friend and no entry for the learner, so a ranking that was read gives a board of size
// 1.
const QByteArray oneRank = R"({"entries":[{"userId":"f1","name":"Lan","cards7d":12,"isSelf":false}]})";
const QByteArray oneChallenge =
    R"({"challenges":[{"id":4,"creatorId":"a","inviteeId":"b","opponentName":"Lan",)"
    R"("days":7,"status":"pending","startsAt":null,"endsAt":null,"myScore":0,"theirScore":0,)"
    R"("direction":"out"}]})";

class StatsModelTest : public AppModelFixture
{
protected:
    // A vault item reviewed `reps` times, `lapses` of them forgotten.
    void learn(const QString &type, const QString &id, qint64 reps, qint64 lapses)
    {
        // The key joins type and id, as in "kanji:3", the form in which the weak deck's cards are
        // checked later. All dates follow the test clock, and the due date lies two days ahead, so
        // a seeded card is not yet due. A failed ASSERT leaves only this helper; the calling test
        // goes on.
        CardSyncDTO state;
        state.itemKey = type + QLatin1Char(':') + id;
        state.stability = 3;
        state.difficulty = 6;
        state.fsrsState = 2;
        state.reps = reps;
        state.lapses = lapses;
        state.dueDate = clock.now().addDays(2);
        state.lastReview = clock.now().addDays(-3);
        state.updatedAt = clock.now().addDays(-3);
        ASSERT_TRUE(CoreBridge::vaultApply(type, id, state));
    }

    StatsModel &stats()
    {
        // Built on first use, so makeModel() or signIn() must have run before. The app model's
        // pointer is read just this once; later calls return the same object.
        if (!m_stats) {
            m_stats = std::make_unique<StatsModel>();
            m_stats->setApp(model.get());
        }
        return *m_stats;
    }

    // The address doubles as the user id that the daily report is expected to carry.
    void signIn() { makeModel(userOf(QStringLiteral("an@example.com"))); }

    // Switches the skill and waits for its figures, counted on the vault's thread.
    void selectSkill(const QString &skill)
    {
        // The spy is in place before the switch, so a signal sent during the call itself is seen.
        // Waiting alone would miss it and run into the 3000 ms limit.
        QSignalSpy counted(&stats(), &StatsModel::statsChanged);
        stats().selectSkill(skill);
        ASSERT_TRUE(!counted.isEmpty() || counted.wait(3000)) << skill.toStdString();
    }

    // The body of the last report of today's count.
    nlohmann::json lastDailyReport() const
    {
        // Each match overwrites the one before, so the last report wins. Without any report the
        // result is a JSON null.
        nlohmann::json body;
        for (const RecordedRequest &request : fake.requests()) {
            if (request.rawPath == dailyPath)
                body = nlohmann::json::parse(request.body.toStdString());
        }
        return body;
    }

    void answerFriends(const QByteArray &invite = R"({"code":"ABC123"})")
    {
        // Scripts an answer for each of the four statistics paths. Only the invitation code can be
        // varied, which lets a test tell two refreshes apart.
        fake.answerJson("POST", dailyPath, R"({"success":true})");
        fake.answerJson("POST", invitePath, invite);
        fake.answerJson("GET", weeklyPath, oneRank);
        fake.answerJson("GET", challengesPath, oneChallenge);
    }

    QList<QByteArray> statsPaths() const
    {
        // Keeps the recorded order and repeated paths but drops all other requests of the app
        // model, so index 0 is the first statistics call.
        QList<QByteArray> seen;
        for (const RecordedRequest &request : fake.requests()) {
            if (request.rawPath == dailyPath || request.rawPath == invitePath ||
                request.rawPath == weeklyPath || request.rawPath == challengesPath)
                seen.append(request.rawPath);
        }
        return seen;
    }

    void TearDown() override
    {
        // The model was handed a raw pointer to the app model, so it goes first. Left alone it
        // would live until the fixture object is destroyed, after the base class has already torn
        // down.
        m_stats.reset();
        AppModelFixture::TearDown();
    }

    std::unique_ptr<StatsModel> m_stats;
};

TEST_F(StatsModelTest, SignedOutARefreshAsksTheServiceNothing)
{
    makeModel();
    answerFriends();
    // Drops the requests recorded so far but keeps the scripted answers, which the level-change
    // test below relies on as well.
    fake.clear();
    run(stats().refresh());
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_TRUE(stats().friends()->inviteCode().isEmpty());
    EXPECT_FALSE(stats().loading());
}

TEST_F(StatsModelTest, SignedInTodaysCountIsReportedThenTheFriendsFiguresAreRead)
{
    signIn();
    answerFriends();
    run(stats().refresh());
    // value(0) gives an empty path when nothing was sent, so the test stops here. Past this point
    // find_if is sure to find a report, and `sent` can be dereferenced.
    ASSERT_EQ(statsPaths().value(0), dailyPath);
    const auto sent = std::find_if(fake.requests().begin(), fake.requests().end(),
                                   [](const RecordedRequest &r) { return r.rawPath == dailyPath; });
    const auto daily = nlohmann::json::parse(sent->body.toStdString());
    EXPECT_EQ(daily["date"], "2026-03-01");
    EXPECT_EQ(daily["userId"], "an@example.com");
    EXPECT_EQ(stats().friends()->inviteCode(), QStringLiteral("ABC123"));
    EXPECT_EQ(stats().friends()->weeklyBoard().size(), 1u);
    EXPECT_EQ(stats().friends()->challenges().size(), 1u);
}

TEST_F(StatsModelTest, AFailedWeeklyRankingEmptiesOnlyTheRanking)
{
    signIn();
    answerFriends();
    run(stats().refresh());
    ASSERT_EQ(stats().friends()->weeklyBoard().size(), 1u);
    // The first refresh had to fill the ranking, or an empty board at the end would prove nothing.
    // The daily report fails in the same refresh, and neither failure may touch the invitation
    // code or the challenges.
    fake.answerJson("POST", dailyPath, R"({"error":"down"})", 500);
    fake.answerJson("GET", weeklyPath, R"({"error":"down"})", 500);
    run(stats().refresh());
    EXPECT_TRUE(stats().friends()->weeklyBoard().empty());
    EXPECT_EQ(stats().friends()->inviteCode(), QStringLiteral("ABC123"));
    EXPECT_EQ(stats().friends()->challenges().size(), 1u);
}

TEST_F(StatsModelTest, AnOlderRefreshAnsweredLastChangesNothing)
{
    signIn();
    answerFriends();
    // The last argument holds this reply back, so the first refresh stalls at its invitation call
    // until releaseAll().
    fake.answer("POST", invitePath, reply(200, R"({"code":"OLD111"})", true));
    auto older = stats().refresh();
    ASSERT_TRUE(fake.waitForHeld(1));
    // Scripts the same paths anew, so the second refresh is answered at once while the first one's
    // reply is still held.
    answerFriends(R"({"code":"NEW222"})");
    run(stats().refresh());
    EXPECT_EQ(stats().friends()->inviteCode(), QStringLiteral("NEW222"));
    // OLD111 arrives only now, after NEW222 is shown. The older refresh must run to its end
    // without putting its code in place or leaving the loading flag set.
    fake.releaseAll();
    run(std::move(older));
    EXPECT_EQ(stats().friends()->inviteCode(), QStringLiteral("NEW222"));
    EXPECT_FALSE(stats().loading());
}

TEST_F(StatsModelTest, SkillsSwitchHeaderAndStudyTitleAndClearTheExplorer)
{
    makeModel();
    model->selectLevel(QStringLiteral("N3"));
    // Search text and state filter are set first, so that the switch has something to clear; a
    // cleared filter reads -1. Titles and filters are checked right after the call, so this test
    // need not wait for the recount.
    stats().setSkillSearch(QStringLiteral("食"));
    stats().setSkillStateFilter(2);
    stats().selectSkill(QStringLiteral("kanji"));
    EXPECT_EQ(stats().headerTitle(), QStringLiteral("Kanji analysis"));
    EXPECT_EQ(stats().studyTitle(), QStringLiteral("Review Kanji · N3"));
    EXPECT_TRUE(stats().reviewsGroup());
    EXPECT_TRUE(stats().skillSearch().isEmpty());
    EXPECT_EQ(stats().skillStateFilter(), -1);
    stats().selectSkill(QStringLiteral("weak"));
    EXPECT_EQ(stats().studyTitle(), QStringLiteral("Weak items"));
    EXPECT_FALSE(stats().reviewsGroup());
}

TEST_F(StatsModelTest, ReviewThisGroupHoldsNothingWithoutACardOfItsKind)
{
    makeModel();
    stats().selectSkill(QStringLiteral("grammar"));
    stats().reviewGroup();
    EXPECT_FALSE(stats().holdsDeck());
}

TEST_F(StatsModelTest, ALevelChangeLoadsTheDeckThenRefreshes)
{
    signIn();
    answerFriends();
    // Builds the model before the record is cleared, so that it is already bound to the app model
    // when the level changes.
    stats();
    fake.clear();
    model->selectLevel(QStringLiteral("N3"));
    ASSERT_TRUE(waitUntil([&] { return !statsPaths().isEmpty(); }));
    // -1 stands for not found, and only the first index of each path is kept.
    qsizetype search = -1, daily = -1;
    for (qsizetype i = 0; i < fake.requests().size(); ++i) {
        if (search < 0 && fake.requests()[i].rawPath == "/api/v1/vocab/search")
            search = i;
        if (daily < 0 && fake.requests()[i].rawPath == dailyPath)
            daily = i;
    }
    // Needed before the comparison: with `search` still at -1, any daily report would pass as
    // coming later.
    ASSERT_GE(search, 0);
    EXPECT_LT(search, daily);
    // The daily report only opens the refresh, so the code is read after loading has ended.
    ASSERT_TRUE(waitUntil([&] { return !stats().loading(); }));
    EXPECT_EQ(stats().friends()->inviteCode(), QStringLiteral("ABC123"));
}

TEST_F(StatsModelTest, AKanjiPageNarrowsTheFiguresButNotTheCoverage)
{
    makeModel();
    learn(QStringLiteral("vocab"), QStringLiteral("1"), 3, 0);
    learn(QStringLiteral("vocab"), QStringLiteral("2"), 4, 1);
    learn(QStringLiteral("kanji"), QStringLiteral("3"), 5, 2);
    run(stats().refresh());
    ASSERT_EQ(stats().total(), 3);
    // A copy, not a reference, so the comparison after the switch is with the figures as they were
    // before it.
    const auto coverage = stats().stats().coverageByKind;
    selectSkill(QStringLiteral("kanji"));
    EXPECT_EQ(stats().total(), 1);
    EXPECT_EQ(stats().stats().coverageByKind, coverage);
    // Of the two lapsed cards, vocab 2 and kanji 3, only the second is of the page's kind.
    EXPECT_EQ(stats().weakCount(), 1);
}

// A skill switch counts again over the listing the last count took, until
// this process writes the vault: a change made to the file by someone else
// shows at the next refresh, a grade or a sync of this process at once.
TEST_F(StatsModelTest, SkillSwitchesCountTheKeptListingUntilThisProcessWritesTheVault)
{
    makeModel();
    learn(QStringLiteral("vocab"), QStringLiteral("1"), 3, 0);
    learn(QStringLiteral("kanji"), QStringLiteral("3"), 5, 2);
    run(stats().refresh());
    ASSERT_EQ(stats().total(), 2);
    {
        // A second connection plays another program: its delete bypasses this process's vault
        // calls and so leaves the kept listing as it is.
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-vault"));
        other.setDatabaseName(paths.vaultFile());
        ASSERT_TRUE(other.open());
        QSqlQuery removing(other);
        ASSERT_TRUE(removing.exec(QStringLiteral("DELETE FROM user_saved_items WHERE item_type = 'kanji'")));
    }
    // Qt wants no database or query object of a connection alive when it is removed, hence the
    // block that ends just above.
    QSqlDatabase::removeDatabase(QStringLiteral("other-vault"));
    selectSkill(QStringLiteral("kanji"));
    EXPECT_EQ(stats().total(), 1) << "the kept listing";
    // This write goes through the process's own vault call, so the next switch lists the file
    // again and the deleted kanji row is gone from the count.
    learn(QStringLiteral("vocab"), QStringLiteral("2"), 1, 0);
    selectSkill(QStringLiteral("all"));
    EXPECT_EQ(stats().total(), 2) << "listed again: vocab 1 and 2";
    selectSkill(QStringLiteral("kanji"));
    EXPECT_EQ(stats().total(), 0);
}

// Open across midnight: the figure of the activity card and the report read
// today's own counter, not the count the streak store keeps for the last
// study day until the next grade.
TEST_F(StatsModelTest, PastMidnightTodaysCountIsTodaysOwnCounter)
{
    signIn();
    answerFriends();
    // The clock stands still during the loop, so all five reviews fall on the same day.
    for (int i = 0; i < 5; ++i)
        model->streak().recordReview(clock.now());
    run(stats().refresh());
    EXPECT_EQ(stats().days()->todayCount(), 5);
    EXPECT_EQ(lastDailyReport()["cardsCount"], 5);

    // One full day on, the date becomes 2026-03-02, a day without any review.
    clock.advance(std::chrono::hours(24));
    run(stats().refresh());
    EXPECT_EQ(model->streak().todayCount(), 5) << "the store's own figure waits for a grade";
    EXPECT_EQ(stats().days()->todayCount(), 0);
    const nlohmann::json report = lastDailyReport();
    EXPECT_EQ(report["date"], "2026-03-02");
    EXPECT_EQ(report["cardsCount"], 0);
}

TEST_F(StatsModelTest, ADoublePressOfTheWeakReviewHoldsOneDeck)
{
    makeModel();
    learn(QStringLiteral("vocab"), QStringLiteral("2"), 4, 1);
    learn(QStringLiteral("kanji"), QStringLiteral("3"), 5, 2);
    run(stats().refresh());
    ASSERT_EQ(stats().weakCount(), 2);
    // The second press comes while the first deck is still loading, and must not lead to a second
    // signal.
    QSignalSpy held(&stats(), &StatsModel::weakDeckChanged);
    stats().reviewWeak();
    EXPECT_TRUE(stats().loadingWeakDeck());
    stats().reviewWeak();
    ASSERT_TRUE(waitUntil([&] { return !stats().loadingWeakDeck(); }));
    // The signals are counted after this, not as soon as loading ends, so that a late second one
    // would be included.
    settle();
    EXPECT_EQ(held.count(), 1);
    ASSERT_TRUE(stats().holdsDeck());
    EXPECT_EQ(stats().weakDeck().count(), 2);
    // kanji:3 has two lapses against the one of vocab:2.
    EXPECT_EQ(stats().weakDeck().cards().first().itemKey, QStringLiteral("kanji:3")) << "most lapses first";
    stats().clearWeakDeck();
    EXPECT_FALSE(stats().holdsDeck());
}

TEST_F(StatsModelTest, TwentyExamsListFifteenAndFourteenLapsedItemsCountTen)
{
    makeModel();
    for (int i = 0; i < 20; ++i) {
        // Result i has i of 20 right and ends i seconds after the first, so the newest is 19 of
        // 20, or 95%.
        ExamResult result;
        result.id = QUuid::createUuid();
        result.level = QStringLiteral("N5");
        result.correct = i;
        result.total = 20;
        result.seconds = 60 + i;
        result.finishedAt = clock.now().addSecs(i);
        run(model->examHistory().add(result));
    }
    // Fourteen different ids with one lapse each; the weak page's first figure and the sidebar's
    // link at index 4 both stop at ten.
    for (int i = 0; i < 14; ++i)
        learn(QStringLiteral("vocab"), QString::number(i), 4, 1);
    run(stats().refresh());
    const QVariantList rows = stats().exams()->rows();
    ASSERT_EQ(rows.size(), 15);
    EXPECT_EQ(rows.first().value<stats::ExamRow>().percent, "95%") << "newest first";
    EXPECT_TRUE(rows.last().value<stats::ExamRow>().last);
    // The figure counts the exams that are listed, 15, not the 20 that were added.
    EXPECT_EQ(stats().exams()->kpis().first().value<stats::Kpi>().value, "15");
    EXPECT_EQ(stats().weakKpis().first().value<stats::Kpi>().value, "10");
    EXPECT_EQ(stats().sidebar()->skillLinks().value(4).value<stats::SkillLink>().value, "10 cards");
}

} // namespace
