// The study master list's work per learner action over a deck of 1k and 10k
// cards: one keystroke of search (the rows again, nothing else) and one kind
// chip (the rows again and a session restarted over the listed cards).
#include "served_deck_model.h"
#include "vocab_deck.h"

#include "stores/study_store.h"
#include "study/study_master_list_model.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tanviro;

// The master list over a session of a deck of `cards` words.
struct ListedDeck
{
    explicit ListedDeck(std::int64_t cards) : served(bench::vocabDeck(cards))
    {
        model = served.model.get();
        store = std::make_unique<StudyStore>(served.clock);
        list = std::make_unique<StudyMasterListModel>(*model, *store);
        store->start(model->dueQueue().ordered(served.clock.now()), StudyStore::Mode::flashcard);
    }

    bench::ServedDeckModel served;
    AppModel *model = nullptr;
    std::unique_ptr<StudyStore> store;
    std::unique_ptr<StudyMasterListModel> list;
};

void BM_MasterListSearchKeystroke(benchmark::State &state)
{
    ListedDeck deck(state.range(0));
    const QString queries[] = {QStringLiteral("nghĩa số 1"), QStringLiteral("nghĩa số 12")};
    std::size_t turn = 0;
    for (auto _ : state) {
        deck.list->setSearchText(queries[turn++ % 2]);
        benchmark::DoNotOptimize(deck.list->count());
    }
}
// A fixed count of turns: the deck is loaded once per run, not once per trial.
BENCHMARK(BM_MasterListSearchKeystroke)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

void BM_MasterListChip(benchmark::State &state)
{
    ListedDeck deck(state.range(0));
    const QString chips[] = {QStringLiteral("Vocabulary"), QStringLiteral("All")};
    std::size_t turn = 0;
    for (auto _ : state) {
        deck.list->chooseFilter(chips[turn++ % 2]);
        benchmark::DoNotOptimize(deck.store->remaining());
    }
}
BENCHMARK(BM_MasterListChip)->Arg(1000)->Arg(10000)->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace
