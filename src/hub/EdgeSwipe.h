#pragma once

#include <QPointF>

namespace velmorra {

// Whether a finished drag that began at `start` and moved by `translation`
// (points, y down) is the home screen's swipe back to the hub: it starts
// within 28 pt of the leading edge, goes more than 90 pt right and less than
// 70 pt up or down.
bool edgeSwipeLeaves(QPointF start, QPointF translation);

} // namespace velmorra
