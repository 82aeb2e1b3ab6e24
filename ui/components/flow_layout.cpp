#include "components/flow_layout.h"

#include <algorithm>
#include <limits>

namespace tanviro {

FlowLayout::Arrangement FlowLayout::arrange(std::optional<qreal> width, const QList<QSizeF> &sizes,
                                            qreal spacing, std::optional<qreal> rowSpacing)
{
    const qreal maxWidth = width.value_or(std::numeric_limits<qreal>::infinity());
    const qreal rowGap = rowSpacing.value_or(spacing);
    qreal x = 0;
    qreal y = 0;
    qreal rowHeight = 0;
    qreal widest = 0;
    Arrangement result;
    result.positions.reserve(sizes.size());
    for (const QSizeF &size : sizes) {
        if (x > 0 && x + size.width() > maxWidth) {
            y += rowHeight + rowGap;
            x = 0;
            rowHeight = 0;
        }
        result.positions.append(QPointF(x, y));
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + spacing;
        widest = std::max(widest, x - spacing);
    }
    result.size = QSizeF(widest, y + rowHeight);
    return result;
}

FlowLayout::FlowLayout(QQuickItem *parent) : QQuickItem(parent) {}

void FlowLayout::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(m_spacing, spacing))
        return;
    const qreal oldRowSpacing = rowSpacing();
    m_spacing = spacing;
    Q_EMIT spacingChanged();
    if (!qFuzzyCompare(oldRowSpacing, rowSpacing()))
        Q_EMIT rowSpacingChanged();
    polish();
}

void FlowLayout::setRowSpacing(qreal spacing)
{
    if (m_rowSpacing && qFuzzyCompare(*m_rowSpacing, spacing))
        return;
    m_rowSpacing = spacing;
    Q_EMIT rowSpacingChanged();
    polish();
}

void FlowLayout::resetRowSpacing()
{
    if (!m_rowSpacing)
        return;
    m_rowSpacing.reset();
    Q_EMIT rowSpacingChanged();
    polish();
}

QList<QQuickItem *> FlowLayout::placedChildren() const
{
    QList<QQuickItem *> placed;
    for (QQuickItem *child : childItems()) {
        // A Repeater sits among the children it makes but is none of them.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            placed.append(child);
    }
    return placed;
}

void FlowLayout::watch(QQuickItem *child)
{
    for (auto changed :
         {&QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged, &QQuickItem::visibleChanged})
        connect(child, changed, this, &QQuickItem::polish, Qt::UniqueConnection);
}

void FlowLayout::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

void FlowLayout::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange) {
        watch(data.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    } else if (change == ItemVisibleHasChanged && data.boolValue) {
        // What changed while it was hidden is laid out now.
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void FlowLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        polish();
}

void FlowLayout::updatePolish()
{
    // Hidden with what holds it (a screen pushed over its page), every child
    // reads as hidden, the shown ones too: the arrangement stays as it was, so
    // the page keeps its height and its scroll position under the screen, and
    // it is laid out anew once shown.
    if (!isVisible())
        return;
    const QList<QQuickItem *> children = placedChildren();
    QList<QSizeF> sizes;
    sizes.reserve(children.size());
    for (QQuickItem *child : children) {
        // An item without an implicit size keeps the size it was given.
        sizes.append(QSizeF(child->implicitWidth() > 0 ? child->implicitWidth() : child->width(),
                            child->implicitHeight() > 0 ? child->implicitHeight() : child->height()));
    }

    const Arrangement oneRow = arrange(std::nullopt, sizes, m_spacing, m_rowSpacing);
    setImplicitWidth(oneRow.size.width());
    // Without a width of its parent's the item is as wide as its one row.
    const std::optional<qreal> proposal = widthValid() ? std::optional<qreal>(width()) : std::nullopt;
    const Arrangement placed = arrange(proposal, sizes, m_spacing, m_rowSpacing);
    setImplicitHeight(placed.size.height());
    if (!qFuzzyCompare(m_contentWidth, placed.size.width())) {
        m_contentWidth = placed.size.width();
        Q_EMIT contentWidthChanged();
    }
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->setSize(sizes[i]);
        children[i]->setPosition(placed.positions[i]);
    }
}

} // namespace tanviro
