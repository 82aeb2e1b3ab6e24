#include "passive_steps.h"

#include "x11_screen.h"

#include "entry/app_shell.h"
#include "passive/panel_desktops.h"
#include "passive/passive_config_store.h"
#include "passive/passive_panel_controller.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// The panel's top-right place on the 1280-wide screen of the run.
constexpr QPoint panelTopRight(840, 20);
// How much of a window the X server must show alike, and how long it may take.
constexpr double onScreenShare = 0.98;
constexpr int onScreenWaitMs = ShellDriver::defaultTimeoutMs;

// What the X server holds of the panel that the window manager acts on.
void checkPanelProperties(QWindow &panel)
{
    const X11Window x11(panel);
    if (!x11.values("_NET_WM_STATE").contains(x11.atom("_NET_WM_STATE_ABOVE")))
        throw StepFailure("the panel is not kept above other windows (_NET_WM_STATE_ABOVE)");
    if (!x11.values("_NET_WM_WINDOW_TYPE").contains(x11.atom("_NET_WM_WINDOW_TYPE_UTILITY")))
        throw StepFailure("the panel is no utility window (_NET_WM_WINDOW_TYPE_UTILITY)");
    // WM_HINTS: flags, then input; the input hint is flag 1.
    const QList<quint32> hints = x11.values(XCB_ATOM_WM_HINTS);
    if (hints.size() < 2 || !(hints.at(0) & 1u) || hints.at(1) != 0)
        throw StepFailure("the panel asks for the keyboard focus (WM_HINTS input)");
    if (x11.values("_NET_WM_DESKTOP") != QList<quint32>{0xFFFFFFFFu})
        throw StepFailure("the panel is not on every desktop (_NET_WM_DESKTOP)");
}

// Without a compositing manager (none runs on the run's X server) the card
// fills the panel opaque, with square corners, in a window without alpha;
// with one the panel's corners are clear, in a window with alpha.
void checkPanelComposition(QQuickWindow &panel, bool composited)
{
    const QImage shot = panel.grabWindow();
    if (shot.isNull())
        throw StepFailure("the panel cannot be grabbed");
    const int cornerAlpha = composited ? 0 : 255;
    if (shot.pixelColor(0, 0).alpha() != cornerAlpha ||
        shot.pixelColor(shot.width() - 1, 0).alpha() != cornerAlpha)
        throw StepFailure(composited ? "the panel's corners are not clear under a compositing manager"
                                     : "the panel's corners are not opaque without a compositing manager");
    const int depth = X11Window(panel).depth();
    if (depth != (composited ? 32 : 24))
        throw StepFailure(QStringLiteral("the panel's X window has depth %1 %2 a compositing manager")
                              .arg(depth)
                              .arg(composited ? "under" : "without")
                              .toStdString());
}

// The X server shows what `window` draws (its opaque pixels) in `rect`, a
// piece of the window in screen coordinates; waits a while for the frame to
// arrive. Saves what the server shows as `failureShot` when it never does.
void checkOnScreen(ShellDriver &driver, QQuickWindow &window, const QRect &rect, const QString &what,
                   const QString &failureShot)
{
    const QRect inWindow = rect.translated(-window.mapToGlobal(QPoint(0, 0)));
    QImage shown;
    try {
        driver.waitUntil(
            [&] {
                shown = screenPixels(rect);
                return alikeShare(shown, window.grabWindow().copy(inWindow)) >= onScreenShare;
            },
            what, onScreenWaitMs);
    } catch (const StepFailure &) {
        driver.saveImage(shown, failureShot);
        throw;
    }
}

QRect screenRect(const QWindow &window)
{
    return QRect(window.mapToGlobal(QPoint(0, 0)), window.size());
}

// Shows a card at once and waits for its panel on screen.
QQuickWindow &showCardNow(ShellDriver &driver, PassivePanelController &passive)
{
    passive.showNow();
    driver.waitUntil([&] { return passive.isShowing(); }, QStringLiteral("a passive card"));
    auto *panel = qobject_cast<QQuickWindow *>(passive.panel());
    if (!panel)
        throw StepFailure("a card is shown without its panel");
    driver.waitUntil([&] { return panel->isExposed(); }, QStringLiteral("the panel on screen"));
    return *panel;
}

