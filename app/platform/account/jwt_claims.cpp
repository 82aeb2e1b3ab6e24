/*
 * Decodes the second piece of a dotted token from base64url through JSON to an object, and gives
 * nothing at the first step that fails. jwtEmail() reads one claim from that result.
 */
#include "platform/account/jwt_claims.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>

namespace tanviro {

std::optional<QJsonObject> jwtClaims(const QString &token)
{
    const QStringList pieces = token.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return std::nullopt;
    QString payload = pieces.at(1);
    // The decoder below uses the standard base64 alphabet, so the two URL characters are mapped
    // back first. Padding then fills the last group of four: 6 characters get two '=', and 8 get
    // none thanks to the outer % 4.
    payload.replace(QLatin1Char('-'), QLatin1Char('+')).replace(QLatin1Char('_'), QLatin1Char('/'));
    // A remainder of 1 gets three '=' and so never decodes.
    payload.append(QString((4 - payload.size() % 4) % 4, QLatin1Char('=')));
    const auto decoded =
        QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Characters outside Latin-1 turn into '?' above and fail the strict decode.
    if (!decoded)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(decoded.decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QString> jwtEmail(const QString &token)
{
    const auto claims = jwtClaims(token);
    if (!claims)
        return std::nullopt;
    const QJsonValue email = claims->value(QLatin1String("email"));
    if (!email.isString())
        return std::nullopt;
    return email.toString();
}

} // namespace tanviro
