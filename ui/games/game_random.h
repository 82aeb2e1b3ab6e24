#pragma once

#include <QList>
#include <QRandomGenerator>

#include <algorithm>

namespace tanviro::games {

// A uniform shuffle of the whole list on the game's own generator.
template <typename T> void shuffleList(QList<T> &list, QRandomGenerator &random)
{
    std::shuffle(list.begin(), list.end(), random);
}

// A uniformly drawn position in a list of `count` entries (count > 0).
inline int drawIndex(qsizetype count, QRandomGenerator &random)
{
    return static_cast<int>(random.bounded(static_cast<quint32>(count)));
}

} // namespace tanviro::games
