/*
 * Implements Clock with the system time and a relative timer descriptor, turning to sleepFor() for
 * the whole duration when waitOnTimerFd() reports false.
 */
#include "platform/time/continuous_clock.h"

#include "async/sleep.h"
#include "platform/time/timer_fd.h"

namespace tanviro {

QDateTime ContinuousClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

QCoro::Task<void> ContinuousClock::sleep(std::chrono::milliseconds duration, const QObject *owner)
{
    if (duration.count() <= 0)
        co_return;
    timespec when{};
    when.tv_sec = static_cast<time_t>(duration.count() / 1000);
    // 1500 ms gives 1 s and 500'000'000 ns, so tv_nsec stays below one second as timerfd requires.
    when.tv_nsec = static_cast<long>((duration.count() % 1000) * 1'000'000);
    auto wait = waitOnTimerFd(CLOCK_BOOTTIME, when, false, owner);
    const bool waited = co_await wait;
    if (!waited) {
        auto fallback = sleepFor(duration, owner);
        co_await fallback;
    }
}

ContinuousClock &ContinuousClock::instance()
{
    static ContinuousClock clock;
    return clock;
}

} // namespace tanviro
