/*
 * Converts dates between QDateTime and the four JSON forms of DateStrategy. encodeDate and
 * decodeDate choose the form; both text forms are read by one pattern-based parser, and both
 * number forms by one conversion that takes the epoch's offset. The text parsers report failure as
 * none, which decodeDate turns into a RecordDecodeError. Dates that are read come back in UTC.
 */
#include "coding/wire_dates.h"

#include "coding/decode_error.h"
#include "coding/encode_error.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace tanviro::wire {

namespace {

// 2001-01-01 00:00:00 UTC in seconds since 1970.
constexpr qint64 referenceDateOffsetSeconds = 978307200;

// Seconds in a date that still fits a QDateTime comfortably (year 9999 and back).
constexpr double maxAbsoluteSeconds = 253402300799.0;

// Accepts exactly one of two shapes: with `withFraction` the fraction is mandatory, without it a
// fraction is refused.
std::optional<QDateTime> parseInternetDateTime(QStringView text, bool withFraction)
{
    static const QRegularExpression withFractionPattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})\.(\d+)(Z|[+-]\d{2}:\d{2})$)"));
    // The empty group stands where the other pattern has its fraction, so the zone is group 8 in
    // both.
    static const QRegularExpression wholeSecondsPattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})()(Z|[+-]\d{2}:\d{2})$)"));
    const auto match = (withFraction ? withFractionPattern : wholeSecondsPattern).match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.capturedView(1).toInt(), match.capturedView(2).toInt(),
                     match.capturedView(3).toInt());
    int millis = 0;
    if (withFraction) {
        // Milliseconds are the finest unit a QDateTime keeps: "5" is 500 ms,
        // "123456" is 123 ms.
        const QString digits = match.captured(7).left(3).leftJustified(3, QLatin1Char('0'));
        millis = digits.toInt();
    }
    const QTime time(match.capturedView(4).toInt(), match.capturedView(5).toInt(),
                     match.capturedView(6).toInt(), millis);
    // The patterns check only the number of digits; month 13, 30 February, hour 24 or second 60
    // are turned away here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    int offsetSeconds = 0;
    const QStringView zone = match.capturedView(8);
    if (zone != QLatin1String("Z")) {
        const int hours = zone.mid(1, 2).toInt();
        const int minutes = zone.mid(4, 2).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // "-05:30" gives (5 * 60 + 30) * 60 * -1 = -19800 seconds, so 10:00 at that offset becomes
        // 15:30 UTC.
        offsetSeconds = (hours * 60 + minutes) * 60 * (zone.front() == QLatin1Char('-') ? -1 : 1);
    }
    const QDateTime local(date, time, QTimeZone(offsetSeconds));
    // An offset can pass the check on hours and minutes and still lie outside the range QTimeZone
    // accepts, which leaves the date-time invalid.
    if (!local.isValid())
        return std::nullopt;
    return local.toUTC();
}

QDateTime fromSeconds(const nlohmann::json &value, qint64 epochOffsetSeconds)
{
    if (!value.is_number())
        throw RecordDecodeError("expected a number of seconds, found " + std::string(value.type_name()));
    const double seconds = value.get<double>();
    // Must come before the conversion to milliseconds: the bound keeps seconds * 1000 well inside
    // a qint64, where llround has a defined result.
    if (!std::isfinite(seconds) || std::fabs(seconds) > maxAbsoluteSeconds)
        throw RecordDecodeError("date out of range: " + value.dump());
    // Rounds instead of truncating, since a double may hold a decimal fraction slightly too low
    // and truncation would lose a millisecond. With the 2001 epoch, 0.25 becomes 250 ms and then
    // 978307200250 ms since 1970.
    const auto millis = static_cast<qint64>(std::llround(seconds * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(millis + epochOffsetSeconds * 1000, Qt::UTC);
}

} // namespace

QString formatRfc3339(const QDateTime &date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

std::optional<QDateTime> parseRfc3339(QStringView text)
{
    // The two shapes exclude each other, so the order of the attempts doesn't affect the result.
    if (auto date = parseInternetDateTime(text, true))
        return date;
    return parseInternetDateTime(text, false);
}

QString formatIso8601(const QDateTime &date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> parseIso8601(QStringView text)
{
    return parseInternetDateTime(text, false);
}

nlohmann::ordered_json encodeDate(const QDateTime &date, DateStrategy strategy)
{
    // Formatting would give an empty text for an invalid date and a year of
    // five digits past 9999: neither reads back as a date.
    if (!date.isValid())
        throw RecordEncodeError("the date is invalid");
    const bool asText = strategy == DateStrategy::rfc3339 || strategy == DateStrategy::iso8601;
    // Taken in UTC because the text is written in UTC: the last evening of 9999 at a negative
    // offset already falls in the year 10000.
    const int year = date.toUTC().date().year();
    // The number forms carry no year digits, so this limit doesn't apply to them.
    if (asText && (year < 1 || year > 9999))
        throw RecordEncodeError("the year " + std::to_string(year) + " has no four-digit form");
    switch (strategy) {
    case DateStrategy::rfc3339:
        return formatRfc3339(date).toStdString();
    case DateStrategy::iso8601:
        return formatIso8601(date).toStdString();
    case DateStrategy::secondsSince1970:
        return static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0;
    case DateStrategy::secondsSince2001:
        // 2001-01-01 00:00:01.500 UTC is 978307201500 ms since 1970; less 978307200000 that leaves
        // 1500 ms, written as 1.5.
        return static_cast<double>(date.toMSecsSinceEpoch() - referenceDateOffsetSeconds * 1000) / 1000.0;
    }
    return nullptr;
}

QDateTime decodeDate(const nlohmann::json &value, DateStrategy strategy)
{
    switch (strategy) {
    case DateStrategy::rfc3339:
    case DateStrategy::iso8601: {
        if (!value.is_string())
            throw RecordDecodeError("expected a date string, found " + std::string(value.type_name()));
        // A reference into `value`, kept so that the error message can quote the text as it
        // arrived.
        const auto &raw = value.get_ref<const std::string &>();
        const QString text = QString::fromStdString(raw);
        if (strategy == DateStrategy::rfc3339) {
            if (auto date = parseRfc3339(text))
                return *date;
            throw RecordDecodeError("invalid RFC3339 date: " + raw);
        }
        // Stricter than the branch above: "2026-03-01T08:15:30.250Z" is read under rfc3339 but
        // fails here because of its fraction.
        if (auto date = parseIso8601(text))
            return *date;
        throw RecordDecodeError("Expected date string to be ISO8601-formatted.");
    }
    case DateStrategy::secondsSince1970:
        return fromSeconds(value, 0);
    case DateStrategy::secondsSince2001:
        return fromSeconds(value, referenceDateOffsetSeconds);
    }
    // Every enumerator returns or throws in the switch, so only a value outside the enum gets this
    // far.
    throw RecordDecodeError("unknown date strategy");
}

} // namespace tanviro::wire
