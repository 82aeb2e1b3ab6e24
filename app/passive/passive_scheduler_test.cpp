/*
 * Drives the scheduler in two ways. Some tests call tick() with chosen local times, so the pace
 * plays no part; others call schedule() and advance a manual clock, so that the loop itself makes
 * the ticks. Either way the handler appends each card's expression to one list, from which the
 * tests read what came out and in which order. The last test times the real ContinuousClock
 * instead.
 */
#include "passive/passive_scheduler.h"
#include "platform/time/clock.h"
#include "platform/time/continuous_clock.h"

#include "api/testing/qt_printers.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tanviro;
using namespace std::chrono_literals;

namespace {

const QTimeZone kSchedulerZone(QByteArrayLiteral("Asia/Ho_Chi_Minh"));

QDateTime localTime(const char *text)
{
    // Parsed in the machine's own zone at first; only the date and time fields go on, so 22:00 in
    // the text is 22:00 in kSchedulerZone wherever the test runs.
    const QDateTime naive =
        QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
    return QDateTime(naive.date(), naive.time(), kSchedulerZone);
}

// Never-reviewed cards keep their deck order in the due order.
DueQueue deck(const QStringList &ids)
{
    QList<Card> cards;
    for (const QString &id : ids) {
        Card card;
        card.itemKey = QStringLiteral("vocab:") + id;
        card.expression = id;
        card.memory = MemoryState::fresh(localTime("2025-06-01 00:00"));
        cards.append(card);
    }
    return DueQueue(cards);
}

struct SchedulerFixture
{
    explicit SchedulerFixture(PassiveConfig config = {}, QStringList ids = {"A", "B", "C"},
                              const char *start = "2025-06-10 09:00")
        : clock(localTime(start)),
          scheduler(
              config, deck(ids), [this](const Card &card) { shown.append(card.expression); }, clock,
              kSchedulerZone)
    {}

    // Ticks at each local time and returns what came out, "-" for nothing.
    QStringList ticks(std::initializer_list<const char *> times)
    {
        QStringList out;
        for (const char *t : times) {
            // The size tells a card handed out twice in a row from no card at all; shown.last()
            // would be the same in both cases.
            const qsizetype before = shown.size();
            scheduler.tick(localTime(t));
            out.append(shown.size() > before ? shown.last() : QStringLiteral("-"));
        }
        return out;
    }

    // The order matters: the scheduler holds a reference to clock and its handler writes to shown,
    // so both are built before it and destroyed after it.
    ManualClock clock;
    QStringList shown;
    PassiveScheduler scheduler;
};

PassiveConfig capped(qint64 cap)
{
    PassiveConfig config;
    config.dailyCap = cap;
    return config;
}

} // namespace

TEST(PassiveScheduler, TickTables)
{
    {
        SchedulerFixture f;
        EXPECT_EQ(f.ticks({"2025-06-10 09:00", "2025-06-10 09:15", "2025-06-10 09:30", "2025-06-10 09:45",
                           "2025-06-10 10:00"}),
                  (QStringList{"A", "B", "C", "A", "B"}));
    }
    {
        SCOPED_TRACE("the cap holds for the day, the cycle runs on after midnight");
        SchedulerFixture f(capped(2));
        // The new day clears the count but not the cycle: A and B had their turn on the 10th, so C
        // comes first on the 11th, then A opens the next round and uses up the cap of 2.
        EXPECT_EQ(f.ticks({"2025-06-10 09:00", "2025-06-10 09:15", "2025-06-10 09:30", "2025-06-11 08:00",
                           "2025-06-11 08:15", "2025-06-11 08:30"}),
                  (QStringList{"A", "B", "-", "C", "A", "-"}));
    }
    {
        SCOPED_TRACE("window 8 to 22");
        SchedulerFixture f;
        // The start hour is in and the end hour is out. The two refused ticks use up no card, so B
        // follows A.
        EXPECT_EQ(f.ticks({"2025-06-10 21:59", "2025-06-10 22:00", "2025-06-11 07:59", "2025-06-11 08:00"}),
                  (QStringList{"A", "-", "-", "B"}));
    }
    {
        SCOPED_TRACE("an empty queue counts nothing");
        SchedulerFixture f({}, {});
        EXPECT_EQ(f.ticks({"2025-06-10 09:00", "2025-06-10 09:15"}), (QStringList{"-", "-"}));
        EXPECT_EQ(f.scheduler.shownToday(), 0);
    }
}

