// Japanese text analysis of the corpus: segmentation throughput against MeCab (IPA
// dictionary) on the same text, and the example-sentence queries on 10000 and 100000
// sentences against the same statements run through the plain SQLite C API.
#include "corpus/corpus.h"
#include "corpus/segment.h"
#include "ratio_reporter.h"
#include "scale_corpus.h"
#include "text/text.h"

#include <benchmark/benchmark.h>
#include <mecab.h>
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tanviro::corpus::Corpus;
using tanviro::corpus::CorpusPaths;

// The corpus is opened on the first call and then shared by the text generator and the
// segmentation benchmark. Both reach it before their timed loops, so neither the opening nor the
// lexicon's construction counts in the throughput.
const Corpus &dictionary()
{
    static const Corpus corpus = [] {
        const auto &files = tanviro::bench::scale_corpus(20000);
        auto opened = Corpus::open_with(CorpusPaths{files.database, {}, {}, {}, {}});
        // An exception leaves the static uninitialised, so a later call would try to open the
        // corpus again.
        if (!opened)
            throw std::runtime_error(opened.error().display());
        return std::move(*opened);
    }();
    return corpus;
}

// About 2 MB of lines made of the generated words, their inflected forms and particles.
const std::vector<std::string> &text_lines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        const auto &vocab = dictionary().vocab;
        std::string line;
        std::size_t bytes = 0;
        // Bytes are added only when a line is closed, so the loop can end only just after a full
        // line and no half-built line is lost. The vocabulary must not be empty, since its size is
        // the divisor below.
        for (std::size_t k = 0; bytes < 2'000'000; ++k) {
            // The stride 7919 is prime, so it scatters the picks yet reaches every entry before
            // repeating, unless the size is a multiple of it. With 20000 entries, k = 0, 1, 2, 3
            // picks 0, 7919, 15838 and 23757 % 20000 = 3757.
            const auto &entry = vocab[(k * 7919) % vocab.size()];
            const auto forms = tanviro::corpus::segment::inflections(entry);
            // A word without inflections is written as it stands; for the others k also rotates
            // through the forms.
            line += forms.empty() ? entry.expression : forms[k % forms.size()].first;
            line += k % 3 == 0 ? "は" : k % 3 == 1 ? "を" : "に";
            // Eight words, each with its particle, make a line: k = 7 closes the first and k = 15
            // the second.
            if (k % 8 == 7) {
                line += "。";
                bytes += line.size();
                out.push_back(std::move(line));
                // A moved-from string has unspecified contents, so it is emptied before the next
                // line is built on it.
                line.clear();
            }
        }
        return out;
    }();
    return lines;
}

// Both segmenters report their throughput in characters through this count, so their items per
// second are directly comparable.
std::int64_t characters(const std::vector<std::string> &lines)
{
    std::int64_t count = 0;
    for (const auto &line : lines)
        count += static_cast<std::int64_t>(tanviro::char_count(line));
    return count;
}

void BM_Segment(benchmark::State &state)
{
    const Corpus &corpus = dictionary();
    const auto &lines = text_lines();
    for (auto _ : state) {
        std::size_t tokens = 0;
        for (const auto &line : lines)
            tokens += corpus.segment(line).size();
        benchmark::DoNotOptimize(tokens);
    }
    state.SetItemsProcessed(state.iterations() * characters(lines));
}
BENCHMARK(BM_Segment)->Unit(benchmark::kMillisecond);

void BM_SegmentMecab(benchmark::State &state)
{
    const auto &lines = text_lines();
    mecab_t *mecab = mecab_new2("-d /var/lib/mecab/dic/ipadic-utf8");
    // Without the dictionary only this peer is skipped; BM_Segment does not depend on MeCab and
    // still gives its figures.
    if (mecab == nullptr) {
        state.SkipWithError("MeCab with the IPA dictionary is not installed");
        return;
    }
    for (auto _ : state) {
        std::size_t nodes = 0;
        // MeCab's list also holds a begin and an end node, so each line counts two nodes more than
        // its words. The nodes belong to the tagger and are overwritten by the next parse, so they
        // are walked at once.
        for (const auto &line : lines)
            for (const mecab_node_t *node = mecab_sparse_tonode(mecab, line.c_str()); node; node = node->next)
                ++nodes;
        benchmark::DoNotOptimize(nodes);
    }
    state.SetItemsProcessed(state.iterations() * characters(lines));
    mecab_destroy(mecab);
}
BENCHMARK(BM_SegmentMecab)->Unit(benchmark::kMillisecond);

