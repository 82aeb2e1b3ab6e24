/*
 * Inspects the layout of a live Qt Quick window and reports faults as maps. inspect has a Scene
 * flatten the item tree into nodes in drawing order, judges them one by one for column width,
 * size, reach and card, and keeps the texts that pass for two later rounds, overlap and contrast.
 * The contrast round relies on the drawing order to find the colours behind a text. signature
 * hashes the same kind of nodes, so that a caller can tell whether the scene has changed between
 * two calls.
 */
#include "probe.h"

#include "../../support/object_tree.h"
#include "items.h"
#include "whole.h"

#include <QColor>
#include <QCryptographicHash>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace tanviro::layout;

// Texts closer than this overlap only by their line boxes, not their glyphs.
constexpr double overlapSlack = 2;
// Texts side by side closer than this run into each other.
constexpr double touching = 1;

// What a node counts as in the rules. `other` stands for containers and for rectangles too clear
// to see: they keep their place in the drawing order, but inspect drops them after the column
// rule.
enum class Kind { other, text, control, fill, picture };

// One visible item as Scene recorded it. The item is borrowed from the window, so a node must not
// be used after its item is gone.
struct Node
{
    QQuickItem *item = nullptr;
    Kind kind = Kind::other;
    bool isControl = false; // a text field is a text and a control
    int order = 0;          // in drawing order
    int layer = 0;          // 0: the window; n: the n-th popup of the overlay
    double opacity = 1;     // with every ancestor's
    QRectF scene;           // the item's box in the window
    QRectF shown;           // what of `box` the clipping panes and the window let through
    QRectF box;             // a text's glyphs, else the item's box
    QColor fill;            // a filled shape's colour at its opacity
};

QColor colourAt(const QColor &colour, double opacity)
{
    QColor result = colour;
    // The opacity multiplies the colour's own alpha: 0.5 at an opacity of 0.4 gives 0.2.
    result.setAlphaF(float(colour.alphaF() * opacity));
    return result;
}

// A's glyphs: the painted content placed by the alignment inside the padding.
QRectF glyphBox(const QQuickItem *item)
{
    // The result is in the item's own coordinates. Input fields are no QQuickText and keep their
    // whole box.
    const QRectF whole(0, 0, item->width(), item->height());
    if (!inherits(item, "QQuickText"))
        return whole;
    const double contentWidth = item->property("contentWidth").toDouble();
    const double contentHeight = item->property("contentHeight").toDouble();
    const double left = item->property("leftPadding").toDouble();
    const double right = item->property("rightPadding").toDouble();
    const double top = item->property("topPadding").toDouble();
    const double bottom = item->property("bottomPadding").toDouble();
    const int horizontal = item->property("effectiveHorizontalAlignment").toInt();
    const int vertical = item->property("verticalAlignment").toInt();
    const double roomX = item->width() - left - right;
    const double roomY = item->height() - top - bottom;
    // Left and top serve for alignments not tested below. In an item 200 wide with 10 of padding
    // on both sides, a content of 60 starts at 10, at 130 when aligned right and at 70 when
    // centred. Content larger than its room gets a negative remainder and so spills over the
    // padding.
    double x = left;
    if (horizontal & Qt::AlignRight)
        x = left + roomX - contentWidth;
    else if (horizontal & Qt::AlignHCenter)
        x = left + (roomX - contentWidth) / 2;
    double y = top;
    if (vertical & Qt::AlignBottom)
        y = top + roomY - contentHeight;
    else if (vertical & Qt::AlignVCenter)
        y = top + (roomY - contentHeight) / 2;
    return {x, y, contentWidth, contentHeight};
}

