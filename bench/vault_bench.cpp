// The vault functions through the C interface on vaults of 1000 and 100000
// cards; the binary prints the 100000/1000 ratio of each, which should stay
// close to 1 (every lookup and the due query go through an index). It also
// prints the card read's time against a bare SQLite lookup of the same row
// (statement prepared once, every column read): what the C interface adds.
#include "ratio_reporter.h"
#include "scale_vault.h"

#include "tanviro/tanviro.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

using tanviro::bench::install_scale_vault;
using tanviro::bench::SCALE_NOW;

// Keys spread over the whole vault, the same sequence for every size.
class KeyPicker
{
public:
    explicit KeyPicker(std::int64_t cards) : m_cards(static_cast<std::uint64_t>(cards)) {}
    // The key and its item type (types were assigned in turn by key).
    std::pair<std::string, const char *> next()
    {
        m_seed = m_seed * 6364136223846793005ull + 1442695040888963407ull;
        const std::uint64_t n = (m_seed >> 33) % m_cards;
        static const char *const types[] = {"vocab", "kanji", "grammar"};
        return {std::to_string(n), types[n % 3]};
    }

private:
    std::uint64_t m_cards;
    std::uint64_t m_seed = 1;
};

bool prepare(benchmark::State &state)
{
    if (install_scale_vault(state.range(0)))
        return true;
    state.SkipWithError("cannot open the scale vault");
    return false;
}

void BM_VaultReview(benchmark::State &state)
{
    if (!prepare(state))
        return;
    KeyPicker keys(state.range(0));
    double now = SCALE_NOW;
    for (auto _ : state) {
        const auto [key, type] = keys.next();
        char *answer = tanviro_vault_review(type, key.c_str(), nullptr, nullptr, 3, now);
        benchmark::DoNotOptimize(answer);
        tanviro_free_string(answer);
        now += 1.0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VaultReview)->Arg(1000)->Arg(100000);

void BM_VaultState(benchmark::State &state)
{
    if (!prepare(state))
        return;
    KeyPicker keys(state.range(0));
    for (auto _ : state) {
        const auto [key, type] = keys.next();
        char *answer = tanviro_vault_state(type, key.c_str());
        benchmark::DoNotOptimize(answer);
        tanviro_free_string(answer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VaultState)->Arg(1000)->Arg(100000);

// The lookup tanviro_vault_state makes, by hand on a connection of its own.
void BM_SqliteLookup(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(tanviro::bench::scale_vault(state.range(0)).c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("cannot open the scale vault");
        return;
    }
    sqlite3_stmt *lookup = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id, item_type, item_key, term_display, reading, han_viet, meaning_vi, level, "
                       "note, source_sentence, stability, difficulty, fsrs_state, lapses, repetition_count, "
                       "next_review, last_review, origin_course_id, origin_lesson_no FROM user_saved_items "
                       "WHERE item_type = ?1 AND item_key = ?2 AND user_id = ?3",
                       -1, &lookup, nullptr);
    KeyPicker keys(state.range(0));
    for (auto _ : state) {
        const auto [key, type] = keys.next();
        sqlite3_bind_text(lookup, 1, type, -1, SQLITE_STATIC);
        sqlite3_bind_text(lookup, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(lookup, 3, "default_user", -1, SQLITE_STATIC);
        if (sqlite3_step(lookup) == SQLITE_ROW) {
            for (int column = 0; column < 19; ++column) {
                const unsigned char *text = sqlite3_column_text(lookup, column);
                benchmark::DoNotOptimize(text);
            }
        }
        sqlite3_reset(lookup);
    }
    sqlite3_finalize(lookup);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteLookup)->Arg(1000)->Arg(100000);

const bool state_overhead = tanviro::bench::compare_after_run(
    "tanviro_vault_state / bare SQLite lookup (100000)", "BM_VaultState/100000", "BM_SqliteLookup/100000");

void BM_VaultDue50(benchmark::State &state)
{
    if (!prepare(state))
        return;
    for (auto _ : state) {
        char *answer = tanviro_vault_due(nullptr, nullptr, 50, SCALE_NOW);
        benchmark::DoNotOptimize(answer);
        tanviro_free_string(answer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VaultDue50)->Arg(1000)->Arg(100000);

} // namespace
