/*
 * Checks the scheduler against reference values, then against inputs outside the model's domain.
 * The step tests put a memory, a grade and elapsed days through schedule and compare the result
 * with a table, within a tolerance for the floats and exactly for the interval and state code. The
 * tests for unusable input mostly compare two calls that must take the same path, using exact
 * equality; a result that is not a number would fail there too, since it never equals itself. The
 * remaining tests cover interval rounding, the constructor's limits and the refitting of the first
 * four weights.
 */
#include "fsrs/fsrs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace tanviro {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float FloatMax = std::numeric_limits<float>::max();
// The reference values are given to four decimals.
constexpr float Tolerance = 5e-5f;

// One expected row. The rating is both the grade passed to schedule and the label in a failure
// message. Rows are filled by position, so the field order must match the tables.
struct StepCase
{
    std::uint8_t rating;
    float stability;
    float difficulty;
    std::uint32_t interval_days;
    std::uint8_t fsrs_state;
};

// The trace names the grade, because the tests call this in a loop and a bare mismatch would not
// show which row failed.
void expect_step(const NextState &got, const StepCase &want)
{
    SCOPED_TRACE(testing::Message() << "rating " << int(want.rating));
    EXPECT_NEAR(got.stability, want.stability, Tolerance);
    EXPECT_NEAR(got.difficulty, want.difficulty, Tolerance);
    EXPECT_EQ(got.interval_days, want.interval_days);
    EXPECT_EQ(got.fsrs_state, want.fsrs_state);
}

// The memory of a card first graded good.
const Memory AfterFirstGood{2.3065f, 2.1181f};

// Stability is the weight of the grade, and difficulty is w4 - exp(w5 * (g - 1)) + 1 held to 1 to
// 10. Grade 2 gives 6.4133 - 2.3011 + 1 = 5.1122.
TEST(FsrsSchedule, FirstReviewUsesInitialStabilityAndDifficultyPerGrade)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    const std::vector<StepCase> cases = {
        {1, 0.212f, 6.4133f, 1, 2},
        {2, 1.2931f, 5.1122f, 1, 1},
        {3, 2.3065f, 2.1181f, 2, 1},
        {4, 8.2956f, 1.0f, 8, 1}, // the formula gives about -4.7716, held at 1
    };
    for (const StepCase &c : cases) {
        expect_step(fsrs.schedule(std::nullopt, c.rating, 0.0f), c);
        // Elapsed days play no part in a first review.
        expect_step(fsrs.schedule(std::nullopt, c.rating, 40.0f), c);
    }
}

// Recall after two days is about 0.909. For grade 3 the stability grows by a factor of about
// 4.754, so 2.3065 becomes 10.964; grades 2 and 4 scale the growth part 3.754 by w15 and w16. A
// lapse takes the smaller of the forget formula, 0.6076, and the cap s / exp(w17 * w18), about
// 2.195.
TEST(FsrsSchedule, ReviewTwoDaysAfterFirstGoodFollowsRecallAndLapseCurves)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    const std::vector<StepCase> cases = {
        {1, 0.6076f, 7.4003f, 1, 2},
        {2, 7.5133f, 4.7586f, 8, 1},
        {3, 10.9643f, 2.1170f, 11, 1},
        {4, 18.5218f, 1.0f, 19, 1},
    };
    for (const StepCase &c : cases)
        expect_step(fsrs.schedule(AfterFirstGood, c.rating, 2.0f), c);
}

// Below one elapsed day the short-term formula applies. Its factor is about 0.578 for grade 2 and
// 0.994 for grade 3, and both are raised to 1, so the stability stays 2.3065. Grade 1 has no such
// floor and drops to 0.7751; grade 4 multiplies by about 1.711.
TEST(FsrsSchedule, SameDayReviewNeverLowersStabilityForAPass)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    const std::vector<StepCase> cases = {
        {1, 0.7751f, 7.4003f, 1, 2},
        {2, 2.3065f, 4.7586f, 2, 1},
        {3, 2.3065f, 2.1170f, 2, 1},
        {4, 3.9461f, 1.0f, 4, 1},
    };
    for (const StepCase &c : cases) {
        expect_step(fsrs.schedule(AfterFirstGood, c.rating, 0.0f), c);
        // A review dated before the last one counts as the same day.
        expect_step(fsrs.schedule(AfterFirstGood, c.rating, -3.0f), c);
    }
}

