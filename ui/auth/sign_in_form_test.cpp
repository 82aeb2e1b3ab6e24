/*
 * Checks the sign-in form, and the e-mail fallback sheet that shares its busy flag, against a fake
 * service and a real model. SetUp() gives the form a model but no SocialAuth, so a Google tap here
 * leads to the fallback sheet. Tests fill in the texts, submit, wait for the flag to drop and then
 * inspect the recorded request, the model or the signals.
 */
#include "auth/sign_in_form.h"
#include "auth/social_email_form.h"

#include "state/app_model_test_support.h"

#include <QSignalSpy>

namespace tanviro::testing {
namespace {

class SignInFormTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        form.setModel(model.get());
    }

    nlohmann::json lastBody() const { return nlohmann::json::parse(fake.lastRequest().body.toStdString()); }

    SignInForm form;
};

TEST_F(SignInFormTest, EnablementFollowsEmailPasswordAndBusy)
{
    EXPECT_FALSE(form.canSubmit());
    EXPECT_FALSE(form.showEmailHint());
    // Blanks alone are text that is not a valid address, so the hint shows, whereas the empty
    // field above shows none.
    form.setEmail(QStringLiteral("   "));
    EXPECT_TRUE(form.showEmailHint());
    // The outer spaces and capitals do not matter, as the rule normalises before it matches. Only
    // the password is missing now.
    form.setEmail(QStringLiteral(" An@Example.com "));
    EXPECT_FALSE(form.showEmailHint());
    EXPECT_FALSE(form.canSubmit());
    form.setPassword(QStringLiteral("x"));
    EXPECT_TRUE(form.canSubmit());
    EXPECT_EQ(form.submitLabel(), QStringLiteral("Sign in"));
    form.setIsRegister(true);
    EXPECT_EQ(form.submitLabel(), QStringLiteral("Create account"));
    // Set directly, without a request: busy overrides both the valid texts and the register label.
    form.setBusy(true);
    EXPECT_FALSE(form.canSubmit());
    EXPECT_EQ(form.submitLabel(), QStringLiteral("Processing…"));
}

TEST_F(SignInFormTest, SignInSendsNormalisedEmailAndTypedPassword)
{
    // Held back, so that the second submit() surely falls within the first request.
    fake.answer("POST", "/api/v1/auth/login", reply(200, userJson(QStringLiteral("an@example.com")), true));
    form.setEmail(QStringLiteral(" \tAn@Example.COM "));
    form.setPassword(QStringLiteral(" p "));
    form.submit();
    EXPECT_TRUE(form.busy());
    ASSERT_TRUE(fake.waitForHeld());
    form.submit(); // a second tap while busy sends nothing
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return !form.busy(); }));
    // Searched by path instead of taking the last request, so other calls recorded around the
    // sign-in do not matter.
    const auto login =
        std::find_if(fake.requests().begin(), fake.requests().end(),
                     [](const RecordedRequest &r) { return r.rawPath == "/api/v1/auth/login"; });
    ASSERT_NE(login, fake.requests().end());
    const auto body = nlohmann::json::parse(login->body.toStdString());
    EXPECT_EQ(body["email"], "an@example.com");
    // The blanks survive: a password is never trimmed, since they may be part of it.
    EXPECT_EQ(body["password"], " p ");
    EXPECT_TRUE(model->isLoggedIn());
}

TEST_F(SignInFormTest, RefusedSignInShowsTheModelsErrorAndKeepsTexts)
{
    // The refusal comes as an HTTP error, and the form learns of it only through the model's error
    // text.
    fake.answerJson("POST", "/api/v1/auth/login", R"({"detail":"Wrong password"})", 401);
    QSignalSpy errorSpy(&form, &SignInForm::errorTextChanged);
    form.setEmail(QStringLiteral("an@example.com"));
    form.setPassword(QStringLiteral("bad"));
    form.submit();
    ASSERT_TRUE(waitUntil([&] { return !form.busy(); }));
    EXPECT_FALSE(form.errorText().isEmpty());
    // At least one, not exactly one, because the model may change its error more than once in a
    // sign-in.
    EXPECT_GE(errorSpy.count(), 1);
    EXPECT_EQ(form.password(), QStringLiteral("bad"));
    EXPECT_FALSE(model->isLoggedIn());
}

