/*
 * Talks to the X server directly for two things: putting a window on all virtual desktops and
 * finding out whether a compositor runs. Both start from x11Connection, whose null result means
 * the application is not on X11, and both get their atoms through internAtom, which waits for the
 * server's answer.
 */
#include "passive/panel_desktops.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace tanviro {
namespace {

xcb_connection_t *x11Connection()
{
    // Tests run the controller under a plain QCoreApplication: there is no display to ask then.
    const auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Null on other platforms such as Wayland, which sends both callers down their path without
    // X11.
    const auto *x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const QByteArray &name)
{
    // The 0 lets the server create a name it does not know yet. The reply is allocated by xcb and
    // must be freed here; free accepts null when the request failed.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

void showOnAllDesktops(QWindow &window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const xcb_atom_t atom = internAtom(connection, QByteArrayLiteral("_NET_WM_DESKTOP"));
    if (atom == XCB_ATOM_NONE)
        return;
    const quint32 allDesktops = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom,
                        XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    // xcb buffers requests, so without the flush the property could stay unsent.
    xcb_flush(connection);
}

bool windowsComposited()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return true;
    int screen = 0;
    char *host = nullptr;
    int display = 0;
    // A null name means the DISPLAY variable: ":0.1" gives screen 1 and so the selection
    // _NET_WM_CM_S1. The host is allocated only on success; on failure the screen stays 0.
    if (xcb_parse_display(nullptr, &host, &display, &screen) != 0)
        std::free(host);
    const xcb_atom_t selection = internAtom(connection, "_NET_WM_CM_S" + QByteArray::number(screen));
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

} // namespace tanviro
