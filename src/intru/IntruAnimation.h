#pragma once

#include <QMetaType>

namespace velmorra {

// The curve a screen should animate an engine's latest change with: C++
// cannot wrap a property write in an animation, so the engine names it.
struct IntruAnimation {
    Q_GADGET
    Q_PROPERTY(Curve curve MEMBER curve CONSTANT)
    Q_PROPERTY(double response MEMBER response CONSTANT)
    Q_PROPERTY(double damping MEMBER damping CONSTANT)
    Q_PROPERTY(double duration MEMBER duration CONSTANT)
public:
    enum class Curve { none, spring, easeOut };
    Q_ENUM(Curve)

    Curve curve = Curve::none;
    double response = 0; // spring response, seconds
    double damping = 0;  // spring damping fraction
    double duration = 0; // ease-out duration, seconds

    static IntruAnimation spring(double response, double damping) { return {Curve::spring, response, damping, 0}; }
    static IntruAnimation easeOut(double duration) { return {Curve::easeOut, 0, 0, duration}; }

    friend bool operator==(const IntruAnimation &, const IntruAnimation &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::IntruAnimation)
