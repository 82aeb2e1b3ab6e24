#include "entry/display_loss.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace tanviro {

namespace {

// The connection of the running application, while an EndOnDisplayLoss lives.
std::atomic<xcb_connection_t *> g_connection{nullptr};
// Whether the exit hook is registered (it cannot be taken back).
bool g_exitHookRegistered = false;

// Ends the process at once. Async-signal-safe: it may run on any thread, and
// during an exit() another thread began.
[[noreturn]] void endNow(int status)
{
    static const char message[] = "tanviro: the connection to the X server was lost; Tanviro ends\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(status);
}

// Xlib's fatal I/O error, on whichever thread met it first.
int onFatalIOError(Display *)
{
    endNow(1);
}

// Every exit() runs this before the exit handlers registered before it: when
// the connection has broken (Qt's GUI thread ending the application), the
// process ends here, before any of them runs.
void onExit(int status, void *)
{
    xcb_connection_t *connection = g_connection.load();
    if (connection && xcb_connection_has_error(connection))
        endNow(status);
}

} // namespace

EndOnDisplayLoss::EndOnDisplayLoss()
{
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const auto *x11 =
        application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || g_connection.load())
        return;
    g_connection.store(x11->connection());
    // Replaces the handler Qt installed, which ends through exit().
    XSetIOErrorHandler(onFatalIOError);
    if (!g_exitHookRegistered)
        g_exitHookRegistered = ::on_exit(onExit, nullptr) == 0;
    m_installed = true;
}

EndOnDisplayLoss::~EndOnDisplayLoss()
{
    // The connection goes with the application object, after this.
    if (m_installed)
        g_connection.store(nullptr);
}

} // namespace tanviro
