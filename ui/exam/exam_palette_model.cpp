/*
 * Caches one cell per question and turns the store's signals into model notifications. A new
 * question set goes through rebuild() and a full reset; the other connected signals go through
 * refresh(), which computes each cell again with cellAt() and announces just the rows that differ
 * from the cache. data() answers from the cache, so a store change reaches the views once one of
 * these two has run.
 */
#include "exam/exam_palette_model.h"

namespace tanviro {

ExamPaletteModel::ExamPaletteModel(ExamStore &store, QObject *parent)
    : QAbstractListModel(parent), m_store(store)
{
    connect(&m_store, &ExamStore::questionsChanged, this, &ExamPaletteModel::rebuild);
    for (auto changed : {&ExamStore::answersChanged, &ExamStore::currentIndexChanged,
                         &ExamStore::flaggedChanged, &ExamStore::phaseChanged, &ExamStore::modeChanged})
        connect(&m_store, changed, this, &ExamPaletteModel::refresh);
    // Questions loaded before the model was made send it no signal, so the first fill happens
    // here.
    rebuild();
}

int ExamPaletteModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_cells.size());
}

QVariant ExamPaletteModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Cell &cell = m_cells.at(index.row());
    switch (role) {
    case NumberRole:
        return index.row() + 1;
    case StateRole:
        return static_cast<int>(cell.state);
    case FlaggedRole:
        return cell.flagged;
    case CurrentRole:
        return cell.current;
    default:
        return {};
    }
}

QHash<int, QByteArray> ExamPaletteModel::roleNames() const
{
    return {
        {NumberRole, "number"}, {StateRole, "cellState"}, {FlaggedRole, "flagged"}, {CurrentRole, "current"}};
}

ExamPaletteModel::Cell ExamPaletteModel::cellAt(int index) const
{
    return {m_store.cellState(index), m_store.isFlagged(index), m_store.currentIndex() == index};
}

void ExamPaletteModel::rebuild()
{
    beginResetModel();
    m_cells.clear();
    for (int i = 0; i < m_store.questionTotal(); ++i)
        m_cells.append(cellAt(i));
    endResetModel();
}

void ExamPaletteModel::refresh()
{
    // Each run of neighbouring changed cells is reported once.
    int runStart = -1;
    // `end` is one past the run: a move from row 1 to row 7 closes 1..1 with end 2 and 7..7 with
    // end 8.
    const auto closeRun = [this, &runStart](int end) {
        if (runStart >= 0)
            Q_EMIT dataChanged(index(runStart), index(end - 1));
        runStart = -1;
    };
    for (int i = 0; i < m_cells.size(); ++i) {
        const Cell cell = cellAt(i);
        if (cell == m_cells.at(i)) {
            closeRun(i);
            continue;
        }
        // Stored before the run is reported, so a view that reads data() on dataChanged gets the
        // new value.
        m_cells[i] = cell;
        if (runStart < 0)
            runStart = i;
    }
    // A run that reaches the last row has no unchanged cell after it to close it.
    closeRun(static_cast<int>(m_cells.size()));
}

} // namespace tanviro
