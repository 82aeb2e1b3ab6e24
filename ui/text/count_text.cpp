#include "text/count_text.h"

namespace tanviro {

const QString &countForm(qint64 count, const QString &singular, const QString &plural)
{
    return count == 1 ? singular : plural;
}

QString countText(qint64 count, const QString &singular, const QString &plural)
{
    return countForm(count, singular, plural).arg(count);
}

} // namespace tanviro
