/*
 * Drives whole Google sign-ins against a fake OpenID server and a scripted browser, then checks
 * the credential or error that comes out. attemptOf turns a thrown SocialAuthError into a value,
 * and QCoro::waitFor runs the event loop until the attempt is over. The failure cases change the
 * server, the browser or the config before the SocialAuth is built.
 */
#include "platform/account/social_auth.h"
#include "platform/testing/fake_openid_server.h"
#include "platform/testing/scripted_browser.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tanviro {
namespace {

using namespace std::chrono_literals;
using testing::FakeOpenIdServer;
using testing::ScriptedBrowser;
using ErrorKind = SocialAuthError::Kind;

// attemptOf fills exactly one of the two: the credential on success, the error on a
// SocialAuthError.
struct Attempt
{
    std::optional<SocialCredential> credential;
    std::optional<SocialAuthError> error;
};

// The task starts running at the call, not when it is awaited, so a test can hold it and act while
// the sign-in waits. `auth` is held by reference and must outlive the task. Exceptions of other
// types pass through to the waiting test.
QCoro::Task<Attempt> attemptOf(SocialAuth &auth)
{
    Attempt attempt;
    try {
        auto call = auth.signInGoogle();
        attempt.credential = co_await call;
    } catch (const SocialAuthError &error) {
        attempt.error = error;
    }
    co_return attempt;
}

// Rewrites one query item of an address; an empty value removes it.
QUrl withItem(QUrl url, const QString &key, const QString &value)
{
    QUrlQuery query(url);
    // Removing first makes the new value replace the old one instead of standing beside it as a
    // second item.
    query.removeAllQueryItems(key);
    if (!value.isEmpty())
        query.addQueryItem(key, value);
    url.setQuery(query);
    return url;
}

QUrl redirectOf(const QUrl &authorization)
{
    // The redirect address is itself percent-encoded inside the query, so it needs full decoding
    // before it can be parsed as a URL.
    return QUrl(QUrlQuery(authorization).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
}

class GoogleSignIn : public ::testing::Test
{
protected:
    FakeOpenIdServer server;
    ScriptedBrowser browser;
    // Declared last because it is built from the browser and the server; it is also destroyed
    // first, while both still exist.
    SocialAuth auth{browser.opener(), server.config()};

    Attempt run() { return QCoro::waitFor(attemptOf(auth)); }
    // Keeps the event loop running for up to 5 seconds, and returns false if fewer than `count`
    // addresses were opened by then.
    bool waitUntilOpened(qsizetype count = 1)
    {
        return QTest::qWaitFor([&] { return browser.opened().size() >= count; }, 5000);
    }
};

TEST_F(GoogleSignIn, ReturnsTheProfileOfTheIdTokenAfterAVerifiedExchange)
{
    // Attached before the run, since the page may land while the sign-in is still going on.
    QSignalSpy landed(&browser, &ScriptedBrowser::landed);
    const Attempt attempt = run();
    ASSERT_TRUE(attempt.credential) << (attempt.error ? attempt.error->description().toStdString() : "");
    // Equality covers all five fields, and identityToken is the raw token. The check therefore
    // needs makeIdToken to give the same string for the same claims.
    const SocialCredential expected{QStringLiteral("google"), QStringLiteral("an.nguyen@gmail.com"),
                                    QStringLiteral("Nguyễn An"),
                                    FakeOpenIdServer::makeIdToken(FakeOpenIdServer::defaultClaims()),
                                    QStringLiteral("https://lh3.googleusercontent.com/a/an=s96-c")};
    EXPECT_EQ(*attempt.credential, expected);
    EXPECT_EQ(server.verifiedExchanges(), 1) << "the token request carried the verifier of the challenge";

    const QUrlQuery &request = server.lastAuthorization();
    EXPECT_EQ(request.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    // The S256 challenge is a 32-byte SHA-256 digest in unpadded base64url: 256 bits at 6 bits a
    // character take 43 characters.
    EXPECT_EQ(request.queryItemValue(QStringLiteral("code_challenge")).size(), 43);
    EXPECT_EQ(request.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
              QStringLiteral("openid email profile"));
    EXPECT_EQ(redirectOf(browser.opened().constFirst()).host(), QStringLiteral("127.0.0.1"));
    // The browser reads the loopback page on its own connection, which may
    // still be on its way when the token exchange has ended the sign-in.
    ASSERT_TRUE(!landed.isEmpty() || landed.wait(5000));
    EXPECT_EQ(browser.landingStatus(), 200);
    EXPECT_FALSE(auth.isWaiting());
    // One redirect only: the loopback server is gone afterwards.
    EXPECT_EQ(browser.fetchStatus(browser.lastRedirect()), 0);
}

// Each row breaks one step of the exchange and names the kind and the text that must result. Both
// are checked, because different kinds can carry the same text.
TEST(GoogleSignInFailures, EndWithTheCaseOfEachFailure)
{
    struct Case
    {
        const char *name;
        std::function<void(FakeOpenIdServer &, ScriptedBrowser &, GoogleSignInConfig &)> arrange;
        ErrorKind kind;
        QString text;
    };
    // The same words as the fixed text of missingEmail, yet the rows using it expect the kind
    // `provider` with this as its message.
    const QString noProfile = QStringLiteral("Couldn't get email from the account");
    const Case cases[] = {
        {"wrong state",
         [](auto &, auto &b, auto &) {
             b.tamper = [](QUrl u) { return withItem(u, QStringLiteral("state"), QStringLiteral("forged")); };
         },
         ErrorKind::provider, QStringLiteral("Google Sign-In returned an unexpected reply")},
        {"missing code",
         [](auto &, auto &b, auto &) {
             b.tamper = [](QUrl u) { return withItem(u, QStringLiteral("code"), {}); };
         },
         ErrorKind::provider, QStringLiteral("Google Sign-In returned an unexpected reply")},
        {"access denied", [](auto &s, auto &, auto &) { s.denyConsent = true; }, ErrorKind::cancelled,
         QStringLiteral("Sign-in cancelled")},
        {"no ID token", [](auto &s, auto &, auto &) { s.idTokenClaims.reset(); }, ErrorKind::provider,
         noProfile},
        {"no email claim", [](auto &s, auto &, auto &) { s.idTokenClaims->remove(QStringLiteral("email")); },
         ErrorKind::provider, noProfile},
        {"email claim not a text",
         [](auto &s, auto &, auto &) { s.idTokenClaims->insert(QStringLiteral("email"), 7); },
         ErrorKind::provider, noProfile},
        {"token refused", [](auto &s, auto &, auto &) { s.refuseTokens = true; }, ErrorKind::provider,
         QStringLiteral("Token has been expired or revoked.")},
        {"timeout",
         [](auto &, auto &b, auto &c) {
             b.script = ScriptedBrowser::Script::wait;
             // Short, so that the row ends through the timeout soon after the browser leaves the
             // address unanswered.
             c.timeout = 200ms;
         },
         ErrorKind::provider, QStringLiteral("Google Sign-In timed out")},
        {"no browser", [](auto &, auto &b, auto &) { b.script = ScriptedBrowser::Script::refuse; },
         ErrorKind::provider, QStringLiteral("Couldn't open the web browser for Google Sign-In")},
    };
    for (const auto &c : cases) {
        FakeOpenIdServer caseServer;
        ScriptedBrowser caseBrowser;
        GoogleSignInConfig config = caseServer.config();
        // Must come before the SocialAuth is built: that takes its own copy of the config, so a
        // later change to the timeout would not reach it.
        c.arrange(caseServer, caseBrowser, config);
        SocialAuth caseAuth(caseBrowser.opener(), config);
        const Attempt attempt = QCoro::waitFor(attemptOf(caseAuth));
        // Fatal, because the next lines dereference the error; a row without one ends the whole
        // loop.
        ASSERT_TRUE(attempt.error) << c.name;
        EXPECT_EQ(attempt.error->kind(), c.kind) << c.name;
        EXPECT_EQ(attempt.error->description(), c.text) << c.name;
        EXPECT_FALSE(caseAuth.isWaiting()) << c.name;
    }
}

TEST_F(GoogleSignIn, CancelEndsTheWaitAndClosesTheLoopbackServer)
{
    browser.script = ScriptedBrowser::Script::wait;
    auto task = attemptOf(auth);
    // The address must have been opened before the cancel, both to have a sign-in waiting and to
    // have a redirect address to try at the end.
    ASSERT_TRUE(waitUntilOpened());
    EXPECT_TRUE(auth.isWaiting());
    auth.cancel();
    const Attempt attempt = QCoro::waitFor(task);
    ASSERT_TRUE(attempt.error);
    EXPECT_EQ(attempt.error->kind(), ErrorKind::cancelled);
    EXPECT_FALSE(auth.isWaiting());
    // A late redirect finds nobody listening.
    EXPECT_EQ(browser.fetchStatus(redirectOf(browser.opened().constFirst())), 0);
}

TEST_F(GoogleSignIn, ASecondSignInEndsTheWaitingOne)
{
    browser.script = ScriptedBrowser::Script::wait;
    auto first = attemptOf(auth);
    ASSERT_TRUE(waitUntilOpened());
    // Switched only after the first address was opened, so the first sign-in stays waiting and
    // just the second one is followed to its end.
    browser.script = ScriptedBrowser::Script::follow;
    auto second = attemptOf(auth);
    const Attempt firstAttempt = QCoro::waitFor(first);
    ASSERT_TRUE(firstAttempt.error);
    EXPECT_EQ(firstAttempt.error->kind(), ErrorKind::cancelled);
    const Attempt secondAttempt = QCoro::waitFor(second);
    ASSERT_TRUE(secondAttempt.credential);
    // Both sign-ins reached the browser, so the first was ended while waiting rather than before
    // it began.
    EXPECT_EQ(browser.opened().size(), 2);
}

// Covers the two checks that signInGoogle makes before it creates a flow: first the client
// identifier, then the opener.
TEST(GoogleSignInSetup, FailsBeforeAnyBrowserWithoutClientIdOrOpener)
{
    FakeOpenIdServer server;
    ScriptedBrowser browser;
    GoogleSignInConfig config = server.config();
    config.clientId.reset();
    SocialAuth unconfigured(browser.opener(), config);
    EXPECT_FALSE(unconfigured.isGoogleConfigured());
    Attempt attempt = QCoro::waitFor(attemptOf(unconfigured));
    ASSERT_TRUE(attempt.error);
    EXPECT_EQ(attempt.error->kind(), ErrorKind::provider);
    EXPECT_EQ(attempt.error->description(),
              QStringLiteral("Google Sign-In missing TANVIRO_GOOGLE_CLIENT_ID"));
    EXPECT_TRUE(browser.opened().isEmpty());

    config.clientId = QString(); // present, even empty
    // nullptr makes an empty std::function. The empty identifier still counts as configured, so
    // the attempt gets past the first check and fails on the opener.
    SocialAuth windowless(nullptr, config);
    EXPECT_TRUE(windowless.isGoogleConfigured());
    attempt = QCoro::waitFor(attemptOf(windowless));
    ASSERT_TRUE(attempt.error);
    EXPECT_EQ(attempt.error->description(), QStringLiteral("No window available for Google Sign-In"));
}

TEST(SocialAuthErrorText, GivesTheCarriedOrFixedText)
{
    EXPECT_EQ(SocialAuthError::provider(QStringLiteral("Boom")).description(), QStringLiteral("Boom"));
    EXPECT_EQ(SocialAuthError::cancelled().description(), QStringLiteral("Sign-in cancelled"));
    EXPECT_EQ(SocialAuthError::missingEmail().description(),
              QStringLiteral("Couldn't get email from the account"));
    EXPECT_EQ(SocialAuthError::noToken().description(), QStringLiteral("Couldn't get identity token"));
    // The temporary error lives until the comparison is over, which keeps the pointer from what()
    // valid.
    EXPECT_STREQ(SocialAuthError::provider(QStringLiteral("Boom")).what(), "Boom");
}

} // namespace
} // namespace tanviro
