#pragma once

#include <QCoro/QCoroTask>
#include <QTimer>

#include <functional>
#include <memory>

namespace tanviro {

class Clock;

// The repeating round timer of the timed games: every tick calls the
// callback given to start() until stop(). GUI thread only.
class GameTicker
{
public:
    static constexpr int intervalMs = 100;

    virtual ~GameTicker() = default;
    // Replaces any running callback.
    virtual void start(std::function<void()> onTick) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

// The application's ticks: a precise timer on the event loop.
class TimerTicker final : public GameTicker
{
public:
    TimerTicker();

    void start(std::function<void()> onTick) override;
    void stop() override;
    bool running() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

// Ticks that follow a clock's sleeps, one sleep of 100 ms a tick, so a
// clock moved by hand moves the rounds too.
class ClockTicker final : public GameTicker
{
public:
    explicit ClockTicker(Clock &clock) : m_clock(clock) {}

    void start(std::function<void()> onTick) override;
    void stop() override;
    bool running() const override { return static_cast<bool>(m_onTick); }

private:
    QCoro::Task<void> run(quint64 runNo);

    Clock &m_clock;
    std::function<void()> m_onTick;
    quint64 m_run = 0;
    // The owner of the ticker's sleeps: they end with it (last, so gone first).
    QObject m_lifetime;
};

// The ticker for a game on `clock`: a precise timer on the system clock, the
// clock's own sleeps on any other.
std::unique_ptr<GameTicker> makeTicker(Clock &clock);

} // namespace tanviro
