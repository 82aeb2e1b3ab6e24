/*
 * Serves the practice kanji to a view as rows with a character, a first reading and a mark on the
 * current one. Replacing the list resets the model, while moving the mark only reports changed
 * data, so the view can keep its tiles.
 */
#include "writing/writer_tiles.h"

namespace tanviro {

WriterTiles::WriterTiles(QObject *parent) : QAbstractListModel(parent) {}

int WriterTiles::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant WriterTiles::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const writing::WriterKanji &kanji = m_entries.at(index.row());
    switch (role) {
    case ChRole:
        return kanji.ch;
    case ReadingRole:
        // Gives an empty string for a kanji without readings.
        return kanji.hanViet.value(0);
    case MarkedRole:
        return !m_current.isEmpty() && kanji.ch == m_current;
    default:
        return {};
    }
}

QHash<int, QByteArray> WriterTiles::roleNames() const
{
    return {{ChRole, "ch"}, {ReadingRole, "reading"}, {MarkedRole, "marked"}};
}

std::optional<writing::WriterKanji> WriterTiles::entry(int row) const
{
    if (row < 0 || row >= count())
        return std::nullopt;
    return m_entries.at(row);
}

void WriterTiles::show(QList<writing::WriterKanji> entries, const QString &current)
{
    const int before = count();
    beginResetModel();
    m_entries = std::move(entries);
    m_current = current;
    endResetModel();
    // Sent after the reset has ended, so a listener reads the new rows.
    if (before != count())
        Q_EMIT countChanged();
}

void WriterTiles::mark(const QString &current)
{
    if (current == m_current)
        return;
    m_current = current;
    // An empty list has no first or last index to report.
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), {MarkedRole});
}

} // namespace tanviro
