/*
 * Drives an AppModel against a fake service and a session vault, and checks what signing in, the
 * launch check, sign-out and account changes leave behind. A test registers the service's answers
 * first, then builds the model, runs one of its tasks, and looks at the model, the vault and the
 * recorded requests. Tests that loop over cases drop the old model before making the next one.
 * Work that goes on after a task has returned is given time with settle() or awaited with
 * waitUntil().
 */
#include "state/app_model_test_support.h"

#include "api/testing/await_outcome.h"

#include <QSignalSpy>
#include <QSysInfo>

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::CannedReply;
using testing::outcome;
using testing::run;
using testing::settle;
using testing::userJson;
using testing::userOf;

// Runs validateRestoredSession through its outcomes: 401 and 403 end the session, while a 500 or a
// lost connection leaves it in place, so a learner who is offline stays signed in.
TEST_F(AppModelFixture, LaunchCheckOfARestoredSession)
{
    const struct
    {
        int status;
        // Closes the connection in place of an answer, so the model gets no HTTP status to judge
        // by.
        bool drop;
        // Expected alike for the user, the saved session and the API token, which must stay or go
        // together.
        bool signedIn;
    } cases[] = {
        {200, false, true}, {401, false, false}, {403, false, false}, {500, false, true}, {0, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // The old model goes before the fake is cleared, so that its requests are not taken for
        // those of this case.
        model.reset();
        fake.clear();
        CannedReply reply;
        reply.status = c.status;
        reply.body = c.status == 200 ? "[]" : "{\"error\":\"x\"}";
        reply.dropConnection = c.drop;
        fake.answer("GET", "/api/v1/user/devices", reply);
        const UserDTO user = userOf(QStringLiteral("an@x.vn"));
        run(vault.save(user));
        AppModel &m = makeModel(user, false);
        EXPECT_TRUE(m.isLoggedIn()); // the first frame has the restored user
        ASSERT_TRUE(fake.waitForRequests(1));
        EXPECT_EQ(fake.lastRequest().header("authorization"), "Bearer tok-1");
        // The wait above shows that the request arrived, not that the model has dealt with the
        // answer.
        settle(100);
        EXPECT_EQ(m.isLoggedIn(), c.signedIn);
        EXPECT_EQ(vault.storedJson().has_value(), c.signedIn);
        // Even a 401 sets no notice here: its text "x" does not name another device, and no
        // deletion was asked for.
        EXPECT_FALSE(m.authError());
        EXPECT_EQ(m.api().sessionToken().has_value(), c.signedIn);
    }
}

TEST_F(AppModelFixture, NoSavedSessionRunsNoLaunchCheck)
{
    vault.setStoredJson(QStringLiteral("{\"email\": 3}")); // does not decode: no session
    const auto restored = run(vault.load());
    EXPECT_FALSE(restored);
    AppModel &m = makeModel(restored);
    EXPECT_FALSE(m.isLoggedIn());
    // The launch check returns before any request when there is no user.
    EXPECT_TRUE(fake.requests().isEmpty());
}

// Signing out by this rule takes a 401, the words of another device's sign-in, and an account that
// is neither "local" nor "email". The cases break one condition at a time.
TEST_F(AppModelFixture, RemoteSignOutRule)
{
    const QByteArray terminated = "{\"error\":\"session_terminated_by_new_device\"}";
    const struct
    {
        int status;
        QByteArray body;
        const char *provider;
        bool signedOut;
    } cases[] = {
        {401, terminated, "google", true},  {401, QByteArray("Phiên đăng nhập đã kết thúc"), "apple", true},
        {401, terminated, "local", false},  {401, terminated, "email", false},
        {403, terminated, "google", false}, {401, "{\"error\":\"expired\"}", "google", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.provider) + " " + std::to_string(c.status));
        model.reset();
        AppModel &m = makeModel(userOf(QStringLiteral("an@x.vn"), QString::fromLatin1(c.provider)));
        // The error is made by hand and passed in directly, so the rule is tested without a
        // request that fails.
        const bool result = run(m.handleRemoteSignOutIfNeeded(
            std::make_exception_ptr(APIError::http(c.status, QString::fromUtf8(c.body)))));
        EXPECT_EQ(result, c.signedOut);
        EXPECT_EQ(m.isLoggedIn(), !c.signedOut);
        // The notice for the sign-in screen comes with the sign-out and is absent when the rule
        // does not apply.
        EXPECT_EQ(m.authError().has_value(), c.signedOut);
    }
    model.reset();
    AppModel &m = makeModel();
    // A transport error carries no HTTP status, so it is turned down before the rule looks at the
    // user.
    EXPECT_FALSE(run(m.handleRemoteSignOutIfNeeded(std::make_exception_ptr(APIError::transport("x")))));
}

