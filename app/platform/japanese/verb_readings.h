#pragma once

#include "homograph_readings.h"

#include <optional>

namespace tanviro {

// Verbs MeCab reads as another verb of the same written form. 行っ, the form
// 行く and 行う share (行った, 行って), MeCab reads as 行う (おこなっ) after any
// particle but を, へ and に (家族で行った海, 弟も行っていい, 兄が行った大学); it is
// 行く, いっ, unless an activity is what is done: an object marked by を in its
// clause (健康診断を行っている), or a meeting, a test, a survey or an event
// marked by が, は or も in its clause (調査も行った) or named by the noun the
// verb describes (先生が行った実験, オンラインで行った会議). The forms only 行う has
// (行わ, 行い: 訓練が行われた, 説明会を行います) stay. The reading of the word at
// `i` of `n`'s words; none where MeCab's stands. Pure; any thread.
std::optional<WordReading> verbReading(const Neighbours &n, qsizetype i);

// The words the rule above looks for, by table (readingTables of
// context_readings.h).
QList<TableWords> verbTables();

} // namespace tanviro
