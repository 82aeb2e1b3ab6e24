#pragma once

#include "homograph_readings.h"

#include <span>

namespace tanviro {

// Nouns of place and shape that MeCab reads in the reading of another of
// their meanings, read as their sentence says: 角 of a street or of a place
// かど (角を右に曲がる, あの角に, 角のコンビニ, 角の一軒目, 次の角, 二つ目の角, 近く
// の角, 角で待つ, 角に大きな木がある, 角を過ぎたところに, 角から二つ目, この道の角
// に, 机の角, ノートの角で手を切った, ノートの角が折れた) and of an animal つの (牛の
// 角, 鹿の角), 辺 after この, その, あの or どの へん (この辺に), 市場 where one
// buys いちば (市場で野菜を買う), 下 before the copula した (机の下です) and 空
// that is empty から (空の瓶, 空の水筒, 空になる, 空にする, コップは空です). Where
// the sentence gives no sign, MeCab's reading stands (株式市場, 空が高い, この角は
// 九十度です, 角の大きさ, 角が等しい, 三角, この辺り, 海辺). The entries for
// homographReading (homograph_readings.h).
std::span<const Homograph> placeHomographs();

// The words the entries above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> placeHomographTables();

} // namespace tanviro
