#include "uno/UnoTableGeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmorra {

namespace {
double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}
} // namespace

double UnoTableMetrics::cardW() const
{
    return std::min(0.19 * h(), 74.0);
}

double UnoTableMetrics::seatX(int seat) const
{
    return 75 + (w() - 150) * (seat - 0.5) / std::max(players - 1, 1);
}

QPointF UnoTableMetrics::reactionPoint(int seat) const
{
    if (seat == 0)
        return {62, h() - 112};
    if (seat < 0)
        return {w() / 2, 132};
    return {seatX(seat), 132};
}

QPointF UnoTableMetrics::slapPoint(int seat) const
{
    if (seat == 0)
        return {62, h() - 70};
    if (seat < 0)
        return {w() / 2, 78};
    return {seatX(seat), 78};
}

QPointF UnoTableMetrics::offset(QPointF from, int seat) const
{
    const QPointF target = seat >= 1 ? QPointF(seatX(seat), 60) : QPointF(w() / 2, h() - 50);
    return target - from;
}

double UnoFan::step(int n, double width, double cardW)
{
    if (n <= 1)
        return 0;
    return std::min(std::max(width - 1.2 * cardW, cardW) / (n - 1), 0.78 * cardW);
}

QList<UnoFanSlot> UnoFan::layout(const QList<bool> &playable, double width, double cardW)
{
    const int n = int(playable.size());
    const double ch = 1.5 * cardW;
    const double ah = ch + 30;
    const double gap = step(n, width, cardW);
    const double mid = std::max((n - 1) / 2.0, 1.0);
    const double spread = std::min(2.5 * n, 12.0);
    QList<UnoFanSlot> fan;
    fan.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double rel = i - (n - 1) / 2.0;
        const double t = rel / mid;
        const double lift = playable.at(i) ? -16 : 0;
        fan.append({width / 2 + rel * gap, ah - ch / 2 - 6 + lift + 9 * t * t, spread * t});
    }
    return fan;
}

UnoFlightPose UnoFlight::pose(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    const double e = 1 - std::pow(1 - t, 3);
    const QPointF d = to - from;
    const double s = std::sin(std::numbers::pi * t);
    const double lift = std::min(0.2 * QLineF({}, d).length(), 64.0);
    const double r = fromWidth / toWidth;
    return {QPointF(from.x() + e * d.x(), from.y() + e * d.y() - s * lift), fromAngle + e * (toAngle - fromAngle),
            r + e * (1 - r) + 0.12 * s};
}

QPointF UnoFlight::start(const QRectF &frame, double angle)
{
    const double a = radians(angle);
    const double half = frame.height() / 2;
    return {frame.center().x() + std::sin(a) * half, frame.center().y() + (1 - std::cos(a)) * half};
}

int UnoTilt::discard(int seed, bool top)
{
    const int k = top ? 6 : 14;
    return seed % (2 * k + 1) - k;
}

double UnoDirectionRing::phase(const QDateTime &now)
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    const double seconds = double(reference.msecsTo(now)) / 1000.0;
    const double p = std::fmod(seconds * 0.3, 2 * std::numbers::pi);
    return p < 0 ? p + 2 * std::numbers::pi : p;
}

UnoDirectionRing::Chevron UnoDirectionRing::chevron(int i, double p, double rx, double ry)
{
    const double a = i * std::numbers::pi / 2 + p;
    return {QPointF(rx + rx * std::cos(a), ry + ry * std::sin(a)),
            std::atan2(ry * std::cos(a), -rx * std::sin(a)) * 180 / std::numbers::pi};
}

} // namespace velmorra
