#include "platform/time/timer_fd.h"

#include "async/owned_wait.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

namespace tanviro {

namespace {

struct FdCloser
{
    int fd;
    ~FdCloser() { ::close(fd); }
};

} // namespace

QCoro::Task<bool> waitOnTimerFd(clockid_t clockId, const timespec &when, bool absolute, const QObject *owner)
{
    const int fd = ::timerfd_create(clockId, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        co_return false;
    FdCloser closer{fd};
    itimerspec spec{};
    spec.it_value = when;
    if (::timerfd_settime(fd, absolute ? TFD_TIMER_ABSTIME : 0, &spec, nullptr) != 0)
        co_return false;
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    for (;;) {
        OwnedWait readable(owner);
        readable.finishOn(&notifier, &QSocketNotifier::activated);
        if (!co_await readable)
            co_return true;
        std::uint64_t expirations = 0;
        if (::read(fd, &expirations, sizeof expirations) == sizeof expirations)
            co_return true;
        // A wall-clock change cancels an absolute CLOCK_REALTIME timer's wait
        // only with TFD_TIMER_CANCEL_ON_SET, which is not used: any other
        // failed read is spurious, so wait again.
    }
}

} // namespace tanviro
