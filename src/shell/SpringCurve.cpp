/*
 * Turns a spring into the two numbers a timed animation needs: a duration, found by sampling the
 * spring's position, and an OutBack parameter, found by searching for a curve with the spring's
 * overshoot.
 */
#include "shell/SpringCurve.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmorra {

namespace {

constexpr double restBand = 0.001;

// Highest value of Qt's OutBack curve with parameter s, minus 1.
double backPeak(double s)
{
    double peak = 0;
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0 - 1;
        peak = std::max(peak, t * t * ((s + 1) * t + s) + 1 - 1);
    }
    return peak;
}

} // namespace

double SpringCurve::position(double response, double dampingFraction, double seconds)
{
    if (response <= 0)
        return 1;
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = std::clamp(dampingFraction, 0.0, 1.0);
    // Critical damping needs its own formula, since the one below would divide by a damped
    // frequency of zero.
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
    // The scan runs to ten responses without stopping early, because an oscillating spring can
    // enter the band and leave it again. Response 0.5 with fraction 1 gives 735 ms.
    const int horizon = int(std::ceil(response * 10 * 1000));
    for (int ms = 1; ms <= horizon; ++ms) {
        if (std::abs(1 - position(response, dampingFraction, ms / 1000.0)) > restBand)
            last = ms;
    }
    return last + 1;
}

double SpringCurve::peakOvershoot(double dampingFraction)
{
    const double zeta = std::clamp(dampingFraction, 0.0, 1.0);
    if (zeta >= 1)
        return 0;
    // A fraction of 0.5 gives about 0.163.
    return std::exp(-std::numbers::pi * zeta / std::sqrt(1 - zeta * zeta));
}

double SpringCurve::backParameter(double dampingFraction)
{
    static QHash<double, double> cache;
    if (const auto it = cache.constFind(dampingFraction); it != cache.cend())
        return *it;
    const double wanted = peakOvershoot(dampingFraction);
    if (wanted <= 0)
        return 0;
    // Bisection works because the peak grows with s; 20 peaks near 2.7, above the largest wanted
    // value, 1.
    double low = 0;
    double high = 20;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (backPeak(mid) < wanted ? low : high) = mid;
    }
    cache.insert(dampingFraction, (low + high) / 2);
    return (low + high) / 2;
}

} // namespace velmorra
