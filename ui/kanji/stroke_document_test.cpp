/*
 * Exercises readStrokeDocument on documents built in memory: which paths become strokes, what is
 * refused, and what the viewBox, coordinates, paints and backdrop come out as. The svg helper
 * wraps a body in a root element, while pointsOf and starts reduce the parsed paths to plain lists
 * that can be compared. Tests share no state, and those that look inside a result at length first
 * assert that there is one.
 */
#include "kanji/stroke_document.h"

#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace tanviro::kanji {
namespace {

// rootAttributes replaces the default viewBox altogether, which lets a case leave it out.
QByteArray svg(const QByteArray &body, const QByteArray &rootAttributes = R"(viewBox="0 0 109 109")")
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + rootAttributes + ">" + body + "</svg>";
}

// Lists every path element, so a curve would contribute its control points as well.
QList<QPointF> pointsOf(const QPainterPath &path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(path.elementAt(i));
    return points;
}

// The x of each stroke's first point: the strokes' identity in the cases below.
QList<double> starts(const std::optional<StrokeDocument> &document)
{
    // The optional is dereferenced unchecked and each path needs at least one element, so callers
    // assert the document first and give every stroke a move.
    QList<double> xs;
    for (const DocumentStroke &stroke : document->strokes)
        xs.append(stroke.path.elementAt(0).x);
    return xs;
}

TEST(StrokeDocument, StrokesAreThePathsWhoseOwnFillIsNone)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        QList<double> strokes;
    };
    // The paths start at different x values, so {3, 1, 2} proves both the order and that the
    // filled path starting at 9 was left out.
    const QList<Case> cases{
        {"fill none", R"(<path fill="none" d="M1 1 L2 2"/>)", {1}},
        {"fill None", R"(<path fill="None" d="M1 1 L2 2"/>)", {}},
        {"fill only in style", R"(<path style="fill:none" d="M1 1 L2 2"/>)", {}},
        {"fill on the group", R"(<g fill="none"><path d="M1 1 L2 2"/></g>)", {}},
        {"document order, in groups too",
         R"(<path fill="none" d="M3 0 L1 1"/><g><path fill="none" d="M1 0 L1 1"/></g>)"
         R"(<path fill="#000" d="M9 0 L1 1"/><path fill="none" d="M2 0 L1 1"/>)",
         {3, 1, 2}},
    };
    for (const Case &c : cases) {
        const auto document = readStrokeDocument(svg(c.body));
        ASSERT_TRUE(document) << c.name;
        EXPECT_EQ(starts(document), c.strokes) << c.name;
    }
}

TEST(StrokeDocument, RefusesWhatIsNotADiagram)
{
    // One stroke more than allowed, against exactly the allowed number below, pins the limit from
    // both sides.
    QByteArray many;
    for (int i = 0; i < maxStrokes + 1; ++i)
        many += R"(<path fill="none" d="M1 1 L2 2"/>)";
    QByteArray exactly;
    for (int i = 0; i < maxStrokes; ++i)
        exactly += R"(<path fill="none" d="M1 1 L2 2"/>)";
    // The 7 is the length of the comment marks, 4 for the opening and 3 for the closing, so the
    // blanks bring the document to exactly maxDocumentBytes.
    const QByteArray atLimit = svg("<!--" + QByteArray(maxDocumentBytes - svg("").size() - 7, ' ') + "-->");

    EXPECT_FALSE(readStrokeDocument(R"(<html><body>Not found</body></html>)"));
    EXPECT_FALSE(readStrokeDocument(R"(<svg xmlns="http://www.w3.org/2000/svg"><path)"));
    EXPECT_FALSE(readStrokeDocument(""));
    EXPECT_FALSE(readStrokeDocument(svg(many)));
    EXPECT_TRUE(readStrokeDocument(svg(exactly)));
    ASSERT_EQ(atLimit.size(), maxDocumentBytes);
    EXPECT_TRUE(readStrokeDocument(atLimit));
    // A blank after the root is still well-formed XML, so size alone is what refuses this one.
    EXPECT_FALSE(readStrokeDocument(atLimit + " "));
}

TEST(StrokeDocument, ViewBox)
{
    EXPECT_EQ(readStrokeDocument(svg(""))->viewBox, QRectF(0, 0, 109, 109));
    // Mixes a comma with blanks and starts off the origin, to cover both separators and a negative
    // minimum.
    EXPECT_EQ(readStrokeDocument(svg("", R"(viewBox="-5,10 50 60")"))->viewBox, QRectF(-5, 10, 50, 60));
    // A width and height on the root do not stand in for a missing viewBox.
    EXPECT_EQ(readStrokeDocument(svg("", R"(width="109" height="109")"))->viewBox, std::nullopt);
    EXPECT_EQ(readStrokeDocument(svg("", R"(viewBox="0 0 0 109")"))->viewBox, std::nullopt);
}

TEST(StrokeDocument, PathsKeepTheDocumentsCoordinates)
{
    // The second path is relative, so its line ends at 10 + 5 = 15. The third has an x without its
    // y, and only its move survives.
    const auto document = readStrokeDocument(
        svg(R"(<path fill="none" d="M 280 211 L 319 250"/><path fill="none" d="m10 10 l5 0"/>)"
            R"(<path fill="none" d="M 1 2 L 3"/>)"));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->strokes.size(), 3);
    EXPECT_EQ(pointsOf(document->strokes[0].path), (QList<QPointF>{{280, 211}, {319, 250}}));
    EXPECT_EQ(pointsOf(document->strokes[1].path), (QList<QPointF>{{10, 10}, {15, 10}}));
    // Cut-off data ends the stroke where its numbers run out.
    EXPECT_EQ(pointsOf(document->strokes[2].path), (QList<QPointF>{{1, 2}}));
}

TEST(StrokeDocument, PaintFromThePathOrItsAncestors)
{
    // The first path takes everything from the group, and the second overrides all but the join.
    // In the third, `style` beats the red attribute while the round cap still comes from the
    // group. The fourth stands after the group, so its defaults show that the group's paint was
    // dropped at the end tag.
    const auto document = readStrokeDocument(svg(
        R"(<g stroke="#123456" stroke-width="3" stroke-linecap="round" stroke-linejoin="round">)"
        R"(<path fill="none" d="M0 0 L1 1"/>)"
        R"(<path fill="none" stroke="red" stroke-width="2px" stroke-linecap="square" d="M0 0 L1 1"/>)"
        R"(<path fill="none" stroke="red" style="stroke: blue; stroke-width:4;stroke-linejoin:bevel" d="M0 0 L1 1"/>)"
        R"(</g><path fill="none" d="M0 0 L1 1"/>)"));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->strokes.size(), 4);
    const auto paint = [&](int i) { return document->strokes[i].paint; };
    EXPECT_EQ(paint(0), (StrokePaint{QColor(0x12, 0x34, 0x56), 3, Qt::RoundCap, Qt::RoundJoin}));
    EXPECT_EQ(paint(1), (StrokePaint{QColor(Qt::red), 2, Qt::SquareCap, Qt::RoundJoin}));
    EXPECT_EQ(paint(2), (StrokePaint{QColor(Qt::blue), 4, Qt::RoundCap, Qt::BevelJoin}));
    EXPECT_EQ(paint(3), StrokePaint());
}

