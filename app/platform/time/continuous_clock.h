#pragma once

#include "platform/time/clock.h"

namespace tanviro {

// The real clock for paces that must keep counting while the computer sleeps:
// now() is the system time, and sleep() waits on a CLOCK_BOOTTIME timer, so a
// 15-minute wait that spans a suspend ends 15 minutes after it began in real
// time. Waits run on the calling thread's event loop (GUI thread).
class ContinuousClock final : public Clock
{
public:
    QDateTime now() const override;
    // A zero or negative duration returns at once. When no timer can be made
    // the wait falls back to the event loop's monotonic timer.
    QCoro::Task<void> sleep(std::chrono::milliseconds duration, const QObject *owner) override;

    static ContinuousClock &instance();
};

} // namespace tanviro
