#include "japanese_tts.h"
#include "platform/testing/fake_audio_output.h"
#include "platform/testing/fake_local_voice.h"

#include <QHash>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tanviro;
using namespace std::chrono_literals;
using tanviro::testing::FakeAudioOutput;
using tanviro::testing::FakeLocalVoice;

namespace {

// Service audio by chunk text; none for any other text. With `holdFor` set the
// answer comes only after that much (manual) time.
class FakeNeuralVoice final : public NeuralVoice
{
public:
    explicit FakeNeuralVoice(Clock &clock) : m_clock(clock) {}

    QCoro::Task<std::optional<QByteArray>> neuralAudio(QString text, float) override
    {
        asked.append(text);
        // Without a hold the coroutine never suspends, so the answer is there before the call
        // returns and tests can check the outcome right after speaking.
        if (holdFor.count() > 0) {
            auto waiting = m_clock.sleep(holdFor, &m_lifetime);
            co_await waiting;
        }
        // Looked up after the wait, so audio inserted while an answer is held still counts.
        const auto found = audio.constFind(text);
        co_return found == audio.constEnd() ? std::nullopt : std::optional<QByteArray>(*found);
    }
    void prefetch(const QString &text, float) override { prefetched.append(text); }

    QHash<QString, QByteArray> audio;
    std::chrono::milliseconds holdFor{0};
    QStringList asked;
    QStringList prefetched;

private:
    Clock &m_clock;
    QObject m_lifetime; // the owner of the held answers' waits
};

// Wires one engine to its fakes. The engine keeps references to the clock, service, voice and
// audio, so it is declared after them: it is built last of these and destroyed before them.
struct TtsRig
{
    ManualClock clock{QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone::utc())};
    FakeNeuralVoice service{clock};
    FakeLocalVoice voice;
    FakeAudioOutput audio;
    JapaneseTTS tts{service, voice, audio, clock};
    int sequenceEnds = 0;

    TtsRig()
    {
        tts.onSequenceEnd = [this] { ++sequenceEnds; };
    }

    // Needs an existing player. The new position shows only after the karaoke loop wakes, hence
    // the advance by one tick before the range is read.
    std::optional<SpokenRange> rangeAt(double seconds)
    {
        audio.last()->position = seconds;
        clock.advance(JapaneseTTS::karaokeTick);
        return tts.spokenRange();
    }
};

} // namespace

TEST(JapaneseTTSTest, NotifiedSequenceEndsOnceAfterItsLastChunk)
{
    TtsRig rig;
    // 300 characters are cut into 280 and 20; the empty text is dropped and the 10 b's make the
    // third chunk, so three are pending and three prefetched.
    const QString first = QString("a").repeated(300);
    rig.tts.speakSequence({first, QString(), QString("b").repeated(10)}, 1.0f, true);
    EXPECT_EQ(rig.tts.pending(), 3);
    EXPECT_EQ(rig.service.prefetched.size(), 3);
    ASSERT_TRUE(rig.voice.current());
    EXPECT_EQ(rig.voice.current()->text.size(), 280);

    // The local voice's ranges are relative to the whole text.
    rig.voice.finishCurrent();
    EXPECT_TRUE(rig.tts.isSpeaking()) << "still speaking in the pause between chunks";
    EXPECT_EQ(rig.tts.speakingText(), first);
    rig.clock.advance(350ms);
    ASSERT_TRUE(rig.voice.current());
    EXPECT_EQ(rig.voice.current()->text.size(), 20);
    // The second chunk starts at offset 280 of the whole text, so its local position 2 is
    // published as 282.
    rig.voice.reportRange(2, 1);
    EXPECT_EQ(rig.tts.spokenRange(), (SpokenRange{282, 1}));

    rig.voice.finishCurrent();
    rig.clock.advance(350ms);
    // Two of three chunks have ended here; the end may be reported only after the third, and then
    // without a further pause.
    EXPECT_EQ(rig.sequenceEnds, 0);
    rig.voice.finishCurrent();
    EXPECT_EQ(rig.sequenceEnds, 1);
    EXPECT_FALSE(rig.tts.isSpeaking());
    EXPECT_FALSE(rig.tts.spokenRange());
}

