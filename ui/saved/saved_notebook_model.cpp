#include "saved/saved_notebook_model.h"

#include "async/free_elsewhere.h"
#include "platform/time/clock.h"
#include "saved/saved_notebook_rules.h"
#include "state/app_model.h"
#include "stores/saved_items_store.h"
#include "stores/study_store.h"
#include "study/card_speaker.h"
#include "study/study_session_host.h"

#include <algorithm>

namespace tanviro {

namespace {

// Whether two items are surely one: the same kind and the very same key text,
// as an item the store kept holds it (no text is read).
bool sameHeldKey(const SavedItem &a, const SavedItem &b)
{
    return a.kind == b.kind && a.key.constData() == b.key.constData() && a.key.size() == b.key.size();
}

} // namespace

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
    freeElsewhere(std::exchange(m_rows, savedItemsOfChip(m_all, m_chip)));
    endResetModel();
    indexRows();
    remark(markedBefore);
    Q_EMIT shownChanged();
}

void SavedNotebookModel::refresh()
{
    const QString markedBefore = markedId();
    // The lists replaced here are freed off the GUI thread: a large notebook's
    // old rows are the only holders of their items.
    freeElsewhere(std::exchange(m_all, m_app ? m_app->savedItems().items() : QList<SavedItem>{}));
    m_counts = savedChipCounts(m_all);
    const QList<SavedItem> target = savedItemsOfChip(m_all, m_chip);
    const RowUpdatePlan plan = planRowUpdate(
        m_rows.size(), rowsBefore(target), [&](qsizetype i, qsizetype j) { return m_rows[i] == target[j]; },
        maxRowSteps);
    if (plan.reorder) {
        // Only a reordering store gets here.
        beginResetModel();
        m_rows = target;
        endResetModel();
    } else {
        // Step by step the rows become the target's from the front: until
        // then they are the target's up to the step and the old ones after it
        // (rowAt), so nothing is copied or shifted on the way.
        m_marking = markedBefore;
        m_update = {&target, 0, 0};
        for (const RowUpdatePlan::Step &step : plan.steps) {
            m_update.from += step.row - m_update.done;
            m_update.done = step.row;
            if (step.kind == RowUpdatePlan::Step::Kind::remove) {
                beginRemoveRows({}, step.row, step.row + step.count - 1);
                m_update.from += step.count;
                endRemoveRows();
            } else {
                beginInsertRows({}, step.row, step.row + step.count - 1);
                m_update.done += step.count;
                endInsertRows();
            }
        }
        m_update = {};
        freeElsewhere(std::exchange(m_rows, target));
        m_marking.reset();
        for (const auto &[first, last] : plan.changed)
            Q_EMIT dataChanged(index(first), index(last));
        // Rows inserted or removed above a row move it: its number changes.
        if (const int last = int(m_rows.size()) - 1; plan.firstMoved <= last)
            Q_EMIT dataChanged(index(plan.firstMoved), index(last), {IndexRole});
    }
    indexRows();
    remark(markedBefore);
    Q_EMIT countsChanged();
    Q_EMIT shownChanged();
}

void SavedNotebookModel::indexRows()
{
    freeElsewhere(std::exchange(m_rowIndex, QtConcurrent::run([rows = m_rows] {
                                    RowIndex index;
                                    index.reserve(rows.size());
                                    for (qsizetype row = 0; row < rows.size(); ++row)
                                        index.insert(rows[row].itemKey(), row);
                                    return index;
                                })));
}

QList<qsizetype> SavedNotebookModel::rowsBefore(const QList<SavedItem> &target) const
{
    // An item the store kept is found where the walk through the rows has
    // got to; only the others (new, changed or past rows that went) are
    // looked up, so a change costs in proportion to what changed.
    QList<qsizetype> fromRows(target.size(), -1);
    if (m_rows.isEmpty())
        return fromRows; // (and no index has been made yet)
    // Plain pointers: an unoptimised build would call the lists' operators
    // at every row.
    qsizetype *from = fromRows.data();
    const SavedItem *rows = m_rows.constData();
    const SavedItem *items = target.constData();
    std::optional<RowIndex> index;
    qsizetype next = 0;
    for (qsizetype j = 0; j < target.size(); ++j) {
        if (next < m_rows.size() && sameHeldKey(rows[next], items[j])) {
            from[j] = next++;
            continue;
        }
        if (!index)
            index = m_rowIndex.result();
        from[j] = index->value(items[j].itemKey(), -1);
        next = std::max(next, from[j] + 1);
    }
    return fromRows;
}

const SavedItem &SavedNotebookModel::rowAt(int row) const
{
    if (!m_update.target)
        return m_rows[row];
    return row < m_update.done ? m_update.target->at(row) : m_rows[m_update.from + (row - m_update.done)];
}

int SavedNotebookModel::rowTotal() const
{
    if (!m_update.target)
        return int(m_rows.size());
    return int(m_update.done + (m_rows.size() - m_update.from));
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
        if (m_rows[row].hasId(markedBefore) || m_rows[row].hasId(markedNow))
            Q_EMIT dataChanged(index(row), index(row), {MarkedRole});
}

int SavedNotebookModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowTotal();
}

QVariant SavedNotebookModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowTotal())
        return {};
    const auto &item = rowAt(index.row());
    switch (role) {
    case ItemRole:
        return itemOf(item);
    case IdRole:
        return item.id();
    case MarkedRole:
        // While the rows change, the mark stays where it was; it moves once they have.
        return m_marking ? item.hasId(*m_marking) : index.row() == highlightedRow();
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
    QVariantList chips;
    for (int chip = 0; chip < savedChipCount; ++chip)
        chips.append(QVariantMap{
            {"index", chip}, {"title", savedChipTitle(chip)}, {"count", m_counts[std::size_t(chip)]}});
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
