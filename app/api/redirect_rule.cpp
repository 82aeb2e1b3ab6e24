/*
 * Decides where a redirect leads and what may travel with it, without sending anything.
 * redirectHop checks the target address first and then works out method and body, while the token
 * is judged apart from that, by origin alone. Nothing is stored between calls, so a chain of
 * redirects is judged hop by hop.
 */
#include "api/redirect_rule.h"

#include "api/api_error.h"
#include "api/request_url.h"

#include <QCoreApplication>

namespace tanviro {

namespace {

bool hasScheme(const QUrl &url, QLatin1String scheme)
{
    return url.scheme().compare(scheme, Qt::CaseInsensitive) == 0;
}

} // namespace

bool isFollowedRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

RedirectHop redirectHop(const QUrl &from, const QByteArray &method, int status, const QByteArray &location)
{
    // A relative Location replaces the last path segment: "saved2" seen from "/api/v1/saved" gives
    // "/api/v1/saved2".
    const QUrl target = from.resolved(QUrl::fromEncoded(location, QUrl::TolerantMode));
    const bool http = hasScheme(target, QLatin1String("http"));
    if (!target.isValid() || (!http && !hasScheme(target, QLatin1String("https"))) || target.host().isEmpty())
        throw APIError::transport(
            QCoreApplication::translate("APIError", "Redirect to an unsupported address."));
    if (http && hasScheme(from, QLatin1String("https")))
        throw APIError::transport(QCoreApplication::translate("APIError", "Insecure redirect."));

    RedirectHop hop{target, method, true};
    // A DELETE therefore becomes a GET after 303 but stays a DELETE after 302.
    if (status == 303 || ((status == 301 || status == 302) && method == "POST")) {
        hop.method = QByteArrayLiteral("GET");
        hop.keepsBody = false;
    }
    // A body travels with 307 and 308; it may hold a password, so it never
    // leaves the origin it was meant for.
    if (hop.keepsBody && method != "GET" && !sameOrigin(target, from))
        throw APIError::transport(
            QCoreApplication::translate("APIError", "Redirect of a request body to another site refused."));
    return hop;
}

bool mayCarryToken(const QUrl &url, const QUrl &serviceOrigin)
{
    return sameOrigin(url, serviceOrigin);
}

} // namespace tanviro
