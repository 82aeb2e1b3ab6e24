/*
 * Tests the stroke store over real HTTP against a local fake service, or a bare TCP server where
 * no answer may ever come. The helpers turn KanjiStrokeError into an empty optional, so that a
 * failed call can be checked like a value. The number and paths of the requests the service saw
 * then show what the store asked for, what it took from its cache and what it tried again.
 */
#include "api/testing/fake_service.h"
#include "kanji_stroke_store.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

using namespace tanviro;
using namespace std::chrono_literals;
using tanviro::testing::CannedReply;
using tanviro::testing::FakeService;

namespace {

// %E4%B8%80 is the UTF-8 form of 一, percent-encoded as the store sends it; the replies are keyed
// by this raw path.
const QByteArray jpOne = QByteArrayLiteral("/npm/hanzi-writer-data-jp@0/%E4%B8%80.json");
const QByteArray generalOne = QByteArrayLiteral("/npm/hanzi-writer-data@2.0/%E4%B8%80.json");

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(TANVIRO_STROKE_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Only KanjiStrokeError becomes "none"; any other exception still reaches the test and fails it.
QCoro::Task<std::optional<KanjiStrokeData>> tryStrokes(KanjiStrokeStore &store, QString ch)
{
    try {
        auto call = store.strokes(std::move(ch));
        KanjiStrokeData data = co_await call;
        co_return data;
    } catch (const KanjiStrokeError &) {
        co_return std::nullopt;
    }
}

// For a test that must go on while the call waits. The outer optional tells whether the call has
// ended, the inner one whether it brought data.
QCoro::Task<void> strokesInto(KanjiStrokeStore &store, QString ch,
                              std::optional<std::optional<KanjiStrokeData>> &outcome)
{
    auto trying = tryStrokes(store, std::move(ch));
    outcome = co_await trying;
}

// waitFor runs the event loop until the task ends, so replies and time-outs are handled meanwhile.
std::optional<KanjiStrokeData> strokesOf(KanjiStrokeStore &store, const QString &ch)
{
    return QCoro::waitFor(tryStrokes(store, ch));
}

CannedReply reply(int status, QByteArray body)
{
    CannedReply canned;
    canned.status = status;
    canned.body = std::move(body);
    return canned;
}

QUrl originOf(const FakeService &service)
{
    return service.url(QString());
}

} // namespace

TEST(KanjiStrokeStoreTest, FallsBackToTheGeneralSetAndKeepsTheData)
{
    // Two ways for the first package to have nothing usable: a 404, and a 200 whose file has no
    // strokes. Both must lead on to the general set.
    for (const QByteArray &japanese : {QByteArray() /* 404 */, QByteArrayLiteral("{\"strokes\": []}")}) {
        FakeService service;
        if (!japanese.isEmpty())
            service.answer("GET", jpOne, reply(200, japanese));
        service.answer("GET", generalOne, reply(200, fixture("一.json")));
        KanjiStrokeStore store(originOf(service), 100ms);

        const auto data = strokesOf(store, QStringLiteral("一"));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->strokeCount, 1);
        ASSERT_EQ(data->medians.size(), 1);
        // The file's y of 395, counted upwards, comes out as 505, counted downwards.
        EXPECT_EQ(data->medians[0].first(), QPointF(111, 900 - 395));
        ASSERT_EQ(service.requests().size(), 2);
        EXPECT_EQ(service.requests()[0].rawPath, jpOne);
        EXPECT_EQ(service.requests()[1].rawPath, generalOne);

        EXPECT_TRUE(strokesOf(store, QStringLiteral("一")));
        EXPECT_EQ(service.requests().size(), 2) << "a second request is served from the cache";
    }
}

TEST(KanjiStrokeStoreTest, JapaneseDataWinsAndMismatchedMediansAreDropped)
{
    FakeService service;
    const QByteArray gaku = QByteArrayLiteral("/npm/hanzi-writer-data-jp@0/%E5%AD%A6.json");
    service.answer("GET", gaku, reply(200, fixture("学.json")));
    // Four strokes but three medians: they cannot be matched up, so all medians are dropped while
    // the four outlines stay.
    service.answer("GET", jpOne, reply(200, R"({"strokes": ["M 0 0", "M 0 0", "M 0 0", "M 0 0"],
                                  "medians": [[[500, 100]], [[0, 0]], [[0, 0]]]})"));
    KanjiStrokeStore store(originOf(service), 100ms);

    const auto gakuData = strokesOf(store, QStringLiteral("学"));
    ASSERT_TRUE(gakuData);
    EXPECT_EQ(gakuData->strokeCount, 8);
    EXPECT_EQ(gakuData->medians.size(), 8);

    const auto four = strokesOf(store, QStringLiteral("一"));
    ASSERT_TRUE(four);
    EXPECT_EQ(four->strokeCount, 4);
    EXPECT_TRUE(four->medians.isEmpty());
    // One request for each character: once the Japanese package has data, the general set is not
    // asked.
    EXPECT_EQ(service.requests().size(), 2);
}

