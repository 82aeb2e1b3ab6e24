#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <array>

namespace tanviro {

// One element of a stroke outline, ready for a Qt Quick Shapes path. A move
// or a line uses points[0]; a quadratic curve points[0] (control) and
// points[1] (end); a cubic curve points[0], points[1] (controls) and points[2]
// (end); a close none.
struct StrokePathElement
{
    enum class Kind { move, line, quad, cubic, close };

    Kind kind = Kind::move;
    std::array<QPointF, 3> points{};

    friend bool operator==(const StrokePathElement &, const StrokePathElement &) = default;
};

// SVG path data of stroke outlines → path elements. Every y read from the data
// becomes flipY − y (the writing screens pass 900). Never fails: unreadable
// numbers count as 0, unknown commands are skipped, cut-off data ends the path.
namespace SVGPath {

QList<StrokePathElement> path(const QString &d, double flipY);

// The points of that path in order (move and line ends, curve control and end
// points); curves are not subdivided, so `flatness` changes nothing.
QList<QPointF> polyline(const QString &d, double flipY, double flatness = 0.5);

} // namespace SVGPath
} // namespace tanviro
