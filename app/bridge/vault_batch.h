#pragma once

#include "bridge/bridge_records.h"
#include "bridge/core_bridge_error.h"
#include "models/card.h"
#include "records/sync.h"

#include <QList>
#include <QString>

#include <optional>

namespace tanviro {

// One card operation of a vault batch: what the vault's single calls do for
// one card, run with the others in one transaction of the library.
struct VaultOperation
{
    enum class Kind { upsert, apply, remove, state };

    Kind kind = Kind::state;
    QString itemType;
    QString itemKey;
    Card card;          // upsert: the card as the vault registers it
    CardSyncDTO synced; // apply: the service's state

    // Inserts the card unless the vault has it (a card only a synced state
    // inserted takes its texts); a blank term or level as vaultUpsert replaces it.
    static VaultOperation upsert(const Card &card);
    // The service's state, unless the vault's copy is as new or newer.
    static VaultOperation apply(const VaultItemId &id, const CardSyncDTO &state);
    static VaultOperation remove(const VaultItemId &id);
    // The vault's copy of the card (none when it has none).
    static VaultOperation state(const VaultItemId &id);
};

// What one operation answered: upsert, apply and remove a flag (inserted,
// written, deleted), state the card or none; a refused operation its message.
struct VaultOperationAnswer
{
    bool success = false;
    bool flag = false;
    std::optional<VaultItemState> item;
    QString error;
};

namespace CoreBridge {

// Runs the operations in one transaction of the library and answers each in
// order. One operation's refusal leaves the others to be kept; a failure of
// the library or of the database itself is the error, and nothing was kept.
// Synchronous on the calling thread, like every bridge call.
BridgeResult<QList<VaultOperationAnswer>> vaultBatch(const QList<VaultOperation> &operations);

} // namespace CoreBridge
} // namespace tanviro
