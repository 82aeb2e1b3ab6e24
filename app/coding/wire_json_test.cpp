/*
 * Pins down how the coders treat dates, scalars and error paths. Values are built in memory as
 * Json and passed straight to decodeDate, encodeDate or a Coder, so no record type or JSON text is
 * involved. Rejected input matters as much as accepted input here: a loosened type check or range
 * bound should make one of these tests fail.
 */
#include "coding/wire_json.h"

#include "coding/decode_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using testing::Json;

QDateTime utcTime(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

TEST(WireDates, SyncCoderWritesUtcWithMilliseconds)
{
    // The zone is a fixed offset of 7 * 3600 seconds, so 15:15:30.250 local time is 08:15:30.250
    // UTC. The second check shows that the milliseconds are written even when they are zero.
    const QDateTime inHanoi(QDate(2026, 3, 1), QTime(15, 15, 30, 250), QTimeZone(7 * 3600));
    EXPECT_EQ(wire::encodeDate(inHanoi, DateStrategy::rfc3339), "2026-03-01T08:15:30.250Z");
    EXPECT_EQ(wire::encodeDate(utcTime(2026, 3, 1, 8, 15, 30), DateStrategy::rfc3339),
              "2026-03-01T08:15:30.000Z");
}

TEST(WireDates, SyncCoderReadsTheAcceptedFormsAndRejectsTheRest)
{
    // An empty expected means that decoding has to throw.
    struct Case
    {
        const char *text;
        std::optional<QDateTime> expected;
    };
    // The accepted texts all fall in the same UTC second: 03:15:30.5 at -05:00 is 08:15:30.500
    // once five hours are added. Digits beyond the millisecond are dropped, so .123456 gives 123
    // ms. A missing time, a missing zone, a day that does not exist and a space in place of the T
    // are all refused.
    const Case cases[] = {
        {"2026-03-01T08:15:30.250Z", utcTime(2026, 3, 1, 8, 15, 30, 250)},
        {"2026-03-01T08:15:30Z", utcTime(2026, 3, 1, 8, 15, 30)},
        {"2026-03-01T15:15:30+07:00", utcTime(2026, 3, 1, 8, 15, 30)},
        {"2026-03-01T03:15:30.5-05:00", utcTime(2026, 3, 1, 8, 15, 30, 500)},
        {"2026-03-01T08:15:30.123456Z", utcTime(2026, 3, 1, 8, 15, 30, 123)},
        {"2026-03-01", std::nullopt},
        {"2026-03-01T08:15:30", std::nullopt},
        {"2026-02-30T08:15:30Z", std::nullopt},
        {"2026-03-01 08:15:30Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        if (c.expected) {
            EXPECT_EQ(wire::decodeDate(Json(c.text), DateStrategy::rfc3339), *c.expected);
            continue;
        }
        // Caught by hand rather than with EXPECT_THROW, because the problem text has to quote the
        // rejected input.
        try {
            wire::decodeDate(Json(c.text), DateStrategy::rfc3339);
            ADD_FAILURE() << "decoded";
        } catch (const RecordDecodeError &error) {
            EXPECT_EQ(error.problem(), std::string("invalid RFC3339 date: ") + c.text);
        }
    }
}

TEST(WireDates, SyncCoderRoundTripsAndRejectsNumbers)
{
    const QDateTime date = utcTime(2025, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(wire::decodeDate(Json(wire::encodeDate(date, DateStrategy::rfc3339)), DateStrategy::rfc3339),
              date);
    // The number is the same second as the date above in Unix time, so it is refused for its type
    // and not for its value.
    EXPECT_THROW(wire::decodeDate(Json(1767225599.0), DateStrategy::rfc3339), RecordDecodeError);
}

TEST(WireDates, WholeSecondIsoAndNumericForms)
{
    const QDateTime date = utcTime(2026, 1, 2, 3, 4, 5, 678);
    // The 678 ms are cut off, not rounded, which would have given 06. Reading is equally strict
    // and refuses a fraction.
    EXPECT_EQ(wire::encodeDate(date, DateStrategy::iso8601), "2026-01-02T03:04:05Z");
    EXPECT_EQ(wire::decodeDate(Json("2026-01-02T03:04:05Z"), DateStrategy::iso8601),
              utcTime(2026, 1, 2, 3, 4, 5));
    EXPECT_THROW(wire::decodeDate(Json("2026-01-02T03:04:05.678Z"), DateStrategy::iso8601),
                 RecordDecodeError);

    EXPECT_DOUBLE_EQ(wire::encodeDate(date, DateStrategy::secondsSince1970).get<double>(), 1767323045.678);
    // A double cannot hold .678 exactly, yet the date has to come back at exactly 678 ms.
    EXPECT_EQ(wire::decodeDate(Json(1767323045.678), DateStrategy::secondsSince1970), date);
    EXPECT_EQ(wire::decodeDate(Json(0), DateStrategy::secondsSince2001), utcTime(2001, 1, 1, 0, 0, 0));
    EXPECT_THROW(wire::decodeDate(Json("1767323045"), DateStrategy::secondsSince1970), RecordDecodeError);
}

TEST(WireScalars, IntegersDoublesAndBooleansAreToldApart)
{
    const wire::Context context;
    // Whole-valued numbers are integers, fractions are not; any number is a double.
    EXPECT_EQ(wire::Coder<qint64>::read(Json(2), context), 2);
    EXPECT_EQ(wire::Coder<qint64>::read(Json(2.0), context), 2);
    // Written as a subtraction because 9223372036854775808 does not fit a long long before the
    // minus sign is applied.
    EXPECT_EQ(wire::Coder<qint64>::read(Json(-9223372036854775807LL - 1), context), INT64_MIN);
    EXPECT_THROW(wire::Coder<qint64>::read(Json(1.5), context), RecordDecodeError);
    // 2^63 is one more than INT64_MAX and has to be refused, not wrapped to a negative number.
    EXPECT_THROW(wire::Coder<qint64>::read(Json(9223372036854775808ULL), context), RecordDecodeError);
    EXPECT_THROW(wire::Coder<qint64>::read(Json(true), context), RecordDecodeError);
    EXPECT_THROW(wire::Coder<qint64>::read(Json("2"), context), RecordDecodeError);
    EXPECT_DOUBLE_EQ(wire::Coder<double>::read(Json(2), context), 2.0);
    EXPECT_THROW(wire::Coder<double>::read(Json(false), context), RecordDecodeError);
    EXPECT_THROW(wire::Coder<bool>::read(Json(1), context), RecordDecodeError);
    // The largest quint32 passes and the next number fails; -1 must not wrap round to 4294967295.
    EXPECT_EQ(wire::Coder<quint32>::read(Json(4294967295LL), context), 4294967295U);
    EXPECT_THROW(wire::Coder<quint32>::read(Json(4294967296LL), context), RecordDecodeError);
    EXPECT_THROW(wire::Coder<quint32>::read(Json(-1), context), RecordDecodeError);
}

TEST(WireErrors, MessageNamesTheKeyAndWhereItSits)
{
    const RecordDecodeError missing("required key \"id\" is missing");
    // Steps are added from the innermost outwards, each going in front of the path so far. An
    // index follows its key without a dot, while a key after an index gets one, as "[0].options"
    // below shows.
    const RecordDecodeError nested = missing.inside("[2]").inside("questions");
    EXPECT_EQ(nested.path(), "questions[2]");
    EXPECT_STREQ(nested.what(), "at \"questions[2]\": required key \"id\" is missing");
    EXPECT_EQ(RecordDecodeError("x", "options").inside("[0]").path(), "[0].options");
}

} // namespace
} // namespace tanviro
