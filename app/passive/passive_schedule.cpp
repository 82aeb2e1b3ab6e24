/*
 * Works out notification times day by day: wallClockHour turns the window's two hours into
 * instants, and times steps through the window until the day's cap, the window's end or the wanted
 * count is reached.
 */
#include "passive/passive_schedule.h"

namespace tanviro::PassiveSchedule {

namespace {

constexpr int kDays = 31;

} // namespace

QDateTime wallClockHour(const QDate &date, qint64 hour, const QTimeZone &zone)
{
    if (hour < 0 || hour > 23 || !date.isValid())
        return {};
    const QTime wanted(static_cast<int>(hour), 0);
    const QDateTime direct(date, wanted, zone);
    // Qt may shift a time inside a gap instead of calling it invalid, so the result is compared
    // with what was asked. For 02:00 in Berlin on 30 March 2025 the code below returns 03:00.
    if (direct.isValid() && direct.date() == date && direct.time() == wanted)
        return direct;
    // The hour lies in a gap: the window opens when the clock jumps over it,
    // at the first transition of that day.
    const QDateTime dayStart = date.startOfDay(zone);
    if (!dayStart.isValid())
        return {};
    const QTimeZone::OffsetData transition = zone.nextTransition(dayStart);
    if (!transition.atUtc.isValid() || transition.atUtc.toTimeZone(zone).date() != date)
        return {};
    return transition.atUtc.toTimeZone(zone);
}

QList<QDateTime> times(const PassiveConfig &config, const QDateTime &from, qsizetype count,
                       const QTimeZone &zone)
{
    QList<QDateTime> result;
    if (!config.enabled || config.startHour >= config.endHour || config.intervalSeconds < 1 || count < 1 ||
        !from.isValid())
        return result;
    const qint64 step = config.intervalSeconds;
    const QDate firstDay = from.toTimeZone(zone).date();
    for (int dayIndex = 0; dayIndex < kDays; ++dayIndex) {
        const QDate day = firstDay.addDays(dayIndex);
        const QDateTime windowStart = wallClockHour(day, config.startHour, zone);
        const QDateTime windowEnd = wallClockHour(day, config.endHour, zone);
        // An hour outside 0 to 23, such as an endHour of 24, ends the planning here.
        if (!windowStart.isValid() || !windowEnd.isValid())
            return result;
        QDateTime t = windowStart;
        if (dayIndex == 0) {
            // With a 900 s step, 10:07 gives 10:22; 07:00 gives 07:15, before an 08:00 window, so
            // the window start stays.
            const QDateTime next = from.addSecs(step);
            if (next >= windowStart)
                t = next;
        }
        if (t < windowEnd) {
            qint64 shown = 0;
            while (shown < config.dailyCap && result.size() < count) {
                if (t > from) {
                    result.append(t);
                    ++shown;
                }
                t = t.addSecs(step);
                // The window's end is exclusive: with endHour 22, nothing fires at 22:00.
                if (!(t < windowEnd))
                    break;
            }
        }
        if (result.size() >= count)
            return result;
    }
    return result;
}

} // namespace tanviro::PassiveSchedule
