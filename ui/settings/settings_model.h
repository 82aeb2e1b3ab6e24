#pragma once

#include "platform/account/social_auth.h"
#include "state/app_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace tanviro {

// The view state of the settings screen: the signed-in account as its rows
// show it, the sync row, the two pickers' options, the busy flag of the
// danger zone, the typed deletion password and the message of a failed
// deletion. Everything else is read from and written to the AppModel.
//
// GUI thread only. The operations start tasks that outlive the screen; the
// work that must end runs in the AppModel, and a task writes this object's
// state only while it still exists. The password is never logged or stored.
class SettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    // What re-authenticates a Google account before its deletion.
    Q_PROPERTY(tanviro::SocialAuth *socialAuth READ socialAuth WRITE setSocialAuth NOTIFY socialAuthChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY userChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY userChanged)
    Q_PROPERTY(QUrl avatarSource READ avatarSource NOTIFY userChanged)
    Q_PROPERTY(bool passwordAccount READ passwordAccount NOTIFY userChanged)
    Q_PROPERTY(bool showVerifyEmail READ showVerifyEmail NOTIFY userChanged)
    Q_PROPERTY(QString syncSymbol READ syncSymbol NOTIFY syncChanged)
    Q_PROPERTY(Tone syncTone READ syncTone NOTIFY syncChanged)
    Q_PROPERTY(QString syncLabel READ syncLabel NOTIFY syncChanged)
    Q_PROPERTY(QString syncDetail READ syncDetailText NOTIFY syncChanged)
    Q_PROPERTY(bool syncing READ syncing NOTIFY syncChanged)
    Q_PROPERTY(QVariantList themeOptions READ themeOptions CONSTANT)
    Q_PROPERTY(QVariantList languageOptions READ languageOptions CONSTANT)
    Q_PROPERTY(bool resetting READ resetting NOTIFY resettingChanged)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)
    Q_PROPERTY(QString deletePwd READ deletePwd WRITE setDeletePwd NOTIFY deletePwdChanged)
    Q_PROPERTY(QString deleteError READ deleteErrorText NOTIFY deleteErrorChanged)

public:
    // The colour of the sync symbol.
    enum class Tone { Subtle, Orange, Green, Sakura };
    Q_ENUM(Tone)

    explicit SettingsModel(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    SocialAuth *socialAuth() const { return m_socialAuth; }
    void setSocialAuth(SocialAuth *auth);

    bool signedIn() const;
    QString userName() const;
    QString userEmail() const;
    QUrl avatarSource() const;
    bool passwordAccount() const;
    bool showVerifyEmail() const;
    QString syncSymbol() const;
    Tone syncTone() const;
    QString syncLabel() const;
    QString syncDetailText() const;
    bool syncing() const;
    // Each option: {title, value}; the titles are translated.
    static QVariantList themeOptions();
    static QVariantList languageOptions();

    bool resetting() const { return m_resetting; }
    // Sign-out is waiting for the service to end the session.
    bool signingOut() const { return m_model && m_model->signingOut(); }
    const QString &deletePwd() const { return m_deletePwd; }
    void setDeletePwd(const QString &password);
    const std::optional<QString> &deleteError() const { return m_deleteError; }
    QString deleteErrorText() const { return m_deleteError.value_or(QString()); }

    Q_INVOKABLE void verifyEmail();
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void syncNow();
    // "Delete All" of the reset alert: busy until the model's reset returns.
    Q_INVOKABLE void resetProgress();
    // "Delete Account" of the deletion alert: the proof (the typed password,
    // or a fresh sign-in with the account's provider that must give the same
    // address), then the deletion.
    Q_INVOKABLE void performDelete();
    // "Cancel" of the deletion alert: forgets the typed password.
    Q_INVOKABLE void cancelDelete() { setDeletePwd(QString()); }

    // The fresh sign-in with a provider ("apple", "google", ...); by default
    // SocialAuth's. Tests put a stand-in here.
    using ProviderSignIn = std::function<QCoro::Task<SocialCredential>(QString provider)>;
    void setProviderSignIn(ProviderSignIn signIn) { m_providerSignIn = std::move(signIn); }

    void setResetting(bool value);
    void setDeleteError(std::optional<QString> message);

Q_SIGNALS:
    void modelChanged();
    void socialAuthChanged();
    void userChanged();
    void syncChanged();
    void resettingChanged();
    void signingOutChanged();
    void deletePwdChanged();
    void deleteErrorChanged();

private:
    QPointer<AppModel> m_model;
    QPointer<SocialAuth> m_socialAuth;
    ProviderSignIn m_providerSignIn;
    bool m_resetting = false;
    QString m_deletePwd;
    std::optional<QString> m_deleteError;
};

} // namespace tanviro
