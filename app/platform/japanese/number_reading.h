#pragma once

#include "word.h"

namespace tanviro {

// Numbers and their counters read as Japanese reads them, over MeCab's words.
//
// MeCab's IPA dictionary reads a number and its counter apart, each in its own
// reading (二人 に + にん, 八分 はち + ふん, 三百 さん + ひゃく), and gives ASCII digits
// no reading. Here a run of numerals (the kanji 〇一二三四五六七八九十百千万億, ASCII or
// full-width digits, a comma between thousands) worth 1 to 9999億9999万9999,
// followed by a counter, becomes one word: its surface and dictionary form the
// numerals and the counter, read with the counter's sound changes (ふたり,
// はっぷん, さんびゃくえん, じゅうまんぼん; 一日 is ついたち after a month, with or
// without の, unless 間, 中, 目, おき or あたり follows, いちにち elsewhere). A counter
// MeCab joined with what follows it reads as the counter, then the rest (4時半
// よじはん, 4年生 よねんせい). A unit written in Latin letters or a sign is a
// counter (2km にきろ, 25℃ にじゅうごど, 20% にじゅっぱーせんと: counter_readings.h);
// other letters after a number are none (3MB), nor is a unit's letter before
// サイズ, a size (3Lサイズ). One figure and 分 right after degrees are a
// temperature's tenths, read ぶ (三十七度四分 …どよんぶ), while minutes of arc keep
// ふん (三十五度四十分). A counter the rule does not know keeps its own reading
// after the number's. A run without a counter becomes one word read as the
// number when MeCab read it in pieces or not at all. Two one-digit numbers
// in a row (2、3日, 二三日) read as a rough count (にさんにち), but not after a
// month; a decimal reads with てん and its figures one by one (1.5 いってんご,
// 0.5 れいてんご), and 万 or 億 after it counts in it (1.5万人 いってんごまんにん);
// figures past the largest number, and 0, read digit by digit. Kanji digits
// written one by one are one number where 〇 stands among them (二〇二四年) or
// where three or four of them stand before 年, a year (一九九九年
// せんきゅうひゃくきゅうじゅうきゅうねん).
// 中 after one day, night, year or week (一日中, 一晩中) reads じゅう, except
// before に, where a count is the time within which (三日中に, 2、3日中に
// ちゅう).
//
// 何 before a counter the rule knows, or before 百, 千, 万 or 億, reads as one
// word with it, なん where 三 reads さん (何本 なんぼん, 何日 なんにち, 何百人
// なんびゃくにん), and 何色 reads なにいろ. Other words MeCab reads whole (九月,
// 一足) stay as MeCab reads them, as does 何 before anything else (何も).
// `words` are MeCab's words of `text`, in order, as context_readings.h splits
// them. Pure; any thread.
QList<Morpheme> joinNumbersAndCounters(const QString &text, QList<Morpheme> words);

} // namespace tanviro
