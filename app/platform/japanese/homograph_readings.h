#pragma once

#include "neighbours.h"

#include <optional>
#include <utility>

namespace tanviro {

// A word's reading (hiragana) as the words around it decide it, and the
// dictionary form of the word meant where that is another than MeCab's (降り
// of 降る, where MeCab took 降りる); none where it is MeCab's.
struct WordReading
{
    WordReading(QString reading, std::optional<QString> meant = std::nullopt)
        : kana(std::move(reading)), dictionaryForm(std::move(meant))
    {}

    QString kana;
    std::optional<QString> dictionaryForm;
};

// Words MeCab reads in the reading of another of their meanings, read as the
// words around them in their sentence say: 辛い of food reads からい (このラーメンは
// 辛い, 辛いものは食べません), 大勢 of people おおぜい (大勢の人, 大勢で, before any
// verb: 大勢乗っている; 大勢に before a passive verb: 大勢に道を聞かれた), 角 of a
// street or of a place かど (角を右に曲がる, あの角に, 角のコンビニ, 次の角, 二つ目の
// 角, 角で待つ, この道の角に, 机の角) and of an animal つの (牛の角, 鹿の角), 市場
// where one buys いちば (市場で野菜を買う), 空く of a vehicle, a road, a place
// people crowd, the sea or the stomach すく (バスは空いていた, 食堂は空いている, お腹
// が空いた), 降り with rain or snow as its subject ふり, of 降る (雨が降りました), 間
// between two things or during a time あいだ (AとBの間に, 夏休みの間アメリカで, 長い
// 間, バスを待つ間に, 寝ている間に; but 瞬く間に またたくま), 下 before the copula
// した (机の下です), 弾く of an instrument ひく (ギターを弾きました), 空 that is
// empty から (空の瓶, 空の水筒, 空になる, 空にする, コップは空です), 被る of what
// one wears or what covers a thing
// かぶる (帽子を被る, ニット帽を被る, 車が雪を被っていた), その後 before で そのあと,
// 後 "after" or standing alone あと (会議の後, 見た後で, この後, 後から, 後は私が,
// 前と後に, また後にしましょう, 後一週間), 他 before a particle or a comma ほか (他の
// 色, 他に, 他、), 大分 before an adjective, an adverb, a change, 前 or a noun
// whose clause ends in a change だいぶ (大分暖かくなった, 大分前に, 大分熱が下がっ
// た), MeCab's suffix 薬 after a count くすり (三回薬を飲む), its suffix 入り after
// お and before になる はいり, of 入る (お入りになる), and its suffix 汁 after みそ
// しる (作ったみそ汁が). 預ける, which MeCab spells あづける, reads あずける
// wherever. 日本 on its own (日本の夏, and where MeCab cuts 日本 + 酒, 日本 + 料理)
// and MeCab's common nouns that begin with it (日本人, 日本一) read にほん, as the
// learner's cards and textbooks read it, where MeCab reads にっぽん; names that
// are にっぽん (日本銀行) and its words that read にほん already (日本海, 日本語)
// stay. Where the sentence gives no sign, MeCab's reading stands (辛いです, 席が
// 空いている, 株式市場, 電車を降りる, 間に合う, 知らない間に, 空が高い, 損害を被る,
// その後、, この角は九十度です, 角の大きさ, 三角, 二日後, 一週間後, 他人, 大分県,
// 大分は, 大分駅, 大勢に影響はない, 頭痛薬); 後に before anything else keeps it
// too: "later in a story" is のち (彼は後に有名な画家になった), which nothing in the
// sentence tells from あと. The reading of the word at `i` of `n`'s words; none
// where MeCab's stands. Pure; any thread.
std::optional<WordReading> homographReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> homographTables();

} // namespace tanviro
