/*
 * Drives JapaneseSpeechRecognizer through a fake recogniser and a fake microphone, so no real
 * device or speech service takes part. A test starts a take, sends audio blocks and emits
 * recogniser reports marked with a take number, then reads the published transcript, levels,
 * recording flag and error. The take number decides what counts: reports of the running take are
 * applied, those of an earlier one must leave no trace. The last test passes a finished take on to
 * SpeechScorer.
 */
#include "japanese_speech_recognizer.h"
#include "platform/testing/fake_speech_recognition.h"
#include "speech_scorer.h"

#include <gtest/gtest.h>

using namespace tanviro;
using tanviro::testing::FakeCapture;
using tanviro::testing::FakeRecognizer;

namespace {

// `speech` holds references to the two fakes, so it is declared last: it is built after them and
// destroyed before them.
struct Rig
{
    FakeRecognizer recognizer;
    FakeCapture microphone;
    JapaneseSpeechRecognizer speech{recognizer, microphone};

    // waitFor() spins an event loop until the coroutine finishes, so a test can check the outcome
    // of start() on its next line.
    void start() { QCoro::waitFor(speech.start()); }
};

// A block of `frames` samples of constant amplitude: its RMS is |amplitude|.
QList<float> block(float amplitude, qsizetype frames = AudioCapture::blockFrames)
{
    // Parentheses matter here: braces would pick the initializer-list constructor instead of
    // making `frames` copies.
    return QList<float>(frames, amplitude);
}

} // namespace

TEST(JapaneseSpeechRecognizerTest, TheLinuxDefaultIsNotReadyAndNeverOpensTheMicrophone)
{
    UnavailableRecognizer recognizer;
    FakeCapture microphone;
    JapaneseSpeechRecognizer speech(recognizer, microphone);
    QCoro::waitFor(speech.start());
    EXPECT_EQ(speech.errorMessage(), "Speech recognition service is not ready on this device.");
    EXPECT_FALSE(speech.isRecording());
    EXPECT_FALSE(microphone.running);
}

TEST(JapaneseSpeechRecognizerTest, StopAfterAPartialKeepsItsTranscript)
{
    Rig rig;
    rig.start();
    ASSERT_TRUE(rig.speech.isRecording());
    Q_EMIT rig.recognizer.partial(rig.recognizer.lastTake(), QStringLiteral("こんにちは"));
    rig.speech.stop();
    EXPECT_FALSE(rig.speech.isRecording());
    EXPECT_EQ(rig.speech.transcript(), "こんにちは");
    EXPECT_FALSE(rig.speech.errorMessage()) << "the error answering the cancel belongs to the ended take";
    // The list must hold exactly one entry, so ending the same take twice would fail here.
    EXPECT_EQ(rig.recognizer.ended, QList<quint64>{rig.recognizer.lastTake()});
    EXPECT_FALSE(rig.microphone.running);
}

TEST(JapaneseSpeechRecognizerTest, BlankTakesEndWithTheNoSpeechText)
{
    // A null text and one made of spaces, a tab and an ideographic space (U+3000) must both count
    // as nothing heard.
    for (const QString &heard : {QString(), QStringLiteral(" \t\u3000 ")}) {
        Rig rig;
        rig.start();
        Q_EMIT rig.recognizer.final(rig.recognizer.lastTake(), heard);
        EXPECT_FALSE(rig.speech.isRecording());
        EXPECT_EQ(rig.speech.errorMessage(), "No speech detected. Try speaking louder and clearer.");
    }
    // stop() on an idle recogniser says the same.
    Rig idle;
    idle.speech.stop();
    EXPECT_EQ(idle.speech.errorMessage(), "No speech detected. Try speaking louder and clearer.");
    EXPECT_FALSE(idle.speech.isRecording());
}

TEST(JapaneseSpeechRecognizerTest, LevelsAndThePeakOfATake)
{
    Rig rig;
    rig.start();
    rig.microphone.send(block(0.1f));
    rig.microphone.send(block(0.3f));
    rig.microphone.send(block(0.2f));
    rig.microphone.send({}); // fed, but no level
    // 0.2 comes from the last block that has samples, 0.3 from the loudest one; the empty block
    // changes neither.
    EXPECT_NEAR(rig.speech.level(), 0.2, 1e-5);
    EXPECT_NEAR(rig.speech.peakLevel(), 0.3, 1e-5);
    EXPECT_EQ(rig.recognizer.fedFrames, 3 * AudioCapture::blockFrames);
    Q_EMIT rig.recognizer.final(rig.recognizer.lastTake(), QStringLiteral("はい"));
    EXPECT_EQ(rig.speech.level(), 0);
    EXPECT_NEAR(rig.speech.peakLevel(), 0.3, 1e-5) << "the peak stays readable after the take";
    rig.start();
    EXPECT_EQ(rig.speech.peakLevel(), 0);
    EXPECT_EQ(rig.speech.transcript(), "");
}

TEST(JapaneseSpeechRecognizerTest, AnEarlierTakesLateReportsAreDropped)
{
    Rig rig;
    rig.start();
    // Saved before the second start(), after which lastTake() names the new take.
    const quint64 first = rig.recognizer.lastTake();
    rig.speech.stop();
    rig.start();
    ASSERT_TRUE(rig.speech.isRecording());
    Q_EMIT rig.recognizer.failed(first);
    Q_EMIT rig.recognizer.partial(first, QStringLiteral("おそい"));
    // An amplitude of 0.9 would show up in the peak if this block were taken for the running
    // take's.
    Q_EMIT rig.microphone.block(first, block(0.9f));
    EXPECT_TRUE(rig.speech.isRecording());
    EXPECT_EQ(rig.speech.transcript(), "");
    EXPECT_EQ(rig.speech.peakLevel(), 0);
}

TEST(JapaneseSpeechRecognizerTest, AMicrophoneThatCannotStart)
{
    Rig rig;
    rig.microphone.works = false;
    rig.start();
    EXPECT_EQ(rig.speech.errorMessage(), "Could not start the recording microphone.");
    EXPECT_FALSE(rig.speech.isRecording());
    // A take opened on the recogniser must not stay open when no audio can reach it.
    EXPECT_EQ(rig.recognizer.cancelled, rig.recognizer.takes);
}

TEST(JapaneseSpeechRecognizerTest, ATakeIsScoredEndToEnd)
{
    Rig rig;
    rig.start();
    rig.microphone.send(block(0.05f));
    rig.microphone.send(block(0.1f));
    Q_EMIT rig.recognizer.partial(rig.recognizer.lastTake(), QStringLiteral("がっ"));
    Q_EMIT rig.recognizer.final(rig.recognizer.lastTake(), QStringLiteral("がっこう"));
    ASSERT_FALSE(rig.speech.isRecording());
    // Transcript and peak are read after the take has ended, so both must outlive it; the peak is
    // 0.1, from the second block.
    const SpeechEvaluationResult result =
        SpeechScorer::evaluate(QStringLiteral("がっこう"), rig.speech.transcript(), rig.speech.peakLevel());
    EXPECT_EQ(result.moraAccuracyScore, 91);
    EXPECT_EQ(result.overallScore, 96);
    EXPECT_EQ(result.grade, SpeechEvaluationResult::Grade::s);
}
