#pragma once

#include "api/api_error.h"
#include "api/http_reply.h"
#include "api/request_url.h"
#include "records/account.h"
#include "records/courses.h"
#include "records/dictionary.h"
#include "records/exam.h"
#include "records/language_study.h"
#include "records/passive_card.h"
#include "records/practice_texts.h"
#include "records/saved_items.h"
#include "records/social.h"
#include "records/sync.h"
#include "records/wrong_book.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tanviro {

// The application's one client of the Tanviro service.
//
// Owns the base URL, the network session it sends through and the bearer
// token of the signed-in learner. Every endpoint is one awaitable method that
// returns the decoded reply or throws APIError (a JSON body that cannot be
// written throws nlohmann::json::exception before anything is sent).
//
// Threading: the client lives on the thread that creates it (normally the GUI
// thread) and is called only from there; requests run as non-blocking I/O on
// that thread's event loop, so calls never run inside the client at the same
// time, while several requests may wait for the network at once. Nothing is
// retried, cached or logged.
//
// The bearer token is only sent to the service's own origin: redirects are
// followed by the client itself, and a hop to another origin goes without it.
class TanviroAPI
{
public:
    // The production service. The real API host is supplied by the deployment;
    // until then this is a reserved, never-resolving placeholder host (RFC 2606
    // ".invalid"), so nothing, least of all a password or token, can reach a
    // stranger's server by accident. The path is the service's "/api/v1".
    static QUrl prodBase();

    // `base`: the service's base URL (path without a trailing slash).
    // `session`: the network access manager to send through; when none is
    // given the client makes and owns its own. `timeout`: how long a request
    // may go without data before it ends as timed out (tests shorten it).
    explicit TanviroAPI(QUrl base = prodBase(), QNetworkAccessManager *session = nullptr,
                        std::chrono::milliseconds timeout = std::chrono::seconds(60));
    ~TanviroAPI();
    TanviroAPI(const TanviroAPI &) = delete;
    TanviroAPI &operator=(const TanviroAPI &) = delete;

    const QUrl &base() const { return m_base; }
    // The service's origin (base without path and query): image paths resolve here.
    const QUrl &assetBase() const { return m_assetBase; }

    // The signed-in learner's token; none while nobody is signed in. Read when
    // each request is sent, so a change affects every later request.
    const std::optional<QString> &sessionToken() const { return m_sessionToken; }
    void setSessionToken(std::optional<QString> token) { m_sessionToken = std::move(token); }

    // An image path from the service as a full URL: absolute http(s) URLs as
    // they are, other text resolved against the service origin. None for no or
    // empty text, text that is no URL, and anything that is not http or https
    // (file:, data:, javascript: ...).
    std::optional<QUrl> imageURL(const std::optional<QString> &path) const;

    // Ends every request in flight at once: each awaiting call resumes before
    // this returns and throws APIError::transport ("The request was
    // cancelled."). What its owner calls before it takes away what those calls
    // may reach.
    void abortRequests();

    // A set of requests that can be ended together while the others go on
    // (the searches of a deck load). The requests that endpoint calls send
    // while a SendingIn of the group lives join it, with every redirect they
    // follow; 0 is no group.
    using RequestGroup = quint64;
    RequestGroup newRequestGroup() { return ++m_lastGroup; }
    class SendingIn
    {
    public:
        SendingIn(TanviroAPI &api, RequestGroup group) : m_api(api), m_outer(api.m_sendingGroup)
        {
            api.m_sendingGroup = group;
        }
        ~SendingIn() { m_api.m_sendingGroup = m_outer; }
        SendingIn(const SendingIn &) = delete;
        SendingIn &operator=(const SendingIn &) = delete;

    private:
        TanviroAPI &m_api;
        RequestGroup m_outer;
    };
    // Ends the group's requests in flight (those still queued for a
    // connection too), as abortRequests() ends all of them.
    void abortRequests(RequestGroup group);

    // GET "health": the service's status word. Not used by the application.
    QCoro::Task<HealthDTO> health();

    // --- account and devices ---
    // Sign-in, provider sign-in and registration answer the signed-in user;
    // keeping its session token is the caller's business. Optional texts go
    // into the body only when given (an empty text that is given is sent).

