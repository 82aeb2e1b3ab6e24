/*
 * Checks the time conversions against fixed values worked out beforehand, and only then against
 * each other. The parsing tables pin absolute Unix seconds, and the later tests lean on that: they
 * build their moments with parse_dt or from_unix and compare the text or number that comes back.
 * Most cases sit on an edge, such as the first and last storable second, a zone shift across the
 * range limit, or a negative time with a fraction, where truncating and flooring give different
 * results.
 */
#include "data/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tanviro {
namespace {

// The expected values below are offsets from this one. 07:05:09 is 7 * 3600 + 5 * 60 + 9 = 25509
// seconds into the day, so a bare date reads as this minus 25509, and a time without seconds as
// this minus 9.
constexpr std::int64_t MARCH_1_2025_070509 = 1740812709; // 2025-03-01 07:05:09 UTC

struct Readable
{
    std::string text;
    std::int64_t unix_seconds;
    std::uint32_t nanoseconds;
};

TEST(ParseDt, ReadsTheStoredFormAndItsLenientVariants)
{
    // A zone is subtracted to reach UTC: 14:05:09+07:00 and 01:35:09-05:30 are both 07:05:09.
    // Fraction digits past the ninth are cut off, not rounded.
    const Readable cases[] = {
        {"2025-03-01 07:05:09", MARCH_1_2025_070509, 0},
        {"2025-03-01T07:05:09Z", MARCH_1_2025_070509, 0},
        {"2025-03-01T14:05:09+07:00", MARCH_1_2025_070509, 0},
        {"2025-03-01 14:05:09+0700", MARCH_1_2025_070509, 0},
        {"2025-03-01T14:05+07", MARCH_1_2025_070509 - 9, 0},
        {"2025-03-01 07:05:09.250", MARCH_1_2025_070509, 250'000'000},
        {"2025-03-01 07:05", MARCH_1_2025_070509 - 9, 0},
        {"2025-03-01", MARCH_1_2025_070509 - 25509, 0},
        {"2025-03-01t07:05:09z", MARCH_1_2025_070509, 0},
        {"2025-03-01 07:05:09 Z", MARCH_1_2025_070509, 0},
        {"2025-03-01T01:35:09-05:30", MARCH_1_2025_070509, 0},
        {"2025-03-01T07:05:09.123456789123Z", MARCH_1_2025_070509, 123'456'789},
        {" \t2025-03-01 07:05:09\xE3\x80\x80\n", MARCH_1_2025_070509, 0}, // U+3000 is white space too
        {"2025-3-1 7:05:09", MARCH_1_2025_070509, 0},
        {"0000-01-01 00:00:00", UtcDateTime::MIN_UNIX_SECONDS, 0},
        {"9999-12-31 23:59:59", UtcDateTime::MAX_UNIX_SECONDS, 0},
        {"2024-02-29 12:00:00", 1709208000, 0},
    };
    for (const auto &c : cases) {
        const auto moment = parse_dt(c.text);
        // A failed read ends the test here, before the empty optional would be dereferenced.
        ASSERT_TRUE(moment.has_value()) << c.text;
        EXPECT_EQ(moment->unix_seconds(), c.unix_seconds) << c.text;
        EXPECT_EQ(moment->nanoseconds(), c.nanoseconds) << c.text;
    }
}

TEST(ParseDt, RefusesWhatItCannotReadWithoutGuessing)
{
    // The last two are valid local times that only the shift to UTC pushes out of range: one lands
    // at 23:00 on the day before year 0000, the other at 00:30 in year 10000. The range therefore
    // has to be checked after the zone is applied.
    const char *cases[] = {
        "2025-03-01T07:05:09+7",     // one-digit zone
        "01/03/2025",                // another date order
        "",                          // empty
        "   ",                       // blank
        "2025-02-30 00:00:00",       // no such day
        "2025-03-01 24:00:00",       // no such hour
        "2025-03-01 07:05:60",       // no leap seconds
        "2025-03-01T07:05:09+24:00", // zone hours 0 to 23
        "2025-03-01T07:05:09+07:60", // zone minutes 0 to 59
        "2025-03-01T07:05:09+07:0",  // zone neither HH, HHMM nor HH:MM
        "2025-03-01 07:05:09.",      // a dot without a fraction
        "12025-03-01 00:00:00",      // five-digit year
        "2025-03-01 07:05:09 junk",
        "0000-01-01 00:00:00+01:00", // before the year 0000 in UTC
        "9999-12-31 23:30:00-01:00", // after the year 9999 in UTC
    };
    for (const char *text : cases) {
        EXPECT_FALSE(parse_dt(text).has_value()) << text;
    }
}

TEST(FormatDt, WritesTheStoredFormDroppingTheFraction)
{
    EXPECT_EQ(format_dt(*parse_dt("2025-03-01 07:05:09.999")), "2025-03-01 07:05:09");
    // One second before the epoch belongs to the previous day; dividing towards zero would put it
    // on 1970-01-01.
    EXPECT_EQ(format_dt(*UtcDateTime::from_unix(-1)), "1969-12-31 23:59:59");
    EXPECT_EQ(format_dt(*UtcDateTime::from_unix(UtcDateTime::MIN_UNIX_SECONDS)), "0000-01-01 00:00:00");
    EXPECT_EQ(format_dt(*UtcDateTime::from_unix(UtcDateTime::MAX_UNIX_SECONDS)), "9999-12-31 23:59:59");
    EXPECT_EQ(format_dt(UtcDateTime{}), "1970-01-01 00:00:00");
}

TEST(FormatDt, RoundTripsThroughParseDtAcrossTheWholeRange)
{
    // The step is 90020 days plus 13:49:37, so the 41 samples differ in time of day as well as in
    // date.
    for (std::int64_t s = UtcDateTime::MIN_UNIX_SECONDS; s < UtcDateTime::MAX_UNIX_SECONDS;
         s += 7'777'777'777) {
        const auto moment = UtcDateTime::from_unix(s);
        ASSERT_TRUE(moment);
        // Both sides are optionals, so text that cannot be read back counts as a mismatch.
        EXPECT_EQ(parse_dt(format_dt(*moment)), moment) << s;
    }
}

struct FromUnix
{
    double unix_seconds;
    std::string stored;
};

TEST(FromUnixSeconds, TruncatesTowardsZeroAndFallsBackToTheEpochOutsideTheStorableYears)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // -1.9 becomes -1 and so 23:59:59, where flooring would give 23:59:58. The last four rows pair
    // each storable limit with the second just beyond it.
    const FromUnix cases[] = {
        {1700000000.999, "2023-11-14 22:13:20"},
        {1700000000.0, "2023-11-14 22:13:20"},
        {1.9, "1970-01-01 00:00:01"},
        {-1.9, "1969-12-31 23:59:59"},
        {nan, "1970-01-01 00:00:00"},
        {inf, "1970-01-01 00:00:00"},
        {-inf, "1970-01-01 00:00:00"},
        {1e300, "1970-01-01 00:00:00"},
        {-1e300, "1970-01-01 00:00:00"},
        {253402300799.0, "9999-12-31 23:59:59"},
        {253402300800.0, "1970-01-01 00:00:00"}, // year 10000 would sort before year 2000 as text
        {-62167219200.0, "0000-01-01 00:00:00"},
        {-62167219201.0, "1970-01-01 00:00:00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(format_dt(from_unix_seconds(c.unix_seconds)), c.stored) << c.unix_seconds;
    }
}

TEST(ToUnixSeconds, GivesWholeSecondsOfTheMoment)
{
    // Whole seconds in this range are exact in a double, so plain equality is enough.
    EXPECT_EQ(to_unix_seconds(*parse_dt("2025-03-01 07:05:09.750")), 1740812709.0);
    EXPECT_EQ(to_unix_seconds(*parse_dt("1969-12-31 23:59:59")), -1.0);
    EXPECT_EQ(to_unix_seconds(from_unix_seconds(1700000000.5)), 1700000000.0);
}

TEST(UtcDateTime, WholeSecondsSinceRoundsTowardsZero)
{
    const auto early = *parse_dt("2025-03-01 00:00:00.900");
    const auto late = *parse_dt("2025-03-01 00:00:02.100");
    // The gap is 1.2 seconds in either direction: 1 forwards and -1 backwards, where flooring
    // would give -2.
    EXPECT_EQ(late.whole_seconds_since(early), 1);
    EXPECT_EQ(early.whole_seconds_since(late), -1);
    EXPECT_FALSE(UtcDateTime::from_unix(UtcDateTime::MAX_UNIX_SECONDS)->plus_seconds(1).has_value());
    EXPECT_FALSE(UtcDateTime{}.plus_seconds(std::numeric_limits<std::int64_t>::min()).has_value());
}

} // namespace
} // namespace tanviro
