/*
 * Works out turns, draws and legal plays from the values passed in. A round starts from the
 * shuffled deck and its starter; isPlayable() then judges a card, and effectOf() only reports what
 * follows, leaving the caller to move the turn and deal the cards. Randomness comes from the
 * caller's generator.
 */
#include "uno/UnoPlay.h"

#include <QRandomGenerator>

#include <algorithm>

namespace velmorra::UnoPlay {

Deal shuffled(QRandomGenerator &random)
{
    auto deck = UnoCard::deck();
    std::shuffle(deck.begin(), deck.end(), random);
    auto starterAt = std::find_if(deck.begin(), deck.end(),
                                  [](const UnoCard &c) { return c.face.kind == UnoFace::number; });
    // Erasing end() is undefined, so a deck without a number card gives up its first card instead.
    if (starterAt == deck.end())
        starterAt = deck.begin();
    const UnoCard starter = *starterAt;
    deck.erase(starterAt);
    return {deck, starter};
}

int firstPlayer(int round, int seats)
{
    return (round - 1) % seats;
}

bool isPlayable(const UnoCard &card, const UnoCard &top, UnoColor color, int pending)
{
    if (pending >= 1)
        return card.face.kind == UnoFace::drawTwo || card.face.kind == UnoFace::wildDrawFour;
    if (card.face.isWild())
        return true;
    // Compares with the asked colour, which is passed in apart from the top card.
    if (card.color && *card.color == color)
        return true;
    if (card.face.kind == UnoFace::number)
        return top.face.kind == UnoFace::number && top.face.value == card.face.value;
    return top.face.kind == card.face.kind;
}

int nextSeat(int seat, int direction, int seats)
{
    // % keeps the sign in C++: from seat 0 of 4 going -1, -1 % 4 is -1, and adding 4 gives seat 3.
    return ((seat + direction) % seats + seats) % seats;
}

Effect effectOf(const UnoFace &face, int seat, int direction, int seats)
{
    Effect effect;
    effect.direction = direction;
    effect.next = nextSeat(seat, direction, seats);
    switch (face.kind) {
    case UnoFace::number:
    case UnoFace::wild:
        break;
    case UnoFace::skip:
        effect.skipped = effect.next;
        effect.next = nextSeat(effect.next, direction, seats);
        break;
    case UnoFace::reverse:
        effect.direction = -direction;
        if (seats > 2) {
            effect.next = nextSeat(seat, effect.direction, seats);
        } else {
            // Two at the table: the other player loses their turn.
            effect.skipped = effect.next;
            effect.next = seat;
        }
        break;
    case UnoFace::drawTwo:
    case UnoFace::wildDrawFour:
        // With direction 1, seat 0 of 4 playing +2 makes seat 1 draw and seat 2 play next;
        // `skipped` stays empty.
        effect.victim = effect.next;
        effect.draw = face.kind == UnoFace::drawTwo ? 2 : 4;
        effect.next = nextSeat(effect.next, direction, seats);
        break;
    }
    return effect;
}

bool refill(QList<UnoCard> &drawPile, QList<UnoCard> &discard, QRandomGenerator &random)
{
    if (!drawPile.isEmpty() || discard.size() <= 1)
        return false;
    // The top card is taken off before the shuffle so that it stays in play.
    const auto top = discard.takeLast();
    auto rest = discard;
    std::shuffle(rest.begin(), rest.end(), random);
    drawPile = rest;
    discard = {top};
    return true;
}

int handPoints(const QList<UnoCard> &hand)
{
    int sum = 0;
    for (const auto &card : hand)
        sum += card.points();
    return sum;
}

} // namespace velmorra::UnoPlay
