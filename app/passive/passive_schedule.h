#pragma once

#include "passive/passive_config.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

namespace tanviro {

namespace PassiveSchedule {

// The notification times of `config` after `from`, in increasing order and at
// most `count` of them, over the day of `from` and the 30 days after it. Each
// day's window runs from startHour to endHour as wall-clock hours in `zone`
// (an hour skipped by a clock change opens the window at the end of the gap);
// the times step by intervalSeconds of elapsed time, the first one a full step
// after `from` (or the window start when later), at most dailyCap a day.
// Empty unless enabled, startHour < endHour, a pace of at least 1 s and a
// count of at least 1. Pure.
QList<QDateTime> times(const PassiveConfig &config, const QDateTime &from, qsizetype count,
                       const QTimeZone &zone);

// The instant at which the wall-clock hour `hour` (0 to 23) begins on `date`
// in `zone`; the end of the gap when the clock skips that hour; invalid for
// any other hour.
QDateTime wallClockHour(const QDate &date, qint64 hour, const QTimeZone &zone);

} // namespace PassiveSchedule
} // namespace tanviro
