/*
 * Exercises the quiz side of the study store: dealing options, taking one pick for a card, and
 * grading it after a delay by correctness and thinking time. The Quiz helper joins a store to a
 * hand-moved clock and records the grades it reports, so a test moves the clock and then reads the
 * list. A pick carries the time it was made, and its grade falls due once the clock has moved on
 * by quizGradeDelay. Many of the tests put something between those two steps and check that the
 * grade is dropped or goes to the right card.
 */
#include "platform/time/clock.h"
#include "stores/study_store.h"
#include "stores/study_test_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tanviro;
using namespace tanviro::testing;
using namespace std::chrono_literals;

namespace {

using Phase = StudyStore::Phase;
using Mode = StudyStore::Mode;

// Cards are numbered by position, and the tests select them by that number: the second meaning
// belongs to vocab:1.
QList<Card> deck(const QStringList &meanings)
{
    QList<Card> cards;
    for (qsizetype i = 0; i < meanings.size(); ++i)
        cards.append(studyCard(QString::number(i), meanings[i]));
    return cards;
}

// The store is declared after the clock and the bridge it is built on, so it is destroyed before
// them.
struct Quiz
{
    ManualClock clock{kStudyNow};
    ScriptedBridge bridge; // vault closed: grades go through the plain scheduler
    StudyStore store{clock, bridge};
    QList<std::pair<QString, Rating>> rated;

    Quiz()
    {
        // A fixed seed makes the random choices repeat from run to run.
        store.setRandomSeed(7);
        store.onCardRated = [this](const Card &card, Rating rating) { rated.append({card.itemKey, rating}); };
    }

    void start(const QStringList &meanings = {"one", "two", "three", "four", "five"})
    {
        store.start(deck(meanings), Mode::quiz);
    }
    // Gives -1 for a text that is not among the options, and the store ignores such a pick.
    int indexOf(const QString &option) const { return static_cast<int>(store.quizOptions().indexOf(option)); }
    // Needs a card on turn, since it reads the current card's meaning.
    int rightIndex() const { return indexOf(store.current()->meaning); }
    // Takes option 1 if the right one is 0, otherwise option 0, so it cannot hit the answer.
    int wrongIndex() const { return rightIndex() == 0 ? 1 : 0; }
    // Picks `index` after `thinking` and lets the grade delay pass.
    void pickAfter(std::chrono::milliseconds thinking, int index)
    {
        // The thinking time adds to whatever has already passed since the card was dealt.
        clock.advance(thinking);
        store.pickQuizOption(index, clock.now());
        clock.advance(StudyStore::quizGradeDelay);
    }
};

} // namespace

