/*
 * Builds the texts shown or copied for a kanji and answers its search, without keeping any state.
 * shareText takes its readings through joinReadings, so the shared line uses the same separator.
 */
#include "kanji/kanji_text.h"

#include "text/search_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace tanviro::kanji {

QString joinReadings(const QStringList &readings)
{
    return readings.join(QChar(0x30FB));
}

bool kanjiMatches(const QString &ch, const QStringList &hanViet, const QString &query)
{
    // One matching field is enough, and an empty hanViet list leaves the decision to the character
    // alone.
    return searchMatches(ch, query) ||
           std::any_of(hanViet.cbegin(), hanViet.cend(),
                       [&query](const QString &reading) { return searchMatches(reading, query); });
}

QString shareText(const KanjiDTO &kanji, const QString &glossLang)
{
    // Each mark is glued to its text before the join, so a part that is left out leaves neither a
    // stray mark nor a double space.
    QStringList parts{kanji.ch};
    if (const QString readings = joinReadings(kanji.hanViet); !readings.isEmpty())
        parts.append(QCoreApplication::translate("KanjiDetail", "· ") + readings);
    if (const QString meaning = kanji.displayMeaning(glossLang); !meaning.isEmpty())
        parts.append(QCoreApplication::translate("KanjiDetail", "— ") + meaning);
    if (kanji.structureFormula && !kanji.structureFormula->isEmpty())
        parts.append(QCoreApplication::translate("KanjiDetail", "(") + *kanji.structureFormula +
                     QLatin1Char(')'));
    return parts.join(QLatin1Char(' '));
}

QString relatedWordReading(const RelatedWordDTO &word)
{
    return word.reading == word.expression ? QString() : word.reading;
}

} // namespace tanviro::kanji
