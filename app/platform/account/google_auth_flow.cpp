/*
 * Runs the authorization code flow with PKCE: start() listens on a loopback port, sets up Qt's
 * OAuth flow and has the browser opened. The redirect then reaches onCallback(), Qt exchanges the
 * code, and the token reply reaches onTokenReply() and onTokens(), which turns the ID token into a
 * credential. Errors, the timeout and cancel() go to the same finish(), which keeps the first
 * outcome and ignores later ones. The handlers check isDone() first because signals may still
 * arrive after the end.
 */
#include "platform/account/google_auth_flow.h"

#include "platform/account/jwt_claims.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>

namespace tanviro {

namespace {

constexpr QByteArray::Base64Options base64url =
    QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// A PKCE code verifier: 32 random bytes, 43 characters of base64url.
QByteArray makeVerifier()
{
    // fillRange() counts in 32-bit words, so 32 bytes are 8 words. A size that is not a multiple
    // of 4 would leave its last bytes unset.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes.toBase64(base64url);
}

// The S256 method hashes the verifier's text as sent, not the 32 bytes behind it. The digest is
// again 32 bytes, so the challenge also has 43 characters.
QByteArray challengeOf(const QByteArray &verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(base64url);
}

// The provider's own words for a refusal: its description, else its code.
QString providerMessage(const QVariantMap &values)
{
    const QString description = values.value(QStringLiteral("error_description")).toString();
    return description.isEmpty() ? values.value(QStringLiteral("error")).toString() : description;
}

// A claim that is absent or not a string gives nothing; an empty string counts as present.
std::optional<QString> stringClaim(const QJsonObject &claims, QLatin1String name)
{
    const QJsonValue value = claims.value(name);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// The profile carried by the ID token. Google's picture address is already
// sized at 96 pixels; only an absolute address is kept.
GoogleAuthFlow::Outcome credentialFrom(const QString &idToken)
{
    const auto claims = jwtClaims(idToken);
    const auto email = claims ? stringClaim(*claims, QLatin1String("email")) : std::nullopt;
    // A token that can't be read and one without an email string end the same way, with the
    // missing-email text.
    if (!email)
        return SocialAuthError::provider(SocialAuthError::missingEmail().description());
    SocialCredential credential{QStringLiteral("google"), *email, stringClaim(*claims, QLatin1String("name")),
                                idToken, std::nullopt};
    if (const auto picture = stringClaim(*claims, QLatin1String("picture"))) {
        // The picture is optional: an address that fails these tests leaves avatarUrl unset and
        // the sign-in still succeeds.
        const QUrl url(*picture, QUrl::StrictMode);
        if (url.isValid() && !url.isRelative() && !url.host().isEmpty())
            credential.avatarUrl = *picture;
    }
    return credential;
}

} // namespace

GoogleAuthFlow::GoogleAuthFlow(GoogleSignInConfig config, BrowserOpener opener, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_opener(std::move(opener)), m_verifier(makeVerifier())
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { finish(SocialAuthError::provider(tr("Google Sign-In timed out"))); });
}

GoogleAuthFlow::~GoogleAuthFlow() = default;

void GoogleAuthFlow::start()
{
    // Only this machine may deliver the redirect (the handler's default
    // listens on every interface).
    m_handler = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, this);
    // Port 0 asks the system for a free port. Ending here means neither the OAuth flow nor the
    // timer has been set up, so finish() must not rely on them running.
    if (!m_handler->isListening()) {
        finish(SocialAuthError::provider(tr("Couldn't receive the Google Sign-In reply")));
        return;
    }
    // The flow has its own manager because onTokenReply() hears every reply that the manager
    // finishes; a shared one would bring in unrelated requests.
    m_network = new QNetworkAccessManager(this);
    m_oauth = new QOAuth2AuthorizationCodeFlow(m_network, this);
    m_oauth->setAuthorizationUrl(m_config.authorizationUrl);
    m_oauth->setAccessTokenUrl(m_config.tokenUrl);
    m_oauth->setClientIdentifier(m_config.clientId.value_or(QString()));
    if (!m_config.clientSecret.isEmpty())
        m_oauth->setClientIdentifierSharedKey(m_config.clientSecret);
    m_oauth->setScope(QStringLiteral("openid email profile"));
    m_oauth->setReplyHandler(m_handler);
    const QByteArray verifier = m_verifier;
    m_oauth->setModifyParametersFunction(
        [verifier](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant> *parameters) {
            // The challenge travels with the browser's request and the verifier only with the
            // token request, where the server hashes it and compares. replace() overwrites a value
            // already under the key, while insert() would add a second.
            if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
                parameters->replace(QStringLiteral("code_challenge"), challengeOf(verifier));
                parameters->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
                parameters->replace(QStringLiteral("code_verifier"), verifier);
            }
        });
    // Connected before grant(), so these run ahead of the flow's own handling.
    connect(m_handler, &QAbstractOAuthReplyHandler::callbackReceived, this, &GoogleAuthFlow::onCallback);
    connect(m_handler, &QAbstractOAuthReplyHandler::tokensReceived, this, &GoogleAuthFlow::onTokens);
    connect(m_network, &QNetworkAccessManager::finished, this, &GoogleAuthFlow::onTokenReply);
    connect(m_oauth, &QAbstractOAuth::authorizeWithBrowser, this, [this](const QUrl &url) {
        if (!m_opener || !m_opener(url))
            finish(SocialAuthError::provider(tr("Couldn't open the web browser for Google Sign-In")));
    });
    // Started before grant(), so the limit covers the browser step and the token exchange
    // together.
    m_timeout.start(m_config.timeout);
    m_oauth->grant();
}

