// The study extras: conversations, sentence patterns, collocations, the
// Sino-Vietnamese sound rules, the root-diagnosis questions and the
// annotation of a text over the sample words and kanji. Word pairs and
// grammar sense examples are not in the sample content and answer empty.

#include "coding/json_fields.h"
#include "records/dictionary.h"
#include "routes/query_items.h"
#include "routes/routes.h"
#include "text/annotator.h"

namespace tanviro::service {

namespace {

// One filter of a list route: the query item `item`, when given (and, for
// text, not empty), must equal the field `field` of an entry.
struct FieldFilter
{
    const char *item;
    const char *field;
    bool number = false;
};

// The entries of a kind at the request's level (any level when it is absent
// or empty) that pass every filter, in file order, at most "limit" of them.
std::vector<nlohmann::json> filtered(ServiceContext &context, const HttpRequest &request, ContentKind kind,
                                     std::initializer_list<FieldFilter> filters)
{
    std::vector<std::pair<const char *, nlohmann::json>> wanted;
    for (const FieldFilter &filter : filters) {
        const std::optional<QString> text = request.queryItem(QString::fromLatin1(filter.item));
        if (filter.number && text)
            wanted.emplace_back(filter.field, numberItem(request, filter.item, 0));
        else if (!filter.number && text && !text->isEmpty())
            wanted.emplace_back(filter.field, text->toStdString());
    }
    const qint64 limit = limitOf(request);
    std::vector<nlohmann::json> found;
    for (nlohmann::json &entry :
         context.content.find(kind, QString(), request.queryItem(QStringLiteral("level")), maxLimit)) {
        if (static_cast<qint64>(found.size()) >= limit)
            break;
        const bool passes = std::all_of(wanted.begin(), wanted.end(), [&](const auto &filter) {
            return entry.contains(filter.first) && entry[filter.first] == filter.second;
        });
        if (passes)
            found.push_back(std::move(entry));
    }
    return found;
}

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// How a kanji standing alone is read: its first kun reading that needs no
// kana after it (日: ひ), else its first on reading (学: ガク).
std::optional<QString> aloneReading(const KanjiDTO &kanji)
{
    for (const QString &kun : kanji.kunReadings) {
        if (!kun.contains(QLatin1Char('.')))
            return kun;
    }
    return kanji.onReadings.isEmpty() ? std::nullopt : std::optional(kanji.onReadings.front());
}

// The annotation dictionary: the sample words, then the words listed under
// the sample kanji, then the kanji themselves, so that a word wins over a
// kanji written the same.
Annotator sampleAnnotator(ContentStore &content)
{
    Annotator annotator;
    const std::vector<nlohmann::json> kanjiEntries =
        content.find(ContentKind::kanji, QString(), std::nullopt, maxLimit);
    for (const nlohmann::json &entry : content.find(ContentKind::vocab, QString(), std::nullopt, maxLimit)) {
        const VocabDTO word = VocabDTO::fromJson(entry);
        AnnotatedTokenDTO token;
        token.reading = word.reading;
        token.rootForm = word.expression;
        token.hanViet = nonEmpty(word.hanViet.value_or(QString()));
        token.level = word.levels.isEmpty() ? std::nullopt : std::optional(word.levels.front());
        token.meaningVi = nonEmpty(word.glossVi.join(QStringLiteral(", ")));
        annotator.add(word.expression, token);
    }
    for (const nlohmann::json &entry : kanjiEntries) {
        for (const RelatedWordDTO &word :
             KanjiDTO::fromJson(entry).relatedWords.value_or(std::vector<RelatedWordDTO>())) {
            AnnotatedTokenDTO token;
            token.reading = word.reading;
            token.rootForm = word.expression;
            token.hanViet = nonEmpty(word.hanViet.value_or(QString()));
            token.level = word.level;
            token.meaningVi = nonEmpty(word.meaning);
            annotator.add(word.expression, token);
        }
    }
    for (const nlohmann::json &entry : kanjiEntries) {
        const KanjiDTO kanji = KanjiDTO::fromJson(entry);
        AnnotatedTokenDTO token;
        token.reading = aloneReading(kanji);
        token.rootForm = kanji.ch;
        token.hanViet = nonEmpty(kanji.hanViet.join(QStringLiteral(", ")));
        token.level = nonEmpty(kanji.level);
        token.meaningVi = nonEmpty(kanji.meaningsVi.join(QStringLiteral(", ")));
        annotator.add(kanji.ch, token);
    }
    return annotator;
}

} // namespace

void addStudyExtraRoutes(RouteTable &table, ServiceContext &context)
{
    ServiceContext *ctx = &context;

    table.add("GET", api("conversations"), [ctx](HttpRequest &request) {
        return listAnswer(filtered(*ctx, request, ContentKind::conversation, {}));
    });
    table.add("GET", api("patterns"), [ctx](HttpRequest &request) {
        return listAnswer(filtered(*ctx, request, ContentKind::pattern, {{"lesson_no", "lesson_no", true}}));
    });
    table.add("GET", api("collocations"), [ctx](HttpRequest &request) {
        return listAnswer(filtered(*ctx, request, ContentKind::collocation,
                                   {{"vocab", "vocab_expr"}, {"lesson_no", "lesson_no", true}}));
    });
    table.add("GET", api("hanviet/rules"), [ctx](HttpRequest &) {
        return listAnswer(ctx->content.find(ContentKind::hanvietRule, QString(), std::nullopt, maxLimit));
    });
    table.add("GET", api("roadmap/diagnostic/bottlenecks"), [ctx](HttpRequest &) {
        return listAnswer(ctx->content.find(ContentKind::bottleneck, QString(), std::nullopt, maxLimit));
    });

    // Not in the sample content: empty lists.
    for (const char *path : {"word-pairs", "grammar/sense-examples"})
        table.add("GET", api(path), [](HttpRequest &) { return HttpAnswer::json(nlohmann::json::array()); });

    table.add(
        "POST", api("annotate"),
        [ctx](HttpRequest &request) {
            const QString text = json::requireString(request.json, "text");
            nlohmann::ordered_json tokens = nlohmann::ordered_json::array();
            for (const AnnotatedTokenDTO &token : sampleAnnotator(ctx->content).annotate(text))
                tokens.push_back(token.toJson());
            return HttpAnswer::json(tokens);
        },
        RouteRules{.clientHeader = true, .jsonBody = true});
}

} // namespace tanviro::service
