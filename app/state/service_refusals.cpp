/*
 * Reads an HTTP error's status and text to tell whether another sign-in ended the session, and
 * whether a refused deletion still shows the account exists; the second check builds on the first.
 */
#include "state/service_refusals.h"

#include "api/api_error.h"

namespace tanviro {

bool endedByAnotherSignIn(const APIError &error)
{
    if (error.kind() != APIError::Kind::http || error.status() != 401)
        return false;
    const QString &body = error.message();
    return body.contains(QLatin1String("session_terminated_by_new_device")) ||
           body.contains(QString::fromUtf8("Phiên đăng nhập"));
}

bool deletionRefusedForALivingAccount(const APIError &error)
{
    if (error.kind() != APIError::Kind::http)
        return false;
    const int status = error.status();
    if (status == 400 || endedByAnotherSignIn(error))
        return true;
    // The service checked the proof against the account it holds.
    const QString &body = error.message();
    // A 401 without these words gives false, and so does a 500 that contains them.
    return status >= 400 && status < 500 &&
           (body.contains(QLatin1String("invalid_credentials")) ||
            body.contains(QLatin1String("password_required")));
}

} // namespace tanviro
