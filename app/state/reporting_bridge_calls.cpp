#include "state/reporting_bridge_calls.h"

#include "platform/files/file_problems.h"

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
    if (m_vaultTakesWrites)
        m_problems.reportWrite(m_vaultFile, reviewed.ok() ? FileWrite::done()
                                                          : FileWrite::failed(reviewed.error().message));
    return reviewed;
}

BridgeResult<FsrsNextState> ReportingBridgeCalls::calculateFsrs(Rating rating, const MemoryState &memory,
                                                                const QDateTime &now)
{
    return m_inner.calculateFsrs(rating, memory, now);
}

BridgeResult<bool> ReportingBridgeCalls::vaultUpsert(const Card &card)
{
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
    return m_inner.vaultApply(itemType, itemKey, state);
}

BridgeResult<bool> ReportingBridgeCalls::vaultDelete(const QString &itemType, const QString &itemKey)
{
    return m_inner.vaultDelete(itemType, itemKey);
}

} // namespace tanviro
