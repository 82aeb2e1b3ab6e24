#pragma once

#include "neighbours.h"

#include <optional>
#include <span>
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
// verb: 大勢乗っている), 角 of a street かど (角を右に曲がる, あの角に, 角のコンビ
// ニ, 次の角, 二つ目の角, 角で待つ), 市場 where one buys いちば (市場で野菜を買う),
// 空く of a vehicle, a road, a place people crowd, the sea or the stomach すく
// (バスは空いていた, 食堂は空いている, お腹が空いた), 降り with rain or snow as its
// subject ふり, of 降る (雨が降りました), 間 between two things or during a time
// あいだ (AとBの間に, 夏休みの間アメリカで, 長い間, バスを待つ間に, 寝ている間に), 下 before the copula
// した (机の下です), 弾く of an instrument ひく (ギターを弾きました), 空 that is empty
// から (空の瓶, 空の水筒, 空になる, 空にする, コップは空です), 被る of what one wears
// かぶる (帽子を被る, ニット帽を被る), その後 before で そのあと, 後 "after" あと (会議
// の後, 見た後で, この後, 後から), 他 before a particle ほか (他の色, 他に), 大分
// before an adjective, an adverb or a change だいぶ (大分暖かくなった), and MeCab's
// suffix 薬 after a count くすり (三回薬を飲む). 預ける, which
// MeCab spells あづける, reads あずける wherever. Where the sentence gives no sign, MeCab's
// reading stands (辛いです, 席が空いている, 株式市場, 電車を降りる, 間に合う, 空が高
// い, 損害を被る, その後、, この角は九十度です, 角の大きさ, 二日後, 他人, 大分
// 県, 大分は, 頭痛薬). The reading of the word at `i` of `n`'s words;
// none where MeCab's stands. Pure; any thread.
std::optional<WordReading> homographReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> homographTables();

// A word (by its dictionary form and the start of its part of speech) whose
// reading MeCab begins with `mecab` that begins with `reading` instead where
// `applies` says the sentence means it so, and is then the word of dictionary
// form `meant` where that is given.
struct Homograph
{
    Kana dictionaryForm;
    Kana partOfSpeech;
    Kana mecab;
    Kana reading;
    bool (*applies)(const Neighbours &, qsizetype);
    Kana meant = {};
};

// The reading the first entry of `table` that holds gives the word at `i` of
// `n`'s words; none where no entry holds. Pure; any thread.
std::optional<WordReading> homographReading(std::span<const Homograph> table, const Neighbours &n,
                                            qsizetype i);

// The dictionary forms of `table`'s entries, in order.
QStringList dictionaryForms(std::span<const Homograph> table);

} // namespace tanviro
