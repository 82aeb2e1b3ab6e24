#pragma once

#include "bridge/bridge_calls.h"

namespace tanviro {

class FileProblems;

// A bridge that tells the file problems how the vault takes reviews: a review
// the vault refuses (a full disk) is a failed write of the vault's file, the
// next one it stores a write that succeeds again. A vault that takes no
// writes at all (opened read-only) tells nothing: no write of it can succeed
// in this run, and its banner says so. Everything else goes to the bridge
// underneath unchanged. Any thread, as the bridge underneath.
class ReportingBridgeCalls final : public BridgeCalls
{
public:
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

private:
    BridgeCalls &m_inner;
    FileProblems &m_problems;
    QString m_vaultFile;
    bool m_vaultTakesWrites;
};

} // namespace tanviro
