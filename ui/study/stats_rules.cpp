/*
 * Turns session, forecast and goal counts into the texts and proportions shown on screen.
 */
#include "study/stats_rules.h"

#include "text/count_text.h"

#include <algorithm>

namespace tanviro::study {

QString progressPill(int doneCount, int remaining)
{
    // Widened before adding, so two large counts cannot overflow int.
    return QStringLiteral("%1/%2").arg(doneCount).arg(qint64(doneCount) + remaining);
}

QList<double> forecastBarHeights(const QList<int> &forecast, double chartHeight)
{
    // Starting at 1 avoids dividing by zero when all days are empty.
    int peak = 1;
    for (int n : forecast)
        peak = std::max(peak, n);
    QList<double> heights;
    heights.reserve(forecast.size());
    // With a peak of 20 and height 44, 10 cards give 22, and 0 gives 4.
    for (int n : forecast)
        heights.append(std::max(4.0, n * chartHeight / peak));
    return heights;
}

QString forecastLabel(const QList<int> &forecast)
{
    return QStringLiteral("14-day forecast: %1 due today").arg(cardsText(forecast.value(0, 0)));
}

QString goalText(int todayCount, int dailyGoal)
{
    return QStringLiteral("%1/%2").arg(todayCount).arg(dailyGoal);
}

double goalFraction(int todayCount, int dailyGoal)
{
    // A goal of 0 divides by 1, so 3 cards clamp to 1.0.
    const double total = std::max(1, dailyGoal);
    return std::clamp(todayCount / total, 0.0, 1.0);
}

} // namespace tanviro::study
