#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;

// The figures of the deck picker's statistics panel. The due count is the
// deck's size, or 0 once the selected level's load has found nothing (the
// deck of the level before stays, but starts nothing); while a load runs it
// keeps the figure it had. Today's count, the streak and the goal follow the
// streak store at once; the learned count and the fourteen-day forecast are
// a snapshot taken by refresh(), which the panel calls each time it comes
// into view; the figures are counted on the vault's thread and come a moment
// later. GUI thread only.
class StudyStatsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(int dueCount READ dueCount NOTIFY deckChanged)
    Q_PROPERTY(int todayCount READ todayCount NOTIFY streakChanged)
    Q_PROPERTY(int streak READ streak NOTIFY streakChanged)
    Q_PROPERTY(QString goalText READ goalText NOTIFY streakChanged)
    Q_PROPERTY(double goalFraction READ goalFraction NOTIFY streakChanged)
    Q_PROPERTY(int learned READ learned NOTIFY snapshotChanged)
    Q_PROPERTY(QList<int> forecast READ forecast NOTIFY snapshotChanged)
    Q_PROPERTY(QList<double> forecastHeights READ forecastHeights NOTIFY snapshotChanged)
    Q_PROPERTY(QString forecastLabel READ forecastLabel NOTIFY snapshotChanged)

public:
    static constexpr double chartHeight = 44;

    explicit StudyStatsModel(QObject *parent = nullptr);
    ~StudyStatsModel() override;

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    int dueCount() const { return m_dueCount; }
    int todayCount() const;
    int streak() const;
    QString goalText() const;
    double goalFraction() const;
    int learned() const { return m_learned; }
    const QList<int> &forecast() const { return m_forecast; }
    QList<double> forecastHeights() const;
    QString forecastLabel() const;

    // Takes the learned count and the forecast from the application state.
    Q_INVOKABLE void refresh();
    // refresh(), awaitable.
    QCoro::Task<void> takeSnapshot();

Q_SIGNALS:
    void appChanged();
    void deckChanged();
    void streakChanged();
    void snapshotChanged();

private:
    void updateDueCount();

    QPointer<AppModel> m_app;
    int m_dueCount = 0;
    int m_learned = 0;
    QList<int> m_forecast = QList<int>(14, 0);
};

} // namespace tanviro
