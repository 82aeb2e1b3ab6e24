#pragma once

#include "morphemes.h"

namespace tanviro {

// Numbers and their counters read as Japanese reads them, over MeCab's words.
//
// MeCab's IPA dictionary reads a number and its counter apart, each in its own
// reading (二人 に + にん, 八分 はち + ふん, 三百 さん + ひゃく), and gives ASCII digits
// no reading. Here a run of numerals (the kanji 〇一二三四五六七八九十百千万, ASCII or
// full-width digits, a comma between thousands) worth 1 to 99,999, followed by
// a counter, becomes one word: its surface and dictionary form the numerals and
// the counter, read with the counter's sound changes (ふたり, はっぷん, さんびゃくえん;
// 一日 is ついたち right after a word ending in 月, いちにち elsewhere). A counter
// MeCab joined with what follows it reads as the counter, then the rest (4時半
// よじはん, 4年生 よねんせい). A counter the rule does not know keeps its own
// reading after the number's. A run without a counter becomes one word read as
// the number when MeCab read it in pieces or not at all.
//
// 何 before a counter the rule knows, or before 百, 千 or 万, reads as one word
// with it, なん where 三 reads さん (何本 なんぼん, 何日 なんにち, 何百人 なんびゃくにん); 何時
// and 何分, which MeCab reads whole as いつ and なにぶん, read なんじ and なんぷん (but
// 何時か, 何時までも and 何時も stay いつ), and 何色 reads なにいろ. 十分 reads
// じゅっぷん before 後, 前, おき, ぐらい, くらい and ほど. Other words MeCab reads
// whole (十分, 九月, 一足) stay as MeCab reads them, as does 何 before anything
// else (何も). `words` are MeCab's words of `text`, in order. Pure; any thread.
QList<Morpheme> joinNumbersAndCounters(const QString &text, const QList<Morpheme> &words);

} // namespace tanviro
