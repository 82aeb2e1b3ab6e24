/*
 * Checks the streak rules, the stored keys, the change signals and the choice of time zone. Most
 * cases open a store over in-memory settings, feed it reviews at chosen times and compare both the
 * getters and the raw settings. Opening a second store over the same settings stands for a
 * restart. The last case uses a real JSON file to check that values of different writers survive
 * side by side.
 */
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "stores/streak_store.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tanviro;

namespace {

// A fixed zone keeps the day keys independent of the machine's own zone.
const QTimeZone kZone("Asia/Ho_Chi_Minh");

// Noon of the given day in the store's zone.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(12, 0), kZone);
}

// The store keeps a reference to the settings, so a fixture must be declared before the store it
// opens and outlive it. Calling open() again gives a new store that reads what the earlier one
// wrote.
struct Fixture
{
    InMemorySettingsStore defaults;
    ManualClock clock{day(2026, 3, 1)};

    std::unique_ptr<StreakStore> open() { return std::make_unique<StreakStore>(defaults, clock, kZone); }
};

} // namespace

TEST(StreakStore, FreshStoreHasDefaults)
{
    Fixture f;
    auto store = f.open();
    EXPECT_EQ(store->streak(), 0);
    EXPECT_EQ(store->freezes(), 1);
    EXPECT_EQ(store->todayCount(), 0);
    EXPECT_FALSE(store->lastStudyDay().has_value());
    EXPECT_EQ(store->dailyGoal(), 20);
}

// The key names are spelled out instead of taken from the class constants, so renaming a key,
// which would lose saved progress, fails here.
TEST(StreakStore, FirstGradeStartsTheStreakAndWritesEveryKey)
{
    Fixture f;
    auto store = f.open();
    store->recordReview(day(2026, 3, 1));
    EXPECT_EQ(store->streak(), 1);
    EXPECT_EQ(store->todayCount(), 1);
    EXPECT_EQ(store->lastStudyDay(), QStringLiteral("2026-03-01"));
    EXPECT_EQ(f.defaults.integer(QStringLiteral("tanviro_streak_days")), 1);
    EXPECT_EQ(f.defaults.text(QStringLiteral("tanviro_last_study_date")), QStringLiteral("2026-03-01"));
    EXPECT_EQ(f.defaults.integer(QStringLiteral("tanviro_daily_cards_2026-03-01")), 1);
}

// Each row gives the starting freezes, the review times and the expected streak and freezes. For
// the missed day with a freeze, the review on 3 March finds 1 March two days back, so the freezes
// drop from 1 to 0 and the streak becomes 2. With two missed days, 4 March looks back only to 2
// March, so the streak restarts and the freeze is kept.
TEST(StreakStore, DaySequences)
{
    const struct
    {
        const char *name;
        int initialFreezes;
        QList<QDateTime> grades;
        int streak;
        int freezes;
    } cases[] = {
        {"consecutive days", 1, {day(2026, 3, 1), day(2026, 3, 2), day(2026, 3, 3)}, 3, 1},
        {"same day twice", 1, {day(2026, 3, 1), day(2026, 3, 1).addSecs(3600)}, 1, 1},
        {"one missed day with a freeze", 1, {day(2026, 3, 1), day(2026, 3, 3)}, 2, 0},
        {"one missed day without a freeze", 0, {day(2026, 3, 1), day(2026, 3, 3)}, 1, 0},
        {"two missed days keep the freeze", 1, {day(2026, 3, 1), day(2026, 3, 4)}, 1, 1},
        {"clock set back", 1, {day(2026, 3, 5), day(2026, 3, 4)}, 1, 1},
        {"across the month end", 1, {day(2026, 2, 28), day(2026, 3, 1)}, 2, 1},
        {"just before and after local midnight",
         1,
         {QDateTime(QDate(2026, 3, 1), QTime(23, 59), kZone),
          QDateTime(QDate(2026, 3, 2), QTime(0, 1), kZone)},
         2,
         1},
    };
    for (const auto &c : cases) {
        Fixture f;
        // Must come before open(), since the freeze count is read only at creation.
        f.defaults.setInteger(QStringLiteral("tanviro_streak_freeze_count"), c.initialFreezes);
        auto store = f.open();
        for (const QDateTime &at : c.grades)
            store->recordReview(at);
        EXPECT_EQ(store->streak(), c.streak) << c.name;
        EXPECT_EQ(store->freezes(), c.freezes) << c.name;
        EXPECT_EQ(f.defaults.integer(QStringLiteral("tanviro_streak_freeze_count")), c.freezes) << c.name;
        // The new store has only the settings to go by, so this fails if the streak was changed in
        // memory but not written.
        EXPECT_EQ(f.open()->streak(), c.streak) << c.name << ": survives a restart";
    }
}

