#pragma once

#include "platform/files/settings_store.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace tanviro {

class Clock;

// Counts the learner's consecutive study days, the cards graded today and on
// earlier days, and keeps the daily card goal. Everything lives in the settings
// store under the "tanviro_" keys below, read at creation and written on each
// change. A study day runs from local midnight to local midnight in the store's
// time zone; without one given, in the system's time zone in force when each
// day key is made. GUI thread only.
class StreakStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int streak READ streak NOTIFY streakChanged)
    Q_PROPERTY(int freezes READ freezes NOTIFY freezesChanged)
    Q_PROPERTY(int todayCount READ todayCount NOTIFY todayCountChanged)
    Q_PROPERTY(QString lastStudyDay READ lastStudyDayText NOTIFY lastStudyDayChanged)
    Q_PROPERTY(int dailyGoal READ dailyGoal WRITE setDailyGoal NOTIFY dailyGoalChanged)

public:
    static constexpr const char *streakKey = "tanviro_streak_days";
    static constexpr const char *freezeKey = "tanviro_streak_freeze_count";
    static constexpr const char *lastStudyDateKey = "tanviro_last_study_date";
    static constexpr const char *dailyGoalKey = "tanviro_daily_goal";
    static constexpr const char *dailyCardsPrefix = "tanviro_daily_cards_";

    // Loads the store; `clock` gives the day whose count is read at creation.
    StreakStore(SettingsStore &defaults, Clock &clock, std::optional<QTimeZone> zone = std::nullopt,
                QObject *parent = nullptr);

    int streak() const { return m_streak; }
    int freezes() const { return m_freezes; }
    int todayCount() const { return m_todayCount; }
    const std::optional<QString> &lastStudyDay() const { return m_lastStudyDay; }
    QString lastStudyDayText() const { return m_lastStudyDay.value_or(QString()); }
    int dailyGoal() const { return m_dailyGoal; }

    // Stores any integer unchanged and writes it at once, also when unchanged.
    void setDailyGoal(int goal);

    // Counts one graded card at `now`, moving the streak on at a new day.
    Q_INVOKABLE void recordReview(const QDateTime &now);
    // Clears the streak and today's count; freezes, goal and other days stay.
    Q_INVOKABLE void reset(const QDateTime &now);
    // n pairs (day key, cards graded), oldest first, ending with the day of now.
    QList<QPair<QString, int>> dailyCounts(int n, const QDateTime &now) const;

    // The "yyyy-MM-dd" key of the day holding `at` in the store's time zone
    // (Gregorian calendar, ASCII digits).
    QString dayKey(const QDateTime &at) const;

Q_SIGNALS:
    void streakChanged();
    void freezesChanged();
    void todayCountChanged();
    void lastStudyDayChanged();
    void dailyGoalChanged();

private:
    void applyStreakTransition(const QString &today, const QDateTime &now);
    int storedCount(const QString &day) const;
    QDateTime daysFrom(const QDateTime &now, int days) const;

    void setStreak(int value);
    void setFreezes(int value);
    void setTodayCount(int value);
    void setLastStudyDay(const std::optional<QString> &value);

    SettingsStore &m_defaults;
    QTimeZone zone() const;

    std::optional<QTimeZone> m_zone; // none: the system's current zone
    int m_streak = 0;
    int m_freezes = 1;
    int m_todayCount = 0;
    std::optional<QString> m_lastStudyDay;
    int m_dailyGoal = 20;
};

} // namespace tanviro
