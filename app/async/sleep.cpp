#include "async/sleep.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

namespace tanviro {

QCoro::Task<void> sleepFor(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(duration);
    co_await timer;
}

} // namespace tanviro
