#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tanviro {

// The claims of a JSON Web Token, read from its payload as they stand: neither
// the signature nor any claim is checked. Nothing when the token has fewer
// than two pieces, the payload is not base64url or not a JSON object.
std::optional<QJsonObject> jwtClaims(const QString &token);

// The token's "email" claim when it is a string; nothing otherwise.
std::optional<QString> jwtEmail(const QString &token);

} // namespace tanviro
