/*
 * Connects the settings screen to the AppModel. Getters read account and sync state live, with
 * fallbacks for no model or no user, and the model's signals are passed on as their notify
 * signals. Reset and deletion run as detached coroutines that hold QPointers and share one busy
 * flag, so neither starts while the other runs. performDelete picks the proof by provider, the
 * matching coroutine carries it to AppModel::deleteAccount, and finishDelete settles message,
 * password and busy flag.
 */
#include "settings/settings_model.h"

#include "settings/failure_text.h"
#include "settings/settings_rules.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QVariantMap>

namespace tanviro {

namespace {

// The callers only mark their titles with QT_TRANSLATE_NOOP; the lookup happens here. Both must
// use the context "Settings", or the title stays untranslated.
QVariantMap option(const char *title, const QString &value)
{
    return {{QStringLiteral("title"), QCoreApplication::translate("Settings", title)},
            {QStringLiteral("value"), value}};
}

// The QPointers are copied into the coroutine's frame and turn null when their object dies, so
// page must be tested after the await, not before it.
QCoro::Task<void> runReset(QPointer<SettingsModel> page, QPointer<AppModel> model)
{
    if (model) {
        auto resetting = model->resetProgress();
        co_await resetting;
    }
    if (page)
        page->setResetting(false);
}

// The end of a deletion on the page: the typed password goes on success,
// the message of a failure stays.
void finishDelete(QPointer<SettingsModel> page, const std::optional<QString> &failure)
{
    if (!page)
        return;
    page->setDeleteError(failure);
    if (!failure)
        page->setDeletePwd(QString());
    // The busy flag drops last, so whoever reacts to it finds the message and the password already
    // final.
    page->setResetting(false);
}

// The deletion of a password account: the typed password is the proof.
QCoro::Task<void> runPasswordDelete(QPointer<SettingsModel> page, QPointer<AppModel> model, QString password)
{
    std::optional<QString> failure;
    if (model) {
        // failureText turns a throw into a value, so finishDelete is reached on failure too and
        // the page does not stay busy.
        auto deleting = failureText(model->deleteAccount(password, std::nullopt));
        failure = co_await deleting;
    }
    finishDelete(page, failure);
}

// A fresh sign-in with the provider of the account.
QCoro::Task<SocialCredential> signInAgain(QPointer<SocialAuth> auth, QString provider)
{
    // Only "apple" is told apart; a provider such as "facebook" takes the Google path below.
    if (provider == QLatin1String("apple")) {
        auto signingIn = SocialAuth::signInApple();
        co_return co_await signingIn;
    }
    // auth is null when none was set or it has been destroyed. The throw lands in
    // runProviderDelete, which shows its text.
    if (!auth)
        throw SocialAuthError::provider(QCoreApplication::translate("Settings", "Google Sign-In missing %1")
                                            .arg(QStringLiteral("TANVIRO_GOOGLE_CLIENT_ID")));
    auto signingIn = auth->signInGoogle();
    co_return co_await signingIn;
}

// The deletion of an Apple or Google account: the provider's token from a
// fresh sign-in to the same address is the proof. A cancelled sign-in ends
// without a message.
QCoro::Task<void> runProviderDelete(QPointer<SettingsModel> page, QPointer<AppModel> model,
                                    SettingsModel::ProviderSignIn signIn, QString provider)
{
    std::optional<SocialCredential> credential;
    std::optional<QString> failure;
    try {
        auto signingIn = signIn(provider);
        credential = co_await signingIn;
    } catch (const SocialAuthError &error) {
        // A cancelled sign-in leaves both credential and failure empty, so the page becomes idle
        // again with no message and nothing is sent.
        if (error.kind() != SocialAuthError::Kind::cancelled)
            failure = error.description();
    } catch (...) {
        failure = errorMessage(std::current_exception());
    }
    if (!credential) {
        finishDelete(page, failure);
        co_return;
    }
    // The user is read now, after the sign-in, because the account may have signed out or the
    // model may have gone while the browser was open. The address is compared before any token is
    // sent.
    if (!model || !model->user() || !sameAccountEmail(credential->email, model->user()->email)) {
        finishDelete(page,
                     QCoreApplication::translate("Settings", "Re-authenticated account doesn't match."));
        co_return;
    }
    auto deleting = failureText(model->deleteAccount(std::nullopt, credential->identityToken));
    failure = co_await deleting;
    finishDelete(page, failure);
}

} // namespace

SettingsModel::SettingsModel(QObject *parent) : QObject(parent) {}

void SettingsModel::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    // m_model is a QPointer, so a destroyed model already reads as null and needs no disconnect.
    // Without this, a replaced model that still lives would keep signalling this page.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &AppModel::userChanged, this, &SettingsModel::userChanged);
        connect(model, &AppModel::signingOutChanged, this, &SettingsModel::signingOutChanged);
        // The sync properties share one notify signal, so four model signals feed it. The braced
        // list needs them all to have the same signature.
        for (auto signal : {&AppModel::syncStatusChanged, &AppModel::lastSyncedAtChanged,
                            &AppModel::pendingSyncCountChanged, &AppModel::isOfflineDeckChanged})
            connect(model, signal, this, &SettingsModel::syncChanged);
    }
    // A new model does not announce the values it already has, so every group of properties read
    // from it is announced here.
    Q_EMIT modelChanged();
    Q_EMIT userChanged();
    Q_EMIT syncChanged();
    Q_EMIT signingOutChanged();
}

