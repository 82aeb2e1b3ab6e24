#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class WorksheetModel;

// The worksheet's shown page, drawn as it is printed at the scale
// (width − 32) / 794, framed 16 in from every side in a rounded rectangle of
// radius 10 with a 1-point outline. Its implicit height holds the whole page.
class WorksheetPreview : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("worksheet/worksheet_model.h")
    Q_PROPERTY(tanviro::WorksheetModel *sheet READ sheet WRITE setSheet NOTIFY sheetChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY outlineColorChanged)

public:
    explicit WorksheetPreview(QQuickItem *parent = nullptr);

    WorksheetModel *sheet() const { return m_sheet; }
    void setSheet(WorksheetModel *sheet);
    const QColor &outlineColor() const { return m_outlineColor; }
    void setOutlineColor(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sheetChanged();
    void outlineColorChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void fitHeight();

    QPointer<WorksheetModel> m_sheet;
    QColor m_outlineColor;
};

} // namespace tanviro
