/*
 * Turns the theme preference and the sync status into raw strings and back. Each way back tries
 * its enumerators through the way out, so a spelling is written once and the two directions agree.
 * An enumerator left out of such a loop's list would still get a string but never be found from
 * it.
 */
#include "state/theme_pref.h"

namespace tanviro {

QString themePrefRawValue(ThemePref pref)
{
    switch (pref) {
    case ThemePref::light:
        return QStringLiteral("light");
    case ThemePref::dark:
        return QStringLiteral("dark");
    case ThemePref::system:
        // Leaves the switch for the return below, which therefore also answers a value outside the
        // enumerators.
        break;
    }
    return QStringLiteral("system");
}

std::optional<ThemePref> themePrefFromRawValue(const QString &raw)
{
    for (ThemePref pref : {ThemePref::system, ThemePref::light, ThemePref::dark}) {
        if (themePrefRawValue(pref) == raw)
            return pref;
    }
    return std::nullopt;
}

ThemePref themePrefFromServerValue(const QString &value)
{
    if (value == QLatin1String("light") || value == QLatin1String("fuji"))
        return ThemePref::light;
    if (value == QLatin1String("dark") || value == QLatin1String("fuji-dark"))
        return ThemePref::dark;
    return ThemePref::system;
}

QString syncStatusRawValue(SyncStatus status)
{
    switch (status) {
    case SyncStatus::syncing:
        return QStringLiteral("syncing");
    case SyncStatus::synced:
        return QStringLiteral("synced");
    case SyncStatus::error:
        return QStringLiteral("error");
    case SyncStatus::idle:
        break;
    }
    return QStringLiteral("idle");
}

std::optional<SyncStatus> syncStatusFromRawValue(const QString &raw)
{
    for (SyncStatus status : {SyncStatus::idle, SyncStatus::syncing, SyncStatus::synced, SyncStatus::error}) {
        if (syncStatusRawValue(status) == raw)
            return status;
    }
    return std::nullopt;
}

} // namespace tanviro
