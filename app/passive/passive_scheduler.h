#pragma once

#include "passive/passive_config.h"
#include "scheduling/due_queue.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimeZone>

#include <chrono>
#include <functional>

namespace tanviro {

class Clock;

// The in-application half of passive mode: every intervalSeconds it hands the
// next card of the due queue to onCard, only inside the daily hour window,
// at most dailyCap a day, and no card twice before every other card of the
// queue had its turn (the cycle runs on across midnight). It shows nothing.
//
// A GUI-thread object. The pace is measured with the injected clock (a
// ContinuousClock in the application, so it counts through a suspend); days
// and hours are those of `zone`. The timer loop and the snooze are coroutines
// stopped by a generation counter: schedule(), stop(), setConfig() and
// snooze() end whatever ran before. The clock must outlive the scheduler's
// waits. Nothing fails or reports.
class PassiveScheduler final : public QObject
{
    Q_OBJECT

public:
    using CardHandler = std::function<void(const Card &)>;

    PassiveScheduler(PassiveConfig config, DueQueue queue, CardHandler onCard, Clock &clock, QTimeZone zone,
                     QObject *parent = nullptr);

    const PassiveConfig &config() const { return m_config; }
    qint64 shownToday() const { return m_shownToday; }
    bool isRunning() const { return m_state == State::running; }
    bool isSnoozed() const { return m_state == State::snoozed; }

    // Replaces the queue and forgets handed-out keys of cards no longer in it.
    void setQueue(DueQueue queue);
    // Replaces the settings; restarts the loop when enabled, else stops it.
    void setConfig(PassiveConfig config);
    // (Re)starts the loop: the first card comes one full interval later. Does
    // nothing more when disabled or when the pace is below one second.
    void schedule();
    // Ends the loop or a snooze.
    void stop();
    // Pauses for `minutes` (capped at a year), then calls schedule(). Zero or
    // negative minutes resume at once.
    void snooze(qint64 minutes);
    // One step at `now` (the loop calls it; tests may too).
    void tick(const QDateTime &now);
    // Whether the wall-clock hour of `at` lies in [startHour, endHour).
    bool inActiveHours(const QDateTime &at) const;

private:
    enum class State { idle, running, snoozed };

    static QCoro::Task<void> runLoop(QPointer<PassiveScheduler> self, Clock &clock, quint64 generation);
    static QCoro::Task<void> runSnooze(QPointer<PassiveScheduler> self, Clock &clock,
                                       std::chrono::milliseconds pause, quint64 generation);
    void resetDayIfNeeded(const QDateTime &now);
    QDate dayOf(const QDateTime &at) const;
    void cancelTask();

    PassiveConfig m_config;
    DueQueue m_queue;
    CardHandler m_onCard;
    Clock &m_clock;
    QTimeZone m_zone;
    quint64 m_generation = 0;
    State m_state = State::idle;
    qint64 m_shownToday = 0;
    QDate m_day;
    QSet<QString> m_shownKeys;
};

} // namespace tanviro
