/*
 * Loads study content from a folder of JSON files into one table and answers searches and key
 * lookups from it. On reload each file is decoded into typed records, which become rows with a
 * level text, a key, a search text and the JSON body, and these then replace the old rows in one
 * transaction. Searches narrow by kind and level in SQL and match the text in code, since matching
 * romaji against kana needs more than SQL offers here. Stored text and search text are folded by
 * the same function, so a change to it takes effect fully only after a reload.
 */
#include "store/content_store.h"

#include "corpus/romaji.h"
#include "records/courses.h"
#include "records/dictionary.h"
#include "records/exam.h"
#include "records/language_study.h"
#include "records/practice_texts.h"

#include <QFile>

namespace tanviro::service {

namespace {

// One content row before it is stored.
struct Row
{
    QString level; // "|N5|", several levels as "|N5|N4|", none as ""
    QString key;
    // Joined by line breaks and folded into the one text that find searches.
    QStringList searchable;
    nlohmann::ordered_json body;
};

// The bars at both ends let a search for "|N5|" match a whole level, first, last or alone. A list
// holding one empty text gives "||" and not "", but neither matches a named level.
QString levelsText(const QStringList &levels)
{
    return levels.isEmpty() ? QString() : QLatin1Char('|') + levels.join(QLatin1Char('|')) + QLatin1Char('|');
}

// "まな.ぶ" as a learner types it: "まなぶ".
QStringList withoutOkuriganaDots(QStringList readings)
{
    for (QString &reading : readings)
        reading.remove(QLatin1Char('.'));
    return readings;
}

// Composes characters first, so that "か" followed by a separate voicing mark equals the single
// "が", then drops case. Both sides of a comparison need this.
QString folded(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C).toLower();
}

// Gives the file's records in file order. A file that cannot be opened, is not JSON or does not
// fit the record type ends in a ContentError that names the path.
template <class T> std::vector<T> readRecords(const QString &folder, ContentKind kind)
{
    const QString path = folder + QLatin1Char('/') + contentFileName(kind);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ContentError("cannot read " + path.toStdString());
    const QByteArray bytes = file.readAll();
    // The last argument turns off the parser's exceptions, so bad input comes back as a discarded
    // value, which is tested next.
    const nlohmann::json parsed =
        nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (parsed.is_discarded())
        throw ContentError(path.toStdString() + ": not JSON");
    try {
        return wire::decode<std::vector<T>>(parsed);
    } catch (const RecordDecodeError &error) {
        throw ContentError(path.toStdString() + ": " + error.what());
    }
}

// Each case chooses what a kind can be filtered by, looked up by and searched by, in the field
// order of Row: level, key, search texts, body. The body is written from the decoded record and
// not copied from the file, so it holds what toJson writes.
std::vector<Row> rowsOf(const QString &folder, ContentKind kind)
{
    std::vector<Row> rows;
    switch (kind) {
    case ContentKind::vocab:
        // A word may belong to several levels and is found under each of them. A missing hanViet
        // only adds an empty line to the search text.
        for (const VocabDTO &word : readRecords<VocabDTO>(folder, kind))
            rows.push_back({levelsText(word.levels), QString::number(word.id),
                            QStringList{word.expression, word.reading, word.hanViet.value_or(QString())} +
                                word.glossVi + word.glossEn,
                            word.toJson()});
        break;
    case ContentKind::kanji:
        // The character itself is the key. Kun readings go in both as written and without dots, so
        // "まな.ぶ" and "まなぶ" both find the entry.
        for (const KanjiDTO &kanji : readRecords<KanjiDTO>(folder, kind))
            rows.push_back({levelsText({kanji.level}), kanji.ch,
                            QStringList{kanji.ch} + kanji.hanViet + kanji.onReadings + kanji.kunReadings +
                                withoutOkuriganaDots(kanji.kunReadings) + kanji.meaningsVi + kanji.meaningsEn,
                            kanji.toJson()});
        break;
    case ContentKind::grammar:
        for (const GrammarDTO &point : readRecords<GrammarDTO>(folder, kind))
            rows.push_back({levelsText({point.level}),
                            QString::number(point.id),
                            {point.pattern, point.explanationVi, point.meaningEn},
                            point.toJson()});
        break;
    case ContentKind::course:
        for (const CourseSummaryDTO &course : readRecords<CourseSummaryDTO>(folder, kind))
            rows.push_back({levelsText({course.level}), course.id, {course.title}, course.toJson()});
        break;
    case ContentKind::lesson:
        for (const LessonWorkspaceDTO &lesson : readRecords<LessonWorkspaceDTO>(folder, kind))
            rows.push_back({QString(),
                            lesson.courseId + QLatin1Char('/') + QString::number(lesson.lessonNo),
                            {lesson.courseId},
                            lesson.toJson()});
        break;
    case ContentKind::exam:
        // The task serves as the key and several questions may share it. byKey then gives the
        // first in file order, while find can give them all.
        for (const ExamQuestionDTO &question : readRecords<ExamQuestionDTO>(folder, kind))
            rows.push_back({levelsText({question.level}), question.task, {question.task}, question.toJson()});
        break;
    case ContentKind::reading:
        for (const ReadingPassageDTO &passage : readRecords<ReadingPassageDTO>(folder, kind))
            rows.push_back({levelsText({passage.level}), passage.id, {passage.genre}, passage.toJson()});
        break;
    case ContentKind::listening:
        for (const ListeningPassageDTO &passage : readRecords<ListeningPassageDTO>(folder, kind))
            rows.push_back({levelsText({passage.level}), passage.id, {passage.typeName}, passage.toJson()});
        break;
    case ContentKind::conversation:
        for (const ConversationDTO &talk : readRecords<ConversationDTO>(folder, kind))
            rows.push_back(
                {levelsText({talk.level}), talk.id, {talk.categoryName, talk.title}, talk.toJson()});
        break;
    case ContentKind::pattern:
        for (const SentencePatternDTO &pattern : readRecords<SentencePatternDTO>(folder, kind))
            rows.push_back({levelsText({pattern.level}),
                            QString::number(pattern.id),
                            {pattern.patternName, pattern.sentenceJa},
                            pattern.toJson()});
        break;
    case ContentKind::collocation:
        for (const CollocationDTO &collocation : readRecords<CollocationDTO>(folder, kind))
            rows.push_back({levelsText({collocation.level}),
                            QString::number(collocation.id),
                            {collocation.vocabExpr, collocation.expression},
                            collocation.toJson()});
        break;
    case ContentKind::hanvietRule:
        // Rules carry no level, and their name is both the key and the text searched.
        for (const HanvietRuleDTO &rule : readRecords<HanvietRuleDTO>(folder, kind))
            rows.push_back({QString(), rule.name, {rule.name}, rule.toJson()});
        break;
    case ContentKind::bottleneck:
        for (const RootBottleneckDTO &question : readRecords<RootBottleneckDTO>(folder, kind))
            rows.push_back(
                {QString(), question.id, {question.category, question.testedRoot}, question.toJson()});
        break;
    }
    return rows;
}

// The kinds that reload reads. Reload empties the whole table first, so a kind left out here would
// have no rows afterwards.
constexpr ContentKind allKinds[] = {
    ContentKind::vocab,        ContentKind::kanji,   ContentKind::grammar,     ContentKind::course,
    ContentKind::lesson,       ContentKind::exam,    ContentKind::reading,     ContentKind::listening,
    ContentKind::conversation, ContentKind::pattern, ContentKind::collocation, ContentKind::hanvietRule,
    ContentKind::bottleneck};

// Cuts the five characters of ".json", so "hanviet_rules.json" gives "hanviet_rules". This is the
// value in the kind column, so each file name must keep that ending, and a renamed file also
// renames its kind.
QString kindName(ContentKind kind)
{
    return contentFileName(kind).chopped(5);
}

} // namespace

