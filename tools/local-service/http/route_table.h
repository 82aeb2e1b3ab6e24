#pragma once

// The stand-in's routing: method and path pattern to handler.
//
// Patterns are segment lists where "*" matches any one segment ("api/v1/user/*/card/*");
// matching runs on the decoded segments of the raw path, so an escaped "/"
// inside an e-mail or item key never splits it. A path that no pattern fits
// answers 404; a path that fits only under other methods answers 405.

#include "http/http_exchange.h"

#include <functional>
#include <vector>

namespace tanviro::service {

// What a route asks of the request before its handler runs.
struct RouteRules
{
    bool clientHeader = true; // "x-tanviro-client: tanviro-apple" required (else 400)
    bool jsonBody = false;    // the body must be a JSON object (else 400)
};

// The rules of a route that takes a JSON object.
inline constexpr RouteRules withBody{.clientHeader = true, .jsonBody = true};

using RouteHandler = std::function<HttpAnswer(HttpRequest &)>;

class RouteTable
{
public:
    void add(QByteArray method, const QString &pattern, RouteHandler handler, RouteRules rules = {});

    // Runs the request through the matching route: checks its rules, calls
    // the handler and turns every HttpFailure into its error answer.
    HttpAnswer dispatch(HttpRequest &request) const;

private:
    struct Route
    {
        QByteArray method;
        QStringList pattern;
        RouteHandler handler;
        RouteRules rules;
    };

    static bool matches(const Route &route, const QStringList &segments, QStringList *captures);

    std::vector<Route> m_routes;
};

} // namespace tanviro::service
