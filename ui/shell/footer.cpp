/*
 * Turns the footer's counts into a percentage, a bar value and translated texts. Both ratios share
 * one divisor, while the texts print the goal as stored.
 */
#include "shell/footer.h"

#include "text/count_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tanviro {

namespace {

// Returns a double so that the int counts divide without truncation: 3 / 20.0 is 0.15, where int
// division would give 0. A zero or negative goal counts as 1.
double goalDivisor(const FooterFigures &figures)
{
    return std::max(1, figures.dailyGoal);
}

} // namespace

int footerPercent(const FooterFigures &figures)
{
    // Not capped, unlike the progress: 25 of 20 gives 125.
    return static_cast<int>(std::round(figures.todayCount / goalDivisor(figures) * 100.0));
}

double footerProgress(const FooterFigures &figures)
{
    return std::clamp(figures.todayCount / goalDivisor(figures), 0.0, 1.0);
}

QString footerStreakText(const FooterFigures &figures)
{
    return QCoreApplication::translate("Sidebar", "%1-day streak").arg(figures.streak);
}

QString footerTodayText(const FooterFigures &figures)
{
    // The noun goes with the goal: "3/20 cards today", "0/1 card today".
    return QCoreApplication::translate("Sidebar", "%1/%2 today")
        .arg(QString::number(figures.todayCount), cardsText(figures.dailyGoal));
}

QString footerAccessibleText(const FooterFigures &figures)
{
    return QCoreApplication::translate("Sidebar", "%1-day streak. Today %2 of %3. %4 due.")
        .arg(QString::number(figures.streak), QString::number(figures.todayCount),
             cardsText(figures.dailyGoal), cardsText(figures.dueCount));
}

} // namespace tanviro