TEST(StreakStore, CalendarDaysAcrossDaylightSavingChange)
{
    // Berlin springs forward on 2026-03-29: that day has 23 hours.
    const QTimeZone berlin("Europe/Berlin");
    InMemorySettingsStore defaults;
    ManualClock clock{QDateTime(QDate(2026, 3, 28), QTime(0, 30), berlin)};
    StreakStore store(defaults, clock, berlin);
    store.recordReview(QDateTime(QDate(2026, 3, 28), QTime(0, 30), berlin));
    store.recordReview(QDateTime(QDate(2026, 3, 29), QTime(23, 50), berlin));
    EXPECT_EQ(store.streak(), 2);
    // Counting back 86400 seconds from here would land on 28 March at 23:10 and miss the short
    // day, restarting the streak; a calendar step gives 29 March.
    store.recordReview(QDateTime(QDate(2026, 3, 30), QTime(0, 10), berlin));
    EXPECT_EQ(store.streak(), 3);
}

TEST(StreakStore, ResetClearsStreakAndTodayButKeepsFreezesAndGoal)
{
    Fixture f;
    auto store = f.open();
    store->setDailyGoal(35);
    store->recordReview(day(2026, 3, 1));
    store->recordReview(day(2026, 3, 3)); // spends the freeze
    store->reset(day(2026, 3, 3));
    EXPECT_EQ(store->streak(), 0);
    EXPECT_EQ(store->todayCount(), 0);
    EXPECT_FALSE(store->lastStudyDay().has_value());
    EXPECT_FALSE(f.defaults.value(QStringLiteral("tanviro_streak_days")).has_value());
    EXPECT_FALSE(f.defaults.value(QStringLiteral("tanviro_last_study_date")).has_value());
    // Today's count stays as a stored zero while the streak keys are removed, and the count of 1
    // March is left alone.
    EXPECT_EQ(f.defaults.integer(QStringLiteral("tanviro_daily_cards_2026-03-03")), 0);
    EXPECT_EQ(f.defaults.integer(QStringLiteral("tanviro_daily_cards_2026-03-01")), 1);

    // The same day counts as new again because the last study day was cleared: the streak starts
    // at 1 and the card is added to the stored zero. The spent freeze doesn't come back.
    store->recordReview(day(2026, 3, 3));
    EXPECT_EQ(store->streak(), 1);
    EXPECT_EQ(store->todayCount(), 1);
    EXPECT_EQ(store->freezes(), 0);
    EXPECT_EQ(store->dailyGoal(), 35);
}

// The last study date is long past on the clock's day, yet the streak of 9 is shown as stored:
// creation compares no dates, and only the next review would restart it. The goal stored as text
// and the fractional freeze count are not integers, so they fall back to 20 and 1.
TEST(StreakStore, CreationReadsStoredValuesWithoutJudgingTheCalendar)
{
    Fixture f;
    f.defaults.setInteger(QStringLiteral("tanviro_streak_days"), 9);
    f.defaults.setText(QStringLiteral("tanviro_last_study_date"), QStringLiteral("2026-01-01"));
    f.defaults.setInteger(QStringLiteral("tanviro_daily_cards_2026-03-01"), 4);
    f.defaults.setText(QStringLiteral("tanviro_daily_goal"), QStringLiteral("30"));
    f.defaults.setNumber(QStringLiteral("tanviro_streak_freeze_count"), 2.5);
    auto store = f.open();
    EXPECT_EQ(store->streak(), 9);
    EXPECT_EQ(store->todayCount(), 4);
    EXPECT_EQ(store->dailyGoal(), 20) << "a goal that is not an integer reads as the default";
    EXPECT_EQ(store->freezes(), 1);
}

