#pragma once

#include "bridge/bridge_calls.h"

#include <QHash>
#include <QMutex>

namespace tanviro {

class FileProblems;

// A bridge that tells the file problems how the vault takes reviews, and
// keeps the reviews it refused until they are written. A review the vault
// refuses (a full disk) is a failed write of the vault's file, unless the
// vault never takes cards of its type (a lesson's collocation or word pair):
// that refusal tells nothing and waits for nothing. A failed write
// counts as done again once every refused review has reached the vault: by a
// later write of the same card (a review, or the apply or deletion of an
// undo) or by writeRefusedAgain. A vault that takes no writes at all (opened
// read-only) tells nothing: no write of it can succeed in this run, and its
// banner says so. Everything else goes to the bridge underneath unchanged.
// Any thread, as the bridge underneath.
class ReportingBridgeCalls final : public BridgeCalls
{
public:
    // Item key -> the number of its latest refused review.
    using Refusals = QHash<QString, quint64>;

    // `inner` and `problems` must outlive this bridge.
    ReportingBridgeCalls(BridgeCalls &inner, FileProblems &problems, QString vaultFile,
                         bool vaultTakesWrites = true);

    bool vaultReady() const override;
    BridgeResult<FsrsNextState> vaultReview(const Card &card, Rating rating, const QDateTime &now) override;
    BridgeResult<FsrsNextState> calculateFsrs(Rating rating, const MemoryState &memory,
                                              const QDateTime &now) override;
    BridgeResult<bool> vaultUpsert(const Card &card) override;
    BridgeResult<std::optional<VaultItemState>> vaultState(const QString &itemType,
                                                           const QString &itemKey) override;
    BridgeResult<bool> vaultApply(const QString &itemType, const QString &itemKey,
                                  const CardSyncDTO &state) override;
    BridgeResult<bool> vaultDelete(const QString &itemType, const QString &itemKey) override;

    // The cards whose latest review the vault refused, with no write of them since.
    Refusals refusedReviews() const;
    // Cards about to leave the vault (deleted elsewhere): their refused
    // reviews no longer wait, so no later write puts them back.
    void forget(const QStringList &itemKeys);
    // Writes the memories of the refused reviews into the vault through its
    // apply, stamped `now`: `memories` (the cards' memories since those
    // reviews) holds what `refused` (read before them) named. A card refused
    // again since is left for the next call. A card whose memory is not given
    // or holds no review, or whose vault copy holds a later review, is left as
    // the vault has it and no longer waits. A write the vault refuses again
    // keeps its card waiting and the vault's file failing.
    void writeRefusedAgain(const Refusals &refused, const QHash<QString, MemoryState> &memories,
                           const QDateTime &now);

private:
    // The card was written in the vault after its refused review: it no
    // longer waits; the vault's file is told written once nothing waits.
    void written(const QString &itemKey);
    // Whether the vault's copy of the card holds a review later than `memory`'s.
    bool isLaterInVault(const VaultItemId &id, const MemoryState &memory);

    BridgeCalls &m_inner;
    FileProblems &m_problems;
    QString m_vaultFile;
    bool m_vaultTakesWrites;
    mutable QMutex m_mutex; // guards the two below
    Refusals m_refused;
    quint64 m_refusals = 0;
};

} // namespace tanviro