// Where a one-line text's glyphs leave ink: a tall font's line box (a
// Japanese serif's is near one and a half of its size) keeps room above and
// below that draws nothing, and may reach past a card the glyph fits in.
QRectF inkBox(const QQuickItem *item, const QRectF &box)
{
    // Wrapped, rich or shrunk text cannot be measured as one line in the font that was set, so it
    // keeps the box it came with.
    if (!inherits(item, "QQuickText") || item->property("lineCount").toInt() != 1 ||
        item->property("textFormat").toInt() == Qt::RichText || item->property("fontSizeMode").toInt() != 0)
        return box;
    const QFontMetricsF metrics(item->property("font").value<QFont>());
    const QRectF ink = metrics.tightBoundingRect(textOf(item));
    if (ink.isEmpty())
        return box;
    // The ink is measured from the baseline, negative above it: with the box's top at 100, an
    // ascent of 20 and ink from -14 to 0, it covers 106 to 120. The width stays that of the box,
    // as the line's spare room is above and below.
    const double baseline = box.top() + metrics.ascent();
    const QRectF inked(box.left(), baseline + ink.top(), box.width(), ink.height());
    // Ink is not let out of the line box; where the two do not meet, the line box stands.
    return inked.intersected(box).isEmpty() ? box : inked.intersected(box);
}

// The items as the window draws them, back to front, with what each shows.
class Scene
{
public:
    explicit Scene(QQuickWindow *window) : m_window(window)
    {
        const QRectF all(0, 0, window->width(), window->height());
        visit(window->contentItem(), 1, all, 0);
    }

