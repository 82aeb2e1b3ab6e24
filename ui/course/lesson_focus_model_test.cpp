/*
 * Drives the lesson player with a recording speaker and a hand-moved clock, so no sound or real
 * time is involved. A test builds its deck through player(), ends a speech with endSpeech() and
 * lets time pass with wait(), which wakes the player's speech waits and its ticker. The results
 * are read from the player's properties and from the sequences and stops the speaker has recorded.
 */
#include "course/lesson_focus_model.h"
#include "platform/time/clock.h"
#include "study/card_speaker.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

using namespace tanviro;

namespace {

// Records what is spoken; a sequence ends only when the test says so (or at
// once when it has nothing to say, as the engine does).
struct RecordingSpeaker final : CardSpeaker
{
    QList<QStringList> sequences;
    int stops = 0;
    std::function<void()> onEnd;

    void speak(const QString &, float) override {}
    void speakSequence(const QStringList &texts, float, bool notify) override
    {
        sequences.append(texts);
        // The handler runs inside the call here, before speakSequence() returns to the player.
        if (notify && texts.join(QString()).isEmpty() && onEnd)
            onEnd();
    }
    void stop() override { ++stops; }
    void endSpeech()
    {
        if (onEnd)
            onEnd();
    }

protected:
    // Keeps the installed callback where tests can look at it: an empty onEnd means that no
    // handler is set.
    void installOnSequenceEnd(std::function<void()> callback) override { onEnd = std::move(callback); }
};

Card focusCard(int n, const QString &reading = QString(), const QString &example = QString())
{
    Card card;
    card.itemKey = QStringLiteral("vocab:%1").arg(n);
    card.expression = QStringLiteral("語%1").arg(n);
    // A left-out reading is null and gets a default such as "ご1", while an explicit empty string
    // is not null and stays empty. The spoken-text case without a reading depends on that
    // difference.
    card.reading = reading.isNull() ? QStringLiteral("ご%1").arg(n) : reading;
    card.meaning = QStringLiteral("nghĩa %1").arg(n);
    if (!example.isEmpty())
        card.exampleJa = example;
    return card;
}

class LessonFocusModelTest : public ::testing::Test
{
protected:
    LessonFocusModel &player(int cards)
    {
        QList<Card> deck;
        for (int n = 1; n <= cards; ++n)
            deck.append(focusCard(n));
        m_player = std::make_unique<LessonFocusModel>(speaker, clock);
        // The deck is set before appear(), the order in which a screen would show a ready lesson.
        // The returned reference lasts until the next call replaces the player.
        m_player->setDeck(CardDeck(deck));
        m_player->appear();
        return *m_player;
    }

    // Moves the clock in ticks of 0.5 s.
    void wait(int ms)
    {
        // Moving in single ticks lets tick() begin its next sleep before time goes on. wait(3500)
        // makes seven moves, and wait(0) makes none.
        for (int step = 0; step < ms; step += 500)
            clock.advance(std::chrono::milliseconds(500));
    }

    QString lastSpoken() const
    {
        return speaker.sequences.isEmpty() ? QString() : speaker.sequences.last().first();
    }

