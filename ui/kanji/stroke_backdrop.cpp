#include "kanji/stroke_backdrop.h"

#include "kanji/stroke_order_model.h"

#include <QPainter>
#include <QPainterPath>

namespace tanviro {

StrokeBackdrop::StrokeBackdrop(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

StrokeBackdrop::~StrokeBackdrop() = default;

void StrokeBackdrop::setModel(StrokeOrderModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &StrokeOrderModel::drawingChanged, this, &StrokeBackdrop::reload);
    reload();
    Q_EMIT modelChanged();
}

void StrokeBackdrop::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

void StrokeBackdrop::reload()
{
    m_renderer.reset();
    if (m_model && !m_model->backdrop().isEmpty()) {
        m_renderer = std::make_unique<QSvgRenderer>(m_model->backdrop());
        if (!m_renderer->isValid())
            m_renderer.reset();
    }
    update();
}

void StrokeBackdrop::paint(QPainter *painter)
{
    if (!m_model || !m_renderer)
        return;
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0, 0, width(), height()), m_radius, m_radius);
    painter->setClipPath(frame);
    // The renderer's view box is the document's, or its width and height
    // from the origin when it has none: the same user units the strokes use.
    m_renderer->render(painter, m_model->fit().map(m_renderer->viewBoxF()));
}

} // namespace tanviro
