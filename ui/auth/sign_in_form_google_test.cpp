/*
 * Runs the Google button from tap to signed-in model, with a scripted browser and a loopback
 * identity provider in place of the real ones. The browser's script decides whether the flow
 * completes or hangs, and the provider's claims decide what the profile holds. Tests wait on the
 * form's busy flag or on the state of SocialAuth, then look at the recorded requests to see
 * whether the service was called.
 */
#include "auth/sign_in_form.h"
#include "platform/account/social_auth.h"
#include "platform/testing/fake_openid_server.h"
#include "platform/testing/scripted_browser.h"

#include "state/app_model_test_support.h"

#include <QSignalSpy>

#include <memory>

namespace tanviro::testing {
namespace {

// "Continue with Google" when Google sign-in is configured: the browser flow
// against the loopback provider, then the service's social sign-in.
class GoogleTapTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        form->setModel(model.get());
        form->setSocialAuth(&auth);
    }

    // Gives the first login request, or null when none was sent, which is how the tests prove that
    // a failed flow stops before the service.
    const RecordedRequest *login() const
    {
        for (const auto &request : fake.requests()) {
            if (request.rawPath == "/api/v1/auth/login")
                return &request;
        }
        return nullptr;
    }

    // The order matters: auth is built from the browser and the provider, and the form goes first
    // at the end, while the SocialAuth that its destructor may cancel still exists.
    FakeOpenIdServer provider;
    ScriptedBrowser browser;
    SocialAuth auth{browser.opener(), provider.config()};
    std::unique_ptr<SignInForm> form = std::make_unique<SignInForm>();
};

TEST_F(GoogleTapTest, SignsInWithTheIdTokenAndAvatarOfTheProfile)
{
    fake.answerJson("POST", "/api/v1/auth/login",
                    userJson(QStringLiteral("an.nguyen@gmail.com"), QStringLiteral("google")));
    // An old error is planted so that the tap can be seen to clear it, before any reply arrives.
    model->setAuthErrorText(QStringLiteral("old"));
    QSignalSpy sheets(form.get(), &SignInForm::socialSheetRequested);
    form->googleTap();
    EXPECT_TRUE(form->busy());
    EXPECT_TRUE(form->googleWaiting());
    EXPECT_TRUE(form->errorText().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !form->busy(); }));
    // No fallback sheet was asked for, so the browser route was really taken.
    EXPECT_EQ(sheets.count(), 0);
    EXPECT_FALSE(form->googleWaiting());
    EXPECT_TRUE(model->isLoggedIn());
    const RecordedRequest *request = login();
    ASSERT_NE(request, nullptr);
    const auto body = nlohmann::json::parse(request->body.toStdString());
    EXPECT_EQ(body["provider"], "google");
    EXPECT_EQ(body["email"], "an.nguyen@gmail.com");
    EXPECT_EQ(body["name"], "Nguyễn An");
    EXPECT_EQ(body["provider_token"],
              FakeOpenIdServer::makeIdToken(FakeOpenIdServer::defaultClaims()).toStdString());
    EXPECT_EQ(body["avatar_url"], "https://lh3.googleusercontent.com/a/an=s96-c");
}

TEST_F(GoogleTapTest, CancelEndsQuietlyAndAFailureShowsItsText)
{
    // With this script the flow stays pending after the browser opens, which leaves time for a
    // second tap and a cancel.
    browser.script = ScriptedBrowser::Script::wait;
    form->googleTap();
    ASSERT_TRUE(waitUntil([&] { return browser.opened().size() == 1; }));
    form->googleTap(); // nothing while busy
    form->cancelGoogle();
    ASSERT_TRUE(waitUntil([&] { return !form->busy(); }));
    EXPECT_FALSE(form->googleWaiting());
    EXPECT_TRUE(form->errorText().isEmpty());
    // Still one page, so the tap made while busy opened nothing.
    EXPECT_EQ(browser.opened().size(), 1);

    browser.script = ScriptedBrowser::Script::follow;
    // The browser part now succeeds, but the ID token lacks an e-mail, so the flow fails with a
    // text of its own.
    provider.idTokenClaims->remove(QStringLiteral("email"));
    form->googleTap();
    ASSERT_TRUE(waitUntil([&] { return !form->busy(); }));
    EXPECT_EQ(form->errorText(), QStringLiteral("Couldn't get email from the account"));
    // Covers both halves of the test: neither the cancelled nor the failed flow reached the
    // service.
    EXPECT_EQ(login(), nullptr);
}

TEST_F(GoogleTapTest, AFormThatGoesAwayEndsItsWaitAndTakesNoOutcome)
{
    browser.script = ScriptedBrowser::Script::wait;
    form->googleTap();
    ASSERT_TRUE(waitUntil([&] { return auth.isWaiting(); }));
    // The form's destructor cancels the wait; nobody calls cancelGoogle() here.
    form.reset();
    EXPECT_TRUE(waitUntil([&] { return !auth.isWaiting(); }));
    EXPECT_EQ(login(), nullptr);
}

} // namespace
} // namespace tanviro::testing
