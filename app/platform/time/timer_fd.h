#pragma once

#include <QCoro/QCoroTask>

#include <ctime>

class QObject;

namespace tanviro {

// Waits on a Linux timerfd of `clockId` until it expires: relative to now for
// `absolute` false, at the given instant of that clock otherwise; or until
// `owner` (the object the wait is for) is destroyed, whichever comes first.
// The wait runs on the calling thread's event loop. Returns true when the wait
// is over, false at once when the timer cannot be made or set.
QCoro::Task<bool> waitOnTimerFd(clockid_t clockId, const timespec &when, bool absolute, const QObject *owner);

} // namespace tanviro
