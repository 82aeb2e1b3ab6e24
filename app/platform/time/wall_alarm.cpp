/*
 * Offers two ways to emit fired() at an instant. One hands the instant to a kernel timer and lets
 * a socket notifier turn the expiry into the signal; the other turns it into a delay and starts a
 * coroutine that sleeps on a given Clock. Arming again overwrites the kernel timer's setting,
 * while a sleeping coroutine is only outdated: it still wakes, but finds that its generation
 * number is no longer the current one.
 */
#include "platform/time/wall_alarm.h"

#include "platform/time/clock.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace tanviro {

RealtimeAlarm::RealtimeAlarm(QObject *parent) : WallAlarm(parent)
{
    m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &RealtimeAlarm::onReadable);
    }
}

RealtimeAlarm::~RealtimeAlarm()
{
    // The notifier goes before its descriptor is closed, so it never watches a closed or reused
    // number.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

QDateTime RealtimeAlarm::now() const
{
    return QDateTime::currentDateTimeUtc();
}

void RealtimeAlarm::arm(const QDateTime &at)
{
    if (m_fd < 0)
        return;
    // A zero setting disarms a timerfd, so an instant at or before the epoch
    // is moved to its first nanosecond: it fires at once all the same.
    const qint64 ms = std::max<qint64>(at.toMSecsSinceEpoch(), 0);
    itimerspec spec{};
    spec.it_value.tv_sec = static_cast<time_t>(ms / 1000);
    spec.it_value.tv_nsec = static_cast<long>((ms % 1000) * 1'000'000);
    if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0)
        spec.it_value.tv_nsec = 1;
    ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &spec, nullptr);
}

void RealtimeAlarm::disarm()
{
    if (m_fd < 0)
        return;
    itimerspec spec{};
    ::timerfd_settime(m_fd, 0, &spec, nullptr);
}

void RealtimeAlarm::onReadable()
{
    std::uint64_t expirations = 0;
    // The read also makes the descriptor unreadable again, without which the notifier would keep
    // activating; it fails when the timer was set anew in the meantime.
    if (::read(m_fd, &expirations, sizeof expirations) == sizeof expirations)
        emit fired();
}

ClockAlarm::ClockAlarm(Clock &clock, QObject *parent) : WallAlarm(parent), m_clock(clock) {}

QDateTime ClockAlarm::now() const
{
    return m_clock.now();
}

namespace {

QCoro::Task<void> waitAndFire(QPointer<ClockAlarm> alarm, Clock &clock, std::chrono::milliseconds delay,
                              quint64 generation, const quint64 *current)
{
    auto sleep = clock.sleep(delay, alarm);
    co_await sleep;
    // The alarm is tested first because current points into it and dangles once it is destroyed.
    if (alarm && *current == generation)
        emit alarm->fired();
}

} // namespace

void ClockAlarm::arm(const QDateTime &at)
{
    const quint64 generation = ++m_generation;
    const std::chrono::milliseconds delay{std::max<qint64>(m_clock.now().msecsTo(at), 0)};
    waitAndFire(this, m_clock, delay, generation, &m_generation);
}

void ClockAlarm::disarm()
{
    ++m_generation;
}

} // namespace tanviro
