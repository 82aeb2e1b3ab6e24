// Drives the main window of a running application shell the way a learner
// does: finds controls by object name, clicks them with the mouse, types
// into the focused control and presses keys, and waits (polling, with a
// timeout) for what the window should show next. Every failed expectation
// throws StepFailure with a message that says what was awaited.
#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <stdexcept>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace tanviro {
class AppShell;
}

namespace tanviro::e2e {

class HoldingRelay;

struct StepFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class ShellDriver
{
public:
    static constexpr int defaultTimeoutMs = 15000;

    // `artifactDir`: where screenshots go (made when missing).
    ShellDriver(AppShell &shell, QString artifactDir);

    AppShell &shell() { return m_shell; }
    // The relay the application reaches the service through, when the run
    // has one (--relay); a step that needs it fails without.
    void setRelay(HoldingRelay *relay) { m_relay = relay; }
    HoldingRelay &relay();
    // The front main window, once it is shown and active.
    QQuickWindow *window();

    // The first object of the name in the front window (items, popups and
    // their contents), none when absent.
    QObject *find(const QString &name);
    // The same in another window of the application (the passive panel).
    static QObject *find(const QString &name, QQuickWindow *window);
    // Whether the object is on screen: a visible item in a window, an open popup.
    static bool shown(const QObject *object);

    // Processes events until the check holds; throws after the timeout.
    void waitUntil(const std::function<bool()> &check, const QString &what, int timeoutMs = defaultTimeoutMs);
    // Waits until an object of the name is shown and returns it.
    QObject *waitForShown(const QString &name, int timeoutMs = defaultTimeoutMs);
    // Waits until no object of the name is shown.
    void waitForGone(const QString &name, int timeoutMs = defaultTimeoutMs);
    // Waits until the named field has the keyboard focus (`what` names it).
    void waitForFocus(const QString &name, const QString &what);
    // Waits until the detail column's page transition has ended: a stack in
    // transition takes no clicks.
    void waitForStillStack();
    // Waits until the named control is shown and enabled, then clicks its centre.
    void click(const QString &name);
    // The same once the control and every page around it have stopped moving
    // (a sheet's rows slide in as it opens, and a click on their old place
    // lands elsewhere; a press on a page still moving only stops it).
    void clickWhenStill(const QString &name);
    // Draws one stroke with the left button: pressed at the first point,
    // moved through the others, released at the last (window coordinates).
    void stroke(const QList<QPointF> &points);
    // Turns the mouse wheel over the named control's page until all of it
    // lies inside the window.
    void scrollTo(const QString &name);
    // Types the text into the control that has the keyboard focus.
    void type(const QString &text);
    // Presses and releases one key.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A text property of the named object ("text" unless told).
    QString text(const QString &name, const char *property = "text");
    // Chooses the named item of the tray icon's menu ("trayOpen", "trayQuit").
    void chooseFromTray(const QString &name);

    // Saves the window, once two grabs in a row agree (animations over), as
    // <artifactDir>/<fileName>; returns the path.
    QString screenshot(const QString &fileName);
    // The same of another window of the application.
    QString screenshotOf(QQuickWindow &window, const QString &fileName);
    // Saves an image as <artifactDir>/<fileName>; returns the path.
    QString saveImage(const QImage &image, const QString &fileName);
    // Saves whatever the window shows now (after a failure); never throws.
    void saveFailureShot(const QString &fileName);

private:
    QQuickItem *waitForClickable(const QString &name);

    AppShell &m_shell;
    QString m_artifactDir;
    HoldingRelay *m_relay = nullptr;
};

} // namespace tanviro::e2e