    const std::vector<Node> &nodes() const { return m_nodes; }

private:
    // Goes depth first in painting order: children with a negative z, the item itself, then its
    // other children. Opacity and clip are passed by value, so what one branch narrows does not
    // reach its siblings.
    void visit(QQuickItem *item, double opacity, QRectF clip, int layer)
    {
        // A hidden or fully clear item takes everything below it out of the scene, whatever the
        // children's own settings.
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        opacity *= item->opacity();
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // Done before the item is recorded, so a clipping item limits itself too. Nested panes
        // leave what is common to them.
        if (item->clip())
            clip = clip.intersected(scene);

        QList<QQuickItem *> children = item->childItems();
        // The sort has to be stable: siblings of equal z are drawn in the order they have in the
        // list.
        std::stable_sort(children.begin(), children.end(),
                         [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
        // A direct child of the overlay starts a layer of its own, and its descendants inherit the
        // number. Hidden popups use up a number too, so layers tell popups apart but need not be
        // consecutive.
        const bool overlay = inherits(item, "QQuickOverlay");
        int next = 0;
        auto visitChild = [&](QQuickItem *child) {
            visit(child, opacity, clip, overlay ? ++m_layers : layer);
        };
        for (; next < children.size() && children[next]->z() < 0; ++next)
            visitChild(children[next]);
        record(item, opacity, scene, clip, layer);
        for (; next < children.size(); ++next)
            visitChild(children[next]);
    }

    void record(QQuickItem *item, double opacity, const QRectF &scene, const QRectF &clip, int layer)
    {
        Node node;
        node.item = item;
        // The same as the node's index in m_nodes, from which the contrast rule walks back.
        node.order = int(m_nodes.size());
        node.layer = layer;
        node.opacity = opacity;
        node.scene = scene;
        node.isControl = isControlItem(item);
        // Text is tested first because an input field is a control as well; isControl keeps that
        // second side.
        if (isTextItem(item)) {
            node.kind = Kind::text;
        } else if (node.isControl) {
            node.kind = Kind::control;
        } else if (inherits(item, "QQuickRectangle")) {
            const QColor colour = item->property("color").value<QColor>();
            // The alpha and the opacity count together: 0.1 at 0.05 gives 0.005, too little to be
            // a backdrop for the contrast rule.
            if (colour.alphaF() * opacity > 0.01) {
                node.kind = Kind::fill;
                node.fill = colourAt(colour, opacity);
            }
        } else if (inherits(item, "QQuickImageBase") || inherits(item, "QQuickPaintedItem") ||
                   inherits(item, "QQuickShape")) {
            node.kind = Kind::picture;
        }
        // A text's item may be far larger than its words, so texts are measured by their glyphs.
        // `shown` is empty when the clip hides the box altogether.
        node.box = node.kind == Kind::text ? item->mapRectToScene(glyphBox(item)) : scene;
        node.shown = node.box.intersected(clip);
        m_nodes.push_back(node);
    }

    QQuickWindow *m_window;
    std::vector<Node> m_nodes;
    int m_layers = 0;
};

// A visible scroll bar of the flickable in that orientation (attached to it,
// or to the scroll view around it).
bool hasScrollBar(const QQuickItem *flickable, Qt::Orientation orientation)
{
    // ScrollBar.AlwaysOff in the scroll bar's policy (AsNeeded 0, AlwaysOff 1, AlwaysOn 2).
    constexpr int scrollBarAlwaysOff = 1;
    const QQuickItem *owners[] = {flickable, flickable->parentItem()};
    for (const QQuickItem *owner : owners) {
        if (!owner)
            continue;
        for (const QQuickItem *child : owner->childItems()) {
            if (inherits(child, "QQuickScrollBar") && child->isVisible() &&
                child->property("orientation").toInt() == orientation &&
                child->property("policy").toInt() != scrollBarAlwaysOff)
                return true;
        }
    }
    return false;
}

// Whether a mouse can move the flickable sideways: a scroll bar to drag, or
// a wheel handler of its own (the wheel's vertical turn moves a strip that
// shows no scroll bar, as the lesson's tabs).
bool scrollsSideways(const QQuickItem *flickable)
{
    if (hasScrollBar(flickable, Qt::Horizontal))
        return true;
    // Looks among the direct children of the flickable and of its content item; handlers further
    // down belong to other items and do not count.
    const QObject *owners[] = {flickable, flickable->property("contentItem").value<QQuickItem *>()};
    return std::any_of(std::begin(owners), std::end(owners), [](const QObject *owner) {
        const auto handlers =
            owner ? owner->findChildren<QObject *>(Qt::FindDirectChildrenOnly) : QObjectList();
        return std::any_of(handlers.begin(), handlers.end(), [](const QObject *handler) {
            return inherits(handler, "QQuickWheelHandler") && handler->property("enabled").toBool();
        });
    });
}

// Either ok with no figure, or not ok with the words for the finding.
struct Reach
{
    bool ok = true;
    QString figure;
};

// Whether `box` can be seen: inside the window, or brought there by the
// scrolling views around it, and not cut off by a pane that clips it.
Reach reach(const QQuickItem *item, QRectF box, const QQuickWindow *window)
{
    // `child` is the item just below `up`, needed to tell a flickable's content from what else
    // hangs on it.
    const QQuickItem *child = item;
    // Walks outwards, with `box` in window coordinates. At a scrolling view the box is moved as if
    // scrolled and then trimmed, so the next pane out judges the place it would have after that
    // scrolling.
    for (const QQuickItem *up = item->parentItem(); up; child = up, up = up->parentItem()) {
        const QRectF view = up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
        // What sits beside the content, such as a scroll bar, does not move with it and passes
        // this step unchanged.
        if (isFlickable(up) && child == up->property("contentItem").value<QQuickItem *>()) {
            const auto number = [up](const char *name) { return up->property(name).toDouble(); };
            const QQuickItem *content = child;
            // The area that scrolling can show, placed where the present scroll position puts it.
            // Content smaller than the view counts as filling it: a view 300 wide with margins of
            // 10 and content of 200 gives max(200, 280) + 20 = 300.
            const QRectF extent = content->mapRectToScene(QRectF(
                number("originX") - number("leftMargin"), number("originY") - number("topMargin"),
                std::max(number("contentWidth"), up->width() - number("leftMargin") - number("rightMargin")) +
                    number("leftMargin") + number("rightMargin"),
                std::max(number("contentHeight"),
                         up->height() - number("topMargin") - number("bottomMargin")) +
                    number("topMargin") + number("bottomMargin")));
            const bool interactive = up->property("interactive").toBool();
            const int direction = up->property("flickableDirection").toInt();
            // AutoFlickDirection 0, Horizontal 1, Vertical 2, Both 3.
            const bool vertical = interactive && (direction == 0 ? extent.height() > view.height() + tolerance
                                                                 : (direction & 2) != 0);
            // Sideways takes more than the flickable's own setting: without a bar or a wheel
            // handler a mouse could not get there. For fixed directions the bits decide, so 3
            // allows both ways; for 0 the content has to be larger than the view.
            const bool sideways =
                interactive &&
                (direction == 0 ? extent.width() > view.width() + tolerance : (direction & 1) != 0) &&
                scrollsSideways(up);
            const bool outY = box.top() < view.top() - tolerance || box.bottom() > view.bottom() + tolerance;
            const bool outX = box.left() < view.left() - tolerance || box.right() > view.right() + tolerance;
            const QString name = describe(up);
            // Being out of view is no fault if the view scrolls that way and its extent holds the
            // box. With a view from 0 to 400 and an extent from 0 to 1000, a box at 600 to 650
            // passes when the view scrolls vertically.
            if (outY && (!vertical || !overhang(box, extent).isEmpty()))
                return {false, QStringLiteral("cut off by %1, which does not scroll to it (%2; %3)")
                                   .arg(name, overhang(box, view), rectText(box))};
            if (outX && (!sideways || !overhang(box, extent).isEmpty()))
                return {false,
                        QStringLiteral("cut off by %1, %2 (%3; %4)")
                            .arg(name,
                                 interactive ? QStringLiteral("which has no sideways scroll bar or wheel")
                                             : QStringLiteral("which does not scroll"),
                                 overhang(box, view), rectText(box))};
            // Scrolled into view, as far as the view can show it.
            double dx = 0;
            double dy = 0;
            // The shortest move that brings the box in: at 600 to 650 in a view from 0 to 400 it
            // is 400 - 650 = -250, which leaves it at 350 to 400. A box larger than the view is
            // lined up with its left or top edge instead.
            if (box.left() < view.left() || box.width() > view.width())
                dx = view.left() - box.left();
            else if (box.right() > view.right())
                dx = view.right() - box.right();
            if (box.top() < view.top() || box.height() > view.height())
                dy = view.top() - box.top();
            else if (box.bottom() > view.bottom())
                dy = view.bottom() - box.bottom();
            // Trimmed to the view, so that the panes further out are not blamed for the part of a
            // large box that this view scrolls through.
            box = box.translated(dx, dy).intersected(view);
        } else if (up->clip() && !isFlickable(up)) {
            // A plain clipping pane cannot move its contents, so what reaches past it by more than
            // the tolerance stays unseen.
            const QString past = overhang(box, view);
            if (!past.isEmpty())
                return {false,
                        QStringLiteral("cut off by %1: %2 (%3)").arg(describe(up), past, rectText(box))};
            box = box.intersected(view);
        }
    }
    // What is left after the panes must lie in the window, which does not scroll.
    const QRectF all(0, 0, window->width(), window->height());
    const QString past = overhang(box, all);
    if (!past.isEmpty())
        return {false, QStringLiteral("outside the %1 × %2 window: %3 (%4)")
                           .arg(window->width())
                           .arg(window->height())
                           .arg(past, rectText(box))};
    return {};
}

// The card, pane or control that holds `item`, with its box; none inside a
// scrolling view or a clipping pane (which cut what spills).
const QQuickItem *holderOf(const QQuickItem *item)
{
    // `child` is the branch the walk came up through; the background test and the sibling search
    // both compare with it.
    const QQuickItem *child = item;
    for (const QQuickItem *up = item->parentItem(); up; child = up, up = up->parentItem()) {
        // Tested before the surfaces, so a card that clips its contents is no holder either.
        if (isFlickable(up) || up->clip() || inherits(up, "QQuickOverlay") || inherits(up, "QQuickStackView"))
            return nullptr;
        if (inherits(up, "QQuickControl")) {
            if (child == up->property("background").value<QQuickItem *>())
                return nullptr; // a control's background belongs to the control
            return up;
        }
        if (isSurface(up))
            return up;
        // A card drawn by a surface behind the content, filling its parent.
        for (const QQuickItem *sibling : up->childItems()) {
            // Siblings later in the list are taken to lie in front of the item's branch, so they
            // cannot be the card behind it.
            if (sibling == child)
                break;
            // All four measures may differ by less than a pixel, as for a rectangle 300 wide in a
            // parent of 300.5. A surface with no size is left out, or it would match a parent with
            // no size. The parent is returned, not the surface, since the two share one box.
            if (isSurface(sibling) && std::abs(sibling->x()) < 1 && std::abs(sibling->y()) < 1 &&
                std::abs(sibling->width() - up->width()) < 1 &&
                std::abs(sibling->height() - up->height()) < 1 && sibling->width() > 0 &&
                sibling->height() > 0)
                return up;
        }
    }
    return nullptr;
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Alpha is not read, so a
// translucent colour has to be blended first.
double luminance(const QColor &colour)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The WCAG contrast ratio, whichever colour comes first: 1 for equal colours, and 1.05 / 0.05 = 21
// for black and white.
double contrast(const QColor &a, const QColor &b)
{
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Lays `top` at its alpha over `back` and gives an opaque colour: black at 0.25 on white leaves
// 0.75 in each channel. The alpha of `back` is not read, so it has to be opaque in meaning.
QColor blend(const QColor &top, const QColor &back)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + back.redF() * (1 - a)),
                            float(top.greenF() * a + back.greenF() * (1 - a)),
                            float(top.blueF() * a + back.blueF() * (1 - a)));
}

bool isPlaceholder(const QQuickItem *text)
{
    if (QString::fromLatin1(text->metaObject()->className()).contains(QLatin1String("Placeholder")))
        return true;
    // A text inside an empty field stands for what is typed there.
    const QQuickItem *field = text->parentItem();
    return field && (inherits(field, "QQuickTextInput") || inherits(field, "QQuickTextEdit")) &&
           textOf(field).isEmpty();
}

} // namespace

