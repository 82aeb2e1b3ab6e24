/*
 * Checks the client from address building to failure reporting. The RequestUrl and ImageUrl tests
 * compare addresses without sending anything. The PipelineTest tests send real requests to a fake
 * service and then look at both the call's outcome and what the service recorded. In those, the
 * canned reply has to be set before the call that needs it, and held replies stay unanswered until
 * they are released.
 */
#include "api/tanviro_api.h"
#include "api/testing/await_outcome.h"
#include "api/testing/fake_service.h"
#include "api/testing/qt_printers.h"

#include <QTcpServer>
#include <chrono>
#include <gtest/gtest.h>

using tanviro::APIError;
using tanviro::HealthDTO;
using tanviro::TanviroAPI;
using tanviro::testing::CannedReply;
using tanviro::testing::FakeService;
using tanviro::testing::outcome;

namespace {

// The service is declared first because api is built from its address; it also outlives api, whose
// destructor ends the calls still waiting.
struct PipelineTest : ::testing::Test
{
    FakeService service;
    TanviroAPI api{service.url()};

    // health() as the simplest GET: its reply must be {"status": "ok"}.
    bool healthOk()
    {
        auto result = outcome(api.health());
        // ADD_FAILURE records the error and carries on, since a fatal ASSERT cannot be used in a
        // function that returns a value.
        if (result.error)
            ADD_FAILURE() << result.error->what();
        return result.value && *result.value == HealthDTO{QStringLiteral("ok")};
    }
};

QUrl endpoint(const QUrl &base, const QString &path, const tanviro::QueryItems &query = {})
{
    // The same steps as TanviroAPI::endpointUrl, without its refusal of "." and ".." segments.
    return tanviro::withQuery(tanviro::joinEncodedPath(base, tanviro::encodePathText(path)), query);
}

} // namespace

