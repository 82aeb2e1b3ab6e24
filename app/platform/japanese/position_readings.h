#pragma once

#include "word_pieces.h"

#include <optional>

namespace tanviro {

// 中, 上 and 下 after another word, read by what that word is.
//
// 中 after a day, a night or a year named from today (今日, 明日, 今年, 今夜)
// is "before it is over" and reads じゅう, before に too (今日中に, 今年中は),
// while after a week or a month it stays ちゅう (今週中に, 今月中). 中 that MeCab
// reads なか at the very end of a text, right after another word of time,
// reads ちゅう, as MeCab reads it there when any word follows (一月中, 午前中);
// after a noun of a place, a group, the body or a season it means
// "throughout" and reads じゅう (国中, 部屋中, 体中, 冬中; 家中 いえじゅう, where
// MeCab reads it whole), while after an activity it stays ちゅう (授業中, 話し
// 中) and の中 stays なか. 上 and 下 that MeCab reads as suffixes after 一番 are
// the top and the bottom (一番上 いちばんうえ, 一番下 いちばんした), and after a
// count how much above or below, older or younger (二つ上 ふたつうえ, 五歳上,
// 三つ下 みっつした). The reading of the word at `i` of `n`'s words; none where
// MeCab's stands. Pure; any thread.
std::optional<WordReading> positionReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> positionTables();

} // namespace tanviro