// A slow service: two level loads hold all six connections the client opens
// to it. Signing out ends them first, so the service is told at once and the
// session ends, while the service still has not answered one search.
TEST_F(AppModelFixture, SignOutEndsTheLevelLoadsBeforeItTellsTheService)
{
    fake.answerJson("GET", "/api/v1/user/devices", "[]");
    fake.answerJson("GET", "/api/v1/saved", R"({"items":[]})");
    fake.answerJson("GET", "/api/v1/wrongbook", R"({"items":[]})");
    for (const char *search : {"/api/v1/vocab/search", "/api/v1/kanji/search", "/api/v1/grammar/search"})
        fake.answer("GET", search, testing::reply(200, "[]", true));
    fake.answerJson("POST", "/api/v1/auth/logout", R"({"success":true})");
    const UserDTO user = userOf(QStringLiteral("an@x.vn"));
    run(vault.save(user));
    AppModel &m = makeModel(user);
    settle(100);
    m.selectLevel(QStringLiteral("N4"));
    // A QCoro task starts running when called, so both loads are under way without being awaited.
    [[maybe_unused]] auto first = m.loadDeck();
    [[maybe_unused]] auto second = m.loadDeck();
    // Two loads with three searches each make the six held requests.
    ASSERT_TRUE(fake.waitForHeld(6));

    // Started but not yet run to its end, so the test can look at the service while the sign-out
    // is in progress.
    auto signingOut = m.logout();
    ASSERT_TRUE(testing::waitUntil([&] {
        for (const auto &request : fake.requests()) {
            if (request.rawPath == "/api/v1/auth/logout")
                return true;
        }
        return false;
    })) << "the sign-out never reached the service";
    // Six searches still held once the logout has arrived prove that it did not wait for one of
    // them to be answered.
    EXPECT_EQ(fake.heldCount(), 6) << "no search was answered";
    run(std::move(signingOut));
    EXPECT_FALSE(m.isLoggedIn());
    EXPECT_FALSE(vault.storedJson());
    EXPECT_EQ(m.deckCount(), 0) << "an ended load publishes nothing";
}

TEST_F(AppModelFixture, LoginSavesTheSessionAdoptsTheThemeAndAsksForVerification)
{
    fake.answerJson("POST", "/api/v1/auth/login",
                    userJson(QStringLiteral("an@x.vn"), QStringLiteral("local"), QStringLiteral("tok-9"),
                             false, QStringLiteral("fuji-dark")));
    fake.answerJson("POST", "/api/v1/sync/push",
                    R"({"server_time":"2026-03-01T08:00:00Z","logs_accepted":0,"updated_cards":[]})");
    fake.answerJson("POST", "/api/v1/auth/send-code", R"({"dev_code":"123456"})");
    AppModel &m = makeModel();
    bool tokenWhenPublished = false;
    // The token is read inside the signal because the order could not be told afterwards: whoever
    // reacts to the new user by sending a request needs the token in place.
    QObject::connect(&m, &AppModel::userChanged,
                     [&] { tokenWhenPublished = m.api().sessionToken().has_value(); });
    run(m.login(QStringLiteral("an@x.vn"), QStringLiteral("secret")));
    EXPECT_TRUE(m.isLoggedIn());
    EXPECT_TRUE(tokenWhenPublished);
    EXPECT_EQ(m.api().sessionToken(), "tok-9");
    EXPECT_TRUE(vault.storedJson());
    EXPECT_EQ(settings.text(QStringLiteral("tanviro_email")), "an@x.vn");
    EXPECT_EQ(m.themePref(), ThemePref::dark);
    EXPECT_EQ(m.pendingVerificationEmail(), "an@x.vn");
    EXPECT_EQ(m.devVerificationCode(), "123456");
    // Rests on the push answered above, which the login sends before its task ends.
    EXPECT_EQ(m.syncStatus(), SyncStatus::synced);

    QStringList routes;
    for (const auto &request : fake.requests())
        routes.append(QString::fromLatin1(request.method + " " + request.rawPath));
    // The login must come first; the order of the push and the code request is left open.
    EXPECT_EQ(routes.first(), "POST /api/v1/auth/login");
    EXPECT_TRUE(routes.contains("POST /api/v1/sync/push"));
    EXPECT_TRUE(routes.contains("POST /api/v1/auth/send-code"));
    // The account's theme changed the local one, so it is posted back as stored here.
    EXPECT_TRUE(testing::waitUntil([&] {
        // The theme may be posted after login() has returned, so its request is waited for and not
        // looked up once.
        for (const auto &request : fake.requests())
            if (request.rawPath == "/api/v1/user/theme")
                return true;
        return false;
    }));
}

