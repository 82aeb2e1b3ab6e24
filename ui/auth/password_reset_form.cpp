/*
 * Drives the password reset sheet as a small state machine whose requests run in a coroutine.
 * submit() and resend() check the state, set the busy flag on the shared sign-in form, clear the
 * message and start PasswordResetTasks::run with copies of the texts. When the reply arrives,
 * run() clears the flag and then moves the step or sets the message. The flag lives in the form,
 * so a request started elsewhere on the screen blocks this sheet too.
 */
#include "auth/password_reset_form.h"

#include "api/tanviro_api.h"
#include "auth/auth_rules.h"
#include "state/app_model.h"
#include "text/search_text.h"

#include <QCoro/QCoroTask>

namespace tanviro {

// A friend of the form, so that the coroutine can reach its private setters for the step and the
// message.
class PasswordResetTasks
{
public:
    // Runs one request of the sheet; the form's flag is cleared on every outcome.
    static QCoro::Task<void> run(QPointer<PasswordResetForm> sheet, QPointer<SignInForm> form,
                                 QPointer<AppModel> model, int step, bool resend, QString email, QString code,
                                 QString newPassword)
    {
        // The failure is kept instead of handled in the catch block, so success and failure both
        // pass the one place that clears the flag.
        std::exception_ptr failure;
        try {
            if (resend || step == 0) {
                auto call = model->api().forgotPassword(email);
                co_await call;
            } else {
                auto call = model->api().resetPassword(email, code, newPassword);
                co_await call;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Form and sheet are checked apart because either may be destroyed during the await. The
        // flag goes first: without a sheet there is no message to show, but the form must still
        // become usable.
        if (form)
            form->setBusy(false);
        if (!sheet)
            co_return;
        // A failure leaves the step, code and password alone, so the learner can correct them and
        // submit again.
        if (failure) {
            sheet->requestFailed(failure);
        } else if (resend) {
            sheet->setMessage(PasswordResetForm::tr("New code sent to %1").arg(email), false);
        } else if (step == 0) {
            sheet->setStep(1);
            sheet->setMessage(PasswordResetForm::tr("Code sent to %1").arg(email), false);
        } else {
            sheet->setStep(2);
        }
    }
};

PasswordResetForm::PasswordResetForm(QObject *parent) : QObject(parent)
{
    // canSubmit and submitLabel are computed, not stored, and both notify through
    // canSubmitChanged. Whatever they read must therefore be forwarded here or in setForm().
    connect(this, &PasswordResetForm::stepChanged, this, &PasswordResetForm::canSubmitChanged);
    connect(this, &PasswordResetForm::codeChanged, this, &PasswordResetForm::canSubmitChanged);
    connect(this, &PasswordResetForm::newPasswordChanged, this, &PasswordResetForm::canSubmitChanged);
    connect(this, &PasswordResetForm::busyChanged, this, &PasswordResetForm::canSubmitChanged);
}

void PasswordResetForm::setForm(SignInForm *form)
{
    if (m_form == form)
        return;
    if (m_form)
        disconnect(m_form, nullptr, this, nullptr);
    m_form = form;
    if (form) {
        connect(form, &SignInForm::busyChanged, this, &PasswordResetForm::busyChanged);
        connect(form, &SignInForm::emailChanged, this, &PasswordResetForm::canSubmitChanged);
    }
    Q_EMIT formChanged();
    // The new form may differ in its flag and e-mail. busyChanged also raises canSubmitChanged
    // through the constructor's connection, so both are read again.
    Q_EMIT busyChanged();
}

void PasswordResetForm::setCode(const QString &value)
{
    if (m_code == value)
        return;
    m_code = value;
    Q_EMIT codeChanged();
}

void PasswordResetForm::setNewPassword(const QString &value)
{
    if (m_newPassword == value)
        return;
    m_newPassword = value;
    Q_EMIT newPasswordChanged();
}

void PasswordResetForm::setStep(int step)
{
    if (m_step == step)
        return;
    m_step = step;
    Q_EMIT stepChanged();
}

void PasswordResetForm::setMessage(const QString &text, bool isError)
{
    if (m_message == text && m_messageIsError == isError)
        return;
    m_message = text;
    m_messageIsError = isError;
    Q_EMIT messageChanged();
}

void PasswordResetForm::requestFailed(std::exception_ptr error)
{
    setMessage(forgotErrorText(error), true);
}

bool PasswordResetForm::canSubmit() const
{
    if (!m_form || m_form->busy())
        return false;
    if (m_step == 0)
        return m_form->emailValid();
    if (m_step == 1)
        return m_code.size() >= 6 && m_newPassword.size() >= 6;
    return true;
}

QString PasswordResetForm::submitLabel() const
{
    if (busy())
        return tr("Processing…");
    if (m_step == 0)
        return tr("Send code");
    if (m_step == 1)
        return tr("Reset password");
    return tr("Sign in");
}

void PasswordResetForm::open()
{
    setStep(0);
    setCode(QString());
    setNewPassword(QString());
    setMessage(QString(), false);
}

void PasswordResetForm::submit()
{
    if (!canSubmit())
        return;
    // Past step 1 there is nothing to send; the button just asks the owner to close the sheet.
    if (m_step != 0 && m_step != 1) {
        Q_EMIT closeRequested();
        return;
    }
    const QPointer<AppModel> model = m_form->model();
    // Checked before the flag is set, since only the coroutine clears it and none would be
    // started.
    if (!model)
        return;
    m_form->setBusy(true);
    setMessage(QString(), false);
    // Dropping the task does not stop it: a QCoro coroutine starts at once and runs on after its
    // task object is gone.
    [[maybe_unused]] auto task =
        PasswordResetTasks::run(this, m_form, model, m_step, false, normalizedEmail(m_form->email()),
                                trimSpacesAndTabs(m_code), m_newPassword);
}

void PasswordResetForm::resend()
{
    // Works at step 1 only and needs neither code nor password, so it can be used while
    // canSubmit() is false.
    if (!m_form || m_form->busy() || m_step != 1)
        return;
    const QPointer<AppModel> model = m_form->model();
    if (!model)
        return;
    m_form->setBusy(true);
    setMessage(QString(), false);
    [[maybe_unused]] auto task = PasswordResetTasks::run(
        this, m_form, model, m_step, true, normalizedEmail(m_form->email()), QString(), QString());
}

} // namespace tanviro