void SettingsModel::setSocialAuth(SocialAuth *auth)
{
    if (m_socialAuth == auth)
        return;
    m_socialAuth = auth;
    Q_EMIT socialAuthChanged();
}

bool SettingsModel::signedIn() const
{
    return m_model && m_model->user();
}

QString SettingsModel::userName() const
{
    return signedIn() ? m_model->user()->name : QStringLiteral("—");
}

QString SettingsModel::userEmail() const
{
    return signedIn() ? m_model->user()->email : QString();
}

QUrl SettingsModel::avatarSource() const
{
    return signedIn() ? avatarAddress(m_model->user()->avatarUrl) : QUrl();
}

bool SettingsModel::passwordAccount() const
{
    return signedIn() && isPasswordAccount(m_model->user()->provider);
}

bool SettingsModel::showVerifyEmail() const
{
    // passwordAccount() is false without a user, so the user is read only when there is one.
    // Anything but true counts as unverified.
    return passwordAccount() && m_model->user()->emailVerified != true;
}

QString SettingsModel::syncSymbol() const
{
    return syncLook(m_model ? m_model->syncStatus() : SyncStatus::idle).symbol;
}

SettingsModel::Tone SettingsModel::syncTone() const
{
    // subtle leaves the switch for the final return, which gives every path a value.
    switch (syncLook(m_model ? m_model->syncStatus() : SyncStatus::idle).tone) {
    case SyncTone::subtle:
        break;
    case SyncTone::orange:
        return Tone::Orange;
    case SyncTone::green:
        return Tone::Green;
    case SyncTone::sakura:
        return Tone::Sakura;
    }
    return Tone::Subtle;
}

QString SettingsModel::syncLabel() const
{
    return syncLook(m_model ? m_model->syncStatus() : SyncStatus::idle).label;
}

QString SettingsModel::syncDetailText() const
{
    if (!m_model)
        return {};
    return syncDetail(m_model->pendingSyncCount(), m_model->lastSyncedAt(), m_model->isOfflineDeck(),
                      QLocale::system());
}

bool SettingsModel::syncing() const
{
    return m_model && m_model->syncStatus() == SyncStatus::syncing;
}

