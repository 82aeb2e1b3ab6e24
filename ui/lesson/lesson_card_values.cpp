/*
 * Turns lesson records into maps whose keys the cards bind to, so a renamed key needs the same
 * change in its card. Most fields are copied under their own or a similar name; the kanji's
 * reading line is the one text built here, by readingLine. The functions keep no state and work
 * independently of each other.
 */
#include "lesson/lesson_card_values.h"

#include "lesson/lesson_card_rules.h"

namespace tanviro::lesson {

QVariantMap kanjiCardValue(const LessonKanjiItemDTO &kanji)
{
    // Stays an empty list when the record has no related words, so the key is present in either
    // case and the card can go through it without a check.
    QVariantList related;
    if (kanji.relatedWords) {
        for (const RelatedWordDTO &word : *kanji.relatedWords) {
            // Naming QVariantMap makes the three pairs one element of the list, so each word stays
            // a unit.
            related.append(QVariantMap{{QStringLiteral("expression"), word.expression},
                                       {QStringLiteral("reading"), word.reading},
                                       {QStringLiteral("meaning"), word.meaning}});
        }
    }
    return {{QStringLiteral("ch"), kanji.ch},
            {QStringLiteral("hv"), kanji.hv},
            {QStringLiteral("meaning"), kanji.meaning},
            {QStringLiteral("readingLine"), readingLine(kanji)},
            {QStringLiteral("mnemonic"), kanji.mnemonic},
            {QStringLiteral("imagePath"), kanji.imageUrl.value_or(QString())},
            {QStringLiteral("relatedWords"), related}};
}

QVariantMap grammarCardValue(const LessonGrammarItemDTO &grammar)
{
    // Keeps the record's order; a grammar point without examples gives an empty list.
    QVariantList examples;
    for (const LessonGrammarExampleDTO &example : grammar.examples)
        examples.append(QVariantMap{{QStringLiteral("ja"), example.ja}, {QStringLiteral("vi"), example.vi}});
    // An absent reading or mnemonic becomes an empty string, so the card cannot tell it from one
    // that came empty.
    return {{QStringLiteral("pattern"), grammar.pattern},
            {QStringLiteral("reading"), grammar.reading.value_or(QString())},
            {QStringLiteral("meaning"), grammar.meaning},
            {QStringLiteral("formula"), grammar.formula},
            {QStringLiteral("usage"), grammar.usage},
            {QStringLiteral("examples"), examples},
            {QStringLiteral("mnemonic"), grammar.mnemonic.value_or(QString())}};
}

QVariantMap patternCardValue(const SentencePatternDTO &pattern)
{
    // formulaStructure goes out as "formula", the key the grammar card's value uses too.
    return {{QStringLiteral("patternName"), pattern.patternName},
            {QStringLiteral("category"), pattern.category},
            {QStringLiteral("formula"), pattern.formulaStructure},
            {QStringLiteral("furigana"), pattern.furigana.value_or(QString())},
            {QStringLiteral("sentenceJa"), pattern.sentenceJa},
            {QStringLiteral("sentenceVi"), pattern.sentenceVi},
            {QStringLiteral("usageNote"), pattern.usageNote.value_or(QString())}};
}

QVariantMap readingCardValue(const LessonReadingDTO &reading)
{
    return {{QStringLiteral("title"), reading.title},
            {QStringLiteral("passageJa"), reading.passageJa},
            {QStringLiteral("passageVi"), reading.passageVi},
            {QStringLiteral("audioText"), reading.audioText}};
}

} // namespace tanviro::lesson
