#pragma once

#include "homograph_readings.h"

#include <optional>

namespace tanviro {

// A day of the week: its letter, the letter's reading as the day, and the
// day's name.
struct Weekday
{
    char16_t letter;
    Kana kana;
    Kana name;
};

// The days of the week in its order, Monday first, and the places of the
// last two in it.
inline constexpr Weekday weekdays[] = {{u'月', u"げつ", u"月曜日"}, {u'火', u"か", u"火曜日"},
                                       {u'水', u"すい", u"水曜日"}, {u'木', u"もく", u"木曜日"},
                                       {u'金', u"きん", u"金曜日"}, {u'土', u"ど", u"土曜日"},
                                       {u'日', u"にち", u"日曜日"}};
inline constexpr qsizetype saturday = 5;
inline constexpr qsizetype sunday = 6;

// The day of the week `letter` names, as its place in `weekdays`; -1 for none.
qsizetype dayOf(QChar letter);

// A weekday letter in brackets right after a date is the day of the week,
// whatever MeCab read it as (月 つき, 火 ひ, 水 みず, 木 き, 日 ひ): 6月1日（月）,
// 五月二十日(金), 7/9(火), with white space between too (7/9 (火)). A date is a
// day with its counter (1日, 二十日), a number after a slash and a number
// (m/d: 7/9, 2024/7/9), a word that names a day (今日, 明日, 本日), or a word
// of the days a shop or a class keeps each week (定休日, 休館日, 毎週, 隔週),
// also with a colon between (定休日：(水)). One letter or several joined by ・
// alone inside the brackets are read so (（月・水・金）), and 祝 among them is a
// holiday, しゅく (（月・祝）); a word MeCab made of two letters keeps its
// reading (（土日） どにち). A weekday letter elsewhere stays (A（月）, 月がきれい,
// 水を飲む, 3(水)). The reading of the word at `i` of `n`'s words, with the
// day's name as the word meant; none where MeCab's stands. Pure; any thread.
std::optional<WordReading> weekdayReading(const Neighbours &n, qsizetype i);

// The words the rule above and the lists of weekdays of time_readings.h look
// for, by table (readingTables of context_readings.h).
QList<TableWords> weekdayTables();

} // namespace tanviro
