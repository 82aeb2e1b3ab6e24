/*
 * Splits an SVG stroke-order document, in one streaming pass, into the strokes to animate and a
 * backdrop holding what else is kept. readStrokeDocument drives the reader and the writer side by
 * side. A stack of paints follows the open copied elements, so a stroke inherits from its
 * ancestors and each end tag closes the element it belongs to. Strokes and dropped elements are
 * consumed whole, so their end tags never reach the loop. The result is handed out only once the
 * reader has reached the end without an error.
 */
#include "kanji/stroke_document.h"

#include "kanji/stroke_geometry.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace tanviro::kanji {
namespace {

const QString svgNamespace = QStringLiteral("http://www.w3.org/2000/svg");

// Compares the local name, so a prefixed svg:path counts as well. An element without a namespace
// is accepted, but one of the same name from a foreign namespace is not.
bool isSvgElement(const QXmlStreamReader &reader, QLatin1String name)
{
    return reader.name() == name &&
           (reader.namespaceUri().isEmpty() || reader.namespaceUri() == svgNamespace);
}

// Elements that could run something or load another file.
bool isUnsafe(const QXmlStreamReader &reader)
{
    return isSvgElement(reader, QLatin1String("script")) ||
           isSvgElement(reader, QLatin1String("foreignObject")) ||
           isSvgElement(reader, QLatin1String("image"));
}

// A stroke: a path whose own fill attribute is exactly "none".
bool isStroke(const QXmlStreamReader &reader)
{
    return isSvgElement(reader, QLatin1String("path")) &&
           reader.attributes().value(QLatin1String("fill")) == QLatin1String("none");
}

// The leading number of a length ("3", "2.5px"); none when there is none.
std::optional<double> leadingNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const auto match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Applies one property to the paint. A value that is not understood changes nothing, so whatever
// was inherited or set before stays in force.
void applyPaintProperty(StrokePaint &paint, const QString &name, QStringView rawValue)
{
    const QString value = rawValue.trimmed().toString().toLower();
    if (name == QLatin1String("stroke")) {
        if (value == QLatin1String("none")) {
            paint.color = Qt::transparent;
        } else if (value == QLatin1String("currentcolor")) {
            // The `color` property is not tracked here, so currentColor is drawn black.
            paint.color = Qt::black;
        } else if (const QColor color = QColor::fromString(value); color.isValid()) {
            paint.color = color;
        }
    } else if (name == QLatin1String("stroke-width")) {
        // Zero is a valid width and is kept; a negative one is ignored like an unreadable one.
        if (const auto width = leadingNumber(value); width && *width >= 0)
            paint.width = *width;
    } else if (name == QLatin1String("stroke-linecap")) {
        if (value == QLatin1String("butt"))
            paint.cap = Qt::FlatCap;
        else if (value == QLatin1String("round"))
            paint.cap = Qt::RoundCap;
        else if (value == QLatin1String("square"))
            paint.cap = Qt::SquareCap;
    } else if (name == QLatin1String("stroke-linejoin")) {
        if (value == QLatin1String("miter") || value == QLatin1String("miter-clip") ||
            value == QLatin1String("arcs"))
            paint.join = Qt::MiterJoin;
        else if (value == QLatin1String("round"))
            paint.join = Qt::RoundJoin;
        else if (value == QLatin1String("bevel"))
            paint.join = Qt::BevelJoin;
    }
}

// The element's paint: its parent's, then its presentation attributes, then
// its `style` declarations (which win over the attributes).
StrokePaint paintOf(const QXmlStreamAttributes &attributes, StrokePaint paint)
{
    // Attributes go first and `style` second, because the later write wins. The paint is a copy,
    // so the parent's entry stays as it was for the siblings that follow.
    for (const char *name : {"stroke", "stroke-width", "stroke-linecap", "stroke-linejoin"}) {
        const QString key = QString::fromLatin1(name);
        if (attributes.hasAttribute(key))
            applyPaintProperty(paint, key, attributes.value(key));
    }
    const QString style = attributes.value(QLatin1String("style")).toString();
    for (const QString &declaration : style.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        // A declaration without a colon is skipped alone; the others still apply.
        if (colon < 0)
            continue;
        const QString name = declaration.left(colon).trimmed().toLower();
        applyPaintProperty(paint, name, QStringView(declaration).mid(colon + 1));
    }
    return paint;
}

// "min-x min-y width height", separated by blanks and/or commas; none unless
// the width and height are positive.
std::optional<QRectF> viewBoxOf(const QXmlStreamAttributes &attributes)
{
    const QString text = attributes.value(QLatin1String("viewBox")).toString();
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QStringList parts = text.trimmed().split(separators, Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (!(values[2] > 0) || !(values[3] > 0))
        return std::nullopt;
    return QRectF(values[0], values[1], values[2], values[3]);
}

// The path data in document coordinates: read with y flipped about 0, then
// mirrored back.
QPainterPath strokePath(const QString &d)
{
    // With flipY 0 a y of 211 is read as -211, and the mirroring makes it 211 again.
    return QTransform::fromScale(1, -1).map(strokeDataPath(d, 0));
}

// Copies the open tag with its prefixes as written. The reader reports namespace declarations
// apart from the attributes, so they must be copied too, or a prefixed attribute such as
// xlink:href would have an undeclared prefix.
void copyStartElement(const QXmlStreamReader &reader, QXmlStreamWriter &writer)
{
    writer.writeStartElement(reader.qualifiedName().toString());
    for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations()) {
        if (declaration.prefix().isEmpty())
            writer.writeDefaultNamespace(declaration.namespaceUri().toString());
        else
            writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
    }
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
}

} // namespace

