#pragma once

#include <QDateTime>
#include <QObject>

class QSocketNotifier;

namespace tanviro {

class Clock;

// One alarm set to a wall-clock instant: arm() replaces any earlier setting,
// and fired() is emitted once when the instant has come (at once when it has
// passed). Lives on the GUI thread.
class WallAlarm : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual QDateTime now() const = 0;
    virtual void arm(const QDateTime &at) = 0;
    virtual void disarm() = 0;

signals:
    void fired();
};

// The real alarm: an absolute CLOCK_REALTIME timerfd, so it follows changes of
// the system time and fires on resume when the instant passed during a suspend.
class RealtimeAlarm final : public WallAlarm
{
    Q_OBJECT

public:
    explicit RealtimeAlarm(QObject *parent = nullptr);
    ~RealtimeAlarm() override;

    QDateTime now() const override;
    void arm(const QDateTime &at) override;
    void disarm() override;

private:
    void onReadable();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

// An alarm over any Clock's now() and sleep() (a ManualClock in tests). The
// clock must outlive the alarm's pending waits.
class ClockAlarm final : public WallAlarm
{
    Q_OBJECT

public:
    explicit ClockAlarm(Clock &clock, QObject *parent = nullptr);

    QDateTime now() const override;
    void arm(const QDateTime &at) override;
    void disarm() override;

private:
    Clock &m_clock;
    quint64 m_generation = 0;
};

} // namespace tanviro