TEST(JapaneseTTSTest, EmptyRequests)
{
    TtsRig rig;
    rig.tts.speak(QString(), 0.85f);
    ASSERT_TRUE(rig.voice.current()) << "an empty text goes to the local voice";
    EXPECT_TRUE(rig.tts.isSpeaking());
    rig.voice.finishCurrent();
    EXPECT_FALSE(rig.tts.isSpeaking());

    // Gives the all-empty sequence below something to stop.
    rig.tts.speak(QStringLiteral("あ"), 1.0f);
    rig.tts.speakSequence({QString(), QString()}, 1.0f, true);
    EXPECT_EQ(rig.sequenceEnds, 1);
    EXPECT_FALSE(rig.tts.isSpeaking());
    EXPECT_FALSE(rig.voice.current()) << "what played is stopped";

    rig.tts.speakSequence({QString()}, 1.0f, false);
    // Still 1: without `notify` an empty sequence ends unreported.
    EXPECT_EQ(rig.sequenceEnds, 1);

    // Only empty texts are dropped: blanks are spoken like any text.
    rig.tts.speakSequence({QStringLiteral("  ")}, 1.0f, true);
    ASSERT_TRUE(rig.voice.current());
    EXPECT_EQ(rig.voice.current()->text, "  ");
    rig.voice.finishCurrent();
    EXPECT_EQ(rig.sequenceEnds, 2);
}

TEST(JapaneseTTSTest, StopWhileFetchingPlaysNothing)
{
    TtsRig rig;
    rig.service.holdFor = 1s;
    rig.service.audio.insert(QStringLiteral("こんにちは"), "wav");
    rig.tts.speak(QStringLiteral("こんにちは"), 1.0f);
    EXPECT_TRUE(rig.tts.isSpeaking());
    rig.tts.stop();
    // Goes past the 1 s hold, so the audio does arrive, but for a request that has been stopped.
    rig.clock.advance(2s);
    EXPECT_TRUE(rig.audio.players.isEmpty());
    EXPECT_TRUE(rig.voice.spoken.isEmpty());
    EXPECT_FALSE(rig.tts.isSpeaking());
}

TEST(JapaneseTTSTest, NewRequestsEndSequencesAndLateReportsAreIgnored)
{
    TtsRig rig;
    rig.tts.speakSequence({QStringLiteral("いち"), QStringLiteral("に")}, 1.0f, true);
    // Kept before the next request replaces this utterance, so that its late signals can be sent
    // by hand below.
    const quint64 oldId = rig.voice.current()->id;
    rig.tts.speak(QStringLiteral("さん"), 1.0f);
    ASSERT_TRUE(rig.voice.current());
    const quint64 newId = rig.voice.current()->id;

    // A late end or range of the old utterance changes nothing.
    Q_EMIT rig.voice.finished(oldId);
    Q_EMIT rig.voice.willSpeakRange(oldId, 0, 1);
    EXPECT_EQ(rig.tts.speakingText(), QStringLiteral("さん"));
    EXPECT_FALSE(rig.tts.spokenRange());

    Q_EMIT rig.voice.finished(newId);
    // Longer than the 350 ms pause, so a chunk left over from the interrupted sequence would have
    // started by now.
    rig.clock.advance(1s);
    EXPECT_FALSE(rig.tts.isSpeaking());
    EXPECT_EQ(rig.sequenceEnds, 0);
}

TEST(JapaneseTTSTest, KaraokeFollowsThePlayerClock)
{
    TtsRig rig;
    rig.service.audio.insert(QStringLiteral("あいう"), "wav");
    rig.tts.speak(QStringLiteral("あいう"), 1.0f);
    ASSERT_TRUE(rig.audio.last());
    EXPECT_TRUE(rig.voice.spoken.isEmpty());
    // Duration 1 s: lead 0.1 s, span 0.78 s, three characters of weight 1.
    EXPECT_EQ(rig.rangeAt(0.0), (SpokenRange{0, 1}));
    // At 0.49 s half the span has passed: 0.5 of a total weight of 3 is 1.5, which falls in the
    // second character.
    EXPECT_EQ(rig.rangeAt(0.1 + 0.78 * 0.5), (SpokenRange{1, 1}));
    // The span ends at 0.88 s; after it the last character stays marked until the player finishes.
    EXPECT_EQ(rig.rangeAt(0.95), (SpokenRange{2, 1}));

    rig.audio.last()->finish();
    EXPECT_FALSE(rig.tts.isSpeaking());
    EXPECT_FALSE(rig.tts.spokenRange());
}

