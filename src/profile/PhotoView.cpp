/*
 * Paints the crop model's photo and repaints when the model announces another one. The model is
 * not owned, and setModel moves the single connection over before it asks for a repaint.
 */
#include "profile/PhotoView.h"

#include <QPainter>

namespace velmorra {

PhotoView::PhotoView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PhotoView::setModel(CropModel *model)
{
    if (m_model == model)
        return;
    disconnect(m_connection);
    m_model = model;
    if (m_model)
        m_connection = connect(m_model, &CropModel::photoChanged, this, [this] { update(); });
    emit modelChanged();
    update();
}

void PhotoView::paint(QPainter *painter)
{
    // Without a photo nothing is painted.
    if (!m_model || m_model->photo().isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), m_model->photo());
}

} // namespace velmorra
