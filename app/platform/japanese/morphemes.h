#pragma once

#include <QList>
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

// Where the set-up's package mecab-ipadic-utf8 installs the IPA dictionary,
// the one every reading rule is written for: the tagger opens it by this
// place, whatever dictionary the system names as MeCab's default.
inline constexpr char ipaDictionary[] = "/var/lib/mecab/dic/ipadic-utf8";

// The words of `text` in order, its marks read as their full-width forms
// (marks.h: 行った? as 行った？) and a word of marks alone a mark, with the
// times and the weekdays MeCab runs into other words apart (time_readings.h),
// numbers and their counters joined and read as Japanese reads them
// (number_reading.h), and the readings the words around a word decide
// (context_readings.h); characters MeCab passes over (white space) belong to
// no word. A mark whose full-width form reads as itself keeps itself, as
// written, as its reading and dictionary form (? reads ?, as ？ reads ？), so
// it shows no reading of its own; one whose full-width form is a word reads
// as that word (+ たす, $ どる). None when MeCab or the IPA dictionary cannot
// be loaded (the log says which, once). Thread-safe (one tagger behind a
// lock, made on first use).
std::optional<QList<Morpheme>> readMorphemes(const QString &text);

// MeCab's own words of `text`, its marks read as their full-width forms (as
// written where that form reads as itself) and a word of marks alone a mark,
// as its dictionary reads them before any of the rules above: what the rules'
// tables meet. None when MeCab cannot be loaded. Thread-safe.
std::optional<QList<Morpheme>> mecabMorphemes(const QString &text);

// Whether MeCab opens the dictionary in `folder` as the tagger above opens the
// IPA dictionary (by its place and its own settings alone); where it cannot,
// the log says why. Any thread.
bool opensDictionary(const QString &folder);

// Katakana turned into hiragana; every other character stays.
QString hiragana(const QString &text);

// Hiragana turned into katakana; every other character stays.
QString katakana(const QString &text);

// A word of a text at `location` read `reading` (hiragana), its reading and
// pronunciation spelt as MeCab spells them (katakana; in the pronunciation a
// vowel that lengthens the one before it is ー: ジュウ ジュー).
Morpheme readWord(qsizetype location, qsizetype length, const QString &partOfSpeech, const QString &reading);

} // namespace tanviro
