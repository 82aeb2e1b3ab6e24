/*
 * Checks how failures of TanviroAPI calls reach the caller, by running the real client against a
 * fake service with canned replies. A test registers a reply for a method and path, runs a call to
 * its end through errorOf(), and then looks at the kind, status and texts of the error, or at its
 * absence. The table tests put many endpoints through the same checks. Order matters: a reply must
 * be registered before the call that is to receive it, and the last test counts requests before it
 * sends its first one.
 */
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

// GoogleTest builds a new fixture for each test, so replies and recorded requests do not carry
// over from one test to the next.
struct EndpointErrorTest : ::testing::Test
{
    // Must be declared before api: members are built in order of declaration, and the initialiser
    // of api reads this service's address. They are destroyed in reverse, so the client goes
    // first.
    FakeService service;
    TanviroAPI api{service.url()};

    // Takes the path without its common prefix, so "courses" stands for /api/v1/courses. A test
    // may call it again for the same method and path; the next request then gets the newer reply,
    // which the loops below rely on.
    void serve(const QByteArray &method, const QByteArray &path, int status, const QByteArray &body)
    {
        service.answer(method, "/api/v1/" + path, CannedReply{status, body, {}, false});
    }
};

// Runs the task to its end and keeps only the error, so none means success. Dropping the result
// gives calls with different result types, void included, one common type. The task is moved
// because a QCoro task cannot be copied.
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
        // The rows call endpoints with different results, and this type fits them all because
        // errorOf() reduces each to an optional error.
        std::function<std::optional<APIError>(TanviroAPI &)> call;
    };
    // The arguments in the rows are fillers. The outcome is set by the canned reply for the row's
    // path, not by the values sent.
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
        // Status 200 leaves the flag in the body as the only sign of failure. The message has
        // letters outside ASCII, so the comparison below also covers its decoding as UTF-8.
        serve("POST", c.path, 200, R"({"success":false,"message":"Mã không đúng"})");
        std::optional<APIError> error = c.call(api);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), APIError::Kind::http);
        // An http error with status 200 marks a refusal inside an otherwise successful reply.
        EXPECT_EQ(error->status(), 200);
        // Only the message is expected after the status, not the whole JSON body.
        EXPECT_EQ(error->errorDescription(), QStringLiteral("Error 200: Mã không đúng"));

        // The counter-check: the same call must pass once the flag is true. Without it, an
        // endpoint that failed on every reply would pass the checks above.
        serve("POST", c.path, 200, R"({"success":true})");
        EXPECT_FALSE(c.call(api));
    }
}

TEST_F(EndpointErrorTest, RepliesThatDoNotFitTheirRecordAreDataErrors)
{
    // The learner sees one general sentence; the decoder's own words stay in
    // the detail.
    const QString missing = QStringLiteral("Data error: The data couldn't be read because it is missing.");
    // This sentence stands for a value of the wrong type or form, while the one above stands for a
    // key that is not there. A row with user_id instead of userId therefore expects the first
    // sentence.
    const QString malformed =
        QStringLiteral("Data error: The data couldn't be read because it isn't in the correct format.");
    struct Case
    {
        const char *name;
        QByteArray method;
        QByteArray path;
        QByteArray body;
        std::function<std::optional<APIError>(TanviroAPI &)> call;
        std::optional<QString> description; // none: either general sentence
        const char *detail = "";            // words the detail must hold
    };
    // The rows cover a missing key, a wrong type, a wrong top-level shape and a date in the wrong
    // form. Where a row names words for the detail, they are the offending key or value, such as
    // "invalid RFC3339 date: 2026-03-01".
    const Case cases[] = {
        {"invite without code", "POST", "friends/invite", R"({"success":true})",
         [](TanviroAPI &a) { return errorOf(a.friendsInvite(QStringLiteral("u"))); }, missing, "\"code\""},
        {"logout with a non-Boolean", "POST", "auth/logout", R"({"success":true,"at":"now"})",
         [](TanviroAPI &a) { return errorOf(a.logout(QStringLiteral("m"), QStringLiteral("d"))); }, malformed,
         "\"at\""},
        {"array endpoint answering null", "GET", "courses", "null",
         [](TanviroAPI &a) { return errorOf(a.courses()); }, std::nullopt},
        {"passive card with an empty body", "GET", "passive/next", "",
         [](TanviroAPI &a) { return errorOf(a.passiveNext(std::nullopt)); }, malformed},
        {"friend list without its key", "GET", "friends", R"({"entries":[]})",
         [](TanviroAPI &a) { return errorOf(a.friendsList(QStringLiteral("u"))); }, missing, "\"friends\""},
        {"social row in snake case", "GET", "friends", R"({"friends":[{"user_id":"f","name":"n"}]})",
         [](TanviroAPI &a) { return errorOf(a.friendsList(QStringLiteral("u"))); }, missing, "\"userId\""},
        {"sync reply with a numeric date", "POST", "sync/push",
         R"({"server_time":1700000000,"logs_accepted":0,"updated_cards":[]})",
         [](TanviroAPI &a) { return errorOf(a.syncPush(SyncPushRequest{})); }, malformed},
        {"saved items with a date-only text", "GET", "saved",
         R"({"items":[{"id":"vocab:1","kind":"vocab","key":"1","title":"t","subtitle":"s","meaning":"m",)"
         R"("level":"N5","addedAt":"2026-03-01"}]})",
         [](TanviroAPI &a) { return errorOf(a.savedPull(QStringLiteral("u"))); }, malformed,
         "invalid RFC3339 date: 2026-03-01"},
        {"verify reply that is not an object", "POST", "auth/verify-code", "[]",
         [](TanviroAPI &a) { return errorOf(a.verifyEmailCode(QStringLiteral("m"), QStringLiteral("1"))); },
         malformed},
        {"report without success", "POST", "content/report", "{}",
         [](TanviroAPI &a) {
             return errorOf(a.reportContent(QStringLiteral("t"), QStringLiteral("i"), QStringLiteral("x"),
                                            std::nullopt, std::nullopt));
         },
         missing, "\"success\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row uses status 200, so that only the body can be at fault. An error status would
        // give the kind http before the record mattered.
        serve(c.method, c.path, 200, c.body);
        const std::optional<APIError> error = c.call(api);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), APIError::Kind::decoding);
        if (c.description) {
            EXPECT_EQ(error->errorDescription(), *c.description);
        } else {
            // A row without a fixed sentence must still show one of the two general ones, so the
            // decoder's own words cannot slip through to the user.
            EXPECT_TRUE(error->errorDescription() == missing || error->errorDescription() == malformed)
                << error->what();
        }
        // Rows that name no words to look for are still held to a detail with some text in it.
        EXPECT_FALSE(error->detail().isEmpty());
        EXPECT_TRUE(error->detail().contains(QString::fromUtf8(c.detail))) << error->detail().toStdString();
    }
}

