/*
 * Draws a shadow as one textured node of the Qt Quick scene graph. A changed property, a new size,
 * or another window or pixel ratio marks the picture stale and asks for a frame; updatePaintNode()
 * then works it out again and clears the mark. Moving the item keeps the picture, since the node
 * moves along with it.
 */
#include "shell/RoundedShadow.h"

#include "shell/ShadowPicture.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace velmorra {

RoundedShadow::RoundedShadow(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
}

template<typename T>
void RoundedShadow::change(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit shapeChanged();
    redraw();
}

void RoundedShadow::redraw()
{
    m_stale = true;
    update();
}

void RoundedShadow::setRadius(qreal radius) { change(m_radius, radius); }
void RoundedShadow::setSigma(qreal sigma) { change(m_sigma, sigma); }
void RoundedShadow::setColor(const QColor &color) { change(m_color, color); }
// rx() returns a reference into the point, so change() can compare and write a single coordinate.
void RoundedShadow::setHorizontalOffset(qreal offset) { change(m_offset.rx(), offset); }
void RoundedShadow::setVerticalOffset(qreal offset) { change(m_offset.ry(), offset); }

void RoundedShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        redraw();
}

void RoundedShadow::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Another screen may have another pixel ratio.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        redraw();
}

QSGNode *RoundedShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    // A scene graph made again (its graphics device lost, or let go of while
    // the window was hidden) asks with no node: the picture is made again.
    if (node && !m_stale)
        return node;
    m_stale = false;
    const auto picture = ShadowPicture::of(size(), m_radius, m_sigma, m_color, window()->effectiveDevicePixelRatio());
    // With nothing to draw, the old node is deleted here and null returned, so that the scene
    // graph keeps no pointer to it.
    if (picture.image.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node then frees the old texture whenever setTexture() replaces it, and the last one
        // when it is deleted itself.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(window()->createTextureFromImage(picture.image));
    // The picture reaches past the item by the margin on each side: margin 12 and offset (0, 4)
    // put its corner at (-12, -8). The pitch turns image pixels into item units, so 200 pixels at
    // 0.5 cover 100.
    node->setRect(QRectF(m_offset - QPointF(picture.margin, picture.margin),
                         QSizeF(picture.image.size()) * picture.pitch));
    return node;
}

} // namespace velmorra
