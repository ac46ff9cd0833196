#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

namespace velmorra {

// The soft shadow of a rounded rectangle, worked out on the processor: the
// shape of `size` points with corners of `radius`, blurred by a Gaussian of
// standard deviation `sigma` points, in `color` (its alpha is the shadow's
// darkest). A blur holds no fine detail, so the picture has one pixel every
// `pitch` points and is drawn stretched.
struct ShadowPicture {
    QImage image;
    // Points between the picture's edge and the shape's on each side.
    qreal margin = 0;
    qreal pitch = 1;

    static ShadowPicture of(QSizeF size, qreal radius, qreal sigma, const QColor &color, qreal devicePixelRatio);
};

} // namespace velmorra
