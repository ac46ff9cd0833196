// Offline play rules: the playable test, playing, drawing, the colour of a
// wild card, turns, penalties, the "ONE !" call and the end of a round.
#include "uno/UnoEngine.h"

#include "uno/UnoBots.h"
#include "uno/UnoPlay.h"

#include <QPointer>

#include <algorithm>

namespace velmorra {

namespace {

// Adding 0.5 before the cast rounds to the nearest millisecond: 0.0016 s becomes 2, where
// truncation alone would give 1. This holds for delays that are not negative.
qint64 ms(double seconds)
{
    return qint64(seconds * 1000.0 + 0.5);
}

QString seatPasses(const QString &id)
{
    return id == UnoEngine::me ? QStringLiteral("Tu passes ton tour") : id + QStringLiteral(" passe son tour");
}
} // namespace

// The seat argument is ignored, as the answer depends only on the card, the pile top, the colour
// and m_pending. With an empty discard pile nothing is playable.
bool UnoEngine::isPlayable(const UnoCard &card, int) const
{
    return !m_discard.isEmpty() && UnoPlay::isPlayable(card, m_discard.last(), m_color, m_pending);
}

void UnoEngine::playMineById(const QString &cardId)
{
    const auto &hand = m_seats.at(0).hand;
    const auto it = std::find_if(hand.begin(), hand.end(), [&](const UnoCard &c) { return c.id == cardId; });
    if (it != hand.end())
        playMine(*it);
}

// Takes the card by value because place() removes it from the hand, where a reference from
// playMineById would point. Online it only sends the move and leaves hand and pile untouched;
// offline it places the card and resolves it. False means refused or not sent.
bool UnoEngine::playMine(UnoCard card)
{
    if (!canPlayNow(card)) {
        explainRefusal(card);
        return false;
    }
    if (isOnline()) {
        if (!sendMove(QStringLiteral("uno_play"), {{QStringLiteral("cardId"), card.id}}))
            return false;
        m_haptics.play(Haptics::Pattern::tick);
        if (card.face.isWild()) {
            const auto &hand = m_seats.at(0).hand;
            // The warning needs another card that is playable and not wild. Holding only further
            // wilds does not trigger it.
            const bool another = std::any_of(hand.begin(), hand.end(), [&](const UnoCard &c) {
                return c.id != card.id && !c.face.isWild() && isPlayable(c, 0);
            });
            if (another)
                showBanner(QStringLiteral("Tu bluffes… on peut t'accuser"));
        }
        return true;
    }
    m_haptics.play(Haptics::Pattern::tick);
    place(card, 0);
    // A wild pauses the move until chooseColor calls resolve. As a last card it needs no colour,
    // so it goes straight to resolve, which ends the round.
    if (card.face.isWild() && !m_seats.at(0).hand.isEmpty()) {
        animate(UnoAnimationHint::easeInOut(0.25));
        setPhase(choosingColor);
        return true;
    }
    resolve(card, 0);
    return true;
}

QString UnoEngine::refusalText(UnoColor color, const std::optional<UnoCard> &top)
{
    const auto text = QStringLiteral("Joue du ") + UnoColors::name(color).toLower();
    // A wild on top has no number or symbol to match, so only the colour is named.
    if (!top || top->face.isWild())
        return text;
    return text + QStringLiteral(" ou un ") + top->face.label();
}

void UnoEngine::explainRefusal(const UnoCard &)
{
    if (!isMyTurn() || m_phase != playing)
        return;
    m_haptics.feedback(Feedback::notificationError);
    if (m_drawnCard) {
        showBanner(QStringLiteral("Joue la carte piochée ou garde-la"));
        return;
    }
    if (m_discard.isEmpty())
        return;
    showBanner(refusalText(m_color, m_discard.last()));
}

// Moves the card from the hand to the pile by its id; the effect is left to resolve. A card
// without a colour keeps m_color unchanged until one is chosen.
void UnoEngine::place(UnoCard card, int seat)
{
    animate(UnoAnimationHint::move());
    auto &hand = m_seats[seat].hand;
    hand.removeIf([&](const UnoCard &c) { return c.id == card.id; });
    m_discard.append(card);
    setLastPlayer(seat);
    if (card.color)
        setColor(*card.color);
    setDrawnCard(std::nullopt);
    cardsChanged();
}

int UnoEngine::nextSeat(int seat) const
{
    return UnoPlay::nextSeat(seat, m_direction, int(m_seats.size()));
}

// Applies the effect of a card that place() has already moved, so the hand size read here no
// longer includes it and 0 means the seat has won.
void UnoEngine::resolve(UnoCard card, int seat)
{
    m_timerTask.cancel();
    const auto effect = UnoPlay::effectOf(card.face, seat, m_direction, int(m_seats.size()));
    const auto left = m_seats.at(seat).hand.size();
    double delay = 0.55;

    if (effect.direction != m_direction) {
        animate(UnoAnimationHint::easeInOut(0.6));
        write(m_direction, effect.direction, &UnoEngine::directionChanged);
        // If the change of direction also skips a seat, the skip banner is the one to show.
        if (!effect.skipped)
            showBanner(QStringLiteral("Sens inversé"));
    }
    if (effect.skipped)
        showBanner(seatPasses(m_seats.at(*effect.skipped).id));
    if (effect.victim) {
        const int n = effect.draw;
        const int victim = *effect.victim;
        // On a winning card the victim must draw at once: endRound counts the hands right below,
        // and give() would still be waiting and would then stop at the roundOver phase.
        if (left == 0) {
            animate(UnoAnimationHint::move());
            giveNow(n, victim);
        } else {
            give(n, victim);
        }
        const auto &id = m_seats.at(victim).id;
        showBanner(id == me ? QStringLiteral("Tu pioches %1").arg(n) : id + QStringLiteral(" pioche %1").arg(n));
        // Grows with the penalty so the next turn starts after the cards have landed. Four cards
        // give 0.93 s, while give() needs about 30 + 4 × 110 = 470 ms.
        delay = 0.45 + 0.12 * n;
    }

    if (left == 0) {
        endRound(seat);
        return;
    }
    checkLastCard(seat);
    animate(UnoAnimationHint::spring(0.5, 0.85));
    setCurrent(effect.next);
    scheduleNextTurn(delay);
}

void UnoEngine::scheduleNextTurn(double seconds)
{
    // A newer wait replaces the pending one, so each turn begins once.
    m_flowTask.cancel();
    startFlow([this, seconds](UnoTaskHandle task) { return waitThenBeginTurn(task, ms(seconds)); });
}

void UnoEngine::passTurn(double seconds)
{
    m_timerTask.cancel();
    setDrawnCard(std::nullopt);
    animate(UnoAnimationHint::spring(0.5, 0.85));
    setCurrent(nextSeat(m_current));
    scheduleNextTurn(seconds);
}

QCoro::Task<void> UnoEngine::waitThenBeginTurn(UnoTaskHandle task, qint64 delay)
{
    QPointer<UnoEngine> self(this);
    co_await task.wait(m_clock, delay);
    // A wait replaced by scheduleNextTurn can still resume here, and without this test it would
    // begin a second turn.
    if (!self || task.isCancelled())
        co_return;
    beginTurn();
}

// Draws one card for the local player. A card already drawn and undecided blocks a further draw.
// Online only the request is sent, and the hand is not changed here.
void UnoEngine::drawForMe(bool automatic)
{
    if (m_phase != playing || !isMyTurn() || m_drawnCard)
        return;
    if (isOnline()) {
        if (!sendMove(QStringLiteral("uno_draw")))
            return;
        const auto &hand = m_seats.at(0).hand;
        if (m_rules.contains(QStringLiteral("bluff"))
            && std::any_of(hand.begin(), hand.end(), [&](const UnoCard &c) { return isPlayable(c, 0); }))
            showBanner(QStringLiteral("Tu bluffes… on peut t'accuser"));
        return;
    }
    setFlyTarget(0);
    animate(UnoAnimationHint::move());
    const auto card = takeTop();
    auto &mine = m_seats[0];
    if (card)
        mine.hand.append(*card);
    // Back at two or more cards, an earlier "ONE !" no longer counts and must be called again.
    if (mine.hand.size() >= 2)
        mine.saidLast = false;
    cardsChanged();
    // Nothing was left even after the refill, so the turn moves on instead of getting stuck.
    if (!card) {
        passTurn(0.35);
        return;
    }
    m_haptics.feedback(Feedback::impactLight);
    animate(UnoAnimationHint::move());
    sortMyHand();
    // A playable card keeps the turn open in m_drawnCard until it is played, which clears it in
    // place(), or kept through keepDrawn. An automatic draw passes the turn without offering the
    // choice.
    if (!automatic && isPlayable(*card, 0)) {
        animate(UnoAnimationHint::spring(0.5, 0.85));
        setDrawnCard(card);
        return;
    }
    passTurn(0.6);
}

void UnoEngine::keepDrawn()
{
    if (!m_drawnCard)
        return;
    if (isOnline() && !sendMove(QStringLiteral("uno_keep")))
        return;
    m_haptics.feedback(Feedback::selection);
    if (isOnline())
        return;
    passTurn(0.35);
}

// Completes the wild that playMine left waiting. Online the colour is only sent. Offline the wild
// must still be the top discard, since resolve takes it from there.
void UnoEngine::chooseColor(int raw)
{
    const auto chosen = UnoColors::fromRaw(raw);
    if (!chosen || m_phase != choosingColor || m_discard.isEmpty())
        return;
    if (isOnline() && !sendMove(QStringLiteral("uno_color"), {{QStringLiteral("color"), raw}}))
        return;
    m_haptics.feedback(Feedback::selection);
    if (isOnline())
        return;
    animate(UnoAnimationHint::easeInOut(0.35));
    setColor(*chosen);
    setPhase(playing);
    showBanner(QStringLiteral("Couleur : ") + UnoColors::name(*chosen));
    resolve(m_discard.last(), 0);
}

// Refills from the discard pile when needed. Callers must expect nullopt, which means that no card
// is left to draw.
std::optional<UnoCard> UnoEngine::takeTop()
{
    if (UnoPlay::refill(m_drawPile, m_discard, *m_random))
        showBanner(QStringLiteral("La pioche est remélangée"));
    if (m_drawPile.isEmpty())
        return std::nullopt;
    return m_drawPile.takeLast();
}

// Hands out the cards one every 110 ms, after a first 30 ms, while the caller goes on at once. An
// empty pile only means that fewer cards arrive.
QCoro::Task<void> UnoEngine::give(int count, int seat)
{
    // Not kept and never cancelled: a penalty is drawn to its end unless
    // the round is over.
    QPointer<UnoEngine> self(this);
    const auto task = UnoTaskHandle::make();
    setFlyTarget(seat);
    co_await task.wait(m_clock, 30);
    for (int i = 0; i < count; ++i) {
        if (!self || (m_phase != playing && m_phase != choosingColor))
            co_return;
        animate(UnoAnimationHint::move());
        if (const auto card = takeTop())
            m_seats[seat].hand.append(*card);
        if (m_seats.at(seat).hand.size() >= 2)
            m_seats[seat].saidLast = false;
        cardsChanged();
        co_await task.wait(m_clock, 110);
    }
    if (!self)
        co_return;
    if (seat == 0) {
        m_haptics.feedback(Feedback::notificationWarning);
        animate(UnoAnimationHint::move());
        sortMyHand();
    }
}

void UnoEngine::giveNow(int count, int seat)
{
    for (int i = 0; i < count; ++i) {
        if (const auto card = takeTop())
            m_seats[seat].hand.append(*card);
    }
    cardsChanged();
}

// Acts only on a hand of exactly one card that was not announced. The local player gets a timed
// window to call; a bot either calls by chance or can be caught for a while.
void UnoEngine::checkLastCard(int seat)
{
    const auto &s = m_seats.at(seat);
    if (s.hand.size() != 1 || s.saidLast)
        return;
    if (seat == 0) {
        setCallWindow(true);
        m_callTask.cancel();
        m_callTask = m_clock.after(UnoBots::callWindowMs, [this] {
            if (!m_callWindow || (m_phase != playing && m_phase != choosingColor))
                return;
            setCallWindow(false);
            // The hand may have changed while the window was open, so the penalty applies only if
            // one card is still left.
            if (m_seats.at(0).hand.size() == 1) {
                m_haptics.feedback(Feedback::notificationError);
                give(UnoPlay::forgotPenalty, 0);
                showBanner(QStringLiteral("Pas annoncé ! Tu pioches 2"));
            }
        }, this);
        return;
    }
    if (UnoBots::callsLast(*m_random)) {
        m_seats[seat].saidLast = true;
        cardsChanged();
        showOne(seat);
        return;
    }
    setCatchable(seat);
    m_clock.after(UnoBots::catchWindowMs, [this, seat] {
        // A catch in the meantime has reset m_catchable, so the forgetter is not punished a second
        // time here.
        if (m_catchable != seat)
            return;
        setCatchable(std::nullopt);
        const auto &s = m_seats.at(seat);
        if ((m_phase == playing || m_phase == choosingColor) && s.hand.size() == 1 && !s.saidLast) {
            give(UnoPlay::forgotPenalty, seat);
            showBanner(s.id + QStringLiteral(" a oublié d'annoncer · +2"));
        }
    }, this);
}

void UnoEngine::callLast()
{
    if (!canCall())
        return;
    if (isOnline()) {
        sendMove(QStringLiteral("uno_call"));
        return;
    }
    m_seats[0].saidLast = true;
    cardsChanged();
    // Closing the window and stopping its timer keeps the penalty for forgetting from following a
    // call made in time.
    if (m_callWindow) {
        setCallWindow(false);
        m_callTask.cancel();
    }
    showOne(0);
}

void UnoEngine::catchForgetter()
{
    if (!m_catchable)
        return;
    if (isOnline()) {
        sendMove(QStringLiteral("uno_catch"));
        return;
    }
    const int seat = *m_catchable;
    // Cleared before anything else so that the pending catch timer finds nothing to punish. A hand
    // that no longer has one card costs nothing.
    setCatchable(std::nullopt);
    if (m_seats.at(seat).hand.size() != 1)
        return;
    m_haptics.feedback(Feedback::notificationSuccess);
    give(UnoPlay::forgotPenalty, seat);
    showBanner(QStringLiteral("Bien vu ! ") + m_seats.at(seat).id + QStringLiteral(" pioche 2"));
}

void UnoEngine::sortMyHand()
{
    m_seats[0].hand = UnoCard::sorted(m_seats.at(0).hand);
    cardsChanged();
}

// The winner scores what the others still hold: hands worth 12, 7 and 20 give 39 points. The phase
// is set after score and winner are written, and roundOver also stops a give() still running.
void UnoEngine::endRound(int winner)
{
    m_timerTask.cancel();
    m_callTask.cancel();
    setCallWindow(false);
    setCatchable(std::nullopt);
    int points = 0;
    for (int i = 0; i < m_seats.size(); ++i) {
        if (i != winner)
            points += m_seats.at(i).handPoints();
    }
    animate(UnoAnimationHint::easeInOut(0.4));
    m_seats[winner].score += points;
    m_seats[winner].roundsWon += 1;
    cardsChanged();
    setRoundWinner(winner);
    write(m_roundPoints, points, &UnoEngine::roundPointsChanged);
    setPhase(roundOver);
    m_haptics.play(m_seats.at(winner).id == me ? Haptics::Pattern::victory : Haptics::Pattern::defeat);
}

} // namespace velmorra
