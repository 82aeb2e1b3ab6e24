/*
 * Presents the dashboard's learned percent and the streak store's daily goal as one panel, keeping
 * no figures of its own. Reads go through to the dashboard or the application each time, and the
 * constructor relays their signals as the panel's own. Without an application the title has an
 * empty level and the daily goal is 0.
 */
#include "stats/stats_goal.h"

#include "state/app_model.h"
#include "stats/stats_days.h"
#include "stats/stats_model.h"
#include "stats/stats_page_rules.h"
#include "stores/streak_store.h"

namespace tanviro {

// The dashboard is also the QObject parent, so the plain pointer stays valid for the panel's life.
// Its days part must already exist, since it is connected to here.
StatsGoal::StatsGoal(StatsModel *dashboard) : QObject(dashboard), m_dashboard(dashboard)
{
    connect(dashboard, &StatsModel::statsChanged, this, &StatsGoal::shareChanged);
    connect(dashboard->days(), &StatsDays::changed, this, &StatsGoal::dailyGoalChanged);
}

void StatsGoal::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (m_app)
        connect(m_app, &AppModel::selectedLevelChanged, this, &StatsGoal::titleChanged);
    Q_EMIT titleChanged();
}

QString StatsGoal::title() const
{
    return stats::tr(QT_TRANSLATE_NOOP("StatsPage", "JLPT %1 goal"))
        .arg(m_app ? m_app->selectedLevel() : QString());
}

int StatsGoal::learnedPercent() const
{
    return m_dashboard->learnedPercent();
}

double StatsGoal::share() const
{
    return stats::goalShare(learnedPercent());
}

int StatsGoal::dailyGoal() const
{
    return m_app ? m_app->streak().dailyGoal() : 0;
}

void StatsGoal::setDailyGoal(int goal)
{
    // Emits nothing here: dailyGoalChanged is raised by the day lists' changed signal.
    if (m_app)
        m_app->streak().setDailyGoal(goal);
}

} // namespace tanviro