// `columns` maps object names to the widths they should keep. An object that is no window gives a
// finding of its own, as an empty list would read as a scene without faults.
QVariantList LayoutProbe::inspect(QObject *windowObject, const QVariantMap &columns) const
{
    auto *window = qobject_cast<QQuickWindow *>(windowObject);
    if (!window)
        return {QVariantMap{{QStringLiteral("rule"), QStringLiteral("window")},
                            {QStringLiteral("name"), QStringLiteral("none")},
                            {QStringLiteral("figure"), QStringLiteral("no window to inspect")}}};
    const Scene scene(window);
    const std::vector<Node> &nodes = scene.nodes();
    QVariantList findings;
    // Points into the scene's nodes, which no longer grow once the Scene is built, so the pointers
    // stay valid.
    std::vector<const Node *> texts;

    for (const Node &node : nodes) {
        const QQuickItem *item = node.item;
        // Half a pixel is allowed for rounding: a column that keeps 200 is reported at 199.4 but
        // not at 199.5.
        if (columns.contains(item->objectName()) &&
            item->width() < columns.value(item->objectName()).toDouble() - 0.5)
            findings.append(
                finding(QStringLiteral("column"), item,
                        QStringLiteral("%1 wide, its column keeps %2")
                            .arg(px(item->width()), px(columns.value(item->objectName()).toDouble()))));
        const bool text = node.kind == Kind::text && !textOf(item).trimmed().isEmpty();
        // An empty input field goes on, as it is still a control that needs a size and a place in
        // reach.
        if (node.kind == Kind::text && !text && !node.isControl)
            continue; // an empty line draws nothing
        // The colour's alpha and the opacity are multiplied: 0.5 at 0.08 gives 0.04 and is
        // skipped, with no rule but the column's applied.
        if (text && item->property("color").value<QColor>().alphaF() * node.opacity < 0.05)
            continue; // a text drawn clear, to measure
        if (text || node.isControl) {
            // An item under a pixel is reported for its size alone; its box would tell the later
            // rules nothing.
            if (item->width() < 1 || item->height() < 1) {
                findings.append(
                    finding(QStringLiteral("size"), item,
                            QStringLiteral("%1 × %2").arg(px(item->width()), px(item->height()))));
                continue;
            }
        }
        // A fill with children is a container, and its contents are judged on their own. It stays
        // in `nodes`, where the contrast rule still finds it as a backdrop.
        if (node.kind == Kind::other || (node.kind == Kind::fill && !item->childItems().isEmpty()))
            continue;
        if (node.box.width() <= 0 || node.box.height() <= 0)
            continue;
        // Takes the unclipped box, because `shown` has already lost the part that is cut off and
        // would hide the fault. An item that fails here or at its card leaves the loop, so it gets
        // no overlap or contrast finding on top.
        const Reach seen = reach(item, node.box, window);
        if (!seen.ok) {
            findings.append(finding(QStringLiteral("reach"), item, seen.figure));
            continue;
        }
        if (const QQuickItem *holder = holderOf(item)) {
            const QRectF room = holder->mapRectToScene(QRectF(0, 0, holder->width(), holder->height()));
            // The ink decides whether the item spills, while the figure quotes the line box.
            const QString past = overhang(inkBox(item, node.box), room);
            if (!past.isEmpty()) {
                findings.append(finding(
                    QStringLiteral("card"), item,
                    QStringLiteral("outside %1: %2 (%3)").arg(describe(holder), past, rectText(node.box))));
                continue;
            }
        }
        // A text scrolled out of view can pass the reach rule with nothing shown; it is left out,
        // since it is not drawn over anything at present.
        if (text && !node.shown.isEmpty())
            texts.push_back(&node);
    }

    // Texts drawn over one another, within one layer.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Starting after i takes a pair once, and the finding goes to the text drawn first.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Node &a = *texts[i];
            const Node &b = *texts[j];
            // A popup covers the window's texts by design, so texts of different layers are not
            // compared.
            if (a.layer != b.layer)
                continue;
            const QRectF both = a.shown.intersected(b.shown);
            // Both measures must exceed the slack: lines at y 0 to 20 and 18 to 38 share 2 px and
            // pass.
            if (both.width() > overlapSlack && both.height() > overlapSlack) {
                findings.append(
                    finding(QStringLiteral("overlap"), a.item,
                            QStringLiteral("overlaps %1 by %2 × %3 (%4)")
                                .arg(describe(b.item), px(both.width()), px(both.height()), rectText(both))));
                continue;
            }
            // Two words on one line with no room between them read as one.
            const double gap =
                std::max(a.shown.left(), b.shown.left()) - std::min(a.shown.right(), b.shown.right());
            const double common =
                std::min(a.shown.bottom(), b.shown.bottom()) - std::max(a.shown.top(), b.shown.top());
            // Sharing more than half of the lower text's height counts as one line. Texts at y 10
            // to 30 and 12 to 32 share 18 of 20, so if one ends at x 100 and the other starts at
            // 100.5, the gap of 0.5 is reported. A slight overlap makes the gap negative and is
            // written as 0.
            if (gap < touching && common > std::min(a.shown.height(), b.shown.height()) / 2)
                findings.append(finding(QStringLiteral("overlap"), a.item,
                                        QStringLiteral("runs into %1 with %2 between them (%3 and %4)")
                                            .arg(describe(b.item), px(std::max(gap, 0.0)), rectText(a.shown),
                                                 rectText(b.shown))));
        }
    }

    // Each text against what is drawn behind the middle of its glyphs.
    for (const Node *node : texts) {
        const QQuickItem *item = node->item;
        // One point stands for the whole text: the middle of the part that shows, which may differ
        // from the middle of its box.
        const QPointF middle = node->shown.center();
        std::vector<QColor> between;
        QColor back = window->color();
        bool onPicture = false;
        // Walks from the text towards the back until a fill is as good as opaque, gathering
        // translucent fills on the way, the nearest first. If none is opaque, the window's colour
        // lies behind them. Layers do not matter here, because a translucent popup lets the window
        // show through.
        for (int i = node->order - 1; i >= 0; --i) {
            const Node &under = nodes[std::size_t(i)];
            if ((under.kind != Kind::fill && under.kind != Kind::picture) || !under.shown.contains(middle))
                continue;
            // The item tree does not tell a picture's colour at that point, so no ratio is worked
            // out for a text on one.
            if (under.kind == Kind::picture) {
                onPicture = true;
                break;
            }
            if (under.fill.alphaF() >= 0.995) {
                back = under.fill;
                break;
            }
            between.push_back(under.fill);
        }
        if (onPicture)
            continue;
        // The window's own colour may be translucent, and blend takes its back as opaque.
        back.setAlphaF(1);
        // Runs in reverse because the deepest tint has to go on first. Over white, black at 0.5
        // and then white at 0.5 end at 0.75; the other way round they would end at 0.5.
        for (auto it = between.rbegin(); it != between.rend(); ++it)
            back = blend(*it, back);
        const QColor colour = item->property("color").value<QColor>();
        // A faded text is judged by the colour it ends up with, which moves towards its background
        // as the opacity falls.
        const QColor drawn = blend(colourAt(colour, node->opacity), back);
        const QFont font = item->property("font").value<QFont>();
        const int pixelSize =
            font.pixelSize() > 0 ? font.pixelSize() : int(std::round(font.pointSizeF() * 4 / 3));
        const bool bold = font.weight() >= QFont::Bold;
        // Large text needs 3:1 and other text 4.5:1. At 20 px a bold text counts as large and a
        // regular one does not.
        const double required = pixelSize >= 24 || (pixelSize >= 19 && bold) ? 3 : 4.5;
        const double ratio = contrast(drawn, back);
        // The slack passes a ratio that would be written as the required one: 4.496 passes against
        // 4.5, 4.49 does not.
        if (ratio + 0.005 >= required)
            continue;
        QVariantMap found = finding(QStringLiteral("contrast"), item,
                                    QStringLiteral("%1:1 (%2 on %3; needs %4:1)")
                                        .arg(QString::number(ratio, 'f', 2), drawn.name(), back.name())
                                        .arg(required));
        // The plain values go along with the sentence so that a caller can sort the findings.
        // Disabled texts and placeholders are reported like the others, with a flag to tell them
        // by.
        found.insert(QStringLiteral("ratio"), ratio);
        found.insert(QStringLiteral("required"), required);
        found.insert(QStringLiteral("textColour"), colour);
        found.insert(QStringLiteral("drawnColour"), drawn);
        found.insert(QStringLiteral("background"), back);
        found.insert(QStringLiteral("opacity"), node->opacity * colour.alphaF());
        found.insert(QStringLiteral("pixelSize"), pixelSize);
        found.insert(QStringLiteral("bold"), bold);
        found.insert(QStringLiteral("disabled"), !item->isEnabled());
        found.insert(QStringLiteral("placeholder"), isPlaceholder(item));
        found.insert(QStringLiteral("ancestors"), namedAncestors(item));
        // In the order they were met, from the nearest to the text to the deepest.
        QVariantList tints;
        for (const QColor &tint : between)
            tints.append(tint);
        found.insert(QStringLiteral("tints"), tints);
        findings.append(found);
    }
    return findings;
}

