#pragma once

#include "homograph_readings.h"

#include <optional>

namespace tanviro {

// Words of everyday sentences that MeCab reads in another of their readings
// where the homographs' rules (homograph_readings.h) leave them, read as the
// words around them say:
// - 後 standing alone, with no noun, count or verb before it, is "after" or
//   "the rest", あと: before は, が, を, も, の or まで (後は私が片付けます, 後を
//   頼む), before a little more or a count (後少し, 後一週間, 後何日, where MeCab
//   takes 後 for the prefix こう), after と (前と後に) and an adverb of a while
//   (すぐ後に, しばらく後), and before に with a verb of putting off, leaving or
//   following (また後にしましょう, 東京を後にした). After a count or a noun it
//   stays ご (一週間後, 帰国後), and 後に before anything else keeps MeCab's
//   reading: "later in a story" is のち (彼は後に有名な画家になった), which
//   nothing in the sentence tells from あと.
// - 角 after a place, a road or a thing with corners and の is a corner, かど
//   (この道の角に, 交差点の角で, 駅前の角, 机の角); after an animal and の it is a
//   horn, つの (牛の角, 鹿の角). 三角, 角度, この角は and 三角形の角 stay かく.
// - 他 before a comma is "besides", ほか (他、持っていく物はある？).
// - 大分 right before 前, or before a noun whose clause ends in a change or in
//   what it took, is "quite", だいぶ (大分前に治りました, 大分熱が下がった, 大分時間
//   がかかった); before the name of a place in the prefecture it stays (大分空港, 大分
//   駅, 大分市).
// - 被る with snow, dust, water or sand as its object is かぶる (車が雪を被っていた).
// - 大勢に before a passive verb is the people who do it, おおぜい (大勢に道を聞
//   かれた); 大勢に影響はない stays たいせい.
// - MeCab's suffix 入り after お and before になる is 入る, はいり (お入りになる), as
//   in お入りください; its suffix 汁 after みそ, where it cuts みそ汁 (作ったみそ汁
//   が), is しる.
// - 日本 on its own (日本の夏, and where MeCab cuts 日本 + 酒, 日本 + 料理) and
//   MeCab's common nouns that begin with it (日本人, 日本一) read にほん, as the
//   learner's cards and textbooks read it, where MeCab reads にっぽん; names that
//   are にっぽん (日本銀行) and its words that read にほん already (日本海, 日本語)
//   stay.
// The reading of the word at `i` of `n`'s words; none where MeCab's stands.
// Pure; any thread.
std::optional<WordReading> everydayReading(const Neighbours &n, qsizetype i);

// MeCab's 何時 at `i`, before か, asks the time (なんじ) rather than meaning
// "some day" (いつか): a verb of telling, asking or knowing follows (何時か教え
// てください, 会議が何時か先生に聞いて, 何時か分かりますか), unless nothing asks
// before it and a wish or a plan ends the verb (何時か聞いてみたい). 何時かまた
// 会いましょう and 何時か日本に行きたい stay いつ. Pure; any thread.
bool asksWhatTimeItIs(const Neighbours &n, qsizetype i);

// The words the rules above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> everydayTables();

} // namespace tanviro
