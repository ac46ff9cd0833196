/*
 * Makes the bots' decisions as free functions without stored state: the random source and the hand
 * come from the caller.
 */
#include "uno/UnoBots.h"

#include <QRandomGenerator>

#include <array>

namespace velmorra::UnoBots {

qint64 thinkMs(QRandomGenerator &random)
{
    // bounded(701) gives 0 to 700, so the result runs from 900 to 1600 ms.
    return 900 + qint64(random.bounded(701));
}

bool callsLast(QRandomGenerator &random)
{
    return random.generateDouble() < 0.8;
}

std::optional<UnoCard> choice(const QList<UnoCard> &hand, const std::function<bool(const UnoCard &)> &playable,
                              bool nextIsShort)
{
    std::optional<UnoCard> best;
    int bestScore = 0;
    for (const auto &card : hand) {
        if (!playable(card))
            continue;
        int score = 0;
        switch (card.face.kind) {
        case UnoFace::number: score = int(card.face.value); break;
        case UnoFace::skip:
        case UnoFace::drawTwo: score = nextIsShort ? 35 : 8; break;
        case UnoFace::reverse: score = 6; break;
        // Negative scores hold colourless cards back: a lone wild is still chosen, because the
        // first playable card is taken whatever its score.
        case UnoFace::wild: score = -30; break;
        case UnoFace::wildDrawFour: score = nextIsShort ? 45 : -40; break;
        }
        if (card.color) {
            // The card counts itself: a 7 with two others of its colour scores 7 + 3 * 3 = 16.
            for (const auto &other : hand)
                score += other.color == card.color ? 3 : 0;
        }
        if (!best || score > bestScore) {
            best = card;
            bestScore = score;
        }
    }
    return best;
}

UnoColor bestColor(const QList<UnoCard> &hand, QRandomGenerator &random)
{
    std::array<int, 4> counts{};
    bool any = false;
    for (const auto &card : hand) {
        if (card.color) {
            ++counts[size_t(*card.color)];
            any = true;
        }
    }
    if (!any)
        return UnoColor(random.bounded(4));
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        // A strict comparison leaves a tie with the lowest colour index.
        if (counts[size_t(i)] > counts[size_t(best)])
            best = i;
    }
    return UnoColor(best);
}

} // namespace velmorra::UnoBots
