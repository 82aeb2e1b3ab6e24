/*
 * Sends a typed address to AppModel::loginOAuth without a token and asks for the sheet to close
 * once a user is signed in. Busy state and error text live in the attached SignInForm, and this
 * object only relays them, so a form with a model must be set before submit() does anything. The
 * provider string picks the wording and goes along with the request.
 */
#include "auth/social_email_form.h"

#include "auth/auth_rules.h"
#include "state/app_model.h"
#include "text/search_text.h"

#include <QCoro/QCoroTask>

namespace tanviro {

namespace {

bool isApple(const QString &provider)
{
    return provider == QLatin1String("apple");
}

// The arguments are taken by value and the objects as QPointers because the sheet, form or model
// may be destroyed while the login is awaited. The model is used unchecked before the first
// suspension, so the caller must pass a live one.
QCoro::Task<void> runSocialSignIn(QPointer<SocialEmailForm> sheet, QPointer<SignInForm> form,
                                  QPointer<AppModel> model, QString provider, QString email,
                                  std::optional<QString> name)
{
    auto call = model->loginOAuth(provider, email, name, std::nullopt, std::nullopt);
    co_await call;
    if (form)
        form->setBusy(false);
    // Without a signed-in user the sheet stays open, so the learner can read the error and try
    // again.
    if (sheet && model && model->isLoggedIn())
        Q_EMIT sheet->closeRequested();
}

} // namespace

SocialEmailForm::SocialEmailForm(QObject *parent) : QObject(parent)
{
    connect(this, &SocialEmailForm::emailChanged, this, &SocialEmailForm::canSubmitChanged);
    connect(this, &SocialEmailForm::busyChanged, this, &SocialEmailForm::canSubmitChanged);
}

void SocialEmailForm::setForm(SignInForm *form)
{
    if (m_form == form)
        return;
    if (m_form)
        disconnect(m_form, nullptr, this, nullptr);
    m_form = form;
    if (form) {
        connect(form, &SignInForm::busyChanged, this, &SocialEmailForm::busyChanged);
        connect(form, &SignInForm::errorTextChanged, this, &SocialEmailForm::errorTextChanged);
    }
    Q_EMIT formChanged();
    // Both values are read through the form, so swapping it can change them; busyChanged also
    // refreshes canSubmit through the constructor's connection.
    Q_EMIT busyChanged();
    Q_EMIT errorTextChanged();
}

void SocialEmailForm::setProvider(const QString &value)
{
    if (m_provider == value)
        return;
    m_provider = value;
    Q_EMIT providerChanged();
}

void SocialEmailForm::setEmail(const QString &value)
{
    if (m_email == value)
        return;
    m_email = value;
    Q_EMIT emailChanged();
}

void SocialEmailForm::setName(const QString &value)
{
    if (m_name == value)
        return;
    m_name = value;
    Q_EMIT nameChanged();
}

bool SocialEmailForm::canSubmit() const
{
    return !busy() && isValidEmail(m_email);
}

QString SocialEmailForm::title() const
{
    return isApple(m_provider) ? tr("Sign in with Apple") : tr("Sign in with Google");
}

QString SocialEmailForm::emailTitle() const
{
    return isApple(m_provider) ? tr("Email Apple ID / iCloud") : tr("Gmail address");
}

QString SocialEmailForm::note() const
{
    return tr("Tanviro syncs across 4 platforms. No password needed when signing in with %1.")
        .arg(isApple(m_provider) ? QStringLiteral("Apple ID") : QStringLiteral("Google"));
}

void SocialEmailForm::submit()
{
    // With no form busy() is false, so a valid address alone passes canSubmit(); the form and its
    // model need their own checks.
    if (!canSubmit() || !m_form || !m_form->model())
        return;
    m_form->setBusy(true);
    const QString name = trimSpacesAndTabs(m_name);
    [[maybe_unused]] auto task =
        runSocialSignIn(this, m_form, m_form->model(), m_provider, normalizedEmail(m_email),
                        name.isEmpty() ? std::nullopt : std::optional<QString>(name));
}

} // namespace tanviro
