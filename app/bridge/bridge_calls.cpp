/*
 * Gives a study session a virtual interface to the vault and the scheduler, with one
 * implementation that hands its arguments to CoreBridge and returns the result unchanged.
 */
#include "bridge/bridge_calls.h"

#include "bridge/core_bridge.h"

namespace tanviro {

namespace {

// Holds no state of its own: the ready flag and the write count belong to CoreBridge, so calls
// made here and direct calls to CoreBridge see the same values.
class LiveBridgeCalls final : public BridgeCalls
{
public:
    bool vaultReady() const override { return CoreBridge::vaultReady(); }
    BridgeResult<FsrsNextState> vaultReview(const Card &card, Rating rating, const QDateTime &now) override
    {
        return CoreBridge::vaultReview(card, rating, now);
    }
    BridgeResult<FsrsNextState> calculateFsrs(Rating rating, const MemoryState &memory,
                                              const QDateTime &now) override
    {
        return CoreBridge::calculateFsrs(rating, memory, now);
    }
    BridgeResult<bool> vaultUpsert(const Card &card) override { return CoreBridge::vaultUpsert(card); }
    BridgeResult<std::optional<VaultItemState>> vaultState(const QString &itemType,
                                                           const QString &itemKey) override
    {
        return CoreBridge::vaultState(itemType, itemKey);
    }
    BridgeResult<bool> vaultApply(const QString &itemType, const QString &itemKey,
                                  const CardSyncDTO &state) override
    {
        return CoreBridge::vaultApply(itemType, itemKey, state);
    }
    BridgeResult<bool> vaultDelete(const QString &itemType, const QString &itemKey) override
    {
        return CoreBridge::vaultDelete(itemType, itemKey);
    }
};

} // namespace

BridgeCalls &BridgeCalls::live()
{
    // Built on the first call, which C++ makes safe across threads, and kept until the program
    // exits, so callers may hold the reference.
    static LiveBridgeCalls calls;
    return calls;
}

} // namespace tanviro
