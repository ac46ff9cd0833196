#pragma once

#include "uno/UnoCard.h"

#include <QList>

#include <functional>
#include <optional>

class QRandomGenerator;

namespace velmorra {

// How bots play the card game and how long they take.
namespace UnoBots {

// A bot thinks this long before its move, then pauses after drawing.
qint64 thinkMs(QRandomGenerator &random);
inline constexpr qint64 drawPauseMs = 600;
// A bot left with one card calls "ONE !" this often; when it forgets, the
// others may catch it for a while.
bool callsLast(QRandomGenerator &random);
inline constexpr qint64 catchWindowMs = 1800;
// The window a person has to call their last card.
inline constexpr qint64 callWindowMs = 2200;

// The card a bot plays from `hand`, among those `playable` accepts; none
// makes it draw. `nextIsShort`: the next player holds fewer than 3 cards.
std::optional<UnoCard> choice(const QList<UnoCard> &hand, const std::function<bool(const UnoCard &)> &playable,
                              bool nextIsShort);

// The colour a wild card asks for: the one the hand holds most of.
UnoColor bestColor(const QList<UnoCard> &hand, QRandomGenerator &random);

} // namespace UnoBots

} // namespace velmorra