QVariantList SettingsModel::themeOptions()
{
    return {option(QT_TRANSLATE_NOOP("Settings", "System default"), QStringLiteral("system")),
            option(QT_TRANSLATE_NOOP("Settings", "Light"), QStringLiteral("light")),
            option(QT_TRANSLATE_NOOP("Settings", "Dark"), QStringLiteral("dark"))};
}

QVariantList SettingsModel::languageOptions()
{
    return {option(QT_TRANSLATE_NOOP("Settings", "Vietnamese"), QStringLiteral("vi")),
            option(QT_TRANSLATE_NOOP("Settings", "English"), QStringLiteral("en")),
            option(QT_TRANSLATE_NOOP("Settings", "中文"), QStringLiteral("zh-Hans")),
            option(QT_TRANSLATE_NOOP("Settings", "한국어"), QStringLiteral("ko")),
            option(QT_TRANSLATE_NOOP("Settings", "ไทย"), QStringLiteral("th")),
            option(QT_TRANSLATE_NOOP("Settings", "Indonesia"), QStringLiteral("id")),
            option(QT_TRANSLATE_NOOP("Settings", "မြန်မာ"), QStringLiteral("my")),
            option(QT_TRANSLATE_NOOP("Settings", "नेपाली"), QStringLiteral("ne"))};
}

void SettingsModel::setDeletePwd(const QString &password)
{
    if (m_deletePwd == password)
        return;
    m_deletePwd = password;
    Q_EMIT deletePwdChanged();
}

void SettingsModel::setResetting(bool value)
{
    if (m_resetting == value)
        return;
    m_resetting = value;
    Q_EMIT resettingChanged();
}

void SettingsModel::setDeleteError(std::optional<QString> message)
{
    if (m_deleteError == message)
        return;
    m_deleteError = std::move(message);
    Q_EMIT deleteErrorChanged();
}

void SettingsModel::verifyEmail()
{
    // QCoro tasks start at once and run on when their Task object is dropped, so the call is not
    // awaited.
    if (m_model) [[maybe_unused]]
        auto task = m_model->resendVerificationCode();
}

void SettingsModel::signOut()
{
    if (m_model) [[maybe_unused]]
        auto task = m_model->logout();
}

void SettingsModel::syncNow()
{
    if (m_model) [[maybe_unused]]
        auto task = m_model->syncNow();
}

void SettingsModel::resetProgress()
{
    if (!m_model || m_resetting)
        return;
    setResetting(true);
    [[maybe_unused]] auto task = runReset(this, m_model);
}

void SettingsModel::performDelete()
{
    if (!m_model || m_resetting)
        return;
    // With nobody signed in the provider counts as "email", which leads to the password path.
    const QString provider = m_model->user() ? m_model->user()->provider : QStringLiteral("email");
    // Only an empty field is refused here. The text is not trimmed, so two spaces go to the
    // service as typed.
    if (isPasswordAccount(provider) && m_deletePwd.isEmpty()) {
        setDeleteError(tr("Enter your password to confirm."));
        return;
    }
    // Both calls must come before the task starts: it runs at once up to its first suspension and
    // may even finish there. Set afterwards, the flag would stay on and a new message would be
    // erased.
    setResetting(true);
    setDeleteError(std::nullopt);
    if (isPasswordAccount(provider)) {
        // The password is copied into the coroutine, so cancelling or closing the page does not
        // change what is sent.
        [[maybe_unused]] auto task = runPasswordDelete(this, m_model, m_deletePwd);
        return;
    }
    ProviderSignIn signIn = m_providerSignIn;
    // The lambda is not a coroutine itself; it passes auth and the name by value to signInAgain,
    // whose frame keeps them while the sign-in runs.
    if (!signIn)
        signIn = [auth = m_socialAuth](QString name) { return signInAgain(auth, std::move(name)); };
    [[maybe_unused]] auto task = runProviderDelete(this, m_model, std::move(signIn), provider);
}

} // namespace tanviro