std::optional<StrokeDocument> readStrokeDocument(const QByteArray &bytes)
{
    // Tested before any parsing; a document of exactly the limit is still read.
    if (bytes.size() > maxDocumentBytes)
        return std::nullopt;

    StrokeDocument document;
    QXmlStreamReader reader(bytes);
    QXmlStreamWriter writer(&document.backdrop);
    writer.writeStartDocument();
    QList<StrokePaint> paints; // one per open element that is copied
    bool sawRoot = false;

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Only the first element is held to being `svg` and asked for a viewBox; a nested
            // `svg` is copied like other elements.
            if (!sawRoot) {
                sawRoot = true;
                if (!isSvgElement(reader, QLatin1String("svg")))
                    return std::nullopt;
                document.viewBox = viewBoxOf(reader.attributes());
            }
            const StrokePaint inherited = paints.isEmpty() ? StrokePaint() : paints.constLast();
            if (isStroke(reader)) {
                // Tested before appending, so 128 strokes pass and the 129th refuses the whole
                // document.
                if (document.strokes.size() == maxStrokes)
                    return std::nullopt;
                document.strokes.append({strokePath(reader.attributes().value(QLatin1String("d")).toString()),
                                         paintOf(reader.attributes(), inherited)});
                // Takes the path's children and its end tag along. Nothing was pushed or written
                // for it, so the end tag must not reach the EndElement case.
                reader.skipCurrentElement();
            } else if (isUnsafe(reader)) {
                // The whole subtree goes, including any stroke inside it.
                reader.skipCurrentElement();
            } else {
                paints.append(paintOf(reader.attributes(), inherited));
                copyStartElement(reader, writer);
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // Pairs with the append made for the same element's start tag; the stack is never
            // empty here, since skipped elements consume their own end tags.
            paints.removeLast();
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // CDATA sections stay CDATA; other text arrives unescaped, and writeCharacters escapes
            // it again.
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        default: // the DOCTYPE, comments, processing instructions, unknown entities
            break;
        }
    }
    // atEnd() is also true after an error, so a broken document leaves the loop like a complete
    // one and is told apart only here.
    if (reader.hasError() || !sawRoot)
        return std::nullopt;
    writer.writeEndDocument();
    return document;
}

} // namespace tanviro::kanji
