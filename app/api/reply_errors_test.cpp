/*
 * Tests how replies become values or errors, and how those errors read, on replies built in
 * memory. A small record with one required key stands for the real ones, and errorOf turns a
 * thrown APIError into a value whose kind, status and message can be compared. Further tests cover
 * the cutting of error bodies, the prefixes of the error texts and replies that report a refusal
 * under a 2xx status.
 */
#include "api/api_error.h"
#include "api/reply_decoding.h"
#include "api/testing/qt_printers.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using tanviro::APIError;
using tanviro::HttpReply;
namespace decoding = tanviro::replydecoding;

namespace {

// A minimal strict reply record: {"status": text}, required.
struct StatusProbe
{
    std::string status;
    // Throws a plain std::runtime_error on purpose of none but the general kind, so the decoding
    // errors seen below come from the conversion in rethrowAsDecoding.
    static StatusProbe fromJson(const nlohmann::json &json)
    {
        if (!json.is_object() || !json.contains("status") || !json["status"].is_string())
            throw std::runtime_error("status missing");
        return {json["status"].get<std::string>()};
    }
};

HttpReply reply(int status, QByteArray body)
{
    return HttpReply{status, {}, std::move(body)};
}

// Catches APIError alone; an exception of another type escapes and fails the test that called it.
template <typename F> APIError errorOf(F &&call)
{
    try {
        call();
    } catch (const APIError &error) {
        return error;
    }
    ADD_FAILURE() << "no APIError thrown";
    // A value is still needed after the failure has been recorded.
    return APIError::transport(QString());
}

} // namespace

TEST(ReplyDecoding, StatusDecidesBeforeTheBodyIsRead)
{
    struct Case
    {
        int status;
        bool ok;
    };
    // The values sit on both sides of the limits: 200 and 299 are the ends of the accepted range,
    // 199 and 300 lie just outside.
    for (const Case c : {Case{200, true}, Case{299, true}, Case{199, false}, Case{300, false},
                         Case{401, false}, Case{500, false}}) {
        SCOPED_TRACE(c.status);
        // The body is valid for every status, so the status alone decides the outcome.
        const HttpReply r = reply(c.status, R"({"status":"ok"})");
        if (c.ok) {
            EXPECT_EQ(decoding::decode<StatusProbe>(r).status, "ok");
        } else {
            const APIError error = errorOf([&] { decoding::decode<StatusProbe>(r); });
            EXPECT_EQ(error.kind(), APIError::Kind::http);
            EXPECT_EQ(error.status(), c.status);
            // The body would have decoded, yet it comes back as raw text, which shows that it was
            // not read as JSON.
            EXPECT_EQ(error.message(), QStringLiteral(R"({"status":"ok"})"));
        }
    }
}

TEST(ReplyDecoding, EmptyBlankAndMalformedBodies)
{
    // Empty body: a record is required by decode, none by decodeMaybeEmpty.
    EXPECT_EQ(errorOf([] { decoding::decode<StatusProbe>(reply(204, {})); }).kind(),
              APIError::Kind::decoding);
    // No bytes at all give none, whether the status is 204 or 200.
    EXPECT_FALSE(decoding::decodeMaybeEmpty<StatusProbe>(reply(204, {})).has_value());
    EXPECT_FALSE(decoding::decodeMaybeEmpty<StatusProbe>(reply(200, {})).has_value());
    // Blanks are not empty; nor is a body that is not JSON or lacks a key.
    for (const QByteArray &body : {QByteArray("   "), QByteArray("{not json"), QByteArray("{}"),
                                   QByteArray("[]"), QByteArray("null")}) {
        SCOPED_TRACE(body.toStdString());
        // The bodies fail at different steps: the blanks and the broken text in the parser, the
        // other three in the record, which wants an object with a text under "status".
        EXPECT_EQ(errorOf([&] { decoding::decodeMaybeEmpty<StatusProbe>(reply(200, body)); }).kind(),
                  APIError::Kind::decoding);
    }
    // An error status with an empty body is still the http error, empty text.
    const APIError error = errorOf([] { decoding::decodeMaybeEmpty<StatusProbe>(reply(500, {})); });
    EXPECT_EQ(error.kind(), APIError::Kind::http);
    EXPECT_EQ(error.status(), 500);
    EXPECT_TRUE(error.message().isEmpty());
}

// Covers lists, optional records and maps of Booleans, where one misfit fails the reply as a
// whole.
TEST(ReplyDecoding, ListsAndOptionalRepliesAreStrict)
{
    EXPECT_TRUE(decoding::decode<std::vector<StatusProbe>>(reply(200, "[]")).empty());
    EXPECT_EQ(
        decoding::decode<std::vector<StatusProbe>>(reply(200, R"([{"status":"a"},{"status":"b"}])")).size(),
        2u);
    // An optional record accepts the JSON value null. This differs from
    // decodeMaybeEmpty<StatusProbe>, which gives none for an empty body but fails on null.
    EXPECT_FALSE(decoding::decode<std::optional<StatusProbe>>(reply(200, "null")).has_value());
    // null is no list; one bad element fails the whole reply.
    EXPECT_EQ(errorOf([] { decoding::decode<std::vector<StatusProbe>>(reply(200, "null")); }).kind(),
              APIError::Kind::decoding);
    // The second element lacks "status", so the good first one is not handed over either.
    EXPECT_EQ(errorOf([] {
                  decoding::decode<std::vector<StatusProbe>>(reply(200, R"([{"status":"a"},{"state":1}])"));
              }).kind(),
              APIError::Kind::decoding);
    EXPECT_EQ(
        errorOf([] { decoding::decodeWith(reply(200, R"({"ok":"yes"})"), decoding::readBooleanMap); }).kind(),
        APIError::Kind::decoding);
    EXPECT_EQ(decoding::decodeWith(reply(200, R"({"ok":true,"x":false})"), decoding::readBooleanMap).size(),
              2u);
}

