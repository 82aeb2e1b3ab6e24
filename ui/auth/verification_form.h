#pragma once

#include "state/app_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The e-mail code screen: the filtered code, the verify and resend requests,
// the 60-second resend lock-out (counted down once a second on the model's
// clock from the moment the model is set) and "Later".
class VerificationForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(int resendIn READ resendIn NOTIFY resendInChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool canVerify READ canVerify NOTIFY canVerifyChanged)
    Q_PROPERTY(QString resendLabel READ resendLabel NOTIFY resendInChanged)
    Q_PROPERTY(QString addressLine READ addressLine NOTIFY addressLineChanged)
    Q_PROPERTY(QString devCodeLine READ devCodeLine NOTIFY devCodeLineChanged)

public:
    static constexpr int resendLockSeconds = 60;

    explicit VerificationForm(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    const QString &code() const { return m_code; }
    // Keeps the first six decimal digits and clears the error line.
    void setCode(const QString &value);
    bool busy() const { return m_busy; }
    int resendIn() const { return m_resendIn; }
    const QString &errorText() const { return m_errorText; }
    bool canVerify() const { return m_code.size() == 6 && !m_busy; }
    QString resendLabel() const;
    // "A 6-digit code was sent to", a line break, then the address.
    QString addressLine() const;
    // The development server's code line; empty when there is no such code.
    QString devCodeLine() const;

    Q_INVOKABLE void verify();
    Q_INVOKABLE void resend();
    // Starts over: no code, no error, Resend available.
    Q_INVOKABLE void reset();
    // Puts the verification off: the model's pending e-mail becomes none.
    Q_INVOKABLE void later();

Q_SIGNALS:
    void modelChanged();
    void codeChanged();
    void busyChanged();
    void resendInChanged();
    void errorTextChanged();
    void canVerifyChanged();
    void addressLineChanged();
    void devCodeLineChanged();

private:
    friend class VerificationFormTasks;
    void setBusy(bool value);
    void setErrorText(const QString &text);
    void setResendIn(int seconds);
    void verifyFailed(const QString &message);

    QPointer<AppModel> m_model;
    QString m_code;
    bool m_busy = false;
    int m_resendIn = 0;
    QString m_errorText;
    bool m_tickerStarted = false;
};

} // namespace tanviro
