#include "study/study_stats_model.h"

#include "state/app_model.h"
#include "study/stats_rules.h"
#include "study/streak_follow.h"

namespace tanviro {

StudyStatsModel::StudyStatsModel(QObject *parent) : QObject(parent) {}

StudyStatsModel::~StudyStatsModel() = default;

void StudyStatsModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    study::followStreak(m_app.data(), app, this, &StudyStatsModel::streakChanged);
    m_app = app;
    if (m_app) {
        // Not at the level change itself: the figure changes once the new
        // level's load has published its deck or found nothing.
        connect(m_app, &AppModel::dueQueueChanged, this, &StudyStatsModel::updateDueCount);
        connect(m_app, &AppModel::deckLoadsSettled, this, &StudyStatsModel::updateDueCount);
    }
    Q_EMIT appChanged();
    updateDueCount();
    Q_EMIT deckChanged();
    Q_EMIT streakChanged();
}

void StudyStatsModel::updateDueCount()
{
    // The deck kept from the level before counts nothing under a level whose
    // load found nothing, as it starts nothing there.
    const bool counts = m_app && (m_app->deckOfSelectedLevel() || m_app->deckLoading());
    const int count = counts ? m_app->deckCount() : 0;
    if (m_dueCount == count)
        return;
    m_dueCount = count;
    Q_EMIT deckChanged();
}

int StudyStatsModel::todayCount() const
{
    return m_app ? m_app->streak().todayCount() : 0;
}

int StudyStatsModel::streak() const
{
    return m_app ? m_app->streak().streak() : 0;
}

QString StudyStatsModel::goalText() const
{
    return m_app ? study::goalText(todayCount(), m_app->streak().dailyGoal()) : QString();
}

double StudyStatsModel::goalFraction() const
{
    return m_app ? study::goalFraction(todayCount(), m_app->streak().dailyGoal()) : 0;
}

QList<double> StudyStatsModel::forecastHeights() const
{
    return study::forecastBarHeights(m_forecast, chartHeight);
}

QString StudyStatsModel::forecastLabel() const
{
    return study::forecastLabel(m_forecast);
}

void StudyStatsModel::refresh()
{
    [[maybe_unused]] auto task = takeSnapshot();
}

QCoro::Task<void> StudyStatsModel::takeSnapshot()
{
    QPointer<StudyStatsModel> self(this);
    if (!m_app)
        co_return;
    auto counting = m_app->progressStats(std::nullopt, std::nullopt);
    const ProgressStats stats = co_await counting;
    if (!self)
        co_return;
    m_learned = stats.learned;
    m_forecast = stats.dueForecast;
    Q_EMIT snapshotChanged();
}

} // namespace tanviro
