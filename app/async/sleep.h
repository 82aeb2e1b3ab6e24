#pragma once

#include <QCoro/QCoroTask>

#include <chrono>

namespace tanviro {

// Suspends the awaiting coroutine for `duration` on the calling thread's event
// loop. Used where a flow pauses (a dwell, a snooze, the wait before a push).
QCoro::Task<void> sleepFor(std::chrono::milliseconds duration);

} // namespace tanviro
