// Online intake: snapshots are taken in strictly increasing "seq" order,
// queued with their arrival time and presented one at a time by a single
// drain loop; reconciliation writes a snapshot into the published state.
#include "uno/UnoEngine.h"

#include <QPointer>

#include <algorithm>

namespace velmorra {

namespace {
// No hand or pile can hold more cards than the deck has.
constexpr qint64 deckSize = 108;

// Clamps while still 64-bit, so a huge count cannot wrap when narrowed to int: 500 gives 108 and
// -3 gives 0.
int capped(qint64 count)
{
    return int(std::clamp<qint64>(count, 0, deckSize));
}

UnoEngine::Phase phaseNamed(const QString &name)
{
    if (name == u"playing") return UnoEngine::playing;
    if (name == u"choosingColor") return UnoEngine::choosingColor;
    if (name == u"heist") return UnoEngine::heist;
    if (name == u"duel") return UnoEngine::duel;
    if (name == u"roundOver") return UnoEngine::roundOver;
    if (name == u"matchOver") return UnoEngine::matchOver;
    // A name not listed above falls back to dealing.
    return UnoEngine::dealing;
}
} // namespace

void UnoEngine::apply(const QByteArray &frame)
{
    if (!isOnline())
        return;
    const auto kind = UnoWire::peekKind(frame);
    // Reactions skip the queue and the sequence check, so they show at once even while snapshots
    // wait.
    if (kind && *kind == u"reaction") {
        applyReaction(frame);
        return;
    }
    const auto state = UnoWire::decodeState(frame);
    // These checks come before m_lastSeq moves, so a refused frame does not use up its number.
    if (!state || state->kind != u"state" || !seatsWithinTable(*state))
        return;
    // Card snapshots must be strictly newer than the last one taken.
    if (state->seq <= m_lastSeq)
        return;
    m_lastSeq = state->seq;
    // The arrival time lets present and reconcile discount the time a snapshot spent queued or
    // being animated.
    m_inbox.append({*state, m_clock.elapsed()});
    if (!m_draining) {
        m_draining = true;
        if (!m_loopAlive)
            startDrainLoop();
    }
}

bool UnoEngine::seatsWithinTable(const UnoOnlineState &state) const
{
    const qint64 n = m_seats.size();
    // A snapshot for another seat count is taken and never shown (present).
    if (state.seats.size() != n)
        return true;
    // An absent seat passes. With four seats, 0 to 3 pass, while -1 or 4 refuses the whole
    // snapshot, because these numbers are later turned into local seat indexes.
    const auto inTable = [n](const std::optional<qint64> &seat) { return !seat || (*seat >= 0 && *seat < n); };
    if (!inTable(state.current) || !inTable(state.call) || !inTable(state.roundWinner))
        return false;
    if (state.heist && (!inTable(state.heist->from) || !inTable(state.heist->to)))
        return false;
    if (state.bluff && !inTable(state.bluff->seat))
        return false;
    return std::all_of(state.events.begin(), state.events.end(), [&](const UnoWireEvent &e) {
        return inTable(e.seat) && inTable(e.by) && inTable(e.to);
    });
}

void UnoEngine::startDrainLoop()
{
    m_flowTask = UnoTaskHandle::make();
    // Set when the loop is scheduled, not when it first runs, so a frame arriving in between
    // cannot start a second one.
    m_loopAlive = true;
    // The loop takes its first snapshot on the next turn, so that frames
    // handed over in one go are all queued and count in its backlog.
    m_clock.after(0, [this, task = m_flowTask] { drainLoop(task); }, this);
}

QCoro::Task<void> UnoEngine::drainLoop(UnoTaskHandle task)
{
    QPointer<UnoEngine> self(this);
    while (m_draining && !m_inbox.isEmpty() && !task.isCancelled()) {
        const auto entry = m_inbox.takeFirst();
        // Awaiting each snapshot keeps two of them from writing the seats and piles at the same
        // time.
        co_await present(task, entry.state, entry.arrivedAt);
        if (!self)
            co_return;
    }
    m_loopAlive = false;
    if (!task.isCancelled()) {
        // The queue is empty here, so the next frame taken by apply starts a new loop.
        m_draining = false;
        co_return;
    }
    // Stopped: snapshots taken since then wait for a loop of their own,
    // started only now that this one no longer touches the state.
    if (m_draining && !m_inbox.isEmpty())
        startDrainLoop();
}

// Plays the events of a snapshot first, then writes its state through reconcile. The snapshot is
// taken by value because it must outlive the waits. After a wait only the engine's destruction
// ends the work early; a cancelled task still has its snapshot written.
QCoro::Task<void> UnoEngine::present(UnoTaskHandle task, UnoOnlineState s, qint64 arrivedAt)
{
    QPointer<UnoEngine> self(this);
    const int n = int(m_seats.size());
    if (s.seats.size() != n)
        co_return;

    const bool swapped = std::any_of(s.events.begin(), s.events.end(), [](const UnoWireEvent &e) {
        return e.type == u"heistResult" && e.accepted.value_or(false);
    });
    const bool dealt = s.hasEvent(QStringLiteral("deal"));
    // Counts the snapshots still waiting behind this one. With three or more, the deal,
    // accusation, card flights and closing pauses are skipped so the table can catch up.
    const bool catchingUp = m_inbox.size() > 2;
    // After a deal or an accepted heist, a larger hand does not mean cards drawn from the pile, so
    // no flight is shown.
    const bool flights = !catchingUp && !dealt && !swapped;

    bool told = false;
    if (!catchingUp) {
        if (dealt) {
            co_await animateDeal(task, s);
            if (!self)
                co_return;
        }
        if (const auto *accusation = s.lastEvent(QStringLiteral("accuse"))) {
            told = true;
            co_await tellAccusation(task, *accusation, s);
            if (!self)
                co_return;
        }
    }

    // The last event with a text wins, so a snapshot shows one banner at most. An accusation
    // already told is left out here.
    std::optional<QString> banner;
    for (const auto &event : s.events) {
        if (told && event.type == u"accuse")
            continue;
        if (auto text = bannerText(event))
            banner = text;
    }
    if (banner)
        showBanner(*banner);
    presentHaptics(s);
    presentEffects(s, told);

    if (flights) {
        for (int i = 0; i < s.seats.size(); ++i) {
            const int l = local(i);
            // Compares the server's count with the hand now shown: 3 cards against 5 gives two
            // flights. The local seat is skipped because its real cards are handled below.
            const int gain = capped(s.seats.at(i).count) - int(m_seats.at(l).hand.size());
            if (l == 0 || gain < 1)
                continue;
            setFlyTarget(l);
            co_await task.wait(m_clock, 30);
            if (!self)
                co_return;
            // At most six cards fly. For a gain of ten, reconcile adds the other four at once.
            for (int k = 0; k < qMin(gain, 6); ++k) {
                animate(UnoAnimationHint::move());
                passHiddenCard(l);
                co_await task.wait(m_clock, 200);
                if (!self)
                    co_return;
            }
        }
    }

    const auto hand = UnoCard::sorted(s.hand);
    QList<UnoCard> arriving;
    for (const auto &card : hand) {
        // Matched by id, so only cards not yet in the local hand count as arriving.
        const auto &mine = m_seats.at(0).hand;
        if (std::none_of(mine.begin(), mine.end(), [&](const UnoCard &c) { return c.id == card.id; }))
            arriving.append(card);
    }
    if (flights && !arriving.isEmpty()) {
        setFlyTarget(0);
        animate(UnoAnimationHint::none());
        // The real cards rest on top of the pile for a moment, without animation, so that
        // reconcile can then move them into the hand from there. It also takes them out of the
        // pile by id.
        m_drawPile.append(arriving);
        cardsChanged();
        co_await task.wait(m_clock, 40);
        if (!self)
            co_return;
    }

    if (const auto *play = s.lastEvent(QStringLiteral("play")); play && play->seat)
        setLastPlayer(local(*play->seat));

    animate(UnoAnimationHint::move());
    // The pile shows at most three cards, while m_drawCount keeps the count itself: with 40 left,
    // three are shown.
    reconcile(s, hand, arriving, int(std::clamp<qint64>(s.drawCount, 0, 3)), arrivedAt);

    // Each snapshot replaces the previous timer, even when it carries no window.
    m_bluffTask.cancel();
    if (m_bluffWindow) {
        const auto window = *m_bluffWindow;
        m_bluffTask = m_clock.after(qMax<qint64>(0, window.until - m_clock.elapsed()), [this, window] {
            // Closes only the window this timer was armed for; one that has since replaced it
            // stays open.
            if (m_bluffWindow != window)
                return;
            animate(UnoAnimationHint::spring(0.5, 0.85));
            setBluffWindow(std::nullopt);
        }, this);
    }

    if (s.ranking) {
        QStringList ranking;
        for (const auto &userId : *s.ranking) {
            // User ids become the seat ids used on this table. An id that matches no seat is
            // dropped, so the list can be shorter than the one received.
            for (int j = 0; j < s.seats.size(); ++j) {
                if (s.seats.at(j).userId == userId) {
                    ranking.append(m_seats.at(local(j)).id);
                    break;
                }
            }
        }
        write(m_serverRanking, std::optional(ranking), &UnoEngine::serverRankingChanged);
    }
    if (s.xp)
        write(m_serverXP, std::optional(int(*s.xp)), &UnoEngine::serverXPChanged);

    const auto phase = phaseNamed(s.phase);
    // The phase changes after the hands and piles are written, so listeners to phaseChanged read
    // the new table.
    if (phase != m_phase) {
        animate(UnoAnimationHint::easeInOut(phase == roundOver || phase == matchOver ? 0.4 : 0.25));
        setPhase(phase);
    }

    // With 12 s left on arrival and 1.5 s spent waiting and animating, the countdown starts at
    // 10.5 s. On another seat's turn it is stopped at 0.
    const double waited = double(m_clock.elapsed() - arrivedAt) / 1000.0;
    countdown(isMyTurn() ? qMax(0.0, s.turnLeft - waited) : 0.0);

    if (!catchingUp) {
        // The drain loop awaits this pause, so a played card stays in view before the next
        // snapshot changes the table.
        if (s.hasEvent(QStringLiteral("play"))) {
            co_await task.wait(m_clock, 500);
            if (!self)
                co_return;
        }
        if (s.hasEvent(QStringLiteral("duel")))
            co_await task.wait(m_clock, 300);
    }
}

// Runs without a wait, so no other snapshot can slip in between its writes. Hands and piles are
// changed directly and announced by cardsChanged; most other fields go through setters or write.
void UnoEngine::reconcile(const UnoOnlineState &s, const QList<UnoCard> &hand, const QList<UnoCard> &arriving,
                          int pileCards, qint64 arrivedAt)
{
    m_seats[0].hand = hand;
    for (int i = 0; i < s.seats.size(); ++i) {
        const int l = local(i);
        const auto &entry = s.seats.at(i);
        auto &seat = m_seats[l];
        // Other hands are known only by their size, so they are trimmed or padded at the end.
        // Placeholders already flown in are kept and not added twice.
        if (l != 0) {
            const int count = capped(entry.count);
            while (seat.hand.size() > count)
                seat.hand.removeLast();
            while (seat.hand.size() < count)
                seat.hand.append(UnoCard::placeholder());
        }
        seat.score = int(entry.score);
        seat.roundsWon = int(entry.roundsWon);
        seat.saidLast = entry.saidLast;
        // An absent flag counts as ready.
        seat.heistReady = entry.heist.value_or(true);
        seat.breathReady = entry.breath.value_or(true);
    }

    // Arriving cards must leave the pile before it is resized, or they would be in the hand and
    // the pile at once and count towards its size.
    m_drawPile.removeIf([&](const UnoCard &c) {
        return std::any_of(arriving.begin(), arriving.end(), [&](const UnoCard &a) { return a.id == c.id; });
    });
    // Trimming and padding happen at the front, the bottom of the pile, so the top cards stay in
    // place.
    while (m_drawPile.size() > pileCards)
        m_drawPile.removeFirst();
    while (m_drawPile.size() < pileCards)
        m_drawPile.prepend(UnoCard::placeholder());
    write(m_drawCount, capped(s.drawCount), &UnoEngine::drawCountChanged);
    m_discard = s.discard;
    cardsChanged();

    // An unknown colour leaves the current one standing.
    if (const auto color = UnoColors::fromRaw(s.color))
        setColor(*color);
    write(m_direction, int(s.direction), &UnoEngine::directionChanged);
    setCurrent(local(s.current));

    std::optional<UnoCard> drawn;
    if (s.drawn) {
        // The drawn card is set only if its id is in the new hand; otherwise it is cleared.
        const auto it = std::find_if(hand.begin(), hand.end(), [&](const UnoCard &c) { return c.id == *s.drawn; });
        if (it != hand.end())
            drawn = *it;
    }
    setDrawnCard(drawn);

    // A call concerns either the local player, who gets the call window, or another seat, which
    // becomes catchable; the two never hold together.
    if (s.call) {
        const int c = local(*s.call);
        setCallWindow(c == 0);
        setCatchable(c != 0 ? std::optional(c) : std::nullopt);
    } else {
        setCallWindow(false);
        setCatchable(std::nullopt);
    }
    setRoundWinner(s.roundWinner ? std::optional(local(*s.roundWinner)) : std::nullopt);
    write(m_roundPoints, int(s.roundPoints), &UnoEngine::roundPointsChanged);
    write(m_round, int(s.round), &UnoEngine::roundChanged);
    // Absent rules keep the earlier ones, whereas an absent pending count resets to 0.
    if (s.rules)
        write(m_rules, *s.rules, &UnoEngine::rulesChanged);
    write(m_pending, int(s.pending.value_or(0)), &UnoEngine::pendingChanged);

    std::optional<UnoHeistOffer> offer;
    if (s.heist)
        offer = UnoHeistOffer{local(s.heist->from), local(s.heist->to), arrivedAt + qint64(s.heist->left * 1000.0)};
    write(m_heistOffer, offer, &UnoEngine::heistOfferChanged);
    std::optional<UnoBluffWindow> window;
    if (s.bluff)
        window = UnoBluffWindow{local(s.bluff->seat), arrivedAt + qint64(s.bluff->left * 1000.0)};
    setBluffWindow(window);
}

void UnoEngine::passHiddenCard(int seat)
{
    if (!m_drawPile.isEmpty())
        m_drawPile.removeLast();
    // A new card at the bottom replaces the one taken from the top, so a pile that has cards keeps
    // its size during the flights.
    m_drawPile.prepend(UnoCard::placeholder());
    m_seats[seat].hand.append(UnoCard::placeholder());
    cardsChanged();
}

void UnoEngine::countdown(double seconds)
{
    // The old countdown is cancelled first, even when no new one follows, so two never write the
    // remaining time in turn.
    m_timerTask.cancel();
    setTurnRemaining(seconds);
    if (seconds <= 0)
        return;
    m_timerTask = UnoTaskHandle::make();
    runCountdown(m_timerTask, seconds);
}

QCoro::Task<void> UnoEngine::runCountdown(UnoTaskHandle task, double seconds)
{
    QPointer<UnoEngine> self(this);
    const qint64 start = m_clock.elapsed();
    while (!task.isCancelled()) {
        co_await task.wait(m_clock, 100);
        if (!self || task.isCancelled())
            co_return;
        const double left = qMax(0.0, seconds - double(m_clock.elapsed() - start) / 1000.0);
        setTurnRemaining(left);
        // Reaching zero only stops the display; unlike runTimer, no move is made for the player.
        if (left <= 0)
            co_return;
    }
}

} // namespace velmorra
