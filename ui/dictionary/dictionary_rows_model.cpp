/*
 * Holds the rows and the active row that the list view reads, and tells views as little as each
 * change needs. setRows() is the one way in: it either replaces the data in place and signals the
 * changed cells, or resets the model. data() then answers by role from the same two members, so
 * both are stored before the signal that makes a view read them.
 */
#include "dictionary/dictionary_rows_model.h"

namespace tanviro {

DictionaryRowsModel::DictionaryRowsModel(QObject *parent) : QAbstractListModel(parent) {}

void DictionaryRowsModel::setRows(QList<dictionary::MasterRow> rows, int activeRow, bool sameList)
{
    // The claim of a same list counts only while the sizes agree; a different length goes through
    // the reset below.
    if (sameList && rows.size() == m_rows.size()) {
        const int before = m_activeRow;
        // Compared before the move, which replaces the old texts.
        const bool textsChanged = rows != m_rows;
        m_rows = std::move(rows);
        m_activeRow = activeRow;
        if (textsChanged && !m_rows.isEmpty()) {
            Q_EMIT dataChanged(index(0), index(count() - 1));
            return;
        }
        // With equal texts, a move from row 2 to row 5 signals those two rows and ActiveRole
        // alone. A side that is -1 is skipped.
        for (int row : {before, activeRow}) {
            if (before != activeRow && row >= 0 && row < count())
                Q_EMIT dataChanged(index(row), index(row), {ActiveRole});
        }
        return;
    }
    const int countBefore = count();
    beginResetModel();
    m_rows = std::move(rows);
    m_activeRow = activeRow;
    endResetModel();
    if (count() != countBefore)
        Q_EMIT countChanged();
}

int DictionaryRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant DictionaryRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const dictionary::MasterRow &row = m_rows.at(index.row());
    switch (role) {
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case MeaningRole:
        return row.meaning;
    case LevelRole:
        return row.level;
    case ActiveRole:
        return index.row() == m_activeRow;
    default:
        return {};
    }
}

QHash<int, QByteArray> DictionaryRowsModel::roleNames() const
{
    return {{TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {MeaningRole, "meaning"},
            {LevelRole, "level"},
            {ActiveRole, "active"}};
}

} // namespace tanviro
