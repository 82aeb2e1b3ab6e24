/*
 * Runs SettingsModel with a real AppModel against a fake service, and for provider accounts
 * against a loopback sign-in server with a scripted browser. A table covers deletion by provider
 * and outcome, checking the request sent as well as what the page shows. The other tests hold a
 * reply back, or sign out in the middle, to reach the states between start and end: busy, page
 * destroyed, user gone. Waiting for resetting to drop is enough to read the result, because the
 * model clears that flag last.
 */
#include "settings/settings_model.h"

#include "platform/account/social_auth.h"
#include "platform/testing/fake_openid_server.h"
#include "platform/testing/scripted_browser.h"
#include "state/app_model_test_support.h"

#include <QSignalSpy>

namespace tanviro::testing {
namespace {

const QByteArray kDeletePath = "/api/v1/user/an@example.com";

class SettingsModelTest : public AppModelFixture
{
protected:
    // Start-up traffic is let through and then cleared, so deleteRequests and the searches over
    // requests see only the test's own calls. The provider decides which proof performDelete asks
    // for.
    AppModel &signedIn(const QString &provider)
    {
        fake.answerJson("POST", "/api/v1/sync/push",
                        R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":0,"updated_cards":[]})");
        makeModel(userOf(QStringLiteral("an@example.com"), provider));
        settle(100);
        fake.clear();
        page.setModel(model.get());
        return *model;
    }

    qsizetype deleteRequests() const
    {
        return std::count_if(fake.requests().begin(), fake.requests().end(),
                             [](const RecordedRequest &r) { return r.rawPath == kDeletePath; });
    }

