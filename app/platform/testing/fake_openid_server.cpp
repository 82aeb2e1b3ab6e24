/*
 * Plays the provider's side of an authorization-code sign-in over local HTTP. The authorization
 * endpoint checks the request, stores a grant under a fresh code and redirects back with that code
 * and the caller's state. The token endpoint takes the grant out again, compares client, redirect
 * address and verifier with it, and answers with tokens. Both keep the latest request they
 * received, and the public switches let a test turn either step into a refusal.
 */
#include "platform/testing/fake_openid_server.h"

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QUuid>

namespace tanviro::testing {

namespace {

using Status = QHttpServerResponder::StatusCode;

// Tokens and challenges share this form. A SHA-256 digest of 32 bytes gives 43 characters without
// padding; with the trailing "=" it would not equal the challenge an S256 client sends.
constexpr QByteArray::Base64Options base64url =
    QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QHttpServerResponse refusal(const QString &error, const QString &description)
{
    return QHttpServerResponse(
        QJsonObject{{QStringLiteral("error"), error}, {QStringLiteral("error_description"), description}},
        Status::BadRequest);
}

QHttpServerResponse redirect(QUrl target, const QList<QPair<QString, QString>> &items)
{
    QUrlQuery query;
    // Encoded first so that separators inside a value survive: "a&b" travels as "a%26b" instead of
    // starting a second item.
    for (const auto &[key, value] : items)
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    // Replaces whatever query the redirect address already carried.
    target.setQuery(query);
    QHttpServerResponse response(Status::Found);
    response.setHeader("Location", target.toEncoded());
    return response;
}

QString decoded(const QUrlQuery &query, const QString &key)
{
    // The default decoding may leave some sequences as they are; full decoding turns "%2B" into
    // "+", so values can be compared as plain text.
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

FakeOpenIdServer::FakeOpenIdServer()
{
    m_server.route(QStringLiteral("/authorize"), QHttpServerRequest::Method::Get,
                   [this](const QHttpServerRequest &request) { return authorize(request); });
    m_server.route(QStringLiteral("/token"), QHttpServerRequest::Method::Post,
                   [this](const QHttpServerRequest &request) { return token(request); });
    // With no port given the system picks a free one, so the endpoint addresses can be built only
    // after this call.
    m_port = m_server.listen(QHostAddress::LocalHost);
}

QUrl FakeOpenIdServer::authorizationUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/authorize").arg(m_port));
}

QUrl FakeOpenIdServer::tokenUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/token").arg(m_port));
}

GoogleSignInConfig FakeOpenIdServer::config(std::chrono::milliseconds timeout) const
{
    GoogleSignInConfig config;
    config.clientId = clientId;
    config.authorizationUrl = authorizationUrl();
    config.tokenUrl = tokenUrl();
    config.timeout = timeout;
    return config;
}

QJsonObject FakeOpenIdServer::defaultClaims()
{
    return QJsonObject{
        {QStringLiteral("iss"), QStringLiteral("https://accounts.google.com")},
        {QStringLiteral("sub"), QStringLiteral("1048576")},
        {QStringLiteral("email"), QStringLiteral("an.nguyen@gmail.com")},
        {QStringLiteral("email_verified"), true},
        {QStringLiteral("name"), QStringLiteral("Nguyễn An")},
        {QStringLiteral("picture"), QStringLiteral("https://lh3.googleusercontent.com/a/an=s96-c")}};
}

QString FakeOpenIdServer::makeIdToken(const QJsonObject &claims)
{
    const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("RS256")},
                             {QStringLiteral("typ"), QStringLiteral("JWT")}};
    // The last segment is constant text, not computed from the header and claims.
    return QString::fromLatin1(
        QJsonDocument(header).toJson(QJsonDocument::Compact).toBase64(base64url) + '.' +
        QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(base64url) + ".c2lnbmF0dXJl");
}