    QCoro::Task<UserDTO> login(QString email, QString password, QString deviceId, QString deviceType,
                               QString deviceName, QString osName, bool forceReplace);
    QCoro::Task<UserDTO> loginOAuth(QString provider, QString email, std::optional<QString> name,
                                    std::optional<QString> token, std::optional<QString> avatarUrl,
                                    QString deviceId, QString deviceType, QString deviceName, QString osName,
                                    bool forceReplace);
    // POST "auth/register" ("register" itself is a C++ keyword).
    QCoro::Task<UserDTO> registerAccount(QString email, QString password, QString name, QString targetLevel,
                                         std::optional<QString> deviceId, std::optional<QString> deviceType,
                                         std::optional<QString> deviceName, std::optional<QString> osName,
                                         bool forceReplace);
    QCoro::Task<void> logout(QString email, QString deviceId);
    // The reply's "dev_code" when the service shows one (development servers).
    QCoro::Task<std::optional<QString>> sendVerificationCode(QString email);
    // These three throw APIError::http when the reply says "success": false.
    QCoro::Task<void> verifyEmailCode(QString email, QString code);
    QCoro::Task<void> forgotPassword(QString email);
    QCoro::Task<void> resetPassword(QString email, QString code, QString newPassword);
    // None when the service answers with an empty body.
    QCoro::Task<std::optional<MutationDTO>> changePassword(QString email, QString oldPassword,
                                                           QString newPassword);
    QCoro::Task<UserDTO> updateProfile(QString email, std::optional<QString> name,
                                       std::optional<QString> targetLevel, std::optional<QString> avatarUrl);
    QCoro::Task<ThemePrefDTO> updateUserTheme(QString email, QString themePref);
    QCoro::Task<std::vector<DeviceDTO>> devices(QString email);
    QCoro::Task<std::optional<MutationDTO>> revokeDevice(QString email, QString deviceId);
    QCoro::Task<std::optional<MutationDTO>> deleteAccount(QString userId, std::optional<QString> password,
                                                          std::optional<QString> providerToken);

    // --- content ---
    // An optional level given as empty text is sent as an empty "level" item,
    // except by collocations and wordPairs, which leave empty texts out.

    QCoro::Task<std::vector<VocabDTO>> searchVocab(QString query, std::optional<QString> level, qint64 limit,
                                                   bool withExamples);
    QCoro::Task<std::vector<KanjiDTO>> searchKanji(QString query, std::optional<QString> level, qint64 limit);
    QCoro::Task<std::vector<GrammarDTO>> searchGrammar(QString query, std::optional<QString> level,
                                                       qint64 limit);
    QCoro::Task<std::vector<CourseSummaryDTO>> courses();
    QCoro::Task<std::vector<CourseLessonDTO>> courseLessons(QString courseId);
    QCoro::Task<LessonWorkspaceDTO> lessonWorkspace(QString courseId, qint64 lessonNo);
    // None when the service answers JSON null.
    QCoro::Task<std::optional<PassiveCardDTO>> passiveNext(std::optional<QString> level);
    QCoro::Task<std::vector<ConversationDTO>> conversations(std::optional<QString> level, qint64 limit);
    QCoro::Task<std::vector<ReadingPassageDTO>> readingPassages(std::optional<QString> level,
                                                                std::optional<QString> genre, qint64 limit,
                                                                bool hasQuestions);
    QCoro::Task<std::vector<ListeningPassageDTO>> listeningPassages(std::optional<QString> level,
                                                                    qint64 limit);
    QCoro::Task<std::vector<ExamTaskSummaryDTO>> examTasks(QString level);
    QCoro::Task<std::vector<ExamQuestionDTO>> generateExam(QString level, qint64 count,
                                                           std::optional<QString> task);
    QCoro::Task<std::vector<SentencePatternDTO>>
    sentencePatterns(std::optional<QString> level, std::optional<qint64> lessonNo, qint64 limit);
    QCoro::Task<std::vector<AnnotatedTokenDTO>> annotate(QString text);
    QCoro::Task<std::vector<CollocationDTO>> collocations(std::optional<QString> vocab,
                                                          std::optional<QString> level,
                                                          std::optional<qint64> lessonNo, qint64 limit);
    QCoro::Task<std::vector<RootBottleneckDTO>> bottlenecks();
    QCoro::Task<std::vector<WordPairDTO>>
    wordPairs(std::optional<QString> word, std::optional<QString> pairType, std::optional<QString> level,
              std::optional<qint64> lessonNo, std::optional<qint64> limit);
    QCoro::Task<std::vector<HanvietRuleDTO>> hanvietRules();
    QCoro::Task<std::vector<GrammarSenseExampleDTO>>
    grammarSenseExamples(std::optional<QString> pattern, std::optional<qint64> grammarId, qint64 limit);

