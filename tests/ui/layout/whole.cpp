/*
 * Reads a shown window's item tree and turns each broken rule into a finding map, without changing
 * the scene. One recursive walk from the content item judges sideways overflow, cut texts and
 * broken words, handing down to the children which sideways-scrolling views enclose them. The
 * remaining checks look items up by object name and append to the same list, so the walk's
 * findings come first. Positions are compared in scene coordinates, which lets an item be measured
 * against any view or the window.
 */
#include "whole.h"

#include "../../support/object_tree.h"
#include "items.h"
#include "words.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

namespace tanviro::layout {

namespace {

// Thinner than this, a filled shape is a rule or a bar, not a card.
constexpr double thinnest = 4;
// Image.PreserveAspectCrop in an image's fill mode.
constexpr int cropFill = 2;

// Maps the item's own rectangle through its transforms; for a rotated item the result is the
// upright rectangle around it.
QRectF sceneBox(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Qt Quick's `visible` already takes in the ancestors, but `opacity` holds only the item's own
// value, so the parents are climbed to catch an item inside a fully transparent one.
bool shows(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->opacity() <= 0)
            return false;
    }
    return true;
}

bool holdsDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The visible items under `root` named `name`.
std::vector<QQuickItem *> shownNamed(QQuickWindow *root, const QString &name)
{
    std::vector<QQuickItem *> found;
    for (QObject *object : testing::objectsUnder(root)) {
        auto *item = qobject_cast<QQuickItem *>(object);
        if (item && item->objectName() == name && shows(item))
            found.push_back(item);
    }
    return found;
}

// The constructor does the whole walk, so `findings` is complete as soon as the object exists. A
// rule missing from the map reads as false or as an empty list, which leaves it off or without
// exceptions.
class Walk
{
public:
    Walk(QQuickWindow *window, const QVariantMap &rules)
        : m_sideways(rules.value(QStringLiteral("sideways")).toBool()),
          m_figuresWhole(rules.value(QStringLiteral("figuresWhole")).toBool()),
          m_textsWhole(rules.value(QStringLiteral("textsWhole")).toBool()),
          m_words(rules.value(QStringLiteral("words")).toBool()),
          m_strips(rules.value(QStringLiteral("strips")).toStringList()),
          m_elisions(rules.value(QStringLiteral("elisions")).toStringList())
    {
        visit(window->contentItem(), {}, false, false);
    }

    QVariantList findings;

private:
    // `views` holds the sideways-scrolling views around the item, outermost first. `inStrip` and
    // `reported` hold for the whole subtree once set; being passed by value, they never leak to
    // siblings.
    void visit(QQuickItem *item, std::vector<const QQuickItem *> views, bool inStrip, bool reported)
    {
        // Leaving here drops the whole subtree, so nothing below a hidden or fully transparent
        // item is judged.
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        if (isTextItem(item)) {
            checkText(item);
            if (m_words)
                checkWords(item);
        }
        // Once a surface is found past an edge, its descendants are not tested for this rule, so a
        // card gives one finding rather than one for each thing inside it.
        if (m_sideways && !inStrip && !reported && !views.empty() && isSurface(item))
            reported = checkSideways(item, views);
        const bool scrollsSideways =
            isFlickable(item) && item->property("contentWidth").toDouble() > item->width() + tolerance;
        QQuickItem *content =
            isFlickable(item) ? item->property("contentItem").value<QQuickItem *>() : nullptr;
        // Only what lies under the view's content item moves when it scrolls. Its other children,
        // such as a scroll bar attached to it, stay in place and so do not count as inside the
        // view.
        for (QQuickItem *child : item->childItems()) {
            if (child != content || !scrollsSideways) {
                visit(child, views, inStrip, reported);
                continue;
            }
            std::vector<const QQuickItem *> inner = views;
            inner.push_back(item);
            visit(child, inner, inStrip || isStrip(item), reported);
        }
    }

    // A view that scrolls sideways by design: named, or inside a named
    // scroll view.
    bool isStrip(const QQuickItem *flickable) const
    {
        const QQuickItem *holder = flickable->parentItem();
        return m_strips.contains(flickable->objectName()) ||
               (holder && !holder->objectName().isEmpty() && m_strips.contains(holder->objectName()));
    }