TEST_F(AppModelFixture, FailedLoginSetsTheErrorAndChangesNothingElse)
{
    fake.answerJson("POST", "/api/v1/auth/login", R"({"error":"bad"})", 401);
    AppModel &m = makeModel();
    run(m.login(QStringLiteral("an@x.vn"), QStringLiteral("wrong")));
    EXPECT_FALSE(m.isLoggedIn());
    ASSERT_TRUE(m.authError());
    // Checks just the start of the message, which leaves the rest of its wording free to change.
    EXPECT_TRUE(m.authError()->startsWith(QStringLiteral("Error 401"))) << m.authError()->toStdString();
    EXPECT_FALSE(vault.storedJson());
}

// The account comes back unverified, as in the login test above, but with the provider "google",
// and this time no verification may be pending.
TEST_F(AppModelFixture, ProviderAccountsAreNeverAskedToVerify)
{
    fake.answerJson("POST", "/api/v1/auth/login",
                    userJson(QStringLiteral("g@x.vn"), QStringLiteral("google"), QStringLiteral("t"), false));
    fake.answerJson("POST", "/api/v1/sync/push",
                    R"({"server_time":"2026-03-01T08:00:00Z","logs_accepted":0,"updated_cards":[]})");
    AppModel &m = makeModel();
    run(m.loginOAuth(QStringLiteral("google"), QStringLiteral("g@x.vn"), std::nullopt, std::nullopt,
                     std::nullopt));
    EXPECT_TRUE(m.isLoggedIn());
    EXPECT_FALSE(m.pendingVerificationEmail());
    const nlohmann::json body = nlohmann::json::parse(fake.requests().first().body.toStdString());
    // The arguments given as std::nullopt must be left out of the body, not sent as null.
    EXPECT_FALSE(body.contains("provider_token"));
    EXPECT_FALSE(body.contains("name"));
    EXPECT_FALSE(body.contains("avatar_url"));
    EXPECT_EQ(body["device_type"], "macos");
    EXPECT_EQ(body["os_name"], QSysInfo::prettyProductName().toStdString()) << "the system's own name";
    EXPECT_EQ(body["device_name"], "test-host");
}

TEST_F(AppModelFixture, VerificationAndLogoutWhileSignedOut)
{
    AppModel &m = makeModel();
    const auto verified = outcome(m.verifyEmailCode(QStringLiteral("111111")));
    EXPECT_TRUE(verified.done);
    EXPECT_FALSE(verified.error);
    run(m.logout());
    // Neither call may reach the service without a user, and both must still finish normally.
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_FALSE(m.api().sessionToken());
}

// No answers are registered, and an operation that went on without a user would show up among the
// requests.
TEST_F(AppModelFixture, AccountOperationsWhileSignedOutDoNothing)
{
    AppModel &m = makeModel();
    EXPECT_FALSE(outcome(m.updateProfile(QStringLiteral("An"), std::nullopt)).error);
    EXPECT_FALSE(outcome(m.changePassword(QStringLiteral("a"), QStringLiteral("b"))).error);
    EXPECT_FALSE(outcome(m.revokeDevice(QStringLiteral("D"))).error);
    EXPECT_FALSE(outcome(m.deleteAccount(QStringLiteral("pw"), std::nullopt)).error);
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(AppModelFixture, ProfileUpdateKeepsTheTokenAndFailedPasswordChangeKeepsTheUser)
{
    nlohmann::json updated = nlohmann::json::parse(userJson(QStringLiteral("an@x.vn")).toStdString());
    // The reply carries no token, so the "tok-1" expected below can come only from the user the
    // model already held.
    updated.erase("session_token");
    updated["target_level"] = "N3";
    fake.answerJson("POST", "/api/v1/user/profile", QByteArray::fromStdString(updated.dump()));
    fake.answerJson("POST", "/api/v1/user/password", R"({"error":"wrong"})", 400);
    AppModel &m = makeModel(userOf(QStringLiteral("an@x.vn")));
    // Lets the requests made at launch pass first, so that lastRequest() below is the profile
    // update.
    settle(100);
    const auto profile = outcome(m.updateProfile(std::nullopt, QStringLiteral("N3")));
    EXPECT_FALSE(profile.error);
    EXPECT_EQ(m.user()->targetLevel, "N3");
    EXPECT_EQ(m.user()->sessionToken, "tok-1");
    const nlohmann::json body = nlohmann::json::parse(fake.lastRequest().body.toStdString());
    // The name was not given and must be absent, so that the service is not asked to change it.
    EXPECT_EQ(body, (nlohmann::json{{"email", "an@x.vn"}, {"target_level", "N3"}}));
    ASSERT_TRUE(vault.storedJson());
    // The saved session must follow the update too, or the next launch would restore the old
    // level.
    EXPECT_TRUE(vault.storedJson()->contains("N3"));

    const auto password = outcome(m.changePassword(QStringLiteral("a"), QStringLiteral("b")));
    // The refusal reaches the caller as an error with its status, and the 400 does not end the
    // session.
    ASSERT_TRUE(password.error);
    EXPECT_EQ(password.error->status(), 400);
    EXPECT_TRUE(m.isLoggedIn());
}

} // namespace
} // namespace tanviro
