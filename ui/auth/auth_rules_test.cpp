/*
 * Pins down the text rules and failure wording of the sign-in screens without a network or a form.
 * The text tests walk tables of UTF-8 literals, decoded with fromUtf8 and handed to the rule under
 * test. The failure tests wrap hand-made errors with ptr(), since the rules take an exception
 * pointer as a catch block would give it. A failed text row prints its input, while a failed error
 * row shows just the two messages.
 */
#include "auth/auth_rules.h"

#include "api/api_error.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

TEST(AuthRulesTest, EmailRule)
{
    // The rows with valid addresses also show that validation normalises first: the second has
    // outer blanks and capitals, yet passes.
    const std::pair<const char *, bool> cases[] = {
        {"an@example.com", true},
        {"  An.Nguyen+jlpt@Example.COM\t", true},
        {"a_b%c-d@sub-1.example.vn", true},
        {"an@example.c", false},
        {"an@example.c0", false},
        {"anexample.com", false},
        {"", false},
        {"   ", false},
        {"\nan@example.com", false}, // line breaks are not trimmed
        {"a@b.cd\n", false},         // nor a final one, as pasted
        {"a@b.cd\r\n", false},
        {"an@exämple.com", false},
        {"an@example.com extra", false},
    };
    for (const auto &[text, valid] : cases)
        EXPECT_EQ(isValidEmail(QString::fromUtf8(text)), valid) << text;
    // Trimming is wider than ASCII: the trailing U+3000, the ideographic space, goes as well.
    EXPECT_EQ(normalizedEmail(QStringLiteral(" \tAn@Example.COM \u3000")), QStringLiteral("an@example.com"));
}

TEST(AuthRulesTest, CodeFilterKeepsSixDecimalDigitsAsAscii)
{
    // Digits count after filtering, not by position: "12a3-45 678" loses "a", "-" and the space,
    // then stops at 6.
    const std::pair<const char *, const char *> cases[] = {
        {"12a3-45 678", "123456"},
        {"0123456789", "012345"},
        {"１２３４５６", "123456"}, // full-width digits from a Japanese IME
        {"٣٤٥", "345"},             // Arabic-Indic digits
        {"½1²2", "12"},             // other numerals are dropped
        {"𝟏𝟐3", "123"},             // digits outside the basic plane
        {"", ""},
    };
    for (const auto &[text, code] : cases)
        EXPECT_EQ(filterVerificationCode(QString::fromUtf8(text)), QString::fromUtf8(code)) << text;
    // A complete code comes back unchanged, so filtering text that is already filtered alters
    // nothing.
    EXPECT_EQ(filterVerificationCode(QStringLiteral("123456")), QStringLiteral("123456"));
}

template <typename E> std::exception_ptr ptr(E e)
{
    return std::make_exception_ptr(e);
}

TEST(AuthRulesTest, ForgotErrorText)
{
    // The rows fix the precedence: "cooldown" in the body wins over the status, so even a 500
    // gives the wait message. The match is case-sensitive, so "Cooldown" with 429 falls through to
    // the status text. Statuses without wording of their own show their number, and failures that
    // are not HTTP replies share one message.
    const std::pair<std::exception_ptr, const char *> cases[] = {
        {ptr(APIError::http(429, QStringLiteral("{\"detail\":\"cooldown\"}"))),
         "Code just sent — wait about 1 minute"},
        {ptr(APIError::http(500, QStringLiteral("cooldown"))), "Code just sent — wait about 1 minute"},
        {ptr(APIError::http(429, QStringLiteral("Cooldown"))),
         "Too many wrong attempts — request a new code"},
        {ptr(APIError::http(429, QString())), "Too many wrong attempts — request a new code"},
        {ptr(APIError::http(400, QString())), "Invalid password (min 6 characters)"},
        {ptr(APIError::http(401, QString())), "Incorrect code — check the email again"},
        {ptr(APIError::http(410, QString())), "Code expired — tap Resend code"},
        {ptr(APIError::http(403, QString())), "Server error (403) — try again later"},
        {ptr(APIError::http(500, QString())), "Server error (500) — try again later"},
        {ptr(APIError::transport(QStringLiteral("offline"))), "Couldn't reach the server — try again"},
        {ptr(APIError::decoding(QStringLiteral("bad"))), "Couldn't reach the server — try again"},
        {ptr(std::runtime_error("other")), "Couldn't reach the server — try again"},
    };
    for (const auto &[error, text] : cases)
        EXPECT_EQ(forgotErrorText(error), QString::fromUtf8(text));
}

TEST(AuthRulesTest, VerificationErrorText)
{
    EXPECT_EQ(verificationErrorText(ptr(APIError::http(400, QStringLiteral("Wrong code")))),
              QStringLiteral("Wrong code"));
    const QString plea = QStringLiteral("Couldn't verify — check your connection and try again.");
    // An HTTP error with an empty body has nothing to show, so it reads the same as a lost
    // connection.
    EXPECT_EQ(verificationErrorText(ptr(APIError::http(400, QString()))), plea);
    EXPECT_EQ(verificationErrorText(ptr(APIError::transport(QStringLiteral("offline")))), plea);
    EXPECT_EQ(verificationErrorText(ptr(std::runtime_error("x"))), plea);
}

} // namespace
} // namespace tanviro
