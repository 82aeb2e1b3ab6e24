/*
 * Plays the learner's other devices against the service, for tests that need something to happen
 * away from this computer. The sign-ins share one coroutine and differ in the device they
 * describe. Sign-in and registration leave the new session token on the given `api`, which must
 * outlive the returned task.
 */
#include "a_phone.h"

namespace tanviro::e2e {

namespace {

// Shared by sign-in, registration and push, so that they name the same device.
const QString kPhoneId = QStringLiteral("phone-1");
const QString kPhoneType = QStringLiteral("ios");

struct Device
{
    QString id;
    QString type;
    QString name;
    QString os;
    bool replacesOthers; // ends the sessions of the account's other devices of its kind
};

// The texts and the device are taken by value because the coroutine resumes after its caller's
// locals are gone.
QCoro::Task<void> signInFrom(TanviroAPI &api, QString email, QString password, Device device)
{
    auto signingIn =
        api.login(email, password, device.id, device.type, device.name, device.os, device.replacesOthers);
    // A failed login throws here, before the token on `api` is replaced.
    const UserDTO user = co_await signingIn;
    api.setSessionToken(user.sessionToken);
}

} // namespace

QCoro::Task<void> signInFromAPhone(TanviroAPI &api, QString email, QString password)
{
    const Device phone{kPhoneId, kPhoneType, QStringLiteral("phone"), QStringLiteral("iOS"), false};
    return signInFrom(api, std::move(email), std::move(password), phone);
}

QCoro::Task<void> registerFromAPhone(TanviroAPI &api, QString email, QString password, QString name)
{
    auto registering = api.registerAccount(email, password, name, QStringLiteral("N5"), kPhoneId, kPhoneType,
                                           QStringLiteral("phone"), QStringLiteral("iOS"), false);
    const UserDTO user = co_await registering;
    // Set before the code is requested, so the two calls below run with the new session on `api`.
    api.setSessionToken(user.sessionToken);
    auto sending = api.sendVerificationCode(email);
    const std::optional<QString> code = co_await sending;
    // Without a code an empty text is sent, leaving the refusal to the service.
    auto confirming = api.verifyEmailCode(email, code.value_or(QString()));
    co_await confirming;
}

QCoro::Task<void> signInFromAnotherComputer(TanviroAPI &api, QString email, QString password)
{
    // The kind the application signs in as, and as forcefully.
    const Device computer{QStringLiteral("computer-2"), QStringLiteral("macos"),
                          QStringLiteral("another computer"), QStringLiteral("Linux"), true};
    // Not a coroutine itself: it hands back the task of signInFrom, which holds its own copy of
    // `computer`.
    return signInFrom(api, std::move(email), std::move(password), computer);
}

SyncPushRequest pushFromAPhone(const QString &email)
{
    SyncPushRequest request;
    request.clientId = kPhoneId;
    request.userId = email;
    request.deviceId = kPhoneId;
    request.deviceType = kPhoneType;
    return request;
}

} // namespace tanviro::e2e