QString contentFileName(ContentKind kind)
{
    switch (kind) {
    case ContentKind::vocab:
        return QStringLiteral("vocab.json");
    case ContentKind::kanji:
        return QStringLiteral("kanji.json");
    case ContentKind::grammar:
        return QStringLiteral("grammar.json");
    case ContentKind::course:
        return QStringLiteral("courses.json");
    case ContentKind::lesson:
        return QStringLiteral("lessons.json");
    case ContentKind::exam:
        return QStringLiteral("exam.json");
    case ContentKind::reading:
        return QStringLiteral("reading.json");
    case ContentKind::listening:
        return QStringLiteral("listening.json");
    case ContentKind::conversation:
        return QStringLiteral("conversations.json");
    case ContentKind::pattern:
        return QStringLiteral("patterns.json");
    case ContentKind::collocation:
        return QStringLiteral("collocations.json");
    case ContentKind::hanvietRule:
        return QStringLiteral("hanviet_rules.json");
    case ContentKind::bottleneck:
        return QStringLiteral("bottlenecks.json");
    }
    // Reached only by a value outside the enumerators handled above.
    return {};
}

void ContentStore::reload(const QString &folder)
{
    // Everything is read and decoded before the tables change.
    std::vector<std::pair<ContentKind, std::vector<Row>>> all;
    // An error in one file throws here, before the delete, so the earlier content stays whole.
    for (ContentKind kind : allKinds)
        all.emplace_back(kind, rowsOf(folder, kind));

    // Deleting and refilling in one transaction keeps a failed insert from leaving a half-filled
    // table.
    m_db.inTransaction([&] {
        m_db.run(QStringLiteral("DELETE FROM content"));
        for (const auto &[kind, rows] : all) {
            // Counts from 0 within each kind and preserves the file's order, which find and byKey
            // sort by.
            qint64 position = 0;
            for (const Row &row : rows) {
                // The line breaks between search texts keep a search from matching across the end
                // of one text and the start of the next, unless the search itself contains a line
                // break.
                m_db.run(QStringLiteral("INSERT INTO content(kind, position, level, item_key, search, body)"
                                        " VALUES(?, ?, ?, ?, ?, ?)"),
                         {kindName(kind), position++, row.level, row.key,
                          folded(row.searchable.join(QLatin1Char('\n'))),
                          QString::fromStdString(row.body.dump())});
            }
        }
    });
}

