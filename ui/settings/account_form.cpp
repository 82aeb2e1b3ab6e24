/*
 * Runs a change for an account page as a detached coroutine and reports its end through the form's
 * busy flag, error text and done().
 */
#include "settings/account_form.h"

#include "settings/failure_text.h"

namespace tanviro {

namespace {

QCoro::Task<void> runChange(QPointer<AccountForm> form, QCoro::Task<void> change)
{
    auto outcome = failureText(std::move(change));
    const std::optional<QString> failure = co_await outcome;
    if (!form)
        co_return;
    if (failure)
        form->setErrorText(*failure);
    else
        Q_EMIT form->done();
    // Checked again because a slot of done() may have destroyed the form.
    if (form)
        form->setSaving(false);
}

} // namespace

void AccountForm::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void AccountForm::setSaving(bool value)
{
    if (m_saving == value)
        return;
    m_saving = value;
    Q_EMIT savingChanged();
}

void AccountForm::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

void AccountForm::run(QCoro::Task<void> change)
{
    // Set before the coroutine starts: it runs at once up to its first suspension, and a change
    // that ends there must find the flag already set to clear it.
    setSaving(true);
    setErrorText(QString());
    [[maybe_unused]] auto task = runChange(this, std::move(change));
}

} // namespace tanviro
