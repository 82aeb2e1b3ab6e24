// A signed-out application over a copy of a scale vault, for the benchmarks of
// the application layer and the screens' models.
#pragma once

#include "scale_vault.h"

#include "api/tanviro_api.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "state/app_model.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tanviro::bench {

struct ScaledModel
{
    // `prepare` may write the application's files (the review cache, ...)
    // before the model opens them.
    explicit ScaledModel(std::int64_t items, const std::function<void(const AppPaths &)> &prepare = {})
    {
        paths = AppPaths::under(dir.path());
        QDir().mkpath(paths.supportDir);
        QFile::copy(QString::fromStdString(scale_vault(items)), paths.vaultFile());
        if (prepare)
            prepare(paths);
        api = std::make_unique<TanviroAPI>(QUrl(QStringLiteral("http://127.0.0.1:9/api/v1")));
        model = std::make_unique<AppModel>(AppModel::Environment{paths, settings, clock, vault, std::nullopt,
                                                                 api.get(), nullptr, QString()});
    }

    QTemporaryDir dir;
    AppPaths paths;
    InMemorySettingsStore settings;
    ManualClock clock{QDateTime::fromSecsSinceEpoch(static_cast<qint64>(SCALE_NOW), Qt::UTC)};
    InMemorySessionVault vault;
    std::unique_ptr<TanviroAPI> api;
    std::unique_ptr<AppModel> model;
};

} // namespace tanviro::bench