    SettingsModel page;
};

// How the fresh sign-in of a social account goes.
enum class Fresh {
    none,      // a password account: no sign-in
    flow,      // through the browser against the loopback provider, with `freshEmail`
    declined,  // the learner declines on the provider's page
    tokenless, // a credential for `freshEmail` without an identity token
};

// One row of the deletion table: the account, what the learner typed or how
// the fresh sign-in went, how the service answers, and what the page shows.
struct DeleteCase
{
    const char *name;
    const char *provider;
    const char *typed;
    Fresh fresh;
    // Becomes the email claim of the identity token for flow, or the credential's address for
    // tokenless.
    const char *freshEmail;
    int status; // the service's answer to the deletion; 0: nothing may be sent
    const char *reply;
    const char *error; // "" for none
    bool signedOutAfter;
    const char *typedAfter;
};

// Walks each row through a whole deletion. "wrong password", for example, sends
// {"password":"bad"}, gets 403, shows the reply's text, and keeps both the sign-in and the typed
// "bad".
TEST_F(SettingsModelTest, PerformDeleteByProviderAndOutcome)
{
    const char *generic = "Couldn't complete — check your connection and try again.";
    const DeleteCase cases[] = {
        {"email, empty field", "email", "", Fresh::none, "", 0, "", "Enter your password to confirm.", false,
         ""},
        {"local, empty field", "local", "", Fresh::none, "", 0, "", "Enter your password to confirm.", false,
         ""},
        {"wrong password", "email", "bad", Fresh::none, "", 403, "Wrong password", "Wrong password", false,
         "bad"},
        {"spaces are a password", "local", "  ", Fresh::none, "", 200, "{}", "", true, ""},
        {"500 without a body", "email", "pw", Fresh::none, "", 500, "", generic, false, "pw"},
        {"google, same address in capitals", "google", "", Fresh::flow, "AN@Example.COM", 200, "{}", "", true,
         ""},
        {"google, another address", "google", "", Fresh::flow, "someone@gmail.com", 0, "",
         "Re-authenticated account doesn't match.", false, ""},
        {"google, address with a space", "google", "", Fresh::flow, "an@example.com ", 0, "",
         "Re-authenticated account doesn't match.", false, ""},
        {"google, declined", "google", "", Fresh::declined, "", 0, "", "", false, ""},
        {"google, no identity token", "google", "", Fresh::tokenless, "an@example.com", 200, "{}", "", true,
         ""},
        {"another provider takes the Google path", "facebook", "", Fresh::flow, "an@example.com", 200, "{}",
         "", true, ""},
        {"google, service refuses", "google", "", Fresh::flow, "an@example.com", 500, "", generic, false, ""},
        {"apple", "apple", "", Fresh::none, "", 0, "", "Sign in with Apple is not available on Linux", false,
         ""},
    };
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Destroying the old model turns the page's pointer null, so setModel in signedIn connects
        // the new one even if it gets the same address.
        model.reset();
        AppModel &m = signedIn(QString::fromLatin1(c.provider));
        FakeOpenIdServer provider;
        ScriptedBrowser browser;
        SocialAuth auth(browser.opener(), provider.config());
        page.setSocialAuth(&auth);
        page.setProviderSignIn(nullptr);
        QJsonObject claims = FakeOpenIdServer::defaultClaims();
        claims[QStringLiteral("email")] = QString::fromUtf8(c.freshEmail);
        provider.idTokenClaims = claims;
        provider.denyConsent = c.fresh == Fresh::declined;
        if (c.fresh == Fresh::tokenless) {
            const QString email = QString::fromUtf8(c.freshEmail);
            // The coroutine reads email from the lambda object. That object lives in a
            // std::function copied into the deletion's frame, so email stays valid while the
            // sign-in runs.
            page.setProviderSignIn([email](QString) -> QCoro::Task<SocialCredential> {
                co_return SocialCredential{QStringLiteral("google"), email, std::nullopt, std::nullopt,
                                           std::nullopt};
            });
        }
        if (c.status)
            fake.answerJson("DELETE", kDeletePath, c.reply, c.status);
        page.setDeletePwd(QString::fromUtf8(c.typed));
        QSignalSpy busy(&page, &SettingsModel::resettingChanged);
        page.performDelete();
        ASSERT_TRUE(waitUntil([&] { return !page.resetting(); }, 10000));
        // Gives a stray second request time to arrive before the count.
        settle(50);
        EXPECT_EQ(deleteRequests(), c.status ? 1 : 0);
        // Rows with status 0 include the empty-field ones, which return before the busy flag is
        // set, so the two changes are expected only here.
        if (c.status) {
            EXPECT_EQ(busy.count(), 2); // busy, then idle again
            nlohmann::json expected = nlohmann::json::object();
            if (c.fresh == Fresh::none)
                expected["password"] = c.typed;
            // Compares with a token built again from the same claims, so makeIdToken must give
            // equal text for equal claims.
            if (c.fresh == Fresh::flow)
                expected["provider_token"] = FakeOpenIdServer::makeIdToken(claims).toStdString();
            const auto request =
                std::find_if(fake.requests().begin(), fake.requests().end(),
                             [](const RecordedRequest &r) { return r.rawPath == kDeletePath; });
            EXPECT_EQ(nlohmann::json::parse(request->body.toStdString()), expected);
        }
        EXPECT_EQ(page.deleteErrorText(), QString::fromUtf8(c.error));
        EXPECT_EQ(page.deletePwd(), QString::fromUtf8(c.typedAfter));
        EXPECT_EQ(m.isLoggedIn(), !c.signedOutAfter);
        EXPECT_FALSE(page.resetting());
        // auth ends with this pass of the loop, so the page lets go of it first.
        page.setSocialAuth(nullptr);
    }
}

TEST_F(SettingsModelTest, SignedOutDuringTheFreshSignInDeletesNothing)
{
    AppModel &m = signedIn(QStringLiteral("google"));
    page.setProviderSignIn([&m](QString) -> QCoro::Task<SocialCredential> {
        auto signingOut = m.logout();
        co_await signingOut;
        co_return SocialCredential{QStringLiteral("google"), QStringLiteral("an@example.com"), std::nullopt,
                                   QStringLiteral("tok"), std::nullopt};
    });
    page.performDelete();
    ASSERT_TRUE(waitUntil([&] { return !page.resetting(); }));
    EXPECT_EQ(page.deleteErrorText(), QStringLiteral("Re-authenticated account doesn't match."));
    EXPECT_EQ(deleteRequests(), 0);
}

TEST_F(SettingsModelTest, CancelForgetsTheTypedPasswordAndANewAttemptClearsTheMessage)
{
    signedIn(QStringLiteral("email"));
    fake.answer("DELETE", kDeletePath, reply(403, "Wrong password", true));
    page.setDeletePwd(QStringLiteral("bad"));
    page.performDelete();
    ASSERT_TRUE(fake.waitForHeld());
    EXPECT_TRUE(page.resetting());
    // The first reply is still held, so resetting is true and performDelete returns at once; the
    // count of 1 below proves it.
    page.performDelete(); // busy: nothing more is sent
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return !page.resetting(); }));
    EXPECT_EQ(deleteRequests(), 1);
    EXPECT_EQ(page.deleteErrorText(), QStringLiteral("Wrong password"));
    page.cancelDelete();
    EXPECT_EQ(page.deletePwd(), QString());

    fake.answer("DELETE", kDeletePath, reply(403, "Wrong password", true));
    page.setDeletePwd(QStringLiteral("again"));
    page.performDelete();
    // Read right after the call, before any answer is released, so only performDelete itself can
    // have cleared the earlier message.
    EXPECT_EQ(page.deleteErrorText(), QString()); // cleared while the attempt runs
    ASSERT_TRUE(fake.waitForHeld());
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return !page.resetting(); }));
}