    // Speaker and clock are declared before the player, so they are destroyed after it; its
    // destructor still calls the speaker.
    RecordingSpeaker speaker;
    ManualClock clock{QDateTime::fromString(QStringLiteral("2026-03-01T09:00:00Z"), Qt::ISODate)};
    std::unique_ptr<LessonFocusModel> m_player;
};

TEST_F(LessonFocusModelTest, AFreshPlayerIsSilentOnTheFirstCard)
{
    LessonFocusModel &p = player(3);
    EXPECT_EQ(p.positionText(), "1/3");
    EXPECT_FALSE(p.showsPause());
    EXPECT_FALSE(p.muted());
    EXPECT_EQ(p.current().value("expression").toString(), "語1");
    // Ten ticks go by, but the ticker counts only while playing and muted.
    wait(5000);
    EXPECT_TRUE(speaker.sequences.isEmpty());
    EXPECT_EQ(p.index(), 0);
}

TEST_F(LessonFocusModelTest, PlayingStepsHalfASecondAfterEachSpeechThenFinishes)
{
    LessonFocusModel &p = player(2);
    p.togglePlay();
    EXPECT_EQ(lastSpoken(), "ご1");
    speaker.endSpeech();
    // No time passes, which shows that the end of speech alone does not step.
    wait(0);
    EXPECT_EQ(p.index(), 0);
    wait(500);
    EXPECT_EQ(p.index(), 1);
    EXPECT_EQ(lastSpoken(), "ご2");
    speaker.endSpeech();
    wait(500);
    EXPECT_TRUE(p.finished());
    EXPECT_FALSE(p.playing());
    EXPECT_EQ(p.positionText(), "2/2");
    EXPECT_EQ(p.finishText(), "Finished — heard 2 items");

    // Back from the finish view shows the card before the last.
    p.back();
    EXPECT_FALSE(p.finished());
    EXPECT_EQ(p.positionText(), "1/2");
    // Replay plays from the first card.
    p.advance();
    // The step before reached index 1, the last card; this one finds no next card and finishes,
    // leaving playback stopped as replay() needs.
    p.advance();
    ASSERT_TRUE(p.finished());
    p.replay();
    EXPECT_EQ(p.index(), 0);
    EXPECT_TRUE(p.playing());
    EXPECT_EQ(lastSpoken(), "ご1");
}

TEST_F(LessonFocusModelTest, LoopingPlaysTheFirstCardAfterTheLastButAPausedNextFinishes)
{
    LessonFocusModel &p = player(2);
    p.setLoop(true);
    p.togglePlay();
    p.advance();
    speaker.endSpeech();
    wait(500);
    EXPECT_EQ(p.index(), 0);
    EXPECT_FALSE(p.finished());
    EXPECT_EQ(lastSpoken(), "ご1");

    p.togglePlay(); // paused
    // The pause came on index 0, so this Next reaches the last card without speaking. The count of
    // sequences is taken after it, to prove that the finishing step is silent too.
    p.advance();
    const qsizetype spoken = speaker.sequences.size();
    p.advance();
    EXPECT_TRUE(p.finished()) << "a paused Next on the last card finishes, looping or not";
    EXPECT_EQ(speaker.sequences.size(), spoken);
}

TEST_F(LessonFocusModelTest, ANextWithinTheWaitStepsOnce)
{
    LessonFocusModel &p = player(4);
    p.togglePlay();
    speaker.endSpeech();
    p.advance(); // the learner's own Next, inside the 0.5 s
    EXPECT_EQ(p.index(), 1);
    // The wait still wakes, but Next has raised the generation since it began.
    wait(500);
    EXPECT_EQ(p.index(), 1) << "the stale wait does not step again";
    speaker.endSpeech();
    wait(500);
    EXPECT_EQ(p.index(), 2);
}

TEST_F(LessonFocusModelTest, MutedPlayingStepsEveryFourSecondsAndHoldingStopsTheCount)
{
    LessonFocusModel &p = player(3);
    p.toggleMute();
    p.togglePlay();
    EXPECT_TRUE(speaker.sequences.isEmpty());
    // Seven ticks make 3.5 s, one short of the step; the eighth reaches 4.0 s.
    wait(3500);
    EXPECT_EQ(p.index(), 0);
    wait(500);
    EXPECT_EQ(p.index(), 1);
    p.holdCard();
    EXPECT_FALSE(p.showsPause());
    // Sixteen ticks add nothing while held. The count stood at zero after the last step, so a full
    // 4 s is needed after the release.
    wait(8000);
    EXPECT_EQ(p.index(), 1);
    p.releaseCard();
    wait(4000);
    EXPECT_EQ(p.index(), 2);
    EXPECT_TRUE(speaker.sequences.isEmpty());

    // Unmuting while playing speaks the card again from its start.
    p.toggleMute();
    EXPECT_EQ(lastSpoken(), "ご3");
    const int stops = speaker.stops;
    p.toggleMute();
    EXPECT_EQ(speaker.stops, stops + 1) << "muting stops the speech at once";
}

TEST_F(LessonFocusModelTest, ASpeechEndWhileHeldStepsOnRelease)
{
    LessonFocusModel &p = player(3);
    p.togglePlay();
    p.holdCard();
    speaker.endSpeech();
    // The wait runs out during the hold and only marks the step as pending. The release then steps
    // at once, without the clock moving.
    wait(2000);
    EXPECT_EQ(p.index(), 0);
    p.releaseCard();
    EXPECT_EQ(p.index(), 1);
    EXPECT_EQ(lastSpoken(), "ご2");

    // Paused by then, the release does not step.
    p.holdCard();
    speaker.endSpeech();
    wait(500);
    // Pausing leaves the pending mark set; the release clears it without stepping.
    p.togglePlay();
    p.releaseCard();
    EXPECT_EQ(p.index(), 1);
}

TEST_F(LessonFocusModelTest, SpokenTexts)
{
    // The cases cover the middle dot, an empty reading that falls back to the expression, an
    // example that is wanted, one that is present but not wanted, and one that is wanted but
    // missing.
    struct Case
    {
        Card card;
        bool withExample;
        QStringList texts;
    } cases[] = {
        {focusCard(1, QStringLiteral("にち・じつ")), false, {"にち じつ"}},
        {focusCard(2, QStringLiteral("")), false, {"語2"}},
        {focusCard(3, QStringLiteral("ご3"), QStringLiteral("例文。")), true, {"ご3", "例文。"}},
        {focusCard(4, QStringLiteral("ご4"), QStringLiteral("例文。")), false, {"ご4"}},
        {focusCard(5), true, {"ご5"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LessonFocusModel::speechTexts(c.card, c.withExample), c.texts)
            << c.card.itemKey.toStdString();
}

TEST_F(LessonFocusModelTest, AnEmptyDeckFinishesWithNoItems)
{
    LessonFocusModel &p = player(0);
    // Index 0 is shown as position 1 even with no cards. advance() then finds 0 + 1 not below 0
    // and takes the finishing branch.
    EXPECT_EQ(p.positionText(), "1/0");
    EXPECT_TRUE(p.current().isEmpty());
    p.advance();
    EXPECT_TRUE(p.finished());
    EXPECT_EQ(p.finishText(), "Finished — heard 0 items");
}

TEST_F(LessonFocusModelTest, LeavingKeepsAnotherScreensEndHandler)
{
    LessonFocusModel &p = player(2);
    int othersEnds = 0;
    // This replaces the player's handler, so the owner number the player holds is out of date and
    // disappear() must leave the new handler in place.
    speaker.setOnSequenceEnd([&] { ++othersEnds; }); // the next screen's auto-play
    p.disappear();
    ASSERT_TRUE(speaker.onEnd);
    speaker.endSpeech();
    EXPECT_EQ(othersEnds, 1);

    // Its own handler goes when it leaves.
    p.appear();
    // The second appear() took the handler over from the other screen, so this time leaving
    // removes it.
    p.disappear();
    EXPECT_FALSE(speaker.onEnd);
    EXPECT_FALSE(p.playing());
}

} // namespace