TEST(StreakStore, DailyCountsOldestFirstEndingToday)
{
    Fixture f;
    auto store = f.open();
    // The clock stays at 1 March; the time passed with each review decides which day is counted.
    store->recordReview(day(2026, 3, 2));
    store->recordReview(day(2026, 3, 2));
    store->recordReview(day(2026, 3, 7));
    const auto counts = store->dailyCounts(7, day(2026, 3, 7));
    ASSERT_EQ(counts.size(), 7);
    // Seven days ending on 7 March begin on 1 March, and a day without a stored count is listed
    // with 0, not left out.
    EXPECT_EQ(counts.first(), qMakePair(QStringLiteral("2026-03-01"), 0));
    EXPECT_EQ(counts[1], qMakePair(QStringLiteral("2026-03-02"), 2));
    EXPECT_EQ(counts.last(), qMakePair(QStringLiteral("2026-03-07"), 1));
    EXPECT_TRUE(store->dailyCounts(0, day(2026, 3, 7)).isEmpty());
}

TEST(StreakStore, NotifiesOnlyOnRealChangeAndStoresAnyGoal)
{
    Fixture f;
    auto store = f.open();
    QSignalSpy streakSpy(store.get(), &StreakStore::streakChanged);
    QSignalSpy goalSpy(store.get(), &StreakStore::dailyGoalChanged);
    store->recordReview(day(2026, 3, 1));
    store->recordReview(day(2026, 3, 1));
    // The first review moves the streak from 0 to 1; the second falls on the same day and leaves
    // it alone, so only one signal is sent.
    EXPECT_EQ(streakSpy.count(), 1);

    // 20 is already the goal in memory by default, so no signal is due, but the key didn't exist
    // until this call.
    store->setDailyGoal(20);
    EXPECT_EQ(goalSpy.count(), 0);
    EXPECT_EQ(f.defaults.integer(QStringLiteral("tanviro_daily_goal")), 20) << "written even when unchanged";
    store->setDailyGoal(-5);
    EXPECT_EQ(goalSpy.count(), 1);
    EXPECT_EQ(f.open()->dailyGoal(), -5);
}

TEST(StreakStore, WithoutAZoneDaysFollowTheSystemZoneInForceWhenTheKeyIsMade)
{
    // Kept apart from the value so that a variable that was unset is unset again at the end, not
    // left empty. The environment belongs to the whole process, so a changed zone would reach
    // later tests.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    const QByteArray savedTz = qgetenv("TZ");
    qputenv("TZ", "Asia/Ho_Chi_Minh");
    InMemorySettingsStore defaults;
    ManualClock clock{day(2026, 3, 1)};
    // With no zone given, the store asks for the system zone whenever it makes a key, so the same
    // instant can fall on another day after the change below.
    StreakStore store(defaults, clock);
    // 20:00 UTC is 03:00 the next day in Hanoi and 15:00 the same day in New York.
    const QDateTime at(QDate(2026, 3, 1), QTime(20, 0), Qt::UTC);
    const QString inHanoi = store.dayKey(at);
    qputenv("TZ", "America/New_York");
    const QString inNewYork = store.dayKey(at);
    if (hadTz)
        qputenv("TZ", savedTz);
    else
        qunsetenv("TZ");
    EXPECT_EQ(inHanoi, QStringLiteral("2026-03-02"));
    EXPECT_EQ(inNewYork, QStringLiteral("2026-03-01"))
        << "a learner who travels gets the days of the new zone";
}

TEST(StreakStore, SharesItsSettingsFileWithTheOtherUsersOfTheSameStore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    ManualClock clock{day(2026, 3, 1)};
    {
        // This block ends the first settings object before the file is opened again, so the checks
        // below depend on what reached the file.
        JsonFileSettingsStore settings(path);
        // Another user of the file writes before and after the streak store.
        settings.setBoolean(QStringLiteral("tanviro_passive_enabled"), true);
        StreakStore streaks(settings, clock, kZone);
        streaks.recordReview(day(2026, 3, 1));
        settings.setText(QStringLiteral("tanviro_last_route"), QStringLiteral("review"));
        // Written after the other user's route, so this would show a streak store write that
        // dropped a value it doesn't own.
        streaks.setDailyGoal(35);
    }
    JsonFileSettingsStore reopened(path);
    EXPECT_EQ(reopened.boolean(QStringLiteral("tanviro_passive_enabled")), true);
    EXPECT_EQ(reopened.text(QStringLiteral("tanviro_last_route")), QStringLiteral("review"));
    EXPECT_EQ(reopened.integer(QStringLiteral("tanviro_streak_days")), 1);
    EXPECT_EQ(reopened.integer(QStringLiteral("tanviro_daily_goal")), 35);
    // The clock still stands on the day of the review, so creation finds that day's count.
    EXPECT_EQ(StreakStore(reopened, clock, kZone).todayCount(), 1);
}
