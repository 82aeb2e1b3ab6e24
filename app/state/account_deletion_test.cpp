// The deletion of an account whose end this computer does not know: a quit
// or a kill while the service was asked, a server error, a time-out. The
// record of it stays until the service shows which way it went, and the
// deletion is finished here only when it went through.
#include "state/accounts_test_support.h"

namespace tanviro {
namespace {

using testing::AccountsFixture;
using testing::deletionCompleted;
using testing::dropped;
using testing::everything;
using testing::Held;
using testing::kAccountsPushReply;
using testing::nothing;
using testing::reply;
using testing::run;
using testing::userJson;

// Tanviro was killed after the service deleted the account and before its
// answer came. At the next start the service refuses the restored session:
// the deletion went through, and it is finished here. Nothing of the account
// stays (its files, its queued review, the progress in the vault and the
// review cache, its session), the sign-in screen says so, and the address
// registering again starts empty and sends nothing of the deleted account.
TEST_F(AccountsFixture, ADeletionCutShortByAKillIsFinishedWhenTheServiceRefusesTheSession)
{
    const QString x = QStringLiteral("x@x.vn");
    deletionCutShort(x);
    ASSERT_TRUE(vault.storedJson()) << "the session was kept";
    fake.answerJson("GET", "/api/v1/user/devices", R"({"error":"unauthorized"})", 401);
    AppModel &m = startAgain();
    ASSERT_TRUE(testing::waitUntil([&] { return m.authError().has_value(); }));
    run(m.finishPendingWork());
    EXPECT_FALSE(m.isLoggedIn());
    EXPECT_EQ(m.authErrorText(), deletionCompleted);
    EXPECT_FALSE(vault.storedJson());
    EXPECT_EQ(heldHere(m), nothing);
    EXPECT_EQ(m.streak().todayCount(), 0);
    EXPECT_TRUE(filesNamingAccount(x).isEmpty());
    EXPECT_FALSE(deletionRecorded(x)) << "said once";

    fake.answerJson("POST", "/api/v1/auth/register", userJson(x));
    fake.clear();
    run(m.registerAccount(x, QStringLiteral("secret"), QStringLiteral("X")));
    ASSERT_TRUE(m.isLoggedIn());
    EXPECT_EQ(m.savedItems().count(), 0);
    EXPECT_EQ(m.wrongBook().total(), 0);
    EXPECT_EQ(run(m.examHistory().count()), 0);
    EXPECT_TRUE(pushedFor(x).isEmpty());
}

struct DeletionNotThrough
{
    const char *name;
    bool sessionKept;
    std::function<void(testing::FakeService &)> service;
    // What follows the start (a sign-in), if anything.
    std::function<void(AppModel &)> then;
    bool recordStays;
};

// Tanviro was killed while the service was asked to delete the account, and
// at the next start the account shows that it is still there (its restored
// session holds, or it signs in again), or the service cannot be reached:
// nothing of it goes. Once the service has shown the account still there,
// the deletion is no longer under way; while it cannot be reached, it is.
TEST_F(AccountsFixture, ADeletionCutShortKeepsEverythingWhileTheAccountIsThere)
{
    const QString x = QStringLiteral("x@x.vn");
    const DeletionNotThrough cases[] = {
        {"the restored session holds",
         true,
         [](testing::FakeService &service) { service.answerJson("GET", "/api/v1/user/devices", "[]"); },
         {},
         false},
        {"the service cannot be reached",
         true,
         [](testing::FakeService &service) { service.answer("GET", "/api/v1/user/devices", dropped()); },
         {},
         true},
        {"no saved session, then signed in again",
         false,
         {},
         [this, x](AppModel &m) {
             answerSignIn(x);
             run(m.login(x, QStringLiteral("secret")));
         },
         false},
    };
    for (const DeletionNotThrough &each : cases) {
        SCOPED_TRACE(each.name);
        deletionCutShort(x);
        if (!each.sessionKept)
            vault.setStoredJson(std::nullopt);
        if (each.service)
            each.service(fake);
        AppModel &m = startAgain();
        if (each.then)
            each.then(m);
        run(m.finishPendingWork());
        EXPECT_TRUE(m.isLoggedIn());
        EXPECT_FALSE(m.authError());
        Held kept = everything;
        kept.queued = each.then ? 0 : 1; // a sign-in pushes the queued review
        EXPECT_EQ(heldHere(m), kept);
        EXPECT_EQ(deletionRecorded(x).has_value(), each.recordStays);
    }
}

// The same kill on a computer where no session is kept (no Secret Service):
// the next start opens signed out, with everything of the deleted account
// still here. The address registering again proves the old account gone: what
// it held here goes before the new account is set up, which starts empty and
// sends nothing of it.
TEST_F(AccountsFixture, ADeletionCutShortWithoutASavedSessionIsFinishedWhenItsAddressRegisters)
{
    const QString x = QStringLiteral("x@x.vn");
    deletionCutShort(x);
    vault.setStoredJson(std::nullopt);
    AppModel &m = startAgain();
    ASSERT_FALSE(m.isLoggedIn());
    ASSERT_EQ(m.savedItems().count(), 1) << "still here until the service shows the deletion";

    fake.answerJson("POST", "/api/v1/auth/register", userJson(x));
    fake.clear();
    run(m.registerAccount(x, QStringLiteral("secret"), QStringLiteral("X")));
    ASSERT_TRUE(m.isLoggedIn());
    run(m.finishPendingWork());
    EXPECT_EQ(heldHere(m), nothing);
    EXPECT_TRUE(pushedFor(x).isEmpty()) << "the deleted account's review goes to no new account";
    EXPECT_FALSE(deletionRecorded(x));
    EXPECT_FALSE(m.authError());
}

// A deletion the service refused (a wrong password) leaves no deletion under
// way: a session refused at a later start, for whatever reason, then removes
// nothing. One whose answer never came (the connection dropped) may have gone
// through, and stays recorded for the next start to settle.
TEST_F(AccountsFixture, ADeletionIsUnderWayUntilTheServiceAnswers)
{
    const QString x = QStringLiteral("x@x.vn");
    setOnline(true);
    AppModel &m = makeModel();
    signIn(m, x);
    const struct
    {
        const char *name;
        testing::CannedReply answer;
        bool underWay;
    } answers[] = {{"refused", reply(401, R"({"error":"invalid_credentials"})"), false},
                   {"no answer", dropped(), true}};
    for (const auto &each : answers) {
        SCOPED_TRACE(each.name);
        fake.answer("DELETE", "/api/v1/user/x@x.vn", each.answer);
        EXPECT_TRUE(testing::outcome(m.deleteAccount(QStringLiteral("secret"), std::nullopt)).error);
        EXPECT_TRUE(m.isLoggedIn());
        EXPECT_EQ(deletionRecorded(x), each.underWay ? std::optional(x) : std::nullopt);
    }
}

// How the service meets one attempt at deleting the account.
enum class DeletionMet {
    unreachable,    // it takes no connection
    refused,        // 401, as for a wrong password
    serverError,    // 500, as after a commit that failed to answer
    gatewayTimeOut, // 504 from a gateway before it
    noAnswerInTime, // it holds the request past the client's time-out
};

// The record of a deletion says only that its end is unknown. An attempt
// that never reached the service, or that the service refused for a wrong
// password, deleted nothing and clears the record it made; after a server
// error, a gateway's time-out or no answer in time the account may be gone,
// and the record stays. A retry's answer clears no record an earlier attempt
// left: the service refuses a retry after a deletion that went through as it
// refuses a wrong password.
TEST_F(AccountsFixture, ADeletionsRecordGoesOnlyWhenItsOwnAttemptDeletedNothing)
{
    using namespace std::chrono_literals;
    const QString x = QStringLiteral("x@x.vn");
    api = std::make_unique<TanviroAPI>(fake.url(), nullptr, 1s);
    setOnline(true);
    AppModel &m = makeModel();
    signIn(m, x);
    const auto attempt = [&](DeletionMet met) {
        const QByteArray path = "/api/v1/user/x@x.vn";
        switch (met) {
        case DeletionMet::unreachable:
            fake.setReachable(false);
            break;
        case DeletionMet::refused:
            fake.answer("DELETE", path, reply(401, R"({"error":"invalid_credentials"})"));
            break;
        case DeletionMet::serverError:
            fake.answer("DELETE", path, reply(500, R"({"error":"internal"})"));
            break;
        case DeletionMet::gatewayTimeOut:
            fake.answer("DELETE", path, reply(504, "Gateway Time-out"));
            break;
        case DeletionMet::noAnswerInTime:
            fake.answer("DELETE", path, reply(200, R"({"status":"deleted"})", true));
            break;
        }
        const auto result = testing::outcome(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
        fake.setReachable(true);
        EXPECT_TRUE(result.error) << "the attempt failed";
    };
    using enum DeletionMet;
    const struct
    {
        const char *name;
        std::vector<DeletionMet> attempts;
        bool recordStays;
    } cases[] = {
        {"never reached the service", {unreachable}, false},
        {"a server error", {serverError}, true},
        {"a gateway's time-out", {gatewayTimeOut}, true},
        {"no answer in time", {noAnswerInTime}, true},
        {"a server error, then a refused retry", {serverError, refused}, true},
        {"a server error, then the service unreachable", {serverError, unreachable}, true},
        {"unreachable, then refused", {unreachable, refused}, false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        settings.remove(QString::fromLatin1(AppModel::accountDeletionKey));
        for (const DeletionMet met : each.attempts)
            attempt(met);
        EXPECT_TRUE(m.isLoggedIn());
        EXPECT_EQ(deletionRecorded(x), each.recordStays ? std::optional(x) : std::nullopt);
    }
    fake.releaseAll();
}

// A deletion answered with a server error may have gone through. A request
// of the account's session sent once that answer is here and answered with
// success (a push, the notebook's sync, the wrong-answer book's sync) shows
// the account there: the record goes. One already out while the deletion was
// (sent before it, or while it was out) does not count, as the service may
// have answered it before it deleted.
TEST_F(AccountsFixture, OnlyARequestSentAfterAnUnsettledDeletionShowsTheAccountThere)
{
    const QString x = QStringLiteral("x@x.vn");
    setOnline(true);
    AppModel &m = makeModel();
    signIn(m, x);
    const auto storesIdle = [&] { return !m.savedItems().syncing() && !m.wrongBook().syncing(); };
    ASSERT_TRUE(testing::waitUntil(storesIdle));
    // Each request: answered with success (its first call held when asked),
    // started, and awaited to its end.
    struct Request
    {
        const char *name;
        std::function<void(bool held)> answer;
        std::function<std::function<void()>()> start;
    };
    const QByteArray emptyList = R"({"items":[]})";
    const auto listSync = [&](const QByteArray &synced, const QByteArray &failing) {
        return [&, synced, failing](bool held) {
            fake.answer("GET", synced, reply(200, emptyList, held));
            fake.answerJson("POST", synced, emptyList);
            fake.answer("GET", failing, reply(500, R"({"error":"internal"})"));
        };
    };
    const auto syncLists = [&]() -> std::function<void()> {
        run(m.configureUserStores());
        return [&] { ASSERT_TRUE(testing::waitUntil(storesIdle)); };
    };
    const Request requests[] = {
        {"a push",
         [&](bool held) { fake.answer("POST", "/api/v1/sync/push", reply(200, kAccountsPushReply, held)); },
         [&]() -> std::function<void()> {
             auto pushing = std::make_shared<QCoro::Task<void>>(m.flushSync());
             return [pushing] { run(std::move(*pushing)); };
         }},
        {"the notebook's sync", listSync("/api/v1/saved", "/api/v1/wrongbook"), syncLists},
        {"the wrong-answer book's sync", listSync("/api/v1/wrongbook", "/api/v1/saved"), syncLists},
    };
    enum class Sent { after, whileOut, before };
    const auto deleteAnswered500 = [&](bool held) {
        fake.answer("DELETE", "/api/v1/user/x@x.vn", reply(500, R"({"error":"internal"})", held));
        return testing::outcomeOf(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
    };
    for (const Request &request : requests) {
        for (const Sent sent : {Sent::after, Sent::whileOut, Sent::before}) {
            SCOPED_TRACE(request.name);
            SCOPED_TRACE(sent == Sent::after      ? "sent after"
                         : sent == Sent::whileOut ? "sent while out"
                                                  : "before");
            settings.remove(QString::fromLatin1(AppModel::accountDeletionKey));
            request.answer(sent == Sent::before);
            std::function<void()> finishing;
            if (sent == Sent::before) {
                finishing = request.start();
                ASSERT_TRUE(fake.waitForHeld(1));
            }
            auto deleting = deleteAnswered500(sent == Sent::whileOut);
            if (sent == Sent::whileOut) {
                ASSERT_TRUE(fake.waitForHeld(1));
                request.start()();
                fake.releaseAll();
            }
            EXPECT_TRUE(QCoro::waitFor(deleting).error);
            if (sent == Sent::before) {
                fake.releaseAll();
                finishing();
            } else if (sent == Sent::after) {
                request.start()();
            }
            ASSERT_TRUE(m.isLoggedIn());
            EXPECT_EQ(deletionRecorded(x).has_value(), sent != Sent::after);
        }
    }
}

// A deletion whose end is unknown, then a start whose launch check the service
// refuses because another computer has signed in to the account (401 with
// "session_terminated_by_new_device", or the Vietnamese notice's words): the
// account is there, as a deleted account's sessions end with it. The deletion
// is not finished: its record goes, and the session ends here as any refused
// one does, with no notice and everything of the account kept.
TEST_F(AccountsFixture, ALaunchCheckEndedByAnotherSignInFinishesNoDeletion)
{
    const QString x = QStringLiteral("x@x.vn");
    for (const QByteArray &body : {QByteArray(R"({"error":"session_terminated_by_new_device"})"),
                                   QByteArray(R"({"message":"Phiên đăng nhập đã kết thúc"})")}) {
        SCOPED_TRACE(body.constData());
        deletionCutShort(x);
        fake.answerJson("GET", "/api/v1/user/devices", body, 401);
        AppModel &m = startAgain();
        ASSERT_TRUE(testing::waitUntil([&] { return !m.isLoggedIn(); }));
        run(m.finishPendingWork());
        EXPECT_FALSE(m.authError());
        EXPECT_FALSE(vault.storedJson());
        EXPECT_EQ(heldHere(m), everything);
        EXPECT_EQ(m.streak().todayCount(), 1);
        EXPECT_FALSE(deletionRecorded(x));
    }
}

// The service refuses a deletion: its record goes only when the refusal shows
// the account still there (a wrong or missing password, another computer's
// sign-in to it, a request turned down as malformed). A refusal that says only
// that the session or the account is unknown is what a deletion that went
// through leaves behind: the record stays for the next start to settle.
TEST_F(AccountsFixture, ARefusalClearsTheDeletionsRecordOnlyWhenItShowsTheAccountThere)
{
    const QString x = QStringLiteral("x@x.vn");
    AppModel &m = signedInModel(x);
    const struct
    {
        const char *name;
        int status;
        QByteArray body;
        bool recordStays;
    } cases[] = {
        {"a wrong password", 401, R"({"error":"invalid_credentials"})", false},
        {"no password", 400, R"({"error":"password_required"})", false},
        {"a malformed request", 400, R"({"error":"invalid_json"})", false},
        {"another computer's sign-in", 401, R"({"error":"session_terminated_by_new_device"})", false},
        {"another computer's sign-in, in Vietnamese", 401, R"({"message":"Phiên đăng nhập đã kết thúc"})",
         false},
        {"an unknown session", 401, R"({"error":"unauthorized"})", true},
        {"a session of no account", 403, R"({"error":"forbidden"})", true},
        {"no such account", 404, R"({"error":"account_not_found"})", true},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        settings.remove(QString::fromLatin1(AppModel::accountDeletionKey));
        fake.answer("DELETE", "/api/v1/user/x@x.vn", reply(each.status, each.body));
        EXPECT_TRUE(testing::outcome(m.deleteAccount(QStringLiteral("secret"), std::nullopt)).error);
        EXPECT_TRUE(m.isLoggedIn());
        EXPECT_EQ(deletionRecorded(x).has_value(), each.recordStays);
    }
}

// The service takes the deletion and the connection closes before its
// answer: the network layer sends the request again by itself. The resend
// meets a service that no longer knows the session (401), or cannot connect:
// either way the first attempt may have deleted the account, and the record
// stays.
TEST_F(AccountsFixture, ADeletionWhoseConnectionClosedKeepsItsRecordWhateverItsResendMeets)
{
    const QString x = QStringLiteral("x@x.vn");
    const QByteArray path = "/api/v1/user/x@x.vn";
    AppModel &m = signedInModel(x);
    for (const bool resendConnects : {true, false}) {
        SCOPED_TRACE(resendConnects ? "the resend answered 401" : "the resend cannot connect");
        settings.remove(QString::fromLatin1(AppModel::accountDeletionKey));
        fake.clear();
        testing::CannedReply closing = dropped();
        closing.hold = true;
        fake.answer("DELETE", path, closing);
        auto deleting = testing::outcomeOf(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
        ASSERT_TRUE(fake.waitForHeld(1));
        if (resendConnects)
            fake.answer("DELETE", path, reply(401, R"({"error":"unauthorized"})"));
        else
            fake.setReachable(false);
        fake.releaseNext();
        EXPECT_TRUE(QCoro::waitFor(deleting).error);
        fake.setReachable(true);
        EXPECT_TRUE(m.isLoggedIn());
        EXPECT_EQ(deletionRecorded(x), x);
        const auto deletions = std::count_if(fake.requests().cbegin(), fake.requests().cend(),
                                             [](const auto &request) { return request.method == "DELETE"; });
        EXPECT_EQ(deletions, resendConnects ? 2 : 1);
    }
}

// The service's user for `email` as another account than userJson's (id 7):
// `id`, made by `provider`.
QByteArray anotherAccountJson(const QString &email, qint64 id, const QString &provider)
{
    nlohmann::json user = nlohmann::json::parse(userJson(email, provider).toStdString());
    user["id"] = id;
    return QByteArray::fromStdString(user.dump());
}

// A deletion whose end is unknown (a kill while the service was asked, and no
// session kept), then a sign-in to its address whose reply shows another
// account than the deleted one: the address registered again elsewhere and
// signed in with its password, or an account that "Continue with Google"
// made. The old account is gone: what this computer holds of it goes before
// the new account keeps or sends anything.
TEST_F(AccountsFixture, ASignInShowingAnotherAccountUnderTheAddressFinishesTheDeletion)
{
    const QString x = QStringLiteral("x@x.vn");
    const struct
    {
        const char *name;
        qint64 id;
        QString provider;
    } cases[] = {
        {"registered again elsewhere", 8, QStringLiteral("local")},
        {"made by a provider's sign-in", 9, QStringLiteral("google")},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        deletionCutShort(x);
        vault.setStoredJson(std::nullopt);
        AppModel &m = startAgain();
        fake.answerJson("POST", "/api/v1/auth/login", anotherAccountJson(x, each.id, each.provider));
        fake.clear();
        if (each.provider == QLatin1String("google"))
            run(m.loginOAuth(each.provider, x, std::nullopt, QStringLiteral("token"), std::nullopt));
        else
            run(m.login(x, QStringLiteral("secret")));
        ASSERT_TRUE(m.isLoggedIn());
        run(m.finishPendingWork());
        EXPECT_EQ(heldHere(m), nothing);
        EXPECT_TRUE(filesNamingAccount(x).isEmpty());
        EXPECT_TRUE(pushedFor(x).isEmpty()) << "the deleted account's review goes to no new account";
        EXPECT_FALSE(deletionRecorded(x));
    }
}

// A record an earlier version of Tanviro left names only the address. A start
// whose restored session is of that address names the account in it: it is
// the one whose deletion was asked, as any sign-in of the address since would
// have settled the record. A later sign-in of another account under the
// address then finishes the deletion. With no session to name it, a sign-in
// of the address cannot be told from the deleted account, and everything
// stays, as before.
TEST_F(AccountsFixture, ARecordOfAnEarlierVersionIsNamedByTheRestoredSession)
{
    const QString x = QStringLiteral("x@x.vn");
    for (const bool sessionKept : {true, false}) {
        SCOPED_TRACE(sessionKept ? "the session kept" : "no session kept");
        deletionCutShort(x);
        settings.setText(QString::fromLatin1(AppModel::accountDeletionKey), x);
        if (!sessionKept)
            vault.setStoredJson(std::nullopt);
        // The launch check cannot reach the service: it settles nothing.
        fake.answer("GET", "/api/v1/user/devices", dropped());
        AppModel &m = startAgain();
        if (sessionKept) {
            EXPECT_EQ(AccountDeletionRecords(settings).find(x).value_or(AccountDeletionRecord{}).id, 7);
            run(m.logout());
        }
        fake.answerJson("POST", "/api/v1/auth/login", anotherAccountJson(x, 8, QStringLiteral("local")));
        run(m.login(x, QStringLiteral("secret")));
        ASSERT_TRUE(m.isLoggedIn());
        run(m.finishPendingWork());
        Held kept = everything;
        kept.queued = 0; // the sign-in pushed it
        EXPECT_EQ(heldHere(m), sessionKept ? nothing : kept);
        EXPECT_FALSE(deletionRecorded(x));
    }
}

// Two learners on one computer. X's deletion ends unknown (a server error); Y
// then signs in, is refused a deletion (a wrong password) and deletes Y's
// account. X's record stays through all of it, and X's address registering
// again finds nothing of X's old account.
TEST_F(AccountsFixture, OneLearnersDeletionLeavesAnotherLearnersRecordAlone)
{
    const QString x = QStringLiteral("x@x.vn");
    const QString y = QStringLiteral("y@x.vn");
    AppModel &m = signedInModel(x);
    keepWordAndMiss(m, QStringLiteral("1"), 7);
    finishExam(m, 3, 1);
    fake.answer("DELETE", "/api/v1/user/x@x.vn", reply(500, R"({"error":"internal"})"));
    EXPECT_TRUE(testing::outcome(m.deleteAccount(QStringLiteral("secret"), std::nullopt)).error);
    run(m.logout());

    signIn(m, y);
    fake.answer("DELETE", "/api/v1/user/y@x.vn", reply(401, R"({"error":"invalid_credentials"})"));
    EXPECT_TRUE(testing::outcome(m.deleteAccount(QStringLiteral("wrong"), std::nullopt)).error);
    EXPECT_FALSE(deletionRecorded(y));
    EXPECT_EQ(deletionRecorded(x), x);
    fake.answerJson("DELETE", "/api/v1/user/y@x.vn", R"({"status":"deleted"})");
    run(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
    ASSERT_FALSE(m.isLoggedIn());
    EXPECT_EQ(deletionRecorded(x), x);

    fake.answerJson("POST", "/api/v1/auth/register", userJson(x));
    run(m.registerAccount(x, QStringLiteral("secret"), QStringLiteral("X")));
    ASSERT_TRUE(m.isLoggedIn());
    EXPECT_EQ(m.savedItems().count(), 0);
    EXPECT_EQ(m.wrongBook().total(), 0);
    EXPECT_EQ(run(m.examHistory().count()), 0);
    EXPECT_TRUE(filesNamingAccount(x).isEmpty());
    EXPECT_FALSE(deletionRecorded(x));
}

// Account A's deletion goes through on the service, and its answer is slow.
// Meanwhile the learner signs out, the address signs up again as account B
// (which finishes A's deletion here), and B keeps a word, misses a question,
// finishes an exam, grades a card and asks for its own deletion, whose answer
// is slow too. A's success is A's alone: B stays signed in with everything it
// has here, and B's deletion stays under way. B's own success then ends B's
// session and removes what is B's.
TEST_F(AccountsFixture, ALateSuccessLeavesTheDeletionOfAnotherAccountOfTheAddressToItsOwnAnswer)
{
    const QString x = QStringLiteral("x@x.vn");
    const QByteArray path = "/api/v1/user/x@x.vn";
    AppModel &m = signedInModel(x);
    fake.answer("DELETE", path, reply(200, R"({"status":"deleted"})", true));
    auto deletingA = testing::outcomeOf(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
    ASSERT_TRUE(fake.waitForHeld(1));
    run(m.logout());
    fake.answerJson("POST", "/api/v1/auth/register", anotherAccountJson(x, 8, QStringLiteral("local")));
    run(m.registerAccount(x, QStringLiteral("secret"), QStringLiteral("B")));
    ASSERT_TRUE(m.isLoggedIn());
    keepWordAndMiss(m, QStringLiteral("1"), 7);
    finishExam(m, 3, 1);
    ASSERT_FALSE(grade(m).isEmpty());
    auto deletingB = testing::outcomeOf(m.deleteAccount(QStringLiteral("secret"), std::nullopt));
    ASSERT_TRUE(fake.waitForHeld(2));
    const Held before = heldHere(m);
    ASSERT_EQ(before, (Held{1, 1, 1, 1, -1, true}));

    fake.releaseNext();
    EXPECT_TRUE(QCoro::waitFor(deletingA).done);
    run(m.finishPendingWork());
    EXPECT_TRUE(m.isLoggedIn());
    EXPECT_EQ(heldHere(m), before);
    EXPECT_EQ(AccountDeletionRecords(settings).find(x).value_or(AccountDeletionRecord{}).id, 8);

    fake.releaseNext();
    EXPECT_TRUE(QCoro::waitFor(deletingB).done);
    run(m.finishPendingWork());
    EXPECT_FALSE(m.isLoggedIn());
    EXPECT_EQ(heldHere(m), nothing);
    EXPECT_FALSE(deletionRecorded(x));
}

} // namespace
} // namespace tanviro
