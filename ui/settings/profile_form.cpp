/*
 * Edits a copy of the account's name and level: load fills it through the setters, so only real
 * changes emit, and save hands it to the model.
 */
#include "settings/profile_form.h"

#include "settings/settings_rules.h"

namespace tanviro {

ProfileForm::ProfileForm(QObject *parent) : AccountForm(parent)
{
    connect(this, &ProfileForm::nameChanged, this, &ProfileForm::canSaveChanged);
    connect(this, &ProfileForm::savingChanged, this, &ProfileForm::canSaveChanged);
}

void ProfileForm::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

void ProfileForm::setLevel(const QString &level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

bool ProfileForm::canSave() const
{
    // Tests the trimmed name, the one save sends, so a name that trims to nothing cannot be saved.
    // The level has no part in this.
    return !saving() && !trimmedProfileName(m_name).isEmpty();
}

QStringList ProfileForm::levels()
{
    return {QStringLiteral("N5"), QStringLiteral("N4"), QStringLiteral("N3"), QStringLiteral("N2"),
            QStringLiteral("N1")};
}

void ProfileForm::load()
{
    // Having no model takes the same path as having no user, so old entries are replaced by the
    // defaults.
    const auto &user = model() ? model()->user() : std::nullopt;
    setName(user ? user->name : QString());
    setLevel(user ? user->targetLevel : QStringLiteral("N5"));
}

void ProfileForm::save()
{
    if (!canSave() || !model())
        return;
    run(model()->updateProfile(trimmedProfileName(m_name), m_level));
}

} // namespace tanviro
