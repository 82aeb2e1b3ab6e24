#pragma once

#include "settings/account_form.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The password page's form: the current password and the new one twice.
// Save is possible while the entries pass the password rule; save() sends
// them exactly as typed (on success the model has signed the learner out).
// The passwords are never logged or stored.
class PasswordForm : public tanviro::AccountForm
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString oldPassword READ oldPassword WRITE setOldPassword NOTIFY entriesChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY entriesChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY entriesChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)

public:
    explicit PasswordForm(QObject *parent = nullptr);

    const QString &oldPassword() const { return m_old; }
    void setOldPassword(const QString &text);
    const QString &newPassword() const { return m_new; }
    void setNewPassword(const QString &text);
    const QString &confirmation() const { return m_confirmation; }
    void setConfirmation(const QString &text);
    bool canSave() const;

    Q_INVOKABLE void save();

Q_SIGNALS:
    void entriesChanged();
    void canSaveChanged();

private:
    void setEntry(QString &entry, const QString &text);

    QString m_old;
    QString m_new;
    QString m_confirmation;
};

} // namespace tanviro
