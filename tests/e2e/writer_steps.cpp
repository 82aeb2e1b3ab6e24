/*
 * Opens the writing page, picks a kanji and draws its strokes with the mouse along the medians
 * held by the model. Each median is scaled to the canvas, mapped to the scene and filled in with
 * intermediate points, and the next stroke starts only once the model has judged the last one.
 */
#include "writer_steps.h"

#include "writing/stroke_canvas.h"
#include "writing/writer_model.h"

#include <QQuickItem>
#include <QTextStream>

#include <algorithm>

namespace tanviro::e2e {

void writerDraw(ShellDriver &driver, const Learner &, const QString &argument)
{
    if (argument.isEmpty())
        throw StepFailure("writer-draw needs a kanji: writer-draw:KANJI");
    driver.scrollTo(QStringLiteral("row-writer"));
    driver.click(QStringLiteral("row-writer"));
    driver.waitForStillStack();
    QObject *page = driver.waitForShown(QStringLiteral("page-writer"));
    auto *writer = qobject_cast<WriterModel *>(page->property("writer").value<QObject *>());
    if (!writer)
        throw StepFailure("the writing page has no model");
    driver.waitUntil([&] { return writer->listCount() > 0 || !writer->listError().isEmpty(); },
                     QStringLiteral("the kanji list"));
    driver.click(QStringLiteral("writer-kanji-") + argument);
    // Both conditions matter: the kanji must be the current one, and its strokes must have left
    // the loading phase, before the phase can tell success from failure.
    driver.waitUntil(
        [&] { return writer->currentCh() == argument && writer->phase() != WriterModel::Loading; },
        QStringLiteral("the strokes of ") + argument);
    if (writer->phase() != WriterModel::Practicing)
        throw StepFailure(
            QStringLiteral("%1 cannot be written: \"%2\"").arg(argument, writer->listError()).toStdString());

    auto *canvas = qobject_cast<StrokeCanvas *>(driver.waitForShown(QStringLiteral("writer-canvas")));
    driver.waitUntil([&] { return canvas && canvas->side() > 0; },
                     QStringLiteral("the canvas to be laid out"));
    const QList<QList<QPointF>> medians = writer->strokeData()->medians;
    // Medians use a square of 1024 units. On a canvas of side 2048 the scale is 2, so (100, 50)
    // lands 200 right of and 100 below the square's origin.
    const double scale = canvas->side() / 1024;
    for (const QList<QPointF> &median : medians) {
        QList<QPointF> points;
        for (qsizetype i = 0; i < median.size(); ++i) {
            // Each span in eight steps, as a hand moves.
            const QPointF from = median.at(std::max<qsizetype>(i - 1, 0)), to = median.at(i);
            // The first point has no span before it, so it is added once, at step 8. A median of 3
            // points gives 1 + 8 + 8 = 17 points.
            for (int step = i == 0 ? 8 : 1; step <= 8; ++step)
                points.append(
                    canvas->mapToScene(canvas->squareOrigin() + (from + (to - from) * step / 8.0) * scale));
        }
        // An accepted stroke raises the index and a rejected one the errors, so the sum grows
        // either way and the wait ends for both.
        const int before = writer->strokeIndex() + writer->errors();
        driver.stroke(points);
        driver.waitUntil([&] { return writer->strokeIndex() + writer->errors() > before; },
                         QStringLiteral("the stroke to be judged"));
    }
    driver.waitForShown(QStringLiteral("writer-result"));
    QTextStream(stdout) << "writer " << argument << " strokes " << writer->strokeIndex() << " errors "
                        << writer->errors() << ": " << driver.text(QStringLiteral("writer-result-text"))
                        << Qt::endl;
}

} // namespace tanviro::e2e
