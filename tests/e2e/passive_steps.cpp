#include "passive_steps.h"

#include "entry/app_shell.h"
#include "passive/panel_desktops.h"
#include "passive/passive_config_store.h"
#include "passive/passive_panel_controller.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace tanviro::e2e {

namespace {

// The panel's top-right place on the 1280-wide screen of the run.
constexpr QPoint panelTopRight(840, 20);

// One X11 property of a window as 32-bit values, read straight from the X server.
struct X11Window
{
    explicit X11Window(QWindow &window)
    {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            throw StepFailure("the run is not on the xcb platform");
        id = static_cast<xcb_window_t>(window.winId());
    }

    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    QList<quint32> values(xcb_atom_t property) const
    {
        QList<quint32> list;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr);
        if (reply && reply->format == 32) {
            const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                list.append(data[i]);
        }
        std::free(reply);
        return list;
    }
    QList<quint32> values(const char *name) const { return values(atom(name)); }

    xcb_connection_t *connection = nullptr;
    xcb_window_t id = 0;
};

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
// fills the panel opaque, with square corners; while one runs (a window of
// ours owning its selection stands in for it) the panel composites again.
void checkPanelComposition(QQuickWindow &panel)
{
    const X11Window x11(panel);
    if (windowsComposited())
        throw StepFailure("a compositing manager is seen where none runs");
    const QImage shot = panel.grabWindow();
    if (shot.isNull() || shot.pixelColor(0, 0).alpha() != 255 ||
        shot.pixelColor(shot.width() - 1, 0).alpha() != 255)
        throw StepFailure("the panel's corners are not opaque without a compositing manager");
    const xcb_window_t manager = xcb_generate_id(x11.connection);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x11.connection)).data;
    xcb_create_window(x11.connection, XCB_COPY_FROM_PARENT, manager, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(x11.connection, manager, x11.atom("_NET_WM_CM_S0"), XCB_CURRENT_TIME);
    const bool seen = windowsComposited();
    xcb_destroy_window(x11.connection, manager);
    xcb_flush(x11.connection);
    if (!seen)
        throw StepFailure("a running compositing manager is not seen");
    if (windowsComposited())
        throw StepFailure("a compositing manager that ended is still seen");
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
    checkPanelComposition(*panel);
    if (QGuiApplication::focusWindow() != main || !main->isActive())
        throw StepFailure("the panel took the focus from the main window");
    const auto remembered = [&] {
        return qobject_cast<QQuickItem *>(ShellDriver::find(QStringLiteral("rate3"), panel));
    };
    driver.waitUntil([&] { return ShellDriver::shown(remembered()) && remembered()->isEnabled(); },
                     QStringLiteral("\"Remembered\" on the panel"));
    driver.screenshotOf(*panel, QStringLiteral("passive-panel.png"));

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
    QTextStream(stdout) << "passive card " << key << " at " << panel->x() << ',' << panel->y() << " graded"
                        << Qt::endl;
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
