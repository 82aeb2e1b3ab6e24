#pragma once

// One word of a Japanese text and the kana it is read in: what MeCab gives
// (morphemes.h) and what the reading rules make of it. Pure; any thread.

#include <QString>

#include <optional>

namespace tanviro {

// One word of a Japanese text as MeCab's IPA dictionary reads it: where it
// stands in the text (UTF-16 range), its part of speech (the dictionary's
// fields without their blanks: 名詞,接尾,助数詞), its dictionary form, its reading
// and its pronunciation (katakana; the particle は is read ハ and pronounced ワ).
// A word the dictionary does not know has none of the last three.
struct Morpheme
{
    qsizetype location = 0;
    qsizetype length = 0;
    QString partOfSpeech;
    std::optional<QString> dictionaryForm;
    std::optional<QString> reading;
    std::optional<QString> pronunciation;
    // Where a reading rule of ours reads the word otherwise than MeCab's own
    // words, the name of the sign it read it by (for the tests and the listing
    // of changed readings; never shown to the learner); none for MeCab's word.
    const char *rule = nullptr;
};

// Katakana turned into hiragana; every other character stays.
QString hiragana(const QString &text);

// Hiragana turned into katakana; every other character stays.
QString katakana(const QString &text);

// A word of a text at `location` read `reading` (hiragana), its reading and
// pronunciation spelt as MeCab spells them (katakana; in the pronunciation a
// vowel that lengthens the one before it is ー: ジュウ ジュー).
Morpheme readWord(qsizetype location, qsizetype length, const QString &partOfSpeech, const QString &reading);

} // namespace tanviro
