#include "api/testing/fake_service.h"
#include "service_voice.h"
#include "wav_audio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tanviro;
using namespace std::chrono_literals;
using tanviro::testing::CannedReply;
using tanviro::testing::FakeService;

namespace {

const QByteArray synthesize = QByteArrayLiteral("/api/v1/tts/synthesize");

QByteArray wav()
{
    return writeWav({1, 22050, 16, QByteArray(400, '\x10')});
}

CannedReply voiceReply(int status, QByteArray body, int delayMs = 0)
{
    CannedReply canned;
    canned.status = status;
    canned.body = std::move(body);
    canned.delayMs = delayMs;
    return canned;
}

struct VoiceRig
{
    explicit VoiceRig(QUrl base = {}, std::chrono::milliseconds timeout = 1s)
        : voice(base.isEmpty() ? service.url() : base, folder.path() + "/tts", clock, timeout)
    {}

    std::optional<QByteArray> audio(const QString &text, float rate = 1.0f)
    {
        return QCoro::waitFor(voice.neuralAudio(text, rate));
    }
    QString file(const QString &text, float rate = 1.0f) const
    {
        return folder.path() + "/tts/" + ServiceVoice::cacheKey(text, rate) + ".wav";
    }

    QTemporaryDir folder;
    ManualClock clock{QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone::utc())};
    FakeService service;
    ServiceVoice voice;
};

// A loopback address where nothing listens.
QUrl deadBase()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
}

// A reply that the service keeps until the test releases it.
CannedReply heldReply()
{
    CannedReply canned = voiceReply(200, wav());
    canned.hold = true;
    return canned;
}

// Starts a lookup whose answer lands in `heard`.
QCoro::Task<void> lookUpInto(ServiceVoice &voice, QString text,
                             std::optional<std::optional<QByteArray>> &heard)
{
    auto looking = voice.neuralAudio(std::move(text), 1.0f);
    heard = co_await looking;
}

// The limit only ends a wait that will never be met.
constexpr int kPatienceMs = 20000;

using Heard = std::vector<std::optional<std::optional<QByteArray>>>;

// Starts one lookup per place of `heard` (the chunks "あ0", "あ1", ...) at a
// service that holds every request, and waits until the six requests the
// session sends at once are held.
bool lookUpEachHeld(VoiceRig &rig, Heard &heard)
{
    rig.service.answer("GET", synthesize, heldReply());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        [[maybe_unused]] auto looking = lookUpInto(rig.voice, QStringLiteral("あ%1").arg(i), heard.at(i));
    }
    return rig.service.waitForHeld(6, kPatienceMs);
}

bool allAnswered(const Heard &heard)
{
    return std::ranges::all_of(heard, [](const auto &one) { return one.has_value(); });
}

} // namespace

