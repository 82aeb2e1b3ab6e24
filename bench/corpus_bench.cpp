// Opening the content corpus at a tenth and at the full size of the course database
// (2000 and 20000 vocabulary entries, with kanji, grammar, exam questions, passages,
// conversations and a picture manifest in proportion), against the plain SQLite reading
// of the same rows in the same run. The binary prints the 20000/2000 ratio of each and
// the ratio of the open to the plain reading at each size, and each open row shows the
// memory of the segmentation lexicon. Each runs for two seconds so that the large size is
// measured warm, like the small one.
#include "corpus/corpus.h"
#include "ratio_reporter.h"
#include "scale_corpus.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>

namespace {

using tanviro::bench::scale_corpus;

void BM_CorpusOpen(benchmark::State &state)
{
    const auto &files = scale_corpus(state.range(0));
    const tanviro::corpus::CorpusPaths paths{files.database, {}, {}, files.manifest, files.assets_root};
    std::size_t lexicon_bytes = 0;
    for (auto _ : state) {
        auto corpus = tanviro::corpus::Corpus::open_with(paths);
        if (!corpus) {
            state.SkipWithError(corpus.error().display().c_str());
            return;
        }
        benchmark::DoNotOptimize(corpus->vocab.data());
        lexicon_bytes = corpus->lexicon.memory_bytes();
    }
    // What the segmentation lexicon holds, as it counts its own blocks.
    state.counters["lexicon_MB"] = static_cast<double>(lexicon_bytes) / 1e6;
}
BENCHMARK(BM_CorpusOpen)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every row of every table the open reads, each text column fetched, nothing converted.
void BM_CorpusPlainSelect(benchmark::State &state)
{
    const auto &files = scale_corpus(state.range(0));
    static const char *const queries[] = {
        "SELECT * FROM vocab ORDER BY id",
        "SELECT * FROM i18n_gloss",
        "SELECT * FROM kanji ORDER BY level DESC, strokes",
        "SELECT * FROM grammar ORDER BY level DESC, id",
        "SELECT * FROM sentence_patterns ORDER BY id",
        "SELECT * FROM comprehension_reading ORDER BY id",
        "SELECT * FROM comprehension_listening ORDER BY id",
        "SELECT * FROM conversations ORDER BY id",
        "SELECT * FROM exam_questions ORDER BY id",
    };
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(files.database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            state.SkipWithError("cannot open the database");
            sqlite3_close(db);
            return;
        }
        std::int64_t bytes = 0;
        for (const char *sql : queries) {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, column));
                    bytes += sqlite3_column_bytes(stmt, column);
                }
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_CorpusPlainSelect)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

const bool registered = tanviro::bench::RatioReporter::add_peer("BM_CorpusOpen", "BM_CorpusPlainSelect");

} // namespace
