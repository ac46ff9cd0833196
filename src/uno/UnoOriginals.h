#pragma once

#include "uno/UnoCard.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace velmorra {

// The rules of the special moves: the bluff accusation, the heist (hand
// swap) and the last-breath duel.
namespace UnoOriginals {

// Time to accuse a player who drew, and to answer a heist offer.
inline constexpr qint64 answerWindowMs = 5000;
inline constexpr int bluffPenalty = 4;  // to the liar, or to the wrong accuser
inline constexpr int heistPenalty = 2;  // to each side of a refused swap
inline constexpr int breathPenalty = 3; // to the defender who loses the duel

// Whether a player who used the move `used` times may use it again; the
// rules' limit 0 means unlimited.
bool hasUseLeft(const QString &id, int used, const QStringList &rules);

// Only number cards fight a duel.
bool isDuelCard(const UnoCard &card);

// The stronger card wins (by its points); a tie goes to the attacker.
bool defenderWins(const UnoCard &attack, const UnoCard &defense);

} // namespace UnoOriginals

} // namespace velmorra
