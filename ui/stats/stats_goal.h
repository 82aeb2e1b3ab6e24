#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;
class StatsModel;

// The sidebar's goal panel: the learned share of the shown statistics as the
// goal of the selected level, and the streak store's daily card goal, which
// it saves at once when set. GUI thread only.
class StatsGoal : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by StatsModel.")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(int learnedPercent READ learnedPercent NOTIFY shareChanged)
    Q_PROPERTY(double share READ share NOTIFY shareChanged)
    Q_PROPERTY(int dailyGoal READ dailyGoal WRITE setDailyGoal NOTIFY dailyGoalChanged)

public:
    // Follows the figures of `dashboard`, which owns the panel.
    explicit StatsGoal(StatsModel *dashboard);

    // Follows the application's selected level.
    void setApp(AppModel *app);
    QString title() const;
    int learnedPercent() const;
    // The bar's share: 0 to 1, full above 100 %.
    double share() const;
    int dailyGoal() const;
    void setDailyGoal(int goal);

Q_SIGNALS:
    void titleChanged();
    void shareChanged();
    // Also when the streak store's day counters are read again.
    void dailyGoalChanged();

private:
    StatsModel *m_dashboard;
    QPointer<AppModel> m_app;
};

} // namespace tanviro
