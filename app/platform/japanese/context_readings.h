#pragma once

#include "kana_tables.h"
#include "morphemes.h"

namespace tanviro {

// Readings that the words around a word decide, over MeCab's words of `text`
// (in order). Pure; any thread.
//
// Before the number rule (number_reading.h): words MeCab reads whole that the
// text means as a number (or 何) and a counter are split for that rule to read
// (何時 and 何分: question_readings.h; 十分, 二分, 九分 and 分の where they are
// minutes: minute_readings.h), and words MeCab reads in the wrong pieces are
// cut or joined as the text means them (十 and 分 of "enough":
// minute_readings.h; 何と何: question_readings.h; 日中, 風邪薬, 管理人, 北の方:
// compound_readings.h).
QList<Morpheme> splitInContext(const QString &text, QList<Morpheme> words);

// After the number rule: 何 before the copula and its particles
// (question_readings.h), 中, 上 and 下 after another word
// (position_readings.h), 方 as a person (person_readings.h), a weekday letter
// after a date (weekday_readings.h), words next to a word of time
// (time_readings.h), verbs of one written form
// (verb_readings.h), homographs (homograph_readings.h) and words MeCab reads
// whole in a reading they rarely have, or 日本 as にっぽん (compound_readings.h),
// each read as the words around it say, tried in that order.
QList<Morpheme> readInContext(const QString &text, QList<Morpheme> words);

// The words of every table the rules above look for (homographs and 方 as a
// person among them), each table with how its rule meets them among MeCab's
// words; tables of a word's last characters (words ending in 雨) are not
// listed.
QList<TableWords> readingTables();

} // namespace tanviro