// Grade g sits at index g - 1. Exact equality holds because the preview runs the same schedule
// step for each grade.
TEST(FsrsSchedule, PreviewGivesEveryGradeInOrder)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    const auto preview = fsrs.preview_all_ratings(AfterFirstGood, 2.0f);
    for (std::uint8_t g = 1; g <= 4; ++g) {
        EXPECT_EQ(preview[g - 1].rating, g);
        EXPECT_EQ(preview[g - 1].state, fsrs.schedule(AfterFirstGood, g, 2.0f));
    }
}

// At retention 0.9 the curve factor cancels out, so the interval is the stability itself before
// rounding: 2.5 gives 3, and 0.3 rounds to 0 and is raised to 1.
TEST(FsrsInterval, RoundsHalfAwayFromZeroWithinOneDayAndTheMaximum)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    EXPECT_EQ(fsrs.next_interval_days(0.3f), 1u);
    EXPECT_EQ(fsrs.next_interval_days(2.5f), 3u);
    EXPECT_EQ(fsrs.next_interval_days(3.4f), 3u);
    EXPECT_EQ(fsrs.next_interval_days(40000.0f), 36500u);
    EXPECT_EQ(fsrs.next_interval_days(Inf), 36500u);

    const Fsrs short_max(DEFAULT_WEIGHTS, 0.9f, 10.0f);
    EXPECT_EQ(short_max.next_interval_days(50.0f), 10u);
    // A maximum beyond the range of whole days saturates instead of overflowing.
    const Fsrs unbounded(DEFAULT_WEIGHTS, 0.9f, Inf);
    EXPECT_EQ(unbounded.next_interval_days(FloatMax), std::numeric_limits<std::uint32_t>::max());
}

// A retention that is not a number needs its own branch in the constructor: the clamp ignores such
// an operand and would turn it into 0.01.
TEST(FsrsConstruction, HoldsRetentionWithinOnePercentAndNinetyNinePercent)
{
    EXPECT_FLOAT_EQ(Fsrs(DEFAULT_WEIGHTS, 0.995f, 36500.0f).request_retention(), 0.99f);
    EXPECT_FLOAT_EQ(Fsrs(DEFAULT_WEIGHTS, 0.001f, 36500.0f).request_retention(), 0.01f);
    EXPECT_FLOAT_EQ(Fsrs(DEFAULT_WEIGHTS, 0.8f, 36500.0f).request_retention(), 0.8f);
    EXPECT_TRUE(std::isnan(Fsrs(DEFAULT_WEIGHTS, NaN, 36500.0f).request_retention()));
}

// Exactly 1 day is accepted. Not a number needs a separate check because comparing it with 1 is
// false.
TEST(FsrsConstruction, RefusesAMaximumIntervalBelowOneDayOrNotANumber)
{
    EXPECT_THROW(Fsrs(DEFAULT_WEIGHTS, 0.9f, 0.5f), std::invalid_argument);
    EXPECT_THROW(Fsrs(DEFAULT_WEIGHTS, 0.9f, NaN), std::invalid_argument);
    EXPECT_NO_THROW(Fsrs(DEFAULT_WEIGHTS, 0.9f, 1.0f));
}

// One bad field is enough to discard the whole memory, even when the other is usable. The three
// elapsed days then have no effect.
TEST(FsrsUnusableInput, MemoryThatIsNotAFiniteNumberSchedulesAsFirstReview)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    const std::vector<Memory> unusable = {{NaN, 5.0f}, {Inf, 5.0f}, {-Inf, 5.0f}, {3.0f, NaN}, {3.0f, -Inf}};
    for (const Memory &memory : unusable) {
        SCOPED_TRACE(testing::Message() << "S " << memory.stability << " D " << memory.difficulty);
        for (std::uint8_t g = 1; g <= 4; ++g)
            EXPECT_EQ(fsrs.schedule(memory, g, 3.0f), fsrs.schedule(std::nullopt, g, 3.0f));
    }
}

TEST(FsrsUnusableInput, ElapsedDaysThatAreNotANumberCountAsSameDay)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    for (std::uint8_t g = 1; g <= 4; ++g)
        EXPECT_EQ(fsrs.schedule(AfterFirstGood, g, NaN), fsrs.schedule(AfterFirstGood, g, 0.0f));
}

