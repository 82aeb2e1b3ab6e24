#pragma once

#include <QString>

#include <optional>

namespace tanviro {

// The colour-theme preference of the learner.
enum class ThemePref { system, light, dark };

// "system", "light" or "dark".
QString themePrefRawValue(ThemePref pref);
// Exactly the three raw values; anything else gives none.
std::optional<ThemePref> themePrefFromRawValue(const QString &raw);
// The theme the service keeps for an account: "light" and "fuji" are light,
// "dark" and "fuji-dark" dark, anything else (letter case counts) system.
ThemePref themePrefFromServerValue(const QString &value);

// The state of the last synchronisation.
enum class SyncStatus { idle, syncing, synced, error };

// "idle", "syncing", "synced" or "error".
QString syncStatusRawValue(SyncStatus status);
std::optional<SyncStatus> syncStatusFromRawValue(const QString &raw);

} // namespace tanviro
