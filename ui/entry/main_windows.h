#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace tanviro {

// The main windows of the process, each made from Main.qml on the one engine
// with navigation state of its own. A closed window is destroyed, so a window
// opened later starts afresh; the one that was active last is the one to
// bring forward.
class MainWindows : public QObject
{
    Q_OBJECT

public:
    explicit MainWindows(QQmlEngine &engine, QObject *parent = nullptr);
    ~MainWindows() override;

    // Makes and shows a new main window; none (with the errors logged) when
    // it could not be made.
    QQuickWindow *open();
    // The window that was active last, else the newest; none when every
    // window is closed.
    QQuickWindow *front() const;
    qsizetype count() const;
    // Asked when the last open window is about to close: false keeps it open
    // (the quit it would bring is decided elsewhere). None: it always closes.
    void setLastCloseGuard(std::function<bool()> mayClose) { m_lastCloseGuard = std::move(mayClose); }

Q_SIGNALS:
    // The last open window is closing (or closed).
    void lastClosed();

public Q_SLOTS:
    // Brings front() forward, or opens a window when none is left; returns it.
    QQuickWindow *bringForward();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void windowClosed();

private:
    QQmlEngine &m_engine;
    std::unique_ptr<QQmlComponent> m_component; // made on first use
    QList<QPointer<QQuickWindow>> m_windows;
    QPointer<QQuickWindow> m_lastActive;
    std::function<bool()> m_lastCloseGuard;
};

} // namespace tanviro
