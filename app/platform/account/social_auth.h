#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace tanviro {

class GoogleAuthFlow;

// A verified identity handed back by a social sign-in; the caller passes it on.
struct SocialCredential
{
    QString provider; // "apple" or "google"
    QString email;
    std::optional<QString> name;
    std::optional<QString> identityToken;
    std::optional<QString> avatarUrl;

    friend bool operator==(const SocialCredential &, const SocialCredential &) = default;
};

// The one error of a social sign-in. Callers treat `cancelled` as a quiet end
// and show the description of every other case.
class SocialAuthError : public std::exception
{
public:
    enum class Kind { provider, cancelled, missingEmail, noToken };

    static SocialAuthError provider(QString message)
    {
        return SocialAuthError(Kind::provider, std::move(message));
    }
    static SocialAuthError cancelled() { return SocialAuthError(Kind::cancelled); }
    static SocialAuthError missingEmail() { return SocialAuthError(Kind::missingEmail); }
    static SocialAuthError noToken() { return SocialAuthError(Kind::noToken); }

    Kind kind() const { return m_kind; }
    // The carried message for `provider`, else the case's fixed text, looked up
    // in the current language each time.
    QString description() const;
    const char *what() const noexcept override;

private:
    explicit SocialAuthError(Kind kind, QString message = {}) : m_kind(kind), m_message(std::move(message)) {}

    Kind m_kind;
    QString m_message;
    mutable QByteArray m_what;
};

// Opens an address in the learner's web browser; false when none could be
// started. The screens supply it (the application layer has no GUI).
using BrowserOpener = std::function<bool(const QUrl &)>;

// Where and as whom Google sign-in runs. The defaults are Google's endpoints
// and the build's client identifier; tests point the endpoints at a fake.
struct GoogleSignInConfig
{
    // Absent when the build names no client identifier: not configured.
    std::optional<QString> clientId;
    // Sent with the token request only when not empty (Google's desktop
    // clients have one that is not secret).
    QString clientSecret;
    QUrl authorizationUrl;
    QUrl tokenUrl;
    // How long the learner has to finish in the browser.
    std::chrono::milliseconds timeout;

    static GoogleSignInConfig fromBuild();
};

// Social sign-in of the desktop application. Google runs the OAuth 2.0
// authorization-code flow with PKCE in the learner's browser, the redirect
// coming back to a one-shot server on loopback; the profile comes from the
// claims of the returned ID token. One sign-in waits at a time: starting a
// second one ends the first with `cancelled`.
class SocialAuth : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool googleConfigured READ isGoogleConfigured NOTIFY configChanged)
    Q_PROPERTY(bool waiting READ isWaiting NOTIFY waitingChanged)

public:
    explicit SocialAuth(BrowserOpener opener, GoogleSignInConfig config = GoogleSignInConfig::fromBuild(),
                        QObject *parent = nullptr);
    ~SocialAuth() override;

    // True when the build names a Google client identifier, even an empty one.
    static bool googleConfigured();

    bool isGoogleConfigured() const { return m_config.clientId.has_value(); }
    bool isWaiting() const { return !m_flow.isNull(); }
    void setConfig(GoogleSignInConfig config);
    void setOpener(BrowserOpener opener) { m_opener = std::move(opener); }

    // Signs in with Google in the browser. Throws SocialAuthError: `cancelled`
    // when the learner declines or cancels, else `provider` with a text.
    QCoro::Task<SocialCredential> signInGoogle();
    // Sign in with Apple: Linux has no Apple authorization service, so it
    // always throws `provider` with "Sign in with Apple is not available on Linux".
    static QCoro::Task<SocialCredential> signInApple();
    // Ends the waiting sign-in, if any, with `cancelled`.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void configChanged();
    void waitingChanged();

private:
    BrowserOpener m_opener;
    GoogleSignInConfig m_config;
    QPointer<GoogleAuthFlow> m_flow;
};

} // namespace tanviro
