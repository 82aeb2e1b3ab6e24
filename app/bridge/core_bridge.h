#pragma once

#include "bridge/bridge_records.h"
#include "bridge/core_bridge_error.h"
#include "models/card.h"
#include "models/rating.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tanviro {

struct CardSyncDTO;

// The application's only way into the core library: one synchronous
// operation per use of the C interface. Each turns application values into the
// C arguments, calls the library on the caller's thread, reads the JSON
// envelope into a typed value and releases the returned text exactly once.
// Nothing throws, retries or falls back: every operation gives its value or a
// CoreBridgeError, and the caller decides what a failure means. The vault
// calls serialise inside the library, so any thread may call.
namespace CoreBridge {

// Whether the vault was opened in this process; set by a successful
// initializeVault, never cleared. Written once at start-up on the GUI thread.
bool vaultReady();

// How many calls that may write the vault (reviews, insertions, synced
// states, deletions, batches, openings) have returned in this process. A
// listing of the vault taken while the count was n is current while it still
// is n. Any thread.
quint64 vaultWrites();

// Opens the vault at `path`; the library's success text on success.
BridgeResult<QString> initializeVault(const QString &path);

// One FSRS step stored nowhere. Whether the memory counts is decided by its
// last review; elapsed days are (now - last review) / 86400, or 0.
BridgeResult<FsrsNextState> calculateFsrs(Rating rating, const MemoryState &memory, const QDateTime &now);

// Reviews the card in the vault (inserting it first when missing) and stores
// the new state there. A card it has to insert with a blank term or level
// gets the item key as term and "N5" as level.
BridgeResult<FsrsNextState> vaultReview(const Card &card, Rating rating, const QDateTime &now);

// Inserts the card unless the vault has it; true when inserted. A blank term
// or level is replaced as by vaultReview.
BridgeResult<bool> vaultUpsert(const Card &card);

// Cards due at `now`, in the library's order. limit 0 means no limit.
BridgeResult<QList<VaultItemState>> vaultDue(const std::optional<QString> &level,
                                             const std::optional<QString> &itemType, quint32 limit,
                                             const QDateTime &now);

// Every card of the vault, in the library's due order: the cards due by the
// last second the vault's dates can hold.
BridgeResult<QList<VaultItemState>> vaultAll();

// Writes a synced state unless the vault's copy is as new or newer; true when written.
BridgeResult<bool> vaultApply(const QString &itemType, const QString &itemKey, const CardSyncDTO &state);

// Deletes the card; true when one was deleted.
BridgeResult<bool> vaultDelete(const QString &itemType, const QString &itemKey);

// The vault's copy of one card, or none when the vault has no such card.
BridgeResult<std::optional<VaultItemState>> vaultState(const QString &itemType, const QString &itemKey);

// Conjugation of a verb, or none when the library does not conjugate it.
BridgeResult<std::optional<ConjugationResult>> conjugate(const QString &expression, const QString &reading,
                                                         const QStringList &pos);

// The synced-state text handed to tanviro_vault_apply. Throws
// std::invalid_argument when the state holds a number JSON cannot write
// (not finite); vaultApply then answers decoding "synced state json".
QByteArray syncedStateJson(const CardSyncDTO &state);

// Reads one envelope text. Exposed for tests of the decoding rules.
namespace envelope {
BridgeResult<FsrsNextState> readFsrsNextState(const QByteArray &text);
BridgeResult<std::optional<ConjugationResult>> readConjugation(const QByteArray &text);
} // namespace envelope

} // namespace CoreBridge
} // namespace tanviro
