// One step of the FSRS-6 spaced-repetition model: from a card's prior memory, a grade and the days
// since the last review, the new stability, difficulty, interval and state code.
//
// A pure value: no storage, no clock, no randomness, no allocation. Every operation may be called from
// any thread at any time. All arithmetic is single precision (f32 exp, pow and log).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tanviro {

inline constexpr std::size_t FSRS_WEIGHT_COUNT = 21;
using FsrsWeights = std::array<float, FSRS_WEIGHT_COUNT>;

// The published default parameters w0 ... w20 of FSRS-6.
inline constexpr FsrsWeights DEFAULT_WEIGHTS = {
    0.212f,  1.2931f, 2.3065f, 8.2956f, 6.4133f, 0.8334f, 3.0194f, 0.001f,  1.8722f, 0.1666f, 0.796f,
    1.4835f, 0.0614f, 0.2629f, 1.6483f, 0.6014f, 1.8729f, 0.5425f, 0.0912f, 0.0658f, 0.1542f,
};

// The retention and maximum interval every scheduler of the library is built with.
inline constexpr float DEFAULT_REQUEST_RETENTION = 0.9f;
inline constexpr float DEFAULT_MAXIMUM_INTERVAL_DAYS = 36500.0f;

// The prior memory of a card that has been reviewed at least once. A card never reviewed has no
// `Memory` (an empty optional).
struct Memory
{
    float stability = 0.0f;  // days
    float difficulty = 0.0f; // 1 to 10
};

// The result of one review step.
struct NextState
{
    float stability = 0.0f;
    float difficulty = 0.0f;
    std::uint32_t interval_days = 0;
    std::uint8_t fsrs_state = 0; // 1 after a grade of 2 to 4, 2 after a grade of 1

    friend bool operator==(const NextState &, const NextState &) = default;
};

// One sample for fitting the initial stabilities: a card's first grade, the days until its second
// review and whether that second review was passed.
struct FirstReview
{
    float elapsed_days = 0.0f;
    std::uint8_t rating = 0;   // 1 to 4
    std::uint8_t recalled = 0; // 1 passed, 0 forgotten
};

struct RatedNextState
{
    std::uint8_t rating = 0;
    NextState state;
};

// The scheduler: a plain copyable value.
//
// Inputs outside the model's domain never lead to undefined behaviour or to a result that is not a
// finite number:
// - elapsed days that are not a number count as 0 (a review on the same day);
// - a memory whose stability or difficulty is not a finite number is unusable and the card is
//   scheduled as never reviewed;
// - a prior stability at or below 0 counts as 0.01, the smallest stability the model produces;
// - a grade outside 1 to 4 (which callers refuse before scheduling) is held to the nearest grade;
// - the new stability is always a finite number above 0: at most the largest finite single-precision
//   value, and 0.01 where a recall would give 0 or less (a difficulty far above 10) or not a number;
// - an interval that is not a number (a retention that is not a number) comes out as 1 day.
class Fsrs
{
public:
    // Copies the weights and clamps the retention to [0.01, 0.99] (not a number passes unchanged).
    // Throws std::invalid_argument when the maximum interval is below 1 day or not a number.
    Fsrs(const FsrsWeights &weights, float request_retention, float maximum_interval_days);

    // The scheduler of every scheduling call of the library: default weights, retention 0.9, at most
    // 36500 days.
    static Fsrs with_defaults();

    const FsrsWeights &weights() const { return m_weights; }
    float request_retention() const { return m_request_retention; }
    float maximum_interval_days() const { return m_maximum_interval_days; }

    // One review step; `rating` is 1 (again) to 4 (easy).
    NextState schedule(const std::optional<Memory> &memory, std::uint8_t rating, float elapsed_days) const;

    // The difficulty update of a reviewed card.
    float next_difficulty(float difficulty, std::uint8_t rating) const;

    // The interval in whole days for a stability: rounded half away from zero, then held within
    // [1, maximum interval].
    std::uint32_t next_interval_days(float stability) const;

    // `schedule` for the grades 1, 2, 3 and 4 in this order on the same memory and elapsed days.
    std::array<RatedNextState, 4> preview_all_ratings(const std::optional<Memory> &memory,
                                                      float elapsed_days) const;

    // Refits w0 ... w3 from first-review samples. With fewer than 10 samples it changes nothing and
    // returns false; otherwise returns true (also when no grade had enough samples to change).
    bool optimize_initial_stability(std::span<const FirstReview> samples);

private:
    FsrsWeights m_weights;
    float m_request_retention;
    float m_maximum_interval_days;
};

} // namespace tanviro
