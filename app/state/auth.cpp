// Signing in and out, registration and e-mail verification.
#include "state/app_model.h"

#include "api/api_error.h"
#include "api/tanviro_api.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "stores/sync_store.h"

#include <QPointer>
#include <QSysInfo>

namespace tanviro {

namespace {

// The device type is the one value the service knows for a desktop; the
// system's name is this computer's own, so the devices page names it rightly.
const QString deviceType = QStringLiteral("macos");

QString osName()
{
    return QSysInfo::prettyProductName();
}

} // namespace

QCoro::Task<void> AppModel::startSession(UserDTO user, QString email, bool registered,
                                         std::optional<quint64> mark)
{
    const Alive self(this);
    if (const auto deleted = m_deletionRecords.find(user.email)) {
        if (registered || sameAccount(*deleted, user) == SameAccount::no) {
            // A new account of the address, made here or elsewhere, proves
            // the old one gone: what this computer still holds of it goes
            // before the new one keeps or sends anything.
            auto completing = completeAccountDeletion(deleted->email, false);
            co_await completing;
            if (!self)
                co_return;
        } else {
            // The account the deletion was asked for signs in (or one a
            // record of an earlier version cannot tell from it): it is still
            // there, and everything of it stays.
            accountShownThere(deleted->email, mark);
        }
    }
    ++m_sessionGeneration;
    // Before anything of the account is shown: the notebook and the book are
    // this account's own (another account's files go aside). Attaching the
    // service stays for the sign-in's own step (registration: the next activation).
    claimUserStores(user.email);
    // The token first, so nothing sent after the user appears goes without it.
    m_api->setSessionToken(user.sessionToken);
    setUser(user);
    auto saving = m_sessionVault.save(user);
    co_await saving;
    if (!self)
        co_return;
    m_defaults.setText(QString::fromLatin1(emailKey), email);
    if (user.themePref && !user.themePref->isEmpty())
        setThemePref(themePrefFromServerValue(*user.themePref));
    // The queue became this account's as it signed in (claimUserStores):
    // another account's went aside, and this account's own came back to be
    // pushed now. The count waits for that step.
    auto counting = refreshPendingCount();
    co_await counting;
    if (!self)
        co_return;
    // The last sync time shown is this account's (none when another account
    // owned the queue), not the one of the learner before.
    setLastSyncedAt(m_sync->lastSyncedAt());
    auto syncing = syncNow();
    co_await syncing;
}

QCoro::Task<bool> AppModel::beginSession(QCoro::Task<UserDTO> request, QString email, bool registering)
{
    const Alive self(this);
    // The request was sent as it was made, just before this call.
    const std::optional<quint64> mark = accountRequestMark();
    std::optional<UserDTO> user;
    try {
        user = co_await request;
    } catch (...) {
        if (self)
            setAuthError(APIError::describe(std::current_exception()));
        co_return false;
    }
    if (!self)
        co_return false;
    auto starting = startSession(*user, email, registering, mark);
    co_await starting;
    co_return static_cast<bool>(self);
}

QCoro::Task<void> AppModel::login(QString email, QString password)
{
    const Alive self(this);
    setAuthError(std::nullopt);
    auto request = m_api->login(email, password, m_deviceId, deviceType, signInDeviceName(), osName(), true);
    auto beginning = beginSession(std::move(request), email);
    if (!co_await beginning)
        co_return;
    auto configuring = configureUserStores();
    co_await configuring;
    if (!self)
        co_return;
    auto prompting = promptVerificationIfNeeded();
    co_await prompting;
}

QCoro::Task<void> AppModel::registerAccount(QString email, QString password, QString name)
{
    setAuthError(std::nullopt);
    auto request = m_api->registerAccount(email, password, name, QStringLiteral("N5"), m_deviceId, deviceType,
                                          signInDeviceName(), osName(), true);
    auto beginning = beginSession(std::move(request), email, true);
    if (!co_await beginning)
        co_return;
    // Registration asks for verification but attaches no user stores.
    auto prompting = promptVerificationIfNeeded();
    co_await prompting;
}

QCoro::Task<void> AppModel::loginOAuth(QString provider, QString email, std::optional<QString> name,
                                       std::optional<QString> token, std::optional<QString> avatarUrl)
{
    setAuthError(std::nullopt);
    auto request = m_api->loginOAuth(provider, email, name, token, avatarUrl, m_deviceId, deviceType,
                                     signInDeviceName(), osName(), true);
    auto beginning = beginSession(std::move(request), email);
    if (!co_await beginning)
        co_return;
    auto configuring = configureUserStores();
    co_await configuring;
}

QCoro::Task<void> AppModel::promptVerificationIfNeeded()
{
    const Alive self(this);
    if (!m_user || m_user->provider == QLatin1String("apple") ||
        m_user->provider == QLatin1String("google") || m_user->emailVerified.value_or(false)) {
        setPendingVerificationEmail(std::nullopt);
        setDevVerificationCode(std::nullopt);
        co_return;
    }
    const QString email = m_user->email;
    setPendingVerificationEmail(email);
    std::optional<QString> code;
    try {
        auto call = m_api->sendVerificationCode(email);
        code = co_await call;
    } catch (...) {
        code.reset();
    }
    if (self)
        setDevVerificationCode(code);
}

QCoro::Task<void> AppModel::resendVerificationCode()
{
    const Alive self(this);
    const std::optional<QString> email =
        m_pendingVerificationEmail ? m_pendingVerificationEmail
                                   : (m_user ? std::optional<QString>(m_user->email) : std::nullopt);
    if (!email)
        co_return;
    setPendingVerificationEmail(email);
    std::optional<QString> code;
    try {
        auto call = m_api->sendVerificationCode(*email);
        code = co_await call;
    } catch (...) {
        code.reset();
    }
    if (self)
        setDevVerificationCode(code);
}

QCoro::Task<void> AppModel::verifyEmailCode(QString code)
{
    const Alive self(this);
    const std::optional<QString> email =
        m_pendingVerificationEmail ? m_pendingVerificationEmail
                                   : (m_user ? std::optional<QString>(m_user->email) : std::nullopt);
    if (!email)
        co_return;
    auto call = m_api->verifyEmailCode(*email, code);
    co_await call; // a refusal reaches the caller unchanged
    if (!self)
        co_return;
    if (m_user) {
        UserDTO verified = m_user->withEmailVerified();
        setUser(verified);
        auto saving = m_sessionVault.save(verified);
        co_await saving;
        if (!self)
            co_return;
    }
    setPendingVerificationEmail(std::nullopt);
    setDevVerificationCode(std::nullopt);
}

QCoro::Task<void> AppModel::logout()
{
    const Alive self(this);
    if (m_signingOut)
        co_return;
    // The queue stays with its account and goes out at its next sign-in: no
    // push holds sign-out up. Only the service's own sign-out is waited for;
    // what cannot be saved is logged, not asked about.
    ++m_pushGeneration;
    [[maybe_unused]] auto warning = warnOfUnsaved(QStringLiteral("signing out"));
    if (m_user) {
        const QString email = m_user->email;
        setSigningOut(true);
        // The leaving learner's deck loads end first: their searches may
        // hold every connection to a slow service, and the sign-out would
        // queue behind them.
        endDeckLoads();
        try {
            auto call = m_api->logout(email, m_deviceId);
            co_await call;
        } catch (...) {
        }
        if (!self)
            co_return;
    }
    ++m_sessionGeneration;
    endDeckLoads();
    m_api->setSessionToken(std::nullopt);
    auto clearing = m_sessionVault.clear();
    co_await clearing;
    if (!self)
        co_return;
    setUser(std::nullopt);
    setSigningOut(false);
    setPendingVerificationEmail(std::nullopt);
    setDevVerificationCode(std::nullopt);
    auto configuring = configureUserStores();
    co_await configuring;
}

QCoro::Task<void> AppModel::forgetLeavingSession()
{
    m_api->setSessionToken(std::nullopt);
    auto clearing = m_sessionVault.clear();
    co_await clearing;
}

} // namespace tanviro
