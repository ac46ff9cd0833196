#pragma once

#include <QObject>

namespace velmorra {

// A spring written as (response, damping fraction), turned into a timed QML
// animation: a unit mass with stiffness (2π/response)² and damping
// 4π·fraction/response. The animation lasts until the spring rests within
// 0.1 % of its target and eases out with the spring's own overshoot (the
// "back" curve whose peak matches it).
class SpringCurve : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Position of the spring at `seconds`, from 0 towards 1.
    static double position(double response, double dampingFraction, double seconds);
    static int settleMs(double response, double dampingFraction);
    // How far past its target the spring swings, as a fraction of the move.
    static double peakOvershoot(double dampingFraction);
    // The parameter of Qt's OutBack curve with that peak.
    static double backParameter(double dampingFraction);

    Q_INVOKABLE int duration(double response, double dampingFraction) const
    {
        return settleMs(response, dampingFraction);
    }
    Q_INVOKABLE double overshoot(double dampingFraction) const { return backParameter(dampingFraction); }
};

} // namespace velmorra
