/*
 * Hands out one due card per interval while the app runs. schedule starts a coroutine that sleeps,
 * calls tick and repeats; snooze starts one that sleeps once and then calls schedule. Both carry
 * the generation number current at their start, and cancelTask raises it, so an outdated coroutine
 * ends itself on waking.
 */
#include "passive/passive_scheduler.h"

#include "platform/time/clock.h"

#include <QPointer>

#include <algorithm>

namespace tanviro {

namespace {

constexpr qint64 kMaxSnoozeMinutes = 365LL * 24 * 60;

} // namespace

PassiveScheduler::PassiveScheduler(PassiveConfig config, DueQueue queue, CardHandler onCard, Clock &clock,
                                   QTimeZone zone, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_queue(std::move(queue)), m_onCard(std::move(onCard)),
      m_clock(clock), m_zone(std::move(zone)), m_day(dayOf(clock.now()))
{}

// Keys of cards no longer in the deck are forgotten, while the rest of the round and a running
// wait carry on.
void PassiveScheduler::setQueue(DueQueue queue)
{
    m_queue = std::move(queue);
    QSet<QString> present;
    for (const Card &card : m_queue.cards())
        present.insert(card.itemKey);
    m_shownKeys.intersect(present);
}

// An enabled config begins a fresh full interval and also ends a snooze.
void PassiveScheduler::setConfig(PassiveConfig config)
{
    m_config = std::move(config);
    if (m_config.enabled)
        schedule();
    else
        cancelTask();
}

// Wakes nobody: a sleeping coroutine notices the new generation after its sleep and returns
// without touching the state.
void PassiveScheduler::cancelTask()
{
    ++m_generation;
    m_state = State::idle;
}

void PassiveScheduler::schedule()
{
    cancelTask();
    // A pace below one second would hand out cards without pause.
    if (!m_config.enabled || m_config.intervalSeconds < 1)
        return;
    m_state = State::running;
    runLoop(this, m_clock, m_generation);
}

void PassiveScheduler::stop()
{
    cancelTask();
}

void PassiveScheduler::snooze(qint64 minutes)
{
    cancelTask();
    if (minutes <= 0) {
        schedule();
        return;
    }
    m_state = State::snoozed;
    // Limiting the minutes before multiplying keeps a huge value from overflowing.
    const std::chrono::milliseconds pause{std::min(minutes, kMaxSnoozeMinutes) * 60 * 1000};
    runSnooze(this, m_clock, pause, m_generation);
}

QCoro::Task<void> PassiveScheduler::runLoop(QPointer<PassiveScheduler> self, Clock &clock, quint64 generation)
{
    for (;;) {
        PassiveScheduler *scheduler = self.data();
        // Checked again on each round, because the card handler called from tick may have stopped
        // or destroyed the scheduler.
        if (!scheduler || scheduler->m_generation != generation || scheduler->m_config.intervalSeconds < 1)
            co_return;
        auto wait = clock.sleep(std::chrono::seconds(scheduler->m_config.intervalSeconds), scheduler);
        co_await wait;
        // The object may have gone during the sleep, so the pointer is fetched anew.
        scheduler = self.data();
        if (!scheduler || scheduler->m_generation != generation)
            co_return;
        scheduler->tick(clock.now());
    }
}

QCoro::Task<void> PassiveScheduler::runSnooze(QPointer<PassiveScheduler> self, Clock &clock,
                                              std::chrono::milliseconds pause, quint64 generation)
{
    auto wait = clock.sleep(pause, self);
    co_await wait;
    PassiveScheduler *scheduler = self.data();
    if (scheduler && scheduler->m_generation == generation)
        scheduler->schedule();
}

QDate PassiveScheduler::dayOf(const QDateTime &at) const
{
    return at.toTimeZone(m_zone).date();
}

// Resets the day's count but not the shown keys, so a round through the deck continues past
// midnight.
void PassiveScheduler::resetDayIfNeeded(const QDateTime &now)
{
    const QDate today = dayOf(now);
    if (today != m_day) {
        m_day = today;
        m_shownToday = 0;
    }
}

bool PassiveScheduler::inActiveHours(const QDateTime &at) const
{
    const int hour = at.toTimeZone(m_zone).time().hour();
    return m_config.startHour <= hour && hour < m_config.endHour;
}

void PassiveScheduler::tick(const QDateTime &now)
{
    resetDayIfNeeded(now);
    if (!m_config.enabled || !inActiveHours(now) || m_shownToday >= m_config.dailyCap)
        return;
    const QList<Card> ordered = m_queue.ordered(now);
    if (ordered.isEmpty())
        return;
    auto pick = std::find_if(ordered.begin(), ordered.end(),
                             [this](const Card &card) { return !m_shownKeys.contains(card.itemKey); });
    // Every card has had its turn, so a new round starts with the first in due order.
    if (pick == ordered.end()) {
        m_shownKeys.clear();
        pick = ordered.begin();
    }
    // Key and count are recorded before the handler runs, so a handler that calls back into the
    // scheduler finds them up to date.
    m_shownKeys.insert(pick->itemKey);
    ++m_shownToday;
    if (m_onCard)
        m_onCard(*pick);
}

} // namespace tanviro
