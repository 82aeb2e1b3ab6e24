#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

namespace tanviro {

// The learner's grade of one card; the raw value is the grade the core library
// takes (1 again .. 4 easy). In JSON a grade is its raw value as an integer.
enum class Rating { again = 1, hard = 2, good = 3, easy = 4 };

inline constexpr std::array<Rating, 4> allRatings{Rating::again, Rating::hard, Rating::good, Rating::easy};

constexpr int ratingRawValue(Rating rating)
{
    return static_cast<int>(rating);
}
// 1 to 4; none for any other integer.
std::optional<Rating> ratingFromRawValue(qint64 raw);

// The untranslated label key ("Forgot", "Hard", "Remembered", "Easy") and its
// text in the current locale.
const char *ratingLabelKey(Rating rating);
QString ratingLabel(Rating rating);

// How the service's review log writes the grade: "again", "hard", "good", "easy".
QString ratingServiceName(Rating rating);

// The localised next-interval text under a grade button: "< 1 day", "1 day",
// "%lld days", "%lld months" (days / 30), "%lld years" (days / 365).
QString formatInterval(qint64 days);

// nlohmann hooks: a grade is its raw value as a JSON integer. Reading anything
// but an integer from 1 to 4 throws RecordDecodeError.
void to_json(nlohmann::json &out, Rating rating);
void from_json(const nlohmann::json &in, Rating &rating);

} // namespace tanviro
