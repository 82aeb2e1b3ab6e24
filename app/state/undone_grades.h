#pragma once

#include "records/sync.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>
#include <vector>

namespace tanviro {

// The grades the learner took back on this computer: for each card, the time
// its undo put the vault's copy back at. A synced state of such a card that
// is no newer than the undo is older than that copy: the undone grade itself,
// coming back in the reply to a push sent before the undo. The vault would
// take it all the same over a copy that holds no review (what the undo of a
// new card's grade leaves), so the reply's states pass through here first.
// An undo counts for the learner and progress of its time only. Any thread.
class UndoneGrades
{
public:
    // Whose progress an undo belongs to: a sign-in, a sign-out or a reset makes another owner.
    struct Owner
    {
        quint64 session = 0;
        quint64 progress = 0;
        friend bool operator==(const Owner &, const Owner &) = default;
    };

    // Records the undo of the card's grade, before the undo writes the vault:
    // from then on no reply's state that it supersedes reaches the vault.
    void record(const QString &itemKey, const QDateTime &undoneAt, const Owner &owner);

    // Whether an undo of `owner`'s supersedes a synced state of the card
    // stamped `updatedAt`: one stamped later than the undo still counts.
    bool supersedes(const QString &itemKey, const QDateTime &updatedAt, const Owner &owner) const;
    // Runs `store` with the states of `cards` that no undo of `owner`'s
    // supersedes, while no undo can be recorded: one given meanwhile waits,
    // so its vault write comes after what `store` writes.
    void storeNewer(std::vector<CardSyncDTO> cards, const Owner &owner,
                    const std::function<void(std::vector<CardSyncDTO>)> &store);

private:
    struct Undo
    {
        QDateTime at;
        Owner owner;
    };

    bool supersedesLocked(const QString &itemKey, const QDateTime &updatedAt, const Owner &owner) const;

    mutable QMutex m_mutex;
    QHash<QString, Undo> m_undos; // by item key
};

} // namespace tanviro
