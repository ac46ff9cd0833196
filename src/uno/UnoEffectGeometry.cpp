/*
 * Computes the positions and angles of the slap and the sparks from progress or index alone,
 * without any state.
 */
#include "uno/UnoEffectGeometry.h"

#include <cmath>
#include <numbers>

namespace velmorra::UnoEffectGeometry {

QPointF slapPoint(QPointF from, QPointF to, double p)
{
    // The sine is 0 at both ends, so the hand starts at from and lands on to.
    return {from.x() + (to.x() - from.x()) * p,
            from.y() + (to.y() - from.y()) * p - 46 * std::sin(std::numbers::pi * p)};
}

double slapAngle(double p)
{
    return 80 * p - 40;
}

Spark spark(int i, bool released)
{
    const double a = 2 * std::numbers::pi * i / sparkCount;
    const bool even = i % 2 == 0;
    const double d = !released ? 40 : even ? 150 : 105;
    // The added quarter turn suits a capsule that stands upright at rotation 0: spark 0 lies
    // straight to the right and gets 90 degrees.
    return {d * std::cos(a), d * std::sin(a), even ? 16.0 : 10.0, (a + std::numbers::pi / 2) * 180 / std::numbers::pi,
            i % 3 == 0};
}

} // namespace velmorra::UnoEffectGeometry
