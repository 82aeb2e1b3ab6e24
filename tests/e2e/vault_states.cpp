/*
 * Gathers the vault items that carry a review time into a map, and converts such maps to a JSON
 * array and back. The map key is not written out: statesFromJson rebuilds it from each entry, so
 * it must join type and key as reviewedVaultStates does.
 */
#include "vault_states.h"

#include "bridge/core_bridge.h"

namespace tanviro::e2e {

QMap<QString, VaultItemState> reviewedVaultStates()
{
    QMap<QString, VaultItemState> states;
    if (!CoreBridge::vaultReady())
        return states;
    const auto items = CoreBridge::vaultAll();
    // A read without a value gives the same empty map as a closed vault.
    if (!items)
        return states;
    for (const VaultItemState &item : items.value()) {
        if (item.lastReviewUnix)
            states.insert(item.itemType + QLatin1Char(':') + item.itemKey, item);
    }
    return states;
}

nlohmann::json statesToJson(const QMap<QString, VaultItemState> &states)
{
    nlohmann::json list = nlohmann::json::array();
    for (const VaultItemState &state : states)
        list.push_back(state.toJson());
    return list;
}

QMap<QString, VaultItemState> statesFromJson(const nlohmann::json &value)
{
    QMap<QString, VaultItemState> states;
    for (const nlohmann::json &entry : value) {
        const VaultItemState state = VaultItemState::fromJson(entry);
        states.insert(state.itemType + QLatin1Char(':') + state.itemKey, state);
    }
    return states;
}

} // namespace tanviro::e2e
