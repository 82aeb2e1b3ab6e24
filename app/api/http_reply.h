#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QUrl>

#include <optional>

namespace tanviro {

// One HTTP reply as the client received it: status, headers and the whole body.
struct HttpReply
{
    int status = 0;
    QList<QNetworkReply::RawHeaderPair> headers;
    QByteArray body;
};

// One request an endpoint wants sent: the full URL, the method and, when it
// has one, a JSON body (sent with "Content-Type: application/json").
struct ApiRequest
{
    QUrl url;
    QByteArray method = QByteArrayLiteral("GET");
    std::optional<QByteArray> jsonBody;
};

} // namespace tanviro
