#pragma once

#include "writing/writing_rules.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tanviro {

// The kanji grid of the writing screen: the entries the search keeps, in
// list order, each with its first reading and whether it is the current
// kanji. Tiles are told apart by their position, since a list may hold a
// character twice. GUI thread only.
class WriterTiles : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the writing screen's grid")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ChRole = Qt::UserRole + 1, ReadingRole, MarkedRole };

    explicit WriterTiles(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_entries.size()); }
    // The entry of the tile at `row`; none past the end.
    std::optional<writing::WriterKanji> entry(int row) const;

    // The shown entries, replaced whole.
    void show(QList<writing::WriterKanji> entries, const QString &current);
    // The current kanji's character (empty: none); only the marks change.
    void mark(const QString &current);

Q_SIGNALS:
    void countChanged();

private:
    QList<writing::WriterKanji> m_entries;
    QString m_current;
};

} // namespace tanviro