TEST(RequestUrl, PathsJoinUnderTheBasePath)
{
    const QUrl base(QStringLiteral("https://api.example.vn/api/v1"));
    struct Case
    {
        QString path;
        tanviro::QueryItems query;
        QByteArray url;
    };
    // In "courses/c 1?#%/lessons/" only the second segment needs escapes: the blank gives %20, '?'
    // %3F, '#' %23 and '%' %25. The empty piece after the last slash keeps that slash. An item
    // with an empty value, such as level, is still sent as "level=".
    const Case cases[] = {
        {QStringLiteral("health"), {}, "https://api.example.vn/api/v1/health"},
        {QStringLiteral("/annotate"), {}, "https://api.example.vn/api/v1/annotate"},
        {QStringLiteral("courses/c 1?#%/lessons/"),
         {},
         "https://api.example.vn/api/v1/courses/c%201%3F%23%25/lessons/"},
        {QStringLiteral("vocab/search"),
         {{QStringLiteral("q"), QStringLiteral("食べる")}, {QStringLiteral("limit"), QStringLiteral("20")}},
         "https://api.example.vn/api/v1/vocab/search?q=%E9%A3%9F%E3%81%B9%E3%82%8B&limit=20"},
        {QStringLiteral("user/devices"),
         {{QStringLiteral("email"), QStringLiteral("a+b@x.vn")}},
         "https://api.example.vn/api/v1/user/devices?email=a%2Bb%40x.vn"},
        {QStringLiteral("reading"),
         {{QStringLiteral("level"), QString()}, {QStringLiteral("genre"), QStringLiteral("a&b=c d")}},
         "https://api.example.vn/api/v1/reading?level=&genre=a%26b%3Dc%20d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(endpoint(base, c.path, c.query).toEncoded(), c.url);
    }
    // A colon may stand in a path segment and stays; the slash becomes %2F, so the identifier
    // remains one segment.
    EXPECT_EQ(tanviro::encodePathComponent(QStringLiteral("vocab:12/3")), QStringLiteral("vocab:12%2F3"));
    // Joining must not escape a second time: a%2Fb, not a%252Fb.
    EXPECT_EQ(tanviro::joinEncodedPath(base, QStringLiteral("user/") +
                                                 tanviro::encodePathComponent(QStringLiteral("a/b")))
                  .toEncoded(),
              QByteArray("https://api.example.vn/api/v1/user/a%2Fb"));
}

TEST(RequestUrl, ProductionBaseAndAssetBase)
{
    const TanviroAPI api;
    EXPECT_EQ(api.base().scheme(), QStringLiteral("https"));
    EXPECT_EQ(api.base().path(), QStringLiteral("/api/v1"));
    // The asset base is the service's origin alone; the /api/v1 path is dropped.
    EXPECT_EQ(api.assetBase().toString(), QStringLiteral("https://") + api.base().host());
    EXPECT_EQ(endpoint(api.base(), QStringLiteral("/annotate")).path(), QStringLiteral("/api/v1/annotate"));
}

TEST(ImageUrl, ResolvesOnlyHttpAndHttpsAddresses)
{
    // Path and query of the base are cleared for assets, so "images/a.png" and "/images/a.png"
    // resolve to the same address at the host's root.
    const TanviroAPI api(QUrl(QStringLiteral("https://api.example.vn/api/v1?x=1")));
    struct Case
    {
        std::optional<QString> path;
        std::optional<QString> url;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("https://cdn.other.vn/a.png"), QStringLiteral("https://cdn.other.vn/a.png")},
        {QStringLiteral("http://cdn.other.vn/a.png"), QStringLiteral("http://cdn.other.vn/a.png")},
        {QStringLiteral("images/a.png"), QStringLiteral("https://api.example.vn/images/a.png")},
        {QStringLiteral("/images/a.png"), QStringLiteral("https://api.example.vn/images/a.png")},
        {QStringLiteral("file:///etc/passwd"), std::nullopt},
        {QStringLiteral("javascript:alert(1)"), std::nullopt},
        {QStringLiteral("data:image/png;base64,AAAA"), std::nullopt},
        {QStringLiteral("httpx://evil/a.png"), std::nullopt},
        {QStringLiteral("http://"), std::nullopt},
        // Characters a strict parse refuses are escaped.
        {QStringLiteral("/assets/my image.png"),
         QStringLiteral("https://api.example.vn/assets/my%20image.png")},
        {QStringLiteral("https://x.vn/a b.png"), QStringLiteral("https://x.vn/a%20b.png")},
        {QStringLiteral("ảnh/chữ.png"), QStringLiteral("https://api.example.vn/%E1%BA%A3nh/ch%E1%BB%AF.png")},
        {QStringLiteral("http:// /a.png"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.value_or(QStringLiteral("<none>")).toStdString());
        const std::optional<QUrl> url = api.imageURL(c.path);
        // Once both sides agree on having a value, a present url means c.url is present too and
        // may be dereferenced below.
        ASSERT_EQ(url.has_value(), c.url.has_value());
        if (url) {
            // Fully encoded, because the default form shows non-ASCII letters decoded and would
            // hide a missing escape.
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), *c.url);
        }
    }
}

TEST_F(PipelineTest, EveryRequestCarriesTheClientHeaderAndTheTokenWhenSet)
{
    service.answerJson("GET", "/api/v1/health", R"({"status":"ok"})");
    service.answerJson("POST", "/api/v1/annotate", "[]");

    EXPECT_TRUE(healthOk());
    const auto &plain = service.lastRequest();
    EXPECT_EQ(plain.method, QByteArray("GET"));
    EXPECT_FALSE(plain.hasQuery);
    EXPECT_EQ(plain.header("x-tanviro-client"), QByteArray("tanviro-apple"));
    EXPECT_FALSE(plain.hasHeader("Authorization"));
    // The content type is set together with a body, and a GET has none.
    EXPECT_FALSE(plain.hasHeader("Content-Type"));
    EXPECT_FALSE(plain.hasHeader("Accept"));

    api.setSessionToken(QStringLiteral("tok-1"));
    EXPECT_FALSE(outcome(api.annotate(QStringLiteral("猫"))).error);
    const auto &post = service.lastRequest();
    EXPECT_EQ(post.header("Authorization"), QByteArray("Bearer tok-1"));
    EXPECT_EQ(post.header("Content-Type"), QByteArray("application/json"));
    // Compared as parsed JSON, so the spacing of the serialised body does not matter.
    EXPECT_EQ(nlohmann::json::parse(post.body.toStdString()), (nlohmann::json{{"text", "猫"}}));

    // An empty token is still a token; none removes the header again.
    api.setSessionToken(QString());
    EXPECT_TRUE(healthOk());
    EXPECT_TRUE(service.lastRequest().hasHeader("Authorization"));
    // The header is built as "Bearer " plus the empty token; blanks at the end of a header value
    // are not part of it, so "Bearer" is what arrives.
    EXPECT_EQ(service.lastRequest().header("Authorization"), QByteArray("Bearer"));
    api.setSessionToken(std::nullopt);
    EXPECT_TRUE(healthOk());
    EXPECT_FALSE(service.lastRequest().hasHeader("Authorization"));

    // A token that would break the header open is never sent.
    api.setSessionToken(QStringLiteral("tok\r\nX-Injected: 1"));
    // The request still goes out. The line break makes hasControlCharacter() true, and the whole
    // header is left out rather than the token being cut short.
    EXPECT_TRUE(healthOk());
    EXPECT_FALSE(service.lastRequest().hasHeader("Authorization"));
    EXPECT_FALSE(service.lastRequest().hasHeader("X-Injected"));
}

