#include "shell/due_count.h"

#include "text/count_text.h"

#include <QCoreApplication>

namespace tanviro {

QString dueCountText(qsizetype count)
{
    if (count > 0)
        return QCoreApplication::translate("DueCount", "You have %1 due.").arg(cardsText(count));
    return QCoreApplication::translate("DueCount", "No cards due — take a break!");
}

} // namespace tanviro
