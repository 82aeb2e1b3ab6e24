#pragma once

#include "bridge/bridge_records.h"
#include "bridge/core_bridge_error.h"
#include "models/card.h"
#include "models/rating.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tanviro {

struct CardSyncDTO;

// The bridge operations a study session needs, behind one small interface so
// that a session can run against a library that fails. live() forwards to
// CoreBridge; tests install their own.
class BridgeCalls
{
public:
    virtual ~BridgeCalls() = default;

    virtual bool vaultReady() const = 0;
    virtual BridgeResult<FsrsNextState> vaultReview(const Card &card, Rating rating,
                                                    const QDateTime &now) = 0;
    virtual BridgeResult<FsrsNextState> calculateFsrs(Rating rating, const MemoryState &memory,
                                                      const QDateTime &now) = 0;
    virtual BridgeResult<bool> vaultUpsert(const Card &card) = 0;
    virtual BridgeResult<std::optional<VaultItemState>> vaultState(const QString &itemType,
                                                                   const QString &itemKey) = 0;
    virtual BridgeResult<bool> vaultApply(const QString &itemType, const QString &itemKey,
                                          const CardSyncDTO &state) = 0;
    virtual BridgeResult<bool> vaultDelete(const QString &itemType, const QString &itemKey) = 0;

    // The real core library through CoreBridge; one shared instance.
    static BridgeCalls &live();
};

} // namespace tanviro