TEST(ServiceVoiceTest, CacheKeysAndRequestsPerRate)
{
    EXPECT_TRUE(ServiceVoice::cacheKey("こんにちは", 1.0f).startsWith("f3c41727"));
    EXPECT_TRUE(ServiceVoice::cacheKey("こんにちは", 1.0f).endsWith("ef9534"));
    EXPECT_TRUE(ServiceVoice::cacheKey("こんにちは", 0.85f).startsWith("819c2819"));
    EXPECT_TRUE(ServiceVoice::cacheKey("こんにちは", 0.85f).endsWith("a92f3d"));

    VoiceRig rig;
    rig.service.answer("GET", synthesize, voiceReply(200, wav()));
    const struct
    {
        float rate;
        QByteArray query;
    } cases[] = {
        {0.85f, "text=%E3%81%82&voice=nanami&fmt=wav&rate=-15%25"},
        {1.0f, "text=%E3%81%82&voice=nanami&fmt=wav"},
        {1.2f, "text=%E3%81%82&voice=nanami&fmt=wav&rate=%2B20%25"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(rig.audio("あ", c.rate));
        const auto &request = rig.service.lastRequest();
        EXPECT_EQ(request.rawPath, synthesize);
        EXPECT_EQ(request.rawQuery, c.query);
        EXPECT_EQ(request.header("x-tanviro-client"), "tanviro-app");
        EXPECT_FALSE(request.hasHeader("authorization"));
        EXPECT_TRUE(QFile::exists(rig.file("あ", c.rate)));
    }
    EXPECT_EQ(rig.service.requests().size(), 3) << "each rate is its own chunk";
}

TEST(ServiceVoiceTest, OnlyJapaneseTextIsAsked)
{
    VoiceRig rig;
    rig.service.answer("GET", synthesize, voiceReply(200, wav()));
    for (const QString &text :
         {QStringLiteral("Hello"), QStringLiteral("々"), QStringLiteral("ｱｲｳ"), QString()})
        EXPECT_FALSE(rig.audio(text)) << text.toStdString();
    EXPECT_TRUE(rig.service.requests().isEmpty());
    EXPECT_TRUE(rig.audio("ー"));
    EXPECT_TRUE(rig.audio("abcあdef"));
    EXPECT_EQ(rig.service.requests().size(), 2);
}

TEST(ServiceVoiceTest, TwoLookupsOfOneChunkShareOneRequest)
{
    VoiceRig rig;
    rig.service.answer("GET", synthesize, voiceReply(200, wav(), 50));
    auto both = [](ServiceVoice &voice) -> QCoro::Task<int> {
        auto first = voice.neuralAudio("こんにちは", 1.0f);
        auto second = voice.neuralAudio("こんにちは", 1.0f);
        const auto a = co_await first;
        const auto b = co_await second;
        co_return int(a.has_value()) + int(b.has_value());
    };
    EXPECT_EQ(QCoro::waitFor(both(rig.voice)), 2);
    EXPECT_EQ(rig.service.requests().size(), 1);
}

TEST(ServiceVoiceTest, MemoryCacheEmptiesWhenFull)
{
    VoiceRig rig;
    // Disk hits fill the memory cache without the network.
    for (int i = 0; i <= ServiceVoice::memoryCacheLimit + 1; ++i) {
        const QString text = QStringLiteral("あ%1").arg(i);
        QDir().mkpath(rig.folder.path() + "/tts");
        QFile file(rig.file(text));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wav());
    }
    for (int i = 0; i <= ServiceVoice::memoryCacheLimit; ++i)
        ASSERT_TRUE(rig.audio(QStringLiteral("あ%1").arg(i)));
    EXPECT_EQ(rig.voice.memoryCacheSize(), 201);
    ASSERT_TRUE(rig.audio(QStringLiteral("あ%1").arg(ServiceVoice::memoryCacheLimit + 1)));
    EXPECT_EQ(rig.voice.memoryCacheSize(), 1);
    EXPECT_TRUE(rig.service.requests().isEmpty());
}

TEST(ServiceVoiceTest, NoReplyStartsACooldownThatSkipsEveryCache)
{
    VoiceRig rig(deadBase());
    EXPECT_FALSE(rig.audio("あめ"));
    // Audio on disk is not even looked at during the cooldown.
    QFile file(rig.file("あめ"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wav());
    file.close();
    rig.clock.advance(10s);
    EXPECT_FALSE(rig.audio("あめ"));
    rig.clock.advance(51s);
    EXPECT_TRUE(rig.audio("あめ"));
}

TEST(ServiceVoiceTest, ASlowReplyTimesOutAndCoolsDown)
{
    VoiceRig rig({}, 100ms);
    rig.service.answer("GET", synthesize, heldReply());
    std::optional<std::optional<QByteArray>> heard;
    [[maybe_unused]] auto looking = lookUpInto(rig.voice, QStringLiteral("あめ"), heard);
    ASSERT_TRUE(rig.service.waitForHeld(1, kPatienceMs));
    rig.clock.advance(99ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard.has_value()) << "still within its time";
    rig.clock.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.has_value(); }, kPatienceMs));
    EXPECT_FALSE(*heard);
    rig.service.releaseAll(); // too late: nobody waits for it
    rig.service.answer("GET", synthesize, voiceReply(200, wav()));
    EXPECT_FALSE(rig.audio("あめ"));
    EXPECT_EQ(rig.service.requests().size(), 1);
}

// Six requests the service never answers take every connection the voice's
// session opens to it, and are ended when no data comes in time: each frees its
// connection as it ends, so after the cooldown the next chunk is answered while
// the six are still unanswered.
TEST(ServiceVoiceTest, SilentRequestsFreeTheirConnections)
{
    VoiceRig rig({}, 100ms);
    Heard heard(6);
    ASSERT_TRUE(lookUpEachHeld(rig, heard));
    rig.clock.advance(100ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return allAnswered(heard); }, kPatienceMs));

    rig.clock.advance(ServiceVoice::cooldown);
    rig.service.answerWhere("GET", synthesize, QStringLiteral("text"), QStringLiteral("かさ"),
                            voiceReply(200, wav()));
    std::optional<std::optional<QByteArray>> next;
    [[maybe_unused]] auto looking = lookUpInto(rig.voice, QStringLiteral("かさ"), next);
    ASSERT_TRUE(rig.service.waitForRequests(7, kPatienceMs)) << "the next chunk waits for a connection";
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.has_value(); }, kPatienceMs));
    EXPECT_EQ(*next, wav());
    EXPECT_EQ(rig.service.heldCount(), 6);
}

