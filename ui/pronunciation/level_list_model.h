#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The input levels of the take being recorded, oldest first, at most
// `capacity` of them, with each bar's height. An append inserts one row (and
// removes the oldest past the capacity), so the waveform builds one bar per
// level rather than all of them again. GUI thread only.
class LevelListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the practice card")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The width of the bars side by side.
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY countChanged)

public:
    enum Role { LevelRole = Qt::UserRole + 1, BarHeightRole };

    explicit LevelListModel(int capacity, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_levels.size()); }
    qreal contentWidth() const;
    const QList<double> &levels() const { return m_levels; }

    void append(double level);
    void clear();

Q_SIGNALS:
    void countChanged();

private:
    int m_capacity;
    QList<double> m_levels;
};

} // namespace tanviro
