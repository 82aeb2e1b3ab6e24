/*
 * Holds the sign-in form's state and starts its requests. submit() and googleTap() check the
 * state, set the busy flag and launch a coroutine that holds only weak pointers to the form, so
 * the form may vanish during a request. Results are not returned to the form: the model signs in
 * or records an error, and errorText() reads that error back. The coroutines clear the flag at the
 * end, which lets the next action start.
 */
#include "auth/sign_in_form.h"

#include "auth/auth_rules.h"
#include "state/app_model.h"
#include "text/search_text.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace tanviro {

namespace {

// The texts are taken by value, so edits made while the request runs do not change what is sent.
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
    // The form may have been destroyed during the await, so it is looked up again through the weak
    // pointer.
    if (form)
        form->setBusy(false);
}

// Google in the browser, then the service with the credential. A cancelled
// flow ends quietly; any other failure goes to the error line.
QCoro::Task<void> runGoogleSignIn(QPointer<SignInForm> form, QPointer<SocialAuth> auth,
                                  QPointer<AppModel> model)
{
    // At most one of the two gets a value. After a cancelled flow both stay empty, so neither
    // branch below runs and only the flags are cleared.
    std::optional<SocialCredential> credential;
    std::optional<QString> failure;
    try {
        auto flow = auth->signInGoogle();
        credential = co_await flow;
    } catch (const SocialAuthError &error) {
        if (error.kind() != SocialAuthError::Kind::cancelled)
            failure = error.description();
    }
    // A screen that went away (the learner signed in otherwise) takes no outcome.
    if (!form)
        co_return;
    // The browser part is over, so cancelGoogle() has no effect from here on, while busy stays set
    // until the service has answered.
    form->setGoogleWaiting(false);
    if (credential && model) {
        auto call = model->loginOAuth(credential->provider, credential->email, credential->name,
                                      credential->identityToken, credential->avatarUrl);
        co_await call;
    } else if (failure && model) {
        model->setAuthError(*failure);
    }
    // Checked a second time because the service call above is another await that the form may not
    // outlive.
    if (form)
        form->setBusy(false);
}

} // namespace

SignInForm::SignInForm(QObject *parent) : QObject(parent)
{
    // canSubmit and submitLabel are computed from other fields, so each field they read must pass
    // its change on here.
    connect(this, &SignInForm::busyChanged, this, &SignInForm::canSubmitChanged);
    connect(this, &SignInForm::busyChanged, this, &SignInForm::submitLabelChanged);
    connect(this, &SignInForm::emailChanged, this, &SignInForm::canSubmitChanged);
    connect(this, &SignInForm::passwordChanged, this, &SignInForm::canSubmitChanged);
    connect(this, &SignInForm::isRegisterChanged, this, &SignInForm::submitLabelChanged);
}

SignInForm::~SignInForm()
{
    cancelGoogle();
}

void SignInForm::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    // Only the link to the old model's error is cut. Before the first model the handle is empty,
    // and disconnecting that does nothing.
    disconnect(m_errorConnection);
    m_model = model;
    if (model)
        m_errorConnection = connect(model, &AppModel::authErrorChanged, this, &SignInForm::errorTextChanged);
    Q_EMIT modelChanged();
    // Sent even for a null model, as the error line then turns empty.
    Q_EMIT errorTextChanged();
}

void SignInForm::setSocialAuth(SocialAuth *auth)
{
    if (m_socialAuth == auth)
        return;
    m_socialAuth = auth;
    Q_EMIT socialAuthChanged();
}

void SignInForm::setGoogleWaiting(bool value)
{
    if (m_googleWaiting == value)
        return;
    m_googleWaiting = value;
    Q_EMIT googleWaitingChanged();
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
    // A plain flag, not a counter: a single setBusy(false) ends the busy state whoever set it.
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
    // The password goes out exactly as typed, blanks included, unlike the e-mail and the name.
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
    // A missing SocialAuth counts as not configured. This is decided before the flags are set, so
    // the fallback sheet finds the form free.
    if (!m_socialAuth || !m_socialAuth->isGoogleConfigured()) {
        Q_EMIT socialSheetRequested(QStringLiteral("google"));
        return;
    }
    // Both flags precede the call, because the coroutine runs at once up to its first suspension
    // and clears them itself when it ends.
    setBusy(true);
    setGoogleWaiting(true);
    [[maybe_unused]] auto task = runGoogleSignIn(this, m_socialAuth, m_model);
}

void SignInForm::cancelGoogle()
{
    // The flags are left alone here; the coroutine clears them once the cancelled flow returns.
    if (m_googleWaiting && m_socialAuth)
        m_socialAuth->cancel();
}

} // namespace tanviro
