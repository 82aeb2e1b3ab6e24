// The study master list's work per learner action over a deck of 1k and 10k
// cards: one keystroke of search (the rows again, nothing else) and one kind
// chip (the rows again and a session restarted over the listed cards).
#include "vocab_deck.h"

#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "records/dictionary.h"
#include "state/app_model.h"
#include "stores/study_store.h"
#include "study/study_master_list_model.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tanviro;

// A signed-out model whose deck of `cards` words came from a loopback
// service, and the master list over a session of it.
struct ListedDeck
{
    explicit ListedDeck(std::int64_t cards)
    {
        fake.answerJson("GET", "/api/v1/vocab/search", bench::vocabDeck(cards));
        fake.answerJson("GET", "/api/v1/kanji/search", "[]");
        fake.answerJson("GET", "/api/v1/grammar/search", "[]");
        api = std::make_unique<TanviroAPI>(fake.url());
        model = std::make_unique<AppModel>(AppModel::Environment{AppPaths::under(dir.path()), settings, clock,
                                                                 vault, std::nullopt, api.get(), nullptr,
                                                                 QString()});
        auto loading = model->loadDeck();
        QCoro::waitFor(loading);
        store = std::make_unique<StudyStore>(clock);
        list = std::make_unique<StudyMasterListModel>(*model, *store);
        store->start(model->dueQueue().ordered(clock.now()), StudyStore::Mode::flashcard);
    }

    QTemporaryDir dir;
    InMemorySettingsStore settings;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    InMemorySessionVault vault;
    testing::FakeService fake;
    std::unique_ptr<TanviroAPI> api;
    std::unique_ptr<AppModel> model;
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
