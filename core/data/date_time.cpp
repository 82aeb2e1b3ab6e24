/*
 * Converts UTC moments to and from text, civil date fields and Unix seconds. parse_dt tries the
 * stored form first; failing that, it splits off a zone and tries three patterns, with Reader
 * filling a Fields that to_moment turns into a moment. Values are checked in from_civil and the
 * final range in from_unix, through which the other conversions here create their moments.
 * format_dt goes the opposite way by means of civil_from_days. Unusable input gives an empty
 * optional, except in from_unix_seconds, which falls back to a default moment.
 */
#include "data/date_time.h"

#include "text/text.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace tanviro {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr std::uint32_t NANOS_PER_SECOND = 1'000'000'000;

// Days since 1970-01-01 of a proleptic Gregorian date (Hinnant's days_from_civil).
constexpr std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day)
{
    // The year is counted from March, so that a leap day falls at its very end. January and
    // February therefore belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Rounds down for negative years as well: -1 gives (-1 - 399) / 400 = -1, where plain division
    // would give 0 and a negative year_of_era.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto year_of_era = static_cast<unsigned>(year - era * 400);
    // Days since 1 March, with the uneven month lengths folded into the fraction: 1 March gives 2
    // / 5 = 0, and 1 April gives (153 + 2) / 5 = 31.
    const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For the latter, 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

struct CivilDate
{
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The date of a count of days since 1970-01-01 (Hinnant's civil_from_days).
constexpr CivilDate civil_from_days(std::int64_t days)
{
    // Moves the zero point to 0000-03-01, the start of an era.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto day_of_era = static_cast<unsigned>(days - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, while without it the result would be 400.
    const unsigned year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const unsigned day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Month counted from March: 0 is March, 9 December, 10 January and 11 February. The last two
    // belong to the next calendar year, hence the 1 added to the year below.
    const unsigned mp = (5 * day_of_year + 2) / 153;
    const unsigned day = day_of_year - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = static_cast<std::int64_t>(year_of_era) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

// Ties the limits declared in the header to this arithmetic: the first second of year 0 and the
// last second of year 9999. A change to either side that breaks the match stops the build.
static_assert(days_from_civil(0, 1, 1) * SECONDS_PER_DAY == UtcDateTime::MIN_UNIX_SECONDS);
static_assert(days_from_civil(9999, 12, 31) * SECONDS_PER_DAY + SECONDS_PER_DAY - 1 ==
              UtcDateTime::MAX_UNIX_SECONDS);

bool is_leap_year(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; from_civil checks that first.
int days_in_month(int year, int month)
{
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : DAYS[month - 1];
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A cursor over the text of one timestamp pattern.
class Reader
{
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool at_end() const { return m_pos == m_text.size(); }

    // Moves on only when the character matches, so a caller can also probe for an optional one, as
    // read_time does with the fraction's dot.
    bool literal(char c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Between `min_digits` and `max_digits` decimal digits.
    std::optional<int> number(std::size_t min_digits, std::size_t max_digits)
    {
        int value = 0;
        std::size_t count = 0;
        // Stops at max_digits even if more digits follow. In "123" with a maximum of 2 it reads 12
        // and leaves the 3, which then fails the next literal or the at_end check.
        while (count < max_digits && m_pos < m_text.size() && is_digit(m_text[m_pos])) {
            value = value * 10 + (m_text[m_pos] - '0');
            ++m_pos;
            ++count;
        }
        if (count < min_digits) {
            return std::nullopt;
        }
        return value;
    }

    // One or more digits of a fraction of a second; digits beyond nanoseconds are dropped.
    std::optional<std::uint32_t> fraction()
    {
        std::uint32_t nanos = 0;
        std::size_t count = 0;
        while (m_pos < m_text.size() && is_digit(m_text[m_pos])) {
            if (count < 9) {
                nanos = nanos * 10 + static_cast<std::uint32_t>(m_text[m_pos] - '0');
            }
            // Digits past the ninth are still consumed, otherwise at_end would refuse a longer
            // fraction.
            ++m_pos;
            ++count;
        }
        if (count == 0) {
            return std::nullopt;
        }
        // Scales a short fraction up to nanoseconds: ".5" is read as 5 and multiplied by ten eight
        // times, giving 500000000.
        for (std::size_t i = count; i < 9; ++i) {
            nanos *= 10;
        }
        return nanos;
    }

private:
    // A view, not a copy: the text must outlive the reader.
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The numbers as read, with ranges still unchecked; from_civil refuses a month 13. Parts that a
// pattern does not read stay 0, so a bare date means midnight.
struct Fields
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::uint32_t nanos = 0;
};

// "%Y-%m-%d": a four-digit year, then month and day of one or two digits.
bool read_date(Reader &reader, Fields &fields)
{
    const auto year = reader.number(4, 4);
    if (!year || !reader.literal('-')) {
        return false;
    }
    const auto month = reader.number(1, 2);
    if (!month || !reader.literal('-')) {
        return false;
    }
    const auto day = reader.number(1, 2);
    if (!day) {
        return false;
    }
    fields.year = *year;
    fields.month = *month;
    fields.day = *day;
    return true;
}

// "%H:%M", then "%S" and an optional "%.f" when `with_seconds`.
bool read_time(Reader &reader, Fields &fields, bool with_seconds)
{
    const auto hour = reader.number(1, 2);
    if (!hour || !reader.literal(':')) {
        return false;
    }
    const auto minute = reader.number(1, 2);
    if (!minute) {
        return false;
    }
    fields.hour = *hour;
    fields.minute = *minute;
    if (!with_seconds) {
        return true;
    }
    if (!reader.literal(':')) {
        return false;
    }
    const auto second = reader.number(1, 2);
    if (!second) {
        return false;
    }
    fields.second = *second;
    if (reader.literal('.')) {
        const auto nanos = reader.fraction();
        if (!nanos) {
            return false;
        }
        fields.nanos = *nanos;
    }
    return true;
}

enum class Pattern { date_time_fraction, date_hour_minute, date_only };

// Starts with a fresh reader and fresh fields, so a pattern that fails halfway leaves nothing
// behind for the next one.
std::optional<Fields> read_pattern(std::string_view body, Pattern pattern)
{
    Reader reader(body);
    Fields fields;
    if (!read_date(reader, fields)) {
        return std::nullopt;
    }
    if (pattern != Pattern::date_only) {
        if (!reader.literal(' ') || !read_time(reader, fields, pattern == Pattern::date_time_fraction)) {
            return std::nullopt;
        }
    }
    // The whole text must be used up. This is what keeps "10:00:00" from passing as hours and
    // minutes with ":00" left over.
    if (!reader.at_end()) {
        return std::nullopt;
    }
    return fields;
}

std::optional<UtcDateTime> to_moment(const Fields &f, std::int64_t offset_seconds)
{
    const auto local = UtcDateTime::from_civil(f.year, f.month, f.day, f.hour, f.minute, f.second, f.nanos);
    if (!local) {
        return std::nullopt;
    }
    // Local time is ahead of UTC by the offset, so the offset is subtracted: 10:00 at +07:00 is
    // 03:00 UTC. The shift may leave the supported range, which gives an empty result.
    return local->plus_seconds(-offset_seconds);
}

// "%Y-%m-%d %H:%M:%S" exactly, without fraction or zone.
std::optional<UtcDateTime> read_stored_form(std::string_view text)
{
    Reader reader(text);
    Fields fields;
    if (!read_date(reader, fields) || !reader.literal(' ') || !read_time(reader, fields, true)) {
        return std::nullopt;
    }
    // A fraction of ".0" leaves nanos at 0, so the dot itself has to be looked for.
    if (!reader.at_end() || fields.nanos != 0 || text.find('.') != std::string_view::npos) {
        return std::nullopt;
    }
    return to_moment(fields, 0);
}

// The zone text after its sign: HH, HHMM or HH:MM, hours 0 to 23 and minutes 0 to 59.
std::optional<std::int64_t> read_zone_magnitude(std::string_view zone)
{
    auto all_digits = [](std::string_view s) {
        for (char c : s) {
            if (!is_digit(c)) {
                return false;
            }
        }
        return true;
    };
    std::string_view hours;
    std::string_view minutes = "00";
    if (zone.size() == 2) {
        hours = zone;
    } else if (zone.size() == 4) {
        hours = zone.substr(0, 2);
        minutes = zone.substr(2, 2);
    } else if (zone.size() == 5 && zone[2] == ':') {
        hours = zone.substr(0, 2);
        minutes = zone.substr(3, 2);
    } else {
        return std::nullopt;
    }
    // Checked before the digits are turned into numbers, since the subtraction of '0' would accept
    // other characters silently.
    if (!all_digits(hours) || !all_digits(minutes)) {
        return std::nullopt;
    }
    const int h = (hours[0] - '0') * 10 + (hours[1] - '0');
    const int m = (minutes[0] - '0') * 10 + (minutes[1] - '0');
    if (h > 23 || m > 59) {
        return std::nullopt;
    }
    // Whole seconds without the sign: "0730" gives 7 * 3600 + 30 * 60 = 27000.
    return std::int64_t{h} * 3600 + std::int64_t{m} * 60;
}

// A sign at byte positions 0 to 9 belongs to the date ("YYYY-MM-DD").
constexpr std::size_t FIRST_ZONE_SIGN_POSITION = 10;

} // namespace

std::optional<UtcDateTime> UtcDateTime::from_unix(std::int64_t unix_seconds, std::uint32_t nanoseconds)
{
    if (unix_seconds < MIN_UNIX_SECONDS || unix_seconds > MAX_UNIX_SECONDS ||
        nanoseconds >= NANOS_PER_SECOND) {
        return std::nullopt;
    }
    return UtcDateTime(unix_seconds, nanoseconds);
}

std::optional<UtcDateTime> UtcDateTime::from_civil(int year, int month, int day, int hour, int minute,
                                                   int second, std::uint32_t nanoseconds)
{
    // The month is tested before days_in_month uses it as an index, so the order of these
    // conditions matters. A leap second, written as second 60, is refused.
    if (year < 0 || year > 9999 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    const std::int64_t days = days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return from_unix(days * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second, nanoseconds);
}

std::optional<UtcDateTime> UtcDateTime::plus_seconds(std::int64_t seconds) const
{
    // Both operands are far inside the 64-bit range when `seconds` is; guard the rest.
    if (seconds > MAX_UNIX_SECONDS - MIN_UNIX_SECONDS || seconds < MIN_UNIX_SECONDS - MAX_UNIX_SECONDS) {
        return std::nullopt;
    }
    return from_unix(m_seconds + seconds, m_nanoseconds);
}

// Example: from 8.7 s to 10.2 s the seconds differ by 2 and the nanoseconds by -500000000, so the
// exact 1.5 becomes 1. The other way round, -1.5 becomes -1.
std::int64_t UtcDateTime::whole_seconds_since(const UtcDateTime &earlier) const
{
    std::int64_t seconds = m_seconds - earlier.m_seconds;
    // Widened to signed 64 bits first, because an unsigned difference would wrap instead of
    // turning negative.
    const std::int64_t nanos = std::int64_t{m_nanoseconds} - std::int64_t{earlier.m_nanoseconds};
    // Round the exact difference towards zero.
    if (seconds > 0 && nanos < 0) {
        --seconds;
    } else if (seconds < 0 && nanos > 0) {
        ++seconds;
    }
    return seconds;
}

// Writes whole seconds in the form that read_stored_form accepts; a fraction is dropped, so it
// does not survive a round trip through text.
std::string format_dt(const UtcDateTime &moment)
{
    const std::int64_t seconds = moment.unix_seconds();
    std::int64_t days = seconds / SECONDS_PER_DAY;
    std::int64_t second_of_day = seconds % SECONDS_PER_DAY;
    // Division rounds towards zero, so moments before 1970 leave a negative remainder. Second -1
    // gives day 0 and remainder -1, corrected here to day -1 and 86399, that is 23:59:59 of the
    // day before.
    if (second_of_day < 0) {
        second_of_day += SECONDS_PER_DAY;
        --days;
    }
    const CivilDate date = civil_from_days(days);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year),
                  date.month, date.day, static_cast<int>(second_of_day / 3600),
                  static_cast<int>(second_of_day / 60 % 60), static_cast<int>(second_of_day % 60));
    return buffer;
}

// Without a zone the text is taken as UTC. Both "T" and a space may separate date and time, and
// white space around the text or before the zone is ignored.
std::optional<UtcDateTime> parse_dt(std::string_view text)
{
    const std::string_view trimmed = trim_white_space(text);
    if (auto stored = read_stored_form(trimmed)) {
        return stored;
    }
    if (trimmed.empty()) {
        return std::nullopt;
    }

    std::string_view body = trimmed;
    std::int64_t offset = 0;
    const char last = trimmed.back();
    if (last == 'Z' || last == 'z') {
        body = trim_white_space_end(trimmed.substr(0, trimmed.size() - 1));
    } else {
        std::size_t sign_pos = std::string_view::npos;
        // Searches from the end and stops before the date's own hyphens. A plain date of ten
        // characters is not searched at all.
        for (std::size_t i = trimmed.size(); i > FIRST_ZONE_SIGN_POSITION; --i) {
            const char c = trimmed[i - 1];
            if (c == '+' || c == '-') {
                sign_pos = i - 1;
                break;
            }
        }
        if (sign_pos != std::string_view::npos) {
            const auto magnitude = read_zone_magnitude(trimmed.substr(sign_pos + 1));
            // A sign followed by something that is no zone makes the whole text invalid, rather
            // than being read as if it had no zone.
            if (!magnitude) {
                return std::nullopt;
            }
            offset = trimmed[sign_pos] == '-' ? -*magnitude : *magnitude;
            body = trim_white_space_end(trimmed.substr(0, sign_pos));
        }
    }

    std::string normalised(body);
    const std::size_t t_pos = normalised.find_first_of("Tt");
    if (t_pos != std::string::npos) {
        normalised[t_pos] = ' ';
    }

    for (Pattern pattern : {Pattern::date_time_fraction, Pattern::date_hour_minute, Pattern::date_only}) {
        if (const auto fields = read_pattern(normalised, pattern)) {
            // The first pattern that fits the whole text decides. If its values are out of range,
            // such as day 30 of February, the result is empty and no further pattern is tried.
            return to_moment(*fields, offset);
        }
    }
    return std::nullopt;
}

// Does not fail: NaN counts as second 0, and a value outside the supported range gives the default
// UtcDateTime.
UtcDateTime from_unix_seconds(double unix_seconds)
{
    std::int64_t whole = 0;
    if (std::isnan(unix_seconds)) {
        whole = 0;
    } else if (unix_seconds >= 9223372036854775808.0) {
        // Converting a double of 2^63 or more to a 64-bit integer is undefined, so the limit is
        // set by hand. It lies outside the range of from_unix, which then refuses it.
        whole = std::numeric_limits<std::int64_t>::max();
    } else if (unix_seconds <= -9223372036854775808.0) {
        whole = std::numeric_limits<std::int64_t>::min();
    } else {
        // Drops the fraction towards zero, so -1.5 becomes -1.
        whole = static_cast<std::int64_t>(std::trunc(unix_seconds));
    }
    return UtcDateTime::from_unix(whole).value_or(UtcDateTime{});
}

double to_unix_seconds(const UtcDateTime &moment)
{
    // The nanoseconds are left out. Whole seconds up to year 9999 are far below 2^53, so the
    // double holds them exactly.
    return static_cast<double>(moment.unix_seconds());
}

} // namespace tanviro