TEST(PassiveScheduler, QueueWithoutACardForgetsItWasShown)
{
    SchedulerFixture f;
    EXPECT_EQ(f.ticks({"2025-06-10 09:00", "2025-06-10 09:15"}), (QStringList{"A", "B"}));
    f.scheduler.setQueue(deck({"A", "C"}));
    f.scheduler.setQueue(deck({"A", "B", "C"}));
    // A is still handed out in this cycle; B counts as new again.
    EXPECT_EQ(f.ticks({"2025-06-10 09:30", "2025-06-10 09:45", "2025-06-10 10:00"}),
              (QStringList{"B", "C", "A"}));
}

TEST(PassiveScheduler, DisabledTickStillStartsANewDay)
{
    SchedulerFixture f(capped(1));
    EXPECT_EQ(f.ticks({"2025-06-10 09:00", "2025-06-10 09:15"}), (QStringList{"A", "-"}));
    PassiveConfig off = capped(1);
    off.enabled = false;
    f.scheduler.setConfig(off);
    // The 10th left the count at 1. This tick hands out nothing, yet the day change in it must
    // still bring the count to 0.
    EXPECT_EQ(f.ticks({"2025-06-11 09:00"}), (QStringList{"-"}));
    EXPECT_EQ(f.scheduler.shownToday(), 0);
}

TEST(PassiveScheduler, LoopOnTheManualClock)
{
    SchedulerFixture f;
    f.scheduler.schedule();
    f.clock.advance(899s);
    EXPECT_TRUE(f.shown.isEmpty()) << "the first card waits a full interval";
    f.clock.advance(1s);
    EXPECT_EQ(f.shown, QStringList{"A"});
    f.clock.advance(900s);
    EXPECT_EQ(f.shown, (QStringList{"A", "B"}));

    // A restart half-way waits a full interval again, and the old loop ends.
    f.clock.advance(450s);
    f.scheduler.setConfig({});
    // This is 900 s after B, when the old loop would have handed out C; the new one is due 450 s
    // later.
    f.clock.advance(450s);
    EXPECT_EQ(f.shown.size(), 2);
    f.clock.advance(450s);
    EXPECT_EQ(f.shown, (QStringList{"A", "B", "C"}));
    f.clock.advance(900s);
    EXPECT_EQ(f.shown.size(), 4);

    PassiveConfig off;
    off.enabled = false;
    f.scheduler.setConfig(off);
    // Four intervals pass and the time is then about 11:07, so it is not the hour window that
    // holds the cards back.
    f.clock.advance(3600s);
    EXPECT_EQ(f.shown.size(), 4);
    EXPECT_FALSE(f.scheduler.isRunning());
}

TEST(PassiveScheduler, SnoozeThenResume)
{
    SchedulerFixture f;
    f.scheduler.schedule();
    f.scheduler.snooze(60);
    EXPECT_TRUE(f.scheduler.isSnoozed());
    // Four intervals pass without a card, so snooze() ended the first loop. The end of the snooze
    // starts a new one, whose first card comes 900 s later.
    f.clock.advance(3600s);
    EXPECT_TRUE(f.shown.isEmpty());
    EXPECT_TRUE(f.scheduler.isRunning());
    f.clock.advance(900s);
    EXPECT_EQ(f.shown, QStringList{"A"});

    f.scheduler.snooze(60);
    f.clock.advance(1800s);
    f.scheduler.stop();
    f.clock.advance(7200s);
    EXPECT_EQ(f.shown.size(), 1) << "stop during a snooze does not resume";
    EXPECT_FALSE(f.scheduler.isRunning());

    f.scheduler.snooze(-5);
    EXPECT_TRUE(f.scheduler.isRunning()) << "negative minutes resume at once";
    // This many minutes in milliseconds would overflow 64 bits, so the cap has to apply before the
    // conversion.
    f.scheduler.snooze(std::numeric_limits<qint64>::max());
    EXPECT_TRUE(f.scheduler.isSnoozed());
}

TEST(PassiveScheduler, PaceBelowOneSecondDoesNotRun)
{
    PassiveConfig config;
    config.intervalSeconds = 0;
    SchedulerFixture f(config);
    f.scheduler.schedule();
    EXPECT_FALSE(f.scheduler.isRunning());
    f.clock.advance(10s);
    EXPECT_TRUE(f.shown.isEmpty());
}

TEST(ContinuousClock, SleepsAboutTheAskedTime)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QObject owner;
    // The sleeper is a parameter, not a capture, because the coroutine keeps its own copy of
    // parameters while captures stay in the lambda object.
    QCoro::waitFor([](QObject *sleeper) -> QCoro::Task<void> {
        auto sleep = ContinuousClock::instance().sleep(50ms, sleeper);
        co_await sleep;
        auto none = ContinuousClock::instance().sleep(0ms, sleeper);
        co_await none;
    }(&owner));
    EXPECT_GE(elapsed.elapsed(), 45);
    EXPECT_LT(elapsed.elapsed(), 2000);
}
