/*
 * Pins the footer's arithmetic and wording and the due-count sentence by comparing function
 * results with fixed values.
 */
#include "shell/due_count.h"
#include "shell/footer.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

TEST(FooterTest, PercentAndProgressDivideByAtLeastOne)
{
    struct Case
    {
        int today, goal, percent;
        double progress;
    };
    // 7 of 0 divides by 1, giving 700 percent but a bar held at 1.0. 1 of 8 is 12.5 percent and
    // rounds up to 13.
    const Case cases[] = {
        {7, 0, 700, 1.0},  {3, 20, 15, 0.15},  {5, 20, 25, 0.25},
        {1, 8, 13, 0.125}, {25, 20, 125, 1.0}, {0, 0, 0, 0.0},
    };
    for (const Case &c : cases) {
        // The streak of 4 and the due count of 0 are fillers; neither enters the ratios.
        const FooterFigures figures{4, c.today, c.goal, 0};
        EXPECT_EQ(footerPercent(figures), c.percent) << c.today << "/" << c.goal;
        EXPECT_DOUBLE_EQ(footerProgress(figures), c.progress);
    }
}

TEST(FooterTest, TextsKeepTheStoredGoal)
{
    // Streak 3, today 7, goal 0, due 37.
    const FooterFigures figures{3, 7, 0, 37};
    EXPECT_EQ(footerStreakText(figures), QStringLiteral("3-day streak"));
    EXPECT_EQ(footerTodayText(figures), QStringLiteral("7/0 cards today"));
    EXPECT_EQ(footerAccessibleText(figures),
              QStringLiteral("3-day streak. Today 7 of 0 cards. 37 cards due."));
}

TEST(DueCountTest, PluralWordingAndBreak)
{
    EXPECT_EQ(dueCountText(0), QStringLiteral("No cards due — take a break!"));
    EXPECT_EQ(dueCountText(1), QStringLiteral("You have 1 cards due."));
    EXPECT_EQ(dueCountText(12), QStringLiteral("You have 12 cards due."));
}

} // namespace
} // namespace tanviro
