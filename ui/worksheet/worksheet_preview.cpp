/*
 * Draws the worksheet's shown page into a Qt Quick item at the scale its width allows. A new
 * sheet, a change in it or a new outline colour only asks for a repaint, and paint() then reads
 * the page from the model. A change of width goes through fitHeight(), which uses the same scale
 * and inset as paint(), so the implicit height fits the drawing.
 */
#include "worksheet/worksheet_preview.h"

#include "worksheet/worksheet_model.h"

#include <QPainter>
#include <QPainterPath>

namespace tanviro {

namespace {

constexpr double previewInset = 16;
constexpr double previewRadius = 10;

} // namespace

WorksheetPreview::WorksheetPreview(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    fitHeight();
}

void WorksheetPreview::setSheet(WorksheetModel *sheet)
{
    if (m_sheet == sheet)
        return;
    // Otherwise the former sheet would go on repainting this item.
    if (m_sheet)
        disconnect(m_sheet, nullptr, this, nullptr);
    m_sheet = sheet;
    if (sheet) {
        // The title's level comes from the application state, read as the page is drawn.
        connect(sheet, &WorksheetModel::sheetChanged, this, [this] { update(); });
    }
    update();
    Q_EMIT sheetChanged();
}

void WorksheetPreview::setOutlineColor(const QColor &color)
{
    if (m_outlineColor == color)
        return;
    m_outlineColor = color;
    update();
    Q_EMIT outlineColorChanged();
}

void WorksheetPreview::paint(QPainter *painter)
{
    const double scale = worksheet::previewScale(width());
    // At a width of 32 or less the insets leave no room for a page.
    if (scale <= 0)
        return;
    const QRectF frame(previewInset, previewInset, width() - 2 * previewInset, scale * worksheet::pageHeight);
    QPainterPath outline;
    outline.addRoundedRect(frame, previewRadius, previewRadius);
    painter->save();
    painter->setClipPath(outline);
    // Moved before scaling, so the inset stays 16 at every scale.
    painter->translate(frame.topLeft());
    painter->scale(scale, scale);
    if (m_sheet)
        worksheet::paintWorksheetPage(*painter, m_sheet->shownPage());
    else
        painter->fillRect(QRectF(0, 0, worksheet::pageWidth, worksheet::pageHeight), Qt::white);
    // Drops the clip and the scale first; the clip would cut off the outer half of the outline,
    // and the scale would change its thickness.
    painter->restore();
    if (m_outlineColor.isValid()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(m_outlineColor, 1));
        painter->drawPath(outline);
    }
}

void WorksheetPreview::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        fitHeight();
}

void WorksheetPreview::fitHeight()
{
    // A width below 32 gives a negative scale, held at 0 so that the height never falls under the
    // two insets.
    const double scale = std::max(0.0, worksheet::previewScale(width()));
    setImplicitHeight(scale * worksheet::pageHeight + 2 * previewInset);
}

} // namespace tanviro