    // --- progress, notebook and social ---
    // The sync family (syncPush, saved*, wrongbook*) writes and reads dates as
    // RFC 3339 text (milliseconds and "Z" when written; with or without a
    // fraction, "Z" or an offset when read).

    QCoro::Task<SyncPushResponse> syncPush(SyncPushRequest request);
    QCoro::Task<std::vector<SavedItemDTO>> savedPull(QString userId);
    QCoro::Task<std::vector<SavedItemDTO>> savedPush(QString userId, std::vector<SavedItemDTO> items);
    QCoro::Task<std::vector<WrongAnswerEntry>> wrongbookPull(QString userId);
    QCoro::Task<std::vector<WrongAnswerEntry>> wrongbookPush(QString userId,
                                                             std::vector<WrongAnswerEntry> items);
    // DELETE "user/<userId>/card/<itemKey>", each one escaped path segment.
    QCoro::Task<std::optional<MutationDTO>> deleteCard(QString userId, QString itemKey);
    QCoro::Task<std::optional<MutationDTO>> resetProgress(QString userId);
    // Throws APIError::http when the reply says "success": false.
    QCoro::Task<void> statsDaily(QString userId, QString date, qint64 cardsCount);
    // Returns the reply's "success"; note and userId are sent when not empty.
    QCoro::Task<bool> reportContent(QString contentType, QString contentId, QString issue,
                                    std::optional<QString> note, std::optional<QString> userId);
    QCoro::Task<QString> friendsInvite(QString userId);
    // The new friend; none when the reply's "success" is false or it has no friend.
    QCoro::Task<std::optional<FriendEntryDTO>> friendsAccept(QString userId, QString code);
    QCoro::Task<std::vector<FriendEntryDTO>> friendsList(QString userId);
    QCoro::Task<std::vector<WeeklyRankEntryDTO>> friendsWeekly(QString userId);
    QCoro::Task<std::vector<ChallengeEntryDTO>> challengesList(QString userId);
    // These three throw APIError::http when the reply says "success": false.
    QCoro::Task<void> friendsRemove(QString userId, QString friendId);
    QCoro::Task<void> challengeCreate(QString creatorId, QString friendId, qint64 days);
    QCoro::Task<void> challengeRespond(QString userId, qint64 challengeId, bool accept);

private:
    // The request pipeline behind every endpoint method.

    // The base URL with the plain-text endpoint path joined on, then the query.
    QUrl endpointUrl(const QString &path, const QueryItems &query = {}) const;
    // The base URL with the escaped endpoint path joined on. A "." or ".."
    // segment (a user id, item key or course id such as "..") would be removed
    // with the segment before it when sent and reach another endpoint: it
    // throws APIError::transport instead, before anything is sent.
    QUrl encodedEndpointUrl(const QString &encodedPath) const;

    // Sends `request` with the client header and, to the service's origin
    // only, the bearer token; follows redirects (at most 10, never from https
    // to http; 303, and 301/302 after a POST, continue as a GET without body).
    // Returns whatever HTTP reply arrives, any status. Throws only
    // APIError::transport.
    QCoro::Task<HttpReply> perform(ApiRequest request);

    // GET `path` with the query items; POST `path` with a JSON object body.
    QCoro::Task<HttpReply> getReply(QString path, QueryItems query);
    QCoro::Task<HttpReply> postReply(QString path, nlohmann::json body);

    QUrl m_base;
    QUrl m_assetBase;
    std::chrono::milliseconds m_timeout;
    // Ends the replies in flight that `matches` picks.
    template <typename Matches> void abortWhere(Matches matches);

    QHash<QNetworkReply *, RequestGroup> m_inFlight; // the replies perform() awaits, with their group
    RequestGroup m_sendingGroup = 0;                 // the group a request sent now joins
    RequestGroup m_lastGroup = 0;
    std::unique_ptr<QNetworkAccessManager> m_ownedSession;
    QPointer<QNetworkAccessManager> m_session;
    std::optional<QString> m_sessionToken;
};

} // namespace tanviro
