/*
 * Drives the practice card through whole takes with a fake recogniser, microphone and speaker. A
 * test calls record(), sends sound blocks and recognised text through the fakes, ends the take by
 * the button or by the recogniser, and then looks at the result, levels, tips and errors. Expected
 * scores come from calling SpeechScorer with the same inputs, so the tests check what the card
 * passes to the scorer and not the scoring itself.
 */
#include "pronunciation/practice_card_model.h"

#include "platform/testing/fake_speech_recognition.h"
#include "pronunciation/japanese_speech_recognizer.h"
#include "pronunciation/level_list_model.h"
#include "study/card_speaker.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using tanviro::testing::FakeCapture;
using tanviro::testing::FakeRecognizer;

// Keeps each text and rate it is asked to speak, and makes no sound; the other calls do nothing.
class SampleSpeaker final : public CardSpeaker
{
public:
    void speak(const QString &text, float rate) override { spoken.append({text, rate}); }
    void speakSequence(const QStringList &, float, bool) override {}
    void stop() override {}

    QList<std::pair<QString, float>> spoken;

protected:
    void installOnSequenceEnd(std::function<void()>) override {}
};

// A block whose level (RMS) is `level`.
QList<float> blockOf(float level)
{
    // With every sample the same, the RMS is that sample's value, so blockOf(0.4f) reads as a
    // level of 0.4.
    return QList<float>(AudioCapture::blockFrames, level);
}

// The fakes are declared before the card, so they are destroyed after it; the card holds
// references to them and uses them in its destructor.
class PracticeCard : public ::testing::Test
{
protected:
    PracticeCard()
    {
        card = std::make_unique<PracticeCardModel>(recognizer, microphone, &speaker);
        card->setKanji(QStringLiteral("切手"));
        card->setKana(QStringLiteral("きって"));
    }

    // Reports carry the number of the take they belong to, so call this after record() has started
    // one.
    void say(const QString &text) { Q_EMIT recognizer.partial(recognizer.lastTake(), text); }
    QList<double> levels() const { return card->levels()->levels(); }

    FakeRecognizer recognizer;
    FakeCapture microphone;
    SampleSpeaker speaker;
    std::unique_ptr<PracticeCardModel> card;
};

TEST_F(PracticeCard, StopScoresTheTakeAgainstItsPeak)
{
    card->record();
    ASSERT_TRUE(card->recording());
    // The loudest block is in the middle, so a score from the last level, 0.2, would differ from
    // one from the peak, 0.4.
    microphone.send(blockOf(0.1f));
    microphone.send(blockOf(0.4f));
    microphone.send(blockOf(0.2f));
    say(QStringLiteral("きって"));
    card->record();
    EXPECT_FALSE(card->recording());
    ASSERT_TRUE(card->result());
    const SpeechEvaluationResult expected = SpeechScorer::evaluate(
        QStringLiteral("きって"), QStringLiteral("きって"), card->recognizer().peakLevel());
    EXPECT_EQ(*card->result(), expected);
    // The blocks hold floats and the scorer is given a double, so 0.4 matches only within a
    // tolerance.
    EXPECT_NEAR(*card->result()->voiceLevel,
                *SpeechScorer::evaluate(QStringLiteral("きって"), QStringLiteral("きって"), 0.4).voiceLevel,
                1e-6)
        << "the peak, not the last level";
    EXPECT_EQ(card->resultMap().value("transcript").toString(), card->result()->transcript);
    EXPECT_EQ(card->tips(), SpeechScorer::correctionGuide("切手", "きって", *card->result()));
    EXPECT_FALSE(microphone.running);
}

TEST_F(PracticeCard, ANewTakeClearsTheResultAndTheLevels)
{
    card->record();
    microphone.send(blockOf(0.3f));
    say(QStringLiteral("きって"));
    card->record();
    ASSERT_TRUE(card->hasResult());
    ASSERT_EQ(levels().size(), 1) << "the 0 a stop falls back to is no level of the take";
    // The third call starts a second take, as the second one ended the first.
    card->record();
    EXPECT_TRUE(card->recording());
    EXPECT_FALSE(card->hasResult());
    EXPECT_TRUE(levels().isEmpty());
    EXPECT_TRUE(card->tipsList().isEmpty());
}

TEST_F(PracticeCard, TakesWithoutSpeechLeaveNoResult)
{
    // Stopped by the learner, and ended by the recogniser with a final result.
    for (const bool byButton : {true, false}) {
        // Both rounds use the same card, so the second also shows that a failed take does not
        // block the next.
        card->record();
        if (byButton)
            card->record();
        else
            Q_EMIT recognizer.final(recognizer.lastTake(), QString());
        EXPECT_FALSE(card->recording());
        EXPECT_FALSE(card->hasResult());
        EXPECT_EQ(card->errorMessage(), "No speech detected. Try speaking louder and clearer.");
    }
}

