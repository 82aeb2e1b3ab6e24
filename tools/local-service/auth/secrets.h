#pragma once

// Password digests, session tokens and one-time codes of the stand-in.

#include <QByteArray>
#include <QString>

namespace tanviro::service {

struct PasswordDigest
{
    QByteArray hash;
    QByteArray salt;
    int rounds = 0;
};

// A salted PBKDF2-SHA256 digest of `password` with a fresh random salt.
PasswordDigest digestPassword(const QString &password);
// Whether `password` gives `digest` again (compared in constant time).
bool passwordMatches(const QString &password, const PasswordDigest &digest);

// A new session token: 32 random bytes from the system generator, as
// base64url text without padding.
QString newSessionToken();
// What the database keeps of a token: its SHA-256.
QByteArray tokenHash(const QString &token);

// A new six-digit one-time code, zero-padded.
QString newOneTimeCode();

} // namespace tanviro::service
