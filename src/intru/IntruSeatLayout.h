#pragma once

#include <QPointF>
#include <QSizeF>

namespace velmorra {

// The oval table of the online impostor screen: every seat on an ellipse
// around the centre, the local player at the bottom.
struct IntruSeatLayout {
    QSizeF size;
    int count = 0;
    int me = 0;

    double rx() const;
    double ry() const;
    QPointF centre() const;
    // The centre of seat `index`; the table's centre when there is no seat.
    QPointF point(int index) const;
    // The drawn table surface, inside the seats' ellipse.
    QSizeF surface() const { return {2 * rx() - 30, 2 * ry() - 30}; }
    // Seats shrink as the table fills.
    static int seatSize(int count);
};

} // namespace velmorra
