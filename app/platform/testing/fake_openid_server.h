#pragma once

#include "platform/account/social_auth.h"

#include <QHttpServer>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <optional>

namespace tanviro::testing {

// A Google-like OpenID provider on loopback: an authorization endpoint that
// redirects to the client's redirect address with a code, and a token
// endpoint that trades the code for tokens only with the matching PKCE
// verifier, client and redirect address.
class FakeOpenIdServer : public QObject
{
public:
    FakeOpenIdServer();

    QUrl authorizationUrl() const;
    QUrl tokenUrl() const;
    // A configuration that signs in against this server.
    GoogleSignInConfig config(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    static inline const QString clientId = QStringLiteral("tanviro-test.apps.googleusercontent.com");
    static QJsonObject defaultClaims();
    // An unsigned token over the claims, as a provider would shape it.
    static QString makeIdToken(const QJsonObject &claims);

    // The claims of the ID token handed out; none: the reply carries no ID token.
    std::optional<QJsonObject> idTokenClaims = defaultClaims();
    // The learner declines on the consent page.
    bool denyConsent = false;
    // The token endpoint refuses every code (as for a revoked grant).
    bool refuseTokens = false;

    // The last authorization request's query and token request's form.
    const QUrlQuery &lastAuthorization() const { return m_lastAuthorization; }
    const QUrlQuery &lastTokenRequest() const { return m_lastTokenRequest; }
    int tokenRequests() const { return m_tokenRequests; }
    // Token requests whose verifier matched the challenge of their code.
    int verifiedExchanges() const { return m_verifiedExchanges; }

private:
    struct Grant
    {
        QString clientId;
        QString redirectUri;
        QString challenge;
    };

    QHttpServerResponse authorize(const QHttpServerRequest &request);
    QHttpServerResponse token(const QHttpServerRequest &request);

    QHttpServer m_server;
    quint16 m_port = 0;
    QMap<QString, Grant> m_grants; // by code, each used once
    QUrlQuery m_lastAuthorization;
    QUrlQuery m_lastTokenRequest;
    int m_tokenRequests = 0;
    int m_verifiedExchanges = 0;
};

} // namespace tanviro::testing
