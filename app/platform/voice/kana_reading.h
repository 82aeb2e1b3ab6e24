#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tanviro {

// One word of a Japanese text as it sounds: its kana and the UTF-16 range of
// the original text it was read from.
struct KanaToken
{
    QString kana;
    qsizetype location = 0;
    qsizetype length = 0;
};

// Reads a Japanese text into kana word by word with MeCab's IPA dictionary:
// each word's pronunciation (the particle は sounds ワ, へ sounds エ), else its
// reading, else the word as written. Without MeCab the whole text is one token.
// Thread-safe (one MeCab tagger behind a lock).
QList<KanaToken> readKana(const QString &text);

// The reading (hiragana) of the words of `text` that span `length` characters
// from `location`, as the words around them read them (十分 in 十分後 じゅっぷん,
// 中 in 授業中 ちゅう). None when no word starts at `location` or ends at its
// end, when a word there has no reading, or without MeCab. Thread-safe.
std::optional<QString> readingInText(const QString &text, qsizetype location, qsizetype length);

// Whether two kana texts sound alike: hiragana and katakana are the same, and
// a vowel that lengthens the one before it (the same vowel, う after an o or u
// sound, い after an e sound) is the same as ー (ジュー じゅう, センセー せんせい).
// Pure; any thread.
bool soundsAlike(const QString &a, const QString &b);

// What to hand a voice so that `word` sounds as `reading` (kana): the word
// itself when the voice reads it alone as `reading` (the particle は alone
// still sounds ワ), else the reading in katakana, which both voices say as
// written. A reading that is not all kana, and any word without MeCab, give
// the word. Thread-safe.
QString sayableAs(const QString &word, const QString &reading);

} // namespace tanviro
