/*
 * Computes the geometry, timing and opacity of a countdown ring, a vote arrow, confetti and a
 * flipping card. Time, canvas size and random generator come in as arguments and nothing is kept
 * between calls, so the same input gives the same picture. Confetti pieces are drawn at random
 * once; confettiAt then places each from the elapsed time alone.
 */
#include "intru/IntruDrawing.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace velmorra::IntruDrawing {

// With 4.3 s left of 30, progress is about 0.14, the label is "5", and floor(8.6) = 8 is even, so
// the scale is 1.06; at 3.7 s, floor(7.4) = 7 gives 1.0. A passed deadline is held at 0 s and
// still counts as urgent. A total of zero or less gives progress 0 instead of a division by zero.
Ring ring(const std::optional<QDateTime> &endsAt, double totalSeconds, const QDateTime &now)
{
    Ring r;
    if (!endsAt) {
        r.label = QStringLiteral("–");
        return r;
    }
    r.secondsLeft = std::max(0.0, now.msecsTo(*endsAt) / 1000.0);
    r.progress = totalSeconds > 0 ? std::min(r.secondsLeft / totalSeconds, 1.0) : 0;
    r.urgent = r.secondsLeft <= 5;
    const auto whole = qint64(std::ceil(r.secondsLeft));
    r.label = QString::number(whole);
    if (r.urgent)
        r.scale = qint64(std::floor(r.secondsLeft * 2)) % 2 == 0 ? 1.06 : 1.0;
    r.spoken = QStringLiteral("Il reste %1 secondes").arg(whole);
    return r;
}

namespace {
// The floor of 1 avoids dividing by zero when both points coincide; a vector shorter than 1 keeps
// its length.
QPointF unit(QPointF d)
{
    const double length = std::max(std::hypot(d.x(), d.y()), 1.0);
    return d / length;
}
} // namespace

Arrow voteArrow(QPointF from, QPointF to, double inset)
{
    const QPointF d = to - from;
    const double length = std::max(std::hypot(d.x(), d.y()), 1.0);
    const QPointF u = d / length;
    Arrow a;
    a.start = from + inset * u;
    a.end = to - inset * u;
    // The control point sits beside the middle, off by 16% of the distance. From (0,0) to (100,0)
    // with inset 10, the ends are (10,0) and (90,0) and the control point is (50,16).
    a.control = (a.start + a.end) / 2 + 0.16 * length * QPointF(-u.y(), u.x());
    // A quadratic curve arrives at its end along the line from the control point, so the head
    // follows the bend and not the straight line.
    const QPointF v = unit(a.end - a.control);
    const QPointF base = a.end - 9 * v;
    const QPointF n(-v.y(), v.x());
    a.barbLeft = base + 5.4 * n;
    a.barbRight = base - 5.4 * n;
    return a;
}

QList<ConfettiPiece> confettiPieces(QRandomGenerator &random)
{
    const auto in = [&random](double low, double high) { return low + random.generateDouble() * (high - low); };
    QList<ConfettiPiece> pieces;
    // Braces evaluate their elements from left to right, so a given seed reproduces the same
    // burst.
    for (int i = 0; i < 90; ++i)
        pieces.append({in(0, 1), in(0, 0.6), in(0.35, 0.75), in(-60, 60), in(2, 9), in(5, 10), i});
    return pieces;
}

std::optional<ConfettiDraw> confettiAt(const ConfettiPiece &piece, double elapsed, double width, double height)
{
    const double t = elapsed - piece.delay;
    if (t <= 0 || t >= 4)
        return std::nullopt;
    ConfettiDraw draw;
    // The fall starts 20 units above the canvas. With speed 0.5 and height 800, t = 2 gives y =
    // 780 and opacity 0.5.
    draw.position = {piece.x * width + piece.drift * std::sin(3 * t + piece.drift) * 0.4,
                     t * piece.speed * height - 20};
    draw.angle = t * piece.spin;
    draw.opacity = std::max(0.0, 1 - t / 4);
    return draw;
}

int confettiColor(const ConfettiPiece &piece, int colorCount)
{
    return colorCount > 0 ? piece.color % colorCount : 0;
}

double flipFaceOpacity(double angle, bool isFront)
{
    return isFront == (angle > 90) ? 1 : 0;
}

} // namespace velmorra::IntruDrawing
