/*
 * Checks that jwtEmail finds the email claim in a dot-separated token and gives none when there is
 * no such text to read. Tokens are built from literal JSON, with "h" and "s" standing in as header
 * and signature.
 */
#include "platform/account/jwt_claims.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <optional>

namespace tanviro {
namespace {

QString piece(const QByteArray &json, QByteArray::Base64Options options)
{
    return QString::fromLatin1(json.toBase64(options));
}

// JWT pieces use the URL alphabet and drop the trailing '=', so the decoder has to work without
// padding.
QString urlPiece(const QByteArray &json)
{
    return piece(json, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

struct EmailCase
{
    const char *name;
    QString token;
    // nullopt expects no email at all, while an empty QString expects a claim that is present but
    // empty.
    std::optional<QString> email;
};

TEST(JwtEmail, ReadsTheEmailClaimOfThePayload)
{
    // These 36 bytes encode to exactly 48 characters. The 'A' appended in the remainder case makes
    // 49, and 49 % 4 = 1, a length no base64 text can have.
    const QString payload = urlPiece(R"({"email":"an@example.com","sub":"1"})");
    const EmailCase cases[] = {
        {"header, payload, signature", QStringLiteral("h.") + payload + QStringLiteral(".s"),
         "an@example.com"},
        {"no signature piece", QStringLiteral("h.") + payload, "an@example.com"},
        {"empty pieces dropped before the payload", QStringLiteral("h..") + payload, "an@example.com"},
        {"one piece", payload, std::nullopt},
        {"one piece and a trailing dot", payload + QStringLiteral("."), std::nullopt},
        {"remainder 1 gets three '=' and fails", QStringLiteral("h.") + payload + QStringLiteral("A.s"),
         std::nullopt},
        {"number under email", QStringLiteral("h.") + urlPiece(R"({"email":42})"), std::nullopt},
        {"no email member", QStringLiteral("h.") + urlPiece(R"({"name":"An"})"), std::nullopt},
        {"array at the top", QStringLiteral("h.") + urlPiece(R"(["an@example.com"])"), std::nullopt},
        {"not JSON", QStringLiteral("h.") + urlPiece("email=an@example.com"), std::nullopt},
        {"empty email kept", QStringLiteral("h.") + urlPiece(R"({"email":""})"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jwtEmail(c.token), c.email) << c.name;
}

TEST(JwtEmail, UrlAlphabetDecodesLikeTheStandardOne)
{
    // "~~~???" encodes with both '+' and '/' in the standard alphabet.
    const QByteArray json = R"({"email":"an@example.com","x":"~~~???"})";
    const QString standard = piece(json, QByteArray::Base64Encoding);
    // Without both characters the two encodings would be equal and the comparison would prove
    // nothing. The JSON is 39 bytes, a multiple of 3, so padding makes no difference either.
    ASSERT_TRUE(standard.contains(QLatin1Char('+')) && standard.contains(QLatin1Char('/')));
    const QString url = urlPiece(json);
    EXPECT_EQ(jwtClaims(QStringLiteral("h.") + url), jwtClaims(QStringLiteral("h.") + standard));
    EXPECT_EQ(jwtEmail(QStringLiteral("h.") + url), QStringLiteral("an@example.com"));
}

} // namespace
} // namespace tanviro
