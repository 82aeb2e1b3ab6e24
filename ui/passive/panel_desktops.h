#pragma once

class QWindow;

namespace tanviro {

// On X11 (the xcb platform), asks the window manager to show `window` on
// every virtual desktop (_NET_WM_DESKTOP 0xFFFFFFFF); elsewhere it does
// nothing. Call it before each show: the manager reads the property when the
// window is mapped. Makes the native window when it has none yet. GUI thread only.
void showOnAllDesktops(QWindow &window);

// Whether the desktop shows through a window's transparent pixels. On X11
// only while a compositing manager runs (it owns the _NET_WM_CM_S<screen>
// selection of the default screen); without one they show black. Wayland
// composites every window. Asks the X server at each call. GUI thread only.
bool windowsComposited();

} // namespace tanviro