void hideCard(ShellDriver &driver, PassivePanelController &passive, QQuickWindow &panel)
{
    passive.dismiss();
    driver.waitUntil([&] { return !panel.isVisible(); }, QStringLiteral("the panel to hide"));
}

// Gives the named control the keyboard focus as Tab would.
void focusByTab(ShellDriver &driver, const QString &name)
{
    auto *item = qobject_cast<QQuickItem *>(driver.waitForShown(name));
    if (!item)
        throw StepFailure(QStringLiteral("\"%1\" is no item").arg(name).toStdString());
    item->forceActiveFocus(Qt::TabFocusReason);
}

void savePace(AppShell &shell, qint64 seconds)
{
    PassiveConfig config = PassiveConfigStore::load(shell.model().defaults());
    config.intervalSeconds = seconds;
    PassiveConfigStore::save(config, shell.model().defaults());
}

} // namespace

void passiveCard(ShellDriver &driver, const Learner &, const QString &)
{
    AppShell &shell = driver.shell();
    PassivePanelController &passive = shell.passive();
    QQuickWindow *main = driver.window();
    if (shell.model().dueQueue().isEmpty()) {
        [[maybe_unused]] auto loading = shell.model().loadDeck();
    }
    driver.waitUntil([&] { return !shell.model().dueQueue().isEmpty(); }, QStringLiteral("due cards"));
    savePace(shell, 2);
    driver.waitUntil([&] { return passive.isShowing(); }, QStringLiteral("a passive card"));
    // No further card comes while the step goes on (a new card makes a new view).
    savePace(shell, PassiveConfig().intervalSeconds);
    auto *panel = qobject_cast<QQuickWindow *>(passive.panel());
    if (!panel || !passive.card())
        throw StepFailure("a card is shown without its panel");
    driver.waitUntil([&] { return panel->isExposed(); }, QStringLiteral("the panel on screen"));
    if (panel->position() != panelTopRight)
        throw StepFailure(QStringLiteral("the panel is at %1,%2, not top right")
                              .arg(panel->x())
                              .arg(panel->y())
                              .toStdString());
    checkPanelProperties(*panel);
    if (windowsComposited())
        throw StepFailure("a compositing manager is seen where none runs");
    if (QGuiApplication::focusWindow() != main || !main->isActive())
        throw StepFailure("the panel took the focus from the main window");
    const auto remembered = [&] {
        return qobject_cast<QQuickItem *>(ShellDriver::find(QStringLiteral("rate3"), panel));
    };
    driver.waitUntil([&] { return ShellDriver::shown(remembered()) && remembered()->isEnabled(); },
                     QStringLiteral("\"Remembered\" on the panel"));
    driver.screenshotOf(*panel, QStringLiteral("passive-panel.png"));
    const QRect panelRect = screenRect(*panel);
    checkOnScreen(driver, *panel, panelRect, QStringLiteral("the card on the X server's screen"),
                  QStringLiteral("passive-panel-x11.png"));
    checkPanelComposition(*panel, false);

    // The card on screen now, and its button, looked up just before the click.
    const QString key = passive.card()->itemKey;
    QQuickItem *button = remembered();
    if (!button)
        throw StepFailure("\"Remembered\" went away");
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    driver.waitUntil([&] { return !passive.isShowing() && !panel->isVisible(); },
                     QStringLiteral("the panel to hide"));
    if (QGuiApplication::focusWindow() != main)
        throw StepFailure("the click on the panel took the focus from the main window");
    // Where the card was, the main window's pixels of now.
    const QRect under = panelRect.intersected(screenRect(*main));
    if (under.width() < panelRect.width() / 4 || under.height() < panelRect.height() / 4)
        throw StepFailure("the panel lay beside the main window, not over it");
    checkOnScreen(driver, *main, under,
                  QStringLiteral("the main window on the X server's screen where the card was"),
                  QStringLiteral("passive-panel-gone-x11.png"));
    QTextStream(stdout) << "passive card " << key << " at " << panel->x() << ',' << panel->y() << " graded"
                        << Qt::endl;
}

