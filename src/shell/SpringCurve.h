#pragma once

#include <QEasingCurve>
#include <QObject>

namespace velmorra {

// A spring written as (response, damping fraction), turned into a timed QML
// animation: a unit mass with stiffness (2π/response)² and damping
// 4π·fraction/response, run until it rests within 0.1 % of its target.
class SpringCurve : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Position of the spring at `seconds`, from 0 towards 1.
    static double position(double response, double dampingFraction, double seconds);
    static int settleMs(double response, double dampingFraction);
    static QEasingCurve curve(double response, double dampingFraction);

    Q_INVOKABLE int duration(double response, double dampingFraction) const
    {
        return settleMs(response, dampingFraction);
    }
    Q_INVOKABLE QEasingCurve easing(double response, double dampingFraction) const
    {
        return curve(response, dampingFraction);
    }
};

} // namespace velmorra
