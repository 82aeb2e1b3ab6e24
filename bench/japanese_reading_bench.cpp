// The readings of Japanese text against MeCab's own time on the same text: the
// sentences of the everyday text kept beside the reading tests, as written and
// again with their marks half-width (! ? ( ) ｡ ､ ｢ ｣), read as the chips and
// the voice read them (MeCab handed the marks' full-width forms, numbers and
// counters joined, the rules of the words around each word) against MeCab
// tagging the same sentences. The ratio is what the rules add to MeCab's own
// time (the marks' mapping is one pass over the text, no second tagging).
// Then texts of 20,000 characters with no sentence end (all the everyday text
// run together, and words the rules look around written over and over, as a
// paste may be): the rules look a bounded way around each word, so their
// ratio stays that of the sentences.
#include "platform/japanese/everyday_text.h"
#include "platform/japanese/morphemes.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <mecab.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace tanviro::reading_test;

const QStringList &sentences()
{
    static const QStringList all = [] {
        QStringList out;
        for (const EverydayFile &file : everydayText(QStringLiteral(TANVIRO_EVERYDAY_TEXT_DIR))) {
            for (const QString &sentence : file.sentences)
                out << sentence << withHalfWidthMarks(sentence);
        }
        return out;
    }();
    return all;
}

// Texts of 20,000 characters without a sentence end: the everyday text run
// together, and words whose rules look around them written over and over.
const QStringList &runOnTexts()
{
    static const QStringList all = [] {
        QString together;
        for (const QString &sentence : sentences()) {
            for (const QChar c : sentence) {
                if (!QStringView(u"。！？!?｡").contains(c))
                    together += c;
            }
        }
        QStringList out{together.left(20000)};
        for (const char *word : {"角の", "一", "日", "こちらの方は", "行った", "十分"})
            out << QString::fromUtf8(word).repeated(20000 / QString::fromUtf8(word).size());
        return out;
    }();
    return all;
}

std::int64_t characters(const QStringList &texts)
{
    std::int64_t count = 0;
    for (const QString &text : texts)
        count += text.size();
    return count;
}

// Reads every one of `texts` as the chips and the voice do.
void readAll(benchmark::State &state, const QStringList &texts)
{
    if (texts.isEmpty() || !tanviro::readMorphemes(texts.front())) {
        state.SkipWithError("no everyday text, or MeCab with the IPA dictionary is not installed");
        return;
    }
    for (auto _ : state) {
        qsizetype words = 0;
        for (const QString &text : texts)
            words += tanviro::readMorphemes(text)->size();
        benchmark::DoNotOptimize(words);
    }
    state.SetItemsProcessed(state.iterations() * characters(texts));
}

// MeCab tags every one of `texts`, and nothing more.
void tagAll(benchmark::State &state, const QStringList &texts)
{
    std::vector<std::string> lines;
    for (const QString &text : texts)
        lines.push_back(text.toStdString());
    mecab_t *mecab =
        lines.empty() ? nullptr : mecab_new2((std::string("-d ") + tanviro::ipaDictionary).c_str());
    if (mecab == nullptr) {
        state.SkipWithError("no everyday text, or MeCab with the IPA dictionary is not installed");
        return;
    }
    for (auto _ : state) {
        std::size_t nodes = 0;
        for (const std::string &line : lines) {
            for (const mecab_node_t *node = mecab_sparse_tonode2(mecab, line.data(), line.size()); node;
                 node = node->next)
                ++nodes;
        }
        benchmark::DoNotOptimize(nodes);
    }
    state.SetItemsProcessed(state.iterations() * characters(texts));
    mecab_destroy(mecab);
}

void BM_ReadJapanese(benchmark::State &state)
{
    readAll(state, sentences());
}
BENCHMARK(BM_ReadJapanese)->Unit(benchmark::kMillisecond);

void BM_ReadJapaneseMecab(benchmark::State &state)
{
    tagAll(state, sentences());
}
BENCHMARK(BM_ReadJapaneseMecab)->Unit(benchmark::kMillisecond);

void BM_ReadJapaneseRunOn(benchmark::State &state)
{
    readAll(state, runOnTexts());
}
BENCHMARK(BM_ReadJapaneseRunOn)->Unit(benchmark::kMillisecond);

void BM_ReadJapaneseRunOnMecab(benchmark::State &state)
{
    tagAll(state, runOnTexts());
}
BENCHMARK(BM_ReadJapaneseRunOnMecab)->Unit(benchmark::kMillisecond);

const bool registered =
    tanviro::bench::RatioReporter::add_peer("BM_ReadJapanese", "BM_ReadJapaneseMecab") &&
    tanviro::bench::RatioReporter::add_peer("BM_ReadJapaneseRunOn", "BM_ReadJapaneseRunOnMecab");

} // namespace
