#pragma once

#include "platform/account/social_auth.h"

#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <optional>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;
class QOAuth2AuthorizationCodeFlow;
class QOAuthHttpServerReplyHandler;

namespace tanviro {

// One Google sign-in in the browser, from the authorization request to the
// ID token. It ends exactly once, with a credential or a SocialAuthError, and
// then announces done() from the event loop.
class GoogleAuthFlow : public QObject
{
    Q_OBJECT

public:
    using Outcome = std::variant<SocialCredential, SocialAuthError>;

    GoogleAuthFlow(GoogleSignInConfig config, BrowserOpener opener, QObject *parent = nullptr);
    ~GoogleAuthFlow() override;

    // Opens the browser at the authorization page; may end at once (no
    // loopback port, no browser).
    void start();
    void cancel();
    bool isDone() const { return m_outcome.has_value(); }
    // The outcome once done.
    Outcome takeOutcome() { return std::move(*m_outcome); }

Q_SIGNALS:
    void done();

private:
    void onCallback(const QVariantMap &data);
    void onTokens(const QVariantMap &values);
    void onTokenReply(QNetworkReply *reply);
    void finish(Outcome outcome);

    GoogleSignInConfig m_config;
    BrowserOpener m_opener;
    QByteArray m_verifier;
    QNetworkAccessManager *m_network = nullptr;
    QOAuthHttpServerReplyHandler *m_handler = nullptr;
    QOAuth2AuthorizationCodeFlow *m_oauth = nullptr;
    QTimer m_timeout;
    bool m_redirected = false;
    std::optional<Outcome> m_outcome;
};

} // namespace tanviro
