#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>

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

Q_SIGNALS:
    // The last open window is closing (or closed).
    void lastClosed();

public Q_SLOTS:
    // Brings front() forward, or opens a window when none is left; returns it.
    QQuickWindow *bringForward();

private Q_SLOTS:
    void windowClosed();

private:
    QQmlEngine &m_engine;
    std::unique_ptr<QQmlComponent> m_component; // made on first use
    QList<QPointer<QQuickWindow>> m_windows;
    QPointer<QQuickWindow> m_lastActive;
};

} // namespace tanviro
