#pragma once

#include <QCoro/QCoroTask>

#include <chrono>

class QObject;

namespace tanviro {

// Suspends the awaiting coroutine for `duration` on the calling thread's event
// loop, or until `owner` (the object the wait is for) is destroyed, whichever
// comes first (see OwnedWait). Used where a flow pauses (a dwell, a snooze,
// the wait before a push).
QCoro::Task<void> sleepFor(std::chrono::milliseconds duration, const QObject *owner);

} // namespace tanviro
