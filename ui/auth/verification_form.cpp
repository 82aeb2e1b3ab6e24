/*
 * Drives e-mail code entry: input is filtered into m_code, verify() sends it through the model,
 * and resend() starts a countdown that blocks further resends. The asynchronous work sits in
 * coroutines that hold QPointers and report back through the form's private setters. Setting a
 * model comes first, since it connects the signals and starts the ticker that counts m_resendIn
 * down.
 */
#include "auth/verification_form.h"

#include "auth/auth_rules.h"
#include "platform/time/clock.h"
#include "state/app_model.h"

#include <QCoro/QCoroTask>

namespace tanviro {

class VerificationFormTasks
{
public:
    // Runs until the form is gone, whether or not a lock-out is active. The second is therefore
    // not aligned with resend(): pressed half a second before a wake-up, the label drops from 60
    // to 59 after that half second.
    static QCoro::Task<void> tick(QPointer<VerificationForm> form, Clock *clock)
    {
        while (form) {
            auto sleeping = clock->sleep(std::chrono::seconds(1), form);
            co_await sleeping;
            // The form may have been destroyed during the sleep, so it is tested again; the count
            // stops at 0.
            if (form && form->m_resendIn > 0)
                form->setResendIn(form->m_resendIn - 1);
        }
    }

    static QCoro::Task<void> verify(QPointer<VerificationForm> form, QPointer<AppModel> model, QString code)
    {
        std::exception_ptr failure;
        try {
            auto call = model->verifyEmailCode(code);
            co_await call;
        } catch (...) {
            // The exception is kept so that success and failure share one path below, where the
            // form is checked before either touches it.
            failure = std::current_exception();
        }
        if (!form)
            co_return;
        // Runs before busy is cleared: the failed code is emptied first, so canVerify does not
        // turn true for a moment with the rejected six digits.
        if (failure)
            form->verifyFailed(verificationErrorText(failure));
        form->setBusy(false);
    }

    static QCoro::Task<void> resend(QPointer<AppModel> model)
    {
        auto call = model->resendVerificationCode();
        co_await call;
    }
};

VerificationForm::VerificationForm(QObject *parent) : QObject(parent)
{
    connect(this, &VerificationForm::codeChanged, this, &VerificationForm::canVerifyChanged);
    connect(this, &VerificationForm::busyChanged, this, &VerificationForm::canVerifyChanged);
}

void VerificationForm::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &AppModel::pendingVerificationEmailChanged, this,
                &VerificationForm::addressLineChanged);
        connect(model, &AppModel::userChanged, this, &VerificationForm::addressLineChanged);
        connect(model, &AppModel::devVerificationCodeChanged, this, &VerificationForm::devCodeLineChanged);
        // One ticker serves the form for life. Starting another on a later setModel() would take
        // two off the count each second.
        if (!m_tickerStarted) {
            m_tickerStarted = true;
            [[maybe_unused]] auto ticker = VerificationFormTasks::tick(this, &model->clock());
        }
    }
    Q_EMIT modelChanged();
    Q_EMIT addressLineChanged();
    Q_EMIT devCodeLineChanged();
}

void VerificationForm::setCode(const QString &value)
{
    const QString filtered = filterVerificationCode(value);
    // The field shows the filtered text even when it equals the old value.
    const bool changed = filtered != m_code;
    m_code = filtered;
    setErrorText(QString());
    // With "1234" stored and "1234x" typed, the code is unchanged but the signal still goes out,
    // so a bound field drops the "x".
    if (changed || filtered != value)
        Q_EMIT codeChanged();
}

void VerificationForm::setBusy(bool value)
{
    if (m_busy == value)
        return;
    m_busy = value;
    Q_EMIT busyChanged();
}

void VerificationForm::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

void VerificationForm::setResendIn(int seconds)
{
    if (m_resendIn == seconds)
        return;
    m_resendIn = seconds;
    Q_EMIT resendInChanged();
}

// The message is set last because a field bound to the code may write the empty text back through
// setCode(), which clears the error.
void VerificationForm::verifyFailed(const QString &message)
{
    // Emptying the field after a failure keeps the message.
    if (!m_code.isEmpty()) {
        m_code.clear();
        Q_EMIT codeChanged();
    }
    setErrorText(message);
}

QString VerificationForm::resendLabel() const
{
    if (m_resendIn <= 0)
        return tr("Resend code");
    return QStringLiteral("Resend code (%1s)").arg(m_resendIn);
}

QString VerificationForm::addressLine() const
{
    QString address;
    if (m_model)
        address = m_model->pendingVerificationEmail().value_or(m_model->userEmail());
    return tr("A 6-digit code was sent to\n%1").arg(address);
}

QString VerificationForm::devCodeLine() const
{
    if (!m_model || !m_model->devVerificationCode())
        return QString();
    return tr("DEV — server SMTP not configured, code: %1").arg(*m_model->devVerificationCode());
}

void VerificationForm::verify()
{
    if (!canVerify() || !m_model)
        return;
    setBusy(true);
    [[maybe_unused]] auto task = VerificationFormTasks::verify(this, m_model, m_code);
}

void VerificationForm::resend()
{
    if (m_resendIn > 0 || !m_model)
        return;
    // Locks before the request starts, so a second press returns at the check above whatever the
    // first request's outcome.
    setResendIn(resendLockSeconds);
    [[maybe_unused]] auto task = VerificationFormTasks::resend(m_model);
}

// Leaves busy alone: a verification still under way clears it when it finishes.
void VerificationForm::reset()
{
    if (!m_code.isEmpty()) {
        m_code.clear();
        Q_EMIT codeChanged();
    }
    setErrorText(QString());
    setResendIn(0);
}

void VerificationForm::later()
{
    if (m_model)
        m_model->setPendingVerificationEmail(std::nullopt);
}

} // namespace tanviro
