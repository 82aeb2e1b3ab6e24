// The reviewed cards of the process's vault, and their exchange as JSON
// between the test and the second-device program.
#pragma once

#include "bridge/bridge_records.h"

#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

namespace tanviro::e2e {

// Every card of the open vault that has been reviewed, by item key
// "<type>:<key>"; empty when no vault is open.
QMap<QString, VaultItemState> reviewedVaultStates();

nlohmann::json statesToJson(const QMap<QString, VaultItemState> &states);
QMap<QString, VaultItemState> statesFromJson(const nlohmann::json &value);

} // namespace tanviro::e2e
