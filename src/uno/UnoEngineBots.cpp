// The local player's turn clock and the bots' turns (offline).
#include "uno/UnoEngine.h"

#include "uno/UnoBots.h"

#include <QPointer>

namespace velmorra {

QCoro::Task<void> UnoEngine::runTimer(UnoTaskHandle task)
{
    QPointer<UnoEngine> self(this);
    // Recomputed from the start instant on the monotonic clock every tick,
    // so late wake-ups never make the clock drift.
    const qint64 start = m_clock.elapsed();
    // A cancelled task ends the loop, and so does reaching zero, so one timer runs timeOut at most
    // once. With a turn of 10 s and a wake-up at 10040 ms, the remainder of -0.04 is clamped to 0.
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

// Makes the move the local player left open: a drawn card is kept, otherwise one is drawn, and a
// pending colour choice is settled from the hand of seat 0.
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
    const auto think = UnoBots::thinkMs(*m_random);
    co_await task.wait(m_clock, think);
    // The wait gives up control, so the phase and the seat are checked again before the table is
    // touched.
    if (!self || task.isCancelled() || m_phase != playing || m_current != seat)
        co_return;
    if (const auto choice = botChoice(seat)) {
        botPlay(*choice, seat);
        co_return;
    }
    animate(UnoAnimationHint::move());
    const auto drawn = takeTop();
    // An empty result from takeTop adds nothing, and the turn is then passed below.
    if (drawn)
        m_seats[seat].hand.append(*drawn);
    if (m_seats.at(seat).hand.size() >= 2)
        m_seats[seat].saidLast = false;
    cardsChanged();

    co_await task.wait(m_clock, UnoBots::drawPauseMs);
    if (!self || task.isCancelled() || m_phase != playing || m_current != seat)
        co_return;
    // After a draw, only the card just drawn may be played; the rest of the hand is not tried
    // again.
    if (drawn && isPlayable(*drawn, seat))
        botPlay(*drawn, seat);
    else
        passTurn(0.35);
}

std::optional<UnoCard> UnoEngine::botChoice(int seat) const
{
    // The last argument is true when the next seat holds two cards or fewer.
    return UnoBots::choice(m_seats.at(seat).hand, [&](const UnoCard &card) { return isPlayable(card, seat); },
                           m_seats.at(nextSeat(seat)).hand.size() < 3);
}

void UnoEngine::botPlay(UnoCard card, int seat)
{
    place(card, seat);
    if (card.face.isWild()) {
        const auto chosen = bestColor(seat);
        animate(UnoAnimationHint::easeInOut(0.35));
        setColor(chosen);
        // A bot that has just emptied its hand gets no colour banner.
        if (!m_seats.at(seat).hand.isEmpty())
            showBanner(m_seats.at(seat).id + QStringLiteral(" choisit ") + UnoColors::name(chosen));
    }
    resolve(card, seat);
}

UnoColor UnoEngine::bestColor(int seat)
{
    return UnoBots::bestColor(m_seats.at(seat).hand, *m_random);
}

} // namespace velmorra
