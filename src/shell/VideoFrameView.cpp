/*
 * Keeps the latest frame and paints it scaled and centred in the item; a new frame or fill mode
 * schedules a repaint.
 */
#include "shell/VideoFrameView.h"

#include <QPainter>

namespace velmorra {

VideoFrameView::VideoFrameView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void VideoFrameView::setFillMode(FillMode mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    emit fillModeChanged();
    update();
}

QRectF VideoFrameView::placement(QSizeF frame, const QRectF &bounds, FillMode mode)
{
    if (frame.isEmpty() || bounds.isEmpty())
        return {};
    // A 1920 by 1080 frame in 400 by 800 bounds becomes 400 by 225 when fitted, and about 1422 by
    // 800 when cropped, starting near x = -511.
    frame.scale(bounds.size(), mode == PreserveAspectCrop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    return QRectF(bounds.center() - QPointF(frame.width() / 2, frame.height() / 2), frame);
}

void VideoFrameView::showImage(QImage image)
{
    if (image.isNull())
        return;
    const bool resized = image.size() != m_frame.size();
    m_frame = std::move(image);
    // Emitted after the frame is stored, so handlers read the new size.
    if (resized)
        emit frameSizeChanged();
    update();
}

void VideoFrameView::paint(QPainter *painter)
{
    if (m_frame.isNull())
        return;
    const QRectF bounds(0, 0, width(), height());
    // A cropped frame reaches past the bounds and must be cut there.
    painter->setClipRect(bounds);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(placement(m_frame.size(), bounds, m_fillMode), m_frame);
}

} // namespace velmorra
