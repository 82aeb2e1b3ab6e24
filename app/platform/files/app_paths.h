#pragma once

#include <QString>

namespace tanviro {

// Where the application keeps its files. Linux stand-ins for the folders the
// application expects: its support folder, its documents, its caches, the
// folder shared with helper processes, and the folder of its settings file.
struct AppPaths
{
    QString supportDir;   // <data>/tanviro
    QString documentsDir; // <data>/tanviro/documents
    QString cacheDir;     // <cache>/tanviro
    QString sharedDir;    // <data>/tanviro/shared
    QString configDir;    // <config>/tanviro

    // The user's standard folders (QStandardPaths). Creates nothing.
    static AppPaths standard();
    // The same layout under one root folder (tests, portable runs).
    static AppPaths under(const QString &root);

    QString settingsFile() const;    // <config>/tanviro/settings.json
    QString reviewCacheFile() const; // <data>/tanviro/review_cache.json
    QString vaultFile() const;       // <data>/tanviro/user_vault.sqlite
    QString pendingSyncFile() const; // <data>/tanviro/pending_sync.json
};

} // namespace tanviro
