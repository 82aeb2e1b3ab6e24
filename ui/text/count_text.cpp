/*
 * Chooses between two given forms by the count and puts the number into the chosen one.
 */
#include "text/count_text.h"

#include <QCoreApplication>

namespace tanviro {

// Returns one of its own arguments by reference, so the result lives no longer than they do.
const QString &countForm(qint64 count, const QString &singular, const QString &plural)
{
    return count == 1 ? singular : plural;
}

QString countText(qint64 count, const QString &singular, const QString &plural)
{
    return countForm(count, singular, plural).arg(count);
}

QString cardsText(qint64 count)
{
    return countText(count, QCoreApplication::translate("Counts", "%1 card"),
                     QCoreApplication::translate("Counts", "%1 cards"));
}

} // namespace tanviro
