// The saved notebook's list over the real store with 1k and 10k items of the
// three kinds: a chip change (to one kind and back to all) and the list's
// update after a note edit (the store's write, then the model's comparison of
// its rows, which must change one row and reset nothing).
#include "scaled_model.h"

#include "saved/saved_notebook_model.h"
#include "stores/saved_items_store.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace tanviro;

namespace {

// `n` items, a third of each kind, each saved a second after the previous one.
std::vector<SavedItemDTO> savedNotebookItems(int n, const QDateTime &start)
{
    static const QString kinds[] = {QStringLiteral("vocab"), QStringLiteral("kanji"),
                                    QStringLiteral("grammar")};
    std::vector<SavedItemDTO> records;
    records.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QString kind = kinds[i % 3];
        const QString key = QString::number(i);
        records.push_back(SavedItemDTO{
            kind + QLatin1Char(':') + key, kind, key, QStringLiteral("食べる%1").arg(i),
            QStringLiteral("たべる"), QStringLiteral("ăn, dùng bữa"), QStringLiteral("N5"),
            i % 4 == 0 ? std::optional<QString>(QStringLiteral("ghi chú")) : std::nullopt, start.addSecs(i)});
    }
    return records;
}

struct SavedNotebookWorld
{
    explicit SavedNotebookWorld(int items) : scaled(1000)
    {
        scaled.model->savedItems().merge(savedNotebookItems(items, scaled.clock.now().addDays(-30)));
        notebook.setApp(scaled.model.get());
        QObject::connect(&notebook, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&notebook, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             changedRows += to.row() - from.row() + 1;
                         });
    }

    bench::ScaledModel scaled;
    SavedNotebookModel notebook;
    int resets = 0;
    int changedRows = 0;
};

void BM_SavedNotebookChip(benchmark::State &state)
{
    SavedNotebookWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.notebook.setChip(1);
        world.notebook.setChip(0);
        benchmark::DoNotOptimize(world.notebook.detailItem());
    }
    if (world.notebook.rowCount() != state.range(0))
        state.SkipWithError("the notebook does not show every item");
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SavedNotebookChip)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SavedNotebookNoteEdit(benchmark::State &state)
{
    SavedNotebookWorld world(static_cast<int>(state.range(0)));
    SavedItemsStore &store = world.scaled.model->savedItems();
    const QString id = world.notebook.shown().at(world.notebook.rowCount() / 2).id();
    const QString notes[] = {QStringLiteral("một"), QStringLiteral("hai")};
    int edits = 0;
    world.changedRows = 0;
    for (auto _ : state) {
        store.setNote(id, notes[edits % 2]);
        ++edits;
    }
    if (world.resets != 0 || world.changedRows != edits)
        state.SkipWithError("a note edit changed more than its row");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SavedNotebookNoteEdit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