// Takes the client through an error status without a body, a connection lost halfway, a long error
// body and a 401 with a valid body. Each must throw, because a returned none would tell the caller
// that the change was made.
TEST_F(EndpointErrorTest, MutationsTellAnEmptyReplyFromAnErrorStatus)
{
    serve("POST", "user/u1/reset", 500, "");
    std::optional<APIError> error = errorOf(api.resetProgress(QStringLiteral("u1")));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), APIError::Kind::http);
    EXPECT_EQ(error->status(), 500);
    // The missing body shows only as an empty message; the status alone decides that this is an
    // error.
    EXPECT_TRUE(error->message().isEmpty());

    // Status and headers arrive, then the connection drops before the body:
    // no reply to trust, so not the "none" of an empty body either.
    service.answer("POST", "/api/v1/user/u1/reset", CannedReply{200, "", {}, false, true});
    error = errorOf(api.resetProgress(QStringLiteral("u1")));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), APIError::Kind::transport);

    // The JSON text has 26 characters and the padding 400, 426 in all, of which the error keeps
    // the first 300. The text is plain ASCII, so QString::size() equals the number of
    // user-perceived characters here.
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
    // Only the start is compared. The rest gives the reason for the lost connection, and this test
    // does not fix its wording.
    EXPECT_TRUE(error->errorDescription().startsWith(QStringLiteral("Connection error: ")));
}

TEST_F(EndpointErrorTest, ADotPathPartIsRefusedBeforeAnythingIsSent)
{
    // Sent as is, "user/u/card/.." would become DELETE user/u: the account.
    const QString u = QStringLiteral("u");
    const QString dots = QStringLiteral("..");
    const QString dot = QStringLiteral(".");
    struct Case
    {
        const char *name;
        std::function<std::optional<APIError>(TanviroAPI &)> call;
    };
    // The lambdas capture the strings above by reference, which works because the table is used up
    // within the same scope. The rows put a dot part in each position that an id can take: user,
    // item key and course, alone or as one segment among others.
    const Case cases[] = {
        {"item key ..", [&](TanviroAPI &a) { return errorOf(a.deleteCard(u, dots)); }},
        {"item key .", [&](TanviroAPI &a) { return errorOf(a.deleteCard(u, dot)); }},
        {"user id of a card",
         [&](TanviroAPI &a) { return errorOf(a.deleteCard(dots, QStringLiteral("k"))); }},
        {"user id of a reset", [&](TanviroAPI &a) { return errorOf(a.resetProgress(dot)); }},
        {"user id of an account",
         [&](TanviroAPI &a) { return errorOf(a.deleteAccount(dots, std::nullopt, std::nullopt)); }},
        {"course id ..", [&](TanviroAPI &a) { return errorOf(a.courseLessons(dots)); }},
        {"course id with a .. segment",
         [&](TanviroAPI &a) { return errorOf(a.courseLessons(QStringLiteral("n5/../n4"))); }},
        {"course id of a lesson",
         [&](TanviroAPI &a) { return errorOf(a.lessonWorkspace(QStringLiteral("./x"), 1)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<APIError> error = c.call(api);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), APIError::Kind::transport);
        // The kind alone would also fit an ordinary lost connection. The words "The request path"
        // show that the path itself was turned down.
        EXPECT_TRUE(
            error->errorDescription().startsWith(QStringLiteral("Connection error: The request path ")))
            << error->what();
    }
    // Covers all rows at once: the service has recorded no request. It has to stand before the two
    // calls below, which do reach the service.
    EXPECT_TRUE(service.requests().isEmpty());

    // Dots inside a part are ordinary characters.
    serve("DELETE", "user/u/card/..x", 200, "");
    serve("GET", "courses/n5.v2/lessons", 200, "[]");
    // These calls must go through and be answered. "..x" starts with two dots but is not equal to
    // "..", and "n5.v2" only contains one, so neither counts as a dot part.
    EXPECT_FALSE(errorOf(api.deleteCard(u, QStringLiteral("..x"))));
    EXPECT_FALSE(errorOf(api.courseLessons(QStringLiteral("n5.v2"))));
}
