#pragma once

#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <optional>

namespace tanviro::kanji {

// Where a document's user units land in the diagram's frame: scaled by
// `scale`, then moved by (dx, dy).
struct StrokeFit
{
    double scale = 1;
    double dx = 0;
    double dy = 0;

    QTransform transform() const { return QTransform(scale, 0, 0, scale, dx, dy); }
    QRectF map(const QRectF &rect) const { return transform().mapRect(rect); }
};

// Stroke path data (an SVG `d`) as a drawable path, every y read becoming
// flipY − y (SVGPath::path: data it cannot read ends the path where its
// numbers run out). The stroke-order diagram and the writing board both draw
// through it.
QPainterPath strokeDataPath(const QString &d, double flipY);

// The diagram's frame for the width it is offered: 11:13, at most 320 wide.
QSizeF strokeFrame(double offeredWidth);

// The viewBox scaled uniformly and centred into the frame (xMidYMid meet);
// no viewBox: user units 1:1 from the frame's top left.
StrokeFit fitViewBox(const std::optional<QRectF> &viewBox, QSizeF frame);

// A stroke in frame coordinates, its curves flattened: one polyline per
// subpath.
QList<QPolygonF> flattenStroke(const QPainterPath &path, const StrokeFit &fit);

// The part of the polylines from their start up to `progress` (0 to 1) of
// their whole length, subpaths counted one after the other: nothing at 0,
// all of them at 1.
QList<QPolygonF> strokePrefix(const QList<QPolygonF> &polylines, double progress);

} // namespace tanviro::kanji
