// The writing canvas painted into an image over 学 (eight strokes) with a
// drawn line of 100 and 1,000 points: the outlines are built once per kanji,
// so a paint should cost little more with ten times the points (the ratio
// about 1 to 2). Its peer parses the stroke outlines again on every paint,
// as a canvas without the cache would.
#include "ratio_reporter.h"
#include "writing/kanji_stroke_data.h"
#include "writing/stroke_canvas.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QStringList learnStrokes()
{
    QFile file(QStringLiteral(TANVIRO_STROKE_FIXTURES "/学.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto data = tanviro::KanjiStrokeData::parse(file.readAll());
    return data ? data->strokeDs : QStringList();
}

// A board halfway through the kanji with a wavy drawn line of `points` points.
tanviro::StrokeBoardState boardWith(int points)
{
    tanviro::StrokeBoardState state;
    state.side = 308;
    state.strokeIndex = 4;
    state.practicing = true;
    state.showHint = true;
    for (int i = 0; i < points; ++i) {
        const double t = double(i) / points;
        state.userPoints.append({20 + 260 * t, 150 + 40 * std::sin(t * 12)});
    }
    return state;
}

void paintCanvas(benchmark::State &state, bool parseEachPaint)
{
    const QStringList strokes = learnStrokes();
    if (strokes.size() != 8) {
        state.SkipWithError("the 学 fixture did not load");
        return;
    }
    tanviro::StrokeCanvas canvas;
    canvas.setSize({340, 340});
    const tanviro::StrokeBoardState board = boardWith(int(state.range(0)));
    canvas.showBoard(board, strokes);
    QImage image(340, 340, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        if (parseEachPaint) {
            const QList<QPainterPath> outlines = tanviro::StrokeCanvas::outlinesFor(strokes);
            tanviro::StrokeCanvas::paintBoard(painter, board, tanviro::StrokeBoardColors(), outlines);
        } else {
            canvas.paint(&painter);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_WriterCanvasPaint(benchmark::State &state)
{
    paintCanvas(state, false);
}
BENCHMARK(BM_WriterCanvasPaint)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_WriterCanvasPaintParsing(benchmark::State &state)
{
    paintCanvas(state, true);
}
BENCHMARK(BM_WriterCanvasPaintParsing)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

const bool canvas_peers_registered =
    tanviro::bench::RatioReporter::add_peer("BM_WriterCanvasPaintParsing", "BM_WriterCanvasPaint");

} // namespace
