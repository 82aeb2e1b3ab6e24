#pragma once

#include "dictionary/dictionary_rules.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The dictionary's result list as rows, with the row of the selection marked
// active (none when no listed item matches it). Its owner sets the rows; a
// new selection or new meanings for the same list change the rows in place,
// a new list resets. GUI thread only.
class DictionaryRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the dictionary's model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, MeaningRole, LevelRole, ActiveRole };
    Q_ENUM(Role)

    explicit DictionaryRowsModel(QObject *parent = nullptr);

    // `sameList`: the rows stand for the items already shown (only their
    // texts or the active row changed).
    void setRows(QList<dictionary::MasterRow> rows, int activeRow, bool sameList);

    int count() const { return static_cast<int>(m_rows.size()); }
    int activeRow() const { return m_activeRow; }
    const QList<dictionary::MasterRow> &rows() const { return m_rows; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<dictionary::MasterRow> m_rows;
    int m_activeRow = -1;
};

} // namespace tanviro
