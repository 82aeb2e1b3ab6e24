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
// the rule does not know keeps its own reading after the number's. A run
// without a counter becomes one word read as the number when MeCab read it in
// pieces or not at all. Words MeCab reads whole (十分, 九月) stay as MeCab reads
// them. `words` are MeCab's words of `text`, in order. Pure; any thread.
QList<Morpheme> joinNumbersAndCounters(const QString &text, const QList<Morpheme> &words);

} // namespace tanviro
