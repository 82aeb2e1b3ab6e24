// Accounts, sessions and one-time codes as the application meets them.

#include "testing/service_fixture.h"

#include <chrono>

namespace tanviro::service::testing {
namespace {

using namespace std::chrono_literals;

using AccountRoutesTest = ServiceFixture;

// 401 answers a missing, unknown or ended session, 403 a live session that belongs to another
// account. Each GET asks for the saved items of the same user_id, so only the token decides the
// status.
TEST_F(AccountRoutesTest, BearerTokenMustBeLiveAndBelongToTheNamedAccount)
{
    const UserDTO an = signUp(QStringLiteral("an@example.vn"));
    const UserDTO binh = signUp(QStringLiteral("binh@example.vn"));
    const QByteArray savedOfAn = "/api/v1/saved?user_id=an%40example.vn";

    EXPECT_EQ(send("GET", savedOfAn).status, 401);
    EXPECT_EQ(send("GET", savedOfAn, {}, "not-a-token").status, 401);
    const RawReply other = send("GET", savedOfAn, {}, tokenOf(binh));
    EXPECT_EQ(other.status, 403);
    EXPECT_EQ(other.error(), "forbidden");
    EXPECT_EQ(send("GET", savedOfAn, {}, tokenOf(an)).status, 200);

    // A sign-in on another Mac with force_replace ends the first session.
    auto again = outcome(api->login(QStringLiteral("AN@example.vn"), QStringLiteral("secret1"),
                                    QStringLiteral("device-b"), QStringLiteral("macos"),
                                    QStringLiteral("Mac"), QStringLiteral("macOS"), true));
    ASSERT_TRUE(again.value);
    const RawReply replaced = send("GET", savedOfAn, {}, tokenOf(an));
    EXPECT_EQ(replaced.status, 401);
    EXPECT_EQ(replaced.error(), "session_terminated_by_new_device");
    // The sign-in spelled the address AN@, yet its token opens the data of an@: letter case does
    // not make another account.
    EXPECT_EQ(send("GET", savedOfAn, {}, tokenOf(*again.value)).status, 200);
}

// Signing a device out takes that account's own live session.
TEST_F(AccountRoutesTest, SignOutNeedsTheAccountsOwnToken)
{
    const UserDTO an = signUp(QStringLiteral("an@example.vn"));
    const UserDTO binh = signUp(QStringLiteral("binh@example.vn"));
    // The body stays the same in the sign-out requests below and names an's account, so the
    // changing token alone accounts for 401, 403 and 200.
    const nlohmann::json body = {{"email", "an@example.vn"}, {"device_id", "device-a"}};
    const QByteArray savedOfAn = "/api/v1/saved?user_id=an%40example.vn";
    EXPECT_EQ(postJson("/api/v1/auth/logout", body).status, 401);
    EXPECT_EQ(postJson("/api/v1/auth/logout", body, "not-a-token").status, 401);
    EXPECT_EQ(postJson("/api/v1/auth/logout", body, tokenOf(binh)).status, 403);
    EXPECT_EQ(send("GET", savedOfAn, {}, tokenOf(an)).status, 200) << "a refused sign-out ended the session";
    EXPECT_EQ(postJson("/api/v1/auth/logout", body, tokenOf(an)).status, 200);
    EXPECT_EQ(send("GET", savedOfAn, {}, tokenOf(an)).status, 401);
}

TEST_F(AccountRoutesTest, ClientHeaderIsNeededExceptForHealthSpeechAndStrokes)
{
    const RawReply search = send("GET", "/api/v1/vocab/search?q=&limit=1", {}, {}, false);
    EXPECT_EQ(search.status, 400);
    EXPECT_EQ(search.error(), "missing_client_header");
    EXPECT_EQ(send("GET", "/api/v1/health", {}, {}, false).status, 200);
    // 404 rather than 400 shows that the request got past the header check.
    EXPECT_EQ(send("POST", "/api/v1/tts/synthesize", R"({"text":"a"})", {}, false).status, 404);

    const RawReply stroke = send("GET", "/npm/hanzi-writer-data-jp@0/%E5%AD%A6.json", {}, {}, false);
    EXPECT_EQ(stroke.status, 200);
    EXPECT_EQ(stroke.body, QByteArray(strokeFixture));
    // Paths that must find nothing: a package name without "-jp", an escaped "../../" that points
    // out of the folder, and an unrelated package.
    for (const QByteArray &path : {QByteArrayLiteral("/npm/hanzi-writer-data@2.0/%E5%AD%A6.json"),
                                   QByteArrayLiteral("/npm/hanzi-writer-data-jp@0/..%2F..%2Fservice.sqlite"),
                                   QByteArrayLiteral("/npm/other@1/%E5%AD%A6.json")})
        EXPECT_EQ(send("GET", path, {}, {}, false).status, 404) << path.data();
}

TEST_F(AccountRoutesTest, RegistrationAndPasswordSignIn)
{
    const UserDTO an = signUp(QStringLiteral("An@Example.vn"));
    EXPECT_EQ(an.provider, QStringLiteral("local"));
    EXPECT_EQ(an.emailVerified, std::optional<bool>(false));
    // 32 bytes are 256 bits; at 6 bits a character that takes 43 characters without padding. A
    // missing token counts as size 0 and fails the check instead of being dereferenced.
    EXPECT_EQ(an.sessionToken.value_or(QString()).size(), 43); // 32 bytes, base64url

    const nlohmann::json fresh{{"email", "c@example.vn"},
                               {"password", "12345"},
                               {"name", "C"},
                               {"target_level", "N5"},
                               {"force_replace", true}};
    EXPECT_EQ(postJson("/api/v1/auth/register", fresh).error(), "password_too_short");
    nlohmann::json taken = fresh;
    taken["email"] = "an@EXAMPLE.vn";
    taken["password"] = "123456";
    const RawReply conflict = postJson("/api/v1/auth/register", taken);
    EXPECT_EQ(conflict.status, 409);

    nlohmann::json login{{"email", "an@example.vn"}, {"password", "wrong-one"}, {"device_id", "d"},
                         {"device_type", "macos"},   {"device_name", "m"},      {"os_name", "macOS"},
                         {"force_replace", false}};
    EXPECT_EQ(postJson("/api/v1/auth/login", login).status, 401);
    login["password"] = "secret1";
    const RawReply ok = postJson("/api/v1/auth/login", login);
    ASSERT_EQ(ok.status, 200);
    // The lookup ignores case, but the reply keeps the spelling given at registration.
    EXPECT_EQ(ok.json()["email"], "An@Example.vn");
    EXPECT_NE(ok.json()["session_token"], an.sessionToken->toStdString());
}

TEST_F(AccountRoutesTest, ProviderSignInFindsOrMakesItsAccountButNeverTakesAPasswordAccount)
{
    signUp(QStringLiteral("an@example.vn"));
    auto provider = [this](const QString &email) {
        return outcome(api->loginOAuth(QStringLiteral("google"), email, QStringLiteral("Bình"),
                                       QStringLiteral("tok"), std::nullopt, QStringLiteral("device-g"),
                                       QStringLiteral("macos"), QStringLiteral("Mac"),
                                       QStringLiteral("macOS"), true));
    };
    auto taken = provider(QStringLiteral("AN@example.vn"));
    ASSERT_TRUE(taken.error);
    // The address belongs to a password account, so the provider sign-in is refused instead of
    // being joined to it.
    EXPECT_EQ(taken.error->status(), 409);

    auto first = provider(QStringLiteral("binh@example.vn"));
    auto second = provider(QStringLiteral("Binh@example.vn"));
    ASSERT_TRUE(first.value && second.value);
    EXPECT_EQ(first.value->provider, QStringLiteral("google"));
    // Verified from the first sign-in, unlike an account registered with a password, which starts
    // with false.
    EXPECT_EQ(first.value->emailVerified, std::optional<bool>(true));
    // The first call makes the account and the second finds it despite the capital B, hence one
    // id.
    EXPECT_EQ(first.value->id, second.value->id);
}

TEST_F(AccountRoutesTest, VerificationCodeFlow)
{
    signUp(QStringLiteral("an@example.vn"));
    auto sent = outcome(api->sendVerificationCode(QStringLiteral("an@example.vn")));
    // Two layers: the outer optional says that the call succeeded, the inner one that the reply
    // carried a code. **sent.value below removes both.
    ASSERT_TRUE(sent.value && *sent.value);
    const QString code = **sent.value;
    EXPECT_EQ(code.size(), 6);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_TRUE(notices.last().contains(code));

    // The test has not advanced the clock since the first code, so the second request falls into
    // the cooldown.
    const RawReply repeat = postJson("/api/v1/auth/send-code", {{"email", "an@example.vn"}});
    EXPECT_EQ(repeat.status, 429);
    EXPECT_NE(repeat.body.indexOf("cooldown"), -1);

    // A fixed wrong code could by chance be the real one, so 000000 gives way to 111111 in that
    // case.
    const QString wrong =
        code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    EXPECT_EQ(
        postJson("/api/v1/auth/verify-code", {{"email", "an@example.vn"}, {"code", wrong.toStdString()}})
            .status,
        401);
    // The wrong try before this must not use up the code.
    auto verified = outcome(api->verifyEmailCode(QStringLiteral("an@example.vn"), code));
    EXPECT_TRUE(verified.done);

    // emailVerified is read from a new sign-in, which shows that the verification was stored with
    // the account.
    auto signedIn = outcome(api->login(QStringLiteral("an@example.vn"), QStringLiteral("secret1"),
                                       QStringLiteral("device-a"), QStringLiteral("macos"),
                                       QStringLiteral("Mac"), QStringLiteral("macOS"), false));
    ASSERT_TRUE(signedIn.value);
    EXPECT_EQ(signedIn.value->emailVerified, std::optional<bool>(true));
}

TEST_F(AccountRoutesTest, CodesExpireAndStopAfterFiveWrongTries)
{
    signUp(QStringLiteral("an@example.vn"));
    const nlohmann::json email{{"email", "an@example.vn"}};
    // The code is the last six characters of the newest notice, so each call must come after the
    // request whose code it wants.
    auto codeIn = [this] { return notices.last().right(6).toStdString(); };
    auto reset = [&](const std::string &code, const char *password) {
        return postJson("/api/v1/auth/reset-password",
                        {{"email", "an@example.vn"}, {"code", code}, {"new_password", password}});
    };

    ASSERT_EQ(postJson("/api/v1/auth/forgot-password", email).status, 200);
    EXPECT_EQ(reset(codeIn(), "short").status, 400);
    // Eleven minutes are past the code's life, hence 410 instead of 401 for a code that was right.
    clock.advance(11min);
    EXPECT_EQ(reset(codeIn(), "secret2").status, 410);

    ASSERT_EQ(postJson("/api/v1/auth/forgot-password", email).status, 200);
    const std::string code = codeIn();
    const std::string wrong = code == "000000" ? "111111" : "000000";
    for (int attempt = 1; attempt <= 5; ++attempt)
        EXPECT_EQ(reset(wrong, "secret2").status, 401) << "attempt " << attempt;
    // After five wrong tries even the right code is refused, with 429 in place of 401.
    EXPECT_EQ(reset(code, "secret2").status, 429);

    // The wait comes before asking for another code; the new code works, so the wrong tries do not
    // carry over to it.
    clock.advance(61s);
    ASSERT_EQ(postJson("/api/v1/auth/forgot-password", email).status, 200);
    EXPECT_EQ(reset(codeIn(), "secret2").status, 200);
    auto oldPassword =
        outcome(api->login(QStringLiteral("an@example.vn"), QStringLiteral("secret1"), QStringLiteral("d"),
                           QStringLiteral("macos"), QStringLiteral("Mac"), QStringLiteral("macOS"), false));
    ASSERT_TRUE(oldPassword.error);
    EXPECT_EQ(oldPassword.error->status(), 401);
}

TEST_F(AccountRoutesTest, EscapedEmailAndItemKeyStayOnePathSegment)
{
    // The "/" would split the path and the "+" could turn into a space in a query if either went
    // out unescaped.
    const QString email = QStringLiteral("an+jlpt/n5@example.vn");
    const UserDTO an = signUp(email);
    api->setSessionToken(an.sessionToken);

    auto deleted = outcome(api->deleteCard(email, QStringLiteral("kanji:学")));
    ASSERT_TRUE(deleted.value) << (deleted.error ? deleted.error->errorDescription().toStdString() : "");
    // No such card exists, so the status is not_found, but the call itself succeeds and the
    // deletion is still recorded: the sync below returns the key in deletedCards.
    EXPECT_EQ(deleted.value->value_or(MutationDTO{}).status,
              std::optional<QString>(QStringLiteral("not_found")));

    SyncPushRequest pull;
    pull.clientId = QStringLiteral("device-a");
    pull.userId = email;
    auto pulled = outcome(api->syncPush(pull));
    ASSERT_TRUE(pulled.value);
    EXPECT_EQ(pulled.value->deletedCards,
              std::optional<QStringList>(QStringList{QStringLiteral("kanji:学")}));

    auto devices = outcome(api->devices(email));
    ASSERT_TRUE(devices.value);
    ASSERT_EQ(devices.value->size(), 1U);
    EXPECT_EQ(devices.value->front().deviceId, QStringLiteral("device-a"));
    EXPECT_TRUE(devices.value->front().isActive);

    auto gone = outcome(api->deleteAccount(email, QStringLiteral("secret1"), std::nullopt));
    ASSERT_TRUE(gone.value);
    // Here the escapes are written by hand: %2B, %2F and %40 for "+", "/" and "@". Deleting the
    // account ended its session, so the token gets 401.
    EXPECT_EQ(send("GET", "/api/v1/saved?user_id=an%2Bjlpt%2Fn5%40example.vn", {}, tokenOf(an)).status, 401);
}

} // namespace
} // namespace tanviro::service::testing
