// The learning-plan store on vault files of growing size: loading the exposure ledger over 10000
// and 100000 exposure rows, the Sino-Vietnamese refresh over 2000 and 20000 cards (as many entries;
// the 20000/2000 ratio near 10 shows each entry finds its card through an index), and installing
// and reading back a course of 100 lessons of 50 items.
#include "data/vault.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tanviro;

// A temporary folder removed at exit, holding one vault file per name.
class PlanFolder
{
public:
    PlanFolder()
    {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string;
        // afterwards the same string holds the name of the folder it made.
        std::string pattern = (std::filesystem::temp_directory_path() / "tanviro-plan-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~PlanFolder()
    {
        // With an error_code, remove_all reports a failure through it rather than by throwing, and
        // an exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const std::string &name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Made on the first call and kept until the program exits, so all vaults of a run share one
// folder. Two data sets stay apart only through their file names.
PlanFolder &folder()
{
    static PlanFolder instance;
    return instance;
}

// Turns a failed open into an exception that carries the vault's message. Opening a name again
// within the run reaches the same file, with the rows already in it.
Vault open_vault(const std::string &name)
{
    auto vault = Vault::open(folder().file(name));
    if (!vault)
        throw std::runtime_error(vault.error().message());
    return std::move(vault).value();
}

// Runs every statement in `sql` on the vault's own connection. No message buffer is passed, so the
// error text is read from the connection straight after the failure.
void exec(Vault &vault, const std::string &sql)
{
    if (sqlite3_exec(vault.connection(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(vault.connection()));
}

// A vault of `rows` exposure rows (a tenth of them held) and as many encounter rows, built once.
Vault &exposure_vault(std::int64_t rows)
{
    static std::map<std::int64_t, std::unique_ptr<Vault>> vaults;
    // The first request for a size inserts a null pointer here, which starts the build below.
    // Later calls find it set and return the same vault.
    auto &slot = vaults[rows];
    if (!slot) {
        slot = std::make_unique<Vault>(open_vault("exposure-" + std::to_string(rows) + ".sqlite"));
        const std::string n = std::to_string(rows);
        // One transaction spans both inserts, so the two tables are committed together.
        exec(*slot, "BEGIN");
        // k counts from 1 up to n. Where i divides by 10 the row gets a hold until 12:00 for the
        // session 'bench', so 10000 rows carry 1000 holds. The first CASE has no ELSE, which
        // leaves hold_until NULL in the other rows.
        exec(*slot,
             "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " + n +
                 ") INSERT INTO user_item_exposure (item_type, item_key, last_shown_at, last_shown_seq, "
                 "last_surface, last_mode, last_outcome, shown_total, day_key, recall_today, "
                 "hold_until, hold_surface, hold_session) SELECT 'vocab', 'k' || i, '2026-03-01 "
                 "10:00:00', i, 'lesson', 'nhac_lai', 'dung', 3, '2026-03-01', 1, CASE WHEN i % 10 = 0 "
                 "THEN '2026-03-01 12:00:00' END, CASE WHEN i % 10 = 0 THEN 'review' ELSE '' END, "
                 "CASE WHEN i % 10 = 0 THEN 'bench' ELSE '' END FROM k");
        exec(*slot,
             "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " + n +
                 ") INSERT INTO user_encounter_log (shown_at, item_type, item_key, surface, mode) SELECT "
                 "'2026-03-01 10:00:00', 'vocab', 'k' || i, 'lesson', 'nhac_lai' FROM k");
        exec(*slot, "COMMIT");
    }
    return *slot;
}

void BM_LoadLedger(benchmark::State &state)
{
    // Fetched before the loop, so that filling the vault is not timed.
    Vault &vault = exposure_vault(state.range(0));
    // 11:00 lies after the rows' showing at 10:00 and before the holds end at 12:00, so the holds
    // are still running at the moment the ledger is loaded for.
    const UtcDateTime now = *UtcDateTime::from_civil(2026, 3, 1, 11, 0);
    for (auto _ : state) {
        auto ledger = vault.load_ledger("bench", now);
        if (!ledger) {
            // SkipWithError does not leave a range-based loop by itself, hence the return.
            state.SkipWithError(ledger.error().message().c_str());
            return;
        }
        benchmark::DoNotOptimize(ledger->next_seq);
    }
    // Counts rows rather than loads: a load whose cost grows in step with the table shows about
    // the same rate at both sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadLedger)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One refresh of every card's reading under a new stamp; every other round changes every reading.
void BM_RefreshSavedHanViet(benchmark::State &state)
{
    const std::int64_t cards = state.range(0);
    Vault vault = open_vault("hanviet-" + std::to_string(cards) + ".sqlite");
    exec(vault, "BEGIN");
    // The library may call this function several times for one size while it settles the iteration
    // count, and each call reopens the same file. OR IGNORE lets the insert pass over cards that
    // are already there.
    exec(vault, "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " +
                    std::to_string(cards) +
                    ") INSERT OR IGNORE INTO user_saved_items (item_type, item_key, term_display) SELECT "
                    "'vocab', 'k' || i, 'k' || i FROM k");
    exec(vault, "COMMIT");
    std::vector<HanVietEntry> entries;
    // The keys run from k1 to k<cards>, the same as the rows inserted above, so each entry has a
    // card to match.
    for (std::int64_t i = 1; i <= cards; ++i)
        entries.push_back({"vocab", "k" + std::to_string(i), std::string("HV")});
    std::int64_t round = 0;
    for (auto _ : state) {
        // Round 0 writes "HV", round 1 "hv", round 2 "HV" again, so the readings differ from those
        // of the round before. This rewrite is part of the measured time.
        for (auto &entry : entries)
            entry.han_viet = round % 2 == 0 ? "HV" : "hv";
        // The increment comes after the parity was used above: round 0 goes out as "stamp-0",
        // round 1 as "stamp-1".
        auto changed = vault.refresh_saved_han_viet(entries, "stamp-" + std::to_string(round++));
        if (!changed) {
            state.SkipWithError(changed.error().message().c_str());
            return;
        }
        benchmark::DoNotOptimize(*changed);
    }
    state.SetItemsProcessed(state.iterations() * cards);
}
BENCHMARK(BM_RefreshSavedHanViet)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Builds 100 lessons of 50 items, the 5000 that both course benchmarks report as items per
// iteration. Change the two together.
curriculum::BuiltCourse large_course()
{
    curriculum::BuiltCourse course;
    course.course_id = "bench";
    course.level = "N3";
    course.build_digest = "digest";
    for (std::int64_t no = 1; no <= 100; ++no) {
        curriculum::Lesson lesson;
        lesson.lesson_no = no;
        lesson.study_no = no;
        lesson.title_vi = "Bài " + std::to_string(no);
        for (std::uint32_t slot = 0; slot < 50; ++slot) {
            curriculum::LessonItem item;
            item.item = {curriculum::ItemType::vocab, std::to_string(no) + "-" + std::to_string(slot), "r"};
            item.content_hash = "0123456789abcdef";
            item.slot = slot;
            // Slots stay below 100, so ids never meet: lesson 1 takes 100 to 149, lesson 2 takes
            // 200 to 249.
            item.corpus_id = no * 100 + slot;
            lesson.items.push_back(std::move(item));
        }
        course.lessons.push_back(std::move(lesson));
    }
    return course;
}

void BM_InstallCourse(benchmark::State &state)
{
    Vault vault = open_vault("install.sqlite");
    const curriculum::BuiltCourse course = large_course();
    for (auto _ : state) {
        // From the second iteration on, the file already holds this course, so the time covers
        // replacing it.
        auto report = vault.install_course(course, InstallMode::Replace);
        if (!report) {
            state.SkipWithError(report.error().message().c_str());
            return;
        }
        benchmark::DoNotOptimize(report->items_written);
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_InstallCourse)->Unit(benchmark::kMillisecond);

void BM_ReadCourse(benchmark::State &state)
{
    Vault vault = open_vault("read.sqlite");
    // Installed once before the loop, in a file of its own, so that only reading is timed.
    if (!vault.install_course(large_course(), InstallMode::Replace)) {
        state.SkipWithError("install failed");
        return;
    }
    for (auto _ : state) {
        auto course = vault.read_course("bench");
        // Two layers to check, in this order: the read itself may fail, or it may succeed and hold
        // no course.
        if (!course || !course->has_value()) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize((*course)->lessons.size());
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_ReadCourse)->Unit(benchmark::kMillisecond);

} // namespace
