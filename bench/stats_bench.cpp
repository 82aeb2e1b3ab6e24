// The Progress dashboard over one and five years of steady study (and over
// 10,000 and 40,000 items): a vault and a review cache of ten items a day, and
// a day counter for every day. A refresh reads the cache and passes the
// vault, so it grows with the items, as does a skill switch, which counts the
// listing the refresh took again; both list and count on the vault's thread,
// so the longest time the GUI thread is kept from its event loop
// (gui_blocked_max_ms) should stay short at any size. The activity and
// heatmap lists read a fixed number of day counters, so they should not grow.
#include "gui_block_meter.h"
#include "scaled_model.h"

#include "stats/item_explorer_model.h"
#include "stats/stats_days.h"
#include "stats/stats_model.h"
#include "stores/streak_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

using namespace tanviro;

namespace {

constexpr int statsItemsPerDay = 10;

// The review cache holds one card per vault item.
void writeStatsCache(const AppPaths &paths, std::int64_t items, const QDateTime &now)
{
    QDir().mkpath(QFileInfo(paths.reviewCacheFile()).absolutePath());
    nlohmann::json cards = nlohmann::json::array();
    for (std::int64_t i = 0; i < items; ++i) {
        Card card;
        card.itemKey = QStringLiteral("vocab:%1").arg(i);
        card.expression = QStringLiteral("語%1").arg(i);
        card.level = QStringLiteral("N5");
        card.glossI18n = {{QStringLiteral("en"), QStringLiteral("word %1").arg(i)}};
        card.memory = MemoryState::fresh(now);
        cards.push_back(card.toJson(DateStrategy::secondsSince1970));
    }
    QFile cache(paths.reviewCacheFile());
    cache.open(QIODevice::WriteOnly);
    cache.write(QByteArray::fromStdString(cards.dump()));
}

struct StatsWorld
{
    explicit StatsWorld(std::int64_t items)
        : scaled(items, [items](const AppPaths &paths) {
              writeStatsCache(paths, items,
                              QDateTime::fromSecsSinceEpoch(static_cast<qint64>(bench::SCALE_NOW), Qt::UTC));
          })
    {
        AppModel &model = *scaled.model;
        const QDateTime now = scaled.clock.now();
        for (std::int64_t day = 0; day < items / statsItemsPerDay; ++day) {
            const QString key = model.streak().dayKey(now.addDays(-day));
            scaled.settings.setInteger(QLatin1String(StreakStore::dailyCardsPrefix) + key, statsItemsPerDay);
        }
        stats.setApp(&model);
    }

    bench::ScaledModel scaled;
    StatsModel stats;
};

void BM_StatsRefresh(benchmark::State &state)
{
    StatsWorld world(state.range(0));
    bench::GuiBlockMeter meter;
    for (auto _ : state) {
        meter.start();
        auto refreshing = world.stats.refresh();
        QCoro::waitFor(refreshing);
        meter.stop();
        benchmark::DoNotOptimize(world.stats.stats().total);
    }
    if (world.stats.stats().total < state.range(0))
        state.SkipWithError("the vault was not read");
    meter.report(state);
}
BENCHMARK(BM_StatsRefresh)->Arg(3650)->Arg(10000)->Arg(18250)->Arg(40000)->Unit(benchmark::kMillisecond);

// A click on the vocabulary skill and back to the overview, after a refresh,
// with the skill page's item explorer following the figures.
void BM_StatsSkillSwitch(benchmark::State &state)
{
    StatsWorld world(state.range(0));
    auto refreshing = world.stats.refresh();
    QCoro::waitFor(refreshing);
    ItemExplorerModel explorer;
    explorer.setStats(&world.stats);
    bench::GuiBlockMeter meter;
    for (auto _ : state) {
        meter.start();
        for (const QString &skill : {QStringLiteral("vocab"), QStringLiteral("all")}) {
            // The figures may be ready before the call returns.
            QSignalSpy counted(&world.stats, &StatsModel::statsChanged);
            world.stats.selectSkill(skill);
            while (counted.isEmpty())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        meter.stop();
    }
    if (world.stats.stats().total < state.range(0))
        state.SkipWithError("the vault was not read");
    meter.report(state);
}
BENCHMARK(BM_StatsSkillSwitch)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_StatsDayLists(benchmark::State &state)
{
    StatsWorld world(state.range(0));
    world.stats.days()->setPeriodDays(84);
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.stats.days()->activityBars());
        benchmark::DoNotOptimize(world.stats.days()->heatCells());
    }
    if (world.stats.days()->heatTotal() != 84 * statsItemsPerDay)
        state.SkipWithError("the day counters were not read");
}
BENCHMARK(BM_StatsDayLists)->Arg(3650)->Arg(18250)->Unit(benchmark::kMicrosecond);

} // namespace
