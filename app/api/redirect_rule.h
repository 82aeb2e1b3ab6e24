#pragma once

#include <QByteArray>
#include <QUrl>

namespace tanviro {

// Whether `status` is a redirect the client follows itself (301, 302, 303,
// 307, 308). Redirects are not left to Qt, which would copy every header,
// the bearer token included, to whatever origin the Location names.
bool isFollowedRedirect(int status);

// The next request of a redirect chain.
struct RedirectHop
{
    QUrl url;
    QByteArray method;
    bool keepsBody = true;
};

// Where a redirect from `from` (sent with `method`) leads: Location resolved
// against `from`; 303, and 301/302 after a POST, continue as a GET without
// body, as browsers do. Throws APIError::transport for a Location that is not
// http(s), for a step down from https to http, and for a request body that
// would be sent on to another origin.
RedirectHop redirectHop(const QUrl &from, const QByteArray &method, int status, const QByteArray &location);

// The bearer token goes only to the service's own origin (scheme, host and
// port of `serviceOrigin`), on the first request and on every redirect hop.
bool mayCarryToken(const QUrl &url, const QUrl &serviceOrigin);

} // namespace tanviro
