/*
 * Turns the dashboard's current figures into the two lists its sidebar shows, and signals when
 * either may have changed. Nothing is cached: a read goes back to the dashboard and its days,
 * exams and friends, so a view only has to read again after a signal.
 */
#include "stats/stats_sidebar_rows.h"

#include "stats/stats_days.h"
#include "stats/stats_exams.h"
#include "stats/stats_friends.h"
#include "stats/stats_model.h"
#include "stats/stats_page_rules.h"

namespace tanviro {

// The dashboard becomes the QObject parent and so deletes this object. Its days, exams and friends
// must exist by now, since their signals are connected here.
StatsSidebarRows::StatsSidebarRows(StatsModel *dashboard) : QObject(dashboard), m_dashboard(dashboard)
{
    connect(dashboard->days(), &StatsDays::changed, this, &StatsSidebarRows::rangesChanged);
    connect(dashboard, &StatsModel::statsChanged, this, &StatsSidebarRows::skillLinksChanged);
    connect(dashboard, &StatsModel::skillChanged, this, &StatsSidebarRows::skillLinksChanged);
    connect(dashboard->exams(), &StatsExams::changed, this, &StatsSidebarRows::skillLinksChanged);
    connect(dashboard->friends(), &StatsFriends::changed, this, &StatsSidebarRows::skillLinksChanged);
}

QVariantList StatsSidebarRows::rangeRows() const
{
    const StatsDays &days = *m_dashboard->days();
    // The counts cover the whole heatmap span, whichever period is chosen; the period is passed
    // separately.
    return stats::variants(stats::rangeRows(days.dayCounts(StatsDays::heatmapSpan), days.periodDays()));
}

QVariantList StatsSidebarRows::skillLinks() const
{
    return stats::variants(stats::skillLinks(m_dashboard->stats(), m_dashboard->exams()->count(),
                                             static_cast<int>(m_dashboard->friends()->weeklyBoard().size()),
                                             m_dashboard->selectedSkill()));
}

} // namespace tanviro
