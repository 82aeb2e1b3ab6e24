// Bad input never brings the service down: every body route refuses broken
// JSON, a wrong top-level type, a wrong value type and a missing key with 400,
// an oversized body with 413 before reading it, and the service keeps answering.

#include "http/request_stream.h"
#include "testing/service_fixture.h"

#include <QTcpSocket>
#include <QTimer>

namespace tanviro::service::testing {
namespace {

// Sends broken, oversized and misdirected requests to a running service and checks the status and
// error of the answers, then feeds RequestStream directly with pieces of HTTP text. The table of
// body routes gives one accepted body per route and the key to spoil, from which a single test
// derives four bad bodies, so a further route needs just one more entry. Tests on the fixture talk
// to the service through send() or a raw socket, and several end with a health request to show
// that it still answers. The RequestStream tests need no service and use a limit of 100 bytes to
// keep their input short.
struct BodyRoute
{
    const char *path;
    const char *validBody; // accepted shape; `key` is the one the cases break
    // Must name a key that validBody holds and the route requires. Otherwise erasing it would
    // change nothing, and the "missing key" case would send an acceptable body.
    const char *key;
};

// No accounts are set up for these bodies. The account routes read their keys before they look up
// or authorize anyone, so a bad key has to give 400 there rather than 401 or 404.
const BodyRoute bodyRoutes[] = {
    {"/api/v1/auth/login",
     R"({"email":"a@b.vn","password":"secret1","device_id":"d","device_type":"macos","device_name":"m","os_name":"macOS","force_replace":true})",
     "email"},
    {"/api/v1/auth/register",
     R"({"email":"a@b.vn","password":"secret1","name":"An","target_level":"N5","force_replace":true})",
     "password"},
    {"/api/v1/auth/logout", R"({"email":"a@b.vn","device_id":"d"})", "device_id"},
    {"/api/v1/auth/send-code", R"({"email":"a@b.vn"})", "email"},
    {"/api/v1/auth/verify-code", R"({"email":"a@b.vn","code":"123456"})", "code"},
    {"/api/v1/auth/forgot-password", R"({"email":"a@b.vn"})", "email"},
    {"/api/v1/auth/reset-password", R"({"email":"a@b.vn","code":"123456","new_password":"secret2"})",
     "new_password"},
    {"/api/v1/user/password", R"({"email":"a@b.vn","old_password":"secret1","new_password":"secret2"})",
     "old_password"},
    {"/api/v1/user/profile", R"({"email":"a@b.vn","name":"An"})", "email"},
    {"/api/v1/user/theme", R"({"email":"a@b.vn","theme_pref":"dark"})", "theme_pref"},
    {"/api/v1/user/devices/revoke", R"({"email":"a@b.vn","device_id":"d"})", "device_id"},
    {"/api/v1/sync/push", R"({"client_id":"c","user_id":"a@b.vn","new_logs":[],"local_card_updates":[]})",
     "user_id"},
    {"/api/v1/saved", R"({"userId":"a@b.vn","items":[]})", "items"},
    {"/api/v1/wrongbook", R"({"userId":"a@b.vn","items":[]})", "items"},
    {"/api/v1/stats/daily", R"({"userId":"a@b.vn","date":"2026-03-01","cardsCount":3})", "cardsCount"},
    {"/api/v1/content/report", R"({"contentType":"vocab","contentId":"1","issue":"typo"})", "issue"},
    {"/api/v1/friends/invite", R"({"userId":"a@b.vn"})", "userId"},
    {"/api/v1/friends/accept", R"({"userId":"a@b.vn","code":"X"})", "code"},
    {"/api/v1/friends/remove", R"({"userId":"a@b.vn","friendId":"f"})", "friendId"},
    {"/api/v1/challenges", R"({"creatorId":"a@b.vn","friendId":"f","days":7})", "days"},
    {"/api/v1/challenges/respond", R"({"userId":"a@b.vn","challengeId":1,"accept":true})", "accept"},
    {"/api/v1/annotate", R"({"text":"日本"})", "text"},
};

using RobustnessTest = ServiceFixture;

TEST_F(RobustnessTest, EveryBodyRouteRefusesBadBodiesWith400)
{
    for (const BodyRoute &route : bodyRoutes) {
        // Starting from the valid body leaves exactly one thing wrong, so a 400 can be put down to
        // that key. For example, "days":7 becomes "days":"x" while creatorId and friendId stay as
        // they were.
        nlohmann::json wrongType = nlohmann::json::parse(route.validBody);
        // A text key gets a number, any other key a text.
        wrongType[route.key] = wrongType[route.key].is_string() ? nlohmann::json(12345) : nlohmann::json("x");
        nlohmann::json missing = nlohmann::json::parse(route.validBody);
        missing.erase(route.key);

        // The first two bodies are the same for each route: one does not parse, the other parses
        // but is not an object. The last two are well-formed objects that fail on a single key.
        const std::pair<const char *, QByteArray> cases[] = {
            {"broken JSON", QByteArrayLiteral("{bad")},
            {"an array", QByteArrayLiteral("[]")},
            {"a wrong type", QByteArray::fromStdString(wrongType.dump())},
            {"a missing key", QByteArray::fromStdString(missing.dump())},
        };
        for (const auto &[name, body] : cases) {
            const RawReply reply = send("POST", route.path, body);
            EXPECT_EQ(reply.status, 400) << route.path << " with " << name;
            // The status alone is not enough: the answer must also carry an error for the client
            // to read.
            EXPECT_FALSE(reply.error().empty())
                << route.path << " with " << name << ": " << reply.body.data();
        }
    }
    EXPECT_EQ(send("GET", "/api/v1/health").status, 200);
}

TEST_F(RobustnessTest, OversizedBodyGets413AndTheServiceGoesOn)
{
    // 17 * 1024 * 1024 is 17,825,792 bytes. The text is not JSON either, so 413 instead of 400
    // shows that the size is judged before the content.
    const RawReply reply = send("POST", "/api/v1/auth/login", QByteArray(17 * 1024 * 1024, 'x'));
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(reply.error(), "body_too_large");
    const RawReply health = send("GET", "/api/v1/health", {}, {}, false);
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.json(), nlohmann::json({{"status", "ok"}}));
}

// A body announced past the limit is answered at once, without waiting for
// (or keeping) any of it.
TEST_F(RobustnessTest, AnAnnouncedHugeBodyIsRefusedBeforeItIsSent)
{
    // The service answers on this thread: wait in an event loop, never blocked.
    QTcpSocket socket;
    QByteArray answer;
    QEventLoop loop;
    // The answer may come in several pieces, so they are gathered until the blank line that ends
    // the head. The status line checked below is complete by then.
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        answer += socket.readAll();
        if (answer.contains("\r\n\r\n"))
            loop.quit();
    });
    // A connection closed without a full answer also ends the wait, and the check on the status
    // line then fails.
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    // An upper bound on the wait: with no answer at all, the test fails after 10 s instead of
    // hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    socket.connectToHost(QHostAddress::LocalHost, service->origin().port());
    // The head announces 600 MiB (629,145,600 bytes) but only nine bytes of body follow, so an
    // answer can come only from a service that judges the announced length. QTcpSocket buffers
    // what is written before the connection stands, and the loop below sends it.
    socket.write("POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nx-tanviro-client: tanviro-apple\r\n"
                 "Content-Type: application/json\r\nContent-Length: 629145600\r\n\r\n{\"email\":");
    loop.exec();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.constData();
    socket.abort();
    EXPECT_EQ(send("GET", "/api/v1/health", {}, {}, false).status, 200);
}

