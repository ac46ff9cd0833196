/*
 * Runs the table: it holds the seats, piles, phase and turn, and publishes their changes to the
 * views. Offline, a match goes through start, dealRound and beginTurn, and after each round
 * continueAfterRound deals again or ends the match. Online, start and leave only send intents.
 * Flows are coroutines that sleep on the clock and carry a task handle, so stop can cancel them
 * between steps. Seat 0 is the local player; remote and local convert between these seats and the
 * server's.
 */
#include "uno/UnoEngine.h"

#include "uno/UnoPlay.h"

#include <QPointer>

#include <algorithm>

namespace velmorra {

// Rules are kept only for a match with an id, a round count below 1 becomes 1, and the global
// generator serves when no random source is given. The list models are children of the engine and
// go with it.
UnoEngine::UnoEngine(const QStringList &names, int rounds, double turnTime, const std::optional<QString> &matchID,
                     const QStringList &rules, Clock &clock, Haptics &haptics, QRandomGenerator *random,
                     QObject *parent)
    : QObject(parent),
      m_clock(clock),
      m_haptics(haptics),
      m_random(random ? random : QRandomGenerator::global()),
      m_rounds(qMax(rounds, 1)),
      m_turnTime(turnTime),
      m_turnRemaining(turnTime),
      m_rules(matchID ? rules : QStringList()),
      m_matchID(matchID),
      m_drawPileModel(new UnoCardListModel(this)),
      m_discardModel(new UnoCardListModel(this))
{
    QStringList order;
    // Rotates the names so the local player is seat 0 and the table order is kept: [A, me, B, C]
    // becomes [me, B, C, A] with offset 1, which remote and local use.
    const auto i = names.indexOf(me);
    if (i >= 0) {
        order = names.mid(i) + names.mid(0, i);
        m_offset = int(i);
    } else {
        // The local player is added in front, so seat 0 exists either way.
        order = QStringList{me} + names;
    }
    for (const auto &name : order) {
        UnoSeat seat;
        seat.id = name;
        m_seats.append(seat);
        // One model per seat at the same index; cardsChanged relies on this.
        m_handModels.append(new UnoCardListModel(this));
    }
}

UnoEngine::UnoEngine(const MatchConfig &config, Clock &clock, Haptics &haptics, QRandomGenerator *random,
                     QObject *parent)
    : UnoEngine(config.players, config.settings.rounds, config.settings.seconds,
                config.isOnline ? config.matchID : std::nullopt, config.settings.rules, clock, haptics, random, parent)
{
}

UnoEngine::~UnoEngine() = default;

// MARK: writes

void UnoEngine::animate(const UnoAnimationHint &hint)
{
    // Callers set the hint just before the writes it is meant for, so it has to be out before
    // their signals.
    m_hint = hint;
    emit hintChanged();
}

void UnoEngine::cardsChanged()
{
    // The models are filled before the signals go out, so a listener that reads them finds the new
    // cards. Code that writes a pile, a hand or a score directly has to call this afterwards.
    m_drawPileModel->setCards(m_drawPile);
    m_discardModel->setCards(m_discard);
    for (int i = 0; i < m_seats.size(); ++i)
        m_handModels.at(i)->setCards(m_seats.at(i).hand);
    emit seatsChanged();
    emit changed();
}

void UnoEngine::setPhase(Phase phase) { write(m_phase, phase, &UnoEngine::phaseChanged); }
void UnoEngine::setCurrent(int seat) { write(m_current, seat, &UnoEngine::currentChanged); }
void UnoEngine::setColor(UnoColor color) { write(m_color, color, &UnoEngine::colorChanged); }
void UnoEngine::setDrawnCard(const std::optional<UnoCard> &card) { write(m_drawnCard, card, &UnoEngine::drawnCardChanged); }
void UnoEngine::setTurnRemaining(double seconds) { write(m_turnRemaining, seconds, &UnoEngine::turnRemainingChanged); }
void UnoEngine::setBanner(const std::optional<QString> &text) { write(m_banner, text, &UnoEngine::bannerChanged); }
void UnoEngine::setCallWindow(bool open) { write(m_callWindow, open, &UnoEngine::callWindowChanged); }
void UnoEngine::setCatchable(std::optional<int> seat) { write(m_catchable, seat, &UnoEngine::catchableChanged); }
void UnoEngine::setLastPlayer(std::optional<int> seat) { write(m_lastPlayer, seat, &UnoEngine::lastPlayerChanged); }
void UnoEngine::setFlyTarget(int seat) { write(m_flyTarget, seat, &UnoEngine::flyTargetChanged); }
void UnoEngine::setRoundWinner(std::optional<int> seat) { write(m_roundWinner, seat, &UnoEngine::roundWinnerChanged); }
void UnoEngine::setBluffWindow(const std::optional<UnoBluffWindow> &window) { write(m_bluffWindow, window, &UnoEngine::bluffWindowChanged); }
void UnoEngine::setVerdict(const std::optional<UnoVerdict> &verdict) { write(m_verdict, verdict, &UnoEngine::verdictChanged); }
void UnoEngine::setDuel(const std::optional<UnoDuel> &duel) { write(m_duel, duel, &UnoEngine::duelChanged); }

// MARK: lifecycle

void UnoEngine::start()
{
    if (isOnline()) {
        sendIntent(QStringLiteral("match_sync"));
        return;
    }
    // A valid handle means a flow was already started, so a second call can't deal twice. stop
    // clears the handle, which lets restart through.
    if (m_flowTask.isValid() || m_phase != dealing)
        return;
    startFlow([this](UnoTaskHandle task) { return dealRound(task); });
}

void UnoEngine::stop()
{
    // A sleeping flow ends at its next check of its handle; waiting inbox entries are dropped as
    // well.
    m_flowTask.cancel();
    m_timerTask.cancel();
    m_callTask.cancel();
    m_bannerTask.cancel();
    m_bluffTask.cancel();
    m_duelTask.cancel();
    m_flowTask = {};
    m_draining = false;
    m_inbox.clear();
}

void UnoEngine::leave()
{
    if (isOnline() && m_phase != matchOver)
        sendIntent(QStringLiteral("uno_leave"));
}

void UnoEngine::restart()
{
    if (isOnline())
        return;
    stop();
    for (auto &seat : m_seats) {
        seat.score = 0;
        seat.roundsWon = 0;
    }
    cardsChanged();
    write(m_round, 1, &UnoEngine::roundChanged);
    // A new match deals as the first one did, under the initial colour: the
    // last match's colour is not in force any more.
    setColor(UnoColor::coral);
    // start deals only in this phase, so it has to be set first.
    setPhase(dealing);
    start();
}

void UnoEngine::continueAfterRound()
{
    if (isOnline() || m_phase != roundOver)
        return;
    // Rounds count from 1, so with 3 rounds the match ends once round 3 is over.
    if (m_round >= m_rounds) {
        animate(UnoAnimationHint::easeInOut(0.4));
        setPhase(matchOver);
        return;
    }
    write(m_round, m_round + 1, &UnoEngine::roundChanged);
    startFlow([this](UnoTaskHandle task) { return dealRound(task); });
}

void UnoEngine::startFlow(std::function<QCoro::Task<void>(UnoTaskHandle)> body)
{
    // The handle is stored first because a QCoro task starts at once and runs up to its first wait
    // inside this call. The previous handle is replaced but not cancelled, so a flow that leads
    // into another has to end there.
    m_flowTask = UnoTaskHandle::make();
    body(m_flowTask);
}

QCoro::Task<void> UnoEngine::dealRound(UnoTaskHandle task)
{
    // The engine may be destroyed or the flow cancelled while this coroutine sleeps. gone is
    // therefore asked after each wait, before any member is touched, and it tests self first.
    QPointer<UnoEngine> self(this);
    const auto gone = [&] { return !self || task.isCancelled(); };

    setPhase(dealing);
    setRoundWinner(std::nullopt);
    setDrawnCard(std::nullopt);
    setCatchable(std::nullopt);
    setLastPlayer(std::nullopt);
    setCallWindow(false);

    auto [deck, starter] = UnoPlay::shuffled(*m_random);

    animate(UnoAnimationHint::easeOut(0.3));
    for (auto &seat : m_seats) {
        seat.hand.clear();
        seat.saidLast = false;
    }
    m_drawPile = deck;
    m_discard.clear();
    write(m_direction, 1, &UnoEngine::directionChanged);
    cardsChanged();

    co_await task.wait(m_clock, 450);
    if (gone())
        co_return;
    for (int lap = 0; lap < UnoPlay::handSize; ++lap) {
        // One card per seat and lap, from seat 0 on. A card takes 30 + 55 ms, so a lap of four
        // seats lasts 340 ms.
        for (int s = 0; s < m_seats.size(); ++s) {
            setFlyTarget(s);
            co_await task.wait(m_clock, 30);
            if (gone())
                co_return;
            animate(UnoAnimationHint::move());
            // The pile's top is the end of its list. An empty pile leaves the seat without this
            // card, as takeLast needs a non-empty list.
            if (!m_drawPile.isEmpty()) {
                m_seats[s].hand.append(m_drawPile.takeLast());
                cardsChanged();
            }
            co_await task.wait(m_clock, 55);
            if (gone())
                co_return;
        }
    }
    animate(UnoAnimationHint::move());
    sortMyHand();
    co_await task.wait(m_clock, 350);
    if (gone())
        co_return;

    animate(UnoAnimationHint::move());
    m_discard = {starter};
    setColor(starter.color.value_or(UnoColor::coral));
    cardsChanged();
    m_haptics.feedback(Feedback::impactMedium);

    co_await task.wait(m_clock, 550);
    if (gone())
        co_return;
    setCurrent(UnoPlay::firstPlayer(m_round, int(m_seats.size())));
    // beginTurn does nothing outside playing, so the phase comes first. For a bot it starts a new
    // flow in place of this one, so nothing may follow it here.
    setPhase(playing);
    beginTurn();
}

void UnoEngine::beginTurn()
{
    m_timerTask.cancel();
    if (m_phase != playing)
        return;
    // A drawn card left over would limit canPlayNow to that one card.
    setDrawnCard(std::nullopt);
    setFlyTarget(m_current);
    if (m_seats.at(m_current).id != me) {
        // The seat is copied so the bot's flow keeps it even if m_current changes while it sleeps.
        const int seat = m_current;
        startFlow([this, seat](UnoTaskHandle task) { return botTurn(task, seat); });
        return;
    }
    setTurnRemaining(m_turnTime);
    m_haptics.feedback(Feedback::impactLight);
    m_timerTask = UnoTaskHandle::make();
    runTimer(m_timerTask);
}

// MARK: queries

UnoCardListModel *UnoEngine::handModel(int seat) const
{
    return seat >= 0 && seat < m_handModels.size() ? m_handModels.at(seat) : nullptr;
}

int UnoEngine::pileCount() const
{
    return isOnline() ? m_drawCount : int(m_drawPile.size());
}

QList<int> UnoEngine::rankingSeats() const
{
    QList<int> out;
    // The server's ranking wins when there is one. Ids without a seat here are skipped, so the
    // result can be shorter than the table.
    if (m_serverRanking) {
        for (const auto &id : *m_serverRanking) {
            const auto it = std::find_if(m_seats.begin(), m_seats.end(), [&](const UnoSeat &s) { return s.id == id; });
            if (it != m_seats.end())
                out.append(int(it - m_seats.begin()));
        }
        return out;
    }
    for (int i = 0; i < m_seats.size(); ++i)
        out.append(i);
    // Higher score first, then fewer points left in hand; full ties keep seat order, which needs
    // the stable sort.
    std::stable_sort(out.begin(), out.end(), [this](int a, int b) {
        const auto &sa = m_seats.at(a);
        const auto &sb = m_seats.at(b);
        if (sa.score != sb.score)
            return sa.score > sb.score;
        return sa.handPoints() < sb.handPoints();
    });
    return out;
}

QList<UnoSeat> UnoEngine::ranking() const
{
    QList<UnoSeat> out;
    for (int seat : rankingSeats())
        out.append(m_seats.at(seat));
    return out;
}

// Ranks count from 1. With four seats and a server ranking of two others, the result is max(3, 4)
// = 4.
int UnoEngine::myRank() const
{
    const auto standings = rankingSeats();
    if (const auto at = standings.indexOf(0); at >= 0)
        return int(at) + 1;
    // Left out of the standings (left the match, unknown id): last, never first.
    return int(qMax(standings.size() + 1, m_seats.size()));
}

bool UnoEngine::isMyTurn() const
{
    return m_current >= 0 && m_current < m_seats.size() && m_seats.at(m_current).id == me
           && (m_phase == playing || m_phase == choosingColor);
}

bool UnoEngine::mustDraw() const
{
    // Once a card has been drawn this turn, no second draw is asked for.
    if (!isMyTurn() || m_phase != playing || m_drawnCard)
        return false;
    const auto &hand = m_seats.at(0).hand;
    return std::none_of(hand.begin(), hand.end(), [&](const UnoCard &c) { return isPlayable(c, 0); });
}

bool UnoEngine::canCall() const
{
    const auto &mine = m_seats.at(0);
    if (mine.saidLast)
        return false;
    if (m_callWindow)
        return true;
    // With two cards and a playable one, the next play leaves a single card, so the call is
    // allowed ahead of it. An open call window allows it whoever's turn it is.
    return isMyTurn() && m_phase == playing && mine.hand.size() == 2
           && std::any_of(mine.hand.begin(), mine.hand.end(), [&](const UnoCard &c) { return canPlayNow(c); });
}

bool UnoEngine::canPlayNow(const UnoCard &card) const
{
    // After a draw only the drawn card may be played, matched by id.
    return m_phase == playing && isMyTurn() && (!m_drawnCard || m_drawnCard->id == card.id) && isPlayable(card, 0);
}

int UnoEngine::remote(int local) const
{
    const int n = int(m_seats.size());
    return ((local + m_offset) % n + n) % n;
}

// The inverse of remote. In C++ % keeps the sign of a negative operand, so n is added and the sum
// reduced again: with offset 1 and four seats, server seat 0 gives -1, then 3, and remote(3) gives
// 0 back.
int UnoEngine::local(qint64 server) const
{
    const qint64 n = m_seats.size();
    return int(((server - m_offset) % n + n) % n);
}

double UnoEngine::bluffSecondsLeft() const
{
    // until is in the clock's milliseconds: a deadline of 12000 at 9500 leaves 2.5 seconds, and
    // one already passed gives 0.
    return m_bluffWindow ? std::max<qint64>(0, m_bluffWindow->until - m_clock.elapsed()) / 1000.0 : 0;
}

double UnoEngine::heistSecondsLeft() const
{
    return m_heistOffer ? std::max<qint64>(0, m_heistOffer->until - m_clock.elapsed()) / 1000.0 : 0;
}

// MARK: QML readers

QVariantList UnoEngine::seatList() const
{
    QVariantList out;
    for (const auto &seat : m_seats)
        out.append(QVariant::fromValue(seat));
    return out;
}

template<typename T> static QVariant optionalValue(const std::optional<T> &v)
{
    // Lets QML test for an absent record as undefined instead of reading a default one.
    return v ? QVariant::fromValue(*v) : QVariant();
}

QVariant UnoEngine::drawnCardValue() const { return optionalValue(m_drawnCard); }
QVariant UnoEngine::heistOfferValue() const { return optionalValue(m_heistOffer); }
QVariant UnoEngine::bluffWindowValue() const { return optionalValue(m_bluffWindow); }
QVariant UnoEngine::duelValue() const { return optionalValue(m_duel); }
QVariant UnoEngine::verdictValue() const { return optionalValue(m_verdict); }
QVariant UnoEngine::burstValue() const { return optionalValue(m_burst); }
QVariant UnoEngine::penaltyFxValue() const { return optionalValue(m_penaltyFx); }
QVariant UnoEngine::oneFxValue() const { return optionalValue(m_oneFx); }
QVariant UnoEngine::serverXPValue() const { return optionalValue(m_serverXP); }

QVariantList UnoEngine::duelCardList() const
{
    QVariantList out;
    for (const auto &card : duelCards())
        out.append(QVariant::fromValue(card));
    return out;
}

QVariantList UnoEngine::reactionList() const
{
    QVariantList out;
    for (const auto &r : m_reactions)
        out.append(QVariant::fromValue(r));
    return out;
}

} // namespace velmorra
