// What the application writes locally when a sync or a deck load brings
// states it may already have: a deck load of 300 cards the vault holds (the
// vault's commits per load are printed: none are expected), and 200 or 2,000
// synced states into a review cache of as many cards (one save per batch, so
// the ratio between the two sizes stays near the data's growth).
#include "vocab_deck.h"

#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "records/dictionary.h"
#include "state/app_model.h"
#include "stores/review_cache.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>

namespace {

using namespace tanviro;

const QDateTime kSyncBenchNow(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

// The commits other connections made to the vault file so far (SQLite's
// data_version, read through a connection of its own).
class VaultCommits
{
public:
    explicit VaultCommits(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~VaultCommits() { sqlite3_close(m_db); }
    VaultCommits(const VaultCommits &) = delete;
    VaultCommits &operator=(const VaultCommits &) = delete;

    std::int64_t count() const
    {
        sqlite3_stmt *statement = nullptr;
        std::int64_t version = -1;
        if (sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return version;
    }

private:
    sqlite3 *m_db = nullptr;
};

void BM_DeckLoadKnownCards(benchmark::State &state)
{
    QTemporaryDir dir;
    InMemorySettingsStore settings;
    ManualClock clock{kSyncBenchNow};
    InMemorySessionVault sessions;
    testing::FakeService fake;
    fake.answerJson("GET", "/api/v1/vocab/search", bench::vocabDeck(static_cast<int>(state.range(0))));
    fake.answerJson("GET", "/api/v1/kanji/search", "[]");
    fake.answerJson("GET", "/api/v1/grammar/search", "[]");
    TanviroAPI api(fake.url());
    const AppPaths paths = AppPaths::under(dir.path());
    AppModel model(
        AppModel::Environment{paths, settings, clock, sessions, std::nullopt, &api, nullptr, QString()});
    auto first = model.loadDeck(); // registers the cards
    QCoro::waitFor(first);
    const VaultCommits commits(paths.vaultFile());
    const std::int64_t before = commits.count();
    for (auto _ : state) {
        auto loading = model.loadDeck();
        QCoro::waitFor(loading);
    }
    state.counters["vault_commits_per_load"] =
        static_cast<double>(commits.count() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DeckLoadKnownCards)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_ReviewCacheSyncedStates(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("review_cache.json"));
    // The cache's file is written once, as the cache writes it: saving the
    // cards one by one would rewrite the whole file per card.
    QList<ReviewCache::MemoryUpdate> updates;
    nlohmann::json stored = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        Card card;
        card.itemKey = QStringLiteral("vocab:%1").arg(i);
        card.expression = QStringLiteral("語%1").arg(i);
        card.level = QStringLiteral("N5");
        card.memory = MemoryState::fresh(kSyncBenchNow);
        card.memory.lastReview = kSyncBenchNow.addDays(-10);
        stored.push_back(card.toJson(DateStrategy::secondsSince1970));
        updates.append({card.itemKey, card.memory, ReviewCache::Freshness::notOlder});
    }
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(stored.dump())) < 0) {
            state.SkipWithError("cannot write the cache file");
            return;
        }
    }
    ReviewCache cache(path);
    auto loading = cache.load();
    QCoro::waitFor(loading);
    auto counting = cache.count();
    if (QCoro::waitFor(counting) != count) {
        state.SkipWithError("the cache did not read its file");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        // Each round's states are a review later than the cached ones.
        state.PauseTiming();
        ++round;
        for (ReviewCache::MemoryUpdate &update : updates) {
            update.memory.lastReview = kSyncBenchNow.addDays(-10).addSecs(round);
            update.memory.reps = round;
        }
        state.ResumeTiming();
        auto updating = cache.updateMemories(updates);
        QCoro::waitFor(updating);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReviewCacheSyncedStates)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
