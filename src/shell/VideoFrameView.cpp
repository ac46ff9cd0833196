#include "shell/VideoFrameView.h"

#include "shell/VideoFrameImage.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace velmorra {

VideoFrameView::VideoFrameView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

// Made on first use: a sink loads the media framework (GStreamer scans its
// plugins), which a view built before the first frame must not wait for.
QVideoSink *VideoFrameView::videoSink()
{
    if (!m_sink) {
        m_sink = new QVideoSink(this);
        connect(m_sink, &QVideoSink::videoFrameChanged, this, &VideoFrameView::show);
    }
    return m_sink;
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
    frame.scale(bounds.size(), mode == PreserveAspectCrop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    return QRectF(bounds.center() - QPointF(frame.width() / 2, frame.height() / 2), frame);
}

void VideoFrameView::show(const QVideoFrame &frame)
{
    // A frame that does not convert (end of stream, a format no conversion
    // knows) keeps the last picture.
    showImage(videoFrameImage(frame));
}

void VideoFrameView::showImage(QImage image)
{
    if (image.isNull())
        return;
    const bool resized = image.size() != m_frame.size();
    m_frame = std::move(image);
    if (resized)
        emit frameSizeChanged();
    update();
}

void VideoFrameView::paint(QPainter *painter)
{
    if (m_frame.isNull())
        return;
    const QRectF bounds(0, 0, width(), height());
    painter->setClipRect(bounds);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(placement(m_frame.size(), bounds, m_fillMode), m_frame);
}

} // namespace velmorra
