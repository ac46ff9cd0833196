/*
 * Gathers scroll travel in two separate remainders, one for angles and one for pixels, and pays it
 * out in whole steps.
 */
#include "shell/WheelSteps.h"

#include <cmath>

namespace velmorra {

void WheelSteps::setStepPixels(double pixels)
{
    if (!(pixels > 0) || pixels == m_stepPixels)
        return;
    m_stepPixels = pixels;
    emit stepPixelsChanged();
}

int WheelSteps::take(QPointF angleDelta, QPointF pixelDelta)
{
    const bool pixels = !pixelDelta.isNull();
    double &rest = pixels ? m_pixels : m_angle;
    const double size = pixels ? m_stepPixels : notch;
    rest += pixels ? pixelDelta.y() : angleDelta.y();
    // Truncation keeps the sign: a rest of -150 against 120 leaves -30 and returns 1.
    const double steps = std::trunc(rest / size);
    rest -= steps * size;
    return -static_cast<int>(steps);
}

} // namespace velmorra
