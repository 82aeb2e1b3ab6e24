/*
 * Turns the streak store's daily counts into the dashboard's figures. Each getter fetches its span
 * through dayCounts, then leaves the bars, cells, sums or averages to the stats rules. The chart's
 * getters use the chosen period and the heatmap's a fixed span, so changing the period leaves the
 * heatmap's figures as they were.
 */
#include "stats/stats_days.h"

#include "platform/time/clock.h"
#include "state/app_model.h"
#include "stores/streak_store.h"
#include "study/streak_follow.h"

namespace tanviro {

StatsDays::StatsDays(QObject *parent) : QObject(parent) {}

void StatsDays::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // Needs both the old and the new application, so it must run before m_app is overwritten.
    study::followStreak(m_app.data(), app, this, &StatsDays::changed);
    m_app = app;
    Q_EMIT changed();
}

void StatsDays::setPeriodDays(int days)
{
    // Negative periods are ignored and the old one stays; 0 is accepted.
    if (m_periodDays == days || days < 0)
        return;
    m_periodDays = days;
    Q_EMIT periodDaysChanged();
    // The chart's properties notify through this signal, not through periodDaysChanged, so both
    // are needed.
    Q_EMIT changed();
}

QList<stats::DayCount> StatsDays::dayCounts(int days) const
{
    if (!m_app)
        return {};
    return m_app->streak().dailyCounts(days, m_app->clock().now());
}

int StatsDays::todayCount() const
{
    // Today's own counter: the store's todayCount keeps the last study day's
    // figure until the next grade, also past midnight.
    const QList<stats::DayCount> today = dayCounts(1);
    // Without an application the list is empty, and constFirst must not be called on an empty
    // list.
    return today.isEmpty() ? 0 : today.constFirst().second;
}

QVariantList StatsDays::activityBars() const
{
    return stats::variants(stats::activityBars(dayCounts(m_periodDays)));
}

int StatsDays::activitySpacing() const
{
    return stats::activitySpacing(m_periodDays);
}

int StatsDays::activityTotal() const
{
    return stats::activitySums(dayCounts(m_periodDays)).total;
}

QString StatsDays::activityAverage() const
{
    const double average = stats::activitySums(dayCounts(m_periodDays)).average;
    return stats::tr(QT_TRANSLATE_NOOP("StatsPage", "Avg %1 cards/day"))
        .arg(QString::number(average, 'f', 1));
}

QVariantList StatsDays::heatCells() const
{
    return stats::variants(stats::heatmapCells(dayCounts(heatmapSpan)));
}

int StatsDays::heatTotal() const
{
    return stats::activitySums(dayCounts(heatmapSpan)).total;
}

QVariantList StatsDays::heatLegend() const
{
    return stats::variants(stats::heatmapLegend());
}

} // namespace tanviro
