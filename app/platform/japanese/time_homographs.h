#pragma once

#include "homograph_readings.h"

#include <span>

namespace tanviro {

// Nouns of time that MeCab reads in the reading of another of their
// meanings, read as their sentence says: 間 between two things or during a
// time あいだ (AとBの間に, 夏休みの間アメリカで, 長い間, バスを待つ間に, 寝ている間
// に, 母がいない間に, 入院していた間; but 瞬く間に またたくま), MeCab's 間中 after
// の or a verb あいだじゅう (冬休みの間中), その後 before で そのあと, and 後
// "after" or standing alone あと (会議の後, 見た後で, この後, 後から, 後は私が, 前と
// 後に, また後にしましょう, 後一週間). Where the sentence gives no sign, MeCab's
// reading stands (間に合う, 知らない間に, その後、, 二日後, 一週間後); 後に before
// anything else keeps it too: "later in a story" is のち (彼は後に有名な画家になっ
// た), which nothing in the sentence tells from あと. The entries for
// homographReading (homograph_readings.h).
std::span<const Homograph> timeHomographs();

// The words the entries above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> timeHomographTables();

} // namespace tanviro
