/*
 * Turns object names into synthetic mouse, wheel and key events sent to the application's window.
 * Nearly everything rests on waitUntil, which keeps the event loop running between checks so that
 * the interface can move on. An action first gets an exposed, active window, then waits for its
 * control where it names one, and only then sends events in window coordinates. The shell and the
 * relay are borrowed and must outlive their use here.
 */
#include "shell_driver.h"

#include "../support/object_tree.h"
#include "entry/app_shell.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

namespace tanviro::e2e {

namespace {

constexpr int pollMs = 10;
constexpr int screenshotPollMs = 120;
// A frame this close to the last one counts as still: slow decorative motion
// (the deck picker's turning ring) never stops.
constexpr double stillPixelShare = 0.002;

// Counts the pixels that are not identical: in a 1000 by 800 image up to 1600 may differ. A null
// image or a change of size is never equal, so a failed grab cannot pass as a still window.
bool nearlyEqual(const QImage &a, const QImage &b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return false;
    // Both images go to one 32-bit format so that each scan line can be read as QRgb values.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            differing += p[column] != q[column] ? 1 : 0;
    }
    return static_cast<double>(differing) <= stillPixelShare * x.width() * x.height();
}

} // namespace

ShellDriver::ShellDriver(AppShell &shell, QString artifactDir)
    : m_shell(shell), m_artifactDir(std::move(artifactDir))
{
    QDir().mkpath(m_artifactDir);
}

HoldingRelay &ShellDriver::relay()
{
    if (!m_relay)
        throw StepFailure("the run has no relay to the service (--relay)");
    return *m_relay;
}

QQuickWindow *ShellDriver::window()
{
    QQuickWindow *front = nullptr;
    // The front window is asked for again on each poll, as it may not exist yet or may change;
    // front keeps the one that passed.
    waitUntil([&] { return (front = m_shell.frontWindow()) != nullptr && front->isExposed(); },
              QStringLiteral("a main window on screen"));
    if (!front->isActive()) {
        front->requestActivate();
        waitUntil([front] { return front->isActive(); }, QStringLiteral("the main window to become active"));
    }
    return front;
}

QObject *ShellDriver::find(const QString &name)
{
    return find(name, m_shell.frontWindow());
}

QObject *ShellDriver::find(const QString &name, QQuickWindow *window)
{
    if (!window)
        return nullptr;
    QObject *first = nullptr;
    for (QObject *object : testing::objectsUnder(window)) {
        if (object->objectName() != name)
            continue;
        // Several objects can share a name, so a shown one wins over a hidden one that comes
        // earlier in the tree.
        if (shown(object))
            return object;
        if (!first)
            first = object;
    }
    // A hidden match is still returned: text can read it, while the waits reject it through shown.
    return first;
}

bool ShellDriver::shown(const QObject *object)
{
    if (!object)
        return false;
    // isVisible already takes the item's parents into account, but opacity is the item's own: a
    // parent faded to 0 is not noticed here.
    if (const auto *item = qobject_cast<const QQuickItem *>(object))
        return item->window() && item->isVisible() && item->opacity() > 0;
    // A popup: shown while it is open.
    if (object->metaObject()->indexOfProperty("opened") >= 0)
        return object->property("opened").toBool();
    return object->property("visible").toBool();
}

void ShellDriver::waitUntil(const std::function<bool()> &check, const QString &what, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The check runs before the deadline is looked at, so it is tried at least once and once more
    // after the last pause. An exception from the check passes straight to the caller.
    while (!check()) {
        if (deadline.hasExpired())
            throw StepFailure(QStringLiteral("timed out after %1 ms waiting for %2")
                                  .arg(timeoutMs)
                                  .arg(what)
                                  .toStdString());
        // This pause processes events; a plain sleep would freeze the window being waited for.
        QTest::qWait(pollMs);
    }
}

QObject *ShellDriver::waitForShown(const QString &name, int timeoutMs)
{
    QObject *object = nullptr;
    waitUntil([&] { return shown(object = find(name)); }, QStringLiteral("\"%1\" to show").arg(name),
              timeoutMs);
    return object;
}

void ShellDriver::waitForGone(const QString &name, int timeoutMs)
{
    // An absent object counts as gone too, since shown is false for null.
    waitUntil([&] { return !shown(find(name)); }, QStringLiteral("\"%1\" to go away").arg(name), timeoutMs);
}

void ShellDriver::waitForFocus(const QString &name, const QString &what)
{
    waitUntil(
        [&] {
            QObject *field = find(name);
            return field && field->property("activeFocus").toBool();
        },
        what);
}

// Only items can pass: an object of another kind, such as a popup, casts to null and the wait
// times out.
QQuickItem *ShellDriver::waitForClickable(const QString &name)
{
    QQuickItem *item = nullptr;
    waitUntil(
        [&] {
            item = qobject_cast<QQuickItem *>(find(name));
            return shown(item) && item->isEnabled();
        },
        QStringLiteral("\"%1\" to show, enabled").arg(name));
    return item;
}

void ShellDriver::waitForStillStack()
{
    // The stack itself must be shown before its busy property is read, so the object is fetched
    // once and then polled.
    QObject *stack = waitForShown(QStringLiteral("detailStack"));
    waitUntil([&] { return !stack->property("busy").toBool(); }, QStringLiteral("the page to settle"));
}

