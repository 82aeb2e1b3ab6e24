/*
 * Paths are built purely as text, from three base folders put through one layout, so both
 * factories give the same tree and differ only in its roots.
 */
#include "platform/files/app_paths.h"

#include <QStandardPaths>

namespace tanviro {

namespace {

QString join(const QString &dir, const QString &name)
{
    return dir + QLatin1Char('/') + name;
}

// For example, under("/tmp/t") passes "/tmp/t/data" as data, giving "/tmp/t/data/tanviro" as
// supportDir and "/tmp/t/data/tanviro/documents" as documentsDir. supportDir must be set before
// the two folders that are joined to it.
AppPaths layout(const QString &data, const QString &cache, const QString &config)
{
    AppPaths paths;
    paths.supportDir = join(data, QStringLiteral("tanviro"));
    paths.documentsDir = join(paths.supportDir, QStringLiteral("documents"));
    paths.cacheDir = join(cache, QStringLiteral("tanviro"));
    paths.sharedDir = join(paths.supportDir, QStringLiteral("shared"));
    paths.configDir = join(config, QStringLiteral("tanviro"));
    return paths;
}

} // namespace

AppPaths AppPaths::standard()
{
    // The generic locations carry no organisation or application name, so the "tanviro" folder
    // that layout adds is the only one.
    return layout(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                  QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                  QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

AppPaths AppPaths::under(const QString &root)
{
    return layout(join(root, QStringLiteral("data")), join(root, QStringLiteral("cache")),
                  join(root, QStringLiteral("config")));
}

QString AppPaths::settingsFile() const
{
    return join(configDir, QStringLiteral("settings.json"));
}

QString AppPaths::pendingSyncFile() const
{
    return join(supportDir, QStringLiteral("pending_sync.json"));
}

QString AppPaths::reviewCacheFile() const
{
    return join(supportDir, QStringLiteral("review_cache.json"));
}

QString AppPaths::vaultFile() const
{
    return join(supportDir, QStringLiteral("user_vault.sqlite"));
}

} // namespace tanviro
