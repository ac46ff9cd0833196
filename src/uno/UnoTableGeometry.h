#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velmorra {

// The table's geometry for a size and a number of seats. Every element of
// the card table is placed from these numbers, so the seat anchors of the
// reactions fall on the seats.
struct UnoTableMetrics {
    QSizeF size;
    int players = 1;

    double w() const { return size.width(); }
    double h() const { return size.height(); }
    // Hand card width; pile cards are 6 % wider; every card is 1.5 times as high.
    double cardW() const;
    double pileW() const { return cardW() * 1.06; }
    QPointF pileCentre() const { return {w() / 2, h() * 0.52}; }
    QPointF drawPileCentre() const { return {w() / 2 - pileW() - 34, h() * 0.52}; }
    // Opponents spread evenly between 75 and w - 75, each in the middle of its slot.
    double seatX(int seat) const;
    QPointF reactionPoint(int seat) const;
    QPointF slapPoint(int seat) const;
    // Target minus `from`: (x(seat), 60) for an opponent, (w / 2, h - 50) for me.
    QPointF offset(QPointF from, int seat) const;

    // The bottom row: badge 96 and controls 132 with their gaps leave the
    // rest of the width to the hand, whose area is ah high on the bottom edge.
    double handWidth() const { return w() - 12 - 96 - 132 - 28; }
    double handLeft() const { return 6 + 96 + 14; }
    double handAreaHeight() const { return cardW() * 1.5 + 30; }
};

// One hand card in the fan, in the fan area's coordinates (W x ah).
struct UnoFanSlot {
    double x = 0;    // centre
    double y = 0;    // centre
    double tilt = 0; // degrees, about the card's bottom centre
};

namespace UnoFan {
double step(int n, double width, double cardW);
// `playable[i]` lifts card i by 16.
QList<UnoFanSlot> layout(const QList<bool> &playable, double width, double cardW);
} // namespace UnoFan

// The flight of a thrown card at progress t in [0, 1].
struct UnoFlightPose {
    QPointF point;
    double angle = 0; // degrees
    double scale = 1;
};

struct UnoFlight {
    QPointF from;
    double fromAngle = 0;
    double fromWidth = 0;
    QPointF to;
    double toAngle = 0;
    double toWidth = 1;

    static constexpr double durationS = 0.46;

    UnoFlightPose pose(double t) const;
    // Where a card of the fan starts its flight: its layout frame turned by
    // `angle` degrees about the bottom centre, taken at its new centre.
    static QPointF start(const QRectF &frame, double angle);
};

namespace UnoTilt {
// Tilt of a discard card in degrees: within ±6 on top, ±14 once covered.
int discard(int seed, bool top);
}

namespace UnoDirectionRing {
// Phase of the chevrons in radians: 0.3 rad/s from 2001-01-01 UTC, so every
// ring on screen shows the same phase and none restarts when it reappears.
double phase(const QDateTime &now);
// Chevron i of four on the ellipse filling a box of half-axes rx, ry, at
// phase p: its centre in the box and its turn in degrees, along the tangent
// in the direction of growing angle.
struct Chevron {
    QPointF centre;
    double angle = 0;
};
Chevron chevron(int i, double p, double rx, double ry);
}

} // namespace velmorra