TEST_F(SignInFormTest, RegisterSendsTrimmedName)
{
    fake.answerJson("POST", "/api/v1/auth/register", userJson(QStringLiteral("an@example.com")));
    form.setIsRegister(true);
    form.setEmail(QStringLiteral("an@example.com"));
    form.setPassword(QStringLiteral("secret1"));
    // Has both spaces and a tab around the name; only "An" may arrive.
    form.setName(QStringLiteral("  An \t"));
    form.submit();
    ASSERT_TRUE(waitUntil([&] { return !form.busy(); }));
    const auto reg =
        std::find_if(fake.requests().begin(), fake.requests().end(),
                     [](const RecordedRequest &r) { return r.rawPath == "/api/v1/auth/register"; });
    ASSERT_NE(reg, fake.requests().end());
    EXPECT_EQ(nlohmann::json::parse(reg->body.toStdString())["name"], "An");
}

TEST_F(SignInFormTest, SocialTapsClearTheErrorAndAskForTheSheet)
{
    // Stands for the error of an earlier attempt, which the tap must remove.
    model->setAuthErrorText(QStringLiteral("old"));
    QSignalSpy sheets(&form, &SignInForm::socialSheetRequested);
    form.appleTap();
    EXPECT_TRUE(form.errorText().isEmpty());
    // The flag is raised by hand to show that the Google tap is ignored. Of the three taps, two
    // ask for a sheet: Apple and the second Google one.
    form.setBusy(true);
    form.googleTap(); // nothing while busy
    form.setBusy(false);
    form.googleTap();
    ASSERT_EQ(sheets.count(), 2);
    EXPECT_EQ(sheets.at(0).at(0).toString(), QStringLiteral("apple"));
    EXPECT_EQ(sheets.at(1).at(0).toString(), QStringLiteral("google"));
}

TEST_F(SignInFormTest, FallbackSheetSendsNoTokenAndClosesWhenSignedIn)
{
    fake.answerJson("POST", "/api/v1/auth/login",
                    userJson(QStringLiteral("an@icloud.com"), QStringLiteral("apple")));
    SocialEmailForm sheet;
    sheet.setForm(&form);
    sheet.setProvider(QStringLiteral("apple"));
    EXPECT_EQ(sheet.title(), QStringLiteral("Sign in with Apple"));
    EXPECT_EQ(sheet.emailTitle(), QStringLiteral("Email Apple ID / iCloud"));
    // The sheet has an e-mail text of its own, still empty at this point.
    EXPECT_FALSE(sheet.canSubmit());
    sheet.setEmail(QStringLiteral(" An@iCloud.com "));
    // A name of blanks only must count as no name at all.
    sheet.setName(QStringLiteral("   "));
    QSignalSpy closed(&sheet, &SocialEmailForm::closeRequested);
    sheet.submit();
    // The sheet reports busy during its own request, and the wait below watches the form's flag,
    // as the two share it.
    EXPECT_TRUE(sheet.busy());
    ASSERT_TRUE(waitUntil([&] { return !form.busy(); }));
    // Already counted when the flag has dropped, so the close request does not come later than the
    // end of the busy state.
    EXPECT_EQ(closed.count(), 1);
    const auto login =
        std::find_if(fake.requests().begin(), fake.requests().end(),
                     [](const RecordedRequest &r) { return r.rawPath == "/api/v1/auth/login"; });
    ASSERT_NE(login, fake.requests().end());
    const auto body = nlohmann::json::parse(login->body.toStdString());
    EXPECT_EQ(body["email"], "an@icloud.com");
    EXPECT_EQ(body["provider"], "apple");
    // The learner only typed an address here, so there is no provider token to send.
    EXPECT_FALSE(body.contains("provider_token"));
    // Accepts a body without a name as well as one with a null name; only a real value fails.
    EXPECT_FALSE(body.contains("name") && !body["name"].is_null());
}

TEST_F(SignInFormTest, FallbackSheetStaysOpenOnRefusal)
{
    fake.answerJson("POST", "/api/v1/auth/login", R"({"detail":"no"})", 403);
    SocialEmailForm sheet;
    sheet.setForm(&form);
    // No provider was set, so the title shows that the sheet starts out as Google.
    EXPECT_EQ(sheet.title(), QStringLiteral("Sign in with Google"));
    sheet.setEmail(QStringLiteral("an@gmail.com"));
    QSignalSpy closed(&sheet, &SocialEmailForm::closeRequested);
    sheet.submit();
    ASSERT_TRUE(waitUntil([&] { return !form.busy(); }));
    // A refusal keeps the sheet open, with the reason in its error line and the address ready for
    // another try.
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(sheet.errorText().isEmpty());
}

} // namespace
} // namespace tanviro::testing