TEST(StrokeDocument, BackdropKeepsTheRestAndNothingThatRunsOrLoads)
{
    // Holds one of each thing to be dropped beside a grid and a label to be kept. The label is an
    // internal entity, which must be expanded because its declaration goes with the DOCTYPE.
    const auto document = readStrokeDocument(
        R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY label "stroke one">]>)"
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 109 109">)"
        R"(<!-- a comment --><script>alert(1)</script><image xlink:href="file:///etc/passwd"/>)"
        R"(<foreignObject><div xmlns="http://www.w3.org/1999/xhtml">x</div></foreignObject>)"
        R"(<g id="grid" stroke="#ccc"><line x1="0" y1="54" x2="109" y2="54"/></g>)"
        R"(<path fill="none" stroke="#000" d="M0 0 L1 1"/><text x="5" y="9">&label;</text></svg>)");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->strokes.size(), 1);
    const QString backdrop = QString::fromUtf8(document->backdrop);
    for (const char *gone :
         {"script", "alert", "image", "passwd", "foreignObject", "<path", "DOCTYPE", "ENTITY", "comment"})
        EXPECT_FALSE(backdrop.contains(QLatin1String(gone))) << gone;
    // The xlink declaration stays although the image, the only element using it, is gone.
    for (const char *kept : {"<line", "id=\"grid\"", "stroke one", "xmlns:xlink"})
        EXPECT_TRUE(backdrop.contains(QLatin1String(kept))) << kept;
    // The rewritten bytes must still load in Qt SVG with the root's viewBox, since that is how the
    // backdrop is drawn.
    QSvgRenderer renderer(document->backdrop);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 109, 109));
}

TEST(StrokeDocument, EntitiesStayWithinTheReadersLimits)
{
    // Ever larger internal entities: the reader stops expanding them.
    QByteArray bomb =
        R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">)";
    // Each of the ten entities b to k refers ten times to the one before it, so &k; would stand
    // for 10^10 copies of a. `previous` trails `name` by one letter.
    char previous = 'a';
    for (char name = 'b'; name <= 'k'; ++name, ++previous)
        bomb += QByteArray("<!ENTITY ") + name + " \"" +
                QByteArray(10, '&').replace("&", QByteArray("&") + previous + ";") + "\">";
    bomb += R"(]><svg xmlns="http://www.w3.org/2000/svg"><text>&k;</text></svg>)";
    EXPECT_FALSE(readStrokeDocument(bomb));

    // An external entity is not fetched: the reference is left out.
    const auto external = readStrokeDocument(
        R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY secret SYSTEM "file:///etc/hostname">]>)"
        R"(<svg xmlns="http://www.w3.org/2000/svg"><text>&secret;</text></svg>)");
    ASSERT_TRUE(external);
    // An empty element may be written in either form, so both are accepted.
    EXPECT_TRUE(external->backdrop.contains("<text></text>") || external->backdrop.contains("<text/>"))
        << external->backdrop.toStdString();
}

} // namespace
} // namespace tanviro::kanji
