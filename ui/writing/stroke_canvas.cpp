/*
 * Draws the writing square and carries pen input to the writer. The writer's change signals run
 * sync, which copies its state into a StrokeBoardState; showBoard stores that copy and asks for a
 * repaint, and paint draws from it without reading the writer again. Pen positions travel the
 * other way, moved from item coordinates into the square's, and their effect returns through the
 * same signals. The square's side and origin are worked out from the item's current size at each
 * use.
 */
#include "writing/stroke_canvas.h"

#include "kanji/stroke_geometry.h"
#include "writing/writer_model.h"
#include "writing/writing_rules.h"

#include <QPainter>

#include <algorithm>

namespace tanviro {

namespace {

constexpr double boardFlipY = 900; // the stroke data's y turns down here
constexpr double boardCornerRadius = 14;
constexpr double boardCrossInset = 8;
constexpr double boardDrawnWidth = 10;
constexpr double boardHintWidth = 3;

// Multiplies the alpha the colour already has instead of replacing it: a theme colour at 0.5 with
// a factor of 0.4 ends at 0.2.
QColor boardAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

// The colour `t` of the way from `from` to `to` (0 to 1), alpha included.
QColor boardMix(const QColor &from, const QColor &to, double t)
{
    const auto mix = [t](float a, float b) { return a + float(t) * (b - a); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

// A dashed pen: Qt counts dash lengths in pen widths.
QPen boardDashedPen(const QColor &color, double width, double on, double off)
{
    QPen pen(color, width);
    // Qt's default square cap would lengthen each dash by half a pen width at both ends and eat
    // into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    // The division makes `on` and `off` lengths in drawing units: 8 on and 6 off at width 3 become
    // about 2.67 and 2 pen widths.
    pen.setDashPattern({on / width, off / width});
    return pen;
}

} // namespace

StrokeCanvas::StrokeCanvas(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

StrokeCanvas::~StrokeCanvas() = default;

WriterModel *StrokeCanvas::writer() const
{
    return m_writer;
}

void StrokeCanvas::setWriter(WriterModel *writer)
{
    if (m_writer == writer)
        return;
    if (m_writer)
        disconnect(m_writer, nullptr, this, nullptr);
    m_writer = writer;
    if (m_writer) {
        // These four signals cover what sync reads: the stroke data, the progress and hint, the
        // phase and the drawn points. A new field in sync needs its signal here too.
        for (auto signal : {&WriterModel::currentChanged, &WriterModel::progressChanged,
                            &WriterModel::phaseChanged, &WriterModel::pointsChanged})
            connect(m_writer, signal, this, &StrokeCanvas::sync);
    }
    // Runs before writerChanged, so a handler of that signal finds the new writer's board already
    // in place.
    sync();
    Q_EMIT writerChanged();
}

double StrokeCanvas::side() const
{
    return writing::canvasSide(std::min(width() - 2 * sidePadding, height()));
}

// Centres the square both ways: a side of 380 in a 500 by 400 item starts at (60, 10).
QPointF StrokeCanvas::squareOrigin() const
{
    const double s = side();
    return {(width() - s) / 2, (height() - s) / 2};
}

// Keeps one path per stroke string, in the same order, because paintBoard matches outline indices
// to strokeIndex and animProgress.
QList<QPainterPath> StrokeCanvas::outlinesFor(const QStringList &strokeDs)
{
    QList<QPainterPath> outlines;
    outlines.reserve(strokeDs.size());
    for (const QString &d : strokeDs)
        outlines.append(kanji::strokeDataPath(d, boardFlipY));
    return outlines;
}

// Paints from back to front, so the order of the blocks decides what covers what. The outer save
// and restore give the caller's painter back unchanged.
void StrokeCanvas::paintBoard(QPainter &painter, const StrokeBoardState &state,
                              const StrokeBoardColors &colors, const QList<QPainterPath> &outlines)
{
    const double s = state.side;
    if (s <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // The board and its border, thick and sakura while a wrong stroke flashes.
    const QRectF board(0, 0, s, s);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(board, boardCornerRadius, boardCornerRadius);
    // setWrongFlash stores its value as given, so the range is enforced here, before it reaches
    // the width and the colour mix.
    const double flash = std::clamp(state.wrongFlash, 0.0, 1.0);
    const double border = 1 + 2 * flash;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(boardMix(boardAlpha(colors.inkSubtle, 0.4), colors.sakura, flash), border));
    // A pen is centred on its path, so the rectangle shrinks by half the border: at full flash the
    // width is 3, the inset 1.5, and the line ends on the square's edge.
    painter.drawRoundedRect(board.adjusted(border / 2, border / 2, -border / 2, -border / 2),
                            boardCornerRadius, boardCornerRadius);

    // The guide cross.
    painter.setPen(boardDashedPen(boardAlpha(colors.inkSubtle, 0.25), 1, 6, 6));
    painter.drawLine(QPointF(s / 2, boardCrossInset), QPointF(s / 2, s - boardCrossInset));
    painter.drawLine(QPointF(boardCrossInset, s / 2), QPointF(s - boardCrossInset, s / 2));

    // The reference strokes.
    const double scale = s / writing::canvasSpace;
    const QColor faint = boardAlpha(colors.ink, 0.12);
    painter.save();
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < outlines.size(); ++i) {
        QColor fill = faint;
        // Written strokes win over played ones and keep their ink during a sample. With
        // animProgress 2, the unwritten ones among strokes 0 and 1 take the accent and later ones
        // stay faint.
        if (i < state.strokeIndex || state.done)
            fill = colors.ink;
        else if (state.animating && state.animProgress > double(i))
            fill = colors.accent;
        painter.setBrush(fill);
        painter.drawPath(outlines.at(i));
    }
    painter.restore();

    // The next stroke's outline as a hint.
    if (state.showHint && !state.animating && state.practicing && state.strokeIndex < outlines.size()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(boardDashedPen(colors.ochre, boardHintWidth, 8, 6));
        // The path is scaled, not the painter, so the pen's width and dashes stay in the square's
        // units. Under a painter scale of 380/1024 the 3-wide line would shrink to about 1.1.
        painter.drawPath(QTransform::fromScale(scale, scale).map(outlines.at(state.strokeIndex)));
    }

    // The line being drawn.
    if (state.userPoints.size() >= 2) {
        QPen pen(colors.accent, boardDrawnWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(state.userPoints.constData(), int(state.userPoints.size()));
    }
    painter.restore();
}

void StrokeCanvas::showBoard(const StrokeBoardState &state, const QStringList &strokeDs)
{
    // Every pen move comes through here by way of sync, so the paths are parsed again only when
    // the stroke strings differ.
    if (strokeDs != m_outlineSource) {
        m_outlineSource = strokeDs;
        m_outlines = outlinesFor(strokeDs);
    }
    m_state = state;
    update();
}

void StrokeCanvas::paint(QPainter *painter)
{
    const QPointF origin = squareOrigin();
    painter->translate(origin);
    StrokeBoardState state = m_state;
    // The side is filled in at paint time, so whatever side showBoard was given has no effect
    // here.
    state.side = side();
    paintBoard(*painter, state, m_colors, m_outlines);
}

void StrokeCanvas::penDown(QPointF position)
{
    if (m_writer)
        m_writer->penDown(position - squareOrigin());
}

void StrokeCanvas::penMove(QPointF position)
{
    if (m_writer)
        m_writer->penMove(position - squareOrigin());
}

// Sends no position: the stroke ends at the last penMove. The scale lets the writer turn square
// units back into the stroke data's box.
void StrokeCanvas::penUp()
{
    if (m_writer)
        m_writer->penUp(side() / writing::canvasSpace);
}

void StrokeCanvas::penCancel()
{
    if (m_writer)
        m_writer->penCancel();
}

void StrokeCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // side and squareOrigin depend on the size alone, so moving the item signals nothing.
    if (newGeometry.size() != oldGeometry.size())
        Q_EMIT geometryChanged();
}

void StrokeCanvas::setWrongFlash(double flash)
{
    if (flash == m_wrongFlash)
        return;
    m_wrongFlash = flash;
    // Written to both places: m_state serves the next repaint, while m_wrongFlash survives sync,
    // which builds a new state each time.
    m_state.wrongFlash = flash;
    Q_EMIT wrongFlashChanged();
    update();
}

void StrokeCanvas::setColor(QColor &slot, const QColor &color)
{
    if (slot == color)
        return;
    slot = color;
    Q_EMIT colorsChanged();
    update();
}

void StrokeCanvas::sync()
{
    if (!m_writer) {
        showBoard({}, {});
        return;
    }
    const WriterModel &w = *m_writer;
    // Starts from defaults, so nothing of the previous kanji lingers in a field. The side stays 0
    // here, as paint sets it.
    StrokeBoardState state;
    state.strokeIndex = w.strokeIndex();
    state.done = w.phase() == WriterModel::Done;
    state.practicing = w.phase() == WriterModel::Practicing;
    state.animating = w.animating();
    state.animProgress = w.animProgress();
    state.showHint = w.showHint();
    state.wrongFlash = m_wrongFlash;
    state.userPoints = w.userPoints();
    showBoard(state, w.strokeData() ? w.strokeData()->strokeDs : QStringList());
}

} // namespace tanviro
