#pragma once

#include <QList>
#include <QString>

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

} // namespace tanviro