TEST(ErrorBodyText, KeepsTheFirst300UserPerceivedCharacters)
{
    EXPECT_EQ(tanviro::errorBodyText(QByteArray(1000, 'x')), QString(300, QLatin1Char('x')));

    // 300 multi-byte characters (3 bytes each in UTF-8) stay whole.
    const QString kana = QString(300, QChar(0x3042));
    // The text takes 900 bytes, so a limit counted in bytes would have cut it to 100 characters.
    EXPECT_EQ(tanviro::errorBodyText(kana.toUtf8()), kana);

    // "ệ" written as e + two combining marks is one character of three code
    // points; 301 of them are cut to 300 without splitting one.
    const QString composed = QStringLiteral("e\u0323\u0302");
    QString long301;
    for (int i = 0; i < 301; ++i)
        long301 += composed;
    // The input has 301 * 3 = 903 UTF-16 units. Keeping 300 characters leaves 900 units, which is
    // what left counts.
    EXPECT_EQ(tanviro::errorBodyText(long301.toUtf8()), long301.left(300 * 3));

    // An emoji flag (two code points, four UTF-16 units) counts once.
    const QString flag = QStringLiteral("\U0001F1FB\U0001F1F3");
    QString flags;
    for (int i = 0; i < 300; ++i)
        flags += flag;
    // 300 flags are 1200 UTF-16 units and already fill the limit, so the word after them is
    // dropped in full.
    EXPECT_EQ(tanviro::errorBodyText((flags + QStringLiteral("tail")).toUtf8()), flags);

    // Bytes that are not valid UTF-8 give an empty text as a whole, even though " bad" on its own
    // would be readable.
    EXPECT_EQ(tanviro::errorBodyText(QByteArray("\xff\xfe bad", 6)), QString());
    // A multi-byte character cut off at the very end is invalid UTF-8 too.
    EXPECT_EQ(tanviro::errorBodyText(QByteArray("bad \xe3\x81", 6)), QString());
    EXPECT_EQ(tanviro::errorBodyText({}), QString());
}

TEST(APIErrorText, EachCaseHasItsPrefix)
{
    EXPECT_EQ(APIError::transport(QStringLiteral("Host unreachable")).errorDescription(),
              QStringLiteral("Connection error: Host unreachable"));
    EXPECT_EQ(APIError::http(401, QStringLiteral("session revoked")).errorDescription(),
              QStringLiteral("Error 401: session revoked"));
    // With no message the prefix stays, including its closing space.
    EXPECT_EQ(APIError::http(500, QString()).errorDescription(), QStringLiteral("Error 500: "));
    EXPECT_EQ(APIError::decoding(QStringLiteral("bad key")).errorDescription(),
              QStringLiteral("Data error: bad key"));
    // Place markers inside a message are text, not format arguments.
    EXPECT_EQ(APIError::http(400, QStringLiteral("%1 %2")).errorDescription(),
              QStringLiteral("Error 400: %1 %2"));
    // what() carries the same text as errorDescription, so a handler for std::exception sees the
    // prefix as well.
    EXPECT_STREQ(APIError::http(404, QStringLiteral("nope")).what(), "Error 404: nope");
}

TEST(RefusedReply, SuccessFalseBecomesAnErrorWithTheRepliesMessage)
{
    // Parses the body and applies the refusal test with a status of 200, so an error here comes
    // from the content and not from the status.
    const auto check = [](const QByteArray &body) {
        const HttpReply r = reply(200, body);
        decoding::requireNotRefused(r, decoding::parseBody(r.body));
    };
    // These three pass by not throwing: true, an absent key and null all count as no refusal.
    check(R"({"success":true})");
    check(R"({})");
    check(R"({"success":null})");

    APIError error = errorOf([&] { check(R"({"success":false,"message":"Invalid code"})"); });
    EXPECT_EQ(error.kind(), APIError::Kind::http);
    // The error is of the http kind but keeps the reply's real status, so code that handles http
    // errors can meet a 200.
    EXPECT_EQ(error.status(), 200);
    EXPECT_EQ(error.message(), QStringLiteral("Invalid code"));

    error = errorOf([&] { check(R"({"success":false,"error":"Code expired"})"); });
    EXPECT_EQ(error.message(), QStringLiteral("Code expired"));

    // With neither "message" nor "error" the body itself becomes the message.
    error = errorOf([&] { check(R"({"success":false})"); });
    EXPECT_EQ(error.message(), QStringLiteral(R"({"success":false})"));

    // A text in place of the Boolean is a malformed reply, not a refusal, hence the other kind.
    EXPECT_EQ(errorOf([&] { check(R"({"success":"no"})"); }).kind(), APIError::Kind::decoding);
}
