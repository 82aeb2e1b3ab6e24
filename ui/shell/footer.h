#pragma once

#include <QString>

namespace tanviro {

// The sidebar footer's figures: streak s, cards today t, daily goal g, cards due d.
struct FooterFigures
{
    int streak = 0;
    int todayCount = 0;
    int dailyGoal = 0;
    int dueCount = 0;
};

// t / max(1, g) × 100, rounded half away from zero.
int footerPercent(const FooterFigures &figures);
// The progress bar's value in 0…1 (t over max(1, g), capped at full).
double footerProgress(const FooterFigures &figures);
QString footerStreakText(const FooterFigures &figures);
// "t/g cards today", with the goal as stored.
QString footerTodayText(const FooterFigures &figures);
QString footerAccessibleText(const FooterFigures &figures);

} // namespace tanviro
