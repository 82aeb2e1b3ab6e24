#pragma once

#include "word_pieces.h"

#include <optional>
#include <span>

namespace tanviro {

// 何 and the question words MeCab reads whole.
//
// Before the number rule (number_reading.h), MeCab's 何時 (いつ) and 何分
// (なにぶん) are cut into 何 and a counter for that rule to read (なんじ, なんぷん),
// except 何時 before か (but for a verb of telling, asking or knowing after it,
// or one of writing or sending after what is asked about: 何時か教えて, 会議が何
// 時か先生に聞いて, 約束が何時か伝えておいた, 待ち合わせが何時かメールで送る; unless
// nothing is asked about before it and a wish or a plan ends the verb: 何時か聞
// いてみたい, 何時かまた会いましょう, and not before a day that comes or 分かってく
// れる: 何時か分かる時が来る, 彼は何時か分かってくれる) or までも; MeCab's 何 and 時
// read apart are joined again as いつ where the same signs say "some day";
// MeCab's 何と next to another 何 ("what and what") is 何 and と.

// The words of MeCab's that are 何 and another word where their rule says so,
// with their pieces (何時: 何 and 時).
std::span<const Split> questionSplits();

// MeCab's 何 and 時, read apart (after も: 私も何時か), that are 何時 いつ where
// the sentence says "some day" or "for ever": before までも, or before か and a
// verb that a wish or a plan ends, a day that comes or 分かってくれる.
std::span<const Join> questionJoins();

// After the number rule: 何 reads なん before the copula (だ, です and their
// forms), の, と, て, という, ていう, っていう, って and でも (何ですか, 何の, 何でも,
// 何ていう果物), but stays なに in 何と何 and before anything else (何か, 何を).
// The reading of the word at `i` of `n`'s words; none where MeCab's stands.
std::optional<WordReading> questionReading(const Neighbours &n, qsizetype i);

// The words the rules above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> questionTables();

} // namespace tanviro
