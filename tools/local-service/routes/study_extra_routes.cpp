// The study extras: conversations, sentence patterns, collocations, the
// Sino-Vietnamese sound rules, the root-diagnosis questions and the
// annotation of a text (at most 20,000 characters) over the sample words and
// kanji. Word pairs and grammar sense examples are not in the sample content
// and answer empty.

#include "coding/json_fields.h"
#include "routes/query_items.h"
#include "routes/routes.h"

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
            if (text.size() > Annotator::maxCodePoints && codePointCount(text) > Annotator::maxCodePoints)
                throw HttpFailure{413, "text_too_long"};
            nlohmann::ordered_json tokens = nlohmann::ordered_json::array();
            for (const AnnotatedTokenDTO &token : ctx->annotator().annotate(text))
                tokens.push_back(token.toJson());
            return HttpAnswer::json(tokens);
        },
        RouteRules{.clientHeader = true, .jsonBody = true});
}

} // namespace tanviro::service
