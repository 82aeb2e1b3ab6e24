/*
 * Checks the requests that TanviroAPI calls put on the wire and the values they hand back. A table
 * built by endpointCases pairs an expected method, path, query and JSON body with a canned reply
 * and a lambda that makes the call. The test walks that table twice, with and without a session
 * token. For each row it loads the reply into a FakeService, runs the lambda, which checks the
 * decoded result itself, then compares the recorded request with the row. The service must be
 * cleared and given its answer before the call, since the later checks read the one request it
 * recorded.
 */
#include "api/tanviro_api.h"
#include "api/testing/await_outcome.h"
#include "api/testing/fake_service.h"
#include "api/testing/qt_printers.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <functional>

using namespace tanviro;
using tanviro::testing::CannedReply;
using tanviro::testing::FakeService;
using tanviro::testing::outcome;

namespace {

// Wire text of a value as the service would send it.
template <typename T> QByteArray wireText(const T &value, DateStrategy dates = DateStrategy::secondsSince2001)
{
    // The reply comes from the same encoder family the DTOs use, so a case such as
    // wireText(UserDTO{}) checks that encoding and decoding agree, not how single fields are
    // spelled. The cases below rely on the default date strategy.
    return QByteArray::fromStdString(wire::encode(value, dates).dump());
}

// Runs the task to its end through outcome and compares the value it produced. The ASSERT lines
// return from this helper only, so after a failure here the calling test still goes on to check
// the recorded request.
template <typename T> void expectValue(QCoro::Task<T> task, const T &expected)
{
    // A QCoro::Task can't be copied, so it has to be moved on.
    auto result = outcome(std::move(task));
    // The streamed text is evaluated only when the assertion fails, which means an error is set,
    // so the dereference never touches an empty optional.
    ASSERT_FALSE(result.error) << result.error->what();
    // Must come before the comparison, which dereferences the value. For endpoints returning an
    // optional, this checks the outer result; the inner optional may still be empty.
    ASSERT_TRUE(result.value);
    // Needs nothing but operator== from T. A failure doesn't show the two values, so the trace
    // with the case name tells which call went wrong.
    EXPECT_TRUE(*result.value == expected);
}

// The counterpart of expectValue for calls that return nothing: success means no error and a task
// that reached its end.
void expectDone(QCoro::Task<void> task)
{
    auto result = outcome(std::move(task));
    ASSERT_FALSE(result.error) << result.error->what();
    EXPECT_TRUE(result.done);
}

template <typename T> APIError expectError(QCoro::Task<T> task)
{
    auto result = outcome(std::move(task));
    if (!result.error) {
        ADD_FAILURE() << "no APIError thrown";
        return APIError::transport(QString());
    }
    return *result.error;
}

// Takes base by value, so the caller's object stays as it was. Where both objects hold a key, the
// value from extra wins.
nlohmann::json merged(nlohmann::json base, const nlohmann::json &extra)
{
    base.update(extra);
    return base;
}

// Fixes the day to 1 March 2026 in UTC, so the expected texts don't depend on the clock or time
// zone of the machine.
QDateTime utc(int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(2026, 3, 1), QTime(hour, minute, second, ms), QTimeZone::utc());
}

// One endpoint call as the service sees it and as the caller gets it back.
struct EndpointCase
{
    // Shown in the failure trace, so it should tell apart rows that call the same endpoint.
    const char *name;
    QByteArray method;
    QByteArray path;                    // raw path under the base path
    std::optional<QByteArray> query;    // raw query; none: no '?' at all
    std::optional<nlohmann::json> body; // the exact JSON body; none: no body and no Content-Type
    QByteArray reply;                   // what the service answers (status 200)
    // Makes the call and checks its result in one step. This hides the result type, so rows with
    // different DTOs fit in one vector.
    std::function<void(TanviroAPI &)> call;
};