    // True when the surface lies past the edge of a view around it.
    bool checkSideways(const QQuickItem *surface, const std::vector<const QQuickItem *> &views)
    {
        // A thin shape returns false, not true, so that larger surfaces inside it are still
        // tested.
        const QRectF box = sceneBox(surface);
        if (box.width() < thinnest || box.height() < thinnest)
            return false;
        // What lies on a card found past the edge goes with that card.
        const auto onFound = [&box](const QRectF &found) {
            return found.adjusted(-1, -1, 1, 1).contains(box);
        };
        // Catches what is drawn over a found card without being its child. The box is compared
        // with 1 px of slack on each side, and true is returned without a second finding. Only
        // surfaces visited after the card benefit.
        if (std::any_of(m_pastEdge.begin(), m_pastEdge.end(), onFound))
            return true;
        // Goes from the innermost view outwards, so the finding names the nearest view whose edge
        // is passed, and only that one.
        for (auto view = views.rbegin(); view != views.rend(); ++view) {
            const QRectF edge = sceneBox(*view);
            // Takes left and right from the view but top and height from the surface, so only a
            // sideways overhang can show. With a view from x 0 to 200 and a surface from 150 to
            // 260, 60 px lie past the right edge, however far down the surface is.
            const QRectF across(edge.left(), box.top(), edge.width(), box.height());
            const QString past = overhang(box, across);
            if (past.isEmpty())
                continue;
            findings.append(finding(QStringLiteral("sideways"), surface,
                                    QStringLiteral("%1 of %2, which scrolls sideways (%3)")
                                        .arg(past, describe(*view), rectText(box))));
            m_pastEdge.push_back(box);
            return true;
        }
        return false;
    }

    void checkText(const QQuickItem *text)
    {
        if (!inherits(text, "QQuickText") || !text->property("truncated").toBool())
            return;
        const QString shown = textOf(text);
        if (shown.trimmed().isEmpty() || text->property("color").value<QColor>().alphaF() < 0.05 ||
            !shows(text))
            return;
        const bool figure = holdsDigit(shown);
        // `elisions` excuses a text from `textsWhole` only. A cut "1,250" in a text named there is
        // still reported when `figuresWhole` is on.
        if (!(figure && m_figuresWhole) && !(m_textsWhole && !allowedToElide(text)))
            return;
        // All the strings go into one `arg` call, which fills the markers in a single pass; a "%1"
        // inside the shown text is therefore not replaced in turn.
        findings.append(finding(QStringLiteral("elided"), text,
                                QStringLiteral("\"%1\" is cut to %2 × %3%4")
                                    .arg(shown.left(60), px(text->width()), px(text->height()),
                                         figure ? QStringLiteral(" and holds a figure") : QString())));
    }

    // `brokenWord` gives an empty string for a truncated text and for a one-line field, so those
    // add nothing here. A text whose lines could not be reproduced does give a finding.
    void checkWords(const QQuickItem *text)
    {
        if (text->property("color").value<QColor>().alphaF() < 0.05 || !shows(text))
            return;
        const QString broken = brokenWord(text);
        if (!broken.isEmpty())
            findings.append(finding(QStringLiteral("words"), text, broken));
    }

    bool allowedToElide(const QQuickItem *text) const
    {
        if (m_elisions.contains(text->objectName()))
            return true;
        const QStringList names = namedAncestors(text);
        return std::any_of(names.begin(), names.end(),
                           [this](const QString &n) { return m_elisions.contains(n); });
    }

    const bool m_sideways;
    const bool m_figuresWhole;
    const bool m_textsWhole;
    const bool m_words;
    const QStringList m_strips;
    const QStringList m_elisions;
    // Scene boxes of the surfaces already reported as sideways, shared by the whole walk and read
    // by `checkSideways` before it tests the views.
    std::vector<QRectF> m_pastEdge;
};

// Each shown item with the row's name is compared on its own, so two rows sharing a name may
// differ from each other.
void checkTileRows(QQuickWindow *window, const QVariantMap &rows, QVariantList &findings)
{
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        const QString prefix = row.value().toString();
        for (const QQuickItem *tiles : shownNamed(window, row.key())) {
            QStringList sizes;
            double least = 1e9;
            double most = 0;
            for (QObject *object : testing::objectsUnder(const_cast<QQuickItem *>(tiles))) {
                const auto *name = qobject_cast<const QQuickItem *>(object);
                if (!name || !isTextItem(name) || !name->objectName().startsWith(prefix) || !shows(name))
                    continue;
                const double size = drawnPixelSize(name);
                least = std::min(least, size);
                most = std::max(most, size);
                sizes.append(textOf(name) + QLatin1Char(' ') + px(size));
            }
            // Sizes 12 and 13 pass, 12 and 14 do not. With no matching name the difference is 0 -
            // 1e9, and with one it is 0, so neither gives a finding.
            if (most - least > 1)
                findings.append(finding(QStringLiteral("tiles"), tiles,
                                        QStringLiteral("its names are drawn at different sizes: %1")
                                            .arg(sizes.join(QStringLiteral(", ")))));
        }
    }
}