TEST(ServiceVoiceTest, RepliesThatAreNotAudioAreNeitherKeptNorCooledDown)
{
    const CannedReply replies[] = {
        voiceReply(500, wav()),
        voiceReply(200, QByteArray()),
        voiceReply(200, "<html><body>Sign in to the Wi-Fi</body></html>"),
        voiceReply(200, "RIFF\x04\0\0\0WAVE"),
    };
    for (const CannedReply &bad : replies) {
        VoiceRig rig;
        rig.service.answer("GET", synthesize, bad);
        EXPECT_FALSE(rig.audio("あめ"));
        EXPECT_FALSE(QFile::exists(rig.file("あめ")));
        rig.service.answer("GET", synthesize, voiceReply(200, wav()));
        EXPECT_TRUE(rig.audio("あめ")) << "no cooldown after an answer";
        EXPECT_EQ(rig.service.requests().size(), 2);
    }
}

TEST(ServiceVoiceTest, ABadCachedFileIsFetchedAgain)
{
    VoiceRig rig;
    QDir().mkpath(rig.folder.path() + "/tts");
    QFile file(rig.file("あめ"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html>portal</html>");
    file.close();
    rig.service.answer("GET", synthesize, voiceReply(200, wav()));
    EXPECT_EQ(rig.audio("あめ"), wav());
    EXPECT_EQ(rig.service.requests().size(), 1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), wav());
}

// The session sends six requests at once; a lookup beyond them waits for a
// slot, and its time-out runs from when its request is sent.
TEST(ServiceVoiceTest, QueuedLookupsDoNotTimeOutBeforeTheyAreSent)
{
    VoiceRig rig({}, 250ms);
    Heard heard(9);
    ASSERT_TRUE(lookUpEachHeld(rig, heard));
    rig.clock.advance(200ms);
    rig.service.releaseAll();
    // The three that waited go out as the first six are answered.
    ASSERT_TRUE(rig.service.waitForHeld(3, kPatienceMs));
    EXPECT_EQ(rig.service.requests().size(), 9);
    rig.clock.advance(200ms); // 400 ms after they began, 200 ms after they were sent
    rig.service.releaseAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return allAnswered(heard); }, kPatienceMs));
    for (std::size_t i = 0; i < heard.size(); ++i)
        EXPECT_TRUE(*heard.at(i)) << i;
}

TEST(ServiceVoiceTest, DestroyedWithAnswersHeldOpenItEndsEveryLookupAndTouchesNothingAfter)
{
    QTemporaryDir folder;
    ManualClock clock{QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone::utc())};
    FakeService service;
    CannedReply held = voiceReply(200, wav());
    held.hold = true;
    service.answer("GET", synthesize, held);
    auto voice = std::make_unique<ServiceVoice>(service.url(), folder.path() + "/tts", clock, 10s);

    // As the speech engine asks for a card's word: the chunk's prefetch, then
    // the chunk itself, which joins it; and more chunks than the session
    // sends at once, so that one waits for a slot.
    voice->prefetch(QStringLiteral("たべる"), 1.0f);
    Heard heard(8);
    const QStringList texts = {QStringLiteral("たべる"), QStringLiteral("あ"), QStringLiteral("い"),
                               QStringLiteral("う"),     QStringLiteral("え"), QStringLiteral("お"),
                               QStringLiteral("か"),     QStringLiteral("き")};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        [[maybe_unused]] auto looking = lookUpInto(*voice, texts.at(i), heard.at(std::size_t(i)));
    }
    ASSERT_TRUE(service.waitForHeld(6));

    voice.reset();
    // The replies come after all, and the event loop runs on.
    service.releaseAll();
    QTest::qWait(300);

    for (qsizetype i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(heard.at(std::size_t(i)).has_value()) << texts.at(i).toStdString() << " is still waiting";
        EXPECT_FALSE(heard.at(std::size_t(i))->has_value()) << texts.at(i).toStdString();
    }
    EXPECT_TRUE(QDir(folder.path() + "/tts").isEmpty()) << "nothing was kept on disk";
}
