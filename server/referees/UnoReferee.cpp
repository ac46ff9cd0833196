// The match's flow: deals, turns, the turn clock, the bots, the effects of
// a card, penalties, the "ONE !" window and the end of rounds and match.
#include "referees/UnoReferee.h"

#include "uno/UnoBots.h"
#include "uno/UnoOriginals.h"
#include "uno/UnoPlay.h"

#include <algorithm>

namespace velmorra::server {

namespace {
// The shape shared by events that name only a seat; give() adds its own fields to it.
QJsonObject seatEvent(const QString &type, int seat)
{
    return {{QStringLiteral("type"), type}, {QStringLiteral("seat"), seat}};
}
} // namespace

UnoReferee::UnoReferee(Setup setup, Clock &clock, QRandomGenerator &random, Send send, Credit credit,
                       QObject *parent)
    : QObject(parent),
      m_setup(std::move(setup)),
      m_clock(clock),
      m_random(random),
      m_send(std::move(send)),
      m_credit(std::move(credit)),
      m_reactions(clock, ReactionLimit, ReactionWindowMs)
{
    // At least one round is played, and a setup left at its default of 0 seconds gets turns of
    // MinTurnSeconds.
    m_setup.rounds = qMax(m_setup.rounds, 1);
    m_setup.seconds = qMax(m_setup.seconds, MinTurnSeconds);
    // The index in m_seats is the seat number used throughout, so the order must stay that of the
    // setup.
    for (const auto &seat : m_setup.seats)
        m_seats.append(SeatState{seat});
}

void UnoReferee::start()
{
    // A second call does nothing, so the match cannot be dealt twice; with fewer than two seats no
    // deal is ever scheduled.
    if (m_started || m_seats.size() < 2)
        return;
    m_started = true;
    m_flowTimer = m_clock.after(LaunchDelayMs, [this] { deal(); }, this);
}

// Starts the round numbered m_round from fresh hands and piles. Scores, rounds won, who is gone
// and the counts of heists and breaths are left alone, so they run over the whole match.
void UnoReferee::deal()
{
    cancelTimers();
    auto [pile, starter] = UnoPlay::shuffled(m_random);
    for (auto &seat : m_seats) {
        seat.hand.clear();
        seat.saidLast = false;
    }
    // Dealt one at a time around the table, from the top of the pile.
    for (int lap = 0; lap < UnoPlay::handSize; ++lap) {
        // With three seats the top card goes to seat 0, the next two to seats 1 and 2, and the
        // fourth to seat 0 again.
        for (auto &seat : m_seats)
            seat.hand.append(pile.takeLast());
    }
    m_drawPile = pile;
    m_discard = {starter};
    // A starter without a colour counts as coral, since nobody is asked to choose one for it.
    m_color = starter.color.value_or(UnoColor::coral);
    m_direction = 1;
    m_pending = 0;
    m_drawn.reset();
    m_call.reset();
    m_offer.reset();
    m_bluff.reset();
    m_roundWinner.reset();
    m_roundPoints = 0;
    m_current = UnoPlay::firstPlayer(m_round, int(m_seats.size()));
    m_phase = Phase::dealing;
    event({{QStringLiteral("type"), QStringLiteral("deal")}});
    publish();
    // canAct() refuses everyone while the phase is dealing, and the turn clock starts only in
    // beginTurn(), so the animation costs the first player no time.
    m_flowTimer = m_clock.after(DealMs, [this] {
        m_phase = Phase::playing;
        beginTurn();
        publish();
    }, this);
}

// Starts the turn of m_current, which the caller has set. Both timers of the previous turn are
// cancelled and just one is armed: the bot timer for a seat the server plays, the turn timer for a
// person. It publishes nothing; that is left to whoever set the turn in motion.
void UnoReferee::beginTurn()
{
    m_turnTimer.cancel();
    m_botTimer.cancel();
    m_drawn.reset();
    m_turnStarted = m_clock.elapsed();
    if (isPlayedByServer(m_current)) {
        const int seat = m_current;
        m_botTimer = m_clock.after(UnoBots::thinkMs(m_random), [this, seat] { botStep(seat); }, this);
        return;
    }
    // Seconds may be fractional: 7.5 becomes 7500 ms.
    m_turnTimer = m_clock.after(qRound64(m_setup.seconds * 1000), [this] { timeOut(); }, this);
}

void UnoReferee::passTurn()
{
    // Seats whose person left are not skipped: they still get turns, which beginTurn() hands to
    // the server.
    m_current = UnoPlay::nextSeat(m_current, m_direction, int(m_seats.size()));
    beginTurn();
}

// The person ran out of time: the server moves for them as the app would.
void UnoReferee::timeOut()
{
    // Three cases: a wild card still waits for its colour, as place() does not stop the turn
    // timer; a card was drawn and neither played nor kept, so it stays in the hand; or nothing was
    // done, and the seat draws without being offered the card, even if it fits.
    const int seat = m_current;
    event(seatEvent(QStringLiteral("timeout"), seat));
    if (m_phase == Phase::choosingColor)
        chooseFor(seat);
    else if (m_drawn)
        passTurn();
    else
        drawFor(seat, false);
    publish();
}

void UnoReferee::botStep(int seat)
{
    // The timer may fire after the turn has moved on, hence the check against the seat it was
    // armed for.
    if (m_current != seat || !isPlayedByServer(seat))
        return;
    // botPlay() picks the colour in the same step as the wild card, so this branch serves a seat
    // the server took over between the two.
    if (m_phase == Phase::choosingColor) {
        chooseFor(seat);
        publish();
        return;
    }
    if (m_phase != Phase::playing)
        return;
    const int n = int(m_seats.size());
    const int next = UnoPlay::nextSeat(seat, m_direction, n);
    // The last argument tells the bot that the next player is close to going out: true at 2 cards,
    // false at 3. isPlayable() counts m_pending, so the bot is held to the same stacking rules as
    // a person.
    const auto choice = UnoBots::choice(m_seats.at(seat).hand, [this](const UnoCard &c) { return isPlayable(c); },
                                        m_seats.at(next).hand.size() < 3);
    if (choice) {
        botPlay(seat, *choice);
        publish();
        return;
    }
    drawFor(seat, true);
    // m_drawn is set only if the turn is still this seat's. Otherwise drawFor() has passed the
    // turn, and m_botTimer may already hold the next bot's step, which must not be overwritten.
    if (m_drawn) {
        const auto drawn = *m_drawn;
        m_botTimer = m_clock.after(UnoBots::drawPauseMs, [this, seat, drawn] { botAfterDraw(seat, drawn); }, this);
    }
    publish();
}

void UnoReferee::botAfterDraw(int seat, const QString &cardId)
{
    // m_drawn must still name this card: the line below takes it from the hand without testing
    // that cardOf() found it.
    if (m_current != seat || m_phase != Phase::playing || m_drawn != cardId || !isPlayedByServer(seat))
        return;
    botPlay(seat, *cardOf(seat, cardId));
    publish();
}

void UnoReferee::botPlay(int seat, const UnoCard &card)
{
    // If that was the last card, place() has ended the round and the phase fits neither branch;
    // calling resolve() then would begin a turn in a finished round.
    place(seat, card);
    if (m_phase == Phase::choosingColor)
        chooseFor(seat);
    else if (m_phase == Phase::playing)
        resolve(seat, card);
}

// The colour the wild card on top asks for, chosen as a bot would.
void UnoReferee::chooseFor(int seat)
{
    // The wild card has already left the hand, so the colour is judged on the cards that remain.
    colorChosen(seat, UnoBots::bestColor(m_seats.at(seat).hand, m_random));
}

void UnoReferee::colorChosen(int seat, UnoColor color)
{
    m_phase = Phase::playing;
    m_color = color;
    event({{QStringLiteral("type"), QStringLiteral("color")}, {QStringLiteral("seat"), seat},
           {QStringLiteral("color"), int(color)}});
    // The effect of the wild card was held back until now; it is still on top of the discard pile,
    // where place() put it.
    resolve(seat, m_discard.last());
}

// A bot asked to swap hands takes the smaller one.
void UnoReferee::botAnswer(int seat)
{
    if (m_phase != Phase::heist || !m_offer || m_offer->to != seat)
        return;
    // With 3 cards offered against its own 5 the bot accepts; at 4 against 4 it refuses, and both
    // sides draw the penalty.
    endHeist(m_seats.at(m_offer->from).hand.size() < m_seats.at(seat).hand.size(), false);
    publish();
}

// Puts the card on the discard pile. A wild card with cards left waits for
// its colour; the last card ends the round at once.
void UnoReferee::place(int seat, const UnoCard &card)
{
    auto &hand = m_seats[seat].hand;
    hand.removeIf([&](const UnoCard &c) { return c.id == card.id; });
    m_discard.append(card);
    // A card without a colour leaves m_color as it was until colorChosen() sets it.
    if (card.color)
        m_color = *card.color;
    m_drawn.reset();
    event({{QStringLiteral("type"), QStringLiteral("play")}, {QStringLiteral("seat"), seat},
           {QStringLiteral("card"), card.toWire()}});
    if (hand.isEmpty()) {
        // The victim draws before endRound() adds up the hands, so these cards count for the
        // winner. With 4 cards stacked up and a last card worth 2, the victim is given 6.
        const auto effect = UnoPlay::effectOf(card.face, seat, m_direction, int(m_seats.size()));
        if (effect.victim)
            give(*effect.victim, effect.draw + m_pending, QString());
        m_pending = 0;
        endRound(seat);
        return;
    }
    // The turn has not moved yet: the caller goes on with colorChosen() after a wild card, or with
    // resolve() after another.
    if (card.face.isWild())
        m_phase = Phase::choosingColor;
}

void UnoReferee::resolve(int seat, const UnoCard &card)
{
    const auto effect = UnoPlay::effectOf(card.face, seat, m_direction, int(m_seats.size()));
    // The effect is worked out from the direction before the card, and its next seat is used as
    // given, not computed again after a reverse.
    int next = effect.next;
    if (effect.direction != m_direction) {
        m_direction = effect.direction;
        event({{QStringLiteral("type"), QStringLiteral("reverse")}});
    }
    if (effect.skipped)
        event(seatEvent(QStringLiteral("skip"), *effect.skipped));
    if (effect.victim) {
        if (m_setup.rules.contains(QStringLiteral("stack"))) {
            // The victim may answer with another +2 or +4, or draws them all.
            m_pending += effect.draw;
            next = *effect.victim;
        } else {
            give(*effect.victim, effect.draw, QString());
        }
    }
    // The window opened here outlasts beginTurn(), which leaves it alone, so it runs on into the
    // next player's turn.
    checkLastCard(seat);
    m_current = next;
    beginTurn();
}

// Draws for the seat on its turn: the stacked cards (and the turn passes),
// or one card, kept in hand to be played when `keepPlayable` and it fits.
void UnoReferee::drawFor(int seat, bool keepPlayable)
{
    if (m_pending > 0) {
        const int count = m_pending;
        m_pending = 0;
        give(seat, count, QString());
        passTurn();
        return;
    }
    const auto &hand = m_seats.at(seat).hand;
    // Searched before the draw, so that the new card cannot pass for one the seat already held.
    // The card is copied into m_bluff before the append below, which may invalidate the iterator.
    const auto proof = std::find_if(hand.cbegin(), hand.cend(), [this](const UnoCard &c) { return isPlayable(c); });
    const auto card = takeTop();
    event(seatEvent(QStringLiteral("draw"), seat));
    if (m_setup.rules.contains(QStringLiteral("bluff"))) {
        m_bluff = Bluff{seat, m_clock.elapsed() + UnoOriginals::answerWindowMs,
                        proof != hand.cend() ? std::optional(*proof) : std::nullopt};
    }
    // No card can be had even after a refill; the turn passes all the same, so the match cannot
    // stall here.
    if (!card) {
        passTurn();
        return;
    }
    auto &state = m_seats[seat];
    state.hand.append(*card);
    state.saidLast = false;
    // The turn stays open and its clock is not restarted. While m_drawn is set, canAct() is false
    // for the seat.
    if (keepPlayable && isPlayable(*card)) {
        m_drawn = card->id;
        return;
    }
    passTurn();
}

void UnoReferee::give(int seat, int count, const QString &reason)
{
    auto &state = m_seats[seat];
    int given = 0;
    for (; given < count; ++given) {
        const auto card = takeTop();
        if (!card)
            break;
        state.hand.append(*card);
    }
    // A call holds for one card only: a seat back at two or more must call again when it next gets
    // down to one.
    if (state.hand.size() >= 2)
        state.saidLast = false;
    // A seat that goes from one card to three has nothing left to call, so its window closes
    // without the penalty for forgetting.
    if (m_call == seat && state.hand.size() != 1)
        closeCall(seat);
    QJsonObject penalty = seatEvent(QStringLiteral("penalty"), seat);
    penalty.insert(QStringLiteral("count"), count);
    if (!reason.isEmpty())
        penalty.insert(QStringLiteral("reason"), reason);
    event(penalty);
}

std::optional<UnoCard> UnoReferee::takeTop()
{
    // The refill comes first, so an empty result means that neither pile could supply a card.
    if (UnoPlay::refill(m_drawPile, m_discard, m_random))
        event({{QStringLiteral("type"), QStringLiteral("reshuffle")}});
    if (m_drawPile.isEmpty())
        return std::nullopt;
    return m_drawPile.takeLast();
}

// A seat down to one card without having called opens its window: the
// person may still call, the others may catch them; when it closes
// unanswered the forgetter draws. A bot calls most of the time.
void UnoReferee::checkLastCard(int seat)
{
    auto &state = m_seats[seat];
    if (state.hand.size() != 1 || state.saidLast)
        return;
    const bool bot = isPlayedByServer(seat);
    if (bot && UnoBots::callsLast(m_random)) {
        state.saidLast = true;
        event(seatEvent(QStringLiteral("call"), seat));
        return;
    }
    // There is a single window for the table: opening one replaces the one before.
    m_callTimer.cancel();
    m_call = seat;
    m_callTimer = m_clock.after(bot ? UnoBots::catchWindowMs : UnoBots::callWindowMs, [this, seat] {
        if (m_call != seat)
            return;
        m_call.reset();
        // Checked again because the seat may have called, drawn or played since the window opened,
        // and a round that is over or in its closing duel takes no more penalties.
        if (m_seats.at(seat).hand.size() == 1 && !m_seats.at(seat).saidLast
            && (m_phase == Phase::playing || m_phase == Phase::choosingColor || m_phase == Phase::heist)) {
            give(seat, UnoPlay::forgotPenalty, QStringLiteral("forgot"));
        }
        publish();
    }, this);
}

void UnoReferee::closeCall(int seat)
{
    if (m_call != seat)
        return;
    m_call.reset();
    m_callTimer.cancel();
}

void UnoReferee::endHeist(bool accepted, bool timedOut)
{
    // Copied because the reset below empties m_offer; the caller must have made sure that an offer
    // is open.
    const auto offer = *m_offer;
    m_offer.reset();
    m_offerTimer.cancel();
    m_phase = Phase::playing;
    event({{QStringLiteral("type"), QStringLiteral("heistResult")}, {QStringLiteral("accepted"), accepted},
           {QStringLiteral("timedOut"), timedOut}});
    if (accepted) {
        std::swap(m_seats[offer.from].hand, m_seats[offer.to].hand);
        for (const int seat : {offer.from, offer.to}) {
            // The hands have changed owners, so an earlier call or open window no longer fits the
            // cards held.
            m_seats[seat].saidLast = false;
            closeCall(seat);
        }
    } else {
        give(offer.from, UnoOriginals::heistPenalty, QStringLiteral("heist"));
        give(offer.to, UnoOriginals::heistPenalty, QStringLiteral("heist"));
    }
    // The offer spent the offerer's turn.
    m_current = offer.from;
    passTurn();
}

void UnoReferee::endRound(int winner)
{
    // Must come before m_flowTimer is armed below, or the next deal would be cancelled too.
    cancelTimers();
    m_call.reset();
    m_offer.reset();
    m_bluff.reset();
    m_drawn.reset();
    int points = 0;
    for (int i = 0; i < m_seats.size(); ++i) {
        // Hands left at 12 and 30 points give the winner 42.
        if (i != winner)
            points += UnoPlay::handPoints(m_seats.at(i).hand);
    }
    m_seats[winner].score += points;
    m_seats[winner].roundsWon += 1;
    m_roundWinner = winner;
    m_roundPoints = points;
    event(seatEvent(QStringLiteral("roundOver"), winner));
    // Rounds count from 1, so in a match of 3 the third one ends here and no further deal is
    // scheduled.
    if (m_round >= m_setup.rounds) {
        finish();
        return;
    }
    m_phase = Phase::roundOver;
    m_flowTimer = m_clock.after(RoundPauseMs, [this] {
        m_round += 1;
        deal();
    }, this);
}

void UnoReferee::endRoundAfterDuel(int winner)
{
    // Stops turns and bots while the duel is shown. The round is scored only when the delay is
    // over, by endRound(), which also clears the offer and bluff.
    cancelTimers();
    m_call.reset();
    m_phase = Phase::duel;
    m_flowTimer = m_clock.after(DuelShowMs, [this, winner] {
        endRound(winner);
        publish();
    }, this);
}

void UnoReferee::finish()
{
    m_phase = Phase::matchOver;
    QList<Standing> standings;
    for (const auto &seat : m_seats)
        standings.append({seat.seat.userId, seat.seat.isBot, seat.score, seat.roundsWon});
    // Scores of 40, 55 and 40 for seats 0, 1 and 2 rank seat 1 first, seat 0 second and seat 2
    // third: a tie does not share a rank.
    std::stable_sort(standings.begin(), standings.end(),
                     [](const Standing &a, const Standing &b) { return a.score > b.score; });
    for (qsizetype i = 0; i < standings.size(); ++i) {
        standings[i].rank = int(i) + 1;
        m_ranking.append(standings.at(i).userId);
    }
    m_xp = m_credit(standings);
    // The callers still publish() after this returns, so a slot must not delete the referee on the
    // spot; deleteLater() fits.
    emit finished();
}

void UnoReferee::cancelTimers()
{
    m_flowTimer.cancel();
    m_turnTimer.cancel();
    m_botTimer.cancel();
    m_callTimer.cancel();
    m_offerTimer.cancel();
}

int UnoReferee::seatOf(const QString &userId) const
{
    for (int i = 0; i < m_seats.size(); ++i) {
        // Bots are passed over, so no intent can act for a bot's seat; a person who left is still
        // found, which playingSeat() then rules out.
        if (!m_seats.at(i).seat.isBot && m_seats.at(i).seat.userId == userId)
            return i;
    }
    return -1;
}

int UnoReferee::playingSeat(const QString &userId) const
{
    const int seat = seatOf(userId);
    return seat >= 0 && !m_seats.at(seat).gone ? seat : -1;
}

bool UnoReferee::isPlayedByServer(int seat) const
{
    return m_seats.at(seat).seat.isBot || m_seats.at(seat).gone;
}

bool UnoReferee::isPlayable(const UnoCard &card) const
{
    // Before the first deal the discard pile is empty, and last() must not be called on it.
    return !m_discard.isEmpty() && UnoPlay::isPlayable(card, m_discard.last(), m_color, m_pending);
}

// The seat holds the turn in the playing phase, with no drawn card pending.
bool UnoReferee::canAct(int seat) const
{
    // Accepts the -1 of playingSeat(), so callers need not test for it first.
    return seat >= 0 && m_phase == Phase::playing && m_current == seat && !m_drawn;
}

std::optional<UnoCard> UnoReferee::cardOf(int seat, const QString &cardId) const
{
    // Returns a copy, which stays valid once place() has removed the card from the hand.
    for (const auto &card : m_seats.at(seat).hand) {
        if (card.id == cardId)
            return card;
    }
    return std::nullopt;
}

} // namespace velmorra::server
