#pragma once

#include "auth/sign_in_form.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The e-mail fallback sheet of "Continue with Apple" and, when Google sign-in
// is not configured, "Continue with Google": the learner types the account's
// address and an optional name and signs in without an identity token.
class SocialEmailForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::SignInForm *form READ form WRITE setForm NOTIFY formChanged)
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString title READ title NOTIFY providerChanged)
    Q_PROPERTY(QString emailTitle READ emailTitle NOTIFY providerChanged)
    Q_PROPERTY(QString note READ note NOTIFY providerChanged)

public:
    explicit SocialEmailForm(QObject *parent = nullptr);

    SignInForm *form() const { return m_form; }
    void setForm(SignInForm *form);
    const QString &provider() const { return m_provider; }
    void setProvider(const QString &value);
    const QString &email() const { return m_email; }
    void setEmail(const QString &value);
    const QString &name() const { return m_name; }
    void setName(const QString &value);
    bool busy() const { return m_form && m_form->busy(); }
    bool canSubmit() const;
    QString errorText() const { return m_form ? m_form->errorText() : QString(); }
    QString title() const;
    QString emailTitle() const;
    QString note() const;

    // Signs in with the provider, the normalised e-mail, the trimmed name (none
    // when empty) and no token; closes the sheet when a user is signed in.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void formChanged();
    void providerChanged();
    void emailChanged();
    void nameChanged();
    void busyChanged();
    void canSubmitChanged();
    void errorTextChanged();
    void closeRequested();

private:
    QPointer<SignInForm> m_form;
    QString m_provider = QStringLiteral("google");
    QString m_email;
    QString m_name;
};

} // namespace tanviro
