#include "shell/due_count.h"

#include <QCoreApplication>

namespace tanviro {

QString dueCountText(qsizetype count)
{
    // One card keeps the plural wording too.
    if (count > 0)
        return QCoreApplication::translate("DueCount", "You have %1 cards due.").arg(count);
    return QCoreApplication::translate("DueCount", "No cards due — take a break!");
}

} // namespace tanviro
