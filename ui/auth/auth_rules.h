#pragma once

#include <QString>

#include <exception>

namespace tanviro {

// The sign-in e-mail rule: trimmed of spaces and tabs, then lower-cased.
QString normalizedEmail(const QString &text);
// Whether the normalised address is one or more of A-Z 0-9 . _ % + -, "@",
// one or more of A-Z 0-9 . -, a dot and two or more letters A-Z.
bool isValidEmail(const QString &text);

// The verification code as typed: the first six decimal digits of any script,
// each as its ASCII digit; other numerals, letters and signs are dropped.
QString filterVerificationCode(const QString &text);

// The body of a failed call's HTTP error reply (the service's own words);
// empty for an error without a body and for any other failure.
QString serviceErrorBody(std::exception_ptr error);

// The message of a failed verification: the service's reply body when it is
// an HTTP error with a body, else a plea to check the connection.
QString verificationErrorText(std::exception_ptr error);

// The status line of a failed password-reset request.
QString forgotErrorText(std::exception_ptr error);

} // namespace tanviro
