#pragma once

#include "homograph_readings.h"

#include <span>

namespace tanviro {

// Verbs and adjectives that MeCab reads in the reading of another of their
// meanings, read as their sentence says: 辛い of food からい (このラーメンは辛い,
// 辛いものは食べません), 空く of a vehicle, a road, a place people crowd, the sea
// or the stomach すく (バスは空いていた, 食堂は空いている, お腹が空いた), 開く with a
// door, a window, a lid, a container, or a shop, a clinic or an office, as its
// subject and no object あく (窓が開いている, 郵便局はまだ開いていますか, 財布が開
// いてるよ), as is 開いている of one it describes (駅前に開いてる店), 通って, which
// MeCab reads as 通う, in a request or a sign saying how to pass with no place
// attended and no span or frequency とおって, of 通る (静かに通ってください, 自転車
// を降りて通ってください, 廊下は歩いて通ってください) or after a way passed marked by
// を (橋を歩いて通って駅に行った), 通った, which MeCab reads as 通る, of a
// school, lessons, a gym or a shop marked by に or described, after a span or
// how often, かよった, of 通う (三年間通った高校, 毎日通ったジム), 降り with rain
// or snow as its subject, also before 少しも, 一度も or 一滴も and a negative,
// ふり, of 降る (雨が降りました, 雨が少しも降りませんでした), お降り, which MeCab
// reads as the noun of falling, getting off おり, of 降りる (お降りの際は), 弾く
// of an instrument ひく (ギターを弾きました), 弾ける of an instrument, a piece or
// a person, or before ようになる, what one can play ひける (ピアノが少し弾けるよ,
// 弾ける人はいますか), while MeCab's 弾け (ひけ) of a bubble or a balloon bursts
// はじけ (風船が弾けた), and 被る of what one wears or what covers a thing
// かぶる (帽子を被る, ニット帽を被る, 車が雪を被っていた). 預ける, which MeCab
// spells あづける, reads あずける wherever. Where the sentence gives no sign,
// MeCab's reading stands (辛いです, 席が空いている, 本を開く, 駅前に新しく開い
// た店, 花が開いた, 会議が開かれる, 学校に通っています, 週に二回通ってください,
// 明日から歩いて通ってください, 試験に通った, 電車を一回も降りなかった, 電車を降
// りる, 泡が弾ける音, 損害を被る). The entries for homographReading
// (homograph_readings.h).
std::span<const Homograph> verbHomographs();

// The words the entries above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> verbHomographTables();

} // namespace tanviro
