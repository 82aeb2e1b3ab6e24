/*
 * Merges a device's push in a fixed order: card states first, then the new review logs replayed on
 * top, then the reply. A state or review takes effect when it is later than the stored
 * `updatedMs`, and reading the reply last lets it include what this push changed.
 */
#include "sync/sync_push.h"

#include "sync/review_step.h"

#include <algorithm>

namespace tanviro::service {

SyncPushResponse applySyncPush(ProgressStore &progress, qint64 accountId, const SyncPushRequest &request,
                               qint64 nowMs)
{
    for (const CardSyncDTO &update : request.localCardUpdates) {
        const CardRow incoming = CardRow::fromRecord(update);
        const std::optional<CardRow> stored = progress.card(accountId, incoming.itemKey);
        // On equal times the stored state stays, so repeating a push does not mark the card as
        // changed again.
        if (!stored || incoming.updatedMs > stored->updatedMs)
            progress.putCard(accountId, incoming, nowMs);
    }

    struct Accepted
    {
        // Points into `request.newLogs`, which outlives this list.
        const SyncReviewLog *log;
        int grade;
    };
    std::vector<Accepted> accepted;
    for (const SyncReviewLog &log : request.newLogs) {
        const std::optional<int> grade = gradeOf(log.rating);
        if (!grade)
            continue; // a grade the service does not know is not taken
        if (progress.addLog(accountId, log))
            accepted.push_back({&log, *grade});
    }
    // Reviews at 1000 and 2000 may arrive in reverse. Unsorted, the later would be applied first
    // and the earlier then skipped as old.
    std::stable_sort(accepted.begin(), accepted.end(), [](const Accepted &a, const Accepted &b) {
        return a.log->reviewedAt < b.log->reviewedAt;
    });
    for (const Accepted &entry : accepted) {
        const qint64 reviewedMs = entry.log->reviewedAt.toMSecsSinceEpoch();
        const std::optional<CardRow> stored = progress.card(accountId, entry.log->itemKey);
        // A card state pushed along with its own review already includes it: both carry the same
        // time, so the review is not counted twice.
        if (stored && reviewedMs <= stored->updatedMs)
            continue;
        if (const std::optional<CardRow> next =
                reviewStep(stored, entry.log->itemKey, entry.grade, reviewedMs))
            progress.putCard(accountId, *next, nowMs);
    }

    const std::optional<qint64> since = request.lastSyncedAt
                                            ? std::optional<qint64>(request.lastSyncedAt->toMSecsSinceEpoch())
                                            : std::nullopt;
    SyncPushResponse response;
    response.serverTime = QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC);
    // Counts newly stored logs, including those that left their card unchanged.
    response.logsAccepted = static_cast<qint64>(accepted.size());
    for (const CardRow &card : progress.cardsChangedAfter(accountId, since))
        response.updatedCards.push_back(card.toRecord());
    response.deletedCards = progress.deletedAfter(accountId, since);
    response.sessionActive = true;
    return response;
}

} // namespace tanviro::service
