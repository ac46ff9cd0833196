/*
 * Places seats on an ellipse derived from the view size, with minimum radii that keep small views
 * from collapsing it.
 */
#include "intru/IntruSeatLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmorra {

double IntruSeatLayout::rx() const
{
    return std::max(size.width() / 2 - 50, 90.0);
}

double IntruSeatLayout::ry() const
{
    return std::max(size.height() / 2 - 64, 70.0);
}

QPointF IntruSeatLayout::centre() const
{
    return {size.width() / 2, size.height() / 2 - 10};
}

QPointF IntruSeatLayout::point(int index) const
{
    if (count < 1)
        return centre();
    // Adding count avoids a negative remainder: seat 0 seen from seat 2 of 5 gives 3. Offset 0
    // gets angle π/2, the bottom, since y grows downwards.
    const int rel = (index - me + count) % count;
    const double angle = 2 * std::numbers::pi * rel / count + std::numbers::pi / 2;
    const QPointF c = centre();
    return {c.x() + rx() * std::cos(angle), c.y() + ry() * std::sin(angle)};
}

int IntruSeatLayout::seatSize(int count)
{
    if (count < 6)
        return 54;
    return count < 8 ? 48 : 42;
}

} // namespace velmorra