TEST(QuizMode, GradeByCorrectnessAndAnswerTime)
{
    // The pairs sit around the limits: 3499 ms is still easy and 3500 ms good, 8900 ms is good and
    // 9000 ms hard. A wrong pick gives again, whether fast or slow.
    const struct
    {
        bool right;
        std::chrono::milliseconds after;
        Rating grade;
    } cases[] = {
        {true, 2000ms, Rating::easy},   {true, 3499ms, Rating::easy},   {true, 3500ms, Rating::good},
        {true, 8900ms, Rating::good},   {true, 9000ms, Rating::hard},   {true, 60'000ms, Rating::hard},
        {false, 1000ms, Rating::again}, {false, 9000ms, Rating::again},
    };
    for (const auto &c : cases) {
        Quiz q;
        q.start();
        // Read before the pick, because the grade moves the session on to another card.
        const QString key = q.store.currentItemKey();
        q.pickAfter(c.after, c.right ? q.rightIndex() : q.wrongIndex());
        ASSERT_EQ(q.rated.size(), 1) << c.after.count();
        EXPECT_EQ(q.rated.first(), std::make_pair(key, c.grade))
            << c.after.count() << (c.right ? " right" : " wrong");
    }
}

TEST(QuizMode, GradeFollowsOnlyAfterTheDelay)
{
    Quiz q;
    q.start();
    const QString first = q.store.currentItemKey();
    q.clock.advance(1s);
    q.store.pickQuizOption(q.rightIndex(), q.clock.now());
    const int picked = q.store.quizPickedIndex();
    // One millisecond short of the delay: 849 ms give nothing, and the 1 ms further down completes
    // 850.
    q.clock.advance(849ms);
    EXPECT_TRUE(q.rated.isEmpty());
    EXPECT_EQ(q.store.quizPicked(), picked);
    EXPECT_EQ(q.store.currentItemKey(), first);
    EXPECT_EQ(q.store.phase(), Phase::reviewing(false));

    // A wrong option on purpose: had it replaced the first pick, the grade would be again and not
    // easy.
    q.store.pickQuizOption(q.wrongIndex(), q.clock.now()); // ignored: already picked
    q.clock.advance(1ms);
    ASSERT_EQ(q.rated.size(), 1);
    EXPECT_EQ(q.rated.first().second, Rating::easy);
    EXPECT_NE(q.store.currentItemKey(), first);
    EXPECT_FALSE(q.store.quizPicked().has_value()) << "the next card is dealt";
    // A second grade left over from the ignored pick would turn up in this time.
    q.clock.advance(5s);
    EXPECT_EQ(q.rated.size(), 1);
}

TEST(QuizMode, OutOfRangePicksAreIgnoredAndLeaveThePickOpen)
{
    Quiz q;
    q.start();
    q.store.pickQuizOption(-1, q.clock.now());
    // The size is one past the last valid index.
    q.store.pickQuizOption(static_cast<int>(q.store.quizOptions().size()), q.clock.now());
    EXPECT_FALSE(q.store.quizPicked().has_value());
    // The refused picks have not used up the card's single pick, so a valid one still counts.
    q.pickAfter(0ms, q.rightIndex());
    EXPECT_EQ(q.rated.size(), 1);
}

TEST(QuizMode, PicksOutsideAQuizReviewDoNothing)
{
    Quiz idle;
    idle.store.pickQuizOption(0, idle.clock.now());
    EXPECT_FALSE(idle.store.quizPicked().has_value());

    Quiz flashcard;
    // Four distinct meanings would do for a quiz, so only the mode keeps the pick out.
    flashcard.store.start(deck({"one", "two", "three", "four"}), Mode::flashcard);
    flashcard.store.pickQuizOption(0, flashcard.clock.now());
    EXPECT_FALSE(flashcard.store.quizPicked().has_value());

    Quiz summary;
    summary.start();
    summary.store.finish();
    summary.store.pickQuizOption(0, summary.clock.now());
    EXPECT_FALSE(summary.store.quizPicked().has_value());
}

TEST(QuizMode, NeedsFourDistinctMeaningsAndDealsFourOptionsHoldingTheAnswer)
{
    Quiz three;
    // The repeated A counts once, which leaves the deck short of four meanings, and the session
    // falls back to flashcards. Adding D below is enough for a quiz.
    three.start({"A", "A", "B", "C", ""});
    EXPECT_EQ(three.store.mode(), Mode::flashcard);

    Quiz four;
    four.start({"A", "A", "B", "C", "", "D"});
    ASSERT_EQ(four.store.mode(), Mode::quiz);
    for (int i = 0; i < 6; ++i) {
        const QStringList options = four.store.quizOptions();
        EXPECT_EQ(options.size(), 4);
        EXPECT_TRUE(options.contains(four.store.current()->meaning));
        EXPECT_EQ(options.count(four.store.current()->meaning), 1);
        four.store.skip(); // deals the next card's options
        if (four.store.remaining() == 0)
            break;
    }
}

TEST(QuizMode, EqualMeaningsNeverAppearAsWrongOptions)
{
    // "é" precomposed and as e + combining acute are the same meaning.
    const QString precomposed = QStringLiteral("caf\u00e9");
    const QString combining = QStringLiteral("cafe\u0301");
    Quiz q;
    q.start({precomposed, combining, "B", "C", "D"});
    ASSERT_EQ(q.store.mode(), Mode::quiz);
    // Wrong options are drawn at random, so one deal could leave the equal meaning out by luck;
    // twenty make that unlikely.
    for (int deal = 0; deal < 20; ++deal) {
        q.store.selectCard(QStringLiteral("vocab:1"));
        const QStringList options = q.store.quizOptions();
        // The list compares strings code by code, so it tells the two spellings apart although the
        // store treats them as one meaning.
        EXPECT_FALSE(options.contains(precomposed)) << "the other card's equal meaning is not a wrong option";
        EXPECT_TRUE(options.contains(combining));
        // With both spellings set aside, B, C and D are exactly the three wrong options needed.
        EXPECT_EQ(options.size(), 4);
    }
    q.pickAfter(0ms, q.indexOf(combining));
    EXPECT_EQ(q.rated.first().second, Rating::easy);
}

TEST(QuizMode, CardWithEmptyMeaningGetsTheEmptyAnswerAndThreeFromThePool)
{
    Quiz q;
    q.start({"", "A", "B", "C", "D"});
    ASSERT_EQ(q.store.mode(), Mode::quiz);
    const QStringList options = q.store.quizOptions();
    EXPECT_EQ(options.size(), 4);
    EXPECT_TRUE(options.contains(QString()));
}

TEST(QuizMode, AgainRequeuesAndTheReturningCardIsDealtAnewWithAFreshClock)
{
    Quiz q;
    q.start({"A", "B", "C", "D"});
    const QString first = q.store.currentItemKey();
    q.pickAfter(1s, q.wrongIndex());
    // A wrong answer puts the card at the end of the queue, behind the other three.
    EXPECT_EQ(q.store.queue().last().itemKey, first);
    for (int i = 0; i < 3; ++i)
        q.pickAfter(20s, q.rightIndex());
    ASSERT_EQ(q.store.currentItemKey(), first);
    // More than a minute has passed since this card was first dealt. Timed from then, the grade
    // would be hard; timed from its return, 1 s gives easy.
    q.pickAfter(1s, q.rightIndex());
    EXPECT_EQ(q.rated.last(), std::make_pair(first, Rating::easy)) << "answer time counts from the new deal";
    EXPECT_EQ(q.store.phase(), Phase::summary());
}

TEST(QuizMode, PendingGradeIsDroppedWhenTheAnsweredCardIsNoLongerCurrent)
{
    // Comparing card keys would not be enough to drop a pending grade: selecting the same card
    // again leaves the key as it was, and a new session can begin with the same card.
    const struct
    {
        const char *name;
        std::function<void(Quiz &)> meanwhile;
    } cases[] = {
        {"another card selected", [](Quiz &q) { q.store.selectCard(QStringLiteral("vocab:3")); }},
        {"the same card selected again", [](Quiz &q) { q.store.selectCard(q.store.currentItemKey()); }},
        {"card removed", [](Quiz &q) { q.store.removeCurrent(); }},
        {"card skipped", [](Quiz &q) { q.store.skip(); }},
        {"session reset", [](Quiz &q) { q.store.reset(); }},
        {"session finished", [](Quiz &q) { q.store.finish(); }},
        {"new session", [](Quiz &q) { q.start(); }},
        {"previous grade undone", [](Quiz &q) { q.store.undoLastRate(); }},
    };
    for (const auto &c : cases) {
        Quiz q;
        q.start();
        q.pickAfter(1s, q.rightIndex()); // a first grade, so that there is something to undo
        ASSERT_EQ(q.rated.size(), 1);
        q.clock.advance(1s);
        q.store.pickQuizOption(q.rightIndex(), q.clock.now());
        c.meanwhile(q);
        // Taken after the interruption, so the only thing that could still change the queue is the
        // late grade.
        const QList<Card> queueBefore = q.store.queue();
        q.clock.advance(StudyStore::quizGradeDelay);
        // Just the first grade is on record. Undoing it does not shorten this list, which only
        // grows.
        EXPECT_EQ(q.rated.size(), 1) << c.name;
        EXPECT_EQ(q.store.queue(), queueBefore) << c.name;
    }
}

TEST(QuizMode, SkipWithAPendingPickDealsTheNextCardWhichTakesItsOwnPick)
{
    Quiz q;
    q.start();
    q.clock.advance(1s);
    q.store.pickQuizOption(q.rightIndex(), q.clock.now());
    q.store.skip();
    EXPECT_FALSE(q.store.quizPicked().has_value());
    EXPECT_TRUE(q.store.quizOptions().contains(q.store.current()->meaning));
    q.clock.advance(StudyStore::quizGradeDelay);
    EXPECT_TRUE(q.rated.isEmpty()) << "the skipped card's grade is dropped";

    const QString next = q.store.currentItemKey();
    // The 850 ms waited out above already count for this card: 1.85 s in all, still within easy.
    q.pickAfter(1s, q.rightIndex());
    ASSERT_EQ(q.rated.size(), 1);
    EXPECT_EQ(q.rated.first(), std::make_pair(next, Rating::easy)) << "answer time counts from the new deal";
}

TEST(QuizMode, AHandlerOfThePickThatEndsTheSessionLeavesNoGradeBehind)
{
    const struct
    {
        const char *name;
        std::function<void(Quiz &)> onPick;
    } cases[] = {
        {"reset", [](Quiz &q) { q.store.reset(); }},
        {"new session",
         [](Quiz &q) {
             q.start({"A", "B", "C", "D"});
         }},
    };
    for (const auto &c : cases) {
        Quiz q;
        q.start();
        bool handled = false;
        QObject::connect(&q.store, &StudyStore::quizPickedChanged, &q.store, [&] {
            // The handler's own reset or restart can raise this signal again, so it acts once, and
            // only while a pick is set.
            if (!handled && q.store.quizPicked()) {
                handled = true;
                c.onPick(q);
            }
        });
        q.store.pickQuizOption(q.rightIndex(), q.clock.now());
        // The clock has not moved since the pick, so the handler ran inside the call, before it
        // returned.
        ASSERT_TRUE(handled) << c.name;
        q.clock.advance(StudyStore::quizGradeDelay);
        EXPECT_TRUE(q.rated.isEmpty()) << c.name;
    }
}

TEST(QuizMode, PendingGradeOfADestroyedStoreIsDropped)
{
    ManualClock clock{kStudyNow};
    ScriptedBridge bridge;
    // Lives outside the inner scope, as the clock does, so a grade arriving after the store is
    // gone could still be counted.
    int rated = 0;
    {
        StudyStore store(clock, bridge);
        store.onCardRated = [&rated](const Card &, Rating) { ++rated; };
        store.start(deck({"A", "B", "C", "D"}), Mode::quiz);
        // Right or wrong does not matter here, since either pick would lead to a grade.
        store.pickQuizOption(0, clock.now());
    }
    // The delay runs out with the store already destroyed, and the handler must not be called.
    clock.advance(StudyStore::quizGradeDelay);
    EXPECT_EQ(rated, 0);
}
