#pragma once

#include "stores/exam_result.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tanviro {

class AppModel;

// The dashboard's exam figures: the best percent of each level and the
// newest results, read from the exam history by the dashboard's refresh, and
// the exam page's key figures over them. GUI thread only.
class StatsExams : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by StatsModel.")
    Q_PROPERTY(QVariantList columns READ columns NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QVariantList kpis READ kpis NOTIFY pageChanged)

public:
    // The newest results kept.
    static constexpr int recentCount = 15;

    explicit StatsExams(QObject *parent = nullptr);

    // Follows the application's selected level and its wrong-answer book,
    // which the exam page's figures read.
    void setApp(AppModel *app);

    // Best percent per level that has a result, N5 to N1.
    const QList<QPair<QString, int>> &examBest() const { return m_best; }
    // The newest results, newest first.
    const QList<ExamResult> &examRecent() const { return m_recent; }
    // The summary's columns, one per best percent.
    QVariantList columns() const;
    int count() const { return static_cast<int>(m_recent.size()); }
    // The history's rows, newest first.
    QVariantList rows() const;
    // The exam page's three key figures at the selected level.
    QVariantList kpis() const;

    // Reads both from the exam history and keeps them, unless `current` says
    // the refresh that asked was overtaken (checked after every read). Gives
    // whether they were kept.
    QCoro::Task<bool> load(std::function<bool()> current);

Q_SIGNALS:
    void changed();
    void pageChanged();

private:
    QPointer<AppModel> m_app;
    QList<QPair<QString, int>> m_best;
    QList<ExamResult> m_recent;
};

} // namespace tanviro
