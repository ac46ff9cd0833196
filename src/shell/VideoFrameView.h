#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace velmorra {

// Shows the frames of a video or camera, handed to it as plain images (the
// media process's stream, or a player's or camera's sink turned into images
// where Qt Multimedia is loaded). Stands in for Qt Multimedia's VideoOutput,
// whose video node corrupts the heap on Qt Quick's software scene graph
// (Qt 6.4); this item draws the same way on every scene graph.
class VideoFrameView : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(QSize frameSize READ frameSize NOTIFY frameSizeChanged)
public:
    enum FillMode { PreserveAspectFit, PreserveAspectCrop };
    Q_ENUM(FillMode)

    explicit VideoFrameView(QQuickItem *parent = nullptr);

    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    QSize frameSize() const { return m_frame.size(); }

    // Where a frame of `frame` size lands in `bounds`.
    static QRectF placement(QSizeF frame, const QRectF &bounds, FillMode mode);

    void paint(QPainter *painter) override;
    // A null image keeps the last picture rather than blanking the view.
    Q_INVOKABLE void showImage(QImage image);

signals:
    void fillModeChanged();
    void frameSizeChanged();

private:
    FillMode m_fillMode = PreserveAspectFit;
    QImage m_frame;
};

} // namespace velmorra
