/*
 * Keeps a zoom and an offset for a photo behind a fixed square, and renders what the square shows.
 * Gestures are computed from the settled values, which settle() moves forward when a gesture ends.
 * Both the offset limits and the rendering rest on base() and side(), so the picture on screen and
 * the result agree.
 */
#include "profile/CropModel.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmorra {

CropModel::CropModel(QObject *parent) : QObject(parent) {}

void CropModel::setPhoto(const QImage &photo)
{
    m_photo = photo;
    m_zoom = m_settledZoom = 1;
    m_offset = m_settledOffset = {};
    emit photoChanged();
    emit changed();
}

void CropModel::setViewWidth(qreal width)
{
    if (qFuzzyCompare(width, m_viewWidth))
        return;
    m_viewWidth = width;
    m_offset = m_settledOffset = clamped(m_settledOffset, m_zoom);
    emit changed();
}

qreal CropModel::side() const
{
    // A 390 wide view gives 340, the cap; a 320 wide one gives 280.
    return std::min(m_viewWidth - 40, qreal(340));
}

QSizeF CropModel::base() const
{
    const qreal w = std::max(qreal(m_photo.width()), qreal(1));
    const qreal h = std::max(qreal(m_photo.height()), qreal(1));
    // The shorter edge fills the square exactly: a 4000 x 3000 photo with side 340 becomes about
    // 453 x 340. The floor of 1 above avoids dividing by zero without a photo.
    const qreal shorter = std::min(w, h);
    return {w * side() / shorter, h * side() / shorter};
}

QPointF CropModel::clamped(QPointF offset, qreal zoom) const
{
    const QSizeF b = base();
    auto limit = [&](qreal length) {
        // Half of what overhangs the square: about 56.7 for a length of 453.3 at zoom 1, and 0 for
        // the edge that just fits, which cannot move.
        const qreal l = std::max(qreal(0), (zoom * length - side()) / 2);
        return std::isnan(l) ? qreal(0) : l;
    };
    const qreal lx = limit(b.width());
    const qreal ly = limit(b.height());
    return {std::clamp(offset.x(), -lx, lx), std::clamp(offset.y(), -ly, ly)};
}

void CropModel::pan(qreal dx, qreal dy)
{
    // Added to the settled offset, since dx and dy are totals for the whole drag; adding them to
    // m_offset would count earlier steps again.
    m_offset = clamped(m_settledOffset + QPointF(dx, dy), m_zoom);
    emit changed();
}

void CropModel::pinch(qreal scale)
{
    // A settled zoom of 2 pinched by 3 stops at 5, and one pinched by 0.25 stops at 1.
    m_zoom = std::min(std::max(m_settledZoom * scale, qreal(1)), maxZoom);
    m_offset = clamped(m_settledOffset, m_zoom);
    emit changed();
}

void CropModel::settle()
{
    m_settledZoom = m_zoom;
    m_settledOffset = m_offset;
}

void CropModel::wheel(qreal scale)
{
    pinch(scale);
    settle();
}

QImage CropModel::render() const
{
    QImage out(renderSide, renderSide, QImage::Format_RGB32);
    out.fill(Qt::black);
    if (m_photo.isNull())
        return out;
    const QSizeF b = base();
    const qreal k = m_photo.width() / b.width();
    const qreal s = side();
    // The square's side in photo pixels; x and y are its top left corner. For the 4000 x 3000
    // photo centred at zoom 2, c is 1500, x 1250 and y 750.
    const qreal c = k * s / m_zoom;
    const qreal x = k * (b.width() / 2 - m_offset.x() / m_zoom - s / (2 * m_zoom));
    const qreal y = k * (b.height() / 2 - m_offset.y() / m_zoom - s / (2 * m_zoom));
    const qreal scale = renderSide / c;
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole photo is drawn shifted and scaled so that the square lands on the output; the
    // painter cuts off the rest.
    painter.drawImage(QRectF(-x * scale, -y * scale, m_photo.width() * scale, m_photo.height() * scale), m_photo);
    return out;
}

QImage CropModel::readUpright(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace velmorra
