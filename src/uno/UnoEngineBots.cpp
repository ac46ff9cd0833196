// The local player's turn clock and the bots' turns (offline).
#include "uno/UnoEngine.h"

#include <QPointer>

#include <array>

namespace velmorra {

QCoro::Task<void> UnoEngine::runTimer(UnoTaskHandle task)
{
    QPointer<UnoEngine> self(this);
    // Recomputed from the start instant on the monotonic clock every tick,
    // so late wake-ups never make the clock drift.
    const qint64 start = m_clock.elapsed();
    while (!task.isCancelled()) {
        co_await task.wait(m_clock, 100);
        if (!self || task.isCancelled())
            co_return;
        const double left = qMax(0.0, m_turnTime - double(m_clock.elapsed() - start) / 1000.0);
        setTurnRemaining(left);
        if (left <= 0) {
            timeOut();
            co_return;
        }
    }
}

void UnoEngine::timeOut()
{
    if (!isMyTurn())
        return;
    showBanner(QStringLiteral("Temps écoulé"));
    if (m_phase == playing) {
        if (m_drawnCard)
            keepDrawn();
        else
            drawForMe(true);
    } else if (m_phase == choosingColor) {
        chooseColor(int(bestColor(0)));
    }
}

QCoro::Task<void> UnoEngine::botTurn(UnoTaskHandle task, int seat)
{
    QPointer<UnoEngine> self(this);
    const auto think = 900 + qint64(m_random->bounded(701));
    co_await task.wait(m_clock, think);
    if (!self || task.isCancelled() || m_phase != playing || m_current != seat)
        co_return;
    if (const auto choice = botChoice(seat)) {
        botPlay(*choice, seat);
        co_return;
    }
    animate(UnoAnimationHint::move());
    const auto drawn = takeTop();
    if (drawn)
        m_seats[seat].hand.append(*drawn);
    if (m_seats.at(seat).hand.size() >= 2)
        m_seats[seat].saidLast = false;
    cardsChanged();

    co_await task.wait(m_clock, 600);
    if (!self || task.isCancelled() || m_phase != playing || m_current != seat)
        co_return;
    if (drawn && isPlayable(*drawn, seat))
        botPlay(*drawn, seat);
    else
        passTurn(0.35);
}

std::optional<UnoCard> UnoEngine::botChoice(int seat) const
{
    const auto &hand = m_seats.at(seat).hand;
    const bool nextIsShort = m_seats.at(nextSeat(seat)).hand.size() < 3;
    std::optional<UnoCard> best;
    int bestScore = 0;
    for (const auto &card : hand) {
        if (!isPlayable(card, seat))
            continue;
        int score = 0;
        switch (card.face.kind) {
        case UnoFace::number: score = int(card.face.value); break;
        case UnoFace::skip:
        case UnoFace::drawTwo: score = nextIsShort ? 35 : 8; break;
        case UnoFace::reverse: score = 6; break;
        case UnoFace::wild: score = -30; break;
        case UnoFace::wildDrawFour: score = nextIsShort ? 45 : -40; break;
        }
        if (card.color) {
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

void UnoEngine::botPlay(UnoCard card, int seat)
{
    place(card, seat);
    if (card.face.isWild()) {
        const auto chosen = bestColor(seat);
        animate(UnoAnimationHint::easeInOut(0.35));
        setColor(chosen);
        if (!m_seats.at(seat).hand.isEmpty())
            showBanner(m_seats.at(seat).id + QStringLiteral(" choisit ") + UnoColors::name(chosen));
    }
    resolve(card, seat);
}

UnoColor UnoEngine::bestColor(int seat)
{
    std::array<int, 4> counts{};
    bool any = false;
    for (const auto &card : m_seats.at(seat).hand) {
        if (card.color) {
            ++counts[size_t(*card.color)];
            any = true;
        }
    }
    if (!any)
        return UnoColor(m_random->bounded(4));
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        if (counts[size_t(i)] > counts[size_t(best)])
            best = i;
    }
    return UnoColor(best);
}

} // namespace velmorra
