/*
 * Serves a list of tiles to QML views by role name. setTiles() swaps the list inside a model
 * reset, which makes views drop what they hold, while restyle() keeps the rows and announces just
 * the looks that differ.
 */
#include "games/game_tile_list.h"

namespace tanviro {

int GameTileList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_tiles.size());
}

QVariant GameTileList::data(const QModelIndex &index, int role) const
{
    // Rows out of range and indexes with a parent give an invalid QVariant, so at() below gets a
    // row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tile &tile = m_tiles.at(index.row());
    switch (role) {
    case KeyRole:
        return tile.key;
    case TextRole:
        return tile.text;
    case ReadingRole:
        return tile.reading;
    case ImageUrlRole:
        return tile.imageUrl;
    case LookRole:
        return static_cast<int>(tile.look);
    default:
        return {};
    }
}

QHash<int, QByteArray> GameTileList::roleNames() const
{
    return {{KeyRole, "key"},
            {TextRole, "label"},
            {ReadingRole, "reading"},
            {ImageUrlRole, "imageUrl"},
            {LookRole, "look"}};
}

void GameTileList::setTiles(QList<Tile> tiles)
{
    beginResetModel();
    m_tiles = std::move(tiles);
    endResetModel();
}

void GameTileList::restyle(const std::function<Look(int row)> &lookOf)
{
    for (int row = 0; row < m_tiles.size(); ++row) {
        const Look look = lookOf(row);
        // With looks Plain, Selected, Plain and Plain wanted throughout, just row 1 is announced.
        if (m_tiles[row].look == look)
            continue;
        m_tiles[row].look = look;
        const QModelIndex changed = index(row);
        Q_EMIT dataChanged(changed, changed, {LookRole});
    }
}

} // namespace tanviro