// Builds the table afresh on each call. The lambdas run after this function has returned, so those
// that use its locals capture them by copy; capturing by reference would leave them dangling. In a
// row, std::nullopt for the body and an empty JSON object mean different things: the first expects
// no body and no Content-Type, the second expects both.
std::vector<EndpointCase> endpointCases()
{
    using json = nlohmann::json;
    // Holds a plus sign and an at sign on purpose for the queries: there it must appear as
    // a%2Bb%40x.vn, while in JSON bodies it stays as written.
    const QString mail = QStringLiteral("a+b@x.vn");
    // Merged into the login and register bodies that carry a device. A braced list made only of
    // pairs that start with a string becomes a JSON object.
    const json device{
        {"device_id", "d1"}, {"device_type", "macos"}, {"device_name", "Mac"}, {"os_name", "macOS"}};

    // No card updates are set here, yet the expected body has local_card_updates as an empty
    // array, so the key must be sent even with nothing in it.
    SyncPushRequest push;
    push.clientId = QStringLiteral("d1");
    push.userId = mail;
    // The 250 milliseconds must show up in the body as 2026-03-01T08:15:30.250Z. The log below has
    // none and is still expected with three digits, as 08:00:00.000Z.
    push.lastSyncedAt = utc(8, 15, 30, 250);
    push.newLogs = {
        SyncReviewLog(QStringLiteral("log-1"), QStringLiteral("vocab:12"), Rating::good, utc(8, 0, 0))};
    push.deviceId = QStringLiteral("d1");
    push.deviceType = QStringLiteral("macos");
    SyncPushResponse pushed;
    // The canned reply gives this moment as 09:15:31+01:00. Taking off the one hour offset gives
    // 08:15:31 UTC, so the case fails if the decoder ignores the offset.
    pushed.serverTime = utc(8, 15, 31);
    pushed.logsAccepted = 1;

    // Serves as the pushed item, as the pulled reply and as the expected result. Its 5
    // milliseconds check that small fractions survive, and its one std::nullopt covers an absent
    // field.
    SavedItemDTO saved{QStringLiteral("vocab:12"),
                       QStringLiteral("vocab"),
                       QStringLiteral("12"),
                       QStringLiteral("猫"),
                       QStringLiteral("ねこ"),
                       QStringLiteral("con mèo"),
                       QStringLiteral("N5"),
                       std::nullopt,
                       utc(7, 0, 0, 5)};
    WrongAnswerEntry wrong{ExamQuestionDTO{}, 0, 2, utc(6, 30, 0)};
    const FriendEntryDTO lan{QStringLiteral("f1"), QStringLiteral("Lan")};
    // Notebook items use RFC 3339 dates, unlike the default of wireText. The text comes from the
    // encoder itself, so these rows check the strategy and the wrapping object rather than the
    // item's field names.
    const json savedJson = wire::encode(saved, DateStrategy::rfc3339);
    const json wrongJson = wire::encode(wrong, DateStrategy::rfc3339);

    return {
        // --- account and devices ---
        {"health", "GET", "health", std::nullopt, std::nullopt, R"({"status":"ok"})",
         [](TanviroAPI &api) { expectValue(api.health(), HealthDTO{QStringLiteral("ok")}); }},
        {"login", "POST", "auth/login", std::nullopt,
         merged(json{{"email", "a+b@x.vn"}, {"password", "pw"}, {"force_replace", true}}, device),
         wireText(UserDTO{}),
         [=](TanviroAPI &api) {
             // The body comparison is exact, so a password login must not carry a provider key or
             // any of the optional OAuth keys.
             expectValue(api.login(mail, QStringLiteral("pw"), QStringLiteral("d1"), QStringLiteral("macos"),
                                   QStringLiteral("Mac"), QStringLiteral("macOS"), true),
                         UserDTO{});
         }},
        {"loginOAuth, nothing optional", "POST", "auth/login", std::nullopt,
         merged(json{{"email", "a+b@x.vn"}, {"provider", "google"}, {"force_replace", false}}, device),
         wireText(UserDTO{}),
         [=](TanviroAPI &api) {
             // The three std::nullopt arguments must leave name, provider_token and avatar_url out
             // of the body altogether; a null value under those keys would fail the comparison.
             expectValue(api.loginOAuth(QStringLiteral("google"), mail, std::nullopt, std::nullopt,
                                        std::nullopt, QStringLiteral("d1"), QStringLiteral("macos"),
                                        QStringLiteral("Mac"), QStringLiteral("macOS"), false),
                         UserDTO{});
         }},
        {"loginOAuth, all given", "POST", "auth/login", std::nullopt,
         merged(json{{"email", "a+b@x.vn"},
                     {"provider", "apple"},
                     {"force_replace", true},
                     {"name", ""},
                     {"provider_token", "tok"},
                     {"avatar_url", "https://a/p.png"}},
                device),
         wireText(UserDTO{}),
         [=](TanviroAPI &api) {
             // QString() makes an optional that holds an empty text, which is not the same as
             // std::nullopt. The name is therefore expected in the body as an empty string.
             expectValue(api.loginOAuth(QStringLiteral("apple"), mail, QString(), QStringLiteral("tok"),
                                        QStringLiteral("https://a/p.png"), QStringLiteral("d1"),
                                        QStringLiteral("macos"), QStringLiteral("Mac"),
                                        QStringLiteral("macOS"), true),
                         UserDTO{});
         }},
        {"register, no device", "POST", "auth/register", std::nullopt,
         json{{"email", "a+b@x.vn"},
              {"password", "pw"},
              {"name", "Mai"},
              {"target_level", "N5"},
              {"force_replace", true}},
         wireText(UserDTO{}),
         [=](TanviroAPI &api) {
             // With all four device arguments absent, the body must hold none of the device keys.
             // The next row gives all four and expects the same body plus the device object.
             expectValue(api.registerAccount(mail, QStringLiteral("pw"), QStringLiteral("Mai"),
                                             QStringLiteral("N5"), std::nullopt, std::nullopt, std::nullopt,
                                             std::nullopt, true),
                         UserDTO{});
         }},
        {"register, with device", "POST", "auth/register", std::nullopt,
         merged(json{{"email", "a+b@x.vn"},
                     {"password", "pw"},
                     {"name", "Mai"},
                     {"target_level", "N5"},
                     {"force_replace", true}},
                device),
         wireText(UserDTO{}),
         [=](TanviroAPI &api) {
             expectValue(api.registerAccount(mail, QStringLiteral("pw"), QStringLiteral("Mai"),
                                             QStringLiteral("N5"), QStringLiteral("d1"),
                                             QStringLiteral("macos"), QStringLiteral("Mac"),
                                             QStringLiteral("macOS"), true),
                         UserDTO{});
         }},
        {"logout", "POST", "auth/logout", std::nullopt, json{{"email", "a+b@x.vn"}, {"device_id", "d1"}},
         R"({"ok":true})", [=](TanviroAPI &api) { expectDone(api.logout(mail, QStringLiteral("d1"))); }},
        {"sendVerificationCode", "POST", "auth/send-code", std::nullopt, json{{"email", "a+b@x.vn"}},
         R"({"dev_code":"123456"})",
         [=](TanviroAPI &api) {
             // The code is taken out of dev_code and returned on its own. The next row answers
             // with an empty object, and the missing key must give an empty optional, not an
             // error.
             expectValue(api.sendVerificationCode(mail), std::optional<QString>(QStringLiteral("123456")));
         }},
        {"sendVerificationCode, no code", "POST", "auth/send-code", std::nullopt, json{{"email", "a+b@x.vn"}},
         "{}",
         [=](TanviroAPI &api) { expectValue(api.sendVerificationCode(mail), std::optional<QString>()); }},
        {"verifyEmailCode", "POST", "auth/verify-code", std::nullopt,
         json{{"email", "a+b@x.vn"}, {"code", "42"}}, R"({"success":true})",
         [=](TanviroAPI &api) { expectDone(api.verifyEmailCode(mail, QStringLiteral("42"))); }},
        {"forgotPassword", "POST", "auth/forgot-password", std::nullopt, json{{"email", "a+b@x.vn"}}, "{}",
         [=](TanviroAPI &api) { expectDone(api.forgotPassword(mail)); }},
        {"resetPassword", "POST", "auth/reset-password", std::nullopt,
         json{{"email", "a+b@x.vn"}, {"code", "42"}, {"new_password", "new"}}, R"({"success":true})",
         [=](TanviroAPI &api) {
             expectDone(api.resetPassword(mail, QStringLiteral("42"), QStringLiteral("new")));
         }},
        {"changePassword, empty reply", "POST", "user/password", std::nullopt,
         json{{"email", "a+b@x.vn"}, {"old_password", "old"}, {"new_password", "new"}}, "",
         [=](TanviroAPI &api) {
             // A reply of zero bytes must decode to an empty optional. Compare the deleteAccount
             // row with a password, where an empty JSON object gives an optional holding a default
             // MutationDTO.
             expectValue(api.changePassword(mail, QStringLiteral("old"), QStringLiteral("new")),
                         std::optional<MutationDTO>());
         }},
        {"updateProfile, only the e-mail", "POST", "user/profile", std::nullopt, json{{"email", "a+b@x.vn"}},
         wireText(UserDTO{}),
         [=](TanviroAPI &api) {
             // Fields that are not given must be absent from the body, so a change to one part of
             // the profile can't be mistaken for a change to the others.
             expectValue(api.updateProfile(mail, std::nullopt, std::nullopt, std::nullopt), UserDTO{});
         }},
        {"updateUserTheme", "POST", "user/theme", std::nullopt,
         json{{"email", "a+b@x.vn"}, {"theme_pref", "dark"}}, R"({"success":true,"theme_pref":"dark"})",
         [=](TanviroAPI &api) {
             expectValue(api.updateUserTheme(mail, QStringLiteral("dark")),
                         ThemePrefDTO{true, QStringLiteral("dark")});
         }},
        {"devices", "GET", "user/devices", QByteArray("email=a%2Bb%40x.vn"), std::nullopt,
         wireText(std::vector<DeviceDTO>{DeviceDTO{}}),
         [=](TanviroAPI &api) { expectValue(api.devices(mail), std::vector<DeviceDTO>{DeviceDTO{}}); }},
        {"revokeDevice", "POST", "user/devices/revoke", std::nullopt,
         json{{"email", "a+b@x.vn"}, {"device_id", "d2"}}, R"({"status":"revoked"})",
         [=](TanviroAPI &api) {
             // Here the reply has content, so the optional is filled and its status must be the
             // one the service sent.
             expectValue(api.revokeDevice(mail, QStringLiteral("d2")),
                         std::optional<MutationDTO>(MutationDTO{QStringLiteral("revoked")}));
         }},
        {"deleteAccount, neither secret", "DELETE", "user/u%2F1", std::nullopt, json::object(), "",
         [](TanviroAPI &api) {
             // The slash in the id must be sent as %2F. Left bare, u/1 would split into two path
             // segments and name another resource. With neither secret given the request still has
             // a body, an empty JSON object, and so also a Content-Type.
             expectValue(api.deleteAccount(QStringLiteral("u/1"), std::nullopt, std::nullopt),
                         std::optional<MutationDTO>());
         }},
        {"deleteAccount, password", "DELETE", "user/u1", std::nullopt, json{{"password", "pw"}}, "{}",
         [](TanviroAPI &api) {
             expectValue(api.deleteAccount(QStringLiteral("u1"), QStringLiteral("pw"), std::nullopt),
                         std::optional<MutationDTO>(MutationDTO{}));
         }},

        // --- content ---
        {"searchVocab, plain", "GET", "vocab/search", QByteArray("q=%E7%8C%AB%20a%2Bb&limit=20"),
         std::nullopt, "[]",
         [](TanviroAPI &api) {
             // In the query a space becomes %20 and a plus becomes %2B, since a bare plus is often
             // read as a space. The absent level and the false examples flag leave no item behind.
             expectValue(api.searchVocab(QStringLiteral("猫 a+b"), std::nullopt, 20, false),
                         std::vector<VocabDTO>{});
         }},
        {"searchVocab, empty level and examples", "GET", "vocab/search",
         QByteArray("q=&limit=5&level=&examples=1"), std::nullopt,
         wireText(std::vector<VocabDTO>{VocabDTO{}}),
         [](TanviroAPI &api) {
             // An empty level that is given is still sent, as level= with nothing after it, and
             // examples appears as 1 only when true. The items must come in exactly this order,
             // because the raw query text is compared.
             expectValue(api.searchVocab(QString(), QString(), 5, true), std::vector<VocabDTO>{VocabDTO{}});
         }},
        {"searchKanji", "GET", "kanji/search", QByteArray("q=%E7%8C%AB&limit=3&level=N5"), std::nullopt,
         wireText(std::vector<KanjiDTO>{KanjiDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.searchKanji(QStringLiteral("猫"), QStringLiteral("N5"), 3),
                         std::vector<KanjiDTO>{KanjiDTO{}});
         }},
        {"searchGrammar", "GET", "grammar/search", QByteArray("q=%E3%81%A6&limit=3"), std::nullopt,
         wireText(std::vector<GrammarDTO>{GrammarDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.searchGrammar(QStringLiteral("て"), std::nullopt, 3),
                         std::vector<GrammarDTO>{GrammarDTO{}});
         }},
        {"courses", "GET", "courses", std::nullopt, std::nullopt,
         wireText(std::vector<CourseSummaryDTO>{CourseSummaryDTO{}}),
         [](TanviroAPI &api) {
             // No parameters means no question mark in the URL, not just an empty query.
             expectValue(api.courses(), std::vector<CourseSummaryDTO>{CourseSummaryDTO{}});
         }},
        {"courseLessons", "GET", "courses/n5-book/lessons", std::nullopt, std::nullopt,
         wireText(std::vector<CourseLessonDTO>{CourseLessonDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.courseLessons(QStringLiteral("n5-book")),
                         std::vector<CourseLessonDTO>{CourseLessonDTO{}});
         }},
        {"lessonWorkspace", "GET", "courses/n5-book/lessons/12", std::nullopt, std::nullopt,
         wireText(LessonWorkspaceDTO{}),
         [](TanviroAPI &api) {
             // The lesson number becomes the last path segment in plain decimal digits.
             expectValue(api.lessonWorkspace(QStringLiteral("n5-book"), 12), LessonWorkspaceDTO{});
         }},
        {"passiveNext, null", "GET", "passive/next", QByteArray("level="), std::nullopt, "null",
         [](TanviroAPI &api) { expectValue(api.passiveNext(QString()), std::optional<PassiveCardDTO>()); }},
        {"passiveNext, a card", "GET", "passive/next", std::nullopt, std::nullopt, wireText(PassiveCardDTO{}),
         [](TanviroAPI &api) {
             // Without a level there is no query at all, while the row above passes an empty text
             // and expects level= to be sent. That row also shows that a JSON null reply is a
             // valid answer meaning no card.
             expectValue(api.passiveNext(std::nullopt), std::optional<PassiveCardDTO>(PassiveCardDTO{}));
         }},
        {"conversations", "GET", "conversations", QByteArray("limit=5"), std::nullopt,
         wireText(std::vector<ConversationDTO>{ConversationDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.conversations(std::nullopt, 5), std::vector<ConversationDTO>{ConversationDTO{}});
         }},
        {"readingPassages", "GET", "reading", QByteArray("limit=10&has_questions=false&level=N4"),
         std::nullopt, wireText(std::vector<ReadingPassageDTO>{ReadingPassageDTO{}}),
         [](TanviroAPI &api) {
             // Unlike examples in searchVocab, has_questions is sent when false too. The level
             // follows the fixed items although it is the first argument.
             expectValue(api.readingPassages(QStringLiteral("N4"), std::nullopt, 10, false),
                         std::vector<ReadingPassageDTO>{ReadingPassageDTO{}});
         }},
        {"readingPassages, genre", "GET", "reading", QByteArray("limit=1&has_questions=true&genre=news"),
         std::nullopt, "[]",
         [](TanviroAPI &api) {
             expectValue(api.readingPassages(std::nullopt, QStringLiteral("news"), 1, true),
                         std::vector<ReadingPassageDTO>{});
         }},
        {"listeningPassages", "GET", "listening", QByteArray("limit=3&level=N3"), std::nullopt,
         wireText(std::vector<ListeningPassageDTO>{ListeningPassageDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.listeningPassages(QStringLiteral("N3"), 3),
                         std::vector<ListeningPassageDTO>{ListeningPassageDTO{}});
         }},
        {"examTasks", "GET", "exam/tasks", QByteArray("level=N2"), std::nullopt,
         wireText(std::vector<ExamTaskSummaryDTO>{ExamTaskSummaryDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.examTasks(QStringLiteral("N2")),
                         std::vector<ExamTaskSummaryDTO>{ExamTaskSummaryDTO{}});
         }},
        {"generateExam", "GET", "exam/generate", QByteArray("level=N1&count=30"), std::nullopt,
         wireText(std::vector<ExamQuestionDTO>{ExamQuestionDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.generateExam(QStringLiteral("N1"), 30, std::nullopt),
                         std::vector<ExamQuestionDTO>{ExamQuestionDTO{}});
         }},
        {"generateExam, task last", "GET", "exam/generate", QByteArray("level=N1&count=-1&task=kanji"),
         std::nullopt, "[]",
         [](TanviroAPI &api) {
             // A negative count goes out unchanged, so the client is expected neither to clamp nor
             // to reject it. The optional task comes after count.
             expectValue(api.generateExam(QStringLiteral("N1"), -1, QStringLiteral("kanji")),
                         std::vector<ExamQuestionDTO>{});
         }},
        {"sentencePatterns", "GET", "patterns", QByteArray("limit=10&level=N5&lesson_no=3"), std::nullopt,
         wireText(std::vector<SentencePatternDTO>{SentencePatternDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.sentencePatterns(QStringLiteral("N5"), 3, 10),
                         std::vector<SentencePatternDTO>{SentencePatternDTO{}});
         }},
        {"annotate", "POST", "annotate", std::nullopt, json{{"text", "猫が好き"}},
         wireText(std::vector<AnnotatedTokenDTO>{AnnotatedTokenDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.annotate(QStringLiteral("猫が好き")),
                         std::vector<AnnotatedTokenDTO>{AnnotatedTokenDTO{}});
         }},
        {"collocations, empty texts left out", "GET", "collocations", QByteArray("limit=8"), std::nullopt,
         "[]",
         [](TanviroAPI &api) {
             // Both empty texts must vanish from the query, the opposite of the level in
             // searchVocab. Using one rule for both endpoints would break one of these rows.
             expectValue(api.collocations(QString(), QString(), std::nullopt, 8),
                         std::vector<CollocationDTO>{});
         }},
        {"collocations", "GET", "collocations", QByteArray("limit=8&vocab=%E9%A3%9F&level=N5&lesson_no=2"),
         std::nullopt, wireText(std::vector<CollocationDTO>{CollocationDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.collocations(QStringLiteral("食"), QStringLiteral("N5"), 2, 8),
                         std::vector<CollocationDTO>{CollocationDTO{}});
         }},
        {"bottlenecks", "GET", "roadmap/diagnostic/bottlenecks", std::nullopt, std::nullopt,
         wireText(std::vector<RootBottleneckDTO>{RootBottleneckDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.bottlenecks(), std::vector<RootBottleneckDTO>{RootBottleneckDTO{}});
         }},
        {"wordPairs, nothing given", "GET", "word-pairs", std::nullopt, std::nullopt, "[]",
         [](TanviroAPI &api) {
             // Here even the limit is optional, so with nothing given the URL has no question
             // mark.
             expectValue(api.wordPairs(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
                         std::vector<WordPairDTO>{});
         }},
        {"wordPairs", "GET", "word-pairs", QByteArray("word=a&pair_type=antonym&lesson_no=1&limit=4"),
         std::nullopt, wireText(std::vector<WordPairDTO>{WordPairDTO{}}),
         [](TanviroAPI &api) {
             // The empty third argument leaves no trace, and the limit comes last here rather than
             // first as in collocations.
             expectValue(api.wordPairs(QStringLiteral("a"), QStringLiteral("antonym"), QString(), 1, 4),
                         std::vector<WordPairDTO>{WordPairDTO{}});
         }},
        {"hanvietRules", "GET", "hanviet/rules", std::nullopt, std::nullopt,
         wireText(std::vector<HanvietRuleDTO>{HanvietRuleDTO{}}),
         [](TanviroAPI &api) {
             expectValue(api.hanvietRules(), std::vector<HanvietRuleDTO>{HanvietRuleDTO{}});
         }},
        {"grammarSenseExamples", "GET", "grammar/sense-examples", QByteArray("limit=5&grammar_id=7"),
         std::nullopt, wireText(std::vector<GrammarSenseExampleDTO>{GrammarSenseExampleDTO{}}),
         [](TanviroAPI &api) {
             // The empty text is dropped while the number 7 is sent as grammar_id, after the
             // limit.
             expectValue(api.grammarSenseExamples(QString(), 7, 5),
                         std::vector<GrammarSenseExampleDTO>{GrammarSenseExampleDTO{}});
         }},

        // --- progress, notebook and social ---
        {"syncPush", "POST", "sync/push", std::nullopt,
         json{{"client_id", "d1"},
              {"user_id", "a+b@x.vn"},
              {"last_synced_at", "2026-03-01T08:15:30.250Z"},
              {"new_logs", json::array({{{"id", "log-1"},
                                         {"item_key", "vocab:12"},
                                         {"rating", "good"},
                                         {"reviewed_at", "2026-03-01T08:00:00.000Z"}}})},
              {"local_card_updates", json::array()},
              {"device_id", "d1"},
              {"device_type", "macos"}},
         R"({"server_time":"2026-03-01T09:15:31+01:00","logs_accepted":1,"updated_cards":[]})",
         [=](TanviroAPI &api) { expectValue(api.syncPush(push), pushed); }},
        {"savedPull", "GET", "saved", QByteArray("user_id=a%2Bb%40x.vn"), std::nullopt,
         QByteArray::fromStdString(json{{"items", json::array({savedJson})}}.dump()),
         [=](TanviroAPI &api) { expectValue(api.savedPull(mail), std::vector<SavedItemDTO>{saved}); }},
        {"savedPull, empty user", "GET", "saved", QByteArray("user_id="), std::nullopt, R"({"items":[]})",
         [](TanviroAPI &api) { expectValue(api.savedPull(QString()), std::vector<SavedItemDTO>{}); }},
        {"savedPush", "POST", "saved", std::nullopt,
         json{{"userId", "a+b@x.vn"}, {"items", json::array({savedJson})}}, R"({"items":[]})",
         [=](TanviroAPI &api) { expectValue(api.savedPush(mail, {saved}), std::vector<SavedItemDTO>{}); }},
        {"wrongbookPull", "GET", "wrongbook", QByteArray("user_id=u1"), std::nullopt,
         QByteArray::fromStdString(json{{"items", json::array({wrongJson})}}.dump()),
         [=](TanviroAPI &api) {
             // The list is unwrapped from the items key, and its dates must be read as RFC 3339 to
             // give back the same entry.
             expectValue(api.wrongbookPull(QStringLiteral("u1")), std::vector<WrongAnswerEntry>{wrong});
         }},
        {"wrongbookPush", "POST", "wrongbook", std::nullopt,
         json{{"userId", "u1"}, {"items", json::array({wrongJson})}},
         QByteArray::fromStdString(json{{"items", json::array({wrongJson})}}.dump()),
         [=](TanviroAPI &api) {
             // The reply's list is what the caller gets. The savedPush row makes this plain: it
             // sends one item, is answered with none and must return an empty list.
             expectValue(api.wrongbookPush(QStringLiteral("u1"), {wrong}),
                         std::vector<WrongAnswerEntry>{wrong});
         }},
        {"deleteCard", "DELETE", "user/a%2Fb/card/vocab:12%2F3", std::nullopt, std::nullopt, "",
         [](TanviroAPI &api) {
             // Both ids are escaped separately: their slashes become %2F while the colon in
             // vocab:12 stays as it is. In contrast to deleteAccount, this DELETE has no body.
             expectValue(api.deleteCard(QStringLiteral("a/b"), QStringLiteral("vocab:12/3")),
                         std::optional<MutationDTO>());
         }},
        {"resetProgress", "POST", "user/u1/reset", std::nullopt, std::nullopt, "{}",
         [](TanviroAPI &api) {
             // A POST without a body, so Content-Type must be missing as well.
             expectValue(api.resetProgress(QStringLiteral("u1")), std::optional<MutationDTO>(MutationDTO{}));
         }},
        {"statsDaily", "POST", "stats/daily", std::nullopt,
         json{{"userId", "u1"}, {"date", "2026-03-01"}, {"cardsCount", 12}}, R"({"success":true})",
         [](TanviroAPI &api) {
             expectDone(api.statsDaily(QStringLiteral("u1"), QStringLiteral("2026-03-01"), 12));
         }},
        {"reportContent, empty note and no user", "POST", "content/report", std::nullopt,
         json{{"contentType", "vocab"}, {"contentId", "12"}, {"issue", "typo"}}, R"({"success":false})",
         [](TanviroAPI &api) {
             // A success of false is returned as a plain false and must not raise an error. The
             // empty note and the absent user both leave their keys out of the body.
             expectValue(api.reportContent(QStringLiteral("vocab"), QStringLiteral("12"),
                                           QStringLiteral("typo"), QString(), std::nullopt),
                         false);
         }},
        {"reportContent, note and user", "POST", "content/report", std::nullopt,
         json{{"contentType", "vocab"},
              {"contentId", "12"},
              {"issue", "typo"},
              {"note", "n"},
              {"userId", "u1"}},
         R"({"success":true})",
         [](TanviroAPI &api) {
             expectValue(api.reportContent(QStringLiteral("vocab"), QStringLiteral("12"),
                                           QStringLiteral("typo"), QStringLiteral("n"), QStringLiteral("u1")),
                         true);
         }},
        {"friendsInvite", "POST", "friends/invite", std::nullopt, json{{"userId", "u1"}},
         R"({"code":"ABC123"})",
         [](TanviroAPI &api) {
             // Only the text under code reaches the caller, without the object around it.
             expectValue(api.friendsInvite(QStringLiteral("u1")), QStringLiteral("ABC123"));
         }},
        {"friendsAccept", "POST", "friends/accept", std::nullopt, json{{"userId", "u1"}, {"code", "ABC123"}},
         R"({"success":true,"friend":{"userId":"f1","name":"Lan"}})",
         [=](TanviroAPI &api) {
             // This row and the next two fix the rule together: a friend is returned only when
             // success is true and the friend is present. Success alone, or a friend with success
             // false, gives an empty optional.
             expectValue(api.friendsAccept(QStringLiteral("u1"), QStringLiteral("ABC123")),
                         std::optional<FriendEntryDTO>(lan));
         }},
        {"friendsAccept, success without friend", "POST", "friends/accept", std::nullopt,
         json{{"userId", "u1"}, {"code", "X"}}, R"({"success":true})",
         [](TanviroAPI &api) {
             expectValue(api.friendsAccept(QStringLiteral("u1"), QStringLiteral("X")),
                         std::optional<FriendEntryDTO>());
         }},
        {"friendsAccept, refused with friend", "POST", "friends/accept", std::nullopt,
         json{{"userId", "u1"}, {"code", "X"}}, R"({"success":false,"friend":{"userId":"f1","name":"Lan"}})",
         [](TanviroAPI &api) {
             expectValue(api.friendsAccept(QStringLiteral("u1"), QStringLiteral("X")),
                         std::optional<FriendEntryDTO>());
         }},
        {"friendsList", "GET", "friends", QByteArray("user_id=u1"), std::nullopt,
         R"({"friends":[{"userId":"f1","name":"Lan"}]})",
         [=](TanviroAPI &api) {
             expectValue(api.friendsList(QStringLiteral("u1")), std::vector<FriendEntryDTO>{lan});
         }},
        {"friendsRemove", "POST", "friends/remove", std::nullopt, json{{"userId", "u1"}, {"friendId", "f1"}},
         "{}",
         [](TanviroAPI &api) { expectDone(api.friendsRemove(QStringLiteral("u1"), QStringLiteral("f1"))); }},
        {"friendsWeekly", "GET", "friends/weekly", QByteArray("user_id=u1"), std::nullopt,
         QByteArray::fromStdString(
             json{{"entries", wire::encode(std::vector<WeeklyRankEntryDTO>{{}})}}.dump()),
         [](TanviroAPI &api) {
             // The inner braces in the canned reply stand for one default entry, so the list under
             // entries has one element, not zero.
             expectValue(api.friendsWeekly(QStringLiteral("u1")),
                         std::vector<WeeklyRankEntryDTO>{WeeklyRankEntryDTO{}});
         }},
        {"challengesList", "GET", "challenges", QByteArray("user_id=u1"), std::nullopt,
         QByteArray::fromStdString(
             json{{"challenges", wire::encode(std::vector<ChallengeEntryDTO>{{}})}}.dump()),
         [](TanviroAPI &api) {
             expectValue(api.challengesList(QStringLiteral("u1")),
                         std::vector<ChallengeEntryDTO>{ChallengeEntryDTO{}});
         }},
        {"challengeCreate", "POST", "challenges", std::nullopt,
         json{{"creatorId", "u1"}, {"friendId", "f1"}, {"days", 7}}, R"({"success":true})",
         [](TanviroAPI &api) {
             // The service's success flag is not handed on; the caller only learns that the call
             // ended without an error.
             expectDone(api.challengeCreate(QStringLiteral("u1"), QStringLiteral("f1"), 7));
         }},
        {"challengeRespond", "POST", "challenges/respond", std::nullopt,
         json{{"userId", "u1"}, {"challengeId", 42}, {"accept", true}}, R"({"success":true})",
         [](TanviroAPI &api) { expectDone(api.challengeRespond(QStringLiteral("u1"), 42, true)); }},
    };
}

// One service and one client serve the whole table, so whatever a row leaves behind has to be
// cleared before the next.
struct EndpointTest : ::testing::Test
{
    FakeService service;
    // Must stay declared after service: members are built in order of declaration, and this one
    // needs the URL of a service that already exists.
    TanviroAPI api{service.url()};
};

} // namespace

