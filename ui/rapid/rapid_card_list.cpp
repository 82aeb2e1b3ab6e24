/*
 * Filters the cards of a run by a search text and presents the matches as a list model. m_entries
 * holds the whole deck, and m_rows the positions in it that match m_query. A new deck or query
 * rebuilds m_rows inside a model reset, while a move of the current card only reports the rows it
 * touches. The current position belongs to the run and not to the rows, so it survives both a
 * search and a new deck.
 */
#include "rapid/rapid_card_list.h"

#include "text/search_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace tanviro {

RapidCardList::RapidCardList(QObject *parent) : QAbstractListModel(parent) {}

int RapidCardList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RapidCardList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // A row is not a position: if the search keeps only position 4, row 0 reads entry 4 and is
    // numbered "#5".
    const int position = m_rows.at(index.row());
    const Entry &entry = m_entries.at(position);
    switch (role) {
    case PositionRole:
        return position;
    case NumberRole:
        return QCoreApplication::translate("RapidReview", "#%1").arg(position + 1);
    case ExpressionRole:
        return entry.expression;
    case MeaningRole:
        return entry.meaning;
    case CurrentRole:
        return position == m_current;
    default:
        return {};
    }
}

QHash<int, QByteArray> RapidCardList::roleNames() const
{
    return {{PositionRole, "position"},
            {NumberRole, "number"},
            {ExpressionRole, "expression"},
            {MeaningRole, "meaning"},
            {CurrentRole, "current"}};
}

QString RapidCardList::heading() const
{
    return QCoreApplication::translate("RapidReview", "CARD LIST (%1)").arg(count());
}

void RapidCardList::setCards(const QList<Card> &cards)
{
    QList<Entry> entries;
    entries.reserve(cards.size());
    for (const Card &card : cards)
        entries.append({card.expression, card.meaning, rapid::searchForms(card)});
    beginResetModel();
    m_entries = std::move(entries);
    m_rows.clear();
    rebuild();
    endResetModel();
    Q_EMIT countChanged();
}

void RapidCardList::setQuery(const QString &text)
{
    QString query = searchQuery(text);
    // Texts that reduce to the same query cause no reset, so views keep their state.
    if (query == m_query)
        return;
    m_query = std::move(query);
    const int before = count();
    beginResetModel();
    rebuild();
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void RapidCardList::setCurrent(int position)
{
    if (position == m_current)
        return;
    const int oldRow = rowOf(m_current);
    m_current = position;
    const int newRow = rowOf(m_current);
    // A row is -1 when the search hides that card, or when the position is outside the deck; then
    // there is nothing to report.
    for (int row : {oldRow, newRow}) {
        if (row >= 0)
            Q_EMIT dataChanged(index(row), index(row), {CurrentRole});
    }
}

void RapidCardList::rebuild()
{
    m_rows.clear();
    for (int position = 0; position < m_entries.size(); ++position) {
        if (rapid::matchesQuery(m_entries.at(position).forms, m_query))
            m_rows.append(position);
    }
}

int RapidCardList::rowOf(int position) const
{
    // The binary search relies on rebuild adding positions in ascending order. With rows {1, 4,
    // 6}, position 4 gives row 1, while 5 lands on the 6 and gives -1.
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), position);
    return found != m_rows.end() && *found == position ? static_cast<int>(found - m_rows.begin()) : -1;
}

} // namespace tanviro