TEST(FsrsUnusableInput, ZeroOrNegativeStabilityCountsAsTheSmallestStability)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    for (float stability : {0.0f, -0.0f, -4.0f}) {
        for (float elapsed : {0.0f, 5.0f}) {
            for (std::uint8_t g = 1; g <= 4; ++g)
                EXPECT_EQ(fsrs.schedule(Memory{stability, 5.0f}, g, elapsed),
                          fsrs.schedule(Memory{0.01f, 5.0f}, g, elapsed));
        }
    }
    // Zero stability two days on used to give a recall stability that was not a number.
    const NextState good = fsrs.schedule(Memory{0.0f, 5.0f}, 3, 2.0f);
    EXPECT_TRUE(std::isfinite(good.stability));
    EXPECT_GE(good.interval_days, 1u);
}

// Runs each combination of extreme memory, elapsed days and grade, including grades 0 and 5 just
// outside the range. The second scheduler has a retention that is not a number, which makes the
// raw interval not a number; the clamp then yields 1 day.
TEST(FsrsUnusableInput, EveryResultIsFiniteAndInRangeWhateverTheInput)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    const Fsrs nan_retention(DEFAULT_WEIGHTS, NaN, 36500.0f);
    const float stabilities[] = {NaN, Inf, 0.0f, -1.0f, 1e-30f, 1e-3f, 1.0f, 1e30f, FloatMax};
    const float difficulties[] = {NaN, -Inf, -5.0f, 0.0f, 5.0f, 10.0f, 1e30f, FloatMax};
    const float elapsed_days[] = {NaN, -Inf, -1.0f, 0.0f, 0.5f, 3.0f, 1e30f, Inf};
    for (const Fsrs &scheduler : {fsrs, nan_retention}) {
        for (float s : stabilities) {
            for (float d : difficulties) {
                for (float t : elapsed_days) {
                    for (std::uint8_t g = 0; g <= 5; ++g) {
                        SCOPED_TRACE(testing::Message()
                                     << "S " << s << " D " << d << " t " << t << " G " << int(g));
                        const NextState next = scheduler.schedule(Memory{s, d}, g, t);
                        EXPECT_TRUE(std::isfinite(next.stability));
                        EXPECT_GT(next.stability, 0.0f);
                        EXPECT_GE(next.difficulty, 1.0f);
                        EXPECT_LE(next.difficulty, 10.0f);
                        EXPECT_GE(next.interval_days, 1u);
                        EXPECT_LE(next.interval_days, 36500u);
                        EXPECT_EQ(next.fsrs_state, g <= 1 ? 2 : 1);
                    }
                }
            }
        }
    }
}

// For grade 3 the growth factor is about 232, so 1e-6 becomes roughly 0.00023: larger than before,
// yet still under 0.01. Adding a floor to the recall branch would break this.
TEST(FsrsSchedule, RecallKeepsATinyStabilityBelowTheLapseFloor)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    // Only the same-day and lapse steps are floored at 0.01; a recall grows whatever stability it has.
    for (std::uint8_t g = 2; g <= 4; ++g) {
        SCOPED_TRACE(testing::Message() << "rating " << int(g));
        const NextState next = fsrs.schedule(Memory{1e-6f, 5.0f}, g, 3.0f);
        EXPECT_GT(next.stability, 1e-6f);
        EXPECT_LT(next.stability, 0.01f);
        EXPECT_EQ(next.interval_days, 1u);
    }
    // Both the forget formula and the lapse cap come out near or below 1e-6 here, so the floor
    // decides the result.
    EXPECT_EQ(fsrs.schedule(Memory{1e-6f, 5.0f}, 1, 3.0f).stability, 0.01f);
    // A difficulty far above 10 would turn the recall negative: the smallest stability instead.
    EXPECT_EQ(fsrs.schedule(Memory{2.0f, 50.0f}, 2, 3.0f).stability, 0.01f);
}

TEST(FsrsUnusableInput, GradeOutsideOneToFourIsHeldToTheNearestGrade)
{
    const Fsrs fsrs = Fsrs::with_defaults();
    EXPECT_EQ(fsrs.schedule(AfterFirstGood, 0, 2.0f), fsrs.schedule(AfterFirstGood, 1, 2.0f));
    EXPECT_EQ(fsrs.schedule(std::nullopt, 255, 0.0f), fsrs.schedule(std::nullopt, 4, 0.0f));
}

