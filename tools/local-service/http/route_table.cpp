/*
 * Finds the route for a request by walking the registered routes in order; the first whose pattern
 * and method both fit answers it. Its rules are checked before its handler runs, and the failures
 * caught here become error answers. Other exceptions pass through to the caller.
 */
#include "http/route_table.h"

#include "coding/decode_error.h"
#include "coding/encode_error.h"

namespace tanviro::service {

void RouteTable::add(QByteArray method, const QString &pattern, RouteHandler handler, RouteRules rules)
{
    m_routes.push_back(Route{std::move(method), pattern.split(QLatin1Char('/')), std::move(handler), rules});
}

bool RouteTable::matches(const Route &route, const QStringList &segments, QStringList *captures)
{
    if (route.pattern.size() != segments.size())
        return false;
    QStringList open;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (route.pattern[i] == QLatin1String("*"))
            open.append(segments[i]);
        else if (route.pattern[i] != segments[i])
            return false;
    }
    if (captures)
        *captures = std::move(open);
    return true;
}

HttpAnswer RouteTable::dispatch(HttpRequest &request) const
{
    bool pathKnown = false;
    // Since the first fit wins, a literal pattern has to be added before a "*" pattern that also
    // covers it under the same method.
    for (const Route &route : m_routes) {
        QStringList captures;
        if (!matches(route, request.segments, &captures))
            continue;
        pathKnown = true;
        // pathKnown stays set while later routes are tried, so 405 is left for when none has the
        // method.
        if (route.method != request.method)
            continue;

        if (route.rules.clientHeader && request.header("x-tanviro-client") != "tanviro-apple")
            return HttpAnswer::error(400, "missing_client_header");
        if (route.rules.jsonBody) {
            // With exceptions off, malformed text, an empty body included, yields a discarded
            // value instead of a throw.
            request.json = nlohmann::json::parse(
                request.body.constData(), request.body.constData() + request.body.size(), nullptr, false);
            if (request.json.is_discarded())
                return HttpAnswer::error(400, "invalid_json");
            if (!request.json.is_object())
                return HttpAnswer::error(400, "body_not_an_object");
        }
        request.captures = std::move(captures);
        // HttpFailure has no base class, so a caller catching std::exception would miss it.
        try {
            return route.handler(request);
        } catch (const HttpFailure &failure) {
            return HttpAnswer::error(failure.status, failure.reason);
        } catch (const RecordDecodeError &) {
            // A missing key or a value of the wrong type in the body.
            return HttpAnswer::error(400, "invalid_body");
        } catch (const RecordEncodeError &) {
            // A date the request brought, or led to, has no written form
            // (year 1 to 9999); what the route stored is rolled back.
            return HttpAnswer::error(400, "date_out_of_range");
        } catch (const nlohmann::json::exception &) {
            return HttpAnswer::error(400, "invalid_body");
        }
    }
    return pathKnown ? HttpAnswer::error(405, "method_not_allowed") : HttpAnswer::error(404, "not_found");
}

} // namespace tanviro::service