// The request stream as the limit follows it, piece by piece: announced
// bodies, heads split anywhere, requests one after another, and bodies in a
// transfer coding refused at their head.
TEST(RequestStream, RefusesABodyAsSoonAsItPassesTheLimit)
{
    using Verdict = RequestStream::Verdict;
    // Has no closing blank line, so that each case can add its own headers before ending the head.
    const QByteArray post = "POST /p HTTP/1.1\r\nHost: h\r\n";
    const QByteArray small = post + "Content-Length: 5\r\n\r\nhello";
    const QByteArray chunked = post + "Transfer-Encoding: chunked\r\n\r\n";
    const struct
    {
        const char *name;
        // Fed to one stream in this order, as separate reads from a socket might bring them. A cut
        // may fall inside the blank line, and one piece may hold several whole requests: small +
        // small is two bodies of 5 bytes, each measured on its own, before the next head announces
        // 500.
        QList<QByteArray> pieces;
        Verdict verdict;
    } cases[] = {
        {"a body within the limit", {small}, Verdict::go},
        {"an announced body past the limit", {post + "content-length: 101\r\n\r\n"}, Verdict::tooLarge},
        {"the blank line split between pieces",
         {post + "Content-Length: 101\r\n\r", "\n"},
         Verdict::tooLarge},
        {"a second request past the limit",
         {small + small, post + "Content-Length: 500\r\n\r\n"},
         Verdict::tooLarge},
        {"a chunked body, however small", {chunked}, Verdict::lengthRequired},
        {"a chunked body after a request", {small, chunked + "1\r\na\r\n"}, Verdict::lengthRequired},
        {"a transfer coding named in other letters",
         {post + "transfer-encoding: gzip, Chunked\r\n\r\n"},
         Verdict::lengthRequired},
        {"a head that never ends",
         {post + QByteArray(RequestStream::maxHeadBytes, 'x')},
         Verdict::headTooLarge},
        {"a head past the cap, whole in one piece",
         {post + "X-Filler: " + QByteArray(RequestStream::maxHeadBytes, 'x') + "\r\n\r\n"},
         Verdict::headTooLarge},
        {"two lengths that differ",
         {post + "Content-Length: 5\r\ncontent-length: 7\r\n\r\nhello"},
         Verdict::conflictingLengths},
        {"a list of two lengths", {post + "Content-Length: 5, 7\r\n\r\nhello"}, Verdict::conflictingLengths},
        {"the same length twice",
         {post + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nhello"},
         Verdict::go},
        {"a head ended by bare line feeds, then a body past the limit",
         {"POST /p HTTP/1.1\nContent-Length: 3\n\nabc", post + "Content-Length: 101\r\n\r\n"},
         Verdict::tooLarge},
    };
    for (const auto &c : cases) {
        // A new stream for each case, because it remembers what earlier pieces held. With a limit
        // of 100, the announced 101 is the smallest length that must be refused.
        RequestStream stream(100);
        Verdict verdict = Verdict::go;
        // Each feed overwrites the verdict, so the case is decided by what the stream says after
        // its last piece.
        for (const QByteArray &piece : c.pieces)
            verdict = stream.feed(piece);
        EXPECT_EQ(verdict, c.verdict) << c.name;
    }
}

// Where the stream is, as the connection's timeouts follow it.
TEST(RequestStream, KnowsWhetherItIsBetweenRequestsInAHeadOrInABody)
{
    using Phase = RequestStream::Phase;
    RequestStream stream(100);
    EXPECT_EQ(stream.phase(), Phase::between);
    // The cut falls inside a header name, so the stream has to keep the unfinished line until the
    // next piece.
    stream.feed("POST /p HTTP/1.1\r\nContent-Len");
    EXPECT_EQ(stream.phase(), Phase::head);
    // Completes "Content-Length: 4" and brings two of the four body bytes, so the stream must
    // still be waiting in the body.
    stream.feed("gth: 4\r\n\r\nab");
    EXPECT_EQ(stream.phase(), Phase::body);
    // "cd" fills the body to its four bytes, and the rest of the same piece already opens the next
    // request. The stream must therefore pass through the end of one request into the head of
    // another within one call.
    stream.feed("cdGET /q HTTP/1.1\r\n");
    EXPECT_EQ(stream.phase(), Phase::head);
    // This head announces no length, so the request has no body and ends at its blank line.
    stream.feed("\r\n");
    EXPECT_EQ(stream.phase(), Phase::between);
}

TEST_F(RobustnessTest, UnknownPathsAndWrongMethodsAnswerJsonErrors)
{
    // The cases separate a path that is not known (404 not_found) from a known path with the wrong
    // method (405) and from a known route whose lesson or course does not exist (404 with its own
    // error). A trailing slash makes a different path, and a limit that is not a number is refused
    // instead of being ignored.
    const struct
    {
        QByteArray method;
        QByteArray path;
        int status;
        const char *error;
    } cases[] = {
        {"GET", "/api/v1/no-such-thing", 404, "not_found"},
        {"GET", "/elsewhere", 404, "not_found"},
        {"GET", "/api/v1/vocab/search/", 404, "not_found"},
        {"DELETE", "/api/v1/health", 405, "method_not_allowed"},
        {"GET", "/api/v1/auth/login", 405, "method_not_allowed"},
        {"GET", "/api/v1/courses/jlpt-n5/lessons/99", 404, "lesson_not_found"},
        {"GET", "/api/v1/courses/nope/lessons", 404, "course_not_found"},
        {"GET", "/api/v1/vocab/search?q=a&limit=many", 400, "invalid_number"},
    };
    for (const auto &c : cases) {
        const RawReply reply = send(c.method, c.path);
        EXPECT_EQ(reply.status, c.status) << c.method.data() << " " << c.path.data();
        EXPECT_EQ(reply.error(), c.error) << c.method.data() << " " << c.path.data();
    }
}

} // namespace
} // namespace tanviro::service::testing