// Builds count equal samples of one grade, the first recalled of them passed and the others
// forgotten.
std::vector<FirstReview> samples(std::uint8_t rating, int count, float elapsed_days, int recalled)
{
    std::vector<FirstReview> out;
    for (int i = 0; i < count; ++i)
        out.push_back(FirstReview{elapsed_days, rating, static_cast<std::uint8_t>(i < recalled ? 1 : 0)});
    return out;
}

// Nine samples would satisfy the minimum of five per grade, so it is the total of ten that stops
// the refit.
TEST(FsrsOptimize, FewerThanTenSamplesChangeNothing)
{
    Fsrs fsrs = Fsrs::with_defaults();
    EXPECT_FALSE(fsrs.optimize_initial_stability(samples(3, 9, 10.0f, 9)));
    EXPECT_EQ(fsrs.weights(), DEFAULT_WEIGHTS);
}

// The 15 samples pass the total of ten, which also counts those the fit later skips. Grade 3 gives
// 10 * 0.10536 / 0.18232 = 5.7789, and the new weight is 70% old and 30% estimate, about 3.348.
TEST(FsrsOptimize, FitsGradesWithFiveSamplesAndKeepsTheRest)
{
    Fsrs fsrs = Fsrs::with_defaults();
    std::vector<FirstReview> all = samples(3, 6, 10.0f, 5); // p 5/6, mean 10 days: estimate 5.7789
    const auto again = samples(1, 4, 1.0f, 0);              // too few to refit w0
    const auto same_day = samples(2, 5, 0.0f, 5);           // no elapsed days: not counted
    all.insert(all.end(), again.begin(), again.end());
    all.insert(all.end(), same_day.begin(), same_day.end());

    EXPECT_TRUE(fsrs.optimize_initial_stability(all));
    EXPECT_EQ(fsrs.weights()[0], DEFAULT_WEIGHTS[0]);
    EXPECT_EQ(fsrs.weights()[1], DEFAULT_WEIGHTS[1]);
    EXPECT_NEAR(fsrs.weights()[2], 0.7f * 2.3065f + 0.3f * 5.7789f, 1e-3f);
    EXPECT_EQ(fsrs.weights()[3], DEFAULT_WEIGHTS[3]);
    for (std::size_t i = 4; i < FSRS_WEIGHT_COUNT; ++i)
        EXPECT_EQ(fsrs.weights()[i], DEFAULT_WEIGHTS[i]);
}

// The pass rate is held to 0.1 to 0.99 first, so the logarithm is never 0 or infinite. Ten passes
// at 1000 days would give about 10483 days before the limit of 365.
TEST(FsrsOptimize, EstimateIsHeldWithinItsBounds)
{
    Fsrs fsrs = Fsrs::with_defaults();
    // Always recalled after a thousand days: the estimate stops at 365, and the weight
    // (0.7 * 8.2956 + 0.3 * 365, about 115) at 100.
    EXPECT_TRUE(fsrs.optimize_initial_stability(samples(4, 10, 1000.0f, 10)));
    EXPECT_FLOAT_EQ(fsrs.weights()[3], 100.0f);
    // Never recalled after a tenth of a day: the mean is raised to half a day, the estimate to 0.1.
    Fsrs low = Fsrs::with_defaults();
    // A pass rate of 0 counts as 0.1: 0.5 * 0.10536 / 2.3026 is about 0.023, raised to 0.1, and
    // the weight becomes 0.1784.
    EXPECT_TRUE(low.optimize_initial_stability(samples(1, 10, 0.1f, 0)));
    EXPECT_NEAR(low.weights()[0], 0.7f * 0.212f + 0.3f * 0.1f, 1e-4f);
    // Samples with elapsed days that are not a number are ignored, not fitted.
    Fsrs other = Fsrs::with_defaults();
    // Still true: the return value reflects the ten samples supplied, not whether a weight
    // changed.
    EXPECT_TRUE(other.optimize_initial_stability(samples(4, 10, NaN, 10)));
    EXPECT_EQ(other.weights(), DEFAULT_WEIGHTS);
}

} // namespace
} // namespace tanviro