QVariantList LayoutProbe::inspectWhole(QObject *windowObject, const QVariantMap &rules) const
{
    auto *window = qobject_cast<QQuickWindow *>(windowObject);
    // No window gives an empty list here, unlike in inspect.
    return window ? tanviro::layout::wholeFindings(window, rules) : QVariantList();
}

// Meant to be compared between calls. Positions are rounded to whole pixels and opacity to
// hundredths, so a move from 10.2 to 10.4 leaves it unchanged. Empty when there is no window.
QString LayoutProbe::signature(QObject *windowObject) const
{
    auto *window = qobject_cast<QQuickWindow *>(windowObject);
    if (!window)
        return {};
    const Scene scene(window);
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const Node &node : scene.nodes()) {
        // Where it is, how opaque, in what colour and what it reads: a fade
        // or a colour change still running changes the signature, and so
        // does a text changed since its layout last placed it.
        const QRectF &r = node.box;
        const QColor colour = node.item->property("color").value<QColor>();
        // The text is filled in last, so a %1 inside it is not taken for a place still to fill.
        // Items without a colour write 0.
        const QString line = QStringLiteral("%1,%2,%3,%4,%5,%6,%7;")
                                 .arg(std::round(r.x()))
                                 .arg(std::round(r.y()))
                                 .arg(std::round(r.width()))
                                 .arg(std::round(r.height()))
                                 .arg(std::round(node.opacity * 100))
                                 .arg(colour.isValid() ? colour.rgba() : 0)
                                 .arg(node.item->property("text").toString());
        hash.addData(line.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex()) + QLatin1Char('/') +
           QString::number(scene.nodes().size());
}

// A visible match wins over a hidden one met earlier. With none visible, the first in
// breadth-first order is returned, and null when the name is not found. The root itself is passed
// over even if it bears the name.
QObject *LayoutProbe::find(QObject *root, const QString &name) const
{
    QObject *first = nullptr;
    for (QObject *object : tanviro::testing::objectsUnder(root)) {
        if (object == root || object->objectName() != name)
            continue;
        const auto *item = qobject_cast<const QQuickItem *>(object);
        // An object that is no item is judged by its `visible` property; without one it counts as
        // hidden.
        if (item ? item->isVisible() : object->property("visible").toBool())
            return object;
        if (!first)
            first = object;
    }
    return first;
}

bool LayoutProbe::save(QObject *windowObject, const QString &path) const
{
    auto *window = qobject_cast<QQuickWindow *>(windowObject);
    // The picture's format follows from the path's suffix. False when there is no window or the
    // file cannot be written.
    return window && window->grabWindow().save(path);
}
