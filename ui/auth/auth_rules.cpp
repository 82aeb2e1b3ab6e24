/*
 * Cleans and checks what is typed into the account forms, and turns a failed call into a text to
 * show. The error functions all unpack the exception through apiErrorOf and then choose by its
 * kind, message or status. Nothing is kept between calls.
 */
#include "auth/auth_rules.h"

#include "api/api_error.h"
#include "text/search_text.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace tanviro {

namespace {

// An exception_ptr can only be looked into by throwing it again. The error is copied into the
// caller's `holder`, so the returned pointer lives as long as that does. A null pointer or an
// exception of another type gives nullptr.
const APIError *apiErrorOf(const std::exception_ptr &error, std::optional<APIError> &holder)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const APIError &e) {
        holder = e;
        return &*holder;
    } catch (...) {
    }
    return nullptr;
}

} // namespace

QString normalizedEmail(const QString &text)
{
    return trimSpacesAndTabs(text).toLower();
}

bool isValidEmail(const QString &text)
{
    // Anchored at the very ends: "$" alone would let a final line break through.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}")),
        QRegularExpression::CaseInsensitiveOption);
    // The text is normalized first, so spaces around an address do not make it invalid; callers
    // should send the normalized form on.
    return pattern.match(normalizedEmail(text)).hasMatch();
}

QString filterVerificationCode(const QString &text)
{
    QString code;
    for (const char32_t c : text.toUcs4()) {
        if (code.size() == 6)
            break;
        // Takes decimal digits of any script and writes them as ASCII: full-width "１２-３" becomes
        // "123". Fewer than six digits are returned as they are, so the length is left to the
        // caller.
        if (QChar::category(c) == QChar::Number_DecimalDigit)
            code.append(QChar(char16_t(u'0' + QChar::digitValue(c))));
    }
    return code;
}

QString serviceErrorBody(std::exception_ptr error)
{
    std::optional<APIError> holder;
    const APIError *api = apiErrorOf(error, holder);
    // Other kinds of error give an empty text, which verificationErrorText takes as its cue for
    // the connection message.
    return api && api->kind() == APIError::Kind::http ? api->message() : QString();
}

QString verificationErrorText(std::exception_ptr error)
{
    const QString body = serviceErrorBody(error);
    if (!body.isEmpty())
        return body;
    return QCoreApplication::translate("EmailVerification",
                                       "Couldn't verify — check your connection and try again.");
}

QString forgotErrorText(std::exception_ptr error)
{
    std::optional<APIError> holder;
    const APIError *api = apiErrorOf(error, holder);
    if (!api || api->kind() != APIError::Kind::http)
        return QCoreApplication::translate("PasswordReset", "Couldn't reach the server — try again");
    // Tested before the status, because a cooldown answer sent with 429 would otherwise be shown
    // as too many wrong attempts.
    if (api->message().contains(QLatin1String("cooldown")))
        return QCoreApplication::translate("PasswordReset", "Code just sent — wait about 1 minute");
    switch (api->status()) {
    case 400:
        return QCoreApplication::translate("PasswordReset", "Invalid password (min 6 characters)");
    case 401:
        return QCoreApplication::translate("PasswordReset", "Incorrect code — check the email again");
    case 410:
        return QCoreApplication::translate("PasswordReset", "Code expired — tap Resend code");
    case 429:
        return QCoreApplication::translate("PasswordReset", "Too many wrong attempts — request a new code");
    default:
        return QCoreApplication::translate("PasswordReset", "Server error (%1) — try again later")
            .arg(api->status());
    }
}

} // namespace tanviro
