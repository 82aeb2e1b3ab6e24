/*
 * Suspends a coroutine on a single-shot timer kept in its own frame.
 */
#include "async/sleep.h"

#include "async/owned_wait.h"

#include <QTimer>

namespace tanviro {

QCoro::Task<void> sleepFor(std::chrono::milliseconds duration, const QObject *owner)
{
    OwnedWait wait(owner);
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    // With a null owner the wait is already over, so nothing is connected.
    wait.finishOn(&timer, &QTimer::timeout);
    timer.start(duration);
    co_await wait;
}

} // namespace tanviro
