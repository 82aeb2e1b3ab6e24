/*
 * Ends the application in several ways and checks that it goes through the shell's QuitControl.
 * Each step sets up a QuitWatch, triggers the quit from the tray or by Ctrl+Q, and waits for the
 * watch to see the quitting signal. The full-disk step also makes a write fail, so that a question
 * comes up, and follows the keyboard focus through it before letting the quit succeed. The focus
 * helpers report where the focus really was when a check fails.
 */
#include "quit_steps.h"

#include "entry/app_shell.h"
#include "platform/files/file_problems.h"
#include "platform/testing/file_size_limit.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTextStream>

#include <optional>

namespace tanviro::e2e {

namespace {

// The object names of the question and its two buttons. "Try again" is the alert's cancel button
// and quitting without saving its confirm button, so the names alone would mislead.
const QString question = QStringLiteral("unsavedQuitAlert");
const QString tryAgain = QStringLiteral("alertCancel");
const QString quitWithoutSaving = QStringLiteral("alertConfirm");

// Whether the quit control has let the application end.
class QuitWatch
{
public:
    // The connection has no receiver object and its lambda holds `this`, so the destructor must
    // cut it; a later signal would otherwise write to a dead watch. m_quitting is declared before
    // m_watch so that it is already false when the connection is made.
    explicit QuitWatch(QuitControl &control)
        : m_watch(QObject::connect(&control, &QuitControl::quitting, [this] { m_quitting = true; }))
    {}
    ~QuitWatch() { QObject::disconnect(m_watch); }
    // A copy would share the connection but not the flag: the signal would still reach only the
    // first watch, and the copy's end would cut it off.
    QuitWatch(const QuitWatch &) = delete;
    QuitWatch &operator=(const QuitWatch &) = delete;

