/*
 * Runs the reset sheet against a fake service, with a real model and sign-in form behind it.
 * SetUp() joins the three, and the tests then script replies, submit and wait in finished() for
 * the form's shared flag to drop. They cover the full path through the steps, a refused code
 * followed by a resend, reopening, and a sheet destroyed in mid-request.
 */
#include "auth/password_reset_form.h"
#include "auth/sign_in_form.h"

#include "state/app_model_test_support.h"

#include <QSignalSpy>

namespace tanviro::testing {
namespace {

class PasswordResetFormTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        signIn.setModel(model.get());
        sheet.setForm(&signIn);
        sheet.open();
    }

    nlohmann::json lastBody() const { return nlohmann::json::parse(fake.lastRequest().body.toStdString()); }

    // run() clears the flag and updates the sheet with no suspension in between, so once this
    // returns true the step and message are settled too.
    bool finished()
    {
        return waitUntil([&] { return !signIn.busy(); });
    }

    // The sheet is declared after the form it points to and is therefore destroyed before it.
    SignInForm signIn;
    PasswordResetForm sheet;
};

TEST_F(PasswordResetFormTest, ThreeStepsWithNormalisedAddressAndTrimmedCode)
{
    fake.answerJson("POST", "/api/v1/auth/forgot-password", R"({"ok":true})");
    fake.answerJson("POST", "/api/v1/auth/reset-password", R"({"ok":true})");
    EXPECT_FALSE(sheet.canSubmit());
    signIn.setEmail(QStringLiteral("  An@Example.com "));
    ASSERT_TRUE(sheet.canSubmit());
    sheet.submit();
    // Read right after submit(), before waiting: the flag is set synchronously, so the label and
    // canSubmit() change at once.
    EXPECT_EQ(sheet.submitLabel(), QStringLiteral("Processing…"));
    EXPECT_FALSE(sheet.canSubmit());
    ASSERT_TRUE(finished());
    EXPECT_EQ(lastBody()["email"], "an@example.com");
    EXPECT_EQ(sheet.step(), 1);
    EXPECT_EQ(sheet.message(), QStringLiteral("Code sent to an@example.com"));
    EXPECT_FALSE(sheet.messageIsError());

    // Six characters as typed, counting the space, so the five-letter password alone holds
    // canSubmit() back. The request below carries the trimmed "12345".
    sheet.setCode(QStringLiteral(" 12345"));
    sheet.setNewPassword(QStringLiteral("abcde"));
    EXPECT_FALSE(sheet.canSubmit());
    sheet.setNewPassword(QStringLiteral("abcdef"));
    ASSERT_TRUE(sheet.canSubmit());
    sheet.submit();
    ASSERT_TRUE(finished());
    EXPECT_EQ(lastBody()["code"], "12345");
    EXPECT_EQ(lastBody()["new_password"], "abcdef");
    EXPECT_EQ(sheet.step(), 2);
    // The success step carries no message: submit() cleared the earlier "Code sent" text and the
    // last step sets none.
    EXPECT_TRUE(sheet.message().isEmpty());

    QSignalSpy close(&sheet, &PasswordResetForm::closeRequested);
    EXPECT_EQ(sheet.submitLabel(), QStringLiteral("Sign in"));
    sheet.submit();
    EXPECT_EQ(close.count(), 1);
    // A finished reset does not sign in; the learner still does that in the sign-in form.
    EXPECT_FALSE(model->isLoggedIn());
}

TEST_F(PasswordResetFormTest, FailureTurnsRedAndResendTurnsGreen)
{
    fake.answerJson("POST", "/api/v1/auth/forgot-password", R"({"ok":true})");
    signIn.setEmail(QStringLiteral("an@example.com"));
    sheet.submit();
    ASSERT_TRUE(finished());
    // The body "bad code" never reaches the learner, because the wording is chosen from the status
    // 401.
    fake.answer("POST", "/api/v1/auth/reset-password", reply(401, "bad code"));
    sheet.setCode(QStringLiteral("123456"));
    sheet.setNewPassword(QStringLiteral("secret"));
    sheet.submit();
    ASSERT_TRUE(finished());
    EXPECT_EQ(sheet.step(), 1);
    EXPECT_TRUE(sheet.messageIsError());
    EXPECT_EQ(sheet.message(), QStringLiteral("Incorrect code — check the email again"));
    EXPECT_EQ(sheet.code(), QStringLiteral("123456"));
    sheet.resend();
    ASSERT_TRUE(finished());
    EXPECT_FALSE(sheet.messageIsError());
    EXPECT_EQ(sheet.message(), QStringLiteral("New code sent to an@example.com"));
    // Resending replaces only the message, so the code typed earlier is still there.
    EXPECT_EQ(sheet.code(), QStringLiteral("123456"));
}

TEST_F(PasswordResetFormTest, ReopeningStartsOverButKeepsTheEmail)
{
    fake.answerJson("POST", "/api/v1/auth/forgot-password", R"({"ok":true})");
    signIn.setEmail(QStringLiteral("an@example.com"));
    sheet.submit();
    ASSERT_TRUE(finished());
    sheet.setCode(QStringLiteral("1"));
    sheet.open();
    EXPECT_EQ(sheet.step(), 0);
    EXPECT_TRUE(sheet.code().isEmpty());
    EXPECT_TRUE(sheet.message().isEmpty());
    EXPECT_EQ(signIn.email(), QStringLiteral("an@example.com"));
}

TEST_F(PasswordResetFormTest, OutcomeOfARequestThatOutlivesTheSheetIsDropped)
{
    // The reply is held back until releaseNext(), which leaves time to destroy the sheet while its
    // request is in flight.
    fake.answer("POST", "/api/v1/auth/forgot-password", reply(200, "{}", true));
    signIn.setEmail(QStringLiteral("an@example.com"));
    auto doomed = std::make_unique<PasswordResetForm>();
    doomed->setForm(&signIn);
    doomed->submit();
    ASSERT_TRUE(fake.waitForHeld());
    doomed.reset();
    fake.releaseNext();
    // The form's flag must drop even though the sheet is gone, or the whole sign-in screen would
    // stay blocked.
    EXPECT_TRUE(finished());
}

} // namespace
} // namespace tanviro::testing
