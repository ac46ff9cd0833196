// Online special moves (heist, bluff accusation, last-breath duel), live
// reactions, the seat availability queries and the outbound intents.
#include "uno/UnoEngine.h"

#include "uno/UnoOriginals.h"

#include <algorithm>

namespace velmorra {

namespace {
bool containsAny(const QStringList &rules, std::initializer_list<const char *> ids)
{
    return std::any_of(ids.begin(), ids.end(), [&](const char *id) { return rules.contains(QLatin1String(id)); });
}
} // namespace

// True does not prove that something was sent: without a match or a send hook it is returned with
// no message. Otherwise the result is that of send.
bool UnoEngine::sendIntent(const QString &type, QJsonObject extra)
{
    if (!m_matchID || !send)
        return true;
    extra.insert(QStringLiteral("type"), type);
    extra.insert(QStringLiteral("matchId"), *m_matchID);
    return send(extra);
}

// Adds the error haptic to a failed send, so callers only have to stop on false.
bool UnoEngine::sendMove(const QString &type, QJsonObject extra)
{
    if (sendIntent(type, std::move(extra)))
        return true;
    m_haptics.feedback(Feedback::notificationError);
    return false;
}

bool UnoEngine::hasOriginals() const
{
    return isOnline() && containsAny(m_rules, {"bluff", "heist", "breath"});
}

bool UnoEngine::canHeist() const
{
    return m_rules.contains(QStringLiteral("heist")) && isMyTurn() && m_phase == playing && !m_drawnCard
           && m_seats.at(0).heistReady && m_seats.size() > 1;
}

// Starts at 1 because seat 0 is the local player. Targets are the seats with a single card left;
// without the breath rule the list is empty.
QList<int> UnoEngine::breathTargets() const
{
    QList<int> out;
    if (!m_rules.contains(QStringLiteral("breath")) || m_seats.size() < 2)
        return out;
    for (int i = 1; i < m_seats.size(); ++i) {
        if (m_seats.at(i).hand.size() == 1)
            out.append(i);
    }
    return out;
}

QList<UnoCard> UnoEngine::duelCards() const
{
    QList<UnoCard> out;
    for (const auto &card : m_seats.at(0).hand) {
        if (UnoOriginals::isDuelCard(card))
            out.append(card);
    }
    return out;
}

// The rule itself is not tested here, since breathTargets is empty when it is off.
bool UnoEngine::canBreath() const
{
    return isMyTurn() && m_phase == playing && !m_drawnCard && m_seats.at(0).breathReady
           && !breathTargets().isEmpty() && !duelCards().isEmpty();
}

// The deadline in until is on the scale of m_clock, so it must be compared with that clock. A
// window opened by the player's own seat cannot be accused, nor can one while a verdict is shown.
bool UnoEngine::canAccuse() const
{
    return !m_verdict && m_bluffWindow && m_bluffWindow->seat != 0 && m_clock.elapsed() < m_bluffWindow->until
           && (m_phase == playing || m_phase == choosingColor);
}

void UnoEngine::startHeist(int seat)
{
    if (!isOnline() || !canHeist() || seat < 1 || seat >= m_seats.size())
        return;
    // remote() converts the table index back to the server's seat number, which the message has to
    // carry.
    if (sendMove(QStringLiteral("uno_heist"), {{QStringLiteral("target"), remote(seat)}}))
        m_haptics.feedback(Feedback::notificationWarning);
}

void UnoEngine::answerHeist(bool accept)
{
    if (!isOnline() || !m_heistOffer || m_heistOffer->to != 0)
        return;
    if (sendMove(QStringLiteral("uno_heist_answer"), {{QStringLiteral("accept"), accept}}))
        m_haptics.feedback(accept ? Feedback::notificationSuccess : Feedback::notificationWarning);
}

void UnoEngine::accuse()
{
    if (!isOnline() || !canAccuse() || !sendMove(QStringLiteral("uno_accuse")))
        return;
    m_haptics.feedback(Feedback::impactHeavy);
    animate(UnoAnimationHint::spring(0.5, 0.85));
    // Closing the window makes canAccuse false at once, so a second tap sends no second
    // accusation.
    setBluffWindow(std::nullopt);
}

void UnoEngine::startDuel(int seat, const UnoCard &card)
{
    if (!isOnline() || !canBreath() || !breathTargets().contains(seat))
        return;
    if (sendMove(QStringLiteral("uno_breath"), {{QStringLiteral("target"), remote(seat)}, {QStringLiteral("cardId"), card.id}}))
        m_haptics.feedback(Feedback::notificationWarning);
}

// A negative toSeat leaves out the target. It uses sendIntent directly, so a failed reaction gives
// no error haptic.
void UnoEngine::sendReaction(const QString &kind, int toSeat)
{
    if (!isOnline() || !send)
        return;
    QJsonObject extra{{QStringLiteral("reaction"), kind}};
    if (toSeat >= 0)
        extra.insert(QStringLiteral("to"), remote(toSeat));
    sendIntent(QStringLiteral("uno_react"), extra);
}

void UnoEngine::applyReaction(const QByteArray &frame)
{
    const auto reaction = UnoWire::decodeReaction(frame);
    if (!reaction)
        return;
    // A reaction still on display is not added twice when its id arrives again.
    if (std::any_of(m_reactions.begin(), m_reactions.end(), [&](const UnoSeatReaction &r) { return r.id == reaction->id; }))
        return;
    const qint64 n = m_seats.size();
    // A sender or a target that is not a seat of the table would point the
    // table at a seat that does not exist.
    if (reaction->from < 0 || reaction->from >= n)
        return;
    if (reaction->to && (*reaction->to < 0 || *reaction->to >= n))
        return;

    // The range checks above work on server numbers, so local() is applied only to seats that
    // exist.
    UnoSeatReaction shown;
    shown.id = reaction->id;
    shown.from = local(reaction->from);
    if (reaction->to)
        shown.to = local(*reaction->to);
    shown.kind = reaction->reaction;
    animate(UnoAnimationHint::spring(0.5, 0.85));
    m_reactions.append(shown);
    emit reactionsChanged();
    emit changed();

    const bool slap = shown.kind == u"slap";
    if (shown.to == 0)
        m_haptics.feedback(slap ? Feedback::impactHeavy : Feedback::impactLight);
    // A slap stays 1600 ms, other kinds 2600 ms. Removal goes by a copied id because the list may
    // have shifted meanwhile, and the signals are sent only if an entry was really removed.
    m_clock.after(slap ? 1600 : 2600, [this, id = shown.id] {
        animate(UnoAnimationHint::easeOut(0.25));
        if (m_reactions.removeIf([&](const UnoSeatReaction &r) { return r.id == id; }) > 0) {
            emit reactionsChanged();
            emit changed();
        }
    }, this);
}

} // namespace velmorra
