#include "auth/sign_in_form.h"

#include "auth/auth_rules.h"
#include "state/app_model.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace tanviro {

namespace {

QCoro::Task<void> runSignIn(QPointer<SignInForm> form, QPointer<AppModel> model, bool isRegister,
                            QString email, QString password, QString name)
{
    if (isRegister) {
        auto call = model->registerAccount(email, password, name);
        co_await call;
    } else {
        auto call = model->login(email, password);
        co_await call;
    }
    if (form)
        form->setBusy(false);
}

} // namespace

SignInForm::SignInForm(QObject *parent) : QObject(parent)
{
    connect(this, &SignInForm::busyChanged, this, &SignInForm::canSubmitChanged);
    connect(this, &SignInForm::busyChanged, this, &SignInForm::submitLabelChanged);
    connect(this, &SignInForm::emailChanged, this, &SignInForm::canSubmitChanged);
    connect(this, &SignInForm::passwordChanged, this, &SignInForm::canSubmitChanged);
    connect(this, &SignInForm::isRegisterChanged, this, &SignInForm::submitLabelChanged);
}

void SignInForm::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    disconnect(m_errorConnection);
    m_model = model;
    if (model)
        m_errorConnection = connect(model, &AppModel::authErrorChanged, this, &SignInForm::errorTextChanged);
    Q_EMIT modelChanged();
    Q_EMIT errorTextChanged();
}

void SignInForm::setIsRegister(bool value)
{
    if (m_isRegister == value)
        return;
    m_isRegister = value;
    Q_EMIT isRegisterChanged();
}

void SignInForm::setEmail(const QString &value)
{
    if (m_email == value)
        return;
    m_email = value;
    Q_EMIT emailChanged();
}

void SignInForm::setPassword(const QString &value)
{
    if (m_password == value)
        return;
    m_password = value;
    Q_EMIT passwordChanged();
}

void SignInForm::setName(const QString &value)
{
    if (m_name == value)
        return;
    m_name = value;
    Q_EMIT nameChanged();
}

void SignInForm::setBusy(bool value)
{
    if (m_busy == value)
        return;
    m_busy = value;
    Q_EMIT busyChanged();
}

bool SignInForm::emailValid() const
{
    return isValidEmail(m_email);
}

QString SignInForm::submitLabel() const
{
    if (m_busy)
        return tr("Processing…");
    return m_isRegister ? tr("Create account") : tr("Sign in");
}

QString SignInForm::errorText() const
{
    return m_model ? m_model->authErrorText() : QString();
}

void SignInForm::submit()
{
    if (m_busy || !m_model || !emailValid() || m_password.isEmpty())
        return;
    setBusy(true);
    [[maybe_unused]] auto task = runSignIn(this, m_model, m_isRegister, normalizedEmail(m_email), m_password,
                                           trimSpacesAndTabs(m_name));
}

void SignInForm::appleTap()
{
    if (m_model)
        m_model->setAuthError(std::nullopt);
    Q_EMIT socialSheetRequested(QStringLiteral("apple"));
}

void SignInForm::googleTap()
{
    if (m_busy)
        return;
    if (m_model)
        m_model->setAuthError(std::nullopt);
    Q_EMIT socialSheetRequested(QStringLiteral("google"));
}

} // namespace tanviro
