/*
 * Turns query text into checked values for the route handlers, ending the request with a 400
 * failure when an item cannot be used.
 */
#include "routes/query_items.h"

#include <algorithm>

namespace tanviro::service {

qint64 numberItem(const HttpRequest &request, const char *name, qint64 fallback)
{
    const std::optional<QString> text = request.queryItem(QString::fromLatin1(name));
    if (!text)
        return fallback;
    // An item that is present but empty fails to parse and gives 400, not the fallback.
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    if (!ok)
        throw HttpFailure{400, "invalid_number"};
    return value;
}

qint64 limitOf(const HttpRequest &request)
{
    return std::clamp<qint64>(numberItem(request, "limit", defaultLimit), 0, maxLimit);
}

QString userQuery(const HttpRequest &request)
{
    const std::optional<QString> user = request.queryItem(QStringLiteral("user_id"));
    // Only absence is refused; an empty "user_id" is returned as it is.
    if (!user)
        throw HttpFailure{400, "user_id_required"};
    return *user;
}

HttpAnswer listAnswer(const std::vector<nlohmann::json> &items)
{
    return HttpAnswer::json(nlohmann::json(items));
}

} // namespace tanviro::service
