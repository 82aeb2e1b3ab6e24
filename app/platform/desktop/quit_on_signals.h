#pragma once

#include <QObject>

class QSocketNotifier;

namespace tanviro {

// Turns SIGTERM (what a desktop's log-out and shut-down send) and SIGINT
// (Ctrl+C) into a quit through the event loop, with exit status 0, so that
// what the application waits for when it quits (aboutToQuit) runs as when
// the last window closes. The handler only writes a byte to a socket pair; a
// notifier on its other end ends the event loop. After the first signal the
// handlers are the system's again: a second signal ends the process at once.
//
// One per process, made on the GUI thread once the application object exists;
// installed() says whether the handlers are in place.
class QuitOnSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignals(QObject *parent = nullptr);
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals &) = delete;
    QuitOnSignals &operator=(const QuitOnSignals &) = delete;

    bool installed() const { return m_notifier != nullptr; }

private:
    void quit();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace tanviro
