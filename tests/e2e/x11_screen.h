// What the run's X server itself holds and shows, read straight from it:
// a window's properties and depth, the pixels of a piece of the screen, and a
// stand-in for a compositing manager. A grab of a Qt Quick window renders it
// anew offscreen; only these reads see what reached the screen.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>

#include <xcb/xcb.h>

class QWindow;

namespace tanviro::e2e {

// One window's X11 properties and depth. Throws StepFailure off the xcb platform.
struct X11Window
{
    explicit X11Window(QWindow &window);

    xcb_atom_t atom(const char *name) const;
    // A property as 32-bit values.
    QList<quint32> values(xcb_atom_t property) const;
    QList<quint32> values(const char *name) const { return values(atom(name)); }
    // Bits per pixel of the window's visual: 32 with an alpha channel, 24 without.
    int depth() const;

    xcb_connection_t *connection = nullptr;
    xcb_window_t id = 0;
};

// The pixels the X server shows in `rect` (screen coordinates), read from the
// root window. Throws StepFailure off the xcb platform or when the server
// gives no 32-bit pixels.
QImage screenPixels(const QRect &rect);

// The share of `expected`'s opaque pixels that `shown` holds alike (each
// colour channel within a few steps); 0 when the sizes differ or nothing of
// `expected` is opaque.
double alikeShare(const QImage &shown, const QImage &expected);

// Holds the selection by which a compositing manager of the default screen
// announces itself (_NET_WM_CM_S0) while it lives; it composites nothing, so
// the X server keeps drawing every window itself.
class StandInCompositor
{
public:
    StandInCompositor();
    ~StandInCompositor();
    StandInCompositor(const StandInCompositor &) = delete;
    StandInCompositor &operator=(const StandInCompositor &) = delete;

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
};

} // namespace tanviro::e2e
