#pragma once

#include "platform/notifications/notification_center.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tanviro {

// The kept plan of pending notifications: a JSON array of requests with the
// keys "identifier", "fireAt" (seconds since 1970), "title", "body",
// "category", "thread", "sound", "attachment" and "userInfo" (an object).
namespace NotificationPlan {

QByteArray encode(const QList<NotificationRequest> &plan);
// The requests of a plan file's bytes; none when they do not decode.
std::optional<QList<NotificationRequest>> decode(const QByteArray &bytes);

} // namespace NotificationPlan
} // namespace tanviro
