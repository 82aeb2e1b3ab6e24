#include "platform/time/clock.h"

#include "async/owned_wait.h"
#include "async/sleep.h"

#include <algorithm>

namespace tanviro {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

QCoro::Task<void> SystemClock::sleep(std::chrono::milliseconds duration, const QObject *owner)
{
    return sleepFor(duration, owner);
}

SystemClock &SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}

ManualClock::ManualClock(QDateTime start) : m_now(std::move(start)) {}

QCoro::Task<void> ManualClock::sleep(std::chrono::milliseconds duration, const QObject *owner)
{
    const qint64 deadline = m_elapsedMs + duration.count();
    if (deadline <= m_elapsedMs)
        co_return;
    OwnedWait wait(owner);
    m_sleepers.push_back({deadline, &wait});
    co_await wait;
    // A wait that its owner's end cut short is still listed.
    std::erase_if(m_sleepers, [&wait](const Sleeper &sleeper) { return sleeper.wait == &wait; });
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    m_now = m_now.addMSecs(by.count());
    m_elapsedMs += by.count();
    // One at a time, earliest first (in the order they began at one deadline):
    // a resumed sleeper may end or begin other waits.
    const auto earlier = [](const Sleeper &a, const Sleeper &b) { return a.deadline < b.deadline; };
    for (;;) {
        const auto next = std::min_element(m_sleepers.begin(), m_sleepers.end(), earlier);
        if (next == m_sleepers.end() || next->deadline > m_elapsedMs)
            return;
        OwnedWait *wait = next->wait;
        m_sleepers.erase(next);
        wait->finish();
    }
}

} // namespace tanviro
