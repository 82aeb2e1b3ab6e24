/*
 * Runs the output end to end against a fake sound card that accepts 16-bit stereo only, and checks
 * the bytes reaching it. The fake device hands out streams that store what they are given in a
 * byte array owned by the test. One test feeds a handmade clip, one a synthesised voice, and the
 * last counts the warnings logged when there is no device.
 */
#include "system_audio.h"

#include "platform/voice/espeak_voice.h"
#include "speech/wav_audio.h"

#include <QIODevice>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tanviro;

namespace {

// A stream that takes all its audio at once and ends at the next turn of
// the event loop.
class DrainingStream final : public OutputStream
{
public:
    explicit DrainingStream(QByteArray &played) : m_played(played) {}

    bool start(QIODevice *source) override
    {
        m_played = source->readAll();
        // Queued so that ended arrives after start() has returned. Emitted directly, it would
        // clear the player's m_playing before play() sets it to true.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT ended(true); }, Qt::QueuedConnection);
        return true;
    }
    void stop() override {}
    qint64 playedMicroseconds() const override { return 0; }

private:
    // A reference to the test's own array, since the player owns the stream and the device is gone
    // once prepare() returns.
    QByteArray &m_played;
};

// A sound card that takes 16-bit stereo only, at any rate.
class StereoOnlyDevice final : public OutputDevice
{
public:
    explicit StereoOnlyDevice(QByteArray &played) : m_played(played) {}

    bool supports(const QAudioFormat &format) const override
    {
        // The rate is not looked at, so a clip keeps its own and only its channels change.
        return format.channelCount() == 2 && format.sampleFormat() == QAudioFormat::Int16;
    }
    QAudioFormat preferredFormat() const override
    {
        QAudioFormat format;
        format.setSampleRate(48000);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        return format;
    }
    std::unique_ptr<OutputStream> open(const QAudioFormat &) override
    {
        return std::make_unique<DrainingStream>(m_played);
    }

private:
    QByteArray &m_played;
};

// Collects the warnings logged while it lives.
struct Warnings
{
    Warnings() { previous = qInstallMessageHandler(collect); }
    ~Warnings() { qInstallMessageHandler(previous); }

    static void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            seen.append(message);
    }

    static inline QStringList seen;
    QtMessageHandler previous = nullptr;
};

} // namespace

TEST(SystemAudioTest, AMonoClipPlaysInStereoOnADeviceThatTakesNothingElse)
{
    QByteArray played;
    SystemAudioOutput output(
        [&] { return std::unique_ptr<OutputDevice>(std::make_unique<StereoOnlyDevice>(played)); });
    const QByteArray mono("\x01\x00\xff\x7f\x00\x80", 6); // 1, 32767, -32768
    const std::unique_ptr<AudioPlayer> player = output.createPlayer(writeWav(WavAudio{1, 22050, 16, mono}));
    ASSERT_TRUE(player);
    // The spy is connected before play(), so the signal cannot be missed.
    QSignalSpy finished(player.get(), &AudioPlayer::finishedPlaying);
    ASSERT_TRUE(player->play());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.takeFirst().at(0).toBool());
    // Each two-byte sample appears twice in a row, left and right: 6 bytes become 12.
    EXPECT_EQ(played, QByteArray("\x01\x00\x01\x00\xff\x7f\xff\x7f\x00\x80\x00\x80", 12));
}

TEST(SystemAudioTest, TheVoicePlaysOnADeviceThatTakesStereoOnly)
{
    QByteArray played;
    SystemAudioOutput output(
        [&] { return std::unique_ptr<OutputDevice>(std::make_unique<StereoOnlyDevice>(played)); });
    EspeakVoice voice(output);
    QSignalSpy finished(&voice, &LocalVoice::finished);
    voice.speak(5, QStringLiteral("はい"), 1.0f);
    // The wait covers both synthesising the speech and playing it.
    ASSERT_TRUE(finished.wait(15000));
    EXPECT_EQ(finished.takeFirst().at(0).toULongLong(), 5u);

    // The voice's mono samples, each on both channels, and audible.
    ASSERT_GT(played.size(), 0);
    // A frame is two 16-bit samples, 4 bytes.
    ASSERT_EQ(played.size() % 4, 0);
    const auto *samples = reinterpret_cast<const qint16 *>(played.constData());
    bool audible = false;
    for (qsizetype frame = 0; frame < played.size() / 4; ++frame) {
        ASSERT_EQ(samples[2 * frame], samples[2 * frame + 1]) << frame;
        // One sample beyond 1000, out of a full scale of 32768, is enough to show the clip is not
        // silence.
        audible = audible || std::abs(samples[2 * frame]) > 1000;
    }
    EXPECT_TRUE(audible);
}

TEST(SystemAudioTest, OnlyTheFirstOutputThatCannotOpenIsLogged)
{
    const QByteArray wav = writeWav(WavAudio{1, 8000, 16, QByteArray(16, '\0')});
    SystemAudioOutput none([] { return std::unique_ptr<OutputDevice>(); });
    Warnings warnings;
    // Each round fails twice, as play() calls prepare() again: six failures across three players,
    // yet one warning.
    for (int i = 0; i < 3; ++i) {
        const std::unique_ptr<AudioPlayer> player = none.createPlayer(wav);
        ASSERT_TRUE(player);
        EXPECT_FALSE(player->prepare());
        EXPECT_FALSE(player->play());
    }
    ASSERT_EQ(Warnings::seen.size(), 1);
    EXPECT_TRUE(Warnings::seen.first().contains(QStringLiteral("no audio output device")));
}
