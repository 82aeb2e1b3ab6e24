#pragma once

#include "neighbours.h"

#include <optional>

namespace tanviro {

// 方 read as a person by the words before it. It is the respectful plural,
// がた, right after a word for people (先生方 せんせいがた, お父さん方, おじいさん
// 方). It is かた after あの and どの (あの方), and where the words before it and
// の describe people as notices, shops and forms do: an age (六十五歳以上の方,
// 二十代の方), an honorific action (お持ちの方, ご利用の方, お困りの方, お持ちで
// ない方), someone accompanied (お子様連れの方), 初めて (初めての方), a kind of
// people (学生の方, 大人の方, 外国人の方, 関係者の方, 駅員の方) or something one
// has or lacks (予約のない方, 質問のある方). Where such a 方 is a side rather
// than a person it stays ほう: before へ (お手洗いの方へ); after a kind of people or
// something one has, before の and a noun (窓のある方の部屋) or before が with a
// comparison (大人の方が子どもより高い, 砂糖のない方がおいしい); after something one
// has, before anything but は, も, でも, が and を (窓のある方に座る). この方 and
// その方 ("this one", この方がいい) and 方 after any other word (駅の方, 私の方
// から, 兄の方が) stay ほう, as does 方 in a way of doing (読み方 よみかた). The
// reading of the word at `i` of `n`'s words; none where MeCab's stands. Pure;
// any thread.
std::optional<QString> personReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> personTables();

} // namespace tanviro
