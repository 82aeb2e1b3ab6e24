#include "saved/saved_notebook_model.h"

#include "platform/time/clock.h"
#include "saved/saved_notebook_rules.h"
#include "state/app_model.h"
#include "stores/saved_items_store.h"
#include "stores/study_store.h"
#include "study/card_speaker.h"
#include "study/study_session_host.h"

#include <QSet>

#include <algorithm>

namespace tanviro {

SavedNotebookModel::SavedNotebookModel(QObject *parent) : QAbstractListModel(parent) {}

void SavedNotebookModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    if (m_app)
        disconnect(&m_app->savedItems(), nullptr, this, nullptr);
    m_app = app;
    if (m_app)
        connect(&m_app->savedItems(), &SavedItemsStore::itemsChanged, this, &SavedNotebookModel::refresh);
    Q_EMIT appChanged();
    refresh();
}

void SavedNotebookModel::setChip(int chip)
{
    if (chip < 0 || chip >= savedChipCount || chip == m_chip)
        return;
    // Another chip shows another list: the rows are made anew (the chosen id
    // is the model's, so the choice stays).
    const QString markedBefore = markedId();
    m_chip = chip;
    beginResetModel();
    m_rows = savedItemsOfChip(m_all, m_chip);
    endResetModel();
    remark(markedBefore);
    Q_EMIT shownChanged();
}

void SavedNotebookModel::refresh()
{
    const QString markedBefore = markedId();
    m_all = m_app ? m_app->savedItems().items() : QList<SavedItem>{};
    const auto target = savedItemsOfChip(m_all, m_chip);

    QSet<QString> targetIds;
    targetIds.reserve(target.size());
    for (const auto &item : target)
        targetIds.insert(item.id());
    // The first row whose number changed: the rows below it are told their
    // new numbers, which name them.
    int firstMoved = int(m_rows.size());
    // Rows gone from the store, a run of neighbours at a time, from the end.
    for (int last = int(m_rows.size()) - 1; last >= 0; --last) {
        if (targetIds.contains(m_rows[last].id()))
            continue;
        int first = last;
        while (first > 0 && !targetIds.contains(m_rows[first - 1].id()))
            --first;
        firstMoved = first;
        beginRemoveRows({}, first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }
    // The store keeps its order, so the rows left are in the target's order
    // and the new items go in between them, a run of neighbours at a time.
    QSet<QString> kept;
    kept.reserve(m_rows.size());
    for (const auto &item : std::as_const(m_rows))
        kept.insert(item.id());
    for (int first = 0; first < target.size(); ++first) {
        if (kept.contains(target[first].id()))
            continue;
        int last = first;
        while (last + 1 < target.size() && !kept.contains(target[last + 1].id()))
            ++last;
        firstMoved = std::min(firstMoved, last + 1);
        beginInsertRows({}, first, last);
        m_rows = m_rows.mid(0, first) + target.mid(first, last - first + 1) + m_rows.mid(first);
        endInsertRows();
        first = last;
    }
    bool ordered = m_rows.size() == target.size();
    for (int row = 0; ordered && row < target.size(); ++row)
        ordered = m_rows[row].id() == target[row].id();
    if (!ordered) {
        // Only a reordering store gets here.
        beginResetModel();
        m_rows = target;
        endResetModel();
    } else {
        for (int row = 0; row < target.size(); ++row) {
            if (m_rows[row] == target[row])
                continue;
            m_rows[row] = target[row];
            Q_EMIT dataChanged(index(row), index(row));
        }
        // Rows inserted or removed above a row move it: its number changes.
        const int last = int(m_rows.size()) - 1;
        if (firstMoved <= last)
            Q_EMIT dataChanged(index(firstMoved), index(last), {IndexRole});
    }
    remark(markedBefore);
    Q_EMIT countsChanged();
    Q_EMIT shownChanged();
}

QString SavedNotebookModel::markedId() const
{
    const int row = highlightedRow();
    return row < 0 ? QString() : m_rows[row].id();
}

void SavedNotebookModel::remark(const QString &markedBefore)
{
    const QString markedNow = markedId();
    if (markedBefore == markedNow)
        return;
    for (int row = 0; row < m_rows.size(); ++row)
        if (const auto id = m_rows[row].id(); id == markedBefore || id == markedNow)
            Q_EMIT dataChanged(index(row), index(row), {MarkedRole});
}

int SavedNotebookModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SavedNotebookModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto &item = m_rows[index.row()];
    switch (role) {
    case ItemRole:
        return itemOf(item);
    case IdRole:
        return item.id();
    case MarkedRole:
        return index.row() == highlightedRow();
    case IndexRole:
        return index.row();
    default:
        return {};
    }
}

QHash<int, QByteArray> SavedNotebookModel::roleNames() const
{
    return {{ItemRole, "item"}, {IdRole, "itemId"}, {MarkedRole, "marked"}, {IndexRole, "row"}};
}

QVariantList SavedNotebookModel::chips() const
{
    const auto counts = savedChipCounts(m_all);
    QVariantList chips;
    for (int chip = 0; chip < savedChipCount; ++chip)
        chips.append(QVariantMap{
            {"index", chip}, {"title", savedChipTitle(chip)}, {"count", counts[std::size_t(chip)]}});
    return chips;
}

QVariantMap SavedNotebookModel::detailItem() const
{
    const auto detail = savedDetailOf(m_rows, m_chosenId);
    return detail.detailRow < 0 ? QVariantMap{} : itemOf(m_rows[detail.detailRow]);
}

int SavedNotebookModel::highlightedRow() const
{
    return savedDetailOf(m_rows, m_chosenId).highlightedRow;
}

QVariantMap SavedNotebookModel::detailCard() const
{
    const auto detail = savedDetailOf(m_rows, m_chosenId);
    if (detail.detailRow < 0 || !m_app)
        return {};
    return StudyStore::cardValue(m_rows[detail.detailRow].card(m_app->clock().now()));
}

CardDeck SavedNotebookModel::rapidDeck() const
{
    if (!m_app)
        return {};
    return CardDeck(savedRapidCards(m_rows, m_app->clock().now()));
}

void SavedNotebookModel::speak(const QString &text) const
{
    if (CardSpeaker *speaker = StudySessionHost::environment().speaker; speaker && !text.isEmpty())
        speaker->speak(text, speechRate);
}

void SavedNotebookModel::select(const QString &id)
{
    const QString markedBefore = markedId();
    m_chosenId = id;
    remark(markedBefore);
    Q_EMIT shownChanged();
}

void SavedNotebookModel::setNote(const QString &id, const QString &note)
{
    if (m_app)
        m_app->savedItems().setNote(id, note);
}

void SavedNotebookModel::unsave(const QString &id)
{
    if (m_app)
        m_app->savedItems().remove(id);
}

QVariantMap SavedNotebookModel::itemOf(const SavedItem &item)
{
    return {{"id", item.id()},
            {"kind", savedKindText(item.kind)},
            {"kindTitle", savedKindTitle(item.kind)},
            {"title", item.title},
            {"subtitle", savedSubtitleLine(item)},
            {"meaning", item.meaning},
            {"level", item.level},
            {"note", item.note.value_or(QString())}};
}

} // namespace tanviro
