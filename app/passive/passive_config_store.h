#pragma once

#include "passive/passive_config.h"

#include <QString>

namespace tanviro {

class SettingsStore;

// Keeps the passive settings in the settings store, under "tanviro_passive_config"
// as the record's compact JSON text, and announces every save
// (PassiveNotices::configChanged, emitted before save returns). GUI thread.
namespace PassiveConfigStore {

inline constexpr const char *key = "tanviro_passive_config";

// The stored record, or the defaults when nothing is stored, the stored value
// is not a text, or its JSON does not read (PassiveConfig::fromJson). Never
// changes what is stored.
PassiveConfig load(const SettingsStore &settings);
// Stores the record and announces the change.
void save(const PassiveConfig &config, SettingsStore &settings);

} // namespace PassiveConfigStore
} // namespace tanviro
