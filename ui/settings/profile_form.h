#pragma once

#include "settings/account_form.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The profile page's form: the display name and target level being edited.
// load() fills the fields from the signed-in account; save() sends the
// trimmed name and the level.
class ProfileForm : public tanviro::AccountForm
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(QStringList levels READ levels CONSTANT)

public:
    explicit ProfileForm(QObject *parent = nullptr);

    const QString &name() const { return m_name; }
    void setName(const QString &name);
    const QString &level() const { return m_level; }
    void setLevel(const QString &level);
    bool canSave() const;
    static QStringList levels();

    // The account's name and target level; empty and "N5" with nobody signed in.
    Q_INVOKABLE void load();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void nameChanged();
    void levelChanged();
    void canSaveChanged();

private:
    QString m_name;
    QString m_level = QStringLiteral("N5");
};

} // namespace tanviro
