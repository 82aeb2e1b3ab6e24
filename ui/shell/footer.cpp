#include "shell/footer.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tanviro {

namespace {

double goalDivisor(const FooterFigures &figures)
{
    return std::max(1, figures.dailyGoal);
}

} // namespace

int footerPercent(const FooterFigures &figures)
{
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
    return QCoreApplication::translate("Sidebar", "%1/%2 cards today")
        .arg(figures.todayCount)
        .arg(figures.dailyGoal);
}

QString footerAccessibleText(const FooterFigures &figures)
{
    return QCoreApplication::translate("Sidebar", "%1-day streak. Today %2 of %3 cards. %4 cards due.")
        .arg(figures.streak)
        .arg(figures.todayCount)
        .arg(figures.dailyGoal)
        .arg(figures.dueCount);
}

} // namespace tanviro
