#include "espeak_voice.h"
#include "kana_reading.h"
#include "platform/audio/system_audio.h"
#include "platform/testing/fake_audio_output.h"
#include "speech/wav_audio.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tanviro;

TEST(KanaReadingTest, ParticlesAreReadAsTheySound)
{
    const QString text = QStringLiteral("私は学校へ行きます");
    QStringList kana;
    for (const KanaToken &token : readKana(text)) {
        kana.append(token.kana);
        EXPECT_GE(token.location, 0);
        EXPECT_LE(token.location + token.length, text.size());
    }
    EXPECT_EQ(kana, (QStringList{"ワタシ", "ワ", "ガッコー", "エ", "イキ", "マス"}));
}

// Numbers are spoken with their counters' sound changes, as the annotation reads them.
TEST(KanaReadingTest, NumbersAreSpokenWithTheirCounters)
{
    QStringList kana;
    for (const KanaToken &token : readKana(QStringLiteral("二人で10分")))
        kana.append(token.kana);
    EXPECT_EQ(kana, (QStringList{"フタリ", "デ", "ジュップン"}));
}

TEST(LocalVoiceTest, SynthesisesJapaneseToAudibleWav)
{
    const QString text = QStringLiteral("学校へ行きます");
    const SpokenAudio spoken = synthesizeJapanese(text, 1.0f);
    const auto wav = readWav(spoken.wav);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bitsPerSample, 16);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_GT(wav->durationSeconds(), 0.3);
    const auto *samples = reinterpret_cast<const qint16 *>(wav->pcm.constData());
    const bool audible =
        std::any_of(samples, samples + wav->frameCount(), [](qint16 s) { return std::abs(s) > 1000; });
    EXPECT_TRUE(audible);

    // One mark per word, in order, each inside the original text.
    ASSERT_GE(spoken.marks.size(), 3);
    int previous = -1;
    for (const SpokenAudio::Mark &mark : spoken.marks) {
        EXPECT_GE(mark.location, 0);
        EXPECT_GT(mark.length, 0);
        EXPECT_LE(mark.location + mark.length, text.size());
        EXPECT_GE(mark.milliseconds, previous);
        previous = mark.milliseconds;
    }
    EXPECT_EQ(text.mid(spoken.marks[0].location, spoken.marks[0].length), "学校");

    // A faster rate speaks the same text in less time.
    EXPECT_LT(readWav(synthesizeJapanese(text, 1.5f).wav)->frameCount(), wav->frameCount());
}

TEST(LocalVoiceTest, EveryUtteranceEnds)
{
    tanviro::testing::FakeAudioOutput output;
    EspeakVoice voice(output);
    QSignalSpy finished(&voice, &LocalVoice::finished);
    QSignalSpy cancelled(&voice, &LocalVoice::cancelled);
    QSignalSpy ranges(&voice, &LocalVoice::willSpeakRange);

    // An empty utterance ends too.
    voice.speak(1, QString(), 1.0f);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.takeFirst().at(0).toULongLong(), 1u);

    // One that plays ends when its audio does, after its word ranges.
    voice.speak(2, QStringLiteral("学校へ行きます"), 1.0f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return output.last() != nullptr; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranges.size() >= 3; }, 5000));
    output.last()->finish();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.takeFirst().at(0).toULongLong(), 2u);

    // One that cannot play (no output device) ends at once after synthesis.
    struct NoDevice final : AudioOutput
    {
        std::unique_ptr<AudioPlayer> createPlayer(const QByteArray &) override { return nullptr; }
    } none;
    EspeakVoice deviceless(none);
    QSignalSpy devicelessFinished(&deviceless, &LocalVoice::finished);
    deviceless.speak(3, QStringLiteral("こんにちは"), 1.0f);
    ASSERT_TRUE(devicelessFinished.wait(10000));

    // stop() cancels what is sounding.
    voice.speak(4, QStringLiteral("こんにちは"), 1.0f);
    voice.stop();
    ASSERT_EQ(cancelled.size(), 1);
    EXPECT_EQ(cancelled.takeFirst().at(0).toULongLong(), 4u);
}

TEST(LocalVoiceTest, EndsOnTheSystemOutputWithOrWithoutASoundCard)
{
    // On a machine without an output device the utterance cannot play and
    // ends at once; with one, it ends when the audio does.
    SystemAudioOutput output;
    EspeakVoice voice(output);
    QSignalSpy finished(&voice, &LocalVoice::finished);
    voice.speak(7, QStringLiteral("はい"), 1.5f);
    ASSERT_TRUE(finished.wait(15000));
    EXPECT_EQ(finished.takeFirst().at(0).toULongLong(), 7u);
}
