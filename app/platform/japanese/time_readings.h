#pragma once

#include "word_pieces.h"

#include <optional>

namespace tanviro {

// Words of time and the words next to them, over MeCab's words.
//
// Before the other rules: MeCab's words that run a time into the noun after
// it are the time and the noun, each read as itself: 朝家 (ちょうか) and 朝水
// (あさみ) are 朝 あさ and 家 いえ or 水 みず, 朝顔 after 毎 or 今 is 朝 and 顔
// かお, 後家 (ごけ) after の, a past ending or a word that points is 後 あと and 家,
// and 中家, 中外, 中店, 中車, 中風 and 中薬 after a word of time or a noun of
// doing are 中 ちゅう and the noun (午前中家に, 授業中外ばかり見ていた); a
// prefix MeCab reads before the time is joined to it (毎 + 朝 まいあさ, 今 + 朝
// けさ). MeCab's 日本 after 毎, 昨 or 今 is the day and 本 before 屋 or with a
// count of 冊 in its clause (毎日本を一冊: 毎日 まいにち and 本 ほん; 昨日本屋: き
// のう and 本屋 ほんや), and after 毎 or 昨 before any particle too (毎日本を読み
// ます); 今日本にいます stays. Two or more weekday letters in a list, in the
// week's order with 、, ・, a wave dash or nothing between (月、水、金, 月水金,
// 火・木, 月～金), or next to a weekday's name (水、木曜日), are the weekdays:
// each letter a word read as its day (げつ, か, すい, もく, きん, ど, にち; 日
// only right after 土, as in 土日), whatever MeCab made of them (月 つき, 水金 み
// ずかね). A list is read whole or not at all: letters out of the week's order
// (土木, 日月, 水、火、土), 月日, a name (水木さん) and a letter after a number
// (5月) stay. `words` are MeCab's words of `text`, in order. Pure; any
// thread.
QList<Morpheme> splitTimesAndWeekdays(const QString &text, QList<Morpheme> words);

// After the number rule: MeCab's suffix right after a word of time (a time,
// a day, a season, a count of time) is the noun it is alone (昨日家に いえ,
// 毎日水を みず, 一日中雨が あめ; 店 みせ, 車 くるま, 国 くに, 人 ひと), but for 外
// after 時間 as hours of opening or work (営業時間外 がい, where a length of
// time is outside: 一時間外で そと) and 風 after 昔 (昔風 ふう); and 朝, which
// MeCab reads as a place before one, あさ; 家 after a family name is the
// family, け (田中家 たなかけ), and after other words it stays (専門家, 政治家;
// 作家 and 音楽家 are words of their own). 今 that MeCab reads as the prefix
// こん before a noun it does not join with it is "now", いま (今暇？, 今バスに乗
// りました, 弟は今中学一年生です), but before a period or one of a series (今学
// 期, 今シーズン, 今大会, 今シリーズ) and before an event a notice or a shop
// announces and は, の or が (今セールは今週末までです, 今講座の申し込み, 今試験
// は難しかった), where it is "this", こん; one of a series going on now is
// "now" again (今試合中です, 今試合が終わったところ). MeCab's own words keep
// theirs (今年度, 今世紀, 今回, 今度, 今日). The reading of the word at `i` of
// `n`'s words; none where MeCab's stands. Pure; any thread.
std::optional<WordReading> timeReading(const Neighbours &n, qsizetype i);

// The word `offset` places from `i` of `n`'s words is a word of time: a
// time, a day, a season or a count of time (三時, 昨日, 去年, 前, 二日, 夏休み),
// or a counter of time MeCab reads apart from its number (一 + 日 before 中外).
// Pure; any thread.
bool isTimeWord(const Neighbours &n, qsizetype i, qsizetype offset);

// The words the rules above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> timeTables();

} // namespace tanviro
