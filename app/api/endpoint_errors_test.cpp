#include "api/tanviro_api.h"
#include "api/testing/await_outcome.h"
#include "api/testing/fake_service.h"
#include "api/testing/qt_printers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tanviro;
using tanviro::testing::CannedReply;
using tanviro::testing::FakeService;
using tanviro::testing::outcome;

namespace {

struct EndpointErrorTest : ::testing::Test
{
    FakeService service;
    TanviroAPI api{service.url()};

    void serve(const QByteArray &method, const QByteArray &path, int status, const QByteArray &body)
    {
        service.answer(method, "/api/v1/" + path, CannedReply{status, body, {}, false});
    }
};

template <typename T> std::optional<APIError> errorOf(QCoro::Task<T> task)
{
    return outcome(std::move(task)).error;
}

} // namespace

TEST_F(EndpointErrorTest, ARefusalIsNotReportedAsSuccess)
{
    // Each of these answers only with a "success" flag; false must reach the
    // caller as an error carrying the service's own message.
    struct Case
    {
        const char *name;
        QByteArray path;
        std::function<std::optional<APIError>(TanviroAPI &)> call;
    };
    const Case cases[] = {
        {"verifyEmailCode", "auth/verify-code",
         [](TanviroAPI &a) { return errorOf(a.verifyEmailCode(QStringLiteral("m"), QStringLiteral("1"))); }},
        {"forgotPassword", "auth/forgot-password",
         [](TanviroAPI &a) { return errorOf(a.forgotPassword(QStringLiteral("m"))); }},
        {"resetPassword", "auth/reset-password",
         [](TanviroAPI &a) {
             return errorOf(a.resetPassword(QStringLiteral("m"), QStringLiteral("1"), QStringLiteral("p")));
         }},
        {"logout", "auth/logout",
         [](TanviroAPI &a) { return errorOf(a.logout(QStringLiteral("m"), QStringLiteral("d"))); }},
        {"statsDaily", "stats/daily",
         [](TanviroAPI &a) {
             return errorOf(a.statsDaily(QStringLiteral("u"), QStringLiteral("2026-03-01"), 1));
         }},
        {"friendsRemove", "friends/remove",
         [](TanviroAPI &a) { return errorOf(a.friendsRemove(QStringLiteral("u"), QStringLiteral("f"))); }},
        {"challengeCreate", "challenges",
         [](TanviroAPI &a) {
             return errorOf(a.challengeCreate(QStringLiteral("u"), QStringLiteral("f"), 7));
         }},
        {"challengeRespond", "challenges/respond",
         [](TanviroAPI &a) { return errorOf(a.challengeRespond(QStringLiteral("u"), 1, false)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serve("POST", c.path, 200, R"({"success":false,"message":"Mã không đúng"})");
        std::optional<APIError> error = c.call(api);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), APIError::Kind::http);
        EXPECT_EQ(error->status(), 200);
        EXPECT_EQ(error->errorDescription(), QStringLiteral("Error 200: Mã không đúng"));

        serve("POST", c.path, 200, R"({"success":true})");
        EXPECT_FALSE(c.call(api));
    }
}

TEST_F(EndpointErrorTest, RepliesThatDoNotFitTheirRecordAreDataErrors)
{
    struct Case
    {
        const char *name;
        QByteArray method;
        QByteArray path;
        QByteArray body;
        std::function<std::optional<APIError>(TanviroAPI &)> call;
    };
    const Case cases[] = {
        {"invite without code", "POST", "friends/invite", R"({"success":true})",
         [](TanviroAPI &a) { return errorOf(a.friendsInvite(QStringLiteral("u"))); }},
        {"logout with a non-Boolean", "POST", "auth/logout", R"({"success":true,"at":"now"})",
         [](TanviroAPI &a) { return errorOf(a.logout(QStringLiteral("m"), QStringLiteral("d"))); }},
        {"array endpoint answering null", "GET", "courses", "null",
         [](TanviroAPI &a) { return errorOf(a.courses()); }},
        {"passive card with an empty body", "GET", "passive/next", "",
         [](TanviroAPI &a) { return errorOf(a.passiveNext(std::nullopt)); }},
        {"friend list without its key", "GET", "friends", R"({"entries":[]})",
         [](TanviroAPI &a) { return errorOf(a.friendsList(QStringLiteral("u"))); }},
        {"social row in snake case", "GET", "friends", R"({"friends":[{"user_id":"f","name":"n"}]})",
         [](TanviroAPI &a) { return errorOf(a.friendsList(QStringLiteral("u"))); }},
        {"sync reply with a numeric date", "POST", "sync/push",
         R"({"server_time":1700000000,"logs_accepted":0,"updated_cards":[]})",
         [](TanviroAPI &a) { return errorOf(a.syncPush(SyncPushRequest{})); }},
        {"saved items with a date-only text", "GET", "saved",
         R"({"items":[{"id":"vocab:1","kind":"vocab","key":"1","title":"t","subtitle":"s","meaning":"m",)"
         R"("level":"N5","addedAt":"2026-03-01"}]})",
         [](TanviroAPI &a) { return errorOf(a.savedPull(QStringLiteral("u"))); }},
        {"verify reply that is not an object", "POST", "auth/verify-code", "[]",
         [](TanviroAPI &a) { return errorOf(a.verifyEmailCode(QStringLiteral("m"), QStringLiteral("1"))); }},
        {"report without success", "POST", "content/report", "{}",
         [](TanviroAPI &a) {
             return errorOf(a.reportContent(QStringLiteral("t"), QStringLiteral("i"), QStringLiteral("x"),
                                            std::nullopt, std::nullopt));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.method, c.path, 200, c.body);
        const std::optional<APIError> error = c.call(api);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), APIError::Kind::decoding);
        EXPECT_TRUE(error->errorDescription().startsWith(QStringLiteral("Data error: ")));
    }
}

TEST_F(EndpointErrorTest, MutationsTellAnEmptyReplyFromAnErrorStatus)
{
    serve("POST", "user/u1/reset", 500, "");
    std::optional<APIError> error = errorOf(api.resetProgress(QStringLiteral("u1")));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), APIError::Kind::http);
    EXPECT_EQ(error->status(), 500);
    EXPECT_TRUE(error->message().isEmpty());

    serve("POST", "user/password", 400, QByteArray(R"({"error":"wrong password"})") + QByteArray(400, ' '));
    error = errorOf(api.changePassword(QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("b")));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->status(), 400);
    EXPECT_EQ(error->message().size(), 300);
    EXPECT_TRUE(error->message().startsWith(QStringLiteral(R"({"error":"wrong password"})")));

    // A 401 is an http error even when its body is a valid reply.
    serve("GET", "user/devices", 401, "[]");
    error = errorOf(api.devices(QStringLiteral("m")));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorDescription(), QStringLiteral("Error 401: []"));
}

TEST_F(EndpointErrorTest, ALostConnectionIsAConnectionError)
{
    service.answer("GET", "/api/v1/health", CannedReply{200, {}, {}, true});
    const std::optional<APIError> error = errorOf(api.health());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), APIError::Kind::transport);
    EXPECT_TRUE(error->errorDescription().startsWith(QStringLiteral("Connection error: ")));
}
