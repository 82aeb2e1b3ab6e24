#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tanviro {

// The tiles a game lays out (karuta's table, one column of kanji connect):
// each with its identifier, its texts, an optional image and how it looks
// now. A deal replaces the list; a change of look updates its rows only.
// Rows may share a key, so delegates go by row. GUI thread only.
class GameTileList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a game's tiles come from its model")

public:
    // How a tile looks: untouched, grabbed right, grabbed wrong, dimmed
    // beside a grabbed one, selected, or selected in a wrong pair.
    enum Look { Plain, Right, Wrong, Dimmed, Selected, Flash };
    Q_ENUM(Look)

    enum Role { KeyRole = Qt::UserRole + 1, TextRole, ReadingRole, ImageUrlRole, LookRole };

    struct Tile
    {
        QString key;
        QString text;
        QString reading; // empty: no reading line
        QUrl imageUrl;   // empty: no image
        Look look = Plain;
    };

    explicit GameTileList(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Tile> &tiles() const { return m_tiles; }
    void setTiles(QList<Tile> tiles);
    // Gives every row the look the function chooses for it.
    void restyle(const std::function<Look(int row)> &lookOf);

private:
    QList<Tile> m_tiles;
};

} // namespace tanviro
