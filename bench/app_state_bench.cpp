// The app state's costs that grow with the learner's data: hydrating a
// 300-card deck against a vault of 1k and 10k items, the progress figures over
// such a vault (listed and counted on the vault's thread), and queueing a
// review behind 1k and 10k waiting logs.
#include "scaled_model.h"

#include "state/app_model.h"
#include "stores/sync_store.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tanviro;

using bench::ScaledModel;

QList<Card> deckOf300(const QDateTime &now)
{
    QList<Card> cards;
    for (int i = 0; i < 300; ++i) {
        Card card;
        card.itemKey = QStringLiteral("vocab:%1").arg(i * 3); // existing vocabulary keys
        card.expression = QStringLiteral("term %1").arg(i * 3);
        card.level = QStringLiteral("N5");
        card.memory = MemoryState::fresh(now);
        cards.append(card);
    }
    return cards;
}

void BM_HydrateDeck300(benchmark::State &state)
{
    ScaledModel scaled(state.range(0));
    const QList<Card> deck = deckOf300(scaled.clock.now());
    for (auto _ : state) {
        auto hydrating = scaled.model->hydrateDeck(deck);
        benchmark::DoNotOptimize(QCoro::waitFor(hydrating));
    }
}
BENCHMARK(BM_HydrateDeck300)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ProgressStats(benchmark::State &state)
{
    ScaledModel scaled(state.range(0));
    for (auto _ : state) {
        auto counting = scaled.model->progressStats(std::nullopt, std::nullopt);
        benchmark::DoNotOptimize(QCoro::waitFor(counting));
    }
}
BENCHMARK(BM_ProgressStats)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EnqueueBehindWaitingLogs(benchmark::State &state)
{
    QTemporaryDir dir;
    InMemorySettingsStore settings;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("pending_sync.json"));
    const QDateTime at = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    // The waiting logs are written at once, then read as at launch.
    nlohmann::json logs = nlohmann::json::array();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        const SyncReviewLog log(QStringLiteral("ID-%1").arg(i), QStringLiteral("vocab:%1").arg(i),
                                Rating::good, at);
        logs.push_back(nlohmann::json(log.toJson(DateStrategy::secondsSince1970)));
    }
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(QByteArray::fromStdString(logs.dump()));
    out.close();
    SyncStore store(file, settings);
    auto loading = store.load();
    QCoro::waitFor(loading);
    for (auto _ : state) {
        auto queueing = store.enqueue(QStringLiteral("vocab:x"), Rating::good, at);
        QCoro::waitFor(queueing);
    }
}
BENCHMARK(BM_EnqueueBehindWaitingLogs)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
