#include "settings/password_form.h"

#include "settings/failure_text.h"
#include "settings/settings_rules.h"

#include <QCoro/QCoroTask>

namespace tanviro {

namespace {

QCoro::Task<void> runChange(QPointer<PasswordForm> form, QPointer<AppModel> model, QString oldPassword,
                            QString newPassword)
{
    std::optional<QString> failure;
    if (model) {
        auto changing = failureText(model->changePassword(oldPassword, newPassword));
        failure = co_await changing;
    }
    if (!form)
        co_return;
    if (failure)
        form->setErrorText(*failure);
    else
        Q_EMIT form->changed();
    if (form)
        form->setSaving(false);
}

} // namespace

PasswordForm::PasswordForm(QObject *parent) : QObject(parent)
{
    connect(this, &PasswordForm::entriesChanged, this, &PasswordForm::canSaveChanged);
    connect(this, &PasswordForm::savingChanged, this, &PasswordForm::canSaveChanged);
}

void PasswordForm::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void PasswordForm::setEntry(QString &entry, const QString &text)
{
    if (entry == text)
        return;
    entry = text;
    Q_EMIT entriesChanged();
}

void PasswordForm::setOldPassword(const QString &text)
{
    setEntry(m_old, text);
}

void PasswordForm::setNewPassword(const QString &text)
{
    setEntry(m_new, text);
}

void PasswordForm::setConfirmation(const QString &text)
{
    setEntry(m_confirmation, text);
}

void PasswordForm::setSaving(bool value)
{
    if (m_saving == value)
        return;
    m_saving = value;
    Q_EMIT savingChanged();
}

void PasswordForm::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

bool PasswordForm::canSave() const
{
    return !m_saving && passwordChangeAcceptable(m_old, m_new, m_confirmation);
}

void PasswordForm::save()
{
    if (!canSave())
        return;
    setSaving(true);
    setErrorText(QString());
    [[maybe_unused]] auto task = runChange(this, m_model, m_old, m_new);
}

} // namespace tanviro
