// Quitting by a signal waits for what quitting by the window waits for, and
// the application state ends cleanly while a request it awaits is still out.
#include "state/app_model_test_support.h"

#include "platform/files/app_paths.h"
#include "stores/streak_store.h"
#include "stores/sync_store.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::reply;
using testing::run;
using testing::userOf;
using testing::waitUntil;
using testing::wordCard;

TEST(Quitting, AGradeThenSigtermLeavesTheLogInTheQueueFileAndStatusZero)
{
    QTemporaryDir dir;
    QProcess program;
    program.start(QStringLiteral(GRADE_THEN_TERMINATE), {dir.path()});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().constData();
    EXPECT_EQ(program.exitCode(), 0);

    QFile queue(AppPaths::under(dir.path()).pendingSyncFile());
    ASSERT_TRUE(queue.open(QIODevice::ReadOnly));
    const auto logs = nlohmann::json::parse(queue.readAll().toStdString());
    ASSERT_EQ(logs.size(), 1u) << logs.dump();
    EXPECT_EQ(logs[0]["item_key"], "vocab:1") << logs.dump();
}

// One request the model awaits and then goes on from into its stores.
struct HeldRequest
{
    const char *name;
    QByteArray method;
    QByteArray path;
    bool signedIn;
    // Starts the request (the launch has already started the pulls).
    std::function<void(AppModel &, ManualClock &)> start;
};

void PrintTo(const HeldRequest &held, std::ostream *out)
{
    *out << held.name;
}

void grade(AppModel &m, ManualClock &clock)
{
    m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
}

// The model makes its own client, as the application's does, so its end
// takes the client's network session with it.
class EndingWithARequestOut : public AppModelFixture, public ::testing::WithParamInterface<HeldRequest>
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        m_apiBase = qgetenv("TANVIRO_API_BASE");
        qputenv("TANVIRO_API_BASE", fake.url().toString().toUtf8());
    }

    void TearDown() override
    {
        AppModelFixture::TearDown();
        qputenv("TANVIRO_API_BASE", m_apiBase);
    }

    AppModel &makeOwningModel(std::optional<UserDTO> user)
    {
        translator = std::make_unique<MachineGlossTranslator>(file(QStringLiteral("mt.json")));
        model = std::make_unique<AppModel>(AppModel::Environment{paths, settings, clock, vault,
                                                                 std::move(user), nullptr, translator.get(),
                                                                 QStringLiteral("test-host")});
        return *model;
    }

    QByteArray m_apiBase;
};

TEST_P(EndingWithARequestOut, TouchesNoStoreThatIsGoingAndKeepsTheQueue)
{
    const HeldRequest &held = GetParam();
    fake.answerJson("GET", "/api/v1/user/devices", "[]");
    fake.answerJson("GET", "/api/v1/saved", R"({"items":[]})");
    fake.answerJson("GET", "/api/v1/wrongbook", R"({"items":[]})");
    fake.answerJson("POST", "/api/v1/stats/daily", R"({"success":true})");
    fake.answer(held.method, held.path, reply(200, "{}", true));
    AppModel &m =
        makeOwningModel(held.signedIn ? std::optional(userOf(QStringLiteral("an@x.vn"))) : std::nullopt);
    testing::settle();
    held.start(m, clock);
    ASSERT_TRUE(fake.waitForHeld(1, 20000)) << held.name;
    ASSERT_EQ(fake.nextHeld(), held.method + ' ' + held.path);
    const int graded = m.streak().todayCount();
    ASSERT_TRUE(waitUntil([&] { return m.pendingSyncCount() == graded; }));

    model.reset();

    SyncStore queue(paths.pendingSyncFile(), settings);
    run(queue.load());
    EXPECT_EQ(run(queue.pendingCount()), graded) << held.name;
}

