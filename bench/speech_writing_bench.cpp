// Cutting texts for speech, and reading stroke outlines: both should grow
// linearly with their input.
#include "speech/speech_chunker.h"
#include "writing/kanji_stroke_data.h"
#include "writing/svg_path.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

void BM_SpeechChunks(benchmark::State &state)
{
    // Japanese sentences of 40 characters each, so cuts fall at sentence ends.
    const QString sentence =
        QStringLiteral("今日は天気がいいので、友達と一緒に公園へ散歩に行きました。私たちは花を見ました。");
    QString text;
    while (text.size() < state.range(0))
        text += sentence;
    text.truncate(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(tanviro::speechChunks(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SpeechChunks)->Arg(1000)->Arg(10000);

// The longest stroke outline of the fixtures, and the same ten times over.
QString longestFixturePath()
{
    QFile file(QStringLiteral(TANVIRO_STROKE_FIXTURES "/学.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto data = tanviro::KanjiStrokeData::parse(file.readAll());
    QString longest;
    for (const QString &d : data ? data->strokeDs : QStringList()) {
        if (d.size() > longest.size())
            longest = d;
    }
    return longest;
}

void BM_StrokePath(benchmark::State &state)
{
    static const QString single = longestFixturePath();
    if (single.isEmpty()) {
        state.SkipWithError("stroke fixture missing");
        return;
    }
    QString d;
    for (int i = 0; i < state.range(0); ++i)
        d += single + QLatin1Char(' ');
    for (auto _ : state)
        benchmark::DoNotOptimize(tanviro::SVGPath::path(d, 900));
    state.SetBytesProcessed(state.iterations() * d.size());
}
BENCHMARK(BM_StrokePath)->Arg(1)->Arg(10);

} // namespace
