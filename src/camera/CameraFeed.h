#pragma once

#include <QImage>
#include <QObject>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

namespace velmorra {

// The sink a capture session draws the camera into, each frame of it handed
// on as a plain image (for the app's VideoFrameView, which knows nothing of
// Qt Multimedia). A frame that does not convert is not handed on.
class CameraFeed : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVideoSink *videoSink READ videoSink CONSTANT)
public:
    explicit CameraFeed(QObject *parent = nullptr);

    QVideoSink *videoSink() const { return m_sink; }

signals:
    void frameShown(QImage image);

private:
    QVideoSink *m_sink;
};

} // namespace velmorra
