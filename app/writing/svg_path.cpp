/*
 * Joins Qt callers to the Qt-free path reader: the string goes in as UTF-8, and the plain result
 * is copied into Qt types. One function keeps the elements, the other only their points.
 */
#include "svg_path.h"

#include "svg_path_parser.h"

namespace tanviro::SVGPath {
namespace {

using Kind = StrokePathElement::Kind;
using PlainKind = strokes::PathElement::Kind;
// path() converts kinds by their integer value, so reordering either enum must stop the build
// here.
static_assert(int(Kind::move) == int(PlainKind::move) && int(Kind::line) == int(PlainKind::line) &&
              int(Kind::quad) == int(PlainKind::quad) && int(Kind::cubic) == int(PlainKind::cubic) &&
              int(Kind::close) == int(PlainKind::close));

QPointF toQt(strokes::Point p)
{
    return {p.x, p.y};
}

} // namespace

QList<StrokePathElement> path(const QString &d, double flipY)
{
    // The reader gets a view of these bytes, so the buffer has to outlive the call. The returned
    // elements do not refer to it.
    const QByteArray utf8 = d.toUtf8();
    QList<StrokePathElement> out;
    for (const strokes::PathElement &e :
         strokes::parse_svg_path({utf8.constData(), std::size_t(utf8.size())}, flipY)) {
        StrokePathElement element;
        element.kind = Kind(int(e.kind));
        // Copies unused slots too; they are zero on both sides, so comparing whole elements works.
        for (std::size_t i = 0; i < e.points.size(); ++i)
            element.points[i] = toQt(e.points[i]);
        out.append(element);
    }
    return out;
}

QList<QPointF> polyline(const QString &d, double flipY, double /*flatness*/)
{
    const QByteArray utf8 = d.toUtf8();
    QList<QPointF> out;
    const auto elements = strokes::parse_svg_path({utf8.constData(), std::size_t(utf8.size())}, flipY);
    for (const strokes::Point &p : strokes::path_points(elements))
        out.append(toQt(p));
    return out;
}

} // namespace tanviro::SVGPath
