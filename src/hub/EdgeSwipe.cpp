/*
 * Tests a drag against strict limits: a start at x = 28 fails.
 */
#include "hub/EdgeSwipe.h"

#include <QtMath>

namespace velmorra {

bool edgeSwipeLeaves(QPointF start, QPointF translation)
{
    return start.x() < 28 && translation.x() > 90 && qAbs(translation.y()) < 70;
}

} // namespace velmorra
