#pragma once

#include <QCoro/QCoroTask>

#include <ctime>

namespace tanviro {

// Waits on a Linux timerfd of `clockId` until it expires: relative to now for
// `absolute` false, at the given instant of that clock otherwise. The wait
// runs on the calling thread's event loop. Returns false at once when the
// timer cannot be made or set.
QCoro::Task<bool> waitOnTimerFd(clockid_t clockId, const timespec &when, bool absolute);

} // namespace tanviro
