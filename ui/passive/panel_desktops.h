#pragma once

class QWindow;

namespace tanviro {

// On X11 (the xcb platform), asks the window manager to show `window` on
// every virtual desktop (_NET_WM_DESKTOP 0xFFFFFFFF); elsewhere it does
// nothing. Call it before each show: the manager reads the property when the
// window is mapped. Makes the native window when it has none yet. GUI thread only.
void showOnAllDesktops(QWindow &window);

} // namespace tanviro
