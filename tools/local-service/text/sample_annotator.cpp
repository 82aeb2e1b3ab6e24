/*
 * Fills an annotator from the content store in three passes. Their order is what settles ties,
 * because Annotator::add ignores a form it already holds: moving the kanji pass up would give a
 * one-character word the facts of its kanji.
 */
#include "text/sample_annotator.h"

#include "records/dictionary.h"
#include "routes/query_items.h"

namespace tanviro::service {

namespace {

// Turns an empty text into an absent value, so a token has no field instead of a blank one.
std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

Annotator sampleAnnotator(ContentStore &content)
{
    Annotator annotator;
    // Fetched once and kept, as both the second and the third pass go through it.
    const std::vector<nlohmann::json> kanjiEntries =
        content.find(ContentKind::kanji, QString(), std::nullopt, maxLimit);
    for (const nlohmann::json &entry : content.find(ContentKind::vocab, QString(), std::nullopt, maxLimit)) {
        const VocabDTO word = VocabDTO::fromJson(entry);
        annotator.add(word.expression,
                      {nonEmpty(word.hanViet.value_or(QString())),
                       word.levels.isEmpty() ? std::nullopt : std::optional(word.levels.front()),
                       nonEmpty(word.glossVi.join(QStringLiteral(", ")))});
    }
    for (const nlohmann::json &entry : kanjiEntries) {
        for (const RelatedWordDTO &word :
             KanjiDTO::fromJson(entry).relatedWords.value_or(std::vector<RelatedWordDTO>()))
            annotator.add(word.expression,
                          {nonEmpty(word.hanViet.value_or(QString())), word.level, nonEmpty(word.meaning)});
    }
    for (const nlohmann::json &entry : kanjiEntries) {
        const KanjiDTO kanji = KanjiDTO::fromJson(entry);
        annotator.add(kanji.ch, {nonEmpty(kanji.hanViet.join(QStringLiteral(", "))), nonEmpty(kanji.level),
                                 nonEmpty(kanji.meaningsVi.join(QStringLiteral(", ")))});
    }
    return annotator;
}

} // namespace tanviro::service
