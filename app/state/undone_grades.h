#pragma once

#include "records/sync.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <vector>

namespace tanviro {

// The grades the learner took back on this computer whose review logs may
// still reach the service: the log a push had taken when the undo came
// (answered, failed or still out). The service stamps the state a log makes
// with the log's review time, the grade's own instant, so a synced state of
// such a card stamped with that time (to the second, as the vault keeps it)
// is the undone grade coming back, and is left out: the vault would take it
// all the same over a copy that holds no review (what the undo of a new
// card's grade leaves). Every other state of the card (another device's
// review, earlier or later, a grade given here after the undo) goes on to the
// vault, whose later-wins rule decides. A log the undo takes back from the
// queue before any push carried it brings nothing back: its grade is
// forgotten here. An undo counts for the learner and progress of its time
// only. Any thread.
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

    // Records the undo of the card's grade reviewed at `reviewedAt`, before
    // the undo writes the vault: from then on no reply brings that grade back.
    void record(const QString &itemKey, const QDateTime &reviewedAt, const Owner &owner);
    // The undone grade's log left the queue before any push carried it: no
    // reply can bring that grade back.
    void forget(const QString &itemKey, const QDateTime &reviewedAt, const Owner &owner);

    // Whether a synced state of the card stamped `updatedAt` is a grade of
    // `owner`'s that was undone here, coming back.
    bool supersedes(const QString &itemKey, const QDateTime &updatedAt, const Owner &owner) const;
    // Runs `store` with the states of `cards` that bring back no undone grade
    // of `owner`'s, while no undo can be recorded: one given meanwhile waits,
    // so its vault write comes after what `store` writes.
    void storeOthers(std::vector<CardSyncDTO> cards, const Owner &owner,
                     const std::function<void(std::vector<CardSyncDTO>)> &store);

private:
    bool supersedesLocked(const QString &itemKey, const QDateTime &updatedAt, const Owner &owner) const;

    mutable QMutex m_mutex;
    // The owner of every undo kept: another owner's undos never count again.
    Owner m_owner;
    // By item key, the undone grades' review times in seconds since 1970, as
    // the vault stamps a review.
    QHash<QString, QList<qint64>> m_undos;
};

} // namespace tanviro
