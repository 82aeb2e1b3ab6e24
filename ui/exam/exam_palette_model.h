#pragma once

#include "stores/exam_store.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The question palette's cells: one row per question of the exam with its
// number (from 1), its state (ExamStore::CellState as a number), whether it
// is flagged and whether it is the question on screen. It follows the store:
// a new set of questions resets it; an answer, a flag, a move or a phase
// change updates only the cells whose values changed. GUI thread only.
class ExamPaletteModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ExamScreenModel.")

public:
    enum Role { NumberRole = Qt::UserRole + 1, StateRole, FlaggedRole, CurrentRole };

    // `store` must outlive the model.
    explicit ExamPaletteModel(ExamStore &store, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Cell
    {
        ExamStore::CellState state = ExamStore::CellState::unanswered;
        bool flagged = false;
        bool current = false;
        friend bool operator==(const Cell &, const Cell &) = default;
    };

    Cell cellAt(int index) const;
    void rebuild();
    void refresh();

    ExamStore &m_store;
    QList<Cell> m_cells;
};

} // namespace tanviro