void GoogleAuthFlow::cancel()
{
    // After the end this changes nothing. Before start() it still settles the flow and announces
    // done().
    finish(SocialAuthError::cancelled());
}

void GoogleAuthFlow::onCallback(const QVariantMap &data)
{
    // The first redirect decides; a repeated one, such as from a reloaded page, is ignored.
    if (isDone() || m_redirected)
        return;
    m_redirected = true;
    // One redirect only. The token request still names the handler's address,
    // so the server closes once this callback has been handled.
    QMetaObject::invokeMethod(m_handler, &QOAuthHttpServerReplyHandler::close, Qt::QueuedConnection);
    const QString error = data.value(QStringLiteral("error")).toString();
    // The user turned the request down, which counts as cancelling and not as a provider's
    // failure.
    if (error == QLatin1String("access_denied")) {
        finish(SocialAuthError::cancelled());
        return;
    }
    if (!error.isEmpty()) {
        finish(SocialAuthError::provider(providerMessage(data)));
        return;
    }
    // The flow itself only logs these and keeps waiting.
    const QString state = QUrl::fromPercentEncoding(data.value(QStringLiteral("state")).toByteArray());
    // The values are decoded here before use, so a code arriving as "4%2Fab" is tested as "4/ab".
    const QString code = QUrl::fromPercentEncoding(data.value(QStringLiteral("code")).toByteArray());
    // The state must equal the one this flow sent, which ties the redirect to its own request.
    // When all is well nothing more happens here, and Qt's flow goes on to ask for the tokens.
    if (state.isEmpty() || state != m_oauth->state() || code.isEmpty())
        finish(SocialAuthError::provider(tr("Google Sign-In returned an unexpected reply")));
}

void GoogleAuthFlow::onTokens(const QVariantMap &values)
{
    if (isDone())
        return;
    if (values.contains(QStringLiteral("error"))) {
        finish(SocialAuthError::provider(providerMessage(values)));
        return;
    }
    const QString idToken = values.value(QStringLiteral("id_token")).toString();
    if (idToken.isEmpty()) {
        // No ID token, no profile.
        finish(SocialAuthError::provider(SocialAuthError::missingEmail().description()));
        return;
    }
    // This may also be an error, when the token gives no email.
    finish(credentialFrom(idToken));
}

void GoogleAuthFlow::onTokenReply(QNetworkReply *reply)
{
    if (isDone())
        return;
    // A refusal usually explains itself in a JSON body: {"error":"invalid_grant"} gives
    // "invalid_grant". A body that is empty or not JSON gives an empty object, and the network
    // error's text is used instead.
    if (reply->error() != QNetworkReply::NoError) {
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        const QString message = providerMessage(body.toVariantMap());
        finish(SocialAuthError::provider(message.isEmpty() ? reply->errorString() : message));
        return;
    }
    // A reply the flow could not read ends in nothing but a log line; settle
    // it once the reply has been handled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // When the tokens were read, onTokens() has already settled the flow and this does
            // nothing.
            if (!isDone())
                finish(SocialAuthError::provider(tr("Couldn't read Google's token reply")));
        },
        Qt::QueuedConnection);
}

void GoogleAuthFlow::finish(Outcome outcome)
{
    if (isDone())
        return;
    m_outcome = std::move(outcome);
    m_timeout.stop();
    // There is no handler yet when cancel() comes before start().
    if (m_handler)
        QMetaObject::invokeMethod(m_handler, &QOAuthHttpServerReplyHandler::close, Qt::QueuedConnection);
    // Queued, so done() never fires inside start() or cancel(), and a caller may connect to it
    // after start() returns.
    QMetaObject::invokeMethod(this, &GoogleAuthFlow::done, Qt::QueuedConnection);
}

} // namespace tanviro
