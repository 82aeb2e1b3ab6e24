#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class StatsModel;

// The dashboard sidebar's lists: the time ranges with the cards reviewed in
// each, and the skills with their figures, the shown one selected. Read from
// the dashboard at every call. GUI thread only.
class StatsSidebarRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by StatsModel.")
    Q_PROPERTY(QVariantList rangeRows READ rangeRows NOTIFY rangesChanged)
    Q_PROPERTY(QVariantList skillLinks READ skillLinks NOTIFY skillLinksChanged)

public:
    // Follows the figures of `dashboard`, which owns the rows.
    explicit StatsSidebarRows(StatsModel *dashboard);

    QVariantList rangeRows() const;
    QVariantList skillLinks() const;

Q_SIGNALS:
    void rangesChanged();
    void skillLinksChanged();

private:
    StatsModel *m_dashboard;
};

} // namespace tanviro
