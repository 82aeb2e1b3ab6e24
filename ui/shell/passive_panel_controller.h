#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class Clock;

// The one controller of passive learning behind the tray menu: whether
// passive cards are paused, and the one-hour pause. Stands in for the
// floating card panel, which it does not show yet.
class PassivePanelController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made once by the application")
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)

public:
    static constexpr int snoozeMinutes = 60;

    // `clock` must outlive the controller.
    explicit PassivePanelController(Clock &clock, QObject *parent = nullptr);

    bool isPaused() const { return m_paused; }

    // Pauses for an hour (the pause then ends by itself) or resumes at once.
    Q_INVOKABLE void toggleSnooze();
    // Shows a card at once (the floating panel is not built yet: nothing).
    Q_INVOKABLE void showNow();

Q_SIGNALS:
    void isPausedChanged();

private:
    friend struct PassivePanelTasks;
    void setPaused(bool paused);

    Clock &m_clock;
    bool m_paused = false;
    // Counts pauses, so that the end of an earlier hour leaves a later pause alone.
    quint64 m_pauseNumber = 0;
};

} // namespace tanviro
