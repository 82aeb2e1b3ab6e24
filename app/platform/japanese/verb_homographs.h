#pragma once

#include "homograph_readings.h"

#include <span>

namespace tanviro {

// Verbs and adjectives that MeCab reads in the reading of another of their
// meanings, read as their sentence says: 辛い of food からい (このラーメンは辛い,
// 辛いものは食べません), 空く of a vehicle, a road, a place people crowd, the sea
// or the stomach すく (バスは空いていた, 食堂は空いている, お腹が空いた), 開く with a
// door, a window, a lid or a hole, or a shop or an office, as its subject and
// no object あく (窓が開いている, 郵便局はまだ開いていますか), 降り with rain or snow
// as its subject ふり, of 降る (雨が降りました), 弾く of an instrument ひく (ギター
// を弾きました) and 被る of what one wears or what covers a thing かぶる (帽子を被
// る, ニット帽を被る, 車が雪を被っていた). 預ける, which MeCab spells あづける,
// reads あずける wherever. Where the sentence gives no sign, MeCab's reading
// stands (辛いです, 席が空いている, 本を開く, 花が開いた, 会議が開かれる, 電車を降
// りる, 損害を被る). The entries for homographReading (homograph_readings.h).
std::span<const Homograph> verbHomographs();

// The words the entries above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> verbHomographTables();

} // namespace tanviro
