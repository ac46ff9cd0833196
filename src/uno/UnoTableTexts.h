#pragma once

#include "uno/UnoCard.h"

#include <QString>

namespace velmorra {

class UnoEngine;

// The words of the card table, derived from the engine's state.
namespace UnoTableTexts {

struct TurnText {
    QString title;
    QString hint;
};

// Title and hint of the turn chip. A seat index outside the seats gives a blank name.
TurnText turnText(const UnoEngine &engine);
// Name of the seat, blank outside the seats.
QString seatName(const UnoEngine &engine, int seat);
QString colorName(UnoColor color);
QString drawTitle(int pending);
// Stack row under the turn chip; empty while nothing is stacked.
QString stackText(int pending, bool myTurn);
QString matchOverTitle(int rank);
QString roundChip(int round, int rounds);
QString discardLabel(const UnoEngine &engine);
QString drawPileLabel(int count);

// The own badge's turn clock: empty off my turn and for a turn time of 0 or less.
double ringProgress(bool myTurn, double remaining, double turnTime);
bool ringUrgent(bool myTurn, double remaining);

} // namespace UnoTableTexts

} // namespace velmorra