// The finding is placed on the named frame and gives the frame's size, not the image's. A name
// that matches nothing shown is passed over, unlike in `checkInView`.
void checkPictures(QQuickWindow *window, const QStringList &names, QVariantList &findings)
{
    for (const QString &name : names) {
        for (QQuickItem *frame : shownNamed(window, name)) {
            // The image itself may be hidden behind the mask that draws it.
            for (QObject *object : testing::objectsUnder(frame)) {
                const auto *image = qobject_cast<const QQuickItem *>(object);
                if (image && inherits(image, "QQuickImage") &&
                    image->property("fillMode").toInt() == cropFill)
                    findings.append(finding(QStringLiteral("fill"), frame,
                                            QStringLiteral("its picture is cropped to fill %1 × %2")
                                                .arg(px(frame->width()), px(frame->height()))));
            }
        }
    }
}

// Whether the view shows that it scrolls: a vertical scroll bar of its own
// (or of the scroll view around it) drawn, with more to scroll to.
bool showsScrollBar(const QQuickItem *view)
{
    const QQuickItem *holders[] = {view, view->parentItem()};
    for (const QQuickItem *holder : holders) {
        if (!holder)
            continue;
        // A bar's `size` is the fraction of the content in view: 0.4 means there is more to scroll
        // to, 1 that everything fits.
        for (const QQuickItem *child : holder->childItems()) {
            if (!inherits(child, "QQuickScrollBar") || !shows(child) ||
                child->property("orientation").toInt() != Qt::Vertical ||
                child->property("size").toDouble() >= 1)
                continue;
            // A bar can be visible while its handle is faded out or has no height, so the handle
            // itself must be drawn.
            const auto *handle = child->property("contentItem").value<QQuickItem *>();
            if (handle && shows(handle) && handle->height() > 0)
                return true;
        }
    }
    return false;
}

// With `unlessScrollBar`, an item that a view cuts passes when that view
// draws its scroll bar.
void checkInView(QQuickWindow *window, const QStringList &names, QVariantList &findings,
                 bool unlessScrollBar = false)
{
    const QRectF all(0, 0, window->width(), window->height());
    for (const QString &name : names) {
        const std::vector<QQuickItem *> items = shownNamed(window, name);
        // A name that matches nothing shown is itself a finding, so a renamed or hidden item
        // cannot pass unnoticed. The map is built by hand because there is no item to describe,
        // and it carries no `within`.
        if (items.empty()) {
            findings.append(QVariantMap{{QStringLiteral("rule"), QStringLiteral("view")},
                                        {QStringLiteral("name"), name},
                                        {QStringLiteral("figure"), QStringLiteral("not shown")}});
            continue;
        }
        // Only the first shown match is judged when several items share the name.
        const QQuickItem *item = items.front();
        const QRectF box = sceneBox(item);
        QString past = overhang(box, all);
        const QQuickItem *cutter = nullptr;
        // Climbs only while nothing has cut the item, starting after the window's own edges. A
        // Flickable counts even when it does not clip. `cutter` is set at each view tested, but
        // the loop ends at the first that cuts, so it names that view; it stays null when the
        // window does the cutting.
        for (const QQuickItem *up = item->parentItem(); up && past.isEmpty(); up = up->parentItem()) {
            if (isFlickable(up) || up->clip()) {
                past = overhang(box, sceneBox(up));
                cutter = up;
            }
        }
        // The scroll bar excuses only a cut made by a Flickable; one made by a plain clipping pane
        // or by the window's edge is reported either way.
        if (past.isEmpty() || (unlessScrollBar && cutter && isFlickable(cutter) && showsScrollBar(cutter)))
            continue;
        findings.append(finding(
            QStringLiteral("view"), item,
            QStringLiteral("not shown whole%1: %2 %3 (%4)")
                .arg(unlessScrollBar ? QStringLiteral(" and no scroll bar drawn") : QString(), past,
                     cutter ? QStringLiteral("of ") + describe(cutter) : QStringLiteral("of the window"),
                     rectText(box))));
    }
}

} // namespace

// `window` must not be null, as the walk starts at its content item. A missing entry becomes an
// empty map or list, so its check loops over nothing.
QVariantList wholeFindings(QQuickWindow *window, const QVariantMap &rules)
{
    Walk walk(window, rules);
    QVariantList findings = walk.findings;
    checkTileRows(window, rules.value(QStringLiteral("tileRows")).toMap(), findings);
    checkPictures(window, rules.value(QStringLiteral("fitPictures")).toStringList(), findings);
    checkInView(window, rules.value(QStringLiteral("inView")).toStringList(), findings);
    checkInView(window, rules.value(QStringLiteral("inViewOrScrollBar")).toStringList(), findings, true);
    return findings;
}

} // namespace tanviro::layout
