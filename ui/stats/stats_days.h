#pragma once

#include "stats/stats_rules.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;

// The dashboard's day lists: the activity chart over the chosen period and
// the twelve-week heatmap, read from the streak store's day counters at every
// call, so nothing here is cached. GUI thread only.
class StatsDays : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by StatsModel.")
    Q_PROPERTY(int periodDays READ periodDays WRITE setPeriodDays NOTIFY periodDaysChanged)
    Q_PROPERTY(int todayCount READ todayCount NOTIFY changed)
    Q_PROPERTY(QVariantList activityBars READ activityBars NOTIFY changed)
    Q_PROPERTY(int activitySpacing READ activitySpacing NOTIFY changed)
    Q_PROPERTY(int activityTotal READ activityTotal NOTIFY changed)
    Q_PROPERTY(QString activityAverage READ activityAverage NOTIFY changed)
    Q_PROPERTY(QVariantList heatCells READ heatCells NOTIFY changed)
    Q_PROPERTY(int heatTotal READ heatTotal NOTIFY changed)
    Q_PROPERTY(QVariantList heatLegend READ heatLegend CONSTANT)

public:
    // The heatmap's days: twelve weeks.
    static constexpr int heatmapSpan = 84;

    explicit StatsDays(QObject *parent = nullptr);

    // Follows the application's streak store: every change of its figures
    // emits `changed`.
    void setApp(AppModel *app);
    // Days the activity chart covers; 14 when the dashboard opens.
    int periodDays() const { return m_periodDays; }
    void setPeriodDays(int days);

    // Today's count from today's day counter, read at every call.
    int todayCount() const;
    QVariantList activityBars() const;
    int activitySpacing() const;
    int activityTotal() const;
    QString activityAverage() const;
    QVariantList heatCells() const;
    int heatTotal() const;
    QVariantList heatLegend() const;

    // The stored counts of the last `days` days, oldest first; empty without
    // an application.
    QList<stats::DayCount> dayCounts(int days) const;
    // The counters are read again (a refresh ran).
    void reread() { Q_EMIT changed(); }

Q_SIGNALS:
    void periodDaysChanged();
    void changed();

private:
    QPointer<AppModel> m_app;
    int m_periodDays = 14;
};

} // namespace tanviro
