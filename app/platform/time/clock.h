#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <chrono>
#include <vector>

class QObject;

namespace tanviro {

class OwnedWait;

// The time source of everything that reasons about time (quiz timing, streak
// days, due times) and its waits, so that tests run without the wall clock and
// without sleeping. Used on the GUI thread.
class Clock
{
public:
    virtual ~Clock() = default;
    // The current wall-clock time.
    virtual QDateTime now() const = 0;
    // Suspends the awaiting coroutine for `duration` on a monotonic clock, or
    // until `owner` (the object the wait is for) is destroyed, whichever comes
    // first: a coroutine never stays suspended for an object that is gone. The
    // code after the wait checks its QPointer to the owner, as after any wait.
    virtual QCoro::Task<void> sleep(std::chrono::milliseconds duration, const QObject *owner) = 0;
};

// The real clock: the system time and an event-loop timer.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    QCoro::Task<void> sleep(std::chrono::milliseconds duration, const QObject *owner) override;

    // One shared instance for callers that take no clock of their own.
    static SystemClock &instance();
};

// A clock that moves only when told: advance() moves the time and resumes,
// before it returns, every sleeper whose wait has passed (earliest first).
// For tests; one thread only. It must outlive its sleepers' owners.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start);

    QDateTime now() const override { return m_now; }
    QCoro::Task<void> sleep(std::chrono::milliseconds duration, const QObject *owner) override;

    void advance(std::chrono::milliseconds by);

private:
    struct Sleeper
    {
        qint64 deadline;
        OwnedWait *wait;
    };

    QDateTime m_now;
    qint64 m_elapsedMs = 0;
    std::vector<Sleeper> m_sleepers;
};

} // namespace tanviro