TEST(KanjiStrokeStoreTest, NotFoundIsKeptButServerErrorsAreRetried)
{
    FakeService service; // no canned replies: 404 from both sources
    KanjiStrokeStore store(originOf(service), 100ms);
    EXPECT_FALSE(strokesOf(store, QStringLiteral("一")));
    EXPECT_FALSE(strokesOf(store, QStringLiteral("一")));
    EXPECT_EQ(service.requests().size(), 2) << "a definite 'not found' is remembered";

    FakeService failing;
    failing.answer("GET", jpOne, reply(500, "busy"));
    KanjiStrokeStore retrying(originOf(failing), 100ms);
    EXPECT_FALSE(strokesOf(retrying, QStringLiteral("一")));
    // A 500 from the Japanese package, then a 404 from the general set. One passing failure is
    // enough to keep "not found" out of the cache.
    EXPECT_EQ(failing.requests().size(), 2);
    failing.answer("GET", jpOne, reply(200, fixture("一.json")));
    EXPECT_TRUE(strokesOf(retrying, QStringLiteral("一"))) << "a server error is not remembered";
    // The third request goes to the Japanese package, which now has data, so the general set is
    // not asked a second time.
    EXPECT_EQ(failing.requests().size(), 3);
}

TEST(KanjiStrokeStoreTest, TimeOutsAreRetried)
{
    // A server that accepts and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    // The sockets are taken and kept open without a word, so each transfer ends by the store's 100
    // ms time-out; the list serves to count connections.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            held.append(socket);
    });
    QUrl origin;
    origin.setScheme(QStringLiteral("http"));
    origin.setHost(QStringLiteral("127.0.0.1"));
    origin.setPort(silent.serverPort());
    KanjiStrokeStore store(origin, 100ms);

    EXPECT_FALSE(strokesOf(store, QStringLiteral("一")));
    const qsizetype first = held.size();
    EXPECT_GE(first, 1);
    EXPECT_FALSE(strokesOf(store, QStringLiteral("一")));
    // Without an HTTP status the outcome is unreachable and nothing is cached, so the second call
    // has to connect again. Only growth is checked, as the network stack decides how many
    // connections it opens.
    EXPECT_GT(held.size(), first) << "a time-out is not remembered";
}

TEST(KanjiStrokeStoreTest, DestroyedWithADownloadHeldOpenItsCallFailsAndNothingMoreIsAsked)
{
    FakeService service;
    CannedReply held = reply(200, fixture("一.json"));
    held.hold = true;
    service.answer("GET", jpOne, held);
    // The general set could answer, so if the store went on to it after its end, the extra request
    // would be counted below.
    service.answer("GET", generalOne, reply(200, fixture("一.json")));
    // The time-out of 10 s is far longer than the test, so the call can only end through the
    // store's destruction.
    auto store = std::make_unique<KanjiStrokeStore>(originOf(service), 10s);
    std::optional<std::optional<KanjiStrokeData>> outcome;
    [[maybe_unused]] auto asking = strokesInto(*store, QStringLiteral("一"), outcome);
    // The download must be under way before the store goes; otherwise the test would not reach the
    // wait it is about.
    ASSERT_TRUE(service.waitForHeld(1));

    store.reset();
    service.releaseAll();
    // Leaves time for a wrongly sent second request to arrive before the requests are counted.
    QTest::qWait(200);

    ASSERT_TRUE(outcome.has_value()) << "the call is still waiting";
    EXPECT_FALSE(outcome->has_value());
    // After the download ends, fetch sees that its guard is no longer alive and returns before the
    // next package.
    EXPECT_EQ(service.requests().size(), 1) << "the general set is not asked after the store's end";
}

TEST(KanjiStrokeStoreTest, OnlySingleCharactersAreRequested)
{
    FakeService service;
    KanjiStrokeStore store(originOf(service), 100ms);
    // These have two, four, no and two characters, so strokes throws before it builds a URL.
    for (const QString &text :
         {QStringLiteral("学校"), QStringLiteral("../x"), QString(), QStringLiteral("a/")})
        EXPECT_FALSE(strokesOf(store, text)) << text.toStdString();
    EXPECT_TRUE(service.requests().isEmpty());

    // A slash is one character, escaped so that it stays inside the file name.
    EXPECT_FALSE(strokesOf(store, QStringLiteral("/")));
    ASSERT_FALSE(service.requests().isEmpty());
    EXPECT_EQ(service.requests()[0].rawPath, "/npm/hanzi-writer-data-jp@0/%2F.json");
}

TEST(KanjiStrokeStoreTest, OriginFromTheEnvironment)
{
    // The path of the first value is dropped, the ftp address has the wrong scheme, and the bare
    // host name has no scheme at all, so the last two fall back to the public address.
    const struct
    {
        const char *value;
        const char *origin;
    } cases[] = {
        {"http://127.0.0.1:8080/some/path", "http://127.0.0.1:8080"},
        {"https://strokes.example", "https://strokes.example"},
        {"ftp://strokes.example", "https://cdn.jsdelivr.net"},
        {"strokes.example", "https://cdn.jsdelivr.net"},
        {"", "https://cdn.jsdelivr.net"},
    };
    for (const auto &c : cases) {
        qputenv("TANVIRO_STROKES_BASE", c.value);
        EXPECT_EQ(KanjiStrokeStore::defaultOrigin().toString(), QString::fromUtf8(c.origin)) << c.value;
    }
    // The variable belongs to the whole process, so it is taken away again before other tests run.
    qunsetenv("TANVIRO_STROKES_BASE");
}
