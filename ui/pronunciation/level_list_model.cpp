/*
 * Keeps the newest levels of a waveform, up to a fixed capacity, as list rows with a value and a
 * bar height. Appending to a full list drops the oldest row, so the rows run from oldest to
 * newest. Row changes are announced to views by the begin and end calls around them, and
 * countChanged follows only when the count really differs.
 */
#include "pronunciation/level_list_model.h"

#include "pronunciation/practice_card_rules.h"

namespace tanviro {

LevelListModel::LevelListModel(int capacity, QObject *parent)
    : QAbstractListModel(parent), m_capacity(capacity)
{}

int LevelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LevelListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, out-of-range and child indexes before at(), which requires a row inside the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const double level = m_levels.at(index.row());
    switch (role) {
    case LevelRole:
        return level;
    case BarHeightRole:
        return pronunciation::waveformBarHeight(level);
    default:
        return {};
    }
}

QHash<int, QByteArray> LevelListModel::roleNames() const
{
    return {{LevelRole, "level"}, {BarHeightRole, "barHeight"}};
}

qreal LevelListModel::contentWidth() const
{
    return pronunciation::waveformWidth(count());
}

// With a capacity of 3 and three rows, the new level goes in as row 3 and row 0 is then removed.
// The count is 3 again, so no countChanged is sent. A capacity of zero or less stores nothing.
void LevelListModel::append(double level)
{
    if (m_capacity <= 0)
        return;
    const int row = count();
    const int before = row;
    beginInsertRows(QModelIndex(), row, row);
    m_levels.append(level);
    endInsertRows();
    if (count() > m_capacity) {
        beginRemoveRows(QModelIndex(), 0, 0);
        m_levels.removeFirst();
        endRemoveRows();
    }
    if (count() != before)
        Q_EMIT countChanged();
}

void LevelListModel::clear()
{
    if (m_levels.isEmpty())
        return;
    beginResetModel();
    m_levels.clear();
    endResetModel();
    Q_EMIT countChanged();
}

} // namespace tanviro
