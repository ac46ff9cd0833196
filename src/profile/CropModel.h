#pragma once

#include <QImage>
#include <QObject>
#include <QSizeF>

namespace velmorra {

// The crop screen's framing: the square's side for the window's width, the
// photo's size at zoom 1, and the pan and pinch that follow the fingers,
// clamped so the square always lies within the photo. "Valider" renders the
// square as a 640 x 640 opaque image.
class CropModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY changed)
    Q_PROPERTY(qreal side READ side NOTIFY changed)
    Q_PROPERTY(qreal baseWidth READ baseWidth NOTIFY changed)
    Q_PROPERTY(qreal baseHeight READ baseHeight NOTIFY changed)
    Q_PROPERTY(qreal zoom READ zoom NOTIFY changed)
    Q_PROPERTY(qreal offsetX READ offsetX NOTIFY changed)
    Q_PROPERTY(qreal offsetY READ offsetY NOTIFY changed)
    Q_PROPERTY(QImage photo READ photo NOTIFY photoChanged)

public:
    static constexpr qreal maxZoom = 5;
    static constexpr int renderSide = 640;

    explicit CropModel(QObject *parent = nullptr);

    // A new photo opens centred at zoom 1.
    void setPhoto(const QImage &photo);
    const QImage &photo() const { return m_photo; }

    qreal viewWidth() const { return m_viewWidth; }
    void setViewWidth(qreal width);

    qreal side() const;
    QSizeF base() const;
    qreal baseWidth() const { return base().width(); }
    qreal baseHeight() const { return base().height(); }
    qreal zoom() const { return m_zoom; }
    qreal offsetX() const { return m_offset.x(); }
    qreal offsetY() const { return m_offset.y(); }

    // A drag's translation since it started.
    Q_INVOKABLE void pan(qreal dx, qreal dy);
    // A pinch's scale since it started.
    Q_INVOKABLE void pinch(qreal scale);
    // The end of either gesture: the next one starts from here.
    Q_INVOKABLE void settle();
    // One mouse-wheel step: a pinch by `scale` that settles at once.
    Q_INVOKABLE void wheel(qreal scale);

    QImage render() const;

    // Reads an image file upright (its orientation flag applied); a null
    // image when the file cannot be read as one.
    static QImage readUpright(const QString &path);

signals:
    void changed();
    void photoChanged();

private:
    QPointF clamped(QPointF offset, qreal zoom) const;

    QImage m_photo;
    qreal m_viewWidth = 390;
    qreal m_zoom = 1;
    qreal m_settledZoom = 1;
    QPointF m_offset;
    QPointF m_settledOffset;
};

} // namespace velmorra
