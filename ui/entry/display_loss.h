#pragma once

namespace tanviro {

// Ends the application once, with status 1, when the X server goes away
// under it (a display server that dies, a headless run whose server is
// stopped).
//
// Several threads meet the broken connection at once: Qt's GUI thread,
// whose event reader finds the connection closed ("The X11 connection
// broke") and calls exit(), and any thread inside an Xlib call at that
// moment (the scene graph's render thread swapping buffers, the GUI thread
// setting a window's title), whose fatal I/O error handler calls exit() as
// well. Two exit() calls at once run the exit handlers twice, from two
// threads, and the process dies by a signal instead. While this object
// lives, the first thread that meets the loss ends the process at once
// (_exit): no exit handler runs, so none runs twice, and nothing is torn
// down under a thread still drawing. What the application has written stays
// as it is: every store replaces whole files, so a write cut short leaves the
// file it would have replaced. Only the work still in memory is lost, as
// with any exit() that skips the quit.
//
// Made on the GUI thread once the main window is shown and before the main
// loop runs (what it installs takes effect before the exit handlers
// registered up to then), one per process. Off X11 it does nothing.
class EndOnDisplayLoss
{
public:
    EndOnDisplayLoss();
    ~EndOnDisplayLoss();
    EndOnDisplayLoss(const EndOnDisplayLoss &) = delete;
    EndOnDisplayLoss &operator=(const EndOnDisplayLoss &) = delete;

private:
    bool m_installed = false;
};

} // namespace tanviro
