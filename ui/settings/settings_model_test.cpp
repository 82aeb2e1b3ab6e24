#include "settings/settings_model.h"

#include "state/app_model_test_support.h"

#include <QSignalSpy>

namespace tanviro::testing {
namespace {

const QByteArray kDeletePath = "/api/v1/user/an@example.com";

class SettingsModelTest : public AppModelFixture
{
protected:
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

// One row of the deletion table: the account, what the learner typed, how
// the service answers, and what the page shows afterwards.
struct DeleteCase
{
    const char *name;
    const char *provider;
    const char *typed;
    int status; // 0: no answer expected (nothing is sent)
    const char *reply;
    bool sent;
    const char *sentBody; // the JSON body of the deletion
    const char *error;    // "" for none
    bool signedOutAfter;
    const char *typedAfter;
};

TEST_F(SettingsModelTest, PerformDeleteByProviderAndOutcome)
{
    const DeleteCase cases[] = {
        {"email, empty field", "email", "", 0, "", false, "", "Enter your password to confirm.", false, ""},
        {"local, empty field", "local", "", 0, "", false, "", "Enter your password to confirm.", false, ""},
        {"wrong password", "email", "bad", 403, "Wrong password", true, R"({"password":"bad"})",
         "Wrong password", false, "bad"},
        {"spaces are a password", "local", "  ", 200, "{}", true, R"({"password":"  "})", "", true, ""},
        {"500 without a body", "email", "pw", 500, "", true, R"({"password":"pw"})",
         "Couldn't complete — check your connection and try again.", false, "pw"},
        {"apple", "apple", "", 0, "", false, "", "Sign in with Apple is not available on Linux", false, ""},
    };
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(c.name);
        model.reset();
        AppModel &m = signedIn(QString::fromLatin1(c.provider));
        if (c.status)
            fake.answerJson("DELETE", kDeletePath, c.reply, c.status);
        page.setDeletePwd(QString::fromUtf8(c.typed));
        QSignalSpy busy(&page, &SettingsModel::resettingChanged);
        page.performDelete();
        ASSERT_TRUE(waitUntil([&] { return !page.resetting(); }));
        settle(50);
        EXPECT_EQ(deleteRequests(), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(busy.count(), 2); // busy, then idle again
            const auto request =
                std::find_if(fake.requests().begin(), fake.requests().end(),
                             [](const RecordedRequest &r) { return r.rawPath == kDeletePath; });
            EXPECT_EQ(nlohmann::json::parse(request->body.toStdString()), nlohmann::json::parse(c.sentBody));
        }
        EXPECT_EQ(page.deleteErrorText(), QString::fromUtf8(c.error));
        EXPECT_EQ(page.deletePwd(), QString::fromUtf8(c.typedAfter));
        EXPECT_EQ(m.isLoggedIn(), !c.signedOutAfter);
        EXPECT_FALSE(page.resetting());
    }
}

TEST_F(SettingsModelTest, CancelForgetsTheTypedPasswordAndANewAttemptClearsTheMessage)
{
    signedIn(QStringLiteral("email"));
    fake.answer("DELETE", kDeletePath, reply(403, "Wrong password", true));
    page.setDeletePwd(QStringLiteral("bad"));
    page.performDelete();
    ASSERT_TRUE(fake.waitForHeld());
    EXPECT_TRUE(page.resetting());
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
    EXPECT_EQ(page.deleteErrorText(), QString()); // cleared while the attempt runs
    ASSERT_TRUE(fake.waitForHeld());
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return !page.resetting(); }));
}

TEST_F(SettingsModelTest, DeletionOutlivesItsPage)
{
    AppModel &m = signedIn(QStringLiteral("email"));
    fake.answer("DELETE", kDeletePath, reply(200, "{}", true));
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
    makeModel(UserDTO::fromJson(nlohmann::json::parse(
        userJson(QStringLiteral("an@example.com"), QStringLiteral("local"), QStringLiteral("t"), false)
            .toStdString())));
    page.setModel(model.get());
    EXPECT_TRUE(page.showVerifyEmail());
    model.reset();
    signedIn(QStringLiteral("apple"));
    EXPECT_FALSE(page.passwordAccount());
    EXPECT_FALSE(page.showVerifyEmail());
    run(model->logout());
    EXPECT_FALSE(page.signedIn());
    EXPECT_EQ(page.userName(), QStringLiteral("—"));
    EXPECT_EQ(page.userEmail(), QString());
}

} // namespace
} // namespace tanviro::testing
