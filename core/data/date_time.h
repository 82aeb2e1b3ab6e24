// UTC moments as the vault stores them, and every conversion between the stored text,
// the moment and Unix seconds. This is the one place where those conversions live;
// the C interface uses it for the times it receives and returns.
//
// A moment always lies within the years 0000 to 9999: that is the range in which the
// stored text "YYYY-MM-DD HH:MM:SS" sorts in time order, which the due query relies on.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tanviro {

class UtcDateTime
{
public:
    // 0000-01-01 00:00:00 and 9999-12-31 23:59:59 UTC in Unix seconds.
    static constexpr std::int64_t MIN_UNIX_SECONDS = -62167219200;
    static constexpr std::int64_t MAX_UNIX_SECONDS = 253402300799;

    // 1970-01-01 00:00:00 UTC.
    constexpr UtcDateTime() = default;

    // The moment `unix_seconds` (+ `nanoseconds`) after the epoch; nothing outside the years 0000 to 9999
    // or for nanoseconds of a second or more.
    static std::optional<UtcDateTime> from_unix(std::int64_t unix_seconds, std::uint32_t nanoseconds = 0);
    // The moment of a calendar date and time of day; nothing for an impossible date or time.
    static std::optional<UtcDateTime> from_civil(int year, int month, int day, int hour = 0, int minute = 0,
                                                 int second = 0, std::uint32_t nanoseconds = 0);

    std::int64_t unix_seconds() const { return m_seconds; }
    std::uint32_t nanoseconds() const { return m_nanoseconds; }

    // This moment moved by whole seconds; nothing when the result leaves the years 0000 to 9999.
    std::optional<UtcDateTime> plus_seconds(std::int64_t seconds) const;
    // Whole seconds from `earlier` to this moment, rounded towards zero.
    std::int64_t whole_seconds_since(const UtcDateTime &earlier) const;

    friend auto operator<=>(const UtcDateTime &, const UtcDateTime &) = default;

private:
    constexpr UtcDateTime(std::int64_t seconds, std::uint32_t nanoseconds)
        : m_seconds(seconds), m_nanoseconds(nanoseconds)
    {}

    std::int64_t m_seconds = 0;
    std::uint32_t m_nanoseconds = 0;
};

// The stored text of a moment, "%Y-%m-%d %H:%M:%S" (the fraction of a second is dropped).
std::string format_dt(const UtcDateTime &moment);

// Reads a stored timestamp leniently: "YYYY-MM-DD HH:MM:SS", optionally with a "T" in place of the
// blank, a fraction of a second, a time without seconds or no time at all (midnight), and a zone
// suffix "Z", "+HH", "+HHMM" or "+HH:MM" (or with a minus), converted to UTC. Surrounding white
// space is ignored. Nothing for any other text; never fails otherwise.
std::optional<UtcDateTime> parse_dt(std::string_view text);

// A time received as Unix seconds (a 64-bit float) as a vault moment: whole seconds towards zero,
// not-a-number as 0, values beyond the 64-bit range saturated; a count whose calendar year lies
// outside 0000 to 9999 cannot be stored in sortable form and gives 1970-01-01 00:00:00 instead.
UtcDateTime from_unix_seconds(double unix_seconds);

// A vault moment as whole Unix seconds (the fraction is dropped), as a 64-bit float.
double to_unix_seconds(const UtcDateTime &moment);

} // namespace tanviro
