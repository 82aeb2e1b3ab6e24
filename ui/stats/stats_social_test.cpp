/*
 * Drives the friends card of a real dashboard model against a fake service and checks the requests
 * it sends, its message and its rows. A test first calls open(), which builds fresh models and,
 * when signed in, runs one refresh and then forgets its requests. It then sets the reply it is
 * about, performs an action and waits for the requests to finish before it reads the outcome. The
 * counted requests therefore come from the action alone.
 */
#include "state/app_model_test_support.h"
#include "stats/stats_friends.h"
#include "stats/stats_model.h"
#include "stats/stats_rows.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

const QByteArray socialAcceptPath = "/api/v1/friends/accept";
const QByteArray socialChallengesPath = "/api/v1/challenges";
const QByteArray socialRespondPath = "/api/v1/challenges/respond";
const QByteArray socialWeeklyPath = "/api/v1/friends/weekly";

// The friends card on a model whose service answers the dashboard's refresh.
class StatsSocialTest : public AppModelFixture
{
protected:
    // May be called several times in one test, each time starting over. The dashboard goes before
    // the app model because it points to it.
    void open(bool signedIn = true)
    {
        stats.reset();
        model.reset();
        settle(20);
        if (signedIn)
            makeModel(userOf(QStringLiteral("an@example.com")));
        else
            makeModel();
        fake.answerJson("POST", "/api/v1/stats/daily", R"({"success":true})");
        fake.answerJson("POST", "/api/v1/friends/invite", R"({"code":"ABC123"})");
        // The order matters to the tests: the user is row 0 and Lan is row 1 of the leader board.
        fake.answerJson("GET", socialWeeklyPath,
                        R"({"entries":[{"userId":"an@example.com","name":"An","cards7d":30,"isSelf":true},)"
                        R"({"userId":"f1","name":"Lan","cards7d":12,"isSelf":false}]})");
        // A test that wants other challenges must set m_challenges before it calls open(), as the
        // reply is fixed here.
        fake.answerJson("GET", socialChallengesPath, m_challenges);
        stats = std::make_unique<StatsModel>();
        stats->setApp(model.get());
        if (signedIn)
            run(stats->refresh());
        // Forgets the requests of the opening refresh; otherwise a count of 1 for the weekly board
        // could not prove that an action refreshed it.
        fake.clear();
    }

    qsizetype sent(const QByteArray &method, const QByteArray &path) const
    {
        return std::count_if(fake.requests().begin(), fake.requests().end(), [&](const RecordedRequest &r) {
            return r.method == method && r.rawPath == path;
        });
    }

    // Gives the body of the first POST to `path`. If there was none the result is a null JSON
    // value, whose fields read as null, so the comparison in the test fails instead of throwing.
    nlohmann::json body(const QByteArray &path) const
    {
        for (const RecordedRequest &r : fake.requests()) {
            if (r.method == "POST" && r.rawPath == path)
                return nlohmann::json::parse(r.body.toStdString());
        }
        return {};
    }

    bool settled()
    {
        // Both conditions are needed: a reply still held back by the fake could change the model
        // later.
        return waitUntil([&] { return !stats->loading() && fake.heldCount() == 0; });
    }

    void TearDown() override
    {
        // The dashboard must be gone before the base class tears down the app model it uses.
        stats.reset();
        AppModelFixture::TearDown();
    }

    QByteArray m_challenges = R"({"challenges":[]})";
    std::unique_ptr<StatsModel> stats;
};

