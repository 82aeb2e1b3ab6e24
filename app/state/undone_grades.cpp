#include "state/undone_grades.h"

#include <QMutexLocker>

namespace tanviro {

void UndoneGrades::record(const QString &itemKey, const QDateTime &undoneAt, const Owner &owner)
{
    const QMutexLocker lock(&m_mutex);
    // Another owner's undos never count again.
    m_undos.removeIf([&owner](const auto &undo) { return undo.value().owner != owner; });
    m_undos.insert(itemKey, Undo{undoneAt, owner});
}

bool UndoneGrades::supersedes(const QString &itemKey, const QDateTime &updatedAt, const Owner &owner) const
{
    const QMutexLocker lock(&m_mutex);
    return supersedesLocked(itemKey, updatedAt, owner);
}

void UndoneGrades::storeNewer(std::vector<CardSyncDTO> cards, const Owner &owner,
                              const std::function<void(std::vector<CardSyncDTO>)> &store)
{
    const QMutexLocker lock(&m_mutex);
    std::erase_if(cards, [&](const CardSyncDTO &card) {
        return supersedesLocked(card.itemKey, card.updatedAt, owner);
    });
    store(std::move(cards));
}

bool UndoneGrades::supersedesLocked(const QString &itemKey, const QDateTime &updatedAt,
                                    const Owner &owner) const
{
    const auto undo = m_undos.constFind(itemKey);
    // As the vault judges a copy that holds a review: the same time keeps the copy.
    return undo != m_undos.cend() && undo->owner == owner && updatedAt <= undo->at;
}

} // namespace tanviro
