#pragma once

#include "kana_tables.h"
#include "morphemes.h"

namespace tanviro {

// Readings that the words around a word decide, over MeCab's words of `text`
// (in order). Pure; any thread.
//
// Before the number rule (number_reading.h): words MeCab reads whole that the
// text means as a number (or 何) and a counter are split for that rule to
// read: 何時 (いつ) and 何分 (なにぶん), except 何時 before か (but for a verb of
// telling, asking or knowing after it: 何時か教えて, 会議が何時か先生に聞いて,
// unless nothing asks before it and a wish or a plan ends the verb: 何時か聞い
// てみたい, 何時かまた会いましょう, and not before a day that comes: 何時か分かる
// 時が来る) or までも; 分の after a number, as minutes and の, unless a number
// follows it (2分の1 stays a fraction); and 十分 where it counts minutes. 十分
// counts minutes before a word of limit, frequency, approximation, range or delay
// (also where MeCab reads that word in pieces), and after a verb of moving in its
// て-form (走って十分です; 十分ちょっと counts minutes as an approximation does), but
// not before に, な or だ; it means "enough" after もう, で and それで (no word of
// minutes after it), and where MeCab reads it so otherwise (十分です, 十分以上,
// 十分強い).
// After a time and か it counts minutes, before だ too (九分か十分, 九分か十分だっ
// た). Right after ちょうど it also counts minutes before で, かかる, 待つ, 経つ
// and verbs of moving (ちょうど十分待った, ちょうど十分歩いた), unless it is said of
// an amount (数はちょうど十分で: just enough), or of food or drink in a sentence
// that speaks of quantity (パンはちょうど十分で、残りませんでした; おかわり as MeCab's
// お + かわり), as do MeCab's 二分 (にぶん) and 九分 (くぶ) before any of these
// words (二分で終わる, 九分後, 二分歩く), も, は, 半, か and words of early or late
// (九分も待った, 九分半, 二分早く), but not 二分する or 九分通り. 十 and 分 that
// MeCab reads apart after もう, で or それで are one word again, read じゅうぶん
// (もう十分), as are 日 and 中, read にっちゅう (日中は暑い), except after a number
// (一日中), and the compounds 風邪薬 (かぜぐすり), 大掃除 (おおそうじ), 洗濯物
// (せんたくもの), 汚れ物 (よごれもの) and 運動靴 (うんどうぐつ), which it reads in
// pieces (頭痛薬 stays ずつう and やく), a verb's stem and 薬, a medicine taken
// so (飲み薬 のみぐすり, 貼り薬), a noun and 止め, what stops it (痛み止め
// いたみどめ, 酔い止め よいどめ), a noun of doing and MeCab's suffix 人, the one
// who does it (管理人 かんりにん, 案内人; 外国人 stays じん), and a common noun
// and its suffix 札, a tag (番号札 ばんごうふだ; 千円札 stays さつ).
// MeCab's 何と next to another 何 ("what and what") is 何 and と, its 北の方
// (きたのかた) is 北, の and 方 read ほう, a direction, and its 木の下 (このした)
// is 木, の and 下 read き, の and した.
QList<Morpheme> splitInContext(const QString &text, const QList<Morpheme> &words);

// After the number rule: 何 reads なん before the copula (だ, です and their
// forms), の, と, て, という, ていう, っていう, って and でも (何ですか, 何の, 何でも,
// 何ていう果物), but stays なに in 何と何 and before anything else (何か, 何を).
// 中 that MeCab reads なか at the very end of a text, right after a word of
// time, reads ちゅう, as MeCab reads it there
// when any word follows (一月中, 午前中); after a noun of a place, a group,
// the body or a season it means "throughout" and reads じゅう (国中, 部屋中, 体中,
// 冬中; 家中 いえじゅう, where MeCab reads it whole), while after an activity it
// stays ちゅう (授業中, 話し中) and の中 stays なか. 夜中 reads よなか, この間
// このあいだ, その間 そのあいだ, 粉薬 こなぐすり, and 試着, which MeCab knows
// without a reading, しちゃく (a word it does not know keeps no reading unless
// a table names it).
// 方 is read as a person where the words before it say so (person_readings.h:
// あの方 あのかた, 先生方 せんせいがた, 六十五歳以上の方 …のかた). 上 and 下
// that MeCab reads as suffixes after 一番 are the top and the bottom (一番上
// いちばんうえ, 一番下 いちばんした), and after a count how much above or below,
// older or younger (二つ上 ふたつうえ, 五歳上, 三つ下 みっつした). Homographs
// read as their sentence says (homograph_readings.h), as do words next to a
// word of time (time_readings.h) and verbs of one written form
// (verb_readings.h).
QList<Morpheme> readInContext(const QString &text, QList<Morpheme> words);

// The words of every table the rules above look for (homographs and 方 as a
// person among them), each table with how its rule meets them among MeCab's
// words; tables of a word's last characters (words ending in 雨) are not
// listed.
QList<TableWords> readingTables();

} // namespace tanviro
