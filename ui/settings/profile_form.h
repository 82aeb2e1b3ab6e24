#pragma once

#include "state/app_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The profile page's form: the display name and target level being edited,
// the busy flag and the message of a failed save. load() fills the fields
// from the signed-in account; save() sends the trimmed name and the level and
// signals `saved` when the service took them.
//
// GUI thread only. A save outlives the page; it writes the form only while
// the form still exists.
class ProfileForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(QStringList levels READ levels CONSTANT)

public:
    explicit ProfileForm(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    const QString &name() const { return m_name; }
    void setName(const QString &name);
    const QString &level() const { return m_level; }
    void setLevel(const QString &level);
    bool saving() const { return m_saving; }
    void setSaving(bool value);
    const QString &errorText() const { return m_errorText; }
    void setErrorText(const QString &text);
    bool canSave() const;
    static QStringList levels();

    // The account's name and target level; empty and "N5" with nobody signed in.
    Q_INVOKABLE void load();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void modelChanged();
    void nameChanged();
    void levelChanged();
    void savingChanged();
    void errorTextChanged();
    void canSaveChanged();
    // The profile was stored: the page closes.
    void saved();

private:
    QPointer<AppModel> m_model;
    QString m_name;
    QString m_level = QStringLiteral("N5");
    bool m_saving = false;
    QString m_errorText;
};

} // namespace tanviro
