#include "settings/profile_form.h"

#include "settings/failure_text.h"
#include "settings/settings_rules.h"

#include <QCoro/QCoroTask>

namespace tanviro {

namespace {

QCoro::Task<void> runSave(QPointer<ProfileForm> form, QPointer<AppModel> model, QString name, QString level)
{
    std::optional<QString> failure;
    if (model) {
        auto updating = failureText(model->updateProfile(name, level));
        failure = co_await updating;
    }
    if (!form)
        co_return;
    if (failure)
        form->setErrorText(*failure);
    else
        Q_EMIT form->saved();
    if (form)
        form->setSaving(false);
}

} // namespace

ProfileForm::ProfileForm(QObject *parent) : QObject(parent)
{
    connect(this, &ProfileForm::nameChanged, this, &ProfileForm::canSaveChanged);
    connect(this, &ProfileForm::savingChanged, this, &ProfileForm::canSaveChanged);
}

void ProfileForm::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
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

void ProfileForm::setSaving(bool value)
{
    if (m_saving == value)
        return;
    m_saving = value;
    Q_EMIT savingChanged();
}

void ProfileForm::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

bool ProfileForm::canSave() const
{
    return !m_saving && !trimmedProfileName(m_name).isEmpty();
}

QStringList ProfileForm::levels()
{
    return {QStringLiteral("N5"), QStringLiteral("N4"), QStringLiteral("N3"), QStringLiteral("N2"),
            QStringLiteral("N1")};
}

void ProfileForm::load()
{
    const auto &user = m_model ? m_model->user() : std::nullopt;
    setName(user ? user->name : QString());
    setLevel(user ? user->targetLevel : QStringLiteral("N5"));
}

void ProfileForm::save()
{
    if (!canSave())
        return;
    setSaving(true);
    setErrorText(QString());
    [[maybe_unused]] auto task = runSave(this, m_model, trimmedProfileName(m_name), m_level);
}

} // namespace tanviro
