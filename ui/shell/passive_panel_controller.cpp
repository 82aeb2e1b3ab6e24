#include "shell/passive_panel_controller.h"

#include "platform/time/clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <chrono>

namespace tanviro {

struct PassivePanelTasks
{
    // Ends the pause of the given number once its hour has passed, unless the
    // learner resumed (or paused again) in between.
    static QCoro::Task<void> endPause(QPointer<PassivePanelController> controller, Clock *clock,
                                      quint64 pause)
    {
        auto hour = clock->sleep(std::chrono::minutes(PassivePanelController::snoozeMinutes));
        co_await hour;
        if (controller && controller->m_pauseNumber == pause)
            controller->setPaused(false);
    }
};

PassivePanelController::PassivePanelController(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{}

void PassivePanelController::toggleSnooze()
{
    ++m_pauseNumber;
    if (m_paused) {
        setPaused(false);
        return;
    }
    setPaused(true);
    [[maybe_unused]] auto ending = PassivePanelTasks::endPause(this, &m_clock, m_pauseNumber);
}

void PassivePanelController::showNow() {}

void PassivePanelController::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    Q_EMIT isPausedChanged();
}

} // namespace tanviro
