#pragma once

#include "homograph_readings.h"

#include <span>

namespace tanviro {

// Words of how many, how much and what else that MeCab reads in the reading
// of another of their meanings, read as their sentence says: 大勢 of people
// おおぜい (大勢の人, 大勢で, before any verb: 大勢乗っている; 大勢に before a
// passive verb: 大勢に道を聞かれた), 大分 before an adjective, an adverb, a
// change, 前, a noun of doing and する, a noun of time or amount, or a noun
// whose clause ends in a change だいぶ (大分暖かくなった, 大分前に, 大分上達した,
// 大分時間をかけた, 大分熱が下がった), and 他 before a particle or a comma ほか
// (他の色, 他に, 他、). Where the sentence gives no sign, MeCab's reading stands
// (大勢に影響はない, 他人, 大分県, 大分は, 大分駅, 大分旅行に行った). The entries
// for homographReading (homograph_readings.h).
std::span<const Homograph> amountHomographs();

// The words the entries above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> amountHomographTables();

} // namespace tanviro
