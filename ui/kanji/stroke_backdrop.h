#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QSvgRenderer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tanviro {

class StrokeOrderModel;

// What a stroke-order document draws besides its strokes (a grid, stroke
// numbers), rendered by Qt SVG behind the animated strokes, fitted as the
// strokes are and clipped to the frame's rounded corners.
class StrokeBackdrop : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("kanji/stroke_order_model.h")
    Q_PROPERTY(tanviro::StrokeOrderModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit StrokeBackdrop(QQuickItem *parent = nullptr);
    ~StrokeBackdrop() override;

    StrokeOrderModel *model() const { return m_model; }
    void setModel(StrokeOrderModel *model);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void modelChanged();
    void radiusChanged();

private:
    void reload();

    QPointer<StrokeOrderModel> m_model;
    std::unique_ptr<QSvgRenderer> m_renderer; // none without a document
    qreal m_radius = 0;
};

} // namespace tanviro