void passiveCompositor(ShellDriver &driver, const Learner &, const QString &)
{
    PassivePanelController &passive = driver.shell().passive();
    QQuickWindow *main = driver.window();
    {
        const StandInCompositor manager;
        QQuickWindow &panel = showCardNow(driver, passive);
        if (!passive.composited())
            throw StepFailure("a running compositing manager is not seen");
        checkOnScreen(driver, panel, screenRect(panel),
                      QStringLiteral("the composited card on the X server's screen"),
                      QStringLiteral("passive-panel-composited-x11.png"));
        checkPanelComposition(panel, true);
        hideCard(driver, passive, panel);
    }
    QQuickWindow &panel = showCardNow(driver, passive);
    if (passive.composited())
        throw StepFailure("a compositing manager that ended is still seen");
    checkOnScreen(driver, panel, screenRect(panel), QStringLiteral("the card on the X server's screen again"),
                  QStringLiteral("passive-panel-again-x11.png"));
    checkPanelComposition(panel, false);
    hideCard(driver, passive, panel);
    if (QGuiApplication::focusWindow() != main)
        throw StepFailure("the panel took the focus from the main window");
    QTextStream(stdout) << "passive panel drawn with and without a compositing manager" << Qt::endl;
}

void passiveSettings(ShellDriver &driver, const Learner &, const QString &fileName)
{
    // By keys: the settings form may still be scrolling after the step
    // before, and a press on a moving form only stops it.
    focusByTab(driver, QStringLiteral("smartFloatingCards"));
    driver.press(Qt::Key_Return);
    QObject *page = driver.waitForShown(QStringLiteral("page-passive"));
    driver.waitForStillStack();
    QObject *form = page->property("form").value<QObject *>();
    QObject *preview = form ? form->property("preview").value<QObject *>() : nullptr;
    if (!preview)
        throw StepFailure("the passive settings have no preview");
    driver.waitUntil([&] { return !preview->property("loading").toBool(); },
                     QStringLiteral("the preview's deck"));
    // The form's switches, menus and steppers below the preview: the form
    // scrolls to the control that the keyboard reaches.
    focusByTab(driver, QStringLiteral("passive-quiz-switch"));
    auto *quiz = qobject_cast<QQuickItem *>(driver.find(QStringLiteral("passive-quiz-switch")));
    driver.waitUntil(
        [&] {
            const QRectF box = quiz->mapRectToScene(QRectF(0, 0, quiz->width(), quiz->height()));
            return box.top() >= 0 && box.bottom() <= driver.window()->height();
        },
        QStringLiteral("the meaning quiz's switch in view"));
    if (!fileName.isEmpty())
        driver.screenshot(fileName);
    driver.press(Qt::Key_Escape);
    driver.waitForGone(QStringLiteral("page-passive"));
    driver.waitForShown(QStringLiteral("page-settings"));
}

void passiveQuit(ShellDriver &driver, const Learner &, const QString &)
{
    AppShell &shell = driver.shell();
    if (shell.tray() && shell.tray()->property("available").toBool())
        throw StepFailure("a tray is shown: closing the last window would not end the application");
    QQuickWindow *main = driver.window();
    shell.passive().showNow();
    driver.waitUntil([&] { return shell.passive().isShowing(); }, QStringLiteral("a passive card"));

    // Quitting comes as the application's Quit event, posted or sent.
    struct QuitWatch : QObject
    {
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen = seen || event->type() == QEvent::Quit;
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    main->close();
    driver.waitUntil([&] { return watch.seen; }, QStringLiteral("the application to quit"));
    qApp->removeEventFilter(&watch);
    QTextStream(stdout) << "passive quit with the card " << (shell.passive().isShowing() ? "shown" : "hidden")
                        << Qt::endl;
}

} // namespace tanviro::e2e