TEST_F(EndpointTest, EveryEndpointSendsItsRequestAndDecodesItsReply)
{
    // The signed-in pass runs first, so the second pass also proves that setting the token to
    // std::nullopt removes one that was in use.
    for (const bool signedIn : {true, false}) {
        api.setSessionToken(signedIn ? std::optional<QString>(QStringLiteral("tok")) : std::nullopt);
        for (const EndpointCase &c : endpointCases()) {
            // All rows share the checks below, so without this trace a failure would not say which
            // row or pass it belongs to.
            SCOPED_TRACE(std::string(c.name) + (signedIn ? " (signed in)" : " (signed out)"));
            // Drops the requests of the previous row; otherwise the count below would be 2 on the
            // second row.
            service.clear();
            // Has to be in place before the call. The method is part of the match because some
            // paths, such as saved, are used by both GET and POST. The path is given without its
            // query.
            service.answer(c.method, "/api/v1/" + c.path, CannedReply{200, c.reply, {}, false});
            c.call(api);
            // Catches calls that send nothing as well as those that send twice, and guards
            // lastRequest, which needs a recorded request. As an ASSERT in the test body, it ends
            // the test and skips the remaining rows.
            ASSERT_EQ(service.requests().size(), 1);
            const auto &request = service.lastRequest();
            EXPECT_EQ(request.method, c.method);
            EXPECT_EQ(request.rawPath, "/api/v1/" + c.path);
            // Tells a URL without a question mark from one with an empty query. The next check
            // can't, because value_or turns a missing query into empty text.
            EXPECT_EQ(request.hasQuery, c.query.has_value());
            EXPECT_EQ(request.rawQuery, c.query.value_or(QByteArray()));
            EXPECT_EQ(request.header("x-tanviro-client"), QByteArray("tanviro-apple"));
            // Checked in both directions: the header must be there with a token and gone without
            // one, for the login and register calls too.
            EXPECT_EQ(request.hasHeader("Authorization"), signedIn);
            if (signedIn) {
                EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer tok"));
            }
            EXPECT_EQ(request.hasHeader("Content-Type"), c.body.has_value());
            if (c.body) {
                EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
                // With exceptions turned off, a malformed body parses to a discarded value that
                // equals no expected object, so the row fails and prints the raw text instead of
                // throwing. Comparing parsed values also makes the key order irrelevant.
                EXPECT_EQ(nlohmann::json::parse(request.body.toStdString(), nullptr, false), *c.body)
                    << request.body.toStdString();
            } else {
                // A missing Content-Type alone would not show this, since a body could still have
                // been sent without one.
                EXPECT_TRUE(request.body.isEmpty());
            }
        }
    }
}