TEST(JapaneseTTSTest, ALateEndOfAStoppedPlayerIsIgnored)
{
    TtsRig rig;
    rig.service.audio.insert(QStringLiteral("いち"), "wav");
    rig.service.audio.insert(QStringLiteral("に"), "wav");
    rig.tts.speakSequence({QStringLiteral("いち")}, 1.0f, true);
    // A guarded pointer turns null if the player is deleted, so the later assertion can tell
    // before `old` is used again.
    QPointer<tanviro::testing::FakeAudioPlayer> old = rig.audio.last();
    ASSERT_TRUE(old);
    rig.tts.speak(QStringLiteral("に"), 1.0f);
    ASSERT_TRUE(old) << "dropped players are deleted later";
    EXPECT_FALSE(old->isPlaying());
    old->finish();
    EXPECT_EQ(rig.tts.speakingText(), QStringLiteral("に"));
    EXPECT_EQ(rig.sequenceEnds, 0);
    rig.audio.last()->finish();
    EXPECT_FALSE(rig.tts.isSpeaking());
}

TEST(JapaneseTTSTest, KaraokeRangesOfWideCharactersSmallKanaAndLaterChunks)
{
    {
        TtsRig rig;
        rig.service.audio.insert(QStringLiteral("😀あ"), "wav");
        rig.tts.speak(QStringLiteral("😀あ"), 1.0f);
        // The emoji takes two UTF-16 units, so its range has length 2 and the kana after it starts
        // at 2.
        EXPECT_EQ(rig.rangeAt(0.0), (SpokenRange{0, 2}));
        EXPECT_EQ(rig.rangeAt(0.99), (SpokenRange{2, 1}));
    }
    {
        TtsRig rig;
        rig.service.audio.insert(QStringLiteral("ゃゅ"), "wav");
        rig.tts.speak(QStringLiteral("ゃゅ"), 1.0f);
        EXPECT_EQ(rig.rangeAt(0.0), (SpokenRange{0, 1}));
        // Two equal weights split the span at 0.1 + 0.39 = 0.49 s, so 0.5 s is just inside the
        // second kana.
        EXPECT_EQ(rig.rangeAt(0.5), (SpokenRange{1, 1}));
    }
    {
        TtsRig rig;
        // One character over the limit: chunks of 280 and 1. Only the second matches the stored
        // audio, so its sole character must be published at offset 280.
        const QString text = QString("あ").repeated(281);
        rig.service.audio.insert(QStringLiteral("あ"), "wav");
        rig.tts.speak(text, 1.0f);
        rig.voice.finishCurrent(); // the first chunk has no audio of its own
        rig.clock.advance(350ms);
        ASSERT_TRUE(rig.audio.last());
        EXPECT_EQ(rig.rangeAt(0.5), (SpokenRange{280, 1}));
    }
}

TEST(JapaneseTTSTest, AudioThatCannotPlayFallsBackToTheLocalVoice)
{
    for (const QByteArray &bytes : {QByteArrayLiteral("undecodable"), QByteArrayLiteral("unplayable")}) {
        TtsRig rig;
        rig.service.audio.insert(QStringLiteral("あめ"), bytes);
        rig.tts.speak(QStringLiteral("あめ"), 0.85f);
        ASSERT_TRUE(rig.voice.current()) << bytes.constData();
        // The fallback must keep the requested rate; the exact comparison holds because the same
        // float is passed through unchanged.
        EXPECT_EQ(rig.voice.current()->rate, 0.85f);
    }
}
