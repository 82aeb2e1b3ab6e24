#pragma once

#include <QDateTime>

namespace tanviro {

// The date cut to whole seconds, in UTC: the learner files keep no fraction,
// so what is held in memory equals what the file gives back.
inline QDateTime wholeSeconds(const QDateTime &date)
{
    return QDateTime::fromSecsSinceEpoch(date.toSecsSinceEpoch(), Qt::UTC);
}

} // namespace tanviro
