/*
 * Keeps the list of open main windows and picks the one to bring forward. open() makes a window,
 * lists it and hooks it up: activation records it for front(), the event filter may refuse its
 * close, and the closing signal leads to windowClosed(). That slot unlists the window and emits
 * lastClosed when none remains.
 */
#include "main_windows.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QQuickWindow>

namespace tanviro {

namespace {

Q_LOGGING_CATEGORY(lcWindows, "tanviro.windows")

} // namespace

MainWindows::MainWindows(QQmlEngine &engine, QObject *parent) : QObject(parent), m_engine(engine) {}

MainWindows::~MainWindows()
{
    for (const QPointer<QQuickWindow> &window : std::as_const(m_windows))
        delete window.data();
}

QQuickWindow *MainWindows::open()
{
    if (!m_component)
        m_component =
            std::make_unique<QQmlComponent>(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Tanviro/Main.qml")));
    QObject *object = m_component->create();
    auto *window = qobject_cast<QQuickWindow *>(object);
    if (!window) {
        // The cast also fails for a root object that is not a window, which has to be freed here;
        // deleting null does nothing.
        delete object;
        for (const QQmlError &error : m_component->errors())
            qCWarning(lcWindows) << error.toString();
        return nullptr;
    }
    m_windows.append(window);
    connect(window, &QWindow::activeChanged, this, [this, window] {
        if (window->isActive())
            m_lastActive = window;
    });
    // Before the window hears of a close: the last one may have to stay.
    window->installEventFilter(this);
    // After the window's own closing handler has run.
    connect(window, SIGNAL(closing(QQuickCloseEvent *)), this, SLOT(windowClosed()));
    window->show();
    return window;
}

QQuickWindow *MainWindows::front() const
{
    // A closed window leaves the list at once but is destroyed later, so the pointer alone could
    // still name it.
    if (m_lastActive && m_windows.contains(m_lastActive))
        return m_lastActive;
    for (auto it = m_windows.crbegin(); it != m_windows.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

QQuickWindow *MainWindows::bringForward()
{
    QQuickWindow *window = front();
    if (!window)
        window = open();
    if (!window)
        return nullptr;
    if (window->windowStates() & Qt::WindowMinimized)
        window->showNormal();
    else
        window->show();
    window->raise();
    window->requestActivate();
    return window;
}

bool MainWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && m_lastCloseGuard && count() == 1 &&
        m_windows.contains(qobject_cast<QQuickWindow *>(watched)) && !m_lastCloseGuard()) {
        // Returning true keeps the event from the window, so closing is not emitted and the window
        // stays listed.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void MainWindows::windowClosed()
{
    auto *window = qobject_cast<QQuickWindow *>(sender());
    m_windows.removeAll(window);
    // The window is still emitting closing at this point, so it cannot be deleted directly.
    if (window)
        window->deleteLater();
    if (count() == 0)
        Q_EMIT lastClosed();
}

qsizetype MainWindows::count() const
{
    return std::count_if(m_windows.cbegin(), m_windows.cend(),
                         [](const auto &window) { return !window.isNull(); });
}

} // namespace tanviro
