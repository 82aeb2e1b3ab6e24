/*
 * Forwards calls to the bridge underneath and keeps, by card key, the reviews the vault has
 * refused. A refusal stores a new number and reports the vault's file as failing; a later
 * successful review, apply or deletion of the card drops its entry, and an empty map reports the
 * file as written. A retry first takes refusedReviews(), then gathers the memories, then hands
 * both to writeRefusedAgain, which compares numbers to see whether a card moved on meanwhile. The
 * mutex covers the map and its counter, while bridge calls and reports run outside it.
 */
#include "state/reporting_bridge_calls.h"

#include "platform/files/file_problems.h"
#include "records/sync.h"

#include <QMutexLocker>

namespace tanviro {

ReportingBridgeCalls::ReportingBridgeCalls(BridgeCalls &inner, FileProblems &problems, QString vaultFile,
                                           bool vaultTakesWrites)
    : m_inner(inner), m_problems(problems), m_vaultFile(std::move(vaultFile)),
      m_vaultTakesWrites(vaultTakesWrites)
{}

bool ReportingBridgeCalls::vaultReady() const
{
    return m_inner.vaultReady();
}

BridgeResult<FsrsNextState> ReportingBridgeCalls::vaultReview(const Card &card, Rating rating,
                                                              const QDateTime &now)
{
    auto reviewed = m_inner.vaultReview(card, rating, now);
    // Leaving here keeps the map empty for a vault that takes no writes, so a retry finds nothing
    // to do.
    if (!m_vaultTakesWrites)
        return reviewed;
    if (reviewed.ok()) {
        written(card.itemKey);
    } else if (VaultItemId::of(card).typeTakenByVault()) {
        {
            // The lock ends with this inner block, before the problem is reported.
            const QMutexLocker lock(&m_mutex);
            // A card refused as 3 and again as 5 keeps 5, so a retry that read 3 can tell its
            // memory is out of date. Numbers start at 1, which leaves 0 to mean "not waiting".
            m_refused.insert(card.itemKey, ++m_refusals);
        }
        m_problems.reportWrite(m_vaultFile, FileWrite::failed(reviewed.error().message));
    }
    // A card of a type the vault never takes is refused whatever the disk can
    // do: no retry would write it, so it is no failed write. Its memory and
    // review live in the review cache and the queue, as every card's do.
    return reviewed;
}

BridgeResult<FsrsNextState> ReportingBridgeCalls::calculateFsrs(Rating rating, const MemoryState &memory,
                                                                const QDateTime &now)
{
    return m_inner.calculateFsrs(rating, memory, now);
}

BridgeResult<bool> ReportingBridgeCalls::vaultUpsert(const Card &card)
{
    // A success here leaves a refused review of the card waiting.
    return m_inner.vaultUpsert(card);
}

BridgeResult<std::optional<VaultItemState>> ReportingBridgeCalls::vaultState(const QString &itemType,
                                                                             const QString &itemKey)
{
    return m_inner.vaultState(itemType, itemKey);
}

BridgeResult<bool> ReportingBridgeCalls::vaultApply(const QString &itemType, const QString &itemKey,
                                                    const CardSyncDTO &state)
{
    auto applied = m_inner.vaultApply(itemType, itemKey, state);
    // An undo putting back the state before a grade: the vault needs no
    // refused review of the card any more.
    if (applied.ok() && m_vaultTakesWrites)
        written(itemType + QLatin1Char(':') + itemKey);
    return applied;
}

BridgeResult<bool> ReportingBridgeCalls::vaultDelete(const QString &itemType, const QString &itemKey)
{
    auto deleted = m_inner.vaultDelete(itemType, itemKey);
    // The map uses the joined key, so type "a" and key "b" clear the entry "a:b".
    if (deleted.ok() && m_vaultTakesWrites)
        written(itemType + QLatin1Char(':') + itemKey);
    return deleted;
}

ReportingBridgeCalls::Refusals ReportingBridgeCalls::refusedReviews() const
{
    const QMutexLocker lock(&m_mutex);
    return m_refused;
}

void ReportingBridgeCalls::forget(const QStringList &itemKeys)
{
    bool nothingWaits = false;
    {
        const QMutexLocker lock(&m_mutex);
        for (const QString &key : itemKeys)
            m_refused.remove(key);
        // Also true when nothing was waiting before, so an ordinary successful write reports the
        // file as done too.
        nothingWaits = m_refused.isEmpty();
    }
    if (nothingWaits)
        m_problems.reportWrite(m_vaultFile, FileWrite::done());
}

void ReportingBridgeCalls::written(const QString &itemKey)
{
    forget({itemKey});
}

// The caller must have checked that `memory` holds a last review, as it is dereferenced here.
// Equal seconds are not later: 10:00:05 in the vault against 10:00:05.700 gives false, and the
// memory is applied.
bool ReportingBridgeCalls::isLaterInVault(const VaultItemId &id, const MemoryState &memory)
{
    const auto state = m_inner.vaultState(id.itemType, id.itemKey);
    if (!state.ok() || !state.value())
        return false; // unread or missing: the apply writes it
    const std::optional<QDateTime> reviewed = state.value()->memoryState().lastReview;
    // The vault keeps whole seconds.
    return reviewed && reviewed->toSecsSinceEpoch() > memory.lastReview->toSecsSinceEpoch();
}

void ReportingBridgeCalls::writeRefusedAgain(const Refusals &refused,
                                             const QHash<QString, MemoryState> &memories,
                                             const QDateTime &now)
{
    const Refusals waiting = refusedReviews();
    QString failure;
    for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
        // value() gives 0 for a card no longer in the map, which differs from any number given
        // out.
        if (waiting.value(it.key()) != it.value())
            continue; // written since, or refused again: its memory here is not the latest
        const auto memory = memories.constFind(it.key());
        const auto id = VaultItemId::split(it.key());
        // When one of these conditions fails, the card skips the write and goes straight to the
        // removal below.
        if (memory != memories.cend() && id && memory->lastReview && !isLaterInVault(*id, *memory)) {
            const auto applied =
                m_inner.vaultApply(id->itemType, id->itemKey, CardSyncDTO::of(it.key(), *memory, now));
            if (!applied.ok()) {
                failure = applied.error().message;
                // The entry stays for the next retry, and the other cards still get their turn.
                continue;
            }
        }
        const QMutexLocker lock(&m_mutex);
        // Compared again because another thread may have had a review of this card refused during
        // the apply; removing that newer entry would lose it.
        if (m_refused.value(it.key()) == it.value())
            m_refused.remove(it.key());
    }
    if (!failure.isEmpty()) {
        // Several failures make one report, with the message of the last.
        m_problems.reportWrite(m_vaultFile, FileWrite::failed(failure));
        return;
    }
    if (refusedReviews().isEmpty())
        m_problems.reportWrite(m_vaultFile, FileWrite::done());
}

} // namespace tanviro
