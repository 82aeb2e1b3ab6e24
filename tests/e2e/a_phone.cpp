#include "a_phone.h"

namespace tanviro::e2e {

namespace {

const QString kPhoneId = QStringLiteral("phone-1");
const QString kPhoneType = QStringLiteral("ios");

} // namespace

QCoro::Task<void> signInFromAPhone(TanviroAPI &api, QString email, QString password)
{
    auto signingIn = api.login(email, password, kPhoneId, kPhoneType, QStringLiteral("phone"),
                               QStringLiteral("iOS"), false);
    const UserDTO user = co_await signingIn;
    api.setSessionToken(user.sessionToken);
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
