/*
 * Turns graded cards into a run of study days and a card count per day, both kept in a settings
 * store. Days are compared as text keys made in one time zone. The first review of a new day
 * settles the streak and loads that day's stored count before adding its card; later ones that day
 * only raise the count. Streak, freezes, last day and goal are read from the settings only at
 * creation, and afterwards the fields lead.
 */
#include "stores/streak_store.h"

#include "platform/time/clock.h"

#include <limits>

namespace tanviro {

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Stored integers are 64 bits wide, so one out of range is held at the nearest int limit:
// 3000000000 becomes 2147483647 instead of wrapping.
int clampToInt(qint64 value)
{
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

StreakStore::StreakStore(SettingsStore &defaults, Clock &clock, std::optional<QTimeZone> zone,
                         QObject *parent)
    : QObject(parent), m_defaults(defaults), m_zone(std::move(zone))
{
    m_streak = clampToInt(m_defaults.integer(key(streakKey)).value_or(0));
    m_freezes = clampToInt(m_defaults.integer(key(freezeKey)).value_or(1));
    m_lastStudyDay = m_defaults.text(key(lastStudyDateKey));
    m_dailyGoal = clampToInt(m_defaults.integer(key(dailyGoalKey)).value_or(20));
    m_todayCount = storedCount(dayKey(clock.now()));
}

QTimeZone StreakStore::zone() const
{
    // Looked up at every use: a learner who travels gets the days of the zone
    // in force now, not of the one at start-up.
    return m_zone ? *m_zone : QTimeZone::systemTimeZone();
}

QString StreakStore::dayKey(const QDateTime &at) const
{
    return at.toTimeZone(zone()).toString(QStringLiteral("yyyy-MM-dd"));
}

QDateTime StreakStore::daysFrom(const QDateTime &now, int days) const
{
    // Calendar days in the store's zone, not multiples of 86400 seconds.
    return now.toTimeZone(zone()).addDays(days);
}

int StreakStore::storedCount(const QString &day) const
{
    return clampToInt(m_defaults.integer(key(dailyCardsPrefix) + day).value_or(0));
}

void StreakStore::setDailyGoal(int goal)
{
    m_defaults.setInteger(key(dailyGoalKey), goal);
    if (m_dailyGoal == goal)
        return;
    m_dailyGoal = goal;
    Q_EMIT dailyGoalChanged();
}

void StreakStore::recordReview(const QDateTime &now)
{
    const QString today = dayKey(now);
    if (!m_lastStudyDay || *m_lastStudyDay != today)
        applyStreakTransition(today, now);
    setTodayCount(m_todayCount + 1);
    m_defaults.setInteger(key(dailyCardsPrefix) + today, m_todayCount);
}

// With no earlier study day neither comparison matches, so the streak starts at 1; a gap of two or
// more missed days, or a date earlier than the last one, does the same.
void StreakStore::applyStreakTransition(const QString &today, const QDateTime &now)
{
    const QString yesterday = dayKey(daysFrom(now, -1));
    const QString twoDaysAgo = dayKey(daysFrom(now, -2));
    int next = 1;
    if (m_lastStudyDay == yesterday) {
        next = m_streak + 1;
    } else if (m_lastStudyDay == twoDaysAgo && m_freezes > 0) {
        // A freeze bridges the one missed day; the missed day is not a study day.
        setFreezes(m_freezes - 1);
        m_defaults.setInteger(key(freezeKey), m_freezes);
        next = m_streak + 1;
    }
    setStreak(next);
    setLastStudyDay(today);
    m_defaults.setText(key(lastStudyDateKey), today);
    m_defaults.setInteger(key(streakKey), m_streak);
    // Loaded before the caller adds its card: a day that already holds 5 goes on to 6, and a day
    // without a key starts from 0.
    setTodayCount(storedCount(today));
}

void StreakStore::reset(const QDateTime &now)
{
    setStreak(0);
    setLastStudyDay(std::nullopt);
    setTodayCount(0);
    m_defaults.remove(key(streakKey));
    m_defaults.remove(key(lastStudyDateKey));
    // Zero must be written here: with the last day cleared, the next review reloads this count and
    // would otherwise bring the old number back.
    m_defaults.setInteger(key(dailyCardsPrefix) + dayKey(now), 0);
}

QList<QPair<QString, int>> StreakStore::dailyCounts(int n, const QDateTime &now) const
{
    QList<QPair<QString, int>> counts;
    // For n = 7 the offset runs from -6 to 0; zero or a negative n gives an empty list.
    for (int offset = -(n - 1); offset <= 0 && n > 0; ++offset) {
        const QString day = dayKey(daysFrom(now, offset));
        counts.append({day, storedCount(day)});
    }
    return counts;
}

// Like the three setters below, this changes only the field and signals a real change; callers
// write the settings.
void StreakStore::setStreak(int value)
{
    if (m_streak == value)
        return;
    m_streak = value;
    Q_EMIT streakChanged();
}

void StreakStore::setFreezes(int value)
{
    if (m_freezes == value)
        return;
    m_freezes = value;
    Q_EMIT freezesChanged();
}

void StreakStore::setTodayCount(int value)
{
    if (m_todayCount == value)
        return;
    m_todayCount = value;
    Q_EMIT todayCountChanged();
}

void StreakStore::setLastStudyDay(const std::optional<QString> &value)
{
    if (m_lastStudyDay == value)
        return;
    m_lastStudyDay = value;
    Q_EMIT lastStudyDayChanged();
}

} // namespace tanviro
