#include "platform/time/clock.h"
#include "platform/time/continuous_clock.h"

#include <QPointer>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tanviro;
using namespace std::chrono_literals;

namespace {

struct SleepRecord
{
    int resumed = 0;
    bool ownerSeen = false;
};

// Sleeps `duration` for `owner`, then notes that it ran on and whether the
// owner was still there; `then` runs after it.
QCoro::Task<void> sleepAndNote(Clock &clock, std::chrono::milliseconds duration, QObject *owner,
                               SleepRecord *record, std::function<void()> then = {})
{
    const QPointer<QObject> self(owner);
    auto waiting = clock.sleep(duration, owner);
    co_await waiting;
    ++record->resumed;
    record->ownerSeen = !self.isNull();
    if (then)
        then();
}

ManualClock manualClock()
{
    return ManualClock(QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone::utc()));
}

} // namespace

// A wait never outlives its owner: the coroutine runs on (and ends) inside the
// owner's destruction, whatever the clock, and sees the owner gone.
TEST(ClockSleep, EndsWhenItsOwnerIsDestroyed)
{
    ManualClock manual = manualClock();
    Clock *clocks[] = {&manual, &SystemClock::instance(), &ContinuousClock::instance()};
    for (Clock *clock : clocks) {
        auto owner = std::make_unique<QObject>();
        SleepRecord record;
        sleepAndNote(*clock, 1h, owner.get(), &record);
        EXPECT_EQ(record.resumed, 0);
        owner.reset();
        EXPECT_EQ(record.resumed, 1);
        EXPECT_FALSE(record.ownerSeen);
    }
    // The wait its owner ended is no longer the clock's to resume.
    manual.advance(2h);
}

TEST(ManualClock, ResumesDueSleepersEarliestFirstAndSkipsOnesEndedMeanwhile)
{
    ManualClock clock = manualClock();
    QObject first;
    auto second = std::make_unique<QObject>();
    QObject third;
    SleepRecord early, ended, late, later;
    // The first sleeper, once resumed, ends the second's owner at the same deadline.
    sleepAndNote(clock, 2s, &first, &later);
    sleepAndNote(clock, 1s, &first, &early, [&] { second.reset(); });
    sleepAndNote(clock, 1s, second.get(), &ended);
    sleepAndNote(clock, 1s, &third, &late);
    clock.advance(1s);
    EXPECT_EQ(early.resumed, 1);
    EXPECT_EQ(ended.resumed, 1);
    EXPECT_FALSE(ended.ownerSeen);
    EXPECT_EQ(late.resumed, 1);
    EXPECT_TRUE(late.ownerSeen);
    EXPECT_EQ(later.resumed, 0);
    clock.advance(1s);
    EXPECT_EQ(later.resumed, 1);
    EXPECT_TRUE(later.ownerSeen);
}
