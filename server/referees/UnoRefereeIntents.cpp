// What a seated person may do, checked against the table as it stands.
#include "referees/UnoReferee.h"

#include "uno/UnoBots.h"
#include "uno/UnoOriginals.h"
#include "uno/UnoPlay.h"
#include "uno/UnoReactionItems.h"

#include <QUuid>

namespace velmorra::server {

namespace {
// Only what the app's picker offers goes on to the other players.
bool isOffered(const QString &reaction)
{
    // "slap" is accepted by name; any other reaction must be found in the item table.
    return reaction == u"slap" || UnoReaction::item(reaction).has_value();
}
} // namespace

// Like the other intents here, it returns false before changing anything when the move is not
// allowed, and publishes once at the end when it is.
bool UnoReferee::play(const QString &userId, const QString &cardId)
{
    const int seat = playingSeat(userId);
    if (seat < 0 || m_phase != Phase::playing || m_current != seat)
        return false;
    const auto card = cardOf(seat, cardId);
    // After a draw, m_drawn holds the id of the new card, and no other card of the hand may be
    // played in that turn.
    if (!card || (m_drawn && *m_drawn != cardId) || !isPlayable(*card))
        return false;
    place(seat, *card);
    // place can move the table to another phase, for instance to wait for a colour. The card is
    // resolved here only if play simply goes on.
    if (m_phase == Phase::playing)
        resolve(seat, *card);
    publish();
    return true;
}

bool UnoReferee::draw(const QString &userId)
{
    const int seat = playingSeat(userId);
    // canAct has to refuse a negative seat too: heist and breath index m_seats with the seat right
    // after the same test.
    if (!canAct(seat))
        return false;
    drawFor(seat, true);
    publish();
    return true;
}

bool UnoReferee::keep(const QString &userId)
{
    const int seat = playingSeat(userId);
    // Keeping is only possible once a card was drawn this turn, so nobody can pass without
    // drawing.
    if (seat < 0 || m_phase != Phase::playing || m_current != seat || !m_drawn)
        return false;
    passTurn();
    publish();
    return true;
}

bool UnoReferee::chooseColor(const QString &userId, qint64 color)
{
    const int seat = playingSeat(userId);
    // The raw number comes from the app; one that stands for no colour gives an empty value and is
    // refused below.
    const auto chosen = UnoColors::fromRaw(color);
    if (seat < 0 || m_phase != Phase::choosingColor || m_current != seat || !chosen)
        return false;
    colorChosen(seat, *chosen);
    publish();
    return true;
}

// Before playing the second-last card on one's turn, or while one's own
// window is open.
bool UnoReferee::callLast(const QString &userId)
{
    const int seat = playingSeat(userId);
    if (seat < 0)
        return false;
    auto &state = m_seats[seat];
    // An empty m_call equals no seat, so this is false when no window is open.
    const bool inWindow = m_call == seat;
    // Two cards in hand are not enough: one of them must be playable now, and after a draw it must
    // be the drawn one. With two unplayable cards the call is refused.
    const bool beforePlaying = m_phase == Phase::playing && m_current == seat && state.hand.size() == 2
                               && std::any_of(state.hand.cbegin(), state.hand.cend(), [this](const UnoCard &c) {
                                      return (!m_drawn || *m_drawn == c.id) && isPlayable(c);
                                  });
    if (state.saidLast || !(inWindow || beforePlaying))
        return false;
    state.saidLast = true;
    // Also reached when the call came before playing, with no window of this seat open.
    closeCall(seat);
    event({{QStringLiteral("type"), QStringLiteral("call")}, {QStringLiteral("seat"), seat}});
    publish();
    return true;
}

bool UnoReferee::catchForgetter(const QString &userId)
{
    const int seat = playingSeat(userId);
    // One's own window is closed with callLast, not caught.
    if (seat < 0 || !m_call || *m_call == seat)
        return false;
    // Copied first, because the seat is still needed once the window is closed.
    const int forgetter = *m_call;
    closeCall(forgetter);
    // Recorded before the penalty, so the app hears of the catch ahead of what give may add.
    event({{QStringLiteral("type"), QStringLiteral("catch")}, {QStringLiteral("seat"), forgetter},
           {QStringLiteral("by"), seat}});
    give(forgetter, UnoPlay::forgotPenalty, QStringLiteral("forgot"));
    publish();
    return true;
}

// The seat stays at the table, played by the server from now on.
bool UnoReferee::leave(const QString &userId)
{
    const int seat = playingSeat(userId);
    if (seat < 0 || m_phase == Phase::matchOver)
        return false;
    m_seats[seat].gone = true;
    event({{QStringLiteral("type"), QStringLiteral("left")}, {QStringLiteral("seat"), seat}});
    // The seat was on turn, so the bot takes over in the middle of it. The turn timer goes first,
    // or it could fire on top of the bot's move.
    if (m_current == seat && (m_phase == Phase::playing || m_phase == Phase::choosingColor)) {
        m_turnTimer.cancel();
        m_botTimer = m_clock.after(UnoBots::thinkMs(m_random), [this, seat] {
            // The person had already drawn, so the turn just ends. This runs after leave has
            // returned, hence its own publish.
            if (m_drawn) {
                passTurn();
                publish();
                return;
            }
            botStep(seat);
        }, this);
    }
    // The seat owed an answer to a heist: the bot now gives it after a thinking pause instead of
    // the full window.
    if (m_phase == Phase::heist && m_offer && m_offer->to == seat)
        m_offerTimer = m_clock.after(UnoBots::thinkMs(m_random), [this, seat] { botAnswer(seat); }, this);
    publish();
    return true;
}

bool UnoReferee::heist(const QString &userId, qint64 target)
{
    const int seat = playingSeat(userId);
    // The target is compared as a 64-bit number and narrowed to int only afterwards, so a huge
    // value cannot wrap into a valid seat.
    if (!canAct(seat) || !m_setup.rules.contains(QStringLiteral("heist"))
        || !UnoOriginals::hasUseLeft(QStringLiteral("heist"), m_seats.at(seat).heists, m_setup.rules)
        || target < 0 || target >= m_seats.size() || target == seat)
        return false;
    const int to = int(target);
    // The turn clock stops while the other seat decides; turnLeft reports zero in this phase.
    m_turnTimer.cancel();
    // The use is spent by the offer itself, whatever the answer.
    m_seats[seat].heists += 1;
    m_phase = Phase::heist;
    // The deadline shown to the players uses the same window as the timer set below for a person.
    m_offer = Offer{seat, to, m_clock.elapsed() + UnoOriginals::answerWindowMs};
    event({{QStringLiteral("type"), QStringLiteral("heistOffer")}, {QStringLiteral("seat"), seat},
           {QStringLiteral("to"), to}});
    if (isPlayedByServer(to)) {
        m_offerTimer = m_clock.after(UnoBots::thinkMs(m_random), [this, to] { botAnswer(to); }, this);
    } else {
        // No answer counts as a refusal. The second argument tells a timeout from a real answer,
        // for which answerHeist passes false.
        m_offerTimer = m_clock.after(UnoOriginals::answerWindowMs, [this] {
            endHeist(false, true);
            publish();
        }, this);
    }
    publish();
    return true;
}

bool UnoReferee::answerHeist(const QString &userId, bool accept)
{
    const int seat = playingSeat(userId);
    if (seat < 0 || m_phase != Phase::heist || !m_offer || m_offer->to != seat)
        return false;
    endHeist(accept, false);
    publish();
    return true;
}

// Right when the accused drew while holding a card they could play.
bool UnoReferee::accuse(const QString &userId)
{
    const int seat = playingSeat(userId);
    // The deadline itself is already too late, which matches the snapshot: it shows the bluff only
    // while until is after now.
    if (seat < 0 || !m_bluff || m_bluff->seat == seat || m_clock.elapsed() >= m_bluff->until
        || (m_phase != Phase::playing && m_phase != Phase::choosingColor))
        return false;
    // Taken out before judging, so one bluff can be accused once, rightly or wrongly.
    const auto bluff = *m_bluff;
    m_bluff.reset();
    const bool right = bluff.proof.has_value();
    QJsonObject accusation{{QStringLiteral("type"), QStringLiteral("accuse")}, {QStringLiteral("seat"), bluff.seat},
                           {QStringLiteral("by"), seat}, {QStringLiteral("right"), right}};
    // The card is shown to the table only when it proves the accusation.
    if (bluff.proof)
        accusation.insert(QStringLiteral("proof"), bluff.proof->toWire());
    event(accusation);
    // The wrong side draws: the accused if there is proof, else the accuser. The turn is not
    // passed here.
    give(right ? bluff.seat : seat, UnoOriginals::bluffPenalty, QStringLiteral("bluff"));
    publish();
    return true;
}

// A number card against the last card of a seat holding one: the defender
// who wins takes the round; else they draw and the attack card is discarded.
bool UnoReferee::breath(const QString &userId, qint64 target, const QString &cardId)
{
    const int seat = playingSeat(userId);
    // Besides the rule and a use left, the target must be another seat with exactly one card.
    if (!canAct(seat) || !m_setup.rules.contains(QStringLiteral("breath"))
        || !UnoOriginals::hasUseLeft(QStringLiteral("breath"), m_seats.at(seat).breaths, m_setup.rules)
        || target < 0 || target >= m_seats.size() || target == seat || m_seats.at(target).hand.size() != 1)
        return false;
    const auto attack = cardOf(seat, cardId);
    if (!attack || !UnoOriginals::isDuelCard(*attack))
        return false;
    const int defender = int(target);
    // A copy, since the defender's hand is cleared below while this card is still needed for the
    // discard.
    const auto defense = m_seats.at(defender).hand.first();
    const bool defenderWins = UnoOriginals::defenderWins(*attack, defense);
    // Counted for both outcomes.
    m_seats[seat].breaths += 1;
    event({{QStringLiteral("type"), QStringLiteral("duel")}, {QStringLiteral("seat"), defender},
           {QStringLiteral("by"), seat}, {QStringLiteral("attack"), attack->toWire()},
           {QStringLiteral("defense"), defense.toWire()},
           {QStringLiteral("won"), defenderWins ? QStringLiteral("seat") : QStringLiteral("by")}});
    if (defenderWins) {
        // The attacker keeps the attack card in this case: only the defending card goes to the
        // discard.
        m_seats[defender].hand.clear();
        m_discard.append(defense);
        endRoundAfterDuel(defender);
    } else {
        give(defender, UnoOriginals::breathPenalty, QStringLiteral("breath"));
        m_seats[seat].hand.removeIf([&](const UnoCard &c) { return c.id == attack->id; });
        m_discard.append(*attack);
        // The attack card becomes the top of the discard, so its colour takes over; a card without
        // one leaves the colour as it was.
        m_color = attack->color.value_or(m_color);
        // Someone attacking with their only card has now emptied their hand and takes the round;
        // otherwise the turn moves on.
        if (m_seats.at(seat).hand.isEmpty())
            endRoundAfterDuel(seat);
        else
            passTurn();
    }
    publish();
    return true;
}

bool UnoReferee::react(const QString &userId, const QString &reaction, std::optional<qint64> to)
{
    const int seat = playingSeat(userId);
    // The limiter is asked last, so a reaction refused for its name or target never reaches it.
    if (seat < 0 || !isOffered(reaction) || (to && (*to < 0 || *to >= m_seats.size()))
        || !m_reactions.allow(userId.toLongLong()))
        return false;
    // Built once, so each person gets the same id. It is a frame of its own: no snapshot is made
    // and seq does not move.
    QJsonObject out{{QStringLiteral("kind"), QStringLiteral("reaction")},
                    {QStringLiteral("matchId"), m_setup.matchId},
                    {QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                    {QStringLiteral("from"), seat},
                    {QStringLiteral("reaction"), reaction}};
    if (to)
        out.insert(QStringLiteral("to"), *to);
    // The sender is among the recipients; only bot seats are skipped.
    for (const auto &state : m_seats) {
        if (!state.seat.isBot)
            m_send(state.seat.userId, out);
    }
    return true;
}

} // namespace velmorra::server
