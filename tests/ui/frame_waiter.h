#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

// The next frame of an item's window, asked for: a still scene draws it at
// once, where waiting for a frame nobody asked for lasts the whole time-out.
// The tests reach it as the singleton `Frames` of the module Tanviro.Testing.
class FrameWaiter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True once the window has drawn a frame after this call; false when the
    // item has no window or none came within `timeoutMs`.
    Q_INVOKABLE bool next(QQuickItem *item, int timeoutMs = 5000)
    {
        QQuickWindow *window = item ? item->window() : nullptr;
        if (!window)
            return false;
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        return swapped.wait(timeoutMs);
    }

    // Deletes at once the objects given to deleteLater (the rows a repeater
    // removed), with no frame drawn: as the event loop may between two
    // replies that come within one frame.
    Q_INVOKABLE void deleteLaterNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};
