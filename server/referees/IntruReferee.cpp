/*
 * Runs a match as a chain of timed steps. A round goes from the deal through the clue turns to a
 * vote and its verdict, then perhaps a guess, and either opens another cycle or ends the round;
 * the last round ends in the standings. Players' intents are checked in clue(), vote() and
 * guess(), then handed to takeClue(), takeVote() and takeGuess(), which check the phase again
 * because timers can reach the same steps. Each step calls moveTo() first and sets its timer
 * after, since a timer acts only while the step number it captured is still current.
 */
#include "referees/IntruReferee.h"

#include "games/IntruCatalog.h"
#include "intru/IntruReaction.h"
#include "intru/IntruRound.h"
#include "intru/IntruText.h"

#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>

namespace velmorra::server {

namespace {
const QString notSeated = QStringLiteral("Tu ne joues pas cette partie.");
const QString leftMatch = QStringLiteral("Tu as quitté cette partie.");
const QString notYourTurn = QStringLiteral("Ce n'est pas ton tour de donner un indice.");
const QString notVoting = QStringLiteral("Ce n'est pas le moment de voter.");
const QString badVote = QStringLiteral("Tu ne peux pas voter pour ce joueur.");
const QString notGuessing = QStringLiteral("Ce n'est pas à toi de deviner.");
const QString unknownReaction = QStringLiteral("Cette réaction n'existe pas.");
const QString badTarget = QStringLiteral("Ce joueur n'est pas à la table.");
const QString tooManyReactions = QStringLiteral("Doucement avec les réactions !");

constexpr int defaultRounds = 3;
constexpr qint64 defaultTurnMs = 25000;
} // namespace

// The mode is read from m_setup, not from the moved-from parameter, so m_setup must stay declared
// before m_mode.
IntruReferee::IntruReferee(Setup setup, Clock &clock, QRandomGenerator &random, Send send, Credit credit,
                           QObject *parent)
    : QObject(parent),
      m_setup(std::move(setup)),
      m_mode(IntruMode::named(m_setup.settings.mode.value_or(QString())).id),
      m_clock(clock),
      m_random(random),
      m_send(std::move(send)),
      m_credit(std::move(credit)),
      m_reactions(clock, ReactionLimit, ReactionWindowMs)
{
    for (const auto &who : m_setup.seats)
        m_seats.append(Seat{who});
}

void IntruReferee::start()
{
    // With fewer than three seats the match stays in the waiting phase and no timer is set.
    if (m_started || m_seats.size() < 3)
        return;
    m_started = true;
    later(LaunchDelayMs, [this] { deal(); });
}

// Resets what belongs to a round; score, wins and gone carry over from one round to the next. The
// starter wraps round the table: with four seats, round 4 starts at seat 3 and round 5 at seat 0
// again.
void IntruReferee::deal()
{
    const auto draw = IntruWords::draw(m_setup.settings.theme.value_or(QStringLiteral("all")), m_recentPairs,
                                       m_random, m_setup.pairs);
    m_civil = draw.civil;
    m_intrus = draw.intrus;
    m_theme = draw.theme;
    const int n = int(m_seats.size());
    m_mix = IntruMix::of(m_mode, n, m_random);
    const auto roles = IntruRound::deal(m_mix, n, m_random);
    for (int i = 0; i < n; ++i) {
        Seat &seat = m_seats[i];
        seat.role = roles[i];
        switch (seat.role) {
        case IntruRole::civil: seat.word = m_civil; break;
        case IntruRole::intrus: seat.word = m_intrus; break;
        // This role plays without a word, so the word is empty here and clue() passes it on that
        // way.
        case IntruRole::fantome: seat.word.reset(); break;
        }
        seat.alive = true;
        seat.roleShown = false;
        seat.gain = 0;
        seat.vote.reset();
    }
    m_cycle = 1;
    m_clues.clear();
    m_result.reset();
    // The first speaker moves one seat on at every round.
    m_starter = (m_round - 1) % n;
    m_eliminated.reset();
    m_guess.reset();
    moveTo(Phase::dealing);
    event(QStringLiteral("deal"));
    broadcast();
    later(DealMs, [this] { openCycle(); });
}

// Clears the last cycle's vote, verdict and guess but keeps m_clues, so clues from earlier cycles
// of the round still count as said. giveTurn(0) reads the first entry of m_order, which therefore
// must not be empty.
void IntruReferee::openCycle()
{
    QList<IntruRole> roles;
    QList<bool> alive;
    for (const Seat &seat : m_seats) {
        roles.append(seat.role);
        alive.append(seat.alive);
    }
    m_order = IntruRound::speakingOrder(m_starter, roles, alive);
    m_eliminated.reset();
    m_guess.reset();
    m_candidates.reset();
    m_voteOrder.clear();
    for (Seat &seat : m_seats)
        seat.vote.reset();
    giveTurn(0);
}

void IntruReferee::giveTurn(int turn)
{
    m_turn = turn;
    // Called for every turn although the phase may not change: the new step number is what retires
    // the previous speaker's timer.
    moveTo(Phase::clues);
    const int seat = m_order.at(turn);
    event(QStringLiteral("turn"), seat);
    // When the time runs out, the turn is recorded as a pass with an empty text.
    runStep(turnMs(), [this, seat] { takeClue(seat, QString(), true); });
    broadcast();
    scheduleBots();
}

void IntruReferee::clue(const QString &userId, const QString &text)
{
    const auto seat = seatOf(userId);
    if (!seat)
        return notice(userId, notSeated);
    if (m_seats[*seat].gone)
        return notice(userId, leftMatch);
    if (m_phase != Phase::clues || speaker() != *seat)
        return notice(userId, notYourTurn);
    const QString clue = text.trimmed();
    // A refused clue changes nothing: the turn and its timer run on, and the player may try again
    // until the deadline.
    if (const auto problem = IntruText::clueProblem(clue, m_seats[*seat].word, said()))
        return notice(userId, *problem);
    takeClue(*seat, clue, false);
}

void IntruReferee::takeClue(int seat, const QString &text, bool pass)
{
    if (m_phase != Phase::clues || speaker() != seat)
        return;
    m_clues.append({seat, text, m_cycle, pass});
    if (pass)
        event(QStringLiteral("pass"), seat);
    else
        event(QStringLiteral("clue"), seat, {{QStringLiteral("text"), text}});
    // With four speakers, turns 0 to 2 hand over to the next one and turn 3 opens the vote.
    if (m_turn + 1 < m_order.size())
        giveTurn(m_turn + 1);
    else
        openVote(std::nullopt);
}

// Without candidates this is the cycle's first vote; with them it is the run-off, and canVoteFor()
// accepts those seats only. Votes are wiped so that none from the first vote is counted twice.
void IntruReferee::openVote(std::optional<QList<int>> candidates)
{
    moveTo(Phase::vote);
    m_candidates = std::move(candidates);
    m_voteOrder.clear();
    for (Seat &seat : m_seats)
        seat.vote.reset();
    runStep(turnMs(), [this] { count(); });
    broadcast();
    scheduleBots();
}

void IntruReferee::vote(const QString &userId, qint64 target)
{
    const auto seat = seatOf(userId);
    if (!seat)
        return notice(userId, notSeated);
    if (m_seats[*seat].gone)
        return notice(userId, leftMatch);
    if (m_phase != Phase::vote || !m_seats[*seat].alive)
        return notice(userId, notVoting);
    // The range is tested on the 64-bit value before it is narrowed: 4294967297 would otherwise
    // become seat 1. It also keeps canVoteFor() from indexing outside m_seats.
    if (target < 0 || target >= m_seats.size() || !canVoteFor(*seat, int(target)))
        return notice(userId, badVote);
    takeVote(*seat, int(target));
}

void IntruReferee::takeVote(int seat, int target)
{
    if (m_phase != Phase::vote || !canVoteFor(seat, target))
        return;
    m_seats[seat].vote = target;
    // A player may change their vote until the count; the seat then moves to the end of the order
    // instead of appearing twice.
    m_voteOrder.removeAll(seat);
    m_voteOrder.append(seat);
    event(QStringLiteral("vote"), seat);
    const auto all = voters();
    // The last missing vote closes the ballot early; otherwise the step's timer calls count() with
    // whatever votes are in.
    if (std::all_of(all.cbegin(), all.cend(), [this](int v) { return m_seats[v].vote.has_value(); }))
        count();
    else
        broadcast();
}

// Seats that did not vote are left out of the tally. Votes of 2, 2 and 1 give two leaders and a
// run-off; if the run-off ties as well, or nobody votes, no one is eliminated.
void IntruReferee::count()
{
    QHash<int, int> tally;
    for (const int voter : voters()) {
        if (const auto to = m_seats[voter].vote)
            tally[*to] += 1;
    }
    int top = 0;
    for (const int votes : std::as_const(tally))
        top = std::max(top, votes);
    QList<int> leaders;
    for (int i = 0; i < m_seats.size(); ++i) {
        // Without the test on top, a ballot with no votes would make every seat a leader at 0 and
        // start a run-off.
        if (top > 0 && tally.value(i) == top)
            leaders.append(i);
    }
    // m_candidates is set only during a run-off, so a cycle has at most one.
    if (leaders.size() > 1 && !m_candidates) {
        // A first tie: the table votes again between the tied seats only.
        event(QStringLiteral("revote"));
        openVote(leaders);
        return;
    }
    moveTo(Phase::reveal);
    if (leaders.size() == 1) {
        const int out = leaders.first();
        m_seats[out].alive = false;
        m_seats[out].roleShown = true;
        m_eliminated = Elimination{out, top};
        event(QStringLiteral("eliminate"), out);
    } else {
        m_eliminated.reset();
        event(QStringLiteral("spared"));
    }
    broadcast();
    later(VerdictMs, [this] { afterVerdict(); });
}

// An eliminated seat gets a last guess only if its role and the match rules grant one; a spared
// table goes straight on to the win check.
void IntruReferee::afterVerdict()
{
    const QStringList rules = m_setup.settings.rules.value_or(QStringList());
    if (!m_eliminated || !IntruRound::guesses(m_seats[m_eliminated->seat].role, rules)) {
        checkAndContinue();
        return;
    }
    const int seat = m_eliminated->seat;
    m_guess = Guess{seat, std::nullopt, std::nullopt};
    moveTo(Phase::guess);
    runStep(GuessMs, [this, seat] { takeGuess(seat, QString()); });
    broadcast();
    scheduleBots();
}

void IntruReferee::guess(const QString &userId, const QString &text)
{
    const auto seat = seatOf(userId);
    if (!seat)
        return notice(userId, notSeated);
    if (m_seats[*seat].gone)
        return notice(userId, leftMatch);
    // The phase stays at guess while the verdict is shown, so a text already present is what
    // refuses a second answer.
    if (m_phase != Phase::guess || !m_guess || m_guess->seat != *seat || m_guess->text)
        return notice(userId, notGuessing);
    takeGuess(*seat, text.trimmed());
}

void IntruReferee::takeGuess(int seat, const QString &text)
{
    if (m_phase != Phase::guess || !m_guess || m_guess->seat != seat || m_guess->text)
        return;
    // An empty text, which is also what the timeout sends, counts as wrong without being compared.
    const bool right = !text.isEmpty() && IntruText::isRightGuess(text, m_civil);
    m_guess->text = text;
    m_guess->right = right;
    // Same phase, new step: this cancels the answer timer and clears the deadline while the
    // verdict is on screen.
    moveTo(Phase::guess);
    event(QStringLiteral("guess"), seat, {{QStringLiteral("right"), right}});
    broadcast();
    later(VerdictMs, [this, seat, right] {
        if (!right) {
            checkAndContinue();
            return;
        }
        const bool fantome = m_seats[seat].role == IntruRole::fantome;
        // A right guess wins the round for the guesser's side even though that seat has just been
        // eliminated.
        endRound(fantome ? IntruTeam::fantome : IntruTeam::intrus, QStringLiteral("guess"), seat);
    });
}

// Only seats still alive are counted. Without a winner, the next cycle begins with the same words
// and roles.
void IntruReferee::checkAndContinue()
{
    int civils = 0;
    int others = 0;
    for (const Seat &seat : m_seats) {
        if (seat.alive)
            ++(seat.role == IntruRole::civil ? civils : others);
    }
    if (const auto team = IntruRound::winner(civils, others)) {
        endRound(*team, *team == IntruTeam::civils ? QStringLiteral("vote") : QStringLiteral("survie"), std::nullopt);
        return;
    }
    ++m_cycle;
    QList<bool> alive;
    for (const Seat &seat : m_seats)
        alive.append(seat.alive);
    m_starter = IntruRound::nextStarter(m_starter, alive);
    openCycle();
}

void IntruReferee::endRound(IntruTeam team, const QString &by, std::optional<int> guesser)
{
    for (int i = 0; i < m_seats.size(); ++i) {
        Seat &seat = m_seats[i];
        // An empty guesser equals no seat, so a round not won by a guess marks nobody as the
        // guesser.
        seat.gain = IntruRound::gain(seat.role, seat.alive, team, guesser == i);
        if (seat.gain != 0)
            ++seat.wins;
        seat.score += seat.gain;
        seat.roleShown = true;
    }
    m_result = Result{team, by};
    moveTo(Phase::roundOver);
    event(QStringLiteral("roundOver"), std::nullopt, {{QStringLiteral("winner"), rawValue(team)}});
    broadcast();
    later(RoundOverMs, [this] { nextRound(); });
}

void IntruReferee::nextRound()
{
    // m_round is 1-based: in a match of three rounds, the third fails this test and leads to
    // finish().
    if (m_round < roundCount()) {
        ++m_round;
        deal();
        return;
    }
    finish();
}

void IntruReferee::finish()
{
    QList<int> order;
    for (int i = 0; i < m_seats.size(); ++i)
        order.append(i);
    // The sort is stable, so players whom ranksBefore() does not separate keep their seat order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return IntruRound::ranksBefore(m_seats[a].score, m_seats[a].wins, m_seats[b].score, m_seats[b].wins);
    });
    QList<Standing> standings;
    for (const int i : order) {
        const Seat &seat = m_seats[i];
        // The rank is the list's size before the append, plus one; tied players therefore still
        // get different ranks.
        standings.append({seat.who.userId, seat.who.isBot, seat.score, seat.wins, int(standings.size()) + 1});
        m_ranking.append(seat.who.userId);
    }
    // Credited before the last broadcast, so the XP is already stored when that frame is built.
    m_xp = m_credit(standings);
    moveTo(Phase::matchOver);
    broadcast();
    emit finished();
}

