#include "shell/SpringCurve.h"

#include <QHash>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmorra {

namespace {

constexpr double restBand = 0.001;
constexpr int samples = 48;

} // namespace

double SpringCurve::position(double response, double dampingFraction, double seconds)
{
    if (response <= 0)
        return 1;
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = std::clamp(dampingFraction, 0.0, 1.0);
    if (zeta >= 1)
        return 1 - std::exp(-omega * seconds) * (1 + omega * seconds);
    const double damped = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * omega * seconds)
        * (std::cos(damped * seconds) + zeta * omega / damped * std::sin(damped * seconds));
}

int SpringCurve::settleMs(double response, double dampingFraction)
{
    if (response <= 0)
        return 0;
    // The last moment the spring is outside the rest band, on a 1 ms grid.
    int last = 0;
    const int horizon = int(std::ceil(response * 10 * 1000));
    for (int ms = 1; ms <= horizon; ++ms) {
        if (std::abs(1 - position(response, dampingFraction, ms / 1000.0)) > restBand)
            last = ms;
    }
    return last + 1;
}

QEasingCurve SpringCurve::curve(double response, double dampingFraction)
{
    static QHash<QPair<double, double>, QEasingCurve> cache;
    const auto key = qMakePair(response, dampingFraction);
    if (const auto it = cache.constFind(key); it != cache.cend())
        return *it;
    QEasingCurve easing(QEasingCurve::TCBSpline);
    const double total = settleMs(response, dampingFraction) / 1000.0;
    for (int i = 1; i < samples; ++i) {
        const double t = double(i) / samples;
        easing.addTCBSegment(QPointF(t, position(response, dampingFraction, t * total)), 0, 0, 0);
    }
    easing.addTCBSegment(QPointF(1, 1), 0, 0, 0);
    cache.insert(key, easing);
    return easing;
}

} // namespace velmorra
