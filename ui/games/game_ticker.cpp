/*
 * Repeats a callback about every 100 ms, from a Qt timer or from a loop of clock sleeps. In both,
 * a tick runs on a copy of the callback, so it may call stop() or start() from inside itself.
 */
#include "games/game_ticker.h"

#include "platform/time/clock.h"

#include <QPointer>

namespace tanviro {

TimerTicker::TimerTicker()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // A copy: the tick may stop the ticker and drop its callback.
        if (const auto onTick = m_onTick)
            onTick();
    });
}

void TimerTicker::start(std::function<void()> onTick)
{
    m_onTick = std::move(onTick);
    m_timer.start();
}

void TimerTicker::stop()
{
    m_timer.stop();
    m_onTick = nullptr;
}

void ClockTicker::start(std::function<void()> onTick)
{
    m_onTick = std::move(onTick);
    // A new number retires the loop of an earlier start() that is still asleep: start, stop, start
    // gives 1, 2, 3, and loop 1 ends when it wakes.
    [[maybe_unused]] auto task = run(++m_run);
}

void ClockTicker::stop()
{
    ++m_run;
    m_onTick = nullptr;
}

QCoro::Task<void> ClockTicker::run(quint64 runNo)
{
    const QPointer<QObject> alive(&m_lifetime);
    while (true) {
        auto sleeping = m_clock.sleep(std::chrono::milliseconds(intervalMs), alive);
        co_await sleeping;
        if (!alive || runNo != m_run)
            co_return;
        if (const auto onTick = m_onTick)
            onTick();
        // Asked again since the tick itself may have stopped or destroyed the ticker; alive comes
        // first because m_run dies with it.
        if (!alive || runNo != m_run)
            co_return;
    }
}

std::unique_ptr<GameTicker> makeTicker(Clock &clock)
{
    if (dynamic_cast<SystemClock *>(&clock))
        return std::make_unique<TimerTicker>();
    return std::make_unique<ClockTicker>(clock);
}

} // namespace tanviro
