/*
 * Serves the worksheet's pages to a list view as flat rows. setPages() boils each page down to its
 * text and count, and data() answers from these rows and the marked index.
 */
#include "worksheet/worksheet_page_list.h"

#include <QVariantMap>

namespace tanviro {

int WorksheetPageList::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WorksheetPageList::data(const QModelIndex &index, int role) const
{
    // Turns away indexes that are out of range, nested or of another model, so at() below stays
    // within the rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PageRow &row = m_rows.at(index.row());
    switch (role) {
    case ItemRole:
        return QVariantMap{{QStringLiteral("number"), index.row() + 1},
                           {QStringLiteral("characters"), row.characters},
                           {QStringLiteral("count"), row.count}};
    case IdRole:
        return QString::number(index.row());
    case MarkedRole:
        return index.row() == m_marked;
    case RowRole:
        return index.row();
    default:
        return {};
    }
}

QHash<int, QByteArray> WorksheetPageList::roleNames() const
{
    return {{ItemRole, "item"}, {IdRole, "itemId"}, {MarkedRole, "marked"}, {RowRole, "row"}};
}

void WorksheetPageList::setPages(const std::vector<worksheet::Kanjis> &pages)
{
    // The reset leaves the mark's index as it was.
    beginResetModel();
    m_rows.clear();
    for (const worksheet::Kanjis &page : pages) {
        QStringList characters;
        for (const KanjiDTO &kanji : page)
            characters.append(kanji.ch);
        m_rows.append({characters.join(QStringLiteral(" · ")), int(page.size())});
    }
    endResetModel();
}

void WorksheetPageList::setMarked(int page)
{
    if (m_marked == page)
        return;
    const int before = m_marked;
    m_marked = page;
    // Either index may lie outside the rows, for instance after setPages() brought fewer pages.
    for (const int row : {before, page}) {
        if (row >= 0 && row < m_rows.size())
            Q_EMIT dataChanged(index(row), index(row), {MarkedRole});
    }
}

} // namespace tanviro
