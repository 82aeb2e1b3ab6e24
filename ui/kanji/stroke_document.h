#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <optional>

namespace tanviro::kanji {

// The largest stroke-order document read, and the most strokes it may hold.
inline constexpr qsizetype maxDocumentBytes = 1024 * 1024;
inline constexpr qsizetype maxStrokes = 128;

// How a stroke is drawn, from the path or its nearest ancestor that says so
// (as an attribute or in `style`); unset values keep SVG's own defaults.
struct StrokePaint
{
    QColor color = Qt::transparent; // "none" and no stroke at all: not drawn
    double width = 1;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;

    friend bool operator==(const StrokePaint &, const StrokePaint &) = default;
};

// One stroke in document coordinates (y downwards, as the document draws).
struct DocumentStroke
{
    QPainterPath path;
    StrokePaint paint;
};

// A stroke-order document as the diagram draws it.
struct StrokeDocument
{
    std::optional<QRectF> viewBox; // none: user units 1:1 from the top left
    // The `path` elements whose own `fill` attribute is exactly "none", in
    // document order: the strokes, in writing order.
    QList<DocumentStroke> strokes;
    // The rest of the document, drawn behind the strokes: the same SVG
    // without the strokes, without script, foreignObject and image elements,
    // without its DOCTYPE (entities already expanded), comments and
    // processing instructions. Nothing in it runs or names another file.
    QByteArray backdrop;
};

// Reads a stroke-order document. None when it is larger than
// maxDocumentBytes, is not well-formed XML, has no `svg` root or holds more
// than maxStrokes strokes. External entities are never fetched; internal
// ones expand within QXmlStreamReader's limit. Each stroke's `d` is read by
// SVGPath::path: data it cannot read ends that stroke where its numbers run
// out. Transforms are not applied. Pure; any thread.
std::optional<StrokeDocument> readStrokeDocument(const QByteArray &bytes);

} // namespace tanviro::kanji
