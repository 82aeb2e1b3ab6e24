#include "async/delete_later.h"

#include <QMetaMethod>
#include <QNetworkReply>
#include <QObject>

namespace tanviro {

namespace {

// Cuts every connection of the signals that `type` and its bases declare.
void disconnectSignalsOf(QObject *object, const QMetaObject &type)
{
    for (int i = 0; i < type.methodCount(); ++i) {
        const QMetaMethod method = type.method(i);
        if (method.methodType() == QMetaMethod::Signal)
            QObject::disconnect(object, method, nullptr, QMetaMethod());
    }
}

} // namespace

void DeleteLater::operator()(QObject *object) const
{
    if (!object)
        return;
    if (auto *reply = qobject_cast<QNetworkReply *>(object)) {
        disconnectSignalsOf(reply, QNetworkReply::staticMetaObject);
        // Its request ends now, not when the event loop deletes the reply.
        reply->abort();
    } else {
        object->disconnect();
    }
    object->deleteLater();
}

} // namespace tanviro
