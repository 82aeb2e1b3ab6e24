#pragma once

#include <QObject>

namespace tanviro {

// The deleter of a std::unique_ptr that owns a QObject living in an event
// loop (a network reply, a sign-in flow): the object stops sending its signals
// at once and is deleted when control is back in its loop, never inside one
// of its own signals.
struct DeleteLater
{
    void operator()(QObject *object) const
    {
        if (!object)
            return;
        object->disconnect();
        object->deleteLater();
    }
};

} // namespace tanviro