TEST_F(PipelineTest, QueryReachesTheServiceInOrderWithPlusIntact)
{
    service.answerJson("GET", "/api/v1/vocab/search", "[]");
    EXPECT_FALSE(
        outcome(api.searchVocab(QStringLiteral("a+b@x.vn hai từ"), QStringLiteral("N5"), 7, false)).error);
    const auto &request = service.lastRequest();
    // The raw text is compared because the order and the escapes are the point: limit comes before
    // level although the call names the level first, and the false argument adds no item.
    EXPECT_EQ(request.rawQuery, QByteArray("q=a%2Bb%40x.vn%20hai%20t%E1%BB%AB&limit=7&level=N5"));
    // Fatal, since the next line indexes into the list.
    ASSERT_EQ(request.query.size(), 3);
    EXPECT_EQ(request.query[0].second, QStringLiteral("a+b@x.vn hai từ"));
}

TEST_F(PipelineTest, RedirectCarriesTheTokenOnlyWithinTheServiceOrigin)
{
    // Same host and scheme, so the port alone makes the origin differ.
    FakeService elsewhere; // another port: another origin
    elsewhere.answerJson("GET", "/steal", "[]");
    service.answerJson("GET", "/api/v1/moved", R"({"status":"ok"})");
    service.answer("GET", "/api/v1/health", CannedReply{302, {}, {{"Location", "/api/v1/moved"}}, false});
    service.answer(
        "GET", "/api/v1/courses",
        CannedReply{307, {}, {{"Location", elsewhere.url(QStringLiteral("/steal")).toEncoded()}}, false});
    api.setSessionToken(QStringLiteral("secret"));

    // Two requests are made here: the 302 is followed to /api/v1/moved, and the last one recorded
    // is that second hop, which is still within the origin and keeps the token.
    EXPECT_TRUE(healthOk());
    EXPECT_EQ(service.lastRequest().rawPath, QByteArray("/api/v1/moved"));
    EXPECT_EQ(service.lastRequest().header("Authorization"), QByteArray("Bearer secret"));

    EXPECT_FALSE(outcome(api.courses()).error);
    ASSERT_EQ(elsewhere.requests().size(), 1);
    // The headers are built anew for each hop. The token depends on the hop's address, while the
    // client header is set regardless of it.
    EXPECT_FALSE(elsewhere.lastRequest().hasHeader("Authorization"));
    EXPECT_EQ(elsewhere.lastRequest().header("x-tanviro-client"), QByteArray("tanviro-apple"));
}

TEST_F(PipelineTest, RedirectAfterPostContinuesAsGetWithoutBodyAndLoopsEnd)
{
    service.answerJson("GET", "/api/v1/result", "[]");
    service.answer("POST", "/api/v1/annotate", CannedReply{303, {}, {{"Location", "/api/v1/result"}}, false});
    service.answer("GET", "/api/v1/health", CannedReply{302, {}, {{"Location", "/api/v1/health"}}, false});

    EXPECT_FALSE(outcome(api.annotate(QStringLiteral("猫"))).error);
    // After the 303 the body is dropped along with the method, and with no body no content type is
    // set.
    EXPECT_EQ(service.lastRequest().method, QByteArray("GET"));
    EXPECT_TRUE(service.lastRequest().body.isEmpty());
    EXPECT_FALSE(service.lastRequest().hasHeader("Content-Type"));

    // Empties the record so that the count below covers the loop alone.
    service.clear();
    // The replies at hops 0 to 9 are followed; the one at hop 10 reaches the limit of ten and ends
    // the call with a transport error.
    const auto looped = outcome(api.health());
    ASSERT_TRUE(looped.error);
    EXPECT_EQ(looped.error->kind(), APIError::Kind::transport);
    EXPECT_EQ(service.requests().size(), 11); // the request and ten redirects
}

