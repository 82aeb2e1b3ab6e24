#pragma once

#include "worksheet/worksheet_rules.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The worksheet's page list: one row per page, with its number (from 1),
// its characters joined by " · " and how many there are; the shown page's
// row is marked. Rows have the roles item (number, characters, count),
// itemId (the page's index as text), marked and row. GUI thread only.
class WorksheetPageList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the worksheet")

public:
    enum Role { ItemRole = Qt::UserRole + 1, IdRole, MarkedRole, RowRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // New pages: the rows are made anew.
    void setPages(const std::vector<worksheet::Kanjis> &pages);
    // Another shown page: only the two rows whose mark changes are told.
    void setMarked(int page);

private:
    struct PageRow
    {
        QString characters;
        int count = 0;
    };
    QList<PageRow> m_rows;
    int m_marked = 0;
};

} // namespace tanviro