// Keeps one open corpus per size for the life of the process. The map's references stay valid when
// another size is added, so a benchmark can hold its corpus while others are opened.
const Corpus &sentences(std::int64_t count)
{
    static std::map<std::int64_t, Corpus> opened;
    if (auto found = opened.find(count); found != opened.end())
        return found->second;
    auto corpus = Corpus::open_with(CorpusPaths{tanviro::bench::scale_sentences(count), {}, {}, {}, {}});
    if (!corpus)
        throw std::runtime_error(corpus.error().display());
    return opened.emplace(count, std::move(*corpus)).first->second;
}

// A word in about one sentence in a hundred.
const std::string &fragment()
{
    static const std::string word = tanviro::bench::scale_expression(7 * 3);
    return word;
}

void BM_SentencesMatching(benchmark::State &state)
{
    const Corpus &corpus = sentences(state.range(0));
    for (auto _ : state) {
        // The numbers 20, 8 and 60 are those that run_plain binds as row limit and length bounds.
        // Change them in both places, or the ratio compares different queries.
        auto found = corpus.sentences_matching({fragment(), 20, 8, 60});
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SentencesMatching)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Builds the pattern set by hand. Its lists line up by position: entry 0 is ば followed by ほど,
// entry 1 is ます, and by_first_char files each under the first character of its first piece. A
// pattern added here needs its place in all four.
tanviro::corpus::pattern::PatternSet hodo_patterns()
{
    tanviro::corpus::pattern::PatternSet set;
    set.patterns = {"～ば～ほど", "～ます"};
    set.gaps = {tanviro::corpus::pattern::kNoGap, 0};
    set.entries = {{{"ば", "ほど"}, "ば", 0}, {{"ます"}, "ます", 1}};
    set.by_first_char = {{U'ば', {0}}, {U'ま', {1}}};
    return set;
}

void BM_CombinedSentences(benchmark::State &state)
{
    const Corpus &corpus = sentences(state.range(0));
    const auto patterns = hodo_patterns();
    for (auto _ : state) {
        auto found = corpus.combined_sentences({"は", 20, 8, 60}, patterns);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_CombinedSentences)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The statement through the C API, prepared once, every column fetched.
void run_plain(benchmark::State &state, const char *sql, const std::string &like, bool ranked)
{
    const auto &path = tanviro::bench::scale_sentences(state.range(0));
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    // The error text belongs to the connection, so it is read before the close. A failed prepare
    // leaves the statement null, with nothing to finalize.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // comes before the bindings.
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, like.c_str(), -1, SQLITE_TRANSIENT);
        // Only the ranked statement has the parameters ?2 to ?4: the length bounds 8 and 60, and
        // the limit of 20 rows.
        if (ranked) {
            sqlite3_bind_int64(stmt, 2, 8);
            sqlite3_bind_int64(stmt, 3, 60);
            sqlite3_bind_int64(stmt, 4, 20);
        }
        std::int64_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int column = 0; column < sqlite3_column_count(stmt); ++column)
                bytes += sqlite3_column_bytes(stmt, column);
        benchmark::DoNotOptimize(bytes);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The order puts sentences with a Vietnamese text first, then those of 8 to 60 characters, then
// the shorter ones. A translated sentence of 70 characters thus comes before an untranslated one
// of 20.
void BM_SentencesMatchingPlain(benchmark::State &state)
{
    run_plain(
        state,
        "select id, ja, vi, en from sentences where ja like ?1 escape '\\' order by (case when "
        "trim(coalesce(vi, '')) <> '' then 0 else 1 end), (case when n_chars between ?2 and ?3 then 0 else 1 "
        "end), n_chars asc, ja asc limit ?4",
        "%" + fragment() + "%", true);
}
BENCHMARK(BM_SentencesMatchingPlain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// With neither order nor limit, this reads every sentence containing は, the same word the combined
// query is given, and applies no patterns.
void BM_CombinedSentencesPlain(benchmark::State &state)
{
    run_plain(state, "select id, ja, vi, en, n_chars from sentences where ja like ?1 escape '\\'", "%は%",
              false);
}
BENCHMARK(BM_CombinedSentencesPlain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Initialising this constant runs the calls before main starts the benchmarks. Each pair names the
// measured benchmark first and its peer second; the && would stop at the first call that returned
// false.
const bool registered =
    tanviro::bench::RatioReporter::add_peer("BM_Segment", "BM_SegmentMecab") &&
    tanviro::bench::RatioReporter::add_peer("BM_SentencesMatching", "BM_SentencesMatchingPlain") &&
    tanviro::bench::RatioReporter::add_peer("BM_CombinedSentences", "BM_CombinedSentencesPlain");

} // namespace
