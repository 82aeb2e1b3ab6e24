#pragma once

#include "state/app_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The password page's form: the current password, the new one twice, the
// busy flag and the message of a failed change. Save is possible while the
// entries pass the password rule; save() sends them exactly as typed and
// signals `changed` when the service took them (the model has then signed
// the learner out).
//
// GUI thread only. A change outlives the page; it writes the form only while
// the form still exists. The passwords are never logged or stored.
class PasswordForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString oldPassword READ oldPassword WRITE setOldPassword NOTIFY entriesChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY entriesChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY entriesChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)

public:
    explicit PasswordForm(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    const QString &oldPassword() const { return m_old; }
    void setOldPassword(const QString &text);
    const QString &newPassword() const { return m_new; }
    void setNewPassword(const QString &text);
    const QString &confirmation() const { return m_confirmation; }
    void setConfirmation(const QString &text);
    bool saving() const { return m_saving; }
    void setSaving(bool value);
    const QString &errorText() const { return m_errorText; }
    void setErrorText(const QString &text);
    bool canSave() const;

    Q_INVOKABLE void save();

Q_SIGNALS:
    void modelChanged();
    void entriesChanged();
    void savingChanged();
    void errorTextChanged();
    void canSaveChanged();
    // The password was changed: the page closes.
    void changed();

private:
    void setEntry(QString &entry, const QString &text);

    QPointer<AppModel> m_model;
    QString m_old;
    QString m_new;
    QString m_confirmation;
    bool m_saving = false;
    QString m_errorText;
};

} // namespace tanviro