TEST_F(StatsSocialTest, AnAcceptedCodeMakesAFriendEmptiesTheFieldAndRefreshes)
{
    open();
    fake.answerJson("POST", socialAcceptPath, R"({"success":true,"friend":{"userId":"f2","name":"Lan"}})");
    // Typed with spaces and in lower case; the request must carry "ABC12X".
    stats->friends()->setFriendCodeInput(QStringLiteral(" abc12x "));
    stats->friends()->addFriend();
    // The weekly request shows that the refresh has begun; settled() then waits for its end.
    // Waiting for settled() alone could succeed before the refresh had started.
    ASSERT_TRUE(waitUntil([&] { return sent("GET", socialWeeklyPath) == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(body(socialAcceptPath)["code"], "ABC12X");
    EXPECT_EQ(body(socialAcceptPath)["userId"], "an@example.com");
    EXPECT_EQ(stats->friends()->socialMessage(), "Now friends with Lan!");
    EXPECT_TRUE(stats->friends()->friendCodeInput().isEmpty());
}

TEST_F(StatsSocialTest, ARefusedOrFailedCodeIsNotFoundAndKeepsTheField)
{
    struct Case
    {
        int status;
        const char *reply;
    };
    // A refusal inside a successful reply and a failed request must look the same to the user.
    for (const Case &c : {Case{200, R"({"success":false})"}, Case{500, R"({"error":"down"})"}}) {
        open();
        fake.answerJson("POST", socialAcceptPath, c.reply, c.status);
        stats->friends()->setFriendCodeInput(QStringLiteral("ABC12X"));
        stats->friends()->addFriend();
        // No refresh follows that could be waited for, so the message marks the end. The settle()
        // after it gives an unwanted refresh time to show up before the count of 0 is checked.
        ASSERT_TRUE(waitUntil([&] { return !stats->friends()->socialMessage().isEmpty(); })) << c.status;
        settle();
        EXPECT_EQ(stats->friends()->socialMessage(), "Friend code not found.") << c.status;
        EXPECT_EQ(stats->friends()->friendCodeInput(), "ABC12X");
        EXPECT_EQ(sent("GET", socialWeeklyPath), 0) << "no refresh";
    }
}

TEST_F(StatsSocialTest, AShortCodeOrNobodySignedInSendsNothing)
{
    for (const bool signedIn : {false, true}) {
        open(signedIn);
        // Each round breaks one condition: signed out with a full code of six characters, then
        // signed in with only five.
        stats->friends()->setFriendCodeInput(signedIn ? QStringLiteral("ABC12") : QStringLiteral("ABC12X"));
        stats->friends()->addFriend();
        // Read without waiting, so the refusal must come before addFriend() returns.
        EXPECT_EQ(stats->friends()->socialMessage(), "Enter a valid 6-character invite code.");
        stats->friends()->challenge(QStringLiteral("f1"), QStringLiteral("Lan"));
        settle();
        EXPECT_EQ(sent("POST", socialAcceptPath), 0);
        EXPECT_EQ(sent("POST", socialChallengesPath), signedIn ? 1 : 0) << "signed out, no challenge";
        ASSERT_TRUE(settled());
    }
}

TEST_F(StatsSocialTest, AFailedChallengeSaysSoAndStillRefreshes)
{
    open();
    fake.answerJson("POST", socialChallengesPath, R"({"error":"down"})", 500);
    stats->friends()->challenge(QStringLiteral("f1"), QStringLiteral("Lan"));
    // Even a failed challenge is followed by a refresh, so its request can serve as the signal
    // here.
    ASSERT_TRUE(waitUntil([&] { return sent("GET", socialWeeklyPath) == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(stats->friends()->socialMessage(), "Couldn't send the challenge.");
    EXPECT_EQ(body(socialChallengesPath)["friendId"], "f1");
    EXPECT_EQ(body(socialChallengesPath)["days"], 7);
}

TEST_F(StatsSocialTest, ADoublePressSendsOneChallengeAndTheRowWaitsForItsRefresh)
{
    open();
    // The reply is held back so that the first challenge is still under way when the second press
    // comes. With an immediate reply the first might be over already, and the test would prove
    // nothing.
    fake.answer("POST", socialChallengesPath, reply(200, R"({"success":true})", true));
    stats->friends()->challenge(QStringLiteral("f1"), QStringLiteral("Lan"));
    stats->friends()->challenge(QStringLiteral("f1"), QStringLiteral("Lan"));
    ASSERT_TRUE(fake.waitForHeld(1));
    // Fetches the rows anew at each call, because a row taken once would not show later changes.
    const auto rowOfLan = [&] { return stats->friends()->leaderRows().value(1).value<stats::LeaderRow>(); };
    EXPECT_TRUE(rowOfLan().challenging);
    EXPECT_FALSE(stats->friends()->leaderRows().value(0).value<stats::LeaderRow>().challenging);
    fake.releaseAll();
    // The row stays busy through the refresh as well, so the weekly request has been sent by the
    // time it is free.
    ASSERT_TRUE(waitUntil([&] { return !rowOfLan().challenging; }));
    EXPECT_EQ(sent("POST", socialChallengesPath), 1);
    EXPECT_EQ(sent("GET", socialWeeklyPath), 1) << "the row is free again once the refresh ran";
    EXPECT_EQ(stats->friends()->socialMessage(), "7-day challenge sent to Lan!");
}

TEST_F(StatsSocialTest, OnlyAPendingIncomingChallengeIsAnswerableAndAnAnswerRefreshes)
{
    // Each of the last two differs from the answerable first one in a single point: "Pending" with
    // a capital, and the outgoing direction.
    m_challenges =
        R"({"challenges":[)"
        R"({"id":4,"creatorId":"f1","inviteeId":"an","opponentName":"Lan","days":7,"status":"pending",)"
        R"("myScore":0,"theirScore":0,"direction":"incoming"},)"
        R"({"id":5,"creatorId":"f1","inviteeId":"an","opponentName":"Lan","days":7,"status":"Pending",)"
        R"("myScore":0,"theirScore":0,"direction":"incoming"},)"
        R"({"id":6,"creatorId":"an","inviteeId":"f1","opponentName":"Lan","days":7,"status":"pending",)"
        R"("myScore":0,"theirScore":0,"direction":"outgoing"}]})";
    open();
    const QVariantList rows = stats->friends()->challengeRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].value<stats::ChallengeRow>().answerable);
    EXPECT_FALSE(rows[1].value<stats::ChallengeRow>().answerable);
    EXPECT_FALSE(rows[2].value<stats::ChallengeRow>().answerable);
    // The answer fails on purpose: the refresh has to follow all the same.
    fake.answerJson("POST", socialRespondPath, R"({"error":"down"})", 500);
    stats->friends()->respond(4, true);
    ASSERT_TRUE(waitUntil([&] { return sent("GET", socialWeeklyPath) == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(body(socialRespondPath)["challengeId"], 4);
    EXPECT_EQ(body(socialRespondPath)["accept"], true);
    EXPECT_TRUE(stats->friends()->socialMessage().isEmpty()) << "an answer leaves the message alone";
}

} // namespace
