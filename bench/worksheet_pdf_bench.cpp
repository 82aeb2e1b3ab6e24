// The worksheet's PDF export of 1 and 10 pages (5 and 50 kanji, the most one
// load gives): every page is laid out and drawn once into a file written
// whole. The time should grow with the pages, the 10/1 ratio near 10; the
// file sizes are reported as "bytes" (the fonts are embedded once).
#include "worksheet/worksheet_pdf.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tanviro;

void BM_WorksheetPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    worksheet::Kanjis kanjis;
    for (std::int64_t i = 0; i < state.range(0) * worksheet::perPage; ++i) {
        KanjiDTO kanji;
        kanji.ch = QString(QChar(char16_t(0x4E00 + i * 7)));
        kanji.hanViet = {QStringLiteral("nhất"), QStringLiteral("nhứt")};
        kanjis.push_back(kanji);
    }
    const std::vector<worksheet::Kanjis> pages = worksheet::pagesOf(kanjis);
    const QString folder = dir.filePath(QStringLiteral("worksheets"));
    std::optional<QString> file;
    for (auto _ : state) {
        file = worksheet::exportWorksheetPdf(folder, QStringLiteral("N5"), pages);
        if (!file) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    state.counters["pages"] = double(pages.size());
    state.counters["bytes"] = double(QFileInfo(*file).size());
}
BENCHMARK(BM_WorksheetPdf)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
