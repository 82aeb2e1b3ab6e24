#pragma once

#include "platform/account/social_auth.h"
#include "state/app_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The sign-in and create-account form: the typed texts, the one in-flight
// flag that the whole sign-in screen shares (the social sheet and the
// password reset sheet use it too), the e-mail rule, submit() and the social
// buttons (Google in the browser when configured, else the e-mail sheet).
class SignInForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(tanviro::SocialAuth *socialAuth READ socialAuth WRITE setSocialAuth NOTIFY socialAuthChanged)
    Q_PROPERTY(bool isRegister READ isRegister WRITE setIsRegister NOTIFY isRegisterChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool emailValid READ emailValid NOTIFY emailChanged)
    // The invalid-e-mail hint shows while the text is not empty and not valid.
    Q_PROPERTY(bool showEmailHint READ showEmailHint NOTIFY emailChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY submitLabelChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // Google sign-in waits for the learner in the browser.
    Q_PROPERTY(bool googleWaiting READ googleWaiting NOTIFY googleWaitingChanged)

public:
    explicit SignInForm(QObject *parent = nullptr);
    ~SignInForm() override;

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    SocialAuth *socialAuth() const { return m_socialAuth; }
    void setSocialAuth(SocialAuth *auth);
    bool isRegister() const { return m_isRegister; }
    void setIsRegister(bool value);
    const QString &email() const { return m_email; }
    void setEmail(const QString &value);
    const QString &password() const { return m_password; }
    void setPassword(const QString &value);
    const QString &name() const { return m_name; }
    void setName(const QString &value);
    bool busy() const { return m_busy; }
    void setBusy(bool value);
    bool emailValid() const;
    bool showEmailHint() const { return !m_email.isEmpty() && !emailValid(); }
    bool canSubmit() const { return !m_busy && emailValid() && !m_password.isEmpty(); }
    QString submitLabel() const;
    QString errorText() const;
    bool googleWaiting() const { return m_googleWaiting; }
    void setGoogleWaiting(bool value);

    // Signs in or creates the account; does nothing while busy or while the
    // e-mail or the password is missing.
    Q_INVOKABLE void submit();
    // Clears the error line and asks for the e-mail fallback sheet of "apple".
    Q_INVOKABLE void appleTap();
    // Nothing while busy. Clears the error line; then signs in with Google in
    // the browser when it is configured, else asks for the fallback sheet of "google".
    Q_INVOKABLE void googleTap();
    // Ends a Google sign-in that waits for the browser, quietly.
    Q_INVOKABLE void cancelGoogle();

Q_SIGNALS:
    void modelChanged();
    void socialAuthChanged();
    void googleWaitingChanged();
    void isRegisterChanged();
    void emailChanged();
    void passwordChanged();
    void nameChanged();
    void busyChanged();
    void canSubmitChanged();
    void submitLabelChanged();
    void errorTextChanged();
    // The e-mail fallback sheet of the provider should open.
    void socialSheetRequested(const QString &provider);

private:
    QPointer<AppModel> m_model;
    QPointer<SocialAuth> m_socialAuth;
    bool m_googleWaiting = false;
    bool m_isRegister = false;
    QString m_email;
    QString m_password;
    QString m_name;
    bool m_busy = false;
    QMetaObject::Connection m_errorConnection;
};

} // namespace tanviro