QHttpServerResponse FakeOpenIdServer::authorize(const QHttpServerRequest &request)
{
    const QUrlQuery query = request.query();
    // Kept before any check, so a test can also inspect a request that was refused.
    m_lastAuthorization = query;
    const QUrl redirectUri(decoded(query, QStringLiteral("redirect_uri")));
    // Answered directly with status 400, since there is no acceptable address to redirect to. The
    // host is compared literally, so "localhost" is refused too.
    if (!redirectUri.isValid() || redirectUri.host() != QLatin1String("127.0.0.1"))
        return refusal(QStringLiteral("invalid_request"), QStringLiteral("redirect_uri must be loopback"));
    const QString state = decoded(query, QStringLiteral("state"));
    // Comes before the parameter checks, so a declined request gets access_denied even if its
    // other parameters are malformed.
    if (denyConsent) {
        return redirect(redirectUri, {{QStringLiteral("error"), QStringLiteral("access_denied")},
                                      {QStringLiteral("state"), state}});
    }
    if (decoded(query, QStringLiteral("response_type")) != QLatin1String("code") ||
        decoded(query, QStringLiteral("client_id")) != clientId ||
        decoded(query, QStringLiteral("code_challenge_method")) != QLatin1String("S256") ||
        decoded(query, QStringLiteral("code_challenge")).isEmpty() || state.isEmpty()) {
        return refusal(QStringLiteral("invalid_request"), QStringLiteral("malformed authorization request"));
    }
    // Each authorization gets its own code, so several sign-ins can be pending at once without
    // sharing a challenge.
    const QString code = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_grants.insert(
        code, Grant{clientId, redirectUri.toString(), decoded(query, QStringLiteral("code_challenge"))});
    return redirect(redirectUri, {{QStringLiteral("code"), code}, {QStringLiteral("state"), state}});
}

QHttpServerResponse FakeOpenIdServer::token(const QHttpServerRequest &request)
{
    ++m_tokenRequests;
    QByteArray body = request.body();
    // Forms write a space as "+", which QUrlQuery leaves alone. Replacing it before parsing keeps
    // a real plus intact, because that arrives as "%2B".
    body.replace('+', ' ');
    const QUrlQuery form(QString::fromUtf8(body));
    m_lastTokenRequest = form;
    const auto grant = m_grants.constFind(decoded(form, QStringLiteral("code")));
    if (decoded(form, QStringLiteral("grant_type")) != QLatin1String("authorization_code") ||
        grant == m_grants.cend())
        return refusal(QStringLiteral("invalid_grant"), QStringLiteral("unknown code"));
    // Copied because erasing invalidates the iterator. The code is spent before the remaining
    // checks, so a wrong verifier or a refused exchange uses it up, while a wrong grant_type
    // leaves it in place.
    const Grant expected = *grant;
    m_grants.erase(grant);
    if (refuseTokens)
        return refusal(QStringLiteral("invalid_grant"), QStringLiteral("Token has been expired or revoked."));
    if (decoded(form, QStringLiteral("client_id")) != expected.clientId ||
        decoded(form, QStringLiteral("redirect_uri")) != expected.redirectUri)
        return refusal(QStringLiteral("invalid_grant"), QStringLiteral("client or redirect_uri mismatch"));
    const QByteArray verifier = decoded(form, QStringLiteral("code_verifier")).toLatin1();
    // Repeats the client's S256 step: hash the verifier, encode it, and compare with the challenge
    // stored at authorization.
    const QByteArray challenge =
        QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(base64url);
    if (verifier.isEmpty() || QString::fromLatin1(challenge) != expected.challenge)
        return refusal(QStringLiteral("invalid_grant"), QStringLiteral("code_verifier does not match"));
    // Reached only when client, redirect address and verifier all matched, whether or not an ID
    // token follows.
    ++m_verifiedExchanges;
    QJsonObject tokens{{QStringLiteral("access_token"), QStringLiteral("ya29.fake-access")},
                       {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                       {QStringLiteral("expires_in"), 3599},
                       {QStringLiteral("scope"), decoded(m_lastAuthorization, QStringLiteral("scope"))}};
    if (idTokenClaims)
        tokens.insert(QStringLiteral("id_token"), makeIdToken(*idTokenClaims));
    return QHttpServerResponse(tokens);
}

} // namespace tanviro::testing
