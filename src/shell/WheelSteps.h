#pragma once

#include <QObject>
#include <QPointF>

namespace velmorra {

// Turns the wheel events over a picker column into whole steps of that
// column: one step per notch of a mouse wheel, one per `stepPixels` of a
// touchpad's travel. What falls short of a step is kept for the next event,
// so a high-resolution wheel or a slow swipe still turns the column. Rolling
// down (negative deltas) steps forward.
class WheelSteps : public QObject {
    Q_OBJECT
    Q_PROPERTY(double stepPixels READ stepPixels WRITE setStepPixels NOTIFY stepPixelsChanged)
public:
    using QObject::QObject;

    // One notch, in the eighths of a degree that wheel events count.
    static constexpr double notch = 120;

    double stepPixels() const { return m_stepPixels; }
    // Ignores a size that is not positive: a column not laid out yet.
    void setStepPixels(double pixels);

    // The steps of one event; a touchpad reports pixels, a mouse wheel only angles.
    Q_INVOKABLE int take(QPointF angleDelta, QPointF pixelDelta);

signals:
    void stepPixelsChanged();

private:
    double m_stepPixels = 30;
    double m_angle = 0;
    double m_pixels = 0;
};

} // namespace velmorra
