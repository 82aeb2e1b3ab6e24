#include "platform/time/clock.h"

#include "async/sleep.h"

#include <algorithm>

namespace tanviro {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

QCoro::Task<void> SystemClock::sleep(std::chrono::milliseconds duration)
{
    return sleepFor(duration);
}

SystemClock &SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}

ManualClock::ManualClock(QDateTime start) : m_now(std::move(start)) {}

// Suspends until advance() has moved the clock past the deadline.
struct ManualClock::Wait
{
    ManualClock *clock;
    qint64 deadline;

    bool await_ready() const noexcept { return clock->m_elapsedMs >= deadline; }
    void await_suspend(std::coroutine_handle<> handle) { clock->m_sleepers.push_back({deadline, handle}); }
    void await_resume() const noexcept {}
};

QCoro::Task<void> ManualClock::sleep(std::chrono::milliseconds duration)
{
    co_await Wait{this, m_elapsedMs + duration.count()};
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    m_now = m_now.addMSecs(by.count());
    m_elapsedMs += by.count();
    std::vector<Sleeper> due;
    auto firstWaiting = std::stable_partition(m_sleepers.begin(), m_sleepers.end(),
                                              [this](const Sleeper &s) { return s.deadline <= m_elapsedMs; });
    due.assign(m_sleepers.begin(), firstWaiting);
    m_sleepers.erase(m_sleepers.begin(), firstWaiting);
    std::stable_sort(due.begin(), due.end(),
                     [](const Sleeper &a, const Sleeper &b) { return a.deadline < b.deadline; });
    for (const Sleeper &sleeper : due)
        sleeper.handle.resume();
}

} // namespace tanviro
