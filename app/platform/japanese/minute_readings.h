#pragma once

#include "word_pieces.h"

#include <span>

namespace tanviro {

// Minutes that MeCab reads as another word, cut for the number rule
// (number_reading.h) to read as a number and 分, and tenths that the number
// rule would read as minutes, joined before it reads them.
//
// 十分 (じゅうぶん, "enough") counts minutes before a word of limit, frequency,
// approximation, range or delay (also where MeCab reads that word in pieces;
// 近く before a verb of waiting, of time or of being late, and, where MeCab
// reads it as a noun, of moving: 十分近く待った; 十分近くなった is near), before の
// and a break, a delay, a distance or something that lasts (十分の休み, 十分の
// 遅れ), before で and a clause that ends in a verb of moving or of getting
// something done (急行に乗れば十分で着く, 会議は十分で終わります, お湯はちょうど十分
// で沸きました), and after a verb of moving in its て-form (走って十分です; 十分
// ちょっと counts minutes as an approximation does) and right before かかる, the
// time something takes (駅まで十分かかります), but not before に, な or だ;
// it means "enough" after もう, で and それで (no word of minutes after it), and
// where MeCab reads it so otherwise (十分です, 十分以上, 十分強い, 十分でなくなっ
// た). After a time and か it counts minutes, before だ too (九分か十分, 九分か十分
// だった). Right after ちょうど it also counts minutes before かかる, 待つ, 経つ
// and verbs of moving (ちょうど十分待った, ちょうど十分歩いた), before ある after
// まで (発車までちょうど十分ある), and before で, a comma and a clause that moves
// or gets something done where nothing is said to be enough (ちょうど十分で、駅に
// 着きました; 皿の数はちょうど十分で、一枚も余らなかった and 味噌汁はちょうど十分で、
// 誰もお代わりしなかった are just enough), as do MeCab's 二分 (にぶん) and 九分
// (くぶ) before any of these words and で (二分で終わる, 九分後, 二分歩く), も, は,
// 半, か and words of early or late (九分も待った, 九分半, 二分早く), but not 二分
// する or 九分通り. 分の after a number is minutes and の, unless a number
// follows it (2分の1 stays a fraction). 十 and 分 that MeCab reads apart after
// もう, で or それで are one word again, read じゅうぶん (もう十分), unless a word
// of minutes follows (バス停で十分近く待った, 電車で十分で着く), and so are they
// right before 時間, which ten minutes never take (準備に十分時間をかけた). A one-digit
// number and 分目 (or 分 and 目) after a stomach, or before a word of how far
// and a verb of filling, are tenths of fullness, one word read ぶんめ after the
// number, 七 しち (腹八分目 はちぶんめ, お腹八分目, 水を七分目まで入れる しちぶん
// め; 腹八分 はちぶ); elsewhere 八分目 is the eighth minute (試合開始から八分目).

// The words of MeCab's that are minutes where their rule says so, with their
// pieces (十分: 十 and 分).
std::span<const Split> minuteSplits();

// 十 and 分 read じゅうぶん, and a number and 分目 as tenths of fullness, where
// their rules say so.
std::span<const Join> minuteJoins();

// The words the rules above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> minuteTables();

} // namespace tanviro
