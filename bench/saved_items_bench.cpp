// The saved-items notebook at scale: one toggle (both files written, the
// search entries rebuilt) and one merge of the service's whole list, for
// notebooks of 1k and 10k items.
#include "platform/desktop/search_index.h"
#include "platform/time/clock.h"
#include "stores/saved_items_store.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

using tanviro::ManualClock;
using tanviro::SavedItemDTO;
using tanviro::SavedItemsStore;
using tanviro::SearchIndex;

QDateTime start()
{
    return QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
}

// `n` distinct words, each saved a second after the previous one.
std::vector<SavedItemDTO> words(int n, int offset = 0)
{
    std::vector<SavedItemDTO> records;
    records.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QString key = QString::number(offset + i);
        records.push_back(SavedItemDTO{
            QStringLiteral("vocab:") + key, QStringLiteral("vocab"), key, QStringLiteral("食べる%1").arg(i),
            QStringLiteral("たべる"), QStringLiteral("ăn, dùng bữa"), QStringLiteral("N5"),
            i % 3 == 0 ? std::optional<QString>(QStringLiteral("ghi chú")) : std::nullopt,
            start().addSecs(offset + i)});
    }
    return records;
}

void BM_SavedToggle(benchmark::State &state)
{
    QTemporaryDir dir;
    ManualClock clock(start().addDays(1));
    SearchIndex index;
    SavedItemsStore store(clock, dir.path(), &index);
    store.merge(words(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Saved, then removed again: two changes, each writing and reindexing.
        store.toggle(SavedItemsStore::Kind::kanji, QStringLiteral("食"), QStringLiteral("食"), {}, {}, {});
        store.toggle(SavedItemsStore::Kind::kanji, QStringLiteral("食"), QStringLiteral("食"), {}, {}, {});
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SavedToggle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SavedMerge(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    // Half the pull is held locally already, half is new.
    const std::vector<SavedItemDTO> local = words(n);
    const std::vector<SavedItemDTO> pulled = words(n, n / 2);
    QTemporaryDir dir;
    ManualClock clock(start().addDays(1));
    SearchIndex index;
    for (auto _ : state) {
        state.PauseTiming();
        SavedItemsStore store(clock, dir.path(), &index);
        store.merge(local);
        state.ResumeTiming();
        store.merge(pulled);
        state.PauseTiming();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SavedMerge)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
