/*
 * Reads window properties, window depth and screen pixels over Qt's own xcb connection, and
 * compares images pixel by pixel. x11Connection is the single way to that connection and throws
 * when the platform is not xcb, so the other code can use the result unchecked. The connection
 * stays Qt's and is never closed here, while replies belong to the caller and are freed here.
 */
#include "x11_screen.h"

#include "shell_driver.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace tanviro::e2e {

namespace {

// A colour channel this close counts as the same (rounding of blended edges).
constexpr int channelSlack = 12;

xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        throw StepFailure("the run is not on the xcb platform");
    return x11->connection();
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    // The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE comes
    // back only when there is no reply.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// xcb replies are allocated with malloc, so a unique_ptr holding one needs free in place of
// delete.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};

// Compares each channel on its own and ignores alpha: red 100 and 112 are alike, 100 and 113 are
// not.
bool alike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= channelSlack && std::abs(qGreen(a) - qGreen(b)) <= channelSlack &&
           std::abs(qBlue(a) - qBlue(b)) <= channelSlack;
}

} // namespace

X11Window::X11Window(QWindow &window)
    : connection(x11Connection()), id(static_cast<xcb_window_t>(window.winId()))
{}

xcb_atom_t X11Window::atom(const char *name) const
{
    return internAtom(connection, name);
}

QList<quint32> X11Window::values(xcb_atom_t property) const
{
    QList<quint32> list;
    // The length 64 counts 32-bit units, so at most the first 64 values are read.
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr));
    // A property that is not set has format 0, so it gives an empty list, as do 8-bit and 16-bit
    // properties.
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
        // The value length is in bytes: 20 bytes hold 5 values.
        for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
            list.append(data[i]);
    }
    return list;
}

int X11Window::depth() const
{
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    return reply ? reply->depth : 0;
}

QImage screenPixels(const QRect &rect)
{
    xcb_connection_t *connection = x11Connection();
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
    const std::unique_ptr<xcb_get_image_reply_t, FreeReply> reply(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, static_cast<int16_t>(rect.x()),
                      static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
                      static_cast<uint16_t>(rect.height()), ~0u),
        nullptr));
    // A depth-24 screen in 32-bit little-endian pixels is what QImage's RGB32 holds.
    if (!reply || reply->depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST ||
        xcb_get_image_data_length(reply.get()) != rect.width() * rect.height() * 4)
        throw StepFailure("the X server gave no 32-bit pixels of the screen");
    const QImage shown(xcb_get_image_data(reply.get()), rect.width(), rect.height(), rect.width() * 4,
                       QImage::Format_RGB32);
    // The image above only points into the reply's memory, which is freed on return, so the caller
    // needs a deep copy.
    return shown.copy();
}

double alikeShare(const QImage &shown, const QImage &expected)
{
    if (shown.size() != expected.size())
        return 0;
    const QImage x = shown.convertToFormat(QImage::Format_RGB32);
    const QImage y = expected.convertToFormat(QImage::Format_ARGB32);
    qint64 opaque = 0;
    qint64 same = 0;
    for (int row = 0; row < y.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < y.width(); ++column) {
            // A pixel that is not fully opaque would blend with whatever lies behind it on screen,
            // so it is left out of both counts. With 50 opaque pixels and 45 alike, the share is
            // 0.9.
            if (qAlpha(q[column]) != 255)
                continue;
            ++opaque;
            same += alike(p[column], q[column]) ? 1 : 0;
        }
    }
    return opaque ? static_cast<double>(same) / static_cast<double>(opaque) : 0;
}

StandInCompositor::StandInCompositor() : m_connection(x11Connection())
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    // An input-only window that is never mapped shows nothing; it exists just to own the
    // selection.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(m_connection, m_window, internAtom(m_connection, "_NET_WM_CM_S0"),
                            XCB_CURRENT_TIME);
    // Requests wait in xcb's buffer until flushed, and nothing after this point in the constructor
    // would send them.
    xcb_flush(m_connection);
}

StandInCompositor::~StandInCompositor()
{
    // The selection goes with its owner.
    xcb_destroy_window(m_connection, m_window);
    xcb_flush(m_connection);
}

} // namespace tanviro::e2e
