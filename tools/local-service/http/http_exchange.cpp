/*
 * Gives handlers their view of a request's headers and query, and builds the JSON answers that
 * handlers and the route table return.
 */
#include "http/http_exchange.h"

namespace tanviro::service {

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

std::optional<QString> HttpRequest::queryItem(const QString &name) const
{
    // Checked first because queryItemValue returns an empty string for an absent item too: "?q="
    // gives "", a missing q gives nullopt.
    if (!query.hasQueryItem(name))
        return std::nullopt;
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

HttpAnswer HttpAnswer::json(const nlohmann::json &value, int status)
{
    return HttpAnswer{status, QByteArrayLiteral("application/json"), QByteArray::fromStdString(value.dump())};
}

// Keeps keys in insertion order; plain nlohmann::json sorts them.
HttpAnswer HttpAnswer::json(const nlohmann::ordered_json &value, int status)
{
    return HttpAnswer{status, QByteArrayLiteral("application/json"), QByteArray::fromStdString(value.dump())};
}

HttpAnswer HttpAnswer::error(int status, const char *reason)
{
    return json(nlohmann::json{{"error", reason}}, status);
}

} // namespace tanviro::service
