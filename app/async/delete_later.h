#pragma once

#include <QObject>

namespace tanviro {

// The deleter of a std::unique_ptr that owns a QObject living in an event
// loop (a network reply, a sign-in flow): the object stops sending its signals
// at once and is deleted when control is back in its loop, never inside one
// of its own signals.
//
// A network reply loses only the signals of QNetworkReply itself (finished,
// errorOccurred, readyRead, downloadProgress, ...: all its owner may listen
// to), and one still under way is aborted. Its implementation tells Qt's
// network thread through signals of its own to drop the request, once an
// abort (by its owner, at its time limit, or here) has finished it: those
// stay, so the connection to the peer is free at once, not when the peer
// answers at last.
struct DeleteLater
{
    void operator()(QObject *object) const;
};

} // namespace tanviro
