/*
 * Converts each frame the sink receives to a QImage and emits it; the sink is the feed's child and
 * is destroyed with it.
 */
#include "CameraFeed.h"

#include "media/VideoFrameImage.h"

#include <QVideoFrame>
#include <QVideoSink>

namespace velmorra {

CameraFeed::CameraFeed(QObject *parent) : QObject(parent), m_sink(new QVideoSink(this))
{
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        QImage image = videoFrameImage(frame);
        if (!image.isNull())
            emit frameShown(std::move(image));
    });
}

} // namespace velmorra