TEST_F(SettingsModelTest, DeletionOutlivesItsPage)
{
    AppModel &m = signedIn(QStringLiteral("email"));
    fake.answer("DELETE", kDeletePath, reply(200, "{}", true));
    // The page needs its own owner to be destroyed while the request is held. finishDelete then
    // finds a null page and returns, while the sign-out shows that the AppModel completed the
    // deletion.
    auto page2 = std::make_unique<SettingsModel>();
    page2->setModel(&m);
    page2->setDeletePwd(QStringLiteral("pw"));
    page2->performDelete();
    ASSERT_TRUE(fake.waitForHeld());
    page2.reset();
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return !m.isLoggedIn(); }));
}

TEST_F(SettingsModelTest, ResetIsBusyUntilTheModelsResetReturns)
{
    AppModel &m = signedIn(QStringLiteral("google"));
    // Held, so the busy flag can be seen and a second call tried before the reset returns.
    fake.answer("POST", "/api/v1/user/an@example.com/reset", reply(200, "{}", true));
    page.resetProgress();
    EXPECT_TRUE(page.resetting());
    ASSERT_TRUE(fake.waitForHeld());
    page.resetProgress(); // busy: no second reset
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return !page.resetting(); }));
    settle(50);
    const auto resets =
        std::count_if(fake.requests().begin(), fake.requests().end(), [](const RecordedRequest &r) {
            return r.rawPath == "/api/v1/user/an@example.com/reset";
        });
    EXPECT_EQ(resets, 1);
    // Resetting progress keeps the account, unlike a deletion.
    EXPECT_TRUE(m.isLoggedIn());
}

TEST_F(SettingsModelTest, AccountRowsFollowProviderAndVerification)
{
    signedIn(QStringLiteral("email"));
    EXPECT_TRUE(page.signedIn());
    EXPECT_EQ(page.userName(), QStringLiteral("An"));
    EXPECT_TRUE(page.passwordAccount());
    EXPECT_FALSE(page.showVerifyEmail()); // verified
    model.reset();
    // The same address again, now as a "local" account with its last argument false, which makes
    // it unverified; "local" counts as a password account like "email".
    makeModel(UserDTO::fromJson(nlohmann::json::parse(
        userJson(QStringLiteral("an@example.com"), QStringLiteral("local"), QStringLiteral("t"), false)
            .toStdString())));
    page.setModel(model.get());
    EXPECT_TRUE(page.showVerifyEmail());
    model.reset();
    signedIn(QStringLiteral("apple"));
    EXPECT_FALSE(page.passwordAccount());
    EXPECT_FALSE(page.showVerifyEmail());
    // No setModel is needed after the sign-out: the getters read the user live and fall back to a
    // dash and an empty address.
    run(model->logout());
    EXPECT_FALSE(page.signedIn());
    EXPECT_EQ(page.userName(), QStringLiteral("—"));
    EXPECT_EQ(page.userEmail(), QString());
}

} // namespace
} // namespace tanviro::testing
