#pragma once

#include <QNetworkReply>

namespace tanviro {

// A failure below HTTP: the connection, its time-out, a proxy. No status line
// can be trusted after one of these.
inline bool isTransportFailure(QNetworkReply::NetworkError failure)
{
    return failure > QNetworkReply::NoError && failure < QNetworkReply::ContentAccessDenied;
}

} // namespace tanviro
