// The content endpoints of TanviroAPI: thin GETs over the service's learning
// content (one POST, annotate). Query items go out in the order appended.
//
// Every network call is started in its own statement and only then awaited
// (see account_endpoints.cpp).

#include "api/endpoint_support.h"
#include "api/reply_decoding.h"
#include "api/tanviro_api.h"

namespace tanviro {

using endpoint::addNonEmpty;
using endpoint::addNumber;
using endpoint::addPresent;
using endpoint::number;
namespace decoding = replydecoding;

namespace {

// Builds the query that the three searches share. For the query "neko" and a limit of 20 the items
// are q=neko and limit=20, in that order, followed by the optional level. A change here alters all
// three requests.
QueryItems searchQuery(const QString &query, const std::optional<QString> &level, qint64 limit)
{
    QueryItems items{{QStringLiteral("q"), query}, {QStringLiteral("limit"), number(limit)}};
    addPresent(items, QStringLiteral("level"), level);
    return items;
}

} // namespace

// Searches the vocabulary, starting from the shared query. It keeps the items in a local variable,
// because one more may have to be appended before the request starts.
QCoro::Task<std::vector<VocabDTO>> TanviroAPI::searchVocab(QString query, std::optional<QString> level,
                                                           qint64 limit, bool withExamples)
{
    QueryItems items = searchQuery(query, level, limit);
    // This flag is sent as examples=1 or left out altogether. The flag in readingPassages() works
    // differently and is spelled out as true or false.
    if (withExamples)
        items.append({QStringLiteral("examples"), QStringLiteral("1")});
    auto call = getReply(QStringLiteral("vocab/search"), std::move(items));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<VocabDTO>>(reply);
}

// Passes the shared query on unchanged, so it differs from searchGrammar() only in the path and
// the record type.
QCoro::Task<std::vector<KanjiDTO>> TanviroAPI::searchKanji(QString query, std::optional<QString> level,
                                                           qint64 limit)
{
    auto call = getReply(QStringLiteral("kanji/search"), searchQuery(query, level, limit));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<KanjiDTO>>(reply);
}

// An empty result is a valid answer to a search. Failures do not look like it, since they leave as
// an APIError.
QCoro::Task<std::vector<GrammarDTO>> TanviroAPI::searchGrammar(QString query, std::optional<QString> level,
                                                               qint64 limit)
{
    auto call = getReply(QStringLiteral("grammar/search"), searchQuery(query, level, limit));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<GrammarDTO>>(reply);
}

// A reply of null is a decoding error, not an empty list. An empty vector therefore means that the
// service really sent an empty array.
QCoro::Task<std::vector<CourseSummaryDTO>> TanviroAPI::courses()
{
    auto call = getReply(QStringLiteral("courses"), {});
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<CourseSummaryDTO>>(reply);
}

// An id with a "." or ".." segment, such as "n5/../n4", throws a transport error before anything
// is sent. Dots inside a segment, as in "n5.v2", are ordinary characters.
QCoro::Task<std::vector<CourseLessonDTO>> TanviroAPI::courseLessons(QString courseId)
{
    // The course id is part of the path text (escaped like any path, its
    // slashes kept as separators), as the service names its courses.
    auto call = getReply(QStringLiteral("courses/") + courseId + QStringLiteral("/lessons"), {});
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<CourseLessonDTO>>(reply);
}

// Both values are part of the path: course "n5" and lesson 3 give courses/n5/lessons/3. The id
// follows the rule of courseLessons(), so "./x" is refused without a request.
QCoro::Task<LessonWorkspaceDTO> TanviroAPI::lessonWorkspace(QString courseId, qint64 lessonNo)
{
    auto call =
        getReply(QStringLiteral("courses/") + courseId + QStringLiteral("/lessons/") + number(lessonNo), {});
    const HttpReply reply = co_await call;
    co_return decoding::decode<LessonWorkspaceDTO>(reply);
}

// None is a proper answer here, but it has to come from the JSON itself, as the optional is part
// of the decoded type. An empty body is a decoding error, so decodeMaybeEmpty() would not be an
// equal replacement.
QCoro::Task<std::optional<PassiveCardDTO>> TanviroAPI::passiveNext(std::optional<QString> level)
{
    QueryItems items;
    addPresent(items, QStringLiteral("level"), level);
    auto call = getReply(QStringLiteral("passive/next"), std::move(items));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::optional<PassiveCardDTO>>(reply);
}

// The limit is a plain number and goes out with each request, ahead of the optional level.
QCoro::Task<std::vector<ConversationDTO>> TanviroAPI::conversations(std::optional<QString> level,
                                                                    qint64 limit)
{
    QueryItems items{{QStringLiteral("limit"), number(limit)}};
    addPresent(items, QStringLiteral("level"), level);
    auto call = getReply(QStringLiteral("conversations"), std::move(items));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<ConversationDTO>>(reply);
}

// Combines two optional filters with two values that are sent in any case, the limit and the
// question flag.
QCoro::Task<std::vector<ReadingPassageDTO>> TanviroAPI::readingPassages(std::optional<QString> level,
                                                                        std::optional<QString> genre,
                                                                        qint64 limit, bool hasQuestions)
{
    // A false flag is written out as has_questions=false instead of being left out, so the service
    // can tell it from a request that says nothing about questions.
    QueryItems items{
        {QStringLiteral("limit"), number(limit)},
        {QStringLiteral("has_questions"), hasQuestions ? QStringLiteral("true") : QStringLiteral("false")}};
    addPresent(items, QStringLiteral("level"), level);
    addPresent(items, QStringLiteral("genre"), genre);
    auto call = getReply(QStringLiteral("reading"), std::move(items));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<ReadingPassageDTO>>(reply);
}

// Builds the same query as conversations(), but the two share no helper, so a change to one does
// not reach the other.
QCoro::Task<std::vector<ListeningPassageDTO>> TanviroAPI::listeningPassages(std::optional<QString> level,
                                                                            qint64 limit)
{
    QueryItems items{{QStringLiteral("limit"), number(limit)}};
    addPresent(items, QStringLiteral("level"), level);
    auto call = getReply(QStringLiteral("listening"), std::move(items));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<ListeningPassageDTO>>(reply);
}

// The level is required here, unlike in the passage and conversation lists. It is a plain string
// and stays in the query even when it is empty.
QCoro::Task<std::vector<ExamTaskSummaryDTO>> TanviroAPI::examTasks(QString level)
{
    auto call = getReply(QStringLiteral("exam/tasks"), {{QStringLiteral("level"), level}});
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<ExamTaskSummaryDTO>>(reply);
}

// Level and count form the fixed start of the query and task follows as an optional item. Level
// "N5" with a count of 10 starts as level=N5, count=10. The number of questions received is not
// compared with count, so a caller should go by the size of the vector.
QCoro::Task<std::vector<ExamQuestionDTO>> TanviroAPI::generateExam(QString level, qint64 count,
                                                                   std::optional<QString> task)
{
    QueryItems items{{QStringLiteral("level"), level}, {QStringLiteral("count"), number(count)}};
    addPresent(items, QStringLiteral("task"), task);
    auto call = getReply(QStringLiteral("exam/generate"), std::move(items));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<ExamQuestionDTO>>(reply);
}

// The lesson number is an optional number, not a sentinel such as 0 or -1, so a caller that wants
// no lesson filter passes none.
QCoro::Task<std::vector<SentencePatternDTO>>
TanviroAPI::sentencePatterns(std::optional<QString> level, std::optional<qint64> lessonNo, qint64 limit)
{
    QueryItems items{{QStringLiteral("limit"), number(limit)}};
    addPresent(items, QStringLiteral("level"), level);
    addNumber(items, QStringLiteral("lesson_no"), lessonNo);
    auto call = getReply(QStringLiteral("/patterns"), std::move(items));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<SentencePatternDTO>>(reply);
}

// The text goes out in a JSON body, which keeps a possibly long passage out of the URL.
QCoro::Task<std::vector<AnnotatedTokenDTO>> TanviroAPI::annotate(QString text)
{
    // The parameter hides a function of the same name in this scope, so the helper has to be
    // called through its namespace.
    nlohmann::json body{{"text", endpoint::text(text)}};
    auto call = postReply(QStringLiteral("/annotate"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<AnnotatedTokenDTO>>(reply);
}

// Offers three independent filters that can be combined freely. With none of them given, the limit
// is the only query item.
QCoro::Task<std::vector<CollocationDTO>> TanviroAPI::collocations(std::optional<QString> vocab,
                                                                  std::optional<QString> level,
                                                                  std::optional<qint64> lessonNo,
                                                                  qint64 limit)
{
    QueryItems items{{QStringLiteral("limit"), number(limit)}};
    // The text filters go through addNonEmpty() here, not addPresent() as in the calls above, so
    // that an empty search field counts as no filter. Swapping the two helpers would change what
    // an empty text means.
    addNonEmpty(items, QStringLiteral("vocab"), vocab);
    addNonEmpty(items, QStringLiteral("level"), level);
    addNumber(items, QStringLiteral("lesson_no"), lessonNo);
    auto call = getReply(QStringLiteral("/collocations"), std::move(items));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<CollocationDTO>>(reply);
}

// Sends the path alone, with no query items. As with the other lists, the reply has to be a JSON
// array at its top level.
QCoro::Task<std::vector<RootBottleneckDTO>> TanviroAPI::bottlenecks()
{
    auto call = getReply(QStringLiteral("/roadmap/diagnostic/bottlenecks"), {});
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<RootBottleneckDTO>>(reply);
}

// Even the limit is optional here, while the other calls with a limit require one.
QCoro::Task<std::vector<WordPairDTO>> TanviroAPI::wordPairs(std::optional<QString> word,
                                                            std::optional<QString> pairType,
                                                            std::optional<QString> level,
                                                            std::optional<qint64> lessonNo,
                                                            std::optional<qint64> limit)
{
    // Starts empty because no item is mandatory. When all five arguments are none, the request has
    // no query and the size of the list is left to the service.
    QueryItems items;
    addNonEmpty(items, QStringLiteral("word"), word);
    addNonEmpty(items, QStringLiteral("pair_type"), pairType);
    addNonEmpty(items, QStringLiteral("level"), level);
    addNumber(items, QStringLiteral("lesson_no"), lessonNo);
    addNumber(items, QStringLiteral("limit"), limit);
    auto call = getReply(QStringLiteral("word-pairs"), std::move(items));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<WordPairDTO>>(reply);
}

// Takes no filter or limit, so the caller gets whatever number of rules the reply holds.
QCoro::Task<std::vector<HanvietRuleDTO>> TanviroAPI::hanvietRules()
{
    auto call = getReply(QStringLiteral("hanviet/rules"), {});
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<HanvietRuleDTO>>(reply);
}

// Selects by pattern text, by grammar id or by both. Nothing here makes the two exclusive, and
// with neither of them only the limit goes out.
QCoro::Task<std::vector<GrammarSenseExampleDTO>>
TanviroAPI::grammarSenseExamples(std::optional<QString> pattern, std::optional<qint64> grammarId,
                                 qint64 limit)
{
    QueryItems items{{QStringLiteral("limit"), number(limit)}};
    addNonEmpty(items, QStringLiteral("pattern"), pattern);
    addNumber(items, QStringLiteral("grammar_id"), grammarId);
    auto call = getReply(QStringLiteral("grammar/sense-examples"), std::move(items));
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<GrammarSenseExampleDTO>>(reply);
}

} // namespace tanviro
