/*
 * Derives password digests, checks passwords against them, and makes the random tokens and codes.
 * digestPassword draws a salt and stores it with the round count beside the hash; passwordMatches
 * reruns derive with those stored values, so a digest made with another round count can still be
 * checked. tokenHash uses no salt, so equal tokens give equal hashes.
 */
#include "auth/secrets.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace tanviro::service {

namespace {

constexpr int passwordRounds = 20000;
constexpr int digestLength = 32;

QByteArray randomBytes(int count)
{
    // count must be a multiple of four, because the generator writes whole quint32 words: 16 bytes
    // are four words, 32 are eight.
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                         reinterpret_cast<quint32 *>(bytes.data() + count));
    return bytes;
}

QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds,
                                              digestLength);
}

} // namespace

PasswordDigest digestPassword(const QString &password)
{
    PasswordDigest digest;
    digest.salt = randomBytes(16);
    digest.rounds = passwordRounds;
    digest.hash = derive(password, digest.salt, digest.rounds);
    return digest;
}

bool passwordMatches(const QString &password, const PasswordDigest &digest)
{
    if (digest.rounds <= 0 || digest.hash.isEmpty())
        return false;
    const QByteArray candidate = derive(password, digest.salt, digest.rounds);
    if (candidate.size() != digest.hash.size())
        return false;
    unsigned char difference = 0;
    // Differences are gathered with OR over the full length, with no exit at the first mismatch.
    for (qsizetype i = 0; i < candidate.size(); ++i)
        difference |= static_cast<unsigned char>(candidate[i] ^ digest.hash[i]);
    return difference == 0;
}

QString newSessionToken()
{
    return QString::fromLatin1(
        randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray tokenHash(const QString &token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

QString newOneTimeCode()
{
    // bounded gives 0 to 999999, so 42 becomes "000042".
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

} // namespace tanviro::service
