#pragma once

#include "homograph_readings.h"

#include <optional>

namespace tanviro {

// Verbs MeCab reads as another verb of the same written form. 行っ, the form
// 行く and 行う share (行った, 行って), MeCab reads as 行う (おこなっ) after most
// particles and as 行く (いっ) after に and へ; the sentence's signs decide, in
// this order. 行ったり来たり is 行く. An object marked by を that is something
// done (健康診断を行っている), or that stands before a frame of something done,
// a word of order and に or how it is done (社員を対象に, 会議を先に, ストレッチ
// を丁寧に, しっかり), is held; を after a way one goes along, a place one
// turns at or passes (この道を, 銀行の角を, ここを, この先を, 駅の前を, 公園の
// 横を, 川沿いを) or before a direction (右に, 左へ, まっすぐ: ここを右に行って
// 三軒目だよ) marks the way one goes, 行く, whatever follows (まっすぐ行った突き
// 当たり); an object that is neither leaves MeCab's reading. Then the noun
// the verb describes: what an organisation marked by が did is carried out,
// whatever it is (会社が行った制度の見直し, 学校が行ったバザー, 町が行ったお餅
// つき); something done (a noun of doing that is no outing: 先生が行った実
// 験, みんなで行った大掃除; a noun made from a verb: 会社が行った見直し, and one
// MeCab cuts as verbs: 県が行った呼びかけに, 高校生が行ったゴミ拾いが, 警察が行
// った聞き込み; an activity MeCab tags otherwise: ボランティア, 餅つき, アンケー
// ト) is held unless the clause names where one went, a place or something
// one goes to (京都に行った報告, 海外に行った体験; not whom it is done to: 子ど
// もに行った説明), as is an event (a meeting, a class, a
// ceremony, a festival, a sale: 駅前で行ったセール, 三月に行った卒業式) unless a
// companion, a group, a means, a destination or a trip before the verb says
// one went to it (友だちと行ったお祭り), or, for a gathering one person cannot
// hold, someone one knows marked by は, も or が (友達が行ったお祭り, 兄が行った
// 花火大会; 先生が行った説明会 stays); an outing (旅行, 遠足, 散歩, 釣り, and
// one made from a verb: 雪遊び, 買い出し, 見送り, 食べ歩き) and the going itself
// (行った帰りに) are 行く. A held thing as the topic (marked by は, も or が; a
// noun made from a verb that is no time too: 集まりは, not 夏休みは) is held
// with a sign of holding in its clause: a place or a way and で (文化祭は講堂で
// 行った), a time and に (卒業式は三月に行っています), how often with ている (消
// 毒は毎時間行っています), a trip and で (点検は出張で行った), and a group and で
// for something done (大掃除は家族で行った); with no such sign, a question
// right after the verb asks whether one went (文化祭は行った？). An outing as
// the topic, a companion (友だちと), a group, a means, a destination (but not
// a noun that something after を is taken as: 社員を対象に, nor whom something
// is done to: 住民に行った説明会), a trip or an errand and で, why one went (出
// 張で行った福岡, 遠足で行った動物園, お使いで行ったスーパー, 法事で行った田舎),
// and 〜たことがある are 行く. 行う has what is done in its clause, as its
// object, its topic or the noun it describes, so a clause where none of them
// could be held, with no organisation marked by が, is 行く too (私は昨日行っ
// た, 明日行ってもいい, 学生が行ったカフェ, 先週行った公園の工事). Where a held
// thing, a pronoun of a thing (それは), a place and で, an organisation or an
// object neither done nor a way stand with none of these signs (調査も行った,
// 片付けは昨日行った, 会社が毎年行っています), MeCab's reading stays. The forms
// only 行う has (行わ, 行い: 訓練が行われた, 説明会を行います) stay. 来ら before
// れる, which MeCab reads as the old verb 来る (きたら), is 来る's respectful or
// potential form, こられる (先生が来られました, 明日来られますか). The reading of
// the word at `i` of `n`'s words; none where MeCab's stands. Pure; any thread.
std::optional<WordReading> verbReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> verbTables();

} // namespace tanviro
