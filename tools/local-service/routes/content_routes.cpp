// Learning content: searches, courses and lessons, exams, passive cards,
// reading and listening passages.

#include "records/passive_card.h"
#include "routes/query_items.h"
#include "routes/routes.h"

#include <QRandomGenerator>

#include <algorithm>
#include <random>

namespace tanviro::service {

namespace {

// Shared by the three search routes, which differ only in `kind`. A missing "q" becomes an empty
// text, while a missing "level" stays nullopt, so no level and an empty level reach find() as
// different values.
HttpAnswer search(ServiceContext &context, const HttpRequest &request, ContentKind kind)
{
    const QString text = request.queryItem(QStringLiteral("q")).value_or(QString());
    std::vector<nlohmann::json> found =
        context.content.find(kind, text, request.queryItem(QStringLiteral("level")), limitOf(request));
    // Words keep their example sentences only when "examples" is exactly "1"; absent, "0" or
    // "true" strips them. Erasing a key the word lacks does nothing, so words without examples
    // pass unchanged.
    if (kind == ContentKind::vocab && request.queryItem(QStringLiteral("examples")) != QStringLiteral("1")) {
        for (nlohmann::json &word : found) {
            word.erase("ex_ja");
            word.erase("ex_vi");
        }
    }
    return listAnswer(found);
}

// The course filter runs after the find, so maxLimit applies to the lessons of all courses
// together, not to those of `courseId`.
std::vector<nlohmann::json> lessonsOf(ServiceContext &context, const QString &courseId)
{
    std::vector<nlohmann::json> lessons;
    for (nlohmann::json &lesson :
         context.content.find(ContentKind::lesson, QString(), std::nullopt, maxLimit)) {
        // A lesson without "course_id" compares as an empty string and is skipped for a nonempty
        // `courseId`, where at() would throw.
        if (lesson.value("course_id", std::string()) == courseId.toStdString())
            lessons.push_back(std::move(lesson));
    }
    return lessons;
}

// One row of a course's lesson list, counted from the lesson itself.
nlohmann::json lessonSummary(const nlohmann::json &lesson)
{
    // The counts are array sizes: a lesson with 12 vocab entries gives 12, and the entries
    // themselves are not sent. at() throws if the lesson lacks one of these keys.
    return nlohmann::json{{"lesson_no", lesson.at("lesson_no")},
                          {"title", lesson.at("title")},
                          {"description_vi", lesson.at("description_vi")},
                          {"vocab_count", lesson.at("vocab").size()},
                          {"kanji_count", lesson.at("kanji").size()},
                          {"grammar_count", lesson.at("grammar").size()},
                          {"is_review_block", lesson.at("is_review_block")}};
}

// The exam routes turn a missing level into an empty string before calling this, so find() gets a
// level value here even when the request has none.
std::vector<nlohmann::json> examQuestions(ServiceContext &context, const QString &level)
{
    return context.content.find(ContentKind::exam, QString(), level, maxLimit);
}

// A passive card made from one word of the level.
nlohmann::json passiveCard(const nlohmann::json &word)
{
    // Only the first level goes on the card: ["N4", "N3"] gives "N4", and an empty list gives "".
    nlohmann::json card{{"id", word.at("id")},
                        {"expression", word.at("expression")},
                        {"reading", word.at("reading")},
                        {"level", word.at("levels").empty() ? nlohmann::json("") : word.at("levels").at(0)}};
    // Optional fields are left off the card instead of being sent as null. The contains() test has
    // to come first, because operator[] on a const json requires the key to exist.
    if (word.contains("han_viet"))
        card["han_viet"] = word["han_viet"];
    card["meaning_vi"] = word.at("gloss_vi").empty() ? nlohmann::json("") : word.at("gloss_vi").at(0);
    if (word.contains("ex_ja"))
        card["example_ja"] = word["ex_ja"];
    if (word.contains("ex_vi"))
        card["example_vi"] = word["ex_vi"];
    if (word.contains("mnemonic_vi"))
        card["mnemonic_vi"] = word["mnemonic_vi"];
    return card;
}

} // namespace

// The handlers keep a pointer to `context`, so it must outlive the table.
void addContentRoutes(RouteTable &table, ServiceContext &context)
{
    ServiceContext *ctx = &context;

    table.add("GET", api("vocab/search"),
              [ctx](HttpRequest &request) { return search(*ctx, request, ContentKind::vocab); });
    table.add("GET", api("kanji/search"),
              [ctx](HttpRequest &request) { return search(*ctx, request, ContentKind::kanji); });
    table.add("GET", api("grammar/search"),
              [ctx](HttpRequest &request) { return search(*ctx, request, ContentKind::grammar); });

    table.add("GET", api("courses"), [ctx](HttpRequest &) {
        return listAnswer(ctx->content.find(ContentKind::course, QString(), std::nullopt, maxLimit));
    });
    table.add("GET", api("courses/*/lessons"), [ctx](HttpRequest &request) {
        const QString courseId = request.captures.at(0);
        // Checked first so that an unknown course answers 404, while a known course without
        // lessons answers an empty array.
        if (!ctx->content.byKey(ContentKind::course, courseId))
            throw HttpFailure{404, "course_not_found"};
        std::vector<nlohmann::json> rows;
        for (const nlohmann::json &lesson : lessonsOf(*ctx, courseId))
            rows.push_back(lessonSummary(lesson));
        return listAnswer(rows);
    });
    table.add("GET", api("courses/*/lessons/*"), [ctx](HttpRequest &request) {
        bool ok = false;
        const qint64 lessonNo = request.captures.at(1).toLongLong(&ok);
        // The number is parsed and written out again to build the key, so "03" finds the same
        // lesson as "3". Text that is no number, or overflows, skips the lookup and ends in the
        // same 404 as an unknown course or lesson.
        const std::optional<nlohmann::json> lesson =
            ok ? ctx->content.byKey(ContentKind::lesson,
                                    request.captures.at(0) + QLatin1Char('/') + QString::number(lessonNo))
               : std::nullopt;
        if (!lesson)
            throw HttpFailure{404, "lesson_not_found"};
        return HttpAnswer::json(*lesson);
    });

    table.add("GET", api("exam/tasks"), [ctx](HttpRequest &request) {
        const QString level = request.queryItem(QStringLiteral("level")).value_or(QString());
        nlohmann::json tasks = nlohmann::json::array();
        for (const nlohmann::json &question : examQuestions(*ctx, level)) {
            // Tasks are grouped by a linear search, which keeps them in order of first appearance.
            // Questions of tasks A, B, A give A with count 2, then B with count 1; the label comes
            // from the first question of each task.
            auto same = std::find_if(tasks.begin(), tasks.end(), [&](const nlohmann::json &task) {
                return task["task"] == question["task"];
            });
            if (same == tasks.end())
                tasks.push_back(
                    {{"task", question["task"]}, {"task_label", question["task_label"]}, {"count", 1}});
            else
                (*same)["count"] = (*same)["count"].get<qint64>() + 1;
        }
        return HttpAnswer::json(tasks);
    });
    table.add("GET", api("exam/generate"), [ctx](HttpRequest &request) {
        const QString level = request.queryItem(QStringLiteral("level")).value_or(QString());
        // Uses "count", not "limit", with the same bounds: absent gives 50, 5000 gives 1000 and -3
        // gives 0.
        const qint64 count = std::clamp<qint64>(numberItem(request, "count", defaultLimit), 0, maxLimit);
        const std::optional<QString> task = request.queryItem(QStringLiteral("task"));
        std::vector<nlohmann::json> pool;
        for (nlohmann::json &question : examQuestions(*ctx, level)) {
            // An absent or empty "task" keeps every question of the level.
            if (!task || task->isEmpty() || question.value("task", std::string()) == task->toStdString())
                pool.push_back(std::move(question));
        }
        // Every request draws its own exam: a uniform shuffle of the pool with
        // the request's seed, cut to `count`.
        std::mt19937_64 random(ctx->examSeed());
        // The shuffle must come before the cut; the other way round, only the first `count`
        // questions of the pool could ever be drawn.
        std::shuffle(pool.begin(), pool.end(), random);
        // Without the min, resize() would pad a short pool with null entries: 30 questions and a
        // count of 50 stay 30. The cast relies on the clamp above having ruled out negatives.
        pool.resize(std::min(pool.size(), std::size_t(count)));
        return listAnswer(pool);
    });

    table.add("GET", api("passive/next"), [ctx](HttpRequest &request) {
        const std::vector<nlohmann::json> words = ctx->content.find(
            ContentKind::vocab, QString(), request.queryItem(QStringLiteral("level")), maxLimit);
        // No words for the level is answered with JSON null, not an error. It also keeps the
        // random pick below from indexing an empty list, since bounded(n) gives 0 to n - 1.
        if (words.empty())
            return HttpAnswer::json(nlohmann::json(nullptr));
        const auto pick = QRandomGenerator::global()->bounded(static_cast<quint32>(words.size()));
        return HttpAnswer::json(passiveCard(words[pick]));
    });

    table.add("GET", api("reading"), [ctx](HttpRequest &request) {
        const std::optional<QString> genre = request.queryItem(QStringLiteral("genre"));
        const bool withQuestions =
            request.queryItem(QStringLiteral("has_questions")) == QStringLiteral("true");
        const qint64 limit = limitOf(request);
        std::vector<nlohmann::json> passages;
        // Fetches up to maxLimit and applies the request's limit while filtering, so passages that
        // are filtered out do not use it up. With a limit of 2 and matches at the 4th and 7th
        // passage, both are returned.
        for (nlohmann::json &passage : ctx->content.find(
                 ContentKind::reading, QString(), request.queryItem(QStringLiteral("level")), maxLimit)) {
            // Tested before adding, so a limit of 0 gives an empty list.
            if (static_cast<qint64>(passages.size()) >= limit)
                break;
            if (genre && !genre->isEmpty() && passage.value("genre", std::string()) != genre->toStdString())
                continue;
            // A passage without "questions" counts as having none.
            if (withQuestions && passage.value("questions", nlohmann::json::array()).empty())
                continue;
            passages.push_back(std::move(passage));
        }
        return listAnswer(passages);
    });
    table.add("GET", api("listening"), [ctx](HttpRequest &request) {
        // Nothing is filtered afterwards, so the limit can go straight to find().
        return listAnswer(ctx->content.find(ContentKind::listening, QString(),
                                            request.queryItem(QStringLiteral("level")), limitOf(request)));
    });
}

} // namespace tanviro::service
