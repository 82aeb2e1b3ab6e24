/*
 * Exercises VerificationForm against a real AppModel, with scripted server replies and a clock the
 * test moves by hand. Each test starts with a signed-in user and the form already attached to the
 * model, so the ticker is running before the first step. Requests finish asynchronously, so the
 * tests wait for busy to drop before reading the outcome.
 */
#include "auth/verification_form.h"

#include "state/app_model_test_support.h"

namespace tanviro::testing {
namespace {

class VerificationFormTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel(userOf(QStringLiteral("an@example.com")));
        form.setModel(model.get());
    }

    // Steps one second at a time because the ticker arms a single one-second sleep per pass; one
    // large jump could wake it just once.
    void tick(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            clock.advance(std::chrono::seconds(1));
    }

    // Declared in the derived class, so it is destroyed before the members of AppModelFixture.
    VerificationForm form;
};

TEST_F(VerificationFormTest, CodeFilterAndEnablement)
{
    form.setCode(QStringLiteral("12a3-4"));
    EXPECT_EQ(form.code(), QStringLiteral("1234"));
    EXPECT_FALSE(form.canVerify());
    // Seven full-width digits: they count as decimal digits, come out as ASCII, and the seventh is
    // cut.
    form.setCode(QStringLiteral("１２３４５６７"));
    EXPECT_EQ(form.code(), QStringLiteral("123456"));
    EXPECT_TRUE(form.canVerify());
}

TEST_F(VerificationFormTest, AddressLinePrefersPendingEmailAndBreaksTheLine)
{
    // No verification is pending yet, so the line falls back to the user's own address.
    EXPECT_EQ(form.addressLine(), QStringLiteral("A 6-digit code was sent to\nan@example.com"));
    model->setPendingVerificationEmailText(QStringLiteral("new@example.com"));
    EXPECT_EQ(form.addressLine(), QStringLiteral("A 6-digit code was sent to\nnew@example.com"));
    form.later();
    EXPECT_FALSE(model->pendingVerificationEmail());
    EXPECT_TRUE(model->isLoggedIn());
}

TEST_F(VerificationFormTest, RejectedCodeShowsTheBodyUntilTheNextEdit)
{
    model->setPendingVerificationEmailText(QStringLiteral("an@example.com"));
    fake.answer("POST", "/api/v1/auth/verify-code", reply(400, "Wrong code", true));
    form.setCode(QStringLiteral("123456"));
    form.verify();
    EXPECT_TRUE(form.busy());
    EXPECT_FALSE(form.canVerify());
    // The reply is held until releaseNext(), which lets the checks above see the form while its
    // request is still open.
    ASSERT_TRUE(fake.waitForHeld());
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return !form.busy(); }));
    EXPECT_EQ(form.errorText(), QStringLiteral("Wrong code"));
    EXPECT_TRUE(form.code().isEmpty());
    // A single digit is enough, since setCode() clears the error on every call.
    form.setCode(QStringLiteral("1"));
    EXPECT_TRUE(form.errorText().isEmpty());
}

TEST_F(VerificationFormTest, TransportFailureShowsThePlea)
{
    model->setPendingVerificationEmailText(QStringLiteral("an@example.com"));
    fake.answer("POST", "/api/v1/auth/verify-code", dropped());
    form.setCode(QStringLiteral("123456"));
    form.verify();
    ASSERT_TRUE(waitUntil([&] { return !form.busy(); }, 10000));
    // A dropped connection brings no response body to show, so the general text appears instead.
    EXPECT_EQ(form.errorText(), QStringLiteral("Couldn't verify — check your connection and try again."));
}

TEST_F(VerificationFormTest, ResendLocksForSixtySecondsOnTheClock)
{
    model->setPendingVerificationEmailText(QStringLiteral("an@example.com"));
    fake.answerJson("POST", "/api/v1/auth/send-code", R"({"ok":true})");
    form.resend();
    EXPECT_EQ(form.resendIn(), 60);
    EXPECT_EQ(form.resendLabel(), QStringLiteral("Resend code (60s)"));
    form.resend(); // locked: nothing more is sent
    tick(1);
    EXPECT_EQ(form.resendIn(), 59);
    // Together with the first tick this makes 60 steps: 60 - 1 - 59 = 0.
    tick(59);
    EXPECT_EQ(form.resendIn(), 0);
    EXPECT_EQ(form.resendLabel(), QStringLiteral("Resend code"));
    settle();
    const auto sent =
        std::count_if(fake.requests().begin(), fake.requests().end(),
                      [](const RecordedRequest &r) { return r.rawPath == "/api/v1/auth/send-code"; });
    // The second resend() returned while m_resendIn was 60, before reaching the model.
    EXPECT_EQ(sent, 1);
}

} // namespace
} // namespace tanviro::testing
