#pragma once

// The lesson's kanji, grammar, sentence-pattern and reading records as the
// values their cards bind to: every text as it came (optional texts empty
// when absent), the kanji's reading line built and its picture path kept for
// the screen to resolve.

#include "records/courses.h"

#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace tanviro::lesson {

// ch, hv, meaning, readingLine, mnemonic, imagePath, relatedWords
// ({expression, reading, meaning} each, in order; empty when none).
QVariantMap kanjiCardValue(const LessonKanjiItemDTO &kanji);
// pattern, reading, meaning, formula, usage, examples ({ja, vi}), mnemonic.
QVariantMap grammarCardValue(const LessonGrammarItemDTO &grammar);
// patternName, category, formula, furigana, sentenceJa, sentenceVi,
// usageNote; the English sentence is not carried.
QVariantMap patternCardValue(const SentencePatternDTO &pattern);
// title, passageJa, passageVi, audioText.
QVariantMap readingCardValue(const LessonReadingDTO &reading);

// One value per record, in order.
template <typename Record, typename Make>
QVariantList cardValues(const std::vector<Record> &records, Make make)
{
    QVariantList values;
    values.reserve(static_cast<qsizetype>(records.size()));
    for (const Record &record : records)
        values.append(make(record));
    return values;
}

} // namespace tanviro::lesson
