/*
 * Runs study sessions on a hand-driven clock and a bridge whose readiness and failures are
 * scripted, and checks queue, phase, counters and vault after each step. A test calls start, then
 * rate, skip, select or undo, and reads the outcome from the store's getters and from the cards
 * its callbacks recorded. Tests with a real vault file also compare the stored copy of a card with
 * the session's. Grade instants are passed in explicitly, so expected due times can be computed
 * exactly from kStudyNow.
 */
#include "platform/time/clock.h"
#include "records/sync.h"
#include "stores/study_store.h"
#include "stores/study_test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

using Phase = StudyStore::Phase;

// Reduces a queue to its item keys in queue order, so a test can assert the order without
// comparing memories.
QStringList keys(const QList<Card> &cards)
{
    QStringList out;
    for (const Card &card : cards)
        out << card.itemKey;
    return out;
}

// The clock and bridge are declared before the store because it keeps references to both: they are
// built first and destroyed last. The callbacks capture this, so a Session must stay where it was
// constructed and not be copied.
struct Session
{
    ManualClock clock{kStudyNow};
    ScriptedBridge bridge;
    StudyStore store{clock, bridge};
    QList<std::pair<Card, Rating>> rated;
    QList<Card> undone;

    Session()
    {
        // These recorders keep each reported card by value, in call order. A test that assigns its
        // own callback replaces the recorder and must append to the list itself if it still reads
        // it.
        store.onCardRated = [this](const Card &card, Rating rating) { rated.append({card, rating}); };
        store.onCardUndone = [this](const Card &card) { undone.append(card); };
    }
};

// Opens a vault in a temporary folder for one test; the session then grades through it.
struct VaultSession : Session
{
    QTemporaryDir dir;
    VaultSession()
    {
        // EXPECT rather than ASSERT, since a fatal googletest assertion cannot be used in a
        // constructor; after a failed open the test body still runs.
        EXPECT_TRUE(CoreBridge::initializeVault(dir.filePath(QStringLiteral("user_vault.sqlite"))).ok());
        // Readiness is what routes grades to the vault. Without this line the open vault would
        // stay unused and the plain FSRS step would compute the memory.
        bridge.ready = true;
    }
};

// Reads the vault through CoreBridge directly, past the scripted bridge, so its failing flag does
// not affect the check. A failed read fails the test and then looks like an absent item, nullopt.
std::optional<VaultItemState> vaultCopy(const Card &card)
{
    const VaultItemId id = VaultItemId::of(card);
    auto state = CoreBridge::vaultState(id.itemType, id.itemKey);
    EXPECT_TRUE(state.ok());
    return state.ok() ? state.value() : std::nullopt;
}

} // namespace

