/*
 * Samples half a cosine wave at 13 points for each side of a fade, and gradient() wraps the stops
 * as maps for QML.
 */
#include "shell/FadeStops.h"

#include <QVariantMap>

#include <cmath>
#include <numbers>

namespace velmorra {

QList<FadeStops::Stop> FadeStops::stops(double a, double b)
{
    QList<Stop> list;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        // With a = 0.2, i = 6 gives position 0.1 and alpha 0.5.
        list.append({a * t, (1 - std::cos(std::numbers::pi * t)) / 2});
    }
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        // With b = 0.8, i = 6 gives position 0.9 and alpha 0.5.
        list.append({b + (1 - b) * t, 1 - (1 - std::cos(std::numbers::pi * t)) / 2});
    }
    return list;
}

QVariantList FadeStops::gradient(double a, double b) const
{
    QVariantList list;
    for (const auto &stop : stops(a, b))
        list.append(QVariantMap{{QStringLiteral("position"), stop.position}, {QStringLiteral("alpha"), stop.alpha}});
    return list;
}

} // namespace velmorra
