#pragma once

// One HTTP exchange as the stand-in's routes see it: the request split into
// decoded path segments, and the answer a route gives.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro::service {

struct HttpRequest
{
    QByteArray method;    // "GET", "POST", "DELETE", ...
    QStringList segments; // the raw path split at '/', each segment percent-decoded
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    nlohmann::json json;  // the parsed body, for routes that take one
    QStringList captures; // the segments a route pattern left open, in order

    // The first header of that name (compared without case), or empty.
    QByteArray header(const QByteArray &name) const;
    // A query item, fully decoded; none when absent.
    std::optional<QString> queryItem(const QString &name) const;
};

struct HttpAnswer
{
    int status = 200;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QByteArray body;

    static HttpAnswer json(const nlohmann::json &value, int status = 200);
    static HttpAnswer json(const nlohmann::ordered_json &value, int status = 200);
    // {"error": reason} with that status.
    static HttpAnswer error(int status, const char *reason);
};

// Thrown by route code to end the request with an error answer.
struct HttpFailure
{
    int status;
    const char *reason;
};

} // namespace tanviro::service