// From stability 10 the grades give 3, 12, 25 and 35, which are factors of 0.3, 1.2, 2.5 and 3.5.
// Small values stop at a floor: 0.5 with hard would be 0.6 but becomes 1, and zero or negative
// stability with easy becomes 4. Apart from again, due in 600 seconds whatever the stability, the
// interval is the new stability in days.
TEST(StudyStoreFixedRule, StabilityAndDueByGradeWhenTheLibraryFails)
{
    const struct
    {
        double stability;
        Rating rating;
        double newStability;
        qint64 dueInSeconds;
    } cases[] = {
        {0, Rating::again, 0.5, 600},        {0, Rating::hard, 1, 86'400},
        {0, Rating::good, 1, 86'400},        {0, Rating::easy, 4, 4 * 86'400},
        {10, Rating::again, 3, 600},         {10, Rating::hard, 12, 12 * 86'400},
        {10, Rating::good, 25, 25 * 86'400}, {10, Rating::easy, 35, 35 * 86'400},
        {0.5, Rating::hard, 1, 86'400},      {0.4, Rating::good, 1, 86'400},
        {-2, Rating::easy, 4, 4 * 86'400},
    };
    ScriptedBridge failing;
    failing.failing = true;
    // The fallback must give the same result whether the failing call was the vault's or the plain
    // scheduler's, so the whole table runs once for each.
    for (bool vaultOpen : {false, true}) {
        failing.ready = vaultOpen;
        for (const auto &c : cases) {
            Card card = studyCard(QStringLiteral("1"));
            card.memory.stability = c.stability;
            card.memory.difficulty = 6.5;
            // Earlier reps and a past review make this a card reviewed before, so again raises
            // lapses from 2 to 3 while the other grades leave 2.
            card.memory.reps = 4;
            card.memory.lapses = 2;
            card.memory.lastReview = kStudyNow.addDays(-3);
            const MemoryState next = StudyStore::nextMemory(card, c.rating, kStudyNow, failing);
            const std::string label =
                std::to_string(c.stability) + " grade " + std::to_string(ratingRawValue(c.rating));
            EXPECT_DOUBLE_EQ(next.stability, c.newStability) << label;
            EXPECT_EQ(next.due, kStudyNow.addSecs(c.dueInSeconds)) << label;
            EXPECT_EQ(next.reps, 5) << label;
            EXPECT_EQ(next.lapses, c.rating == Rating::again ? 3 : 2) << label;
            EXPECT_EQ(next.fsrsState, 1) << label;
            EXPECT_EQ(next.difficulty, 6.5) << label;
            EXPECT_EQ(next.lastReview, kStudyNow) << label;
        }
    }
    EXPECT_EQ(StudyStore::fixedRuleMemory(MemoryState::fresh(kStudyNow), Rating::good, kStudyNow).due,
              kStudyNow.addSecs(86'400));
    // Good multiplies 0.5 by 2.5, giving 1.25 days, and 1.25 times 86,400 is 108,000 seconds.
    MemoryState fractional = MemoryState::fresh(kStudyNow);
    fractional.stability = 0.5;
    EXPECT_EQ(StudyStore::fixedRuleMemory(fractional, Rating::good, kStudyNow).due,
              kStudyNow.addSecs(108'000))
        << "1.25 days, fractions of a day kept";
}

// An empty start still enters reviewing, not summary, and sets the start time. Grading then finds
// no current card and must leave the counters and callbacks untouched.
TEST(StudyStoreSession, StartWithNoCardsReviewsNothing)
{
    Session s;
    s.store.start({}, StudyStore::Mode::flashcard);
    EXPECT_EQ(s.store.phase(), Phase::reviewing(false));
    EXPECT_FALSE(s.store.current().has_value());
    EXPECT_EQ(s.store.remaining(), 0);
    EXPECT_EQ(s.store.startedAt(), kStudyNow);
    s.store.rate(Rating::good, kStudyNow);
    EXPECT_EQ(s.store.doneCount(), 0);
    EXPECT_TRUE(s.rated.isEmpty());
}

TEST(StudyStoreSession, AgainOnTheOnlyCardKeepsItWithItsNewMemory)
{
    Session s;
    s.store.start({studyCard(QStringLiteral("a"))}, StudyStore::Mode::flashcard);
    s.store.reveal();
    s.store.rate(Rating::again, kStudyNow);
    // Moving the only card to the end of the queue puts it at the front again, so the session goes
    // on with the answer hidden instead of reaching the summary.
    ASSERT_EQ(s.store.remaining(), 1);
    EXPECT_EQ(s.store.current()->memory.reps, 1);
    EXPECT_TRUE(s.store.current()->memory.isReviewed());
    EXPECT_EQ(s.store.phase(), Phase::reviewing(false));
    // The count follows grades given, not cards finished: it is already 1 although the card is
    // still to be shown.
    EXPECT_EQ(s.store.doneCount(), 1);
    EXPECT_EQ(s.store.ratings(), QList<Rating>{Rating::again});
}

TEST(StudyStoreSession, GradeGoesThroughThePlainSchedulerWhenTheVaultIsClosed)
{
    Session s;
    const Card card = studyCard(QStringLiteral("a"));
    s.store.start({card}, StudyStore::Mode::flashcard);
    // Starts as idle, so the later comparison with reviewing also fails if the callback did not
    // run at all.
    Phase phaseInCallback;
    s.store.onCardRated = [&](const Card &graded, Rating rating) {
        phaseInCallback = s.store.phase();
        s.rated.append({graded, rating});
    };
    s.store.rate(Rating::good, kStudyNow);

    // Computed from the card as it was before the grade, with the same instant, so stability and
    // due can be compared exactly.
    const auto expected = CoreBridge::calculateFsrs(Rating::good, card.memory, kStudyNow);
    ASSERT_TRUE(expected.ok());
    ASSERT_EQ(s.rated.size(), 1);
    const MemoryState &memory = s.rated.first().first.memory;
    EXPECT_EQ(memory.stability, expected.value().stability);
    EXPECT_EQ(memory.due, kStudyNow.addDays(expected.value().intervalDays));
    EXPECT_EQ(phaseInCallback, Phase::reviewing(false)) << "the callback runs before the phase changes";
    EXPECT_EQ(s.store.phase(), Phase::summary());
    EXPECT_EQ(s.store.remaining(), 0);
}

TEST(StudyStoreUndo, AgainThenUndoRestoresQueueMemoryAndCounters)
{
    Session s;
    const Card a = studyCard(QStringLiteral("a"));
    const Card b = studyCard(QStringLiteral("b"));
    s.store.start({a, b}, StudyStore::Mode::flashcard);
    s.store.rate(Rating::again, kStudyNow);
    // Again moves the graded card behind the other one, so the undo has to take it from the end as
    // well as put it at the front.
    EXPECT_EQ(keys(s.store.queue()), (QStringList{"vocab:b", "vocab:a"}));

    s.store.undoLastRate();
    // Whole cards are compared, so this also proves that the old memory came back and that no
    // graded copy is left at the end.
    EXPECT_EQ(s.store.queue(), (QList<Card>{a, b}));
    EXPECT_EQ(s.store.doneCount(), 0);
    EXPECT_TRUE(s.store.ratings().isEmpty());
    // The answer shows after an undo even though this test did not reveal it before grading, which
    // lets the learner grade again straight away.
    EXPECT_EQ(s.store.phase(), Phase::reviewing(true));
    EXPECT_EQ(s.undone, QList<Card>{a});
    EXPECT_FALSE(s.store.canUndo());

    s.store.undoLastRate();
    EXPECT_EQ(s.store.queue(), (QList<Card>{a, b})) << "a second undo does nothing";
    EXPECT_EQ(s.undone.size(), 1);
}

TEST(StudyStoreUndo, NothingToUndoAfterStartAndSnapshotSurvivesReset)
{
    Session s;
    const Card a = studyCard(QStringLiteral("a"));
    s.store.start({a, studyCard(QStringLiteral("b"))}, StudyStore::Mode::flashcard);
    s.store.undoLastRate();
    EXPECT_EQ(s.store.remaining(), 2);
    EXPECT_TRUE(s.undone.isEmpty());

    s.store.rate(Rating::good, kStudyNow);
    // Unlike end, reset keeps the undo snapshot. The undo then leads from idle back into a review
    // holding just the restored card: the other card went with the reset queue.
    s.store.reset();
    EXPECT_EQ(s.store.phase(), Phase::idle());
    s.store.undoLastRate();
    EXPECT_EQ(s.store.queue(), QList<Card>{a});
    EXPECT_EQ(s.store.phase(), Phase::reviewing(true));
}

TEST(StudyStoreUndo, AnEndedSessionLeavesNothingToUndo)
{
    Session s;
    s.store.start({studyCard(QStringLiteral("a")), studyCard(QStringLiteral("b"))},
                  StudyStore::Mode::flashcard);
    s.store.rate(Rating::good, kStudyNow);
    // End drops the snapshot along with the queue, counter and start time, so the later undo can
    // neither report a card nor leave idle.
    s.store.end();
    EXPECT_EQ(s.store.phase(), Phase::idle());
    EXPECT_TRUE(s.store.queue().isEmpty());
    EXPECT_EQ(s.store.doneCount(), 0);
    EXPECT_FALSE(s.store.canUndo());
    EXPECT_FALSE(s.store.startedAt().has_value());
    s.store.undoLastRate();
    EXPECT_TRUE(s.undone.isEmpty()) << "the grade stays with the learner who gave it";
    EXPECT_EQ(s.store.phase(), Phase::idle());
}

TEST(StudyStoreSession, SkipCountsRemoveCurrentDoesNotSelectHidesTheAnswer)
{
    Session s;
    s.store.start(
        {studyCard(QStringLiteral("a")), studyCard(QStringLiteral("b")), studyCard(QStringLiteral("c"))},
        StudyStore::Mode::flashcard);
    // Skipping a raises the done count without adding a rating; removing b afterwards changes
    // neither. That leaves c as the current card.
    s.store.skip();
    EXPECT_EQ(s.store.doneCount(), 1);
    EXPECT_TRUE(s.store.ratings().isEmpty());
    s.store.removeCurrent();
    EXPECT_EQ(s.store.doneCount(), 1);
    EXPECT_EQ(s.store.currentItemKey(), QStringLiteral("vocab:c"));

    s.store.reveal();
    // Selecting the card that is already first still hides its revealed answer, although the queue
    // order does not change.
    s.store.selectCard(QStringLiteral("vocab:c"));
    EXPECT_EQ(s.store.phase(), Phase::reviewing(false));
    // An unknown key leaves the queue alone: the next removal takes c, the last card, and so ends
    // in the summary.
    s.store.selectCard(QStringLiteral("vocab:zz"));
    s.store.removeCurrent();
    EXPECT_EQ(s.store.phase(), Phase::summary());
    s.store.skip();
    s.store.reveal();
    EXPECT_EQ(s.store.phase(), Phase::summary()) << "nothing applies outside a review";
}

TEST(StudyStoreSession, NotifiesOnlyOnRealChange)
{
    Session s;
    QSignalSpy phase(&s.store, &StudyStore::phaseChanged);
    QSignalSpy queue(&s.store, &StudyStore::queueChanged);
    QSignalSpy done(&s.store, &StudyStore::doneCountChanged);
    s.store.start({studyCard(QStringLiteral("a")), studyCard(QStringLiteral("b"))},
                  StudyStore::Mode::flashcard);
    s.store.reveal();
    s.store.reveal();
    // One notification comes from start and one from the first reveal; the second reveal changes
    // nothing.
    EXPECT_EQ(phase.count(), 2);
    s.store.selectCard(QStringLiteral("vocab:a")); // already first: the queue stays equal
    EXPECT_EQ(queue.count(), 1);
    s.store.finish();
    s.store.finish();
    // The third change is selectCard hiding the answer and the fourth is the first finish;
    // repeating finish adds none.
    EXPECT_EQ(phase.count(), 4);
    EXPECT_EQ(done.count(), 0);
}

TEST(StudyStoreSession, ElapsedMinutesTruncate)
{
    Session s;
    EXPECT_EQ(s.store.elapsedMinutes(), 0);
    s.store.start({}, StudyStore::Mode::flashcard);
    // 59 seconds count as 0 minutes and one more second makes 1, so the value is cut down, not
    // rounded.
    s.clock.advance(std::chrono::seconds(59));
    EXPECT_EQ(s.store.elapsedMinutes(), 0);
    s.clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(s.store.elapsedMinutes(), 1);
}

TEST(StudyStorePreviews, FourLabelsFromThePlainSchedulerNoneWhenItFails)
{
    Session s;
    s.bridge.ready = true; // previews never go through the vault
    const auto previews = s.store.intervalPreviews(studyCard(QStringLiteral("a")), kStudyNow);
    ASSERT_EQ(previews.size(), 4);
    for (Rating rating : allRatings) {
        const auto next = CoreBridge::calculateFsrs(rating, studyCard(QStringLiteral("a")).memory, kStudyNow);
        EXPECT_EQ(previews.value(rating), formatInterval(next.value().intervalDays));
    }
    // A grade whose step fails is left out of the map instead of getting an empty label, so a
    // failure of all four leaves it empty.
    s.bridge.failing = true;
    EXPECT_TRUE(s.store.intervalPreviews(studyCard(QStringLiteral("a")), kStudyNow).isEmpty());
}

// "Again" on a new card is its first review, not a lapse; on a card reviewed
// before it is one. The session counts so whichever way the memory comes (the
// vault, the plain scheduler, the fixed rule), as the vault itself does.
TEST(StudyStoreVault, AgainCountsALapseOnlyOnACardReviewedBefore)
{
    for (const char *way : {"the vault", "the plain scheduler", "the fixed rule"}) {
        SCOPED_TRACE(way);
        VaultSession s;
        // The two flags select the route: ready alone uses the vault, not ready uses the plain
        // step, and ready with failing ends in the fixed rule. The string_view matters because
        // comparing the raw char pointers would compare addresses.
        s.bridge.ready = way != std::string_view("the plain scheduler");
        s.bridge.failing = way == std::string_view("the fixed rule");
        const Card card = studyCard(QStringLiteral("a"));
        s.store.start({card}, StudyStore::Mode::flashcard);
        s.store.rate(Rating::again, kStudyNow);
        // The first again put the only card back at the front with its new memory, so this call
        // grades the same card, now as one reviewed before.
        s.store.rate(Rating::again, kStudyNow.addSecs(600));
        ASSERT_EQ(s.rated.size(), 2);
        EXPECT_EQ(s.rated[0].first.memory.lapses, 0) << "a first review";
        EXPECT_EQ(s.rated[1].first.memory.lapses, 1);
        if (way == std::string_view("the vault")) {
            const auto stored = vaultCopy(card);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->lapses, 1);
        }
    }
}

TEST(StudyStoreVault, CardWithoutLevelIsGradedAndStoredByTheLibrary)
{
    VaultSession s;
    const Card lessonCard = studyCard(QStringLiteral("41"), QStringLiteral("bài"), QString());
    s.store.start({lessonCard}, StudyStore::Mode::flashcard);
    s.store.rate(Rating::good, kStudyNow);

    ASSERT_EQ(s.rated.size(), 1);
    const MemoryState &memory = s.rated.first().first.memory;
    const auto stored = vaultCopy(lessonCard);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->reps, 1);
    EXPECT_EQ(stored->lastReviewUnix, 1'700'000'000.0);
    // Compared at float precision, so a difference too small for single precision does not fail
    // the test.
    EXPECT_FLOAT_EQ(static_cast<float>(memory.stability), static_cast<float>(stored->stability))
        << "the session's memory is the library's, not the fixed rule's";
    EXPECT_EQ(memory.due.toSecsSinceEpoch(), static_cast<qint64>(stored->dueUnix));
}

TEST(StudyStoreVault, UndoOfACardTheGradeInsertedLeavesItInTheVaultNeverReviewed)
{
    // A lesson card carries no level.
    for (const QString &level : {QStringLiteral("N4"), QString()}) {
        VaultSession s;
        const Card card = studyCard(QStringLiteral("new"), {}, level);
        s.store.start({card}, StudyStore::Mode::flashcard);
        s.store.rate(Rating::easy, kStudyNow);
        // Confirms that the grade itself inserted the item; otherwise the checks after the undo
        // would not cover that case.
        ASSERT_TRUE(vaultCopy(card).has_value());
        s.store.undoLastRate();
        const auto after = vaultCopy(card);
        ASSERT_TRUE(after.has_value())
            << "undo makes sure the item exists; level '" << level.toStdString() << "'";
        EXPECT_EQ(after->reps, 0);
        EXPECT_FALSE(after->lastReviewUnix.has_value());
        EXPECT_EQ(after->meaningVi, card.meaning) << "stored from the card itself";
        // An item stored without a level reads back as N5, while a given level is kept.
        EXPECT_EQ(after->level, level.isEmpty() ? QStringLiteral("N5") : level);
    }
}

TEST(StudyStoreVault, UndoPutsTheVaultStateBackAsItWasBeforeTheGrade)
{
    VaultSession s;
    const Card card = studyCard(QStringLiteral("known"));
    // Reviews the card directly in the vault, so an earlier state exists there before the
    // session's first grade and the undo has something to restore.
    ASSERT_TRUE(CoreBridge::vaultReview(card, Rating::good, kStudyNow.addDays(-5)).ok());
    const auto before = vaultCopy(card);
    ASSERT_TRUE(before.has_value());

    for (Rating rating : {Rating::again, Rating::easy}) {
        s.store.start({card}, StudyStore::Mode::flashcard);
        s.store.rate(rating, kStudyNow);
        // Without a real change here, the equality after the undo would prove nothing. The second
        // pass reuses the same vault and relies on the first undo having restored it.
        ASSERT_NE(vaultCopy(card), before);
        s.store.undoLastRate();
        EXPECT_EQ(vaultCopy(card), before) << "grade " << ratingRawValue(rating);
    }

    // A later grade after the undo is recorded again as usual.
    s.store.rate(Rating::good, kStudyNow);
    // One more than before, not three more: the two undone grades left no trace in the count.
    EXPECT_EQ(vaultCopy(card)->reps, before->reps + 1);
}

TEST(StudyStoreVault, FailingLibraryDuringUndoIsDisregarded)
{
    Session s;
    s.bridge.ready = true;
    s.bridge.failing = true;
    const Card card = studyCard(QStringLiteral("a"));
    s.store.start({card}, StudyStore::Mode::flashcard);
    s.store.rate(Rating::good, kStudyNow);
    EXPECT_EQ(s.rated.first().first.memory.stability, 1.0) << "fixed rule";
    s.store.undoLastRate();
    EXPECT_EQ(s.store.queue(), QList<Card>{card});
    // Once that first write fails the undo attempts no other, yet the session's queue is still
    // restored.
    EXPECT_EQ(s.bridge.vaultWrites, 1) << "one attempt to make sure the item exists";
}

// A sync wrote another device's later review of the card into the vault after
// the grade (and before the session heard of it): the undo goes without a
// write, since it would put back a state older than the account's.
TEST(StudyStoreVault, AnUndoWritesNothingOnceTheVaultTookAnotherStateOfTheCard)
{
    VaultSession s;
    const Card card = studyCard(QStringLiteral("synced"));
    s.store.start({card, studyCard(QStringLiteral("next"))}, StudyStore::Mode::flashcard);
    s.store.rate(Rating::good, kStudyNow);
    MemoryState elsewhere = s.rated.first().first.memory;
    // A different rep count makes this memory differ from the one the grade wrote, which is how
    // the undo notices that the vault's copy has changed.
    elsewhere.reps = 7;
    const VaultItemId id = VaultItemId::of(card);
    ASSERT_TRUE(CoreBridge::vaultApply(id.itemType, id.itemKey,
                                       CardSyncDTO::of(card.itemKey, elsewhere, kStudyNow.addSecs(10)))
                    .value());
    const auto synced = vaultCopy(card);
    s.clock.advance(std::chrono::minutes(1));

    s.store.undoLastRate();
    EXPECT_EQ(vaultCopy(card), synced);
    EXPECT_FALSE(s.store.canUndo());
    EXPECT_TRUE(s.undone.isEmpty());
    // The grade stands in the session too: it stays counted and the next card stays in front,
    // while the snapshot is gone and no undo is reported.
    EXPECT_EQ(s.store.doneCount(), 1);
    EXPECT_EQ(s.store.currentItemKey(), QStringLiteral("vocab:next"));
}

// A quiz pick waits for its grade when a sync finds the picked card no longer
// due: the card stays at the front, so the grade lands on it.
TEST(StudyStoreSession, ASyncLeavesThePickedQuizCardAtTheFront)
{
    Session s;
    QList<Card> cards;
    for (const char *id : {"1", "2", "3", "4"})
        cards.append(studyCard(QString::fromLatin1(id)));
    s.store.start(cards, StudyStore::Mode::quiz);
    // With fewer than four distinct meanings start falls back to flashcard mode, where the pick
    // would be ignored and the rest of the test would be meaningless.
    ASSERT_EQ(s.store.mode(), StudyStore::Mode::quiz);
    // The options are shuffled, so index 0 may be right or wrong; the test therefore checks which
    // card was graded, not the grade.
    s.store.pickQuizOption(0, kStudyNow);
    MemoryState reviewed = MemoryState::fresh(kStudyNow);
    reviewed.lastReview = kStudyNow.addSecs(-60);
    reviewed.due = kStudyNow.addDays(4);
    reviewed.reps = 2;

    // Both cards become not due. Card 2 moves behind 3 and 4, which are still due, while card 1 is
    // held by its waiting pick. A changed front generation would also make the pending grade be
    // dropped.
    s.store.takeMemories({{QStringLiteral("vocab:1"), reviewed}, {QStringLiteral("vocab:2"), reviewed}});
    EXPECT_EQ(keys(s.store.queue()), (QStringList{"vocab:1", "vocab:3", "vocab:4", "vocab:2"}));
    s.clock.advance(StudyStore::quizGradeDelay);
    ASSERT_EQ(s.rated.size(), 1);
    EXPECT_EQ(s.rated.first().first.itemKey, QStringLiteral("vocab:1"));
}
