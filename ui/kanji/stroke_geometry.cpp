/*
 * Turns SVG path data into Qt paths, fits them into a frame and cuts them at a share of their
 * length. fitViewBox yields the fit that flattenStroke applies, and strokePrefix then works on the
 * resulting polylines, so its lengths are in frame units. The functions keep no state.
 */
#include "kanji/stroke_geometry.h"

#include "writing/svg_path.h"

#include <QLineF>

#include <algorithm>

namespace tanviro::kanji {
namespace {

constexpr double maxFrameWidth = 320;

double lengthOf(const QPolygonF &polyline)
{
    double length = 0;
    for (qsizetype i = 1; i < polyline.size(); ++i)
        length += QLineF(polyline.at(i - 1), polyline.at(i)).length();
    return length;
}

} // namespace

QPainterPath strokeDataPath(const QString &d, double flipY)
{
    using Kind = StrokePathElement::Kind;
    QPainterPath path;
    for (const StrokePathElement &element : SVGPath::path(d, flipY)) {
        const auto &p = element.points;
        switch (element.kind) {
        case Kind::move:
            path.moveTo(p[0]);
            break;
        case Kind::line:
            path.lineTo(p[0]);
            break;
        case Kind::quad:
            path.quadTo(p[0], p[1]);
            break;
        case Kind::cubic:
            path.cubicTo(p[0], p[1], p[2]);
            break;
        case Kind::close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

QSizeF strokeFrame(double offeredWidth)
{
    // A negative offer becomes 0. An offer of 110 gives 110 by 130.
    const double width = std::clamp(offeredWidth, 0.0, maxFrameWidth);
    return {width, width * 13 / 11};
}

StrokeFit fitViewBox(const std::optional<QRectF> &viewBox, QSizeF frame)
{
    if (!viewBox || viewBox->width() <= 0 || viewBox->height() <= 0)
        return {};
    // The smaller ratio makes both sides fit. A viewBox of 0 0 110 110 in a 220 by 260 frame gets
    // scale 2, dx 0 and dy (260 - 220) / 2 = 20. Subtracting the scaled origin brings a viewBox
    // that starts elsewhere to the same place.
    const double scale = std::min(frame.width() / viewBox->width(), frame.height() / viewBox->height());
    return {scale, (frame.width() - viewBox->width() * scale) / 2 - viewBox->x() * scale,
            (frame.height() - viewBox->height() * scale) / 2 - viewBox->y() * scale};
}

QList<QPolygonF> flattenStroke(const QPainterPath &path, const StrokeFit &fit)
{
    // The transform is applied before the curves are flattened, so their smoothness suits the size
    // drawn.
    return path.toSubpathPolygons(fit.transform());
}

QList<QPolygonF> strokePrefix(const QList<QPolygonF> &polylines, double progress)
{
    if (progress <= 0)
        return {};
    if (progress >= 1)
        return polylines;
    double total = 0;
    for (const QPolygonF &polyline : polylines)
        total += lengthOf(polyline);
    // The length still to be drawn. With polylines of 30 and 10, progress 0.8 leaves 32: the first
    // is taken whole, then 2 of the second.
    double left = total * progress;
    QList<QPolygonF> prefix;
    for (const QPolygonF &polyline : polylines) {
        if (polyline.isEmpty())
            continue;
        QPolygonF part{polyline.first()};
        for (qsizetype i = 1; i < polyline.size(); ++i) {
            const QLineF segment(polyline.at(i - 1), polyline.at(i));
            if (segment.length() >= left) {
                // A stroke without length has `left` 0 and lands here at once; the test avoids
                // dividing by zero.
                part.append(segment.length() > 0 ? segment.pointAt(left / segment.length()) : segment.p2());
                prefix.append(part);
                return prefix;
            }
            left -= segment.length();
            part.append(polyline.at(i));
        }
        prefix.append(part);
    }
    // Reached when rounding leaves a remainder past the last segment, or when no polyline has a
    // segment.
    return prefix;
}

} // namespace tanviro::kanji