    bool quitting() const { return m_quitting; }

private:
    bool m_quitting = false;
    QMetaObject::Connection m_watch;
};

QString focusName(ShellDriver &driver)
{
    // A window may have no focus item; the placeholder keeps the failure messages readable.
    const QQuickItem *focused = driver.window()->activeFocusItem();
    return focused ? focused->objectName() : QStringLiteral("(nothing)");
}

// Waits until the named button of the question has the keys, with its focus
// ring drawn.
void awaitRingedFocus(ShellDriver &driver, const QString &name, const QString &when)
{
    // A plain timeout would not say which of the several questions failed, so the failure is
    // thrown again with the moment and the focus added.
    try {
        driver.waitUntil(
            [&] {
                // Window and focus item are read afresh at each check, as the focus may move while
                // waiting. The right button without its ring is not enough.
                const QQuickItem *focused = driver.window()->activeFocusItem();
                return focused && focused->objectName() == name && focused->property("visualFocus").toBool();
            },
            QStringLiteral("\"%1\" to have the keys, ringed").arg(name));
    } catch (const StepFailure &failure) {
        const QQuickItem *focused = driver.window()->activeFocusItem();
        throw StepFailure(QStringLiteral("%1: %2 (focus on \"%3\", ringed: %4)")
                              .arg(when, QString::fromStdString(failure.what()), focusName(driver),
                                   focused && focused->property("visualFocus").toBool()
                                       ? QStringLiteral("yes")
                                       : QStringLiteral("no"))
                              .toStdString());
    }
}

// Presses a key and checks that the focus went to the named button.
void pressToFocus(ShellDriver &driver, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &name)
{
    // There is no wait after the key: the focus must have moved by the time press() returns.
    // awaitRingedFocus has to come first, or the key may arrive before the question has the focus.
    driver.press(key, modifiers);
    if (focusName(driver) != name)
        throw StepFailure(QStringLiteral("%1 took the focus to \"%2\", not to \"%3\" in the question")
                              .arg(key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"),
                                   focusName(driver), name)
                              .toStdString());
}

} // namespace

void quitFromTray(ShellDriver &driver, const Learner &, const QString &)
{
    // The watch comes before the trigger, here and in the other steps, because a signal sent
    // during the trigger itself would be missed by a later one.
    const QuitWatch watch(driver.shell().quitControl());
    driver.chooseFromTray(QStringLiteral("trayQuit"));
    driver.waitUntil([&] { return watch.quitting(); },
                     QStringLiteral("the tray's Quit to end the application"));
    QTextStream(stdout) << "tray quit" << Qt::endl;
}

void quitByKeys(ShellDriver &driver, const Learner &, const QString &)
{
    const QuitWatch watch(driver.shell().quitControl());
    driver.press(Qt::Key_Q, Qt::ControlModifier);
    driver.waitUntil([&] { return watch.quitting(); }, QStringLiteral("Ctrl+Q to end the application"));
    QTextStream(stdout) << "quit by keys" << Qt::endl;
}

void signOutAndQuit(ShellDriver &driver, const Learner &learner, const QString &)
{
    startSigningOut(driver, learner);
    // Without this check a sign-out that ended quickly would make the step an ordinary quit and
    // prove nothing.
    if (driver.text(QStringLiteral("signOut")) != QStringLiteral("Signing out…"))
        throw StepFailure("the row does not read \"Signing out…\": the sign-out has ended already");
    const QuitWatch watch(driver.shell().quitControl());
    driver.press(Qt::Key_Q, Qt::ControlModifier);
    driver.waitUntil([&] { return watch.quitting(); }, QStringLiteral("Ctrl+Q to end the application"));
    // The sign-out is checked again after the quit signal, as it could have ended between the
    // first check and the key.
    if (!driver.shell().model().signingOut())
        throw StepFailure("the sign-out had ended before the quit: nothing held the service's answer");
    QTextStream(stdout) << "quit while signing out" << Qt::endl;
}

// The question opens four times: from the tray, by Ctrl+Q, from the tray again, and after a retry
// that fails. The order matters, as each part relies on the window and focus left by the one
// before.
void quitWithAFullDisk(ShellDriver &driver, const Learner &, const QString &)
{
    AppShell &shell = driver.shell();
    MainWindows &windows = shell.windows();
    // As on a desktop with a tray (the run's X server has none): the
    // application runs on without a window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    driver.window()->close();
    driver.waitUntil([&] { return windows.count() == 0; }, QStringLiteral("the window to close"));

    const QuitWatch watch(shell.quitControl());
    // Held in an optional so that the limit can be lifted partway through the step; if a check
    // throws first, it is lifted on the way out.
    std::optional<testing::FileSizeLimit> full(std::in_place, 10);
    // The level is written again as it is chosen, here on a full disk.
    shell.model().selectLevel(shell.model().selectedLevel());
    driver.waitUntil([&] { return !shell.model().fileProblems().failedWrites().isEmpty(); },
                     QStringLiteral("a write to fail"));

    // The tray's Quit with no window open: the question comes in a new one,
    // and the keys reach it there.
    driver.chooseFromTray(QStringLiteral("trayQuit"));
    QObject *alert = driver.waitForShown(question);
    // Made once the first question shows, so the counts 1, 2 and 3 awaited below stand for the
    // second, third and fourth openings.
    QSignalSpy shown(alert, SIGNAL(opened()));
    awaitRingedFocus(driver, tryAgain, QStringLiteral("asked in a new window"));
    // With two buttons, two Tabs go round once and two Shift+Tabs go round the other way. Landing
    // on any other item means the focus has left the question.
    pressToFocus(driver, Qt::Key_Tab, Qt::NoModifier, quitWithoutSaving);
    pressToFocus(driver, Qt::Key_Tab, Qt::NoModifier, tryAgain);
    pressToFocus(driver, Qt::Key_Backtab, Qt::ShiftModifier, quitWithoutSaving);
    pressToFocus(driver, Qt::Key_Backtab, Qt::ShiftModifier, tryAgain);
    // Escape: the learner keeps working in the window.
    driver.press(Qt::Key_Escape);
    driver.waitForGone(question);
    // One window, not none: the one opened for the question must outlive its dismissal.
    if (watch.quitting() || windows.count() != 1)
        throw StepFailure("Escape did not keep the window open");

    // The window's own Quit, Ctrl+Q, asks the same question there.
    driver.press(Qt::Key_Q, Qt::ControlModifier);
    // The spy watches the alert of this window, so the count rises only if the same alert opens
    // again and not another one.
    driver.waitUntil([&] { return shown.count() == 1; }, QStringLiteral("the question after Ctrl+Q"));
    awaitRingedFocus(driver, tryAgain, QStringLiteral("asked by Ctrl+Q"));
    driver.press(Qt::Key_Escape);
    driver.waitForGone(question);
    if (watch.quitting() || windows.count() != 1)
        throw StepFailure("Escape after Ctrl+Q did not keep the window open");

    // Asked again from the tray, then tried again on the disk still full.
    driver.chooseFromTray(QStringLiteral("trayQuit"));
    driver.waitUntil([&] { return shown.count() == 2; }, QStringLiteral("the question from the tray again"));
    awaitRingedFocus(driver, tryAgain, QStringLiteral("asked from the tray again"));
    driver.press(Qt::Key_Return);
    // A new opening is awaited, not just a visible question, since the old one could still be on
    // screen right after Return.
    driver.waitUntil([&] { return shown.count() == 3; },
                     QStringLiteral("the question again after trying again on a full disk"));
    awaitRingedFocus(driver, tryAgain, QStringLiteral("asked after trying again"));
    if (watch.quitting())
        throw StepFailure("the application quit with the disk still full");

    // With room again, "Try again" writes everything and quits.
    full.reset();
    // Return goes to "Try again", which the last focus check left with the keys; moving the focus
    // in between would press something else.
    driver.press(Qt::Key_Return);
    driver.waitUntil([&] { return watch.quitting(); }, QStringLiteral("Try again with room to quit"));
    if (!shell.model().fileProblems().failedWrites().isEmpty())
        throw StepFailure("a write still fails after quitting with room");
    // Three openings counted by the spy and the first one before it make 4.
    QTextStream(stdout) << "full-disk quit asked " << shown.count() + 1 << " times" << Qt::endl;
}

} // namespace tanviro::e2e
