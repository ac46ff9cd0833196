#pragma once

#include "uno/UnoCard.h"

#include <QList>

#include <optional>

class QRandomGenerator;

namespace velmorra {

// The card game's rules on plain values: the deal, what may be played, what
// a face does, the draw pile's refill and the round's points. The engine
// plays offline by them and the server referees by them.
namespace UnoPlay {

inline constexpr int handSize = 7;
// Penalties, in cards.
inline constexpr int forgotPenalty = 2;

struct Deal {
    QList<UnoCard> drawPile; // top last
    UnoCard starter;
};

// The deck shuffled; the starter is its first number card, taken out.
Deal shuffled(QRandomGenerator &random);

// Who opens round `round` (from 1).
int firstPlayer(int round, int seats);

// Whether `card` may go on `top` while `color` is asked and `pending` stacked
// cards wait (then only +2 and +4 may answer).
bool isPlayable(const UnoCard &card, const UnoCard &top, UnoColor color, int pending);

int nextSeat(int seat, int direction, int seats);

// What playing a card of that face does to the turn order.
struct Effect {
    int direction = 1;
    int next = 0;                 // who plays after
    std::optional<int> skipped;   // loses their turn
    std::optional<int> victim;    // draws `draw` cards
    int draw = 0;
};
Effect effectOf(const UnoFace &face, int seat, int direction, int seats);

// An empty draw pile takes back the discard below its top card, shuffled;
// true when it did.
bool refill(QList<UnoCard> &drawPile, QList<UnoCard> &discard, QRandomGenerator &random);

int handPoints(const QList<UnoCard> &hand);

} // namespace UnoPlay

} // namespace velmorra
