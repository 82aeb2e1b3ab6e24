#pragma once

#include "homograph_readings.h"
#include "word_pieces.h"

#include <optional>
#include <span>

namespace tanviro {

// Words MeCab cuts in pieces, reads whole, or reads as another word.
//
// Before the number rule, MeCab's pieces of one word are joined again: 日 and
// 中, read にっちゅう (日中は暑い), except after a number (一日中); the compounds
// 風邪薬 (かぜぐすり), 大掃除 (おおそうじ), 洗濯物 (せんたくもの), 汚れ物 (よごれ
// もの), 運動靴 (うんどうぐつ), 唐揚げ (からあげ), 入店 (にゅうてん) and 飲み水
// (のみみず), which it reads in pieces (頭痛薬 stays ずつう and やく); a verb's
// stem and 薬, a medicine taken so (飲み薬 のみぐすり, 貼り薬); a noun and 止め,
// what stops it (痛み止め いたみどめ, 酔い止め よいどめ); a noun of doing and
// MeCab's suffix 人, the one who does it (管理人 かんりにん, 案内人; 外国人 stays
// じん); and a common noun and its suffix 札, a tag (番号札 ばんごうふだ; 千円札
// and ドル札 stay さつ). MeCab's 北の方 (きたのかた) is cut into 北, の and 方
// read ほう, a direction, its 木の下 (このした) into 木, の and 下 read き, の
// and した, and its つと after a count in figures into the counter つ and と
// (卵2つと牛乳: ふたつ と).

// The words of MeCab's cut into the words the text means (北の方), with their
// pieces.
std::span<const Split> compoundSplits();

// The words MeCab reads apart that are one word (風邪 + 薬), where their rule
// says so.
std::span<const Join> compoundJoins();

// After the number rule, MeCab's suffixes read as the words they are: 薬 after
// a count くすり (三回薬を飲む), 入り after お and before になる はいり, of 入る (お入
// りになる), and 汁 after みそ しる (作ったみそ汁が); and 分別 of rubbish, sorting
// it, ぶんべつ (ゴミの分別, 缶とびんは分別して出します; 分別のある大人 stays
// ふんべつ); its suffix 家 (か) after a noun, before に or で and a verb of
// leaving, forgetting, being or going home, is one's home, いえ (傘家に忘れた,
// スマホ家に置いてきた; 料理家 and 写真家 stay か); and its 後払い before the
// copula (ごばらい) is あとばらい. The entries for homographReading
// (homograph_readings.h).
std::span<const Homograph> compoundHomographs();

// Words MeCab reads whole in a reading they rarely have: 夜中 よなか, この間
// このあいだ, その間 そのあいだ and 粉薬 こなぐすり, and 試着, which it knows
// without a reading, しちゃく (a word it does not know keeps no reading unless
// a table names it). 日本 on its own (日本の夏, and where MeCab cuts 日本 + 酒,
// 日本 + 料理) and MeCab's common nouns that begin with it (日本人, 日本一) read
// にほん, as the learner's cards and textbooks read it, where MeCab reads
// にっぽん; names that are にっぽん (日本銀行) and its words that read にほん already
// (日本海, 日本語) stay. The reading of the word at `i` of `n`'s words; none
// where MeCab's stands. Pure; any thread.
std::optional<WordReading> compoundReading(const Neighbours &n, qsizetype i);

// The words the rules above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> compoundTables();

} // namespace tanviro
