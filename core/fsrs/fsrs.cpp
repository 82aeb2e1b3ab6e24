#include "fsrs/fsrs.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tanviro {
namespace {

// -ln 0.9 in single precision: the forgetting curve is scaled so that recall after S days is 0.9.
constexpr float NEG_LN_09 = 0.10536054f;
constexpr float MIN_STABILITY = 0.01f;
constexpr float MAX_STABILITY = std::numeric_limits<float>::max();

// min and max that ignore a not-a-number operand, so a clamp never lets one through unless both
// operands are not numbers.
float min_f(float a, float b)
{
    return std::fmin(a, b);
}
float max_f(float a, float b)
{
    return std::fmax(a, b);
}
float clamp_f(float x, float lo, float hi)
{
    return min_f(hi, max_f(lo, x));
}

// Float to u32 without undefined behaviour: not a number gives 0, values beyond the range saturate.
std::uint32_t saturating_u32(float x)
{
    if (std::isnan(x) || x <= 0.0f)
        return 0;
    if (x >= 4294967296.0f)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(x);
}

std::uint8_t valid_grade(std::uint8_t rating)
{
    if (rating < 1)
        return 1;
    if (rating > 4)
        return 4;
    return rating;
}

float grade_f(std::uint8_t rating)
{
    return static_cast<float>(rating);
}

// The factor of the forgetting curve R(t) = (1 + factor * t / S) ^ -w20, chosen so that R(S) = 0.9.
float curve_factor(const FsrsWeights &w)
{
    return std::exp(NEG_LN_09 / w[20]) - 1.0f;
}

} // namespace

Fsrs::Fsrs(const FsrsWeights &weights, float request_retention, float maximum_interval_days)
    : m_weights(weights),
      m_request_retention(std::isnan(request_retention) ? request_retention
                                                        : clamp_f(request_retention, 0.01f, 0.99f)),
      m_maximum_interval_days(maximum_interval_days)
{
    if (std::isnan(maximum_interval_days) || maximum_interval_days < 1.0f)
        throw std::invalid_argument("maximum interval must be at least 1 day");
}

Fsrs Fsrs::with_defaults()
{
    return Fsrs(DEFAULT_WEIGHTS, DEFAULT_REQUEST_RETENTION, DEFAULT_MAXIMUM_INTERVAL_DAYS);
}

float Fsrs::next_difficulty(float difficulty, std::uint8_t rating) const
{
    const auto &w = m_weights;
    const float g = grade_f(valid_grade(rating));
    const float d1 = difficulty - w[6] * (g - 3.0f) * (10.0f - difficulty) / 9.0f;
    // The initial difficulty of a first grade of 4: the target of the mean reversion.
    const float d4 = clamp_f(w[4] - std::exp(3.0f * w[5]) + 1.0f, 1.0f, 10.0f);
    return clamp_f(w[7] * d4 + (1.0f - w[7]) * d1, 1.0f, 10.0f);
}

std::uint32_t Fsrs::next_interval_days(float stability) const
{
    const auto &w = m_weights;
    const float interval =
        stability / curve_factor(w) * (std::pow(m_request_retention, -1.0f / w[20]) - 1.0f);
    return saturating_u32(clamp_f(std::round(interval), 1.0f, m_maximum_interval_days));
}

NextState Fsrs::schedule(const std::optional<Memory> &memory, std::uint8_t rating, float elapsed_days) const
{
    const auto &w = m_weights;
    const std::uint8_t grade = valid_grade(rating);
    const float g = grade_f(grade);

    const bool usable = memory && std::isfinite(memory->stability) && std::isfinite(memory->difficulty);

    float stability = 0.0f;
    float difficulty = 0.0f;
    if (!usable) {
        stability = max_f(w[grade - 1], MIN_STABILITY);
        difficulty = clamp_f(w[4] - std::exp(w[5] * (g - 1.0f)) + 1.0f, 1.0f, 10.0f);
    } else {
        const float s = memory->stability > 0.0f ? memory->stability : MIN_STABILITY;
        const float d = memory->difficulty;
        const float t = std::isnan(elapsed_days) ? 0.0f : elapsed_days;
        difficulty = next_difficulty(d, grade);

        if (t < 1.0f) {
            float sinc = std::exp(w[17] * (g - 3.0f + w[18])) * std::pow(s, -w[19]);
            if (grade >= 2)
                sinc = max_f(sinc, 1.0f);
            stability = max_f(s * sinc, MIN_STABILITY);
        } else {
            const float r =
                std::pow(1.0f + curve_factor(w) * max_f(t, 0.0f) / max_f(s, MIN_STABILITY), -w[20]);
            if (grade == 1) {
                const float forget = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1.0f, w[13]) - 1.0f) *
                                     std::exp(w[14] * (1.0f - r));
                stability = max_f(min_f(forget, s / std::exp(w[17] * w[18])), MIN_STABILITY);
            } else {
                const float hard = grade == 2 ? w[15] : 1.0f;
                const float easy = grade == 4 ? w[16] : 1.0f;
                stability = s * (1.0f + std::exp(w[8]) * (11.0f - d) * std::pow(s, -w[9]) *
                                            (std::exp(w[10] * (1.0f - r)) - 1.0f) * hard * easy);
            }
        }
        // Overflow from absurd priors stays a finite number. A recall has no lower bound of its own:
        // a tiny prior stability may stay below 0.01, but a difficulty far above 10 (which would make
        // it negative) or a product that is not a number falls back to the smallest stability.
        if (!(stability > 0.0f))
            stability = MIN_STABILITY;
        stability = min_f(stability, MAX_STABILITY);
    }

    return NextState{stability, difficulty, next_interval_days(stability),
                     grade == 1 ? std::uint8_t{2} : std::uint8_t{1}};
}

std::array<RatedNextState, 4> Fsrs::preview_all_ratings(const std::optional<Memory> &memory,
                                                        float elapsed_days) const
{
    std::array<RatedNextState, 4> out{};
    for (std::uint8_t g = 1; g <= 4; ++g)
        out[g - 1] = RatedNextState{g, schedule(memory, g, elapsed_days)};
    return out;
}

bool Fsrs::optimize_initial_stability(std::span<const FirstReview> samples)
{
    if (samples.size() < 10)
        return false;
    for (std::uint8_t g = 1; g <= 4; ++g) {
        std::uint32_t n = 0;
        float recalled = 0.0f;
        float elapsed = 0.0f;
        for (const FirstReview &sample : samples) {
            if (sample.rating != g || !(sample.elapsed_days > 0.0f))
                continue;
            ++n;
            recalled += static_cast<float>(sample.recalled);
            elapsed += sample.elapsed_days;
        }
        if (n < 5)
            continue;
        const float count = static_cast<float>(n);
        const float p = clamp_f(recalled / count, 0.1f, 0.99f);
        const float mean_days = max_f(elapsed / count, 0.5f);
        const float estimate = clamp_f(mean_days * -NEG_LN_09 / std::log(p), 0.1f, 365.0f);
        float &weight = m_weights[g - 1];
        weight = clamp_f(0.7f * weight + 0.3f * estimate, 0.05f, 100.0f);
    }
    return true;
}

} // namespace tanviro