INSTANTIATE_TEST_SUITE_P(
    Quitting, EndingWithARequestOut,
    ::testing::Values(
        HeldRequest{"a push", "POST", "/api/v1/sync/push", true,
                    [](AppModel &m, ManualClock &clock) {
                        grade(m, clock);
                        [[maybe_unused]] auto flushing = m.flushSync();
                    }},
        HeldRequest{"a pull of the saved items", "GET", "/api/v1/saved", true,
                    [](AppModel &, ManualClock &) {}},
        HeldRequest{"a pull of the wrong answers", "GET", "/api/v1/wrongbook", true,
                    [](AppModel &, ManualClock &) {}},
        HeldRequest{"the daily report", "POST", "/api/v1/stats/daily", true, grade},
        HeldRequest{"a profile change", "POST", "/api/v1/user/profile", true,
                    [](AppModel &m, ManualClock &) {
                        [[maybe_unused]] auto changing = m.updateProfile(QStringLiteral("An"), std::nullopt);
                    }},
        HeldRequest{"a password change", "POST", "/api/v1/user/password", true,
                    [](AppModel &m, ManualClock &) {
                        [[maybe_unused]] auto changing =
                            m.changePassword(QStringLiteral("a"), QStringLiteral("b"));
                    }},
        HeldRequest{"an account deletion", "DELETE", "/api/v1/user/an@x.vn", true,
                    [](AppModel &m, ManualClock &) {
                        [[maybe_unused]] auto deleting = m.deleteAccount(QStringLiteral("pw"), std::nullopt);
                    }},
        HeldRequest{"a sign-out", "POST", "/api/v1/auth/logout", true,
                    [](AppModel &m, ManualClock &) { [[maybe_unused]] auto signingOut = m.logout(); }},
        HeldRequest{"a sign-in", "POST", "/api/v1/auth/login", false,
                    [](AppModel &m, ManualClock &) {
                        [[maybe_unused]] auto signingIn =
                            m.login(QStringLiteral("an@x.vn"), QStringLiteral("pw"));
                    }}),
    [](const ::testing::TestParamInfo<HeldRequest> &param) {
        std::string name;
        for (const char *c = param.param.name; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        }
        return name;
    });

using QuittingModel = AppModelFixture;

// The model goes while its push waits for the queue's worker to hand it the
// logs (the grades' logs go to the worker first, so the push waits behind
// them), and the event loop runs on.
TEST_F(QuittingModel, DestroyedAsItsPushTakesTheLogsItTouchesNothingAndKeepsThem)
{
    fake.answerJson("GET", "/api/v1/user/devices", "[]");
    fake.answerJson("GET", "/api/v1/saved", R"({"items":[]})");
    fake.answerJson("GET", "/api/v1/wrongbook", R"({"items":[]})");
    fake.answerJson("POST", "/api/v1/stats/daily", R"({"success":true})");
    AppModel &m = makeModel(userOf(QStringLiteral("an@x.vn")));
    for (const QString &id : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
        m.recordReview(wordCard(id, clock.now()), Rating::good);

    [[maybe_unused]] auto syncing = m.syncNow();
    model.reset();
    testing::settle(300);

    for (const testing::RecordedRequest &request : fake.requests())
        EXPECT_NE(request.rawPath, "/api/v1/sync/push");
    SyncStore queue(paths.pendingSyncFile(), settings);
    run(queue.load());
    EXPECT_EQ(run(queue.pendingCount()), 3);
}

// The pending work can reach its end twice before the event loop runs again
// (a piece of work ends, another starts and ends at once, as a second sync
// reply applied right after the first): the quit's wait ends once, and the
// second end finds no wait to resume.
TEST_F(QuittingModel, AQuitWaitingForWorkThatEndsTwiceInOnePassGoesOnOnce)
{
    fake.answerJson("POST", "/api/v1/stats/daily", R"({"success":true})");
    AppModel &m = makeModel();
    m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
    auto saving = m.saveEverything(); // waits: the grade's log is not queued yet

    Q_EMIT m.pendingWorkFinished();
    Q_EMIT m.pendingWorkFinished();

    EXPECT_EQ(run(std::move(saving)), QStringList());
    testing::settle();
    EXPECT_EQ(m.pendingSyncCount(), 1);
}

} // namespace
} // namespace tanviro
