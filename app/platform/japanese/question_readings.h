#pragma once

#include "word_pieces.h"

#include <optional>
#include <span>

namespace tanviro {

// 何 and the question words MeCab reads whole.
//
// Before the number rule (number_reading.h), MeCab's 何時 (いつ) and 何分
// (なにぶん) are cut into 何 and a counter for that rule to read (なんじ, なんぷん),
// except 何時 before か (but for a verb of telling, asking or knowing after it:
// 何時か教えて, 会議が何時か先生に聞いて, unless nothing asks before it and a wish
// or a plan ends the verb: 何時か聞いてみたい, 何時かまた会いましょう, and not
// before a day that comes: 何時か分かる時が来る) or までも; MeCab's 何と next to
// another 何 ("what and what") is 何 and と.

// The words of MeCab's that are 何 and another word where their rule says so,
// with their pieces (何時: 何 and 時).
std::span<const Split> questionSplits();

// After the number rule: 何 reads なん before the copula (だ, です and their
// forms), の, と, て, という, ていう, っていう, って and でも (何ですか, 何の, 何でも,
// 何ていう果物), but stays なに in 何と何 and before anything else (何か, 何を).
// The reading of the word at `i` of `n`'s words; none where MeCab's stands.
std::optional<QString> questionReading(const Neighbours &n, qsizetype i);

// The words the rules above look for, by table (readingTables of
// context_readings.h).
QList<TableWords> questionTables();

} // namespace tanviro
