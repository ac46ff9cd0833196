#pragma once

#include <QColor>
#include <QQuickItem>

namespace velmorra {

// The drop shadow of a rounded rectangle of the item's size: a picture
// worked out once on the processor (ShadowPicture) and drawn as one texture,
// where a live blur would keep several offscreen layers and their shader
// pipelines for as long as it is shown. It draws outside the item, by three
// standard deviations and the offsets; the shape itself is not drawn.
class RoundedShadow : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal sigma READ sigma WRITE setSigma NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal horizontalOffset READ horizontalOffset WRITE setHorizontalOffset NOTIFY shapeChanged)
    Q_PROPERTY(qreal verticalOffset READ verticalOffset WRITE setVerticalOffset NOTIFY shapeChanged)
public:
    explicit RoundedShadow(QQuickItem *parent = nullptr);

    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal sigma() const { return m_sigma; }
    void setSigma(qreal sigma);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal horizontalOffset() const { return m_offset.x(); }
    void setHorizontalOffset(qreal offset);
    qreal verticalOffset() const { return m_offset.y(); }
    void setVerticalOffset(qreal offset);

signals:
    void shapeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    template<typename T>
    void change(T &field, const T &value);
    // The picture no longer fits: it is worked out again on the next frame.
    void redraw();

    qreal m_radius = 0;
    qreal m_sigma = 0;
    QColor m_color = Qt::black;
    QPointF m_offset;
    bool m_stale = true;
};

} // namespace velmorra
