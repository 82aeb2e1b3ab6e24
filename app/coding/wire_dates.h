#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

// How a coder writes and reads the dates inside the service's records. The
// records themselves fix no date form; whoever encodes or decodes picks one.
enum class DateStrategy {
    // The service's sync coder (sync push, saved items, wrong-answer book):
    // writes UTC with milliseconds, "2026-03-01T08:15:30.250Z"; reads with or
    // without fractional seconds, "Z" or a numeric offset; anything else fails
    // with "invalid RFC3339 date: " and the text.
    rfc3339,
    // Whole-second ISO 8601 text in UTC, "2026-03-01T08:15:30Z" (the notebook
    // and wrong-answer files in Documents); read without fractional seconds only.
    iso8601,
    // A JSON number of seconds since 1970-01-01 00:00:00 UTC (the local queue files).
    secondsSince1970,
    // A JSON number of seconds since 2001-01-01 00:00:00 UTC: what a plain coder
    // does with a date when nobody chose a form.
    secondsSince2001,
};

namespace wire {

// "yyyy-MM-ddTHH:mm:ss.zzzZ" in UTC.
QString formatRfc3339(const QDateTime &date);
// Internet date-time with fractional seconds, else without them; "Z" or
// "+hh:mm"/"-hh:mm". Fractions finer than a millisecond are cut off.
std::optional<QDateTime> parseRfc3339(QStringView text);

// "yyyy-MM-ddTHH:mm:ssZ" in UTC (milliseconds dropped).
QString formatIso8601(const QDateTime &date);
// Internet date-time without fractional seconds.
std::optional<QDateTime> parseIso8601(QStringView text);

// One date as a JSON value in the given form. Throws RecordEncodeError
// (coding/encode_error.h) for an invalid date, and in the text forms for a
// year outside 1 to 9999.
nlohmann::ordered_json encodeDate(const QDateTime &date, DateStrategy strategy);
// Reads one JSON value as a date; throws RecordDecodeError (coding/decode_error.h)
// when the value has the wrong JSON type or the text is not a date.
QDateTime decodeDate(const nlohmann::json &value, DateStrategy strategy);

} // namespace wire
} // namespace tanviro