TEST_F(PracticeCard, ATakeTheRecogniserEndsIsScoredTheSame)
{
    card->record();
    microphone.send(blockOf(0.2f));
    // No second record() here: the final report alone must end the take and score it.
    Q_EMIT recognizer.final(recognizer.lastTake(), QStringLiteral("きて"));
    EXPECT_FALSE(card->recording());
    ASSERT_TRUE(card->hasResult());
    EXPECT_EQ(*card->result(), SpeechScorer::evaluate("きって", "きて", card->recognizer().peakLevel()));
    // A recognition error ends the take with what was heard so far.
    card->record();
    say(QStringLiteral("きっ"));
    // Only the transcripts are compared below, so the peak of 0 given to the scorer there does not
    // matter.
    Q_EMIT recognizer.failed(recognizer.lastTake());
    ASSERT_TRUE(card->hasResult());
    EXPECT_EQ(card->result()->transcript, SpeechScorer::evaluate("きって", "きっ", 0).transcript);
}

TEST_F(PracticeCard, ATargetChangedMidTakeDoesNotChangeWhatTheTakeIsScoredAgainst)
{
    card->record();
    say(QStringLiteral("きって"));
    // Both halves of the target change while the take runs; the score must still be for the kana
    // from its start.
    card->setKanji(QStringLiteral("学校"));
    card->setKana(QStringLiteral("がっこう"));
    card->record();
    ASSERT_TRUE(card->hasResult());
    EXPECT_EQ(card->result()->targetKana, "きって");
    EXPECT_EQ(card->result()->overallScore,
              SpeechScorer::evaluate("きって", "きって", card->recognizer().peakLevel()).overallScore);
    // The tips follow the current target; the result stays on screen.
    EXPECT_EQ(card->tips(), SpeechScorer::correctionGuide("学校", "がっこう", *card->result()));
    // A change after the take recomputes the tips but must not drop the result.
    card->setKana(QStringLiteral("ざっし"));
    EXPECT_TRUE(card->hasResult());
}

TEST_F(PracticeCard, LevelsKeepTheLatestSixtyAndOnlyWhileRecording)
{
    LevelListModel &model = *card->levels();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    microphone.send(blockOf(0.5f)); // idle: no take
    card->record();
    // Starting a take clears the model, which may count as a reset; from here on only the appends
    // are watched.
    reset.clear();
    // Levels 0.01 to 0.61 are one more than the 60 that fit, so 0.01 is dropped and 0.02 becomes
    // the oldest.
    for (int i = 1; i <= 61; ++i)
        microphone.send(blockOf(float(i) / 100));
    ASSERT_EQ(levels().size(), 60);
    EXPECT_NEAR(levels().first(), 0.02, 1e-6) << "the oldest dropped";
    EXPECT_NEAR(levels().last(), 0.61, 1e-6);
    EXPECT_EQ(inserted.size(), 61) << "one insert per level";
    EXPECT_EQ(removed.size(), 1) << "one remove past 60";
    EXPECT_EQ(reset.size(), 0);
    say(QStringLiteral("きって"));
    card->record();
    microphone.send(blockOf(0.9f)); // late, after stop
    EXPECT_EQ(levels().size(), 60);
    EXPECT_NEAR(levels().last(), 0.61, 1e-6);
}

TEST_F(PracticeCard, NotReadyStartsNothing)
{
    // The refusal must come before the microphone opens and must leave a message for the learner.
    recognizer.available = false;
    card->record();
    EXPECT_FALSE(card->recording());
    EXPECT_FALSE(microphone.running);
    EXPECT_EQ(card->errorMessage(), "Speech recognition service is not ready on this device.");
    EXPECT_FALSE(card->hasResult());
}

TEST_F(PracticeCard, ACardThatGoesStopsItsTakeAndHearsNothingAfter)
{
    card->record();
    ASSERT_TRUE(microphone.running);
    // Noted before the card goes, to compare with the takes the recogniser was told to end.
    const quint64 take = recognizer.lastTake();
    card.reset();
    EXPECT_FALSE(microphone.running) << "the microphone is not left open";
    EXPECT_EQ(recognizer.ended, QList<quint64>{take}) << "the take is ended, not left running";
    // Late reports of the take reach nothing.
    Q_EMIT recognizer.partial(take, QStringLiteral("きって"));
    // No expectation follows these reports: the test passes if none of them reaches the destroyed
    // card.
    Q_EMIT recognizer.final(take, QStringLiteral("きって"));
    microphone.send(blockOf(0.3f));
}

TEST_F(PracticeCard, TheSampleSpeaksTheKanaElseTheWrittenFormAtTheSampleRate)
{
    card->listen();
    // Without kana the sample falls back to the written form.
    card->setKana(QString());
    card->listen();
    ASSERT_EQ(speaker.spoken.size(), 2);
    EXPECT_EQ(speaker.spoken[0].first, "きって");
    EXPECT_EQ(speaker.spoken[1].first, "切手");
    EXPECT_FLOAT_EQ(speaker.spoken[0].second, 0.85f);
}

TEST_F(PracticeCard, AnAccentNumberOverridesThePitchTables)
{
    card->setKanji(QStringLiteral("橋"));
    card->setKana(QStringLiteral("はし"));
    // The analysis without an override, kept to show that clearing the number brings it back.
    const PitchAccentInfo table = card->pitch();
    card->setPitchNumberValue(1);
    EXPECT_EQ(card->pitch(), PitchAccent::analyze("橋", "はし", 1));
    EXPECT_EQ(card->pitchNumber(), 1);
    // An invalid QVariant is how QML's undefined arrives.
    card->setPitchNumberValue(QVariant());
    EXPECT_EQ(card->pitch(), table);
}

} // namespace
} // namespace tanviro
