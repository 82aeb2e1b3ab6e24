/*
 * Builds descriptions of single card operations for a batch, making no vault call itself. Each
 * factory goes through one helper that sets the kind and the two key fields, and upsert and apply
 * then add their payload.
 */
#include "bridge/vault_batch.h"

namespace tanviro {

namespace {

VaultOperation operationOn(VaultOperation::Kind kind, const VaultItemId &id)
{
    VaultOperation operation;
    operation.kind = kind;
    operation.itemType = id.itemType;
    operation.itemKey = id.itemKey;
    return operation;
}

} // namespace

VaultOperation VaultOperation::upsert(const Card &card)
{
    // The key is derived from the card, so the two can't name different items.
    VaultOperation operation = operationOn(Kind::upsert, VaultItemId::of(card));
    operation.card = card;
    return operation;
}

VaultOperation VaultOperation::apply(const VaultItemId &id, const CardSyncDTO &state)
{
    VaultOperation operation = operationOn(Kind::apply, id);
    operation.synced = state;
    return operation;
}

VaultOperation VaultOperation::remove(const VaultItemId &id)
{
    return operationOn(Kind::remove, id);
}

VaultOperation VaultOperation::state(const VaultItemId &id)
{
    return operationOn(Kind::state, id);
}

} // namespace tanviro
