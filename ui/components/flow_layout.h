#pragma once

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tanviro {

// Lays its children out side by side, left to right, starting a new row when
// the next child would pass the width, like words in a paragraph. Children keep
// their implicit sizes and are top-aligned in their row. `spacing` is the gap
// between neighbours and, unless `rowSpacing` is set, between rows.
//
// The width it breaks at is its own width when its parent sets one; otherwise
// everything stands on one row. `implicitWidth` is that one-row width;
// `implicitHeight` and `contentWidth` (the widest row's right edge) come from
// the arrangement at the item's width. It lays out again when a child is added,
// removed, resized or hidden, or when the width or a spacing changes. Hidden
// children and Repeaters take no place. While the layout itself is hidden it
// keeps the arrangement it had. GUI thread only.
class FlowLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(
        qreal rowSpacing READ rowSpacing WRITE setRowSpacing RESET resetRowSpacing NOTIFY rowSpacingChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY contentWidthChanged)

public:
    struct Arrangement
    {
        QSizeF size;
        QList<QPointF> positions; // one per child, in child order
    };

    // Where children of these sizes go under a proposed width (none: one row).
    // A child breaks to a new row only when it is not the first of its row and
    // would end strictly past the width; the size is the widest row's right
    // edge by the bottom of the last row. No rounding.
    static Arrangement arrange(std::optional<qreal> width, const QList<QSizeF> &sizes, qreal spacing,
                               std::optional<qreal> rowSpacing = std::nullopt);

    explicit FlowLayout(QQuickItem *parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    qreal rowSpacing() const { return m_rowSpacing.value_or(m_spacing); }
    void setRowSpacing(qreal spacing);
    void resetRowSpacing();
    qreal contentWidth() const { return m_contentWidth; }

Q_SIGNALS:
    void spacingChanged();
    void rowSpacingChanged();
    void contentWidthChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QList<QQuickItem *> placedChildren() const;
    void watch(QQuickItem *child);

    qreal m_spacing = 0;
    std::optional<qreal> m_rowSpacing;
    qreal m_contentWidth = 0;
};

} // namespace tanviro
