#pragma once

#include "neighbours.h"

#include <optional>

namespace tanviro {

// 方 read as a person by the words before it. It is the respectful plural,
// がた, right after a word for people (先生方 せんせいがた, お父さん方, おじいさん
// 方). It is かた after あの and どの (あの方), and where the words before it and
// の describe people as notices, shops, forms and neighbours do: an age
// (六十五歳以上の方, 二十代の方, 年配の方), an honorific action (お持ちの方, ご利用
// の方, お困りの方, お持ちでない方), someone accompanied or coming (お子様連れの方,
// お越しの方), 初めて (初めての方), a kind of people (学生の方, 大人の方, 外国人の方,
// 関係者の方, 駅員の方), where they live (近所の方, 地元の方), what they do (係の
// 方, 受付の方) or something one has or lacks (予約のない方, 質問のある方). Where
// such a 方 is a side rather than a person it stays ほう: before へ (お手洗いの方
// へ); after a kind of people or something one has, before の and a noun (窓の
// ある方の部屋) or before が with a comparison: より in its clause (子どもより大人
// の方が), its own が and an adjective (アメリカ人の方が背が高い), an adjective of
// choosing (学生の方がいい), after a nation or a whole group an adjective that
// ends its clause (日本人の方が時間に厳しい), and after something one has any
// adjective (砂糖のない方がおいしい), but no adjective before a noun (女性の方がお
// いしい店を) nor one said of people (係の方がとても親切でした); after something one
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
