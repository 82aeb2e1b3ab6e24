/*
 * Keeps three password entries behind one shared setter, so an unchanged text emits nothing, and
 * lets the entries and the busy flag decide together whether saving is possible.
 */
#include "settings/password_form.h"

#include "settings/settings_rules.h"

namespace tanviro {

PasswordForm::PasswordForm(QObject *parent) : AccountForm(parent)
{
    // canSave is computed from the entries and saving(), so a change of either must announce it,
    // or bindings keep a stale value.
    connect(this, &PasswordForm::entriesChanged, this, &PasswordForm::canSaveChanged);
    connect(this, &PasswordForm::savingChanged, this, &PasswordForm::canSaveChanged);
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

bool PasswordForm::canSave() const
{
    return !saving() && passwordChangeAcceptable(m_old, m_new, m_confirmation);
}

void PasswordForm::save()
{
    // QML can call save at any time, so the rule is checked again here.
    if (!canSave() || !model())
        return;
    run(model()->changePassword(m_old, m_new));
}

} // namespace tanviro
