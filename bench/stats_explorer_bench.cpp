// The Progress dashboard's item explorer on the vocabulary page over 1k and
// 10k words (a scale vault of three times as many items of the three kinds):
// one keystroke in its search, one pass over the lower-cased items with at
// most 40 rows built. The ratio of the two sizes is about 10 for a linear filter.
#include "scaled_model.h"

#include "stats/item_explorer_model.h"
#include "stats/stats_model.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

using namespace tanviro;

namespace {

void BM_StatsExplorerSearchKeystroke(benchmark::State &state)
{
    const std::int64_t words = state.range(0);
    bench::ScaledModel scaled(3 * words);
    StatsModel stats;
    stats.setApp(scaled.model.get());
    auto refreshing = stats.refresh();
    QCoro::waitFor(refreshing);
    // The skill's figures are counted on the vault's thread.
    QSignalSpy counted(&stats, &StatsModel::statsChanged);
    stats.selectSkill(QStringLiteral("vocab"));
    while (counted.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ItemExplorerModel explorer;
    explorer.setStats(&stats);
    if (explorer.total() != words) {
        state.SkipWithError("the vault was not read");
        return;
    }
    const QString queries[] = {QStringLiteral("term 1"), QStringLiteral("term 12")};
    std::size_t turn = 0;
    for (auto _ : state) {
        stats.setSkillSearch(queries[turn++ % 2]);
        benchmark::DoNotOptimize(explorer.count());
    }
    state.counters["rows"] = explorer.count();
}
// A fixed count of turns: the vault is read once per run, not once per trial.
BENCHMARK(BM_StatsExplorerSearchKeystroke)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace
