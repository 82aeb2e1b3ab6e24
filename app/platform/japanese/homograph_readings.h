#pragma once

#include "neighbours.h"

#include <optional>

namespace tanviro {

// Words MeCab reads in the reading of another of their meanings, read as the
// words around them in their sentence say: 辛い of food reads からい (このラーメンは
// 辛い, 辛いものは食べません), 大勢 of people おおぜい (大勢の人, 大勢乗っている), 角
// where one turns かど (角を右に曲がる), 市場 where one buys いちば (市場で野菜を
// 買う) and 空く of a vehicle, a road, a place people crowd or the stomach すく
// (バスは空いていた, 食堂は空いている, お腹が空いた). Where the sentence gives no
// sign, MeCab's reading stands (辛いです, 席が空いている, 株式市場). The reading of
// the word at `i` of `n`'s words; none where MeCab's stands. Pure; any thread.
std::optional<QString> homographReading(const Neighbours &n, qsizetype i);

} // namespace tanviro
