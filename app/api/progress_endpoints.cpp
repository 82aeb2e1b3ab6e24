// The progress, notebook and social endpoints of TanviroAPI.
//
// The sync family (sync push, saved items, wrong-answer book) codes its dates
// as RFC 3339 text. Every network call is started in its own statement and
// only then awaited (see account_endpoints.cpp).

#include "api/endpoint_support.h"
#include "api/reply_decoding.h"
#include "api/tanviro_api.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>

namespace tanviro {

using endpoint::putNonEmpty;
using endpoint::text;
namespace decoding = replydecoding;

namespace {

// Passed both when a request is written and when its reply is read. The default of
// decoding::decode is secondsSince2001, so a sync call that left this argument out would read its
// dates in another form than it wrote them.
constexpr DateStrategy syncDates = DateStrategy::rfc3339;

QueryItems userQuery(const QString &userId)
{
    return {{QStringLiteral("user_id"), userId}};
}

// A reply read on a pool thread: the record, or what reading it threw.
template <typename T> struct ReadOffThread
{
    // After the read one of the two is set: the record when decoding worked, the failure when it
    // threw. Test the failure first, as the record is empty then.
    std::optional<T> record;
    std::exception_ptr failure;
};

} // namespace

// Sends the request as JSON, then decodes the reply on a pool thread and gives the caller either
// the record or the exception met there. The parameter is taken by value, as in the other
// endpoints here, because a coroutine may outlive the statement that called it and a reference
// could dangle after the first co_await.
QCoro::Task<SyncPushResponse> TanviroAPI::syncPush(SyncPushRequest request)
{
    ApiRequest post{endpointUrl(QStringLiteral("sync/push")), QByteArrayLiteral("POST"),
                    QByteArray::fromStdString(request.toJson(syncDates).dump())};
    auto call = perform(std::move(post));
    const HttpReply reply = co_await call;
    // A first pull brings every state of the account: it is read away from
    // the calling (GUI) thread, which stays free meanwhile, and handed over
    // behind a pointer, since the future gives out copies of its result.
    auto read = [reply] {
        // The lambda works on its own copy of the reply. That copy is cheap, since QByteArray and
        // QList share their data until one side writes.
        auto result = std::make_shared<ReadOffThread<SyncPushResponse>>();
        try {
            result->record = decoding::decode<SyncPushResponse>(reply, syncDates);
        } catch (...) {
            // The exception travels as data. Thrown out of a QtConcurrent task, one that is no
            // QException would reach the waiting side as QUnhandledException, and callers that
            // catch APIError would miss it.
            result->failure = std::current_exception();
        }
        return result;
    };
    auto reading = QtConcurrent::run(std::move(read));
    const std::shared_ptr<ReadOffThread<SyncPushResponse>> response = co_await reading;
    // Rethrown in the coroutine, so the caller sees the same APIError as if the reply had been
    // decoded in place.
    if (response->failure)
        std::rethrow_exception(response->failure);
    // The record is set here, since a failure has already left the function. The pointer is const
    // but the struct behind it is not, so the record can be moved out instead of copied.
    co_return std::move(*response->record);
}

// Asks for the saved items of one user and hands on the list inside the reply record. An error
// status or a body that does not decode throws APIError.
QCoro::Task<std::vector<SavedItemDTO>> TanviroAPI::savedPull(QString userId)
{
    auto call = getReply(QStringLiteral("saved"), userQuery(userId));
    const HttpReply reply = co_await call;
    co_return decoding::decode<SavedPullResponse>(reply, syncDates).items;
}

// Posts the given items and returns the list the service answers with, read as the same record as
// in savedPull. Callers should use that list and not assume it equals what they sent.
QCoro::Task<std::vector<SavedItemDTO>> TanviroAPI::savedPush(QString userId, std::vector<SavedItemDTO> items)
{
    // Both arguments are moved into the body and must not be read after this line.
    const SavedPushRequest body{std::move(userId), std::move(items)};
    ApiRequest post{endpointUrl(QStringLiteral("saved")), QByteArrayLiteral("POST"),
                    QByteArray::fromStdString(body.toJson(syncDates).dump())};
    auto call = perform(std::move(post));
    const HttpReply reply = co_await call;
    co_return decoding::decode<SavedPullResponse>(reply, syncDates).items;
}

// Works as savedPull does, with the wrong-answer record and its own path.
QCoro::Task<std::vector<WrongAnswerEntry>> TanviroAPI::wrongbookPull(QString userId)
{
    auto call = getReply(QStringLiteral("wrongbook"), userQuery(userId));
    const HttpReply reply = co_await call;
    co_return decoding::decode<WrongBookResponse>(reply, syncDates).items;
}

// Posts the entries and returns those in the reply, which has the same shape as the one
// wrongbookPull reads.
QCoro::Task<std::vector<WrongAnswerEntry>> TanviroAPI::wrongbookPush(QString userId,
                                                                     std::vector<WrongAnswerEntry> items)
{
    // The user id and the entries are given up to the body here. It has to stay alive until toJson
    // has run in the next statement.
    const WrongBookPushRequest body{std::move(userId), std::move(items)};
    ApiRequest post{endpointUrl(QStringLiteral("wrongbook")), QByteArrayLiteral("POST"),
                    QByteArray::fromStdString(body.toJson(syncDates).dump())};
    auto call = perform(std::move(post));
    const HttpReply reply = co_await call;
    co_return decoding::decode<WrongBookResponse>(reply, syncDates).items;
}

// Gives the service's mutation record, or none when a 2xx reply has a body of zero bytes. An error
// status throws even when the body is empty.
QCoro::Task<std::optional<MutationDTO>> TanviroAPI::deleteCard(QString userId, QString itemKey)
{
    // The two ids are encoded one by one before they are joined, so the slashes that separate the
    // segments stay apart from any in the ids. The finished path then goes to encodedEndpointUrl,
    // where the other endpoints hand plain text to endpointUrl.
    const QString path = QStringLiteral("user/") + encodePathComponent(userId) + QStringLiteral("/card/") +
                         encodePathComponent(itemKey);
    ApiRequest request{encodedEndpointUrl(path), QByteArrayLiteral("DELETE"), std::nullopt};
    auto call = perform(std::move(request));
    const HttpReply reply = co_await call;
    co_return decoding::decodeMaybeEmpty<MutationDTO>(reply);
}

// A POST without a JSON body, so the request is built by hand for perform instead of going through
// postReply, which takes a JSON value. The reply is read as in deleteCard.
QCoro::Task<std::optional<MutationDTO>> TanviroAPI::resetProgress(QString userId)
{
    const QString path = QStringLiteral("user/") + encodePathComponent(userId) + QStringLiteral("/reset");
    ApiRequest request{encodedEndpointUrl(path), QByteArrayLiteral("POST"), std::nullopt};
    auto call = perform(std::move(request));
    const HttpReply reply = co_await call;
    co_return decoding::decodeMaybeEmpty<MutationDTO>(reply);
}

// The date goes out as the text the caller passed, with no date strategy applied, so the caller is
// responsible for its form. A reply whose "success" is false throws.
QCoro::Task<void> TanviroAPI::statsDaily(QString userId, QString date, qint64 cardsCount)
{
    nlohmann::json body{{"userId", text(userId)}, {"date", text(date)}, {"cardsCount", cardsCount}};
    auto call = postReply(QStringLiteral("stats/daily"), std::move(body));
    const HttpReply reply = co_await call;
    decoding::requireAcknowledged(reply);
}

// Returns the reply's "success" as it stands: a false reaches the caller as a result. Endpoints
// that use requireAcknowledged turn the same false into an APIError::http.
QCoro::Task<bool> TanviroAPI::reportContent(QString contentType, QString contentId, QString issue,
                                            std::optional<QString> note, std::optional<QString> userId)
{
    nlohmann::json body{
        {"contentType", text(contentType)}, {"contentId", text(contentId)}, {"issue", text(issue)}};
    putNonEmpty(body, "note", note);
    putNonEmpty(body, "userId", userId);
    auto call = postReply(QStringLiteral("content/report"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decodeWith(reply, [](const nlohmann::json &value) {
        json::requireObject(value, "reply");
        return json::requireBool(value, "success");
    });
}

QCoro::Task<QString> TanviroAPI::friendsInvite(QString userId)
{
    // nlohmann::json makes an object of a list whose elements are all pairs starting with a
    // string. That holds for a single pair too, so this is an object with one key and not an
    // array.
    nlohmann::json body{{"userId", text(userId)}};
    auto call = postReply(QStringLiteral("friends/invite"), std::move(body));
    const HttpReply reply = co_await call;
    // Whatever these readers throw inside the lambda leaves decodeWith as APIError::decoding.
    co_return decoding::decodeWith(reply, [](const nlohmann::json &value) {
        json::requireObject(value, "reply");
        return json::requireString(value, "code");
    });
}

// None can mean two things: the service refused the code, or it accepted but sent no friend. A
// caller cannot tell them apart from the result.
QCoro::Task<std::optional<FriendEntryDTO>> TanviroAPI::friendsAccept(QString userId, QString code)
{
    nlohmann::json body{{"userId", text(userId)}, {"code", text(code)}};
    auto call = postReply(QStringLiteral("friends/accept"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decodeWith(reply, [](const nlohmann::json &value) -> std::optional<FriendEntryDTO> {
        json::requireObject(value, "reply");
        const bool success = json::requireBool(value, "success");
        // The key may be absent, and a null under it decodes to none as well.
        const auto found = value.find("friend");
        std::optional<FriendEntryDTO> newFriend =
            found == value.end() ? std::nullopt : wire::decode<std::optional<FriendEntryDTO>>(*found);
        // The friend has been decoded by now whatever "success" says, so a malformed friend fails
        // the call even when "success" is false.
        return success ? newFriend : std::nullopt;
    });
}

// An empty list is a valid answer, while an absent or null "friends" is a decoding error.
// requiredKey returns a reference into the parsed reply, which decodeWith keeps alive until the
// list has been built.
QCoro::Task<std::vector<FriendEntryDTO>> TanviroAPI::friendsList(QString userId)
{
    auto call = getReply(QStringLiteral("friends"), userQuery(userId));
    const HttpReply reply = co_await call;
    co_return decoding::decodeWith(reply, [](const nlohmann::json &value) {
        return wire::decode<std::vector<FriendEntryDTO>>(decoding::requiredKey(value, "friends"));
    });
}

// The reply has to be a JSON object, so an empty body fails here, unlike in deleteCard.
QCoro::Task<void> TanviroAPI::friendsRemove(QString userId, QString friendId)
{
    nlohmann::json body{{"userId", text(userId)}, {"friendId", text(friendId)}};
    auto call = postReply(QStringLiteral("friends/remove"), std::move(body));
    const HttpReply reply = co_await call;
    decoding::requireAcknowledged(reply);
}

// Reads its list from under "entries", with the same rules as friendsList.
QCoro::Task<std::vector<WeeklyRankEntryDTO>> TanviroAPI::friendsWeekly(QString userId)
{
    auto call = getReply(QStringLiteral("friends/weekly"), userQuery(userId));
    const HttpReply reply = co_await call;
    co_return decoding::decodeWith(reply, [](const nlohmann::json &value) {
        return wire::decode<std::vector<WeeklyRankEntryDTO>>(decoding::requiredKey(value, "entries"));
    });
}

// Shares its path with challengeCreate: this one reads through getReply, the other posts to it.
QCoro::Task<std::vector<ChallengeEntryDTO>> TanviroAPI::challengesList(QString userId)
{
    auto call = getReply(QStringLiteral("challenges"), userQuery(userId));
    const HttpReply reply = co_await call;
    co_return decoding::decodeWith(reply, [](const nlohmann::json &value) {
        return wire::decode<std::vector<ChallengeEntryDTO>>(decoding::requiredKey(value, "challenges"));
    });
}

// Returns nothing about the new challenge, so a caller that wants to show it has to call
// challengesList again.
QCoro::Task<void> TanviroAPI::challengeCreate(QString creatorId, QString friendId, qint64 days)
{
    nlohmann::json body{{"creatorId", text(creatorId)}, {"friendId", text(friendId)}, {"days", days}};
    auto call = postReply(QStringLiteral("challenges"), std::move(body));
    const HttpReply reply = co_await call;
    decoding::requireAcknowledged(reply);
}

// An accept of false is an ordinary answer and is sent like true. The call throws when the service
// refuses the response itself.
QCoro::Task<void> TanviroAPI::challengeRespond(QString userId, qint64 challengeId, bool accept)
{
    nlohmann::json body{{"userId", text(userId)}, {"challengeId", challengeId}, {"accept", accept}};
    auto call = postReply(QStringLiteral("challenges/respond"), std::move(body));
    const HttpReply reply = co_await call;
    decoding::requireAcknowledged(reply);
}

} // namespace tanviro
