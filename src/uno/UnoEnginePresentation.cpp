// How the events of one server snapshot are staged for the player: the deal,
// the accusation verdict, banner texts, haptics and table effects.
#include "uno/UnoEngine.h"

#include <QPointer>

namespace velmorra {

// A missing server seat gives an empty string. Otherwise local() turns the server's number into
// this table's index, where 0 is the player on this device; that index must exist in m_seats.
QString UnoEngine::seatName(const std::optional<qint64> &serverSeat) const
{
    return serverSeat ? m_seats.at(local(*serverSeat)).id : QString();
}

bool UnoEngine::isLocalSeat(const std::optional<qint64> &serverSeat) const
{
    return serverSeat && local(*serverSeat) == 0;
}

// Gives the banner for one event, or nullopt when the event gets none. Inside a branch the cases
// that concern the local player are tested first, so the third-person text is what remains for the
// other viewers.
std::optional<QString> UnoEngine::bannerText(const UnoWireEvent &e) const
{
    const QString N = seatName(e.seat);
    const QString B = seatName(e.by);
    const QString T = seatName(e.to);
    const bool me = isLocalSeat(e.seat);
    const auto &type = e.type;

    if (type == u"color") {
        const auto color = e.color ? UnoColors::fromRaw(*e.color) : std::nullopt;
        const QString name = color ? UnoColors::name(*color) : QString();
        return me ? QStringLiteral("Couleur : ") + name : N + QStringLiteral(" choisit ") + name;
    }
    if (type == u"heistOffer") {
        if (isLocalSeat(e.to))
            return N + QStringLiteral(" veut échanger sa main avec toi");
        if (me)
            return QStringLiteral("Braquage sur ") + T + QStringLiteral("…");
        return N + QStringLiteral(" tente un braquage sur ") + T;
    }
    if (type == u"heistResult") {
        // A missing answer counts as a refusal. The timeout is tested before the plain refusal
        // because only the latter announces +2 for both sides.
        if (e.accepted.value_or(false))
            return QStringLiteral("Braquage réussi · les mains sont échangées");
        if (e.timedOut.value_or(false))
            return QStringLiteral("Pas de réponse · braquage refusé");
        return QStringLiteral("Braquage refusé · +2 chacun");
    }
    if (type == u"accuse") {
        // Here seat is the accused and by is the accuser. A right accusation costs the accused 4
        // cards, a wrong one costs the accuser 4. With by mapped to 0 and right false, the local
        // player reads "À tort ! Tu pioches 4".
        if (e.right.value_or(false)) {
            if (isLocalSeat(e.by))
                return QStringLiteral("Bien vu ! ") + N + QStringLiteral(" bluffait · +4");
            if (me)
                return QStringLiteral("Démasqué ! Tu pioches 4");
            return B + QStringLiteral(" démasque ") + N + QStringLiteral(" · +4");
        }
        if (isLocalSeat(e.by))
            return QStringLiteral("À tort ! Tu pioches 4");
        if (me)
            return B + QStringLiteral(" t'accuse à tort · +4 pour lui");
        return B + QStringLiteral(" accuse ") + N + QStringLiteral(" à tort · +4");
    }
    if (type == u"penalty") {
        const auto n = QString::number(e.count.value_or(2));
        const auto reason = e.reason.value_or(QString());
        // The accuse and heistResult branches already announce these cards, so a penalty banner
        // would say the same thing twice.
        if (reason == u"bluff" || reason == u"heist")
            return std::nullopt;
        if (reason == u"breath")
            return me ? QStringLiteral("Duel perdu · tu pioches ") + n : N + QStringLiteral(" perd le duel · +") + n;
        if (reason == u"forgot")
            return me ? QStringLiteral("Pas annoncé ! Tu pioches 2") : N + QStringLiteral(" a oublié d'annoncer · +2");
        return me ? QStringLiteral("Tu pioches ") + n : N + QStringLiteral(" pioche ") + n;
    }
    if (type == u"draw") {
        // Only another seat's draw under the bluff rule raises a doubt: that player may hold a
        // playable card. The player's own draw is commented on in drawForMe.
        if (me || !m_rules.contains(QStringLiteral("bluff")))
            return std::nullopt;
        return N + QStringLiteral(" pioche… un bluff ?");
    }
    if (type == u"skip")
        return me ? QStringLiteral("Tu passes ton tour") : N + QStringLiteral(" passe son tour");
    if (type == u"reverse")
        return QStringLiteral("Sens inversé");
    if (type == u"call")
        return me ? QStringLiteral("ONE !") : N + QStringLiteral(" : ONE !");
    if (type == u"catch") {
        if (isLocalSeat(e.by))
            return QStringLiteral("Bien vu ! ") + N + QStringLiteral(" pioche 2");
        if (me)
            return QStringLiteral("Contré ! Tu pioches 2");
        return B + QStringLiteral(" contre ") + N + QStringLiteral(" · +2");
    }
    // The explicit optional is needed because a QString and nullopt have no common type for the
    // conditional operator.
    if (type == u"timeout")
        return me ? std::optional(QStringLiteral("Temps écoulé")) : std::nullopt;
    if (type == u"reshuffle")
        return QStringLiteral("La pioche est remélangée");
    if (type == u"left")
        return N + QStringLiteral(" a quitté la partie");
    return std::nullopt;
}

void UnoEngine::presentHaptics(const UnoOnlineState &s)
{
    for (const auto &e : s.events) {
        if ((e.type == u"penalty" || e.type == u"catch") && isLocalSeat(e.seat))
            m_haptics.play(Haptics::Pattern::penalty);
        else if (e.type == u"heistOffer" && isLocalSeat(e.to))
            m_haptics.feedback(Feedback::notificationWarning);
        else if (e.type == u"roundOver")
            m_haptics.play(isLocalSeat(e.seat) ? Haptics::Pattern::victory : Haptics::Pattern::defeat);
    }
    // m_current is read as the seat before this snapshot, so this must run before s.current is
    // written to it. Going from seat 2 to seat 0 gives a nudge; staying on 0 gives none, unless
    // the phase is still dealing. Were m_current updated first, the nudge would be lost outside a
    // deal.
    const bool newTurn = m_current != 0 || m_phase == dealing;
    if (local(s.current) == 0 && newTurn && s.phase == u"playing")
        m_haptics.play(Haptics::Pattern::nudge);
}

// Bursts share the single m_burst slot and a newer one replaces the older, so the order of the
// blocks is a priority: a heist result wins over an accusation, which wins over the played card.
// accusationShown drops the accusation burst.
void UnoEngine::presentEffects(const UnoOnlineState &s, bool accusationShown)
{
    const auto burst = [](const QString &text, const QString &symbol, std::optional<UnoColor> tint) {
        UnoBurst b;
        b.text = text;
        b.symbol = symbol;
        b.tint = tint;
        return b;
    };

    if (const auto *play = s.lastEvent(QStringLiteral("play")); play && play->seat && !s.discard.isEmpty()) {
        // The face is taken from the top of the snapshot's discard pile and not from the event,
        // which is why an empty pile gives no burst.
        const auto &top = s.discard.last();
        switch (top.face.kind) {
        case UnoFace::skip:
            showBurst(burst(QStringLiteral("PASSE"), QStringLiteral("nosign"), top.color));
            break;
        case UnoFace::reverse:
            showBurst(burst(QStringLiteral("INVERSION"), QStringLiteral("arrow.left.arrow.right"), top.color));
            break;
        case UnoFace::drawTwo:
            showBurst(burst(QStringLiteral("+2"), QStringLiteral("plus.square.on.square"), top.color));
            break;
        case UnoFace::wildDrawFour:
            showBurst(burst(QStringLiteral("+4"), QStringLiteral("plus.square.on.square"), std::nullopt));
            break;
        case UnoFace::number:
        case UnoFace::wild:
            break;
        }
    }

    // Only one penalty mark can be shown. The first penalty of the local player wins and ends the
    // search; without one, the last penalty in the list is kept. Penalties for local seats 2, 0, 3
    // mark seat 0, while 2, 3 mark seat 3.
    const UnoWireEvent *marked = nullptr;
    for (const auto &e : s.events) {
        if (e.type != u"penalty" || !e.seat)
            continue;
        if (isLocalSeat(e.seat)) {
            marked = &e;
            break;
        }
        marked = &e;
    }
    if (marked) {
        UnoPenaltyFx fx;
        fx.seat = local(*marked->seat);
        fx.count = int(marked->count.value_or(2));
        fx.reason = marked->reason.value_or(QStringLiteral("drawCard"));
        showPenalty(fx);
    }

    if (const auto *a = s.lastEvent(QStringLiteral("accuse")); a && !accusationShown) {
        showBurst(burst(a->right.value_or(false) ? QStringLiteral("BLUFF !") : QStringLiteral("À TORT"),
                        QStringLiteral("theatermasks.fill"), std::nullopt));
    }

    if (const auto *call = s.lastEvent(QStringLiteral("call")); call && call->seat)
        showOne(local(*call->seat));

    if (const auto *h = s.lastEvent(QStringLiteral("heistResult"))) {
        if (h->accepted.value_or(false))
            showBurst(burst(QStringLiteral("BRAQUAGE"), QStringLiteral("arrow.left.arrow.right"), std::nullopt));
        else
            showBurst(burst(QStringLiteral("REFUSÉ"), QStringLiteral("hand.raised.fill"), std::nullopt));
    }

    if (const auto *d = s.lastEvent(QStringLiteral("duel")); d && d->by && d->seat && d->attack && d->defense) {
        // Without this the clear still pending for an earlier duel would remove the new one before
        // its 3200 ms are over.
        m_duelTask.cancel();
        UnoDuel duel;
        duel.by = local(*d->by);
        duel.seat = local(*d->seat);
        duel.attack = *d->attack;
        duel.defense = *d->defense;
        // The value "seat" means that the defender, stored in seat, has won. A missing or
        // different value counts as a win for the attacker in by.
        duel.defenderWins = d->won.value_or(QString()) == u"seat";
        animate(UnoAnimationHint::spring(0.45, 0.8));
        setDuel(duel);
        m_duelTask = m_clock.after(3200, [this] {
            animate(UnoAnimationHint::easeOut(0.3));
            setDuel(std::nullopt);
        }, this);
    }
}

// Replays the deal card by card from a cleared table. s is held by reference and its hand is read
// after the waits, so the caller must keep the snapshot alive until this coroutine has finished.
QCoro::Task<void> UnoEngine::animateDeal(UnoTaskHandle task, const UnoOnlineState &s)
{
    // Becomes null when the engine is destroyed during a wait, so it is tested after each wait
    // that is followed by member access.
    QPointer<UnoEngine> self(this);
    animate(UnoAnimationHint::easeOut(0.3));
    for (auto &seat : m_seats) {
        seat.hand.clear();
        seat.saidLast = false;
    }
    // The pile keeps these three cards between deals to the seats: a local card is appended and
    // then removed, and for another seat the removed placeholder is replaced at the bottom.
    m_drawPile = {UnoCard::placeholder(), UnoCard::placeholder(), UnoCard::placeholder()};
    m_discard.clear();
    write(m_direction, 1, &UnoEngine::directionChanged);
    setPhase(dealing);
    setRoundWinner(std::nullopt);
    setDrawnCard(std::nullopt);
    setCatchable(std::nullopt);
    setLastPlayer(std::nullopt);
    setCallWindow(false);
    write(m_round, int(s.round), &UnoEngine::roundChanged);
    setVerdict(std::nullopt);
    cardsChanged();

    co_await task.wait(m_clock, 450);
    if (!self)
        co_return;
    const auto &mine = s.hand;
    int k = 0;
    // Seven laps give seven cards to each seat. A card takes 30 + 55 = 85 ms, so four seats need
    // 28 × 85 = 2380 ms, besides the 450 ms before and the 350 ms after.
    for (int lap = 0; lap < 7; ++lap) {
        for (int seat = 0; seat < m_seats.size(); ++seat) {
            // Clearing m_draining stops the deal before the next card and leaves the hands as far
            // as they were dealt.
            if (!m_draining)
                co_return;
            setFlyTarget(seat);
            std::optional<UnoCard> card;
            if (seat == 0 && k < mine.size()) {
                card = mine.at(k++);
                // The real card lies on top of the pile for 30 ms before removeLast takes it off
                // and it joins the hand. Once s.hand is used up, seat 0 receives placeholders like
                // the others.
                m_drawPile.append(*card);
                cardsChanged();
            }
            co_await task.wait(m_clock, 30);
            if (!self)
                co_return;
            animate(UnoAnimationHint::move());
            if (!m_drawPile.isEmpty())
                m_drawPile.removeLast();
            if (card) {
                m_seats[0].hand.append(*card);
            } else {
                m_drawPile.prepend(UnoCard::placeholder());
                m_seats[seat].hand.append(UnoCard::placeholder());
            }
            cardsChanged();
            co_await task.wait(m_clock, 55);
            if (!self)
                co_return;
        }
    }
    animate(UnoAnimationHint::move());
    sortMyHand();
    co_await task.wait(m_clock, 350);
    if (!self)
        co_return;
    m_haptics.feedback(Feedback::impactMedium);
}

// Shows the verdict and returns once it has faded. s is read only before the first wait; what
// follows relies on the local verdict.
QCoro::Task<void> UnoEngine::tellAccusation(UnoTaskHandle task, UnoWireEvent a, const UnoOnlineState &s)
{
    if (!a.by || !a.seat)
        co_return;
    QPointer<UnoEngine> self(this);
    const UnoWireEvent *penalty = nullptr;
    for (const auto &e : s.events) {
        if (e.type == u"penalty" && e.reason.value_or(QString()) == u"bluff")
            penalty = &e;
    }
    const bool right = a.right.value_or(false);

    UnoVerdict verdict;
    verdict.accuser = local(*a.by);
    verdict.accused = local(*a.seat);
    verdict.right = right;
    verdict.proof = a.proof;
    // The pile top and colour are those the engine holds at this moment, not those of the
    // snapshot.
    if (!m_discard.isEmpty())
        verdict.top = m_discard.last();
    verdict.color = m_color;
    // The bluff penalty event names the loser and the count when it is present. Otherwise they
    // follow from the outcome: accuser 2, accused 0 and a right accusation give loser 0 and 4
    // cards.
    if (penalty && penalty->seat)
        verdict.loser = local(*penalty->seat);
    else
        verdict.loser = right ? verdict.accused : verdict.accuser;
    verdict.count = int(penalty && penalty->count ? *penalty->count : 4);

    // Both timers are stopped before their values are cleared, so neither fires later while the
    // verdict is on the table.
    m_bluffTask.cancel();
    m_bannerTask.cancel();
    animate(UnoAnimationHint::spring(0.5, 0.85));
    setBluffWindow(std::nullopt);
    setBanner(std::nullopt);
    animate(UnoAnimationHint::spring(0.45, 0.82));
    setVerdict(verdict);
    if (verdict.accuser == 0 || verdict.accused == 0)
        m_haptics.feedback(Feedback::impactRigid);

    co_await task.wait(m_clock, 3100);
    if (!self)
        co_return;
    // The outcome is felt only now, after the verdict has been visible for 3100 ms. Losing takes
    // precedence over the strike for a successful accuser.
    if (verdict.loser == 0)
        m_haptics.play(Haptics::Pattern::penalty);
    else if (verdict.accuser == 0 && right)
        m_haptics.play(Haptics::Pattern::strike);
    animate(UnoAnimationHint::easeOut(0.3));
    setVerdict(std::nullopt);
    // Leaves the 300 ms fade time to end before an awaiting caller continues.
    co_await task.wait(m_clock, 400);
}

} // namespace velmorra
