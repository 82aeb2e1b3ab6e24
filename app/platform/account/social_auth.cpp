/*
 * Runs social sign-in as coroutines that end in a credential or a thrown SocialAuthError. A Google
 * sign-in checks its setup, ends any earlier flow, starts a new GoogleAuthFlow and sleeps until
 * that flow is done. m_flow only observes the running flow, which the coroutine owns; cancel() and
 * the waiting property both work through it.
 */
#include "platform/account/social_auth.h"

#include "async/delete_later.h"
#include "platform/account/google_auth_flow.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>

#include <memory>

namespace tanviro {

namespace {

using namespace std::chrono_literals;

} // namespace

QString SocialAuthError::description() const
{
    switch (m_kind) {
    case Kind::provider:
        return m_message;
    case Kind::cancelled:
        return QCoreApplication::translate("SocialAuthError", "Sign-in cancelled");
    case Kind::missingEmail:
        return QCoreApplication::translate("SocialAuthError", "Couldn't get email from the account");
    case Kind::noToken:
        return QCoreApplication::translate("SocialAuthError", "Couldn't get identity token");
    }
    return m_message;
}

const char *SocialAuthError::what() const noexcept
{
    // The bytes are kept in the error because the caller gets a bare pointer, which holds until
    // the next what() on this object or its destruction.
    m_what = description().toUtf8();
    return m_what.constData();
}

GoogleSignInConfig GoogleSignInConfig::fromBuild()
{
    GoogleSignInConfig config;
#ifdef TANVIRO_GOOGLE_CLIENT_ID
    config.clientId = QStringLiteral(TANVIRO_GOOGLE_CLIENT_ID);
#endif
#ifdef TANVIRO_GOOGLE_CLIENT_SECRET
    config.clientSecret = QStringLiteral(TANVIRO_GOOGLE_CLIENT_SECRET);
#endif
    config.authorizationUrl = QUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth"));
    config.tokenUrl = QUrl(QStringLiteral("https://oauth2.googleapis.com/token"));
    config.timeout = 5min;
    return config;
}

SocialAuth::SocialAuth(BrowserOpener opener, GoogleSignInConfig config, QObject *parent)
    : QObject(parent), m_opener(std::move(opener)), m_config(std::move(config))
{}

SocialAuth::~SocialAuth()
{
    cancel();
}

bool SocialAuth::googleConfigured()
{
    return GoogleSignInConfig::fromBuild().clientId.has_value();
}

void SocialAuth::setConfig(GoogleSignInConfig config)
{
    // Only gaining or losing a client identifier is announced; swapping one identifier for another
    // emits nothing.
    const bool wasConfigured = isGoogleConfigured();
    m_config = std::move(config);
    if (wasConfigured != isGoogleConfigured())
        Q_EMIT configChanged();
}

void SocialAuth::cancel()
{
    if (m_flow)
        m_flow->cancel();
}

QCoro::Task<SocialCredential> SocialAuth::signInApple()
{
    throw SocialAuthError::provider(tr("Sign in with Apple is not available on Linux"));
    // Never reached, but it makes this function a coroutine, so the error is stored in the task
    // and thrown where the caller awaits it.
    co_return SocialCredential{};
}

QCoro::Task<SocialCredential> SocialAuth::signInGoogle()
{
    if (!m_config.clientId) {
        throw SocialAuthError::provider(
            tr("Google Sign-In missing %1").arg(QStringLiteral("TANVIRO_GOOGLE_CLIENT_ID")));
    }
    cancel();
    if (!m_opener)
        throw SocialAuthError::provider(tr("No window available for Google Sign-In"));

    // The flow belongs to this call, so it outlives neither the call nor a
    // SocialAuth that goes away while the browser is open.
    QPointer<SocialAuth> self(this);
    const std::unique_ptr<GoogleAuthFlow, DeleteLater> flow(new GoogleAuthFlow(m_config, m_opener));
    m_flow = flow.get();
    Q_EMIT waitingChanged();
    flow->start();
    // A flow that ended inside start() has already emitted done, and waiting for it now would
    // never resume.
    if (!flow->isDone()) {
        // The flow ends once and announces it once (GoogleAuthFlow::finish).
        auto finished = qCoro(flow.get(), &GoogleAuthFlow::done);
        co_await finished;
    }
    // While this call slept, the SocialAuth may have been destroyed or a newer sign-in may have
    // put its own flow in m_flow. In either case there is nothing here to clear.
    if (self && self->m_flow == flow.get()) {
        self->m_flow = nullptr;
        Q_EMIT self->waitingChanged();
    }
    // Taken after waiting is reset, so a caller that sees the result or the error no longer sees
    // this sign-in as waiting.
    GoogleAuthFlow::Outcome outcome = flow->takeOutcome();
    if (const auto *error = std::get_if<SocialAuthError>(&outcome))
        throw *error;
    co_return std::get<SocialCredential>(std::move(outcome));
}

} // namespace tanviro
