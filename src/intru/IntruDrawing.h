#pragma once

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QPointF>
#include <QString>

#include <optional>

namespace velmorra {

// The numbers behind the impostor game's drawn widgets, kept apart from QML
// so that their edge cases are pinned by tests.
namespace IntruDrawing {

// A countdown ring at one moment.
struct Ring {
    double secondsLeft = 0; // never negative
    double progress = 0;    // drawn fraction of the arc, 0 to 1
    bool urgent = false;    // 5 s or less left (red, beating)
    QString label;          // whole seconds rounded up, "–" without a deadline
    double scale = 1;       // the beat: 1.06 on even half-seconds while urgent
    QString spoken;         // empty without a deadline
};
Ring ring(const std::optional<QDateTime> &endsAt, double totalSeconds, const QDateTime &now);

// A vote arrow: a quadratic curve from `start` to `end` bowing through
// `control`, and an open head of two barbs meeting at `end`.
struct Arrow {
    QPointF start;
    QPointF control;
    QPointF end;
    QPointF barbLeft;
    QPointF barbRight;
};
Arrow voteArrow(QPointF from, QPointF to, double inset);

// One confetti strip's random draw (fixed at creation).
struct ConfettiPiece {
    double x = 0;     // fraction of the width
    double delay = 0; // seconds
    double speed = 0; // fraction of the height per second
    double drift = 0;
    double spin = 0;  // radians per second
    double size = 0;
    int color = 0;
};
// The burst's 90 pieces; piece i takes colour i.
QList<ConfettiPiece> confettiPieces(QRandomGenerator &random);
// Where and how a piece shows `elapsed` seconds after the burst started on
// a canvas of `width` x `height`; nothing outside its 4 s fall.
struct ConfettiDraw {
    QPointF position;
    double angle = 0; // radians
    double opacity = 0;
};
std::optional<ConfettiDraw> confettiAt(const ConfettiPiece &piece, double elapsed, double width, double height);
int confettiColor(const ConfettiPiece &piece, int colorCount);

// Opacity of one face of a flipping view: the front shows past 90 degrees,
// the back up to and including 90.
double flipFaceOpacity(double angle, bool isFront);

} // namespace IntruDrawing
} // namespace velmorra
