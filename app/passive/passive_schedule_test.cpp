/*
 * Checks the planned times against fixed calendar examples. Saigon, which has no clock changes in
 * the tested dates, serves for steps, caps and windows, and Berlin for the days on which the
 * clocks change. The helpers turn short local texts into instants and back, so that expectations
 * read as wall-clock times.
 */
#include "passive/passive_schedule.h"

#include "api/testing/qt_printers.h"

#include <gtest/gtest.h>

using namespace tanviro;

namespace {

const QTimeZone kSaigon(QByteArrayLiteral("Asia/Ho_Chi_Minh"));
const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

// The text must have the form "yyyy-MM-dd HH:mm"; the time starts at position 11. Date and time
// are parsed apart and joined in the given zone, so the computer's own zone has no influence.
QDateTime at(const QTimeZone &zone, const char *local)
{
    return QDateTime(
        QDateTime::fromString(QString::fromLatin1(local), QStringLiteral("yyyy-MM-dd HH:mm")).date(),
        QTime::fromString(QString::fromLatin1(local).mid(11), QStringLiteral("HH:mm")), zone);
}

// The zone abbreviation in the output shows which offset applied, which the hour alone would not.
QStringList local(const QList<QDateTime> &times, const QTimeZone &zone)
{
    QStringList out;
    for (const QDateTime &t : times)
        out.append(t.toTimeZone(zone).toString(QStringLiteral("MM-dd HH:mm t")));
    return out;
}

// Changes single fields of the default config. The parameter is a plain function pointer, so the
// lambdas passed in cannot capture anything.
PassiveConfig with(void (*change)(PassiveConfig &))
{
    PassiveConfig config;
    change(config);
    return config;
}

} // namespace

// The default cap of 40 at 15 minutes fills 08:00 to 17:45 on the first day. The other 24 times
// run from 08:00 to 13:45 on the next.
TEST(PassiveSchedule, DefaultsFromSevenFillTheCapThenTheNextDay)
{
    const auto times = PassiveSchedule::times({}, at(kSaigon, "2025-06-10 07:00"), 64, kSaigon);
    ASSERT_EQ(times.size(), 64);
    EXPECT_EQ(times.first(), at(kSaigon, "2025-06-10 08:00"));
    EXPECT_EQ(times.at(39), at(kSaigon, "2025-06-10 17:45"));
    EXPECT_EQ(times.at(40), at(kSaigon, "2025-06-11 08:00"));
    EXPECT_EQ(times.last(), at(kSaigon, "2025-06-11 13:45"));
    for (qsizetype i = 1; i < times.size(); ++i)
        EXPECT_LT(times.at(i - 1), times.at(i));
}

// The late evening case steps from 21:50 to 22:05, past the window's end, so the day is left
// empty. With a cap of 1, starting at seven gives 31 times, one for each day covered; starting at
// eleven at night loses the first day and gives 30.
TEST(PassiveSchedule, VectorsInOneZone)
{
    const struct
    {
        const char *name;
        PassiveConfig config;
        const char *from;
        qsizetype count;
        qsizetype size;
        const char *first;
        const char *second;
        const char *last;
    } cases[] = {
        {"a step after from",
         {},
         "2025-06-10 10:07",
         3,
         3,
         "2025-06-10 10:22",
         "2025-06-10 10:37",
         "2025-06-10 10:52"},
        {"late evening starts next day", {}, "2025-06-10 21:50", 1, 1, "2025-06-11 08:00", nullptr, nullptr},
        {"hourly never at the window end", with([](PassiveConfig &c) { c.intervalSeconds = 3600; }),
         "2025-06-09 23:00", 15, 15, "2025-06-10 08:00", "2025-06-10 09:00", "2025-06-11 08:00"},
        {"cap 1 from seven", with([](PassiveConfig &c) { c.dailyCap = 1; }), "2025-06-10 07:00", 64, 31,
         "2025-06-10 08:00", "2025-06-11 08:00", "2025-07-10 08:00"},
        {"cap 1 from eleven at night", with([](PassiveConfig &c) { c.dailyCap = 1; }), "2025-06-10 23:00", 64,
         30, "2025-06-11 08:00", "2025-06-12 08:00", "2025-07-10 08:00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto times = PassiveSchedule::times(c.config, at(kSaigon, c.from), c.count, kSaigon);
        ASSERT_EQ(times.size(), c.size);
        EXPECT_EQ(times.first(), at(kSaigon, c.first));
        // A null text means that this position is not checked, as when the plan has a single time.
        if (c.second) {
            EXPECT_EQ(times.at(1), at(kSaigon, c.second));
        }
        if (c.last) {
            EXPECT_EQ(times.last(), at(kSaigon, c.last));
        }
        if (c.config.intervalSeconds == 3600) {
            // Hourly from 08:00, index 13 is 21:00; 22:00 is excluded, so index 14 falls on the
            // next day.
            EXPECT_EQ(times.at(13), at(kSaigon, "2025-06-10 21:00"));
        }
    }
}

// An equal start and end hour makes an empty window. A cap of 0 passes the first checks but lets
// no time through on any day, and hour 24 has no wall-clock instant.
TEST(PassiveSchedule, NothingToPlan)
{
    const QDateTime from = at(kSaigon, "2025-06-10 07:00");
    const PassiveConfig cases[] = {
        with([](PassiveConfig &c) { c.startHour = 22, c.endHour = 8; }),
        with([](PassiveConfig &c) { c.startHour = 9, c.endHour = 9; }),
        with([](PassiveConfig &c) { c.enabled = false; }),
        with([](PassiveConfig &c) { c.intervalSeconds = 0; }),
        with([](PassiveConfig &c) { c.dailyCap = 0; }),
        with([](PassiveConfig &c) { c.endHour = 24; }),
    };
    for (const PassiveConfig &config : cases)
        EXPECT_TRUE(PassiveSchedule::times(config, from, 64, kSaigon).isEmpty());
    EXPECT_TRUE(PassiveSchedule::times({}, from, 0, kSaigon).isEmpty());
}

// Counting eight hours of elapsed time from midnight would open the window at 09:00 in March and
// at 07:00 in October.
TEST(PassiveSchedule, WindowHoursAreWallClockHoursAcrossDaylightSaving)
{
    // The clocks go forward on 30 March and back on 26 October 2025.
    EXPECT_EQ(local(PassiveSchedule::times({}, at(kBerlin, "2025-03-30 07:00"), 2, kBerlin), kBerlin),
              (QStringList{"03-30 08:00 CEST", "03-30 08:15 CEST"}));
    EXPECT_EQ(local(PassiveSchedule::times({}, at(kBerlin, "2025-10-26 07:00"), 2, kBerlin), kBerlin),
              (QStringList{"10-26 08:00 CET", "10-26 08:15 CET"}));

    // 02:00 does not exist on 30 March: the window opens at the end of the gap.
    PassiveConfig night;
    night.startHour = 2;
    night.endHour = 4;
    // The shortened window from 03:00 to 04:00 holds four times, so the fifth is at 02:00 on the
    // next day.
    EXPECT_EQ(local(PassiveSchedule::times(night, at(kBerlin, "2025-03-30 00:30"), 5, kBerlin), kBerlin),
              (QStringList{"03-30 03:00 CEST", "03-30 03:15 CEST", "03-30 03:30 CEST", "03-30 03:45 CEST",
                           "03-31 02:00 CEST"}));
}