TEST_F(PipelineTest, ErrorStatusesAndTransportFailures)
{
    // The body alone would pass for a good health reply, so this shows that the status decides.
    // The description carries both status and body.
    service.answer("GET", "/api/v1/health", CannedReply{500, R"({"status":"ok"})", {}, false});
    auto broken = outcome(api.health());
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->errorDescription(), QStringLiteral(R"(Error 500: {"status":"ok"})"));

    // With the connection dropped there is no status at all, which makes it a transport failure
    // and not a status error.
    service.answer("GET", "/api/v1/health", CannedReply{200, {}, {}, true});
    auto dropped = outcome(api.health());
    ASSERT_TRUE(dropped.error);
    EXPECT_EQ(dropped.error->kind(), APIError::Kind::transport);
    EXPECT_TRUE(dropped.error->errorDescription().startsWith(QStringLiteral("Connection error: ")));
    EXPECT_FALSE(dropped.error->message().isEmpty());

    // A body cut short by the connection is no reply, whatever the status said.
    service.answer("GET", "/api/v1/health", CannedReply{200, R"({"status":)", {}, false, true});
    auto cut = outcome(api.health());
    ASSERT_TRUE(cut.error);
    EXPECT_EQ(cut.error->kind(), APIError::Kind::transport);
    service.answer("GET", "/api/v1/health", CannedReply{500, "Internal", {}, false, true});
    // Unlike the complete 500 above, this one is reported as a transport failure: the connection
    // failure is checked before the status is used.
    cut = outcome(api.health());
    ASSERT_TRUE(cut.error);
    EXPECT_EQ(cut.error->kind(), APIError::Kind::transport);

    // Nothing listens on a port once its server is closed.
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. The port must be read
    // before close(), after which serverPort() returns 0.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    QUrl nowhere = service.url();
    nowhere.setPort(closed.serverPort());
    closed.close();
    TanviroAPI unreachable(nowhere);
    auto refused = outcome(unreachable.health());
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->kind(), APIError::Kind::transport);
}

// Every connection to a service that answers nothing is taken, five of them
// by one group: ending the group ends its calls at once and frees their
// connections, so the next request reaches the service while the call
// outside the group still waits.
TEST_F(PipelineTest, AnEndedGroupFreesItsConnectionsAndLeavesTheOtherCalls)
{
    service.answer("GET", "/api/v1/health", CannedReply{200, R"({"status":"ok"})", {}, false, false, true});
    const TanviroAPI::RequestGroup group = api.newRequestGroup();
    std::vector<QCoro::Task<tanviro::testing::Outcome<HealthDTO>>> grouped;
    {
        // A task starts running as soon as it is created, and perform() reads the sending group
        // before its first wait. The five calls therefore belong to the group even after this
        // scope ends.
        const TanviroAPI::SendingIn sending(api, group);
        for (int i = 0; i < 5; ++i)
            grouped.push_back(tanviro::testing::outcomeOf(api.health()));
    }
    // Started after the scope, so it is not in the group and takes the sixth connection.
    auto other = tanviro::testing::outcomeOf(api.health());
    // All six must have arrived first; otherwise a free connection could serve the next request
    // and the test would prove nothing.
    ASSERT_TRUE(service.waitForHeld(6));

    api.abortRequests(group);
    for (auto &call : grouped) {
        // Checked before anything waits again: abort() resumes each caller at once, so the calls
        // are over when abortRequests() returns.
        ASSERT_TRUE(call.isReady());
        const auto result = QCoro::waitFor(call);
        ASSERT_TRUE(result.error);
        // An abort and a time-out end with the same network error; the property set on the reply
        // tells them apart.
        EXPECT_EQ(result.error->message(), QStringLiteral("The request was cancelled."));
    }
    service.answerJson("POST", "/api/v1/annotate", "[]");
    auto next = tanviro::testing::outcomeOf(api.annotate(QStringLiteral("日本")));
    // Six held requests plus this one make seven. It can arrive only if the abort gave connections
    // back.
    ASSERT_TRUE(service.waitForRequests(7, 20000)) << "the next request waits for a connection";
    EXPECT_TRUE(QCoro::waitFor(next).value);
    EXPECT_FALSE(other.isReady());
    service.releaseAll();
    EXPECT_TRUE(QCoro::waitFor(other).value);
}

