#pragma once

#include "auth/sign_in_form.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The password reset sheet: step 0 asks for a code by e-mail, step 1 takes
// the code and the new password, step 2 reports success. It shares the
// sign-in form's e-mail text and in-flight flag, and talks to the service
// through the model's client only.
class PasswordResetForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::SignInForm *form READ form WRITE setForm NOTIFY formChanged)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY newPasswordChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool messageIsError READ messageIsError NOTIFY messageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY canSubmitChanged)

public:
    explicit PasswordResetForm(QObject *parent = nullptr);

    SignInForm *form() const { return m_form; }
    void setForm(SignInForm *form);
    int step() const { return m_step; }
    const QString &code() const { return m_code; }
    void setCode(const QString &value);
    const QString &newPassword() const { return m_newPassword; }
    void setNewPassword(const QString &value);
    const QString &message() const { return m_message; }
    bool messageIsError() const { return m_messageIsError; }
    bool busy() const { return m_form && m_form->busy(); }
    bool canSubmit() const;
    QString submitLabel() const;

    // Starts over at step 0 with no code, password or message; the e-mail stays.
    Q_INVOKABLE void open();
    // Requests the code, resets the password or, when finished, asks to close.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void resend();

Q_SIGNALS:
    void formChanged();
    void stepChanged();
    void codeChanged();
    void newPasswordChanged();
    void messageChanged();
    void busyChanged();
    void canSubmitChanged();
    // The sheet should close (the finished step's "Sign in").
    void closeRequested();

private:
    friend class PasswordResetTasks;
    void setStep(int step);
    void setMessage(const QString &text, bool isError);
    void requestFailed(std::exception_ptr error);

    QPointer<SignInForm> m_form;
    int m_step = 0;
    QString m_code;
    QString m_newPassword;
    QString m_message;
    bool m_messageIsError = false;
};

} // namespace tanviro