void IntruReferee::react(const QString &userId, const QString &reaction, std::optional<qint64> to)
{
    const auto seat = seatOf(userId);
    if (!seat)
        return notice(userId, notSeated);
    if (m_seats[*seat].gone)
        return notice(userId, leftMatch);
    if (reaction != IntruReaction::slap && !IntruReaction::item(reaction))
        return notice(userId, unknownReaction);
    if (to && (*to < 0 || *to >= m_seats.size()))
        return notice(userId, badTarget);
    // Asked last, so an unknown reaction or a bad target does not use up the player's allowance.
    if (!m_reactions.allow(*seat))
        return notice(userId, tooManyReactions);
    QJsonObject out{{QStringLiteral("kind"), QStringLiteral("reaction")},
                    {QStringLiteral("matchId"), m_setup.matchId},
                    {QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                    {QStringLiteral("from"), *seat},
                    {QStringLiteral("reaction"), reaction}};
    if (to)
        out.insert(QStringLiteral("to"), *to);
    for (const Seat &s : std::as_const(m_seats)) {
        if (!s.played())
            m_send(s.who.userId, out);
    }
}

bool IntruReferee::leave(const QString &userId)
{
    const auto seat = seatOf(userId);
    if (!seat || m_seats[*seat].gone || m_phase == Phase::matchOver)
        return false;
    // Only the flag changes: the seat keeps its role, score and vote, and voters() still counts it
    // while alive. The current step and its timer go on, and scheduleBots() is called at once
    // because the table may be waiting for this very seat.
    m_seats[*seat].gone = true;
    broadcast();
    scheduleBots();
    return true;
}

void IntruReferee::sync(const QString &userId)
{
    const auto seat = seatOf(userId);
    if (!seat)
        return;
    ++m_seq;
    m_send(userId, stateFor(*seat, QJsonArray()));
}

void IntruReferee::moveTo(Phase phase)
{
    m_phase = phase;
    // Timers set by later() keep no handle to cancel, so the new number is what makes them do
    // nothing.
    ++m_step;
    m_timer.cancel();
    m_deadline = -1;
}

void IntruReferee::runStep(qint64 ms, std::function<void()> then)
{
    // Must follow moveTo(), which would cancel this timer and reset the deadline.
    m_deadline = m_clock.elapsed() + ms;
    m_timer.cancel();
    m_timer = m_clock.after(ms, [this, step = m_step, then = std::move(then)] {
        if (step == m_step)
            then();
    }, this);
}

// For pauses that no player has to act in: unlike runStep(), it sets no deadline.
void IntruReferee::later(qint64 ms, std::function<void()> then)
{
    m_clock.after(ms, [this, step = m_step, then = std::move(then)] {
        if (step == m_step)
            then();
    }, this);
}

std::optional<int> IntruReferee::seatOf(const QString &userId) const
{
    for (int i = 0; i < m_seats.size(); ++i) {
        // Bots are skipped, so an intent can never act for a bot's seat.
        if (!m_seats[i].who.isBot && m_seats[i].who.userId == userId)
            return i;
    }
    return std::nullopt;
}

std::optional<int> IntruReferee::speaker() const
{
    if (m_phase == Phase::clues && m_turn >= 0 && m_turn < m_order.size())
        return m_order[m_turn];
    return std::nullopt;
}

QList<int> IntruReferee::voters() const
{
    QList<int> out;
    for (int i = 0; i < m_seats.size(); ++i) {
        if (m_seats[i].alive)
            out.append(i);
    }
    return out;
}

// The candidates limit who can be voted for, not who votes: in a run-off between two seats, each
// of them can only choose the other.
bool IntruReferee::canVoteFor(int voter, int target) const
{
    return m_seats[voter].alive && target != voter && m_seats[target].alive
        && (!m_candidates || m_candidates->contains(target));
}

QStringList IntruReferee::said() const
{
    QStringList out;
    for (const Clue &clue : m_clues) {
        if (!clue.pass)
            out.append(clue.text);
    }
    return out;
}

bool IntruReferee::rule(const QString &id) const
{
    return m_setup.settings.rules.value_or(QStringList()).contains(id);
}

int IntruReferee::roundCount() const
{
    return m_setup.settings.rounds > 0 ? m_setup.settings.rounds : defaultRounds;
}

qint64 IntruReferee::turnMs() const
{
    // Widened to 64 bits before the multiplication, so a large setting cannot overflow an int;
    // zero or less gives the default of 25 s.
    return m_setup.settings.seconds > 0 ? qint64(m_setup.settings.seconds) * 1000 : defaultTurnMs;
}

} // namespace velmorra::server
