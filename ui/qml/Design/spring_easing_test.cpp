/*
 * Checks the spring curve against its mathematics: where it begins and ends, how far it
 * overshoots, how long it takes to settle, and that curves made for different springs do not get
 * mixed up. The cases share no state and go through the three public functions.
 */
#include "spring_easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tanviro {
namespace {

TEST(SpringEasingTest, StartsAtRestAndSettlesOnTarget)
{
    const Spring springs[] = {{0.38, 0.82}, {0.18, 0.85}, {0.32, 0.80}, {0.42, 0.78}};
    for (const Spring spring : springs) {
        const QEasingCurve curve = springCurve(spring);
        EXPECT_DOUBLE_EQ(curve.valueForProgress(0.0), 0.0);
        EXPECT_DOUBLE_EQ(curve.valueForProgress(1.0), 1.0);
        EXPECT_NEAR(curve.valueForProgress(0.999), 1.0, 0.002);
        // Under-damped: it overshoots the target once on the way.
        double peak = 0;
        for (int i = 0; i <= 200; ++i)
            peak = std::max(peak, curve.valueForProgress(i / 200.0));
        EXPECT_GT(peak, 1.0);
        // The first overshoot of a damped spring is exp(-πζ / √(1-ζ²)): about 2 % for ζ = 0.78,
        // the loosest here, and 0.6 % for ζ = 0.85.
        EXPECT_LT(peak, 1.05);
    }
}

TEST(SpringEasingTest, SettleTimeFollowsResponseAndDamping)
{
    // ω = 2π / 0.38, ζ = 0.82: the envelope falls under 0.1 % after ln(1000 / √(1-ζ²)) / ζω.
    const double omega = 2 * M_PI / 0.38;
    // With these numbers about 7.466 / 13.558, or 0.551 s.
    EXPECT_NEAR(springSettleSeconds({0.38, 0.82}),
                std::log(1000 / std::sqrt(1 - 0.82 * 0.82)) / (0.82 * omega), 1e-9);
    EXPECT_LT(springSettleSeconds({0.18, 0.85}), springSettleSeconds({0.38, 0.82}));
    EXPECT_NEAR(springPosition({0.38, 0.82}, 0.0), 0.0, 1e-12);
}

TEST(SpringEasingTest, DistinctSpringsKeepDistinctCurves)
{
    const QEasingCurve gentle = springCurve({0.38, 0.82});
    const QEasingCurve flip = springCurve({0.42, 0.78});
    EXPECT_NE(gentle.valueForProgress(0.2), flip.valueForProgress(0.2));
    EXPECT_DOUBLE_EQ(springCurve({0.38, 0.82}).valueForProgress(0.2), gentle.valueForProgress(0.2));
}

} // namespace
} // namespace tanviro
