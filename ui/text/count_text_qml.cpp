/*
 * Forwards the calls made from QML to the plain count functions, adding no rule of its own.
 */
#include "text/count_text_qml.h"

#include "text/count_text.h"

namespace tanviro {

QString Counts::text(qint64 count, const QString &singular, const QString &plural)
{
    return countText(count, singular, plural);
}

QString Counts::cards(qint64 count)
{
    return cardsText(count);
}

} // namespace tanviro