void ShellDriver::click(const QString &name)
{
    QQuickWindow *front = window();
    QQuickItem *item = waitForClickable(name);
    // An item of 100 by 40 whose corner lies at (200, 300) in the window is clicked at (250, 320).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(front, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void ShellDriver::clickWhenStill(const QString &name)
{
    QQuickItem *item = waitForClickable(name);
    // A press on a page that still moves after a turn of the wheel stops the
    // page and clicks nothing; on a loaded machine two frames can stand 50 ms
    // apart while it moves, so the page's own word is asked too.
    const auto pageMoves = [item] {
        // Walks up through all the parents, since any scrolling page around the control can carry
        // it along. A parent without a moving property reads as false.
        for (QQuickItem *each = item->parentItem(); each; each = each->parentItem()) {
            if (each->property("moving").toBool())
                return true;
        }
        return false;
    };
    // A starting point that a control is unlikely to have, so that normally two samples 50 ms
    // apart must agree before the click.
    QPointF before(-1, -1);
    waitUntil(
        [&] {
            const QPointF now = item->mapToScene(QPointF(0, 0));
            const bool still = now == before && !pageMoves();
            before = now;
            QTest::qWait(50);
            return still;
        },
        QStringLiteral("\"%1\" to stop moving").arg(name));
    // The control is looked up and its centre worked out again, so the click uses the place where
    // it came to rest.
    click(name);
}

void ShellDriver::stroke(const QList<QPointF> &points)
{
    if (points.isEmpty())
        return;
    QQuickWindow *front = window();
    QTest::mousePress(front, Qt::LeftButton, Qt::NoModifier, points.constFirst().toPoint());
    // The 10 ms before each move spread the points over time. A list of one point skips the loop
    // and becomes a press and release in place.
    for (qsizetype i = 1; i < points.size(); ++i)
        QTest::mouseMove(front, points.at(i).toPoint(), 10);
    QTest::mouseRelease(front, Qt::LeftButton, Qt::NoModifier, points.constLast().toPoint(), 10);
}

void ShellDriver::scrollTo(const QString &name)
{
    QQuickWindow *front = window();
    QQuickItem *item = waitForClickable(name);
    const double height = front->height();
    // Each poll turns the wheel by one notch and measures again, so the page is followed wherever
    // it really moved. A control taller than the window can never fit and ends in the timeout.
    waitUntil(
        [&] {
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (box.top() >= 0 && box.bottom() <= height)
                return true;
            // One notch over the visible part of the page above or below the control.
            const QPointF at(box.center().x(), std::clamp(box.center().y(), 10.0, height - 10.0));
            // A negative turn scrolls down. In a window 800 high, a control from 850 to 890 gets
            // -120 with the pointer held at 790; one above the top edge gets +120.
            QWheelEvent wheel(at, front->mapToGlobal(at), QPoint(),
                              QPoint(0, box.bottom() > height ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // Stamped, as the platform stamps every turn: a Flickable ignores
            // a turn stamped no later than the one before (it cannot tell its
            // speed), so unstamped turns (all at 0) moved a page that had
            // taken no press by its first notch only.
            wheel.setTimestamp(static_cast<quint64>(QDeadlineTimer::current().deadline()));
            QGuiApplication::sendEvent(front, &wheel);
            QTest::qWait(50);
            return false;
        },
        QStringLiteral("\"%1\" to scroll into view").arg(name));
}

void ShellDriver::type(const QString &text)
{
    QQuickWindow *front = window();
    // Without a focused item the keys would go nowhere and a later wait would fail with a less
    // telling message.
    if (!front->activeFocusItem())
        throw StepFailure(
            QStringLiteral("no control has the keyboard focus to type \"%1\"").arg(text).toStdString());
    for (const QChar c : text) {
        // ASCII goes as its key; anything else as text on no key, the way an
        // input method commits it.
        if (c.unicode() < 128)
            QTest::keyClick(front, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, front, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void ShellDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window(), key, modifiers);
}

// Throws at once for an unknown name instead of waiting, so a caller that polls it needs the
// object to exist already. A property the object lacks reads as an empty string.
QString ShellDriver::text(const QString &name, const char *property)
{
    QObject *object = find(name);
    if (!object)
        throw StepFailure(QStringLiteral("no \"%1\" in the window").arg(name).toStdString());
    return object->property(property).toString();
}

void ShellDriver::chooseFromTray(const QString &name)
{
    QObject *tray = m_shell.tray();
    QObject *item = tray ? tray->findChild<QObject *>(name) : nullptr;
    if (!item)
        throw StepFailure(QStringLiteral("the tray menu has no \"%1\"").arg(name).toStdString());
    // Emits the item's signal directly, so the menu need not be open and no mouse is involved.
    QMetaObject::invokeMethod(item, "triggered");
}

QString ShellDriver::screenshot(const QString &fileName)
{
    return screenshotOf(*window(), fileName);
}

QString ShellDriver::screenshotOf(QQuickWindow &target, const QString &fileName)
{
    QQuickWindow *front = &target;
    // This first grab is only the one to compare with. Each later grab is compared with the one
    // just before it, so a slow change is judged by its step and not by its sum.
    QImage last = front->grabWindow();
    QImage now;
    waitUntil(
        [&] {
            QTest::qWait(screenshotPollMs);
            now = front->grabWindow();
            const bool still = nearlyEqual(now, last);
            last = now;
            return still;
        },
        QStringLiteral("the window to hold still for a screenshot"));
    return saveImage(now, fileName);
}

QString ShellDriver::saveImage(const QImage &image, const QString &fileName)
{
    const QString path = QDir(m_artifactDir).filePath(fileName);
    if (!image.save(path))
        throw StepFailure(QStringLiteral("could not save %1").arg(path).toStdString());
    return path;
}

void ShellDriver::saveFailureShot(const QString &fileName)
{
    // Takes the front window directly, because window() waits and can throw, which would hide the
    // failure being recorded. With no window, nothing is saved, and the result of saving is
    // ignored.
    if (QQuickWindow *front = m_shell.frontWindow())
        front->grabWindow().save(QDir(m_artifactDir).filePath(fileName));
}

} // namespace tanviro::e2e