// Six requests to a service that answers nothing take every connection the
// client opens to it, and run out of time: each frees its connection as it
// times out, so the next request is answered while the six are still unanswered.
TEST_F(PipelineTest, TimedOutRequestsFreeTheirConnections)
{
    // One second keeps the test short. With no session passed in, the client makes its own, so its
    // connections are not shared with api.
    TanviroAPI impatient{service.url(), nullptr, std::chrono::seconds(1)};
    service.answer("GET", "/api/v1/health", CannedReply{200, R"({"status":"ok"})", {}, false, false, true});
    std::vector<QCoro::Task<tanviro::testing::Outcome<HealthDTO>>> calls;
    for (int i = 0; i < 6; ++i)
        calls.push_back(tanviro::testing::outcomeOf(impatient.health()));
    ASSERT_TRUE(service.waitForHeld(6));
    for (auto &call : calls) {
        const auto result = QCoro::waitFor(call);
        ASSERT_TRUE(result.error);
        // The same network error as an abort, but without the aborted property, hence the other
        // message.
        EXPECT_EQ(result.error->message(), QStringLiteral("The request timed out."));
    }
    service.answerJson("POST", "/api/v1/annotate", "[]");
    auto next = tanviro::testing::outcomeOf(impatient.annotate(QStringLiteral("日本")));
    ASSERT_TRUE(service.waitForRequests(7, 20000)) << "the next request waits for a connection";
    EXPECT_TRUE(QCoro::waitFor(next).value);
    // None of the six was answered, so it was the time-outs that freed the connections.
    EXPECT_EQ(service.heldCount(), 6);
    service.releaseAll();
}

// Only a call that could not connect to the service says that its request
// never reached it. After a dropped connection, a reply cut short, a time-out
// or an error status the service may have acted on the request.
TEST_F(PipelineTest, OnlyAFailureToConnectSaysTheRequestNeverReachedTheService)
{
    TanviroAPI impatient{service.url(), nullptr, std::chrono::seconds(1)};
    const struct
    {
        const char *name;
        std::optional<CannedReply> reply; // none: the service takes no connection
        bool neverSent;
    } cases[] = {
        {"refused connection", std::nullopt, true},
        {"dropped connection", CannedReply{200, {}, {}, true}, false},
        {"reply cut short", CannedReply{200, R"({"status":)", {}, false, true}, false},
        {"no answer in time", CannedReply{200, R"({"status":"ok"})", {}, false, false, true}, false},
        {"server error", CannedReply{500, "Internal", {}, false}, false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        service.setReachable(each.reply.has_value());
        if (each.reply)
            service.answer("GET", "/api/v1/health", *each.reply);
        const auto result = outcome(impatient.health());
        // Restored before the checks, because a failing ASSERT leaves the test at once.
        service.setReachable(true);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->neverSent(), each.neverSent);
    }
    // The reply held for the time-out case is still waiting at the service.
    service.releaseAll();
}

// The service takes the request and its connection closes before any reply:
// the network layer sends the request again by itself, on a new connection,
// and that resend finds the service unreachable. The first attempt reached
// the service, so the call does not say that its request never did.
TEST_F(PipelineTest, AResendThatCannotConnectDoesNotMakeASentRequestUnsent)
{
    // Held and dropped together: the service keeps the request until released, then closes the
    // connection without a reply.
    CannedReply closing;
    closing.dropConnection = true;
    closing.hold = true;
    service.answer("DELETE", "/api/v1/user/a@x.vn", closing);
    auto deleting =
        tanviro::testing::outcomeOf(api.deleteAccount(QStringLiteral("a@x.vn"), std::nullopt, {}));
    // The first attempt has to arrive before the service is made unreachable, and that has to
    // happen before the release, or the resend would get through.
    ASSERT_TRUE(service.waitForHeld(1));
    service.setReachable(false);
    service.releaseNext();
    const auto result = QCoro::waitFor(deleting);
    service.setReachable(true);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind(), APIError::Kind::transport);
    // The resend fails with a refused connection at hop 0, which alone would count as never sent.
    // The flag set by requestSent on the first attempt prevents that.
    EXPECT_FALSE(result.error->neverSent()) << result.error->what();
    // Only the first attempt was recorded; the resend never arrived.
    EXPECT_EQ(service.requests().size(), 1);
}
