#include "weekday_readings.h"

#include <algorithm>
#include <iterator>

namespace tanviro {
namespace {

// A holiday among the weekdays of a date or a timetable (（月・祝）, 土・日・祝).
constexpr Weekday holiday = {u'祝', u"しゅく", u"祝日"};

// Words before which a weekday in brackets is the day of the week besides a
// date: words that name a day, and the days a shop, a clinic or a class keeps
// each week (定休日（水）, 毎週（火・木）).
constexpr Kana daysNamed[] = {u"今日",   u"本日", u"明日",   u"明後日", u"昨日",
                              u"定休日", u"定休", u"休業日", u"休館日", u"休診日",
                              u"休園日", u"休日", u"営業日", u"毎週",   u"隔週"};

// What may stand between two days in brackets, and between m and d of a date.
constexpr Kana daySeparators[] = {u"・"};
constexpr Kana dateSlashes[] = {u"/", u"／"};
constexpr Kana colons[] = {u"："};

bool isDayLetter(QChar letter)
{
    return dayOf(letter) >= 0 || letter == QChar(holiday.letter);
}

// The word `offset` places from `i` is made of weekday letters or 祝 alone.
bool madeOfDays(const Neighbours &n, qsizetype i, qsizetype offset)
{
    const QStringView surface = n.surface(i, offset);
    return !surface.isEmpty() && std::all_of(surface.begin(), surface.end(), isDayLetter);
}

// The most words a run of days in brackets holds: every day and the
// holiday, joined by ・. A longer run (a text of 日 written over and over) is
// no weekday in brackets, and looking no further keeps each word's look at
// its neighbours short.
constexpr qsizetype longestRunOfDays = 2 * (std::size(weekdays) + 1);

// The offset from `i` of the word that ends the run of days `i` stands in on
// the side of `step` (-1 before, 1 after): days, each touching the next or
// joined to it by ・ (月・水・金, 日祝), at most longestRunOfDays words.
qsizetype endOfDays(const Neighbours &n, qsizetype i, qsizetype step)
{
    qsizetype k = 0;
    while (k * step <= longestRunOfDays) {
        if (madeOfDays(n, i, k + step))
            k += step;
        else if (listed(daySeparators, n.surface(i, k + step)) && madeOfDays(n, i, k + 2 * step))
            k += 2 * step;
        else
            return k;
    }
    return k;
}

// The index of the word before word `k` with nothing but white space
// between; -1 where there is none or something else stands between.
qsizetype wordBefore(const Neighbours &n, qsizetype k)
{
    if (k <= 0)
        return -1;
    const Morpheme &before = n.word(k - 1);
    for (qsizetype c = before.location + before.length; c < n.word(k).location; ++c) {
        if (!n.character(c).isSpace())
            return -1;
    }
    return k - 1;
}

// The word at `k` ends a date or names days: a day with its counter (1日,
// 二十日), d of m/d (7/9, 2024/7/9), a week of the month after 第 (第3（日）),
// or one of daysNamed (本日, 定休日, 毎週).
bool endsDate(const Neighbours &n, qsizetype k)
{
    const Morpheme *word = &n.word(k);
    if (isNumberWord(word))
        return n.surface(word).endsWith(u'日') ||
               (listed(dateSlashes, n.surface(k, -1)) && isNumberWord(n.at(k, -2))) ||
               (isA(n.at(k, -1), u"接頭詞") && n.surface(k, -1) == u"第");
    return n.endsPhrase(k, 0, daysNamed);
}

} // namespace

qsizetype dayOf(QChar letter)
{
    const auto found = std::find_if(std::begin(weekdays), std::end(weekdays),
                                    [&](const Weekday &day) { return day.letter == letter.unicode(); });
    return found == std::end(weekdays) ? -1 : qsizetype(found - std::begin(weekdays));
}

std::optional<WordReading> weekdayReading(const Neighbours &n, qsizetype i)
{
    const QStringView surface = n.surface(i);
    if (surface.size() != 1 || !isDayLetter(surface[0]))
        return std::nullopt;
    const qsizetype first = endOfDays(n, i, -1);
    const qsizetype last = endOfDays(n, i, 1);
    // MeCab may read a bracket and the marks beside it as one word (）～).
    const bool opened = isA(n.at(i, first - 1), u"記号") && n.surface(i, first - 1).endsWith(u'（');
    const bool closed = isA(n.at(i, last + 1), u"記号") && n.surface(i, last + 1).startsWith(u'）');
    if (!opened || !closed)
        return std::nullopt;
    qsizetype date = wordBefore(n, i + first - 1);
    if (date >= 0 && listed(colons, n.surface(date)))
        date = wordBefore(n, date);
    if (date < 0 || !endsDate(n, date))
        return std::nullopt;
    const qsizetype day = dayOf(surface[0]);
    const Weekday &named = day < 0 ? holiday : weekdays[day];
    return WordReading(kanaText(named.kana), "weekdayReading", kanaText(named.name));
}

QList<TableWords> weekdayTables()
{
    QStringList letters;
    for (const Weekday &day : weekdays)
        letters.append(QString(QChar(day.letter)));
    return {
        {QStringLiteral("weekdays"), Meets::surface, letters},
        {QStringLiteral("holiday"), Meets::surface, {QString(QChar(holiday.letter))}},
        {QStringLiteral("daysNamed"), Meets::phrase, wordsOf(daysNamed)},
        {QStringLiteral("daySeparators"), Meets::surface, wordsOf(daySeparators)},
        {QStringLiteral("dateSlashes"), Meets::surface, wordsOf(dateSlashes)},
        {QStringLiteral("colons"), Meets::surface, wordsOf(colons)},
    };
}

} // namespace tanviro