// Gives the matching bodies in file order. An empty text matches each entry of the kind and level.
std::vector<nlohmann::json> ContentStore::find(ContentKind kind, const QString &text,
                                               const std::optional<QString> &level, qint64 limit)
{
    const bool anyLevel = !level || level->isEmpty();
    // The first bound flag switches the level test off. Otherwise the level is wrapped in bars, so
    // "N4" is looked for as "|N4|" and found in "|N5|N4|".
    QSqlQuery query =
        m_db.run(QStringLiteral("SELECT search, body FROM content WHERE kind = ?"
                                " AND (? OR instr(level, '|' || ? || '|') > 0) ORDER BY position"),
                 {kindName(kind), anyLevel, level.value_or(QString())});
    const bool words = kind == ContentKind::vocab;
    // A word search ignores the spaces around its text, and in romaji ("taberu",
    // "gakkō") also looks for its kana in the readings, in either script.
    const QString needle = folded(words ? text.trimmed() : text);
    // Stays empty for the other kinds and for text that the conversion gives no kana for; the
    // search text alone then decides.
    const std::optional<corpus::text::SearchKana> kana =
        words ? corpus::text::search_romaji_to_hiragana(needle.toStdString()) : std::nullopt;
    std::vector<nlohmann::json> found;
    // The limit is tested before the next row is fetched, so a limit of 0 or less gives an empty
    // list.
    while (static_cast<qint64>(found.size()) < limit && query.next()) {
        const bool inSearchText = needle.isEmpty() || query.value(0).toString().contains(needle);
        // Skips the JSON parsing for rows that can no longer match. Past this line either the text
        // matched or kana has a value, which is why kana can be used below without another test.
        if (!inSearchText && !kana)
            continue;
        nlohmann::json item = nlohmann::json::parse(query.value(1).toString().toStdString());
        // A text match is enough on its own. Otherwise the kana is looked for in the entry's
        // reading, and an entry without that field counts as having an empty one.
        if (inSearchText ||
            kana->found_in(corpus::text::search_reading_form(item.value("reading", std::string()))))
            found.push_back(std::move(item));
    }
    return found;
}

// The key must match exactly, as it is not folded the way search text is. Where entries share a
// key, the one earliest in the file is given.
std::optional<nlohmann::json> ContentStore::byKey(ContentKind kind, const QString &key)
{
    QSqlQuery query = m_db.run(QStringLiteral("SELECT body FROM content WHERE kind = ? AND item_key = ?"
                                              " ORDER BY position LIMIT 1"),
                               {kindName(kind), key});
    if (!query.next())
        return std::nullopt;
    return nlohmann::json::parse(query.value(0).toString().toStdString());
}

} // namespace tanviro::service
