// A signed-out application whose study deck came from a loopback service,
// for the benchmarks of the screens' models over decks of a given size.
#pragma once

#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "state/app_model.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <memory>

namespace tanviro::bench {

struct ServedDeckModel
{
    // `words` is the vocabulary search's reply (bench::vocabDeck); the
    // service has no kanji and no grammar. The deck is loaded before the
    // constructor returns.
    explicit ServedDeckModel(const QByteArray &words)
    {
        fake.answerJson("GET", "/api/v1/vocab/search", words);
        fake.answerJson("GET", "/api/v1/kanji/search", "[]");
        fake.answerJson("GET", "/api/v1/grammar/search", "[]");
        api = std::make_unique<TanviroAPI>(fake.url());
        model = std::make_unique<AppModel>(AppModel::Environment{AppPaths::under(dir.path()), settings, clock,
                                                                 vault, std::nullopt, api.get(), nullptr,
                                                                 QString()});
        auto loading = model->loadDeck();
        QCoro::waitFor(loading);
    }

    QTemporaryDir dir;
    InMemorySettingsStore settings;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    InMemorySessionVault vault;
    testing::FakeService fake;
    std::unique_ptr<TanviroAPI> api;
    std::unique_ptr<AppModel> model;
};

} // namespace tanviro::bench
