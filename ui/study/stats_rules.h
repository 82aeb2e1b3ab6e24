#pragma once

#include <QList>
#include <QString>

namespace tanviro::study {

// The master list's session pill: the cards done, "/", and the session's total.
QString progressPill(int doneCount, int remaining);

// The heights of the forecast's bars in a chart `chartHeight` high: the
// busiest day fills it, no bar is lower than 4.
QList<double> forecastBarHeights(const QList<int> &forecast, double chartHeight = 44);
// The chart's accessible label: "14-day forecast: 3 cards due today", over
// the forecast's first day (0 for none).
QString forecastLabel(const QList<int> &forecast);

// "12/20": today's count against the daily goal.
QString goalText(int todayCount, int dailyGoal);
// How full the goal bar is, 0 to 1: the count over the goal raised to at least 1.
double goalFraction(int todayCount, int dailyGoal);

} // namespace tanviro::study
