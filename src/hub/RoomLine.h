#pragma once

#include "games/GameRoom.h"

#include <QString>

namespace velmorra {

// A room's settings as its row reads them on its game's page:
// "10 questions · 20 s", "3 manches · 15 s · Originals".
QString roomSettingsLine(const GameRoom &room);
// No seat left: the join button reads "Complet" and does nothing.
bool roomIsFull(const GameRoom &room);

// The seat gauge of a room row. A negative total reads as 0; at most
// `maxSegments` are drawn, so a hostile count cannot flood the row.
struct SeatGauge {
    static constexpr int maxSegments = 12;
    int filled = 0;
    int total = 0;

    int segments() const;
    // Lit segments, from the first.
    int lit() const;
    qreal segmentWidth() const;
    QString countText() const;      // "3/8"
    QString accessibleText() const; // "3 joueurs sur 8"

    static SeatGauge of(int filled, int total);
};

} // namespace velmorra
