/*
 * Keeps undone grades as review seconds by item key, for one owner at a time, behind one mutex.
 * Each public method takes that mutex, and supersedesLocked relies on its caller holding it. The
 * mutex is not recursive, so a `store` callback that calls back into the same object would
 * deadlock.
 */
#include "state/undone_grades.h"

#include <QMutexLocker>

namespace tanviro {

void UndoneGrades::record(const QString &itemKey, const QDateTime &reviewedAt, const Owner &owner)
{
    const QMutexLocker lock(&m_mutex);
    if (owner != m_owner) {
        m_undos.clear();
        m_owner = owner;
    }
    // Whole seconds: 08:00:01.250 is kept as 08:00:01. The same second recorded twice is held
    // twice, and forget takes out one.
    m_undos[itemKey].append(reviewedAt.toSecsSinceEpoch());
}

void UndoneGrades::forget(const QString &itemKey, const QDateTime &reviewedAt, const Owner &owner)
{
    const QMutexLocker lock(&m_mutex);
    const auto undos = m_undos.find(itemKey);
    if (owner != m_owner || undos == m_undos.end())
        return;
    undos->removeOne(reviewedAt.toSecsSinceEpoch());
    if (undos->isEmpty())
        m_undos.erase(undos);
}

bool UndoneGrades::supersedes(const QString &itemKey, const QDateTime &updatedAt, const Owner &owner) const
{
    const QMutexLocker lock(&m_mutex);
    return supersedesLocked(itemKey, updatedAt, owner);
}

void UndoneGrades::storeOthers(std::vector<CardSyncDTO> cards, const Owner &owner,
                               const std::function<void(std::vector<CardSyncDTO>)> &store)
{
    const QMutexLocker lock(&m_mutex);
    std::erase_if(cards, [&](const CardSyncDTO &card) {
        return supersedesLocked(card.itemKey, card.updatedAt, owner);
    });
    // Still under the lock, and called even when no card is left.
    store(std::move(cards));
}

bool UndoneGrades::supersedesLocked(const QString &itemKey, const QDateTime &updatedAt,
                                    const Owner &owner) const
{
    return owner == m_owner && m_undos.value(itemKey).contains(updatedAt.toSecsSinceEpoch());
}

} // namespace tanviro
