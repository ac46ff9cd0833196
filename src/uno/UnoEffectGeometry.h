#pragma once

#include <QPointF>

namespace velmorra::UnoEffectGeometry {

// The slap's hand at progress p (0 to 1): the straight line from `from` to
// `to`, bent into an arc 46 points above it at p 0.5 (y grows downward).
QPointF slapPoint(QPointF from, QPointF to, double p);
// The hand's turn in degrees: −40 at the start, 0 halfway, +40 on arrival.
double slapAngle(double p);

// One of the ONE flash's fourteen sparks, spread evenly from the positive x axis.
struct Spark {
    double dx = 0;     // offset from the centre
    double dy = 0;
    double length = 0; // of a 4-point-wide capsule
    double rotation = 0; // degrees, pointing away from the centre
    bool white = false;  // else the accent colour
};
inline constexpr int sparkCount = 14;
// `released`: flown out to its final distance; else resting 40 points out.
Spark spark(int i, bool released);

// The card that turns over about its vertical axis: at `angle` degrees its
// back shows below 90, its face from 90 on.
inline double flipFaceOpacity(double angle) { return angle >= 90 ? 1 : 0; }
inline double flipBackOpacity(double angle) { return angle < 90 ? 1 : 0; }

} // namespace velmorra::UnoEffectGeometry
