/*
 * Runs a one-phone party as a state machine whose current step tells the screens what to show.
 * Each seat goes through pass and look, then the table goes through clues, debate and vote, which
 * leads to spared or eliminated; an elimination may add guessPass, guess and guessResult. Those
 * branches meet in checkAndContinue, which ends the round or opens another clue cycle. Operations
 * first test the step and return silently on a mismatch, then change it through moveTo, which
 * emits changed; other fields must be written before that call so that listeners read a consistent
 * state.
 */
#include "intru/IntruPartyGame.h"

#include "core/Clock.h"
#include "core/Haptics.h"
#include "games/IntruCatalog.h"
#include "intru/IntruRound.h"
#include "intru/IntruText.h"

#include <QRandomGenerator>

#include <algorithm>

namespace velmorra {

namespace {
const IntruAnimation stepSpring = IntruAnimation::spring(0.5, 0.85);
const IntruAnimation verdictSpring = IntruAnimation::spring(0.45, 0.7);
} // namespace

// A table that is too small gives null, so callers must check the result. The constructor is
// private, which is why plain new is used here: std::make_unique could not reach it.
std::unique_ptr<IntruPartyGame> IntruPartyGame::create(const QStringList &names, const Settings &settings,
                                                       Services services)
{
    if (names.size() < minPlayers)
        return nullptr;
    return std::unique_ptr<IntruPartyGame>(new IntruPartyGame(names, settings, std::move(services)));
}

IntruPartyGame::IntruPartyGame(const QStringList &names, const Settings &settings, Services services)
    : m_settings(settings), m_services(std::move(services))
{
    for (int i = 0; i < names.size(); ++i) {
        Player player;
        player.id = i;
        player.name = names[i];
        m_players.append(player);
    }
    deal();
}

void IntruPartyGame::moveTo(const Step &step, IntruAnimation animation)
{
    m_step = step;
    m_animation = animation;
    emit changed();
}

// Words are drawn before roles because each role is given its word in the loop. Scores and wins
// are left alone so they carry over from round to round; only the gain is cleared. The starter
// wraps around the table: with four players, round 5 gives (5 - 1) % 4 = seat 0. The step is set
// directly, without emitting changed, so a caller that already has listeners must notify them
// itself.
void IntruPartyGame::deal()
{
    const IntruDraw draw = IntruWords::draw(m_settings.theme, m_services.defaults, m_services.random, m_services.pairs);
    m_civilWord = draw.civil;
    m_intrusWord = draw.intrus;
    m_pairTheme = IntruTheme::named(draw.theme).title;

    const int n = int(m_players.size());
    m_mix = IntruMix::of(IntruMode::named(m_settings.mode).id, n, m_services.random);

    const QList<IntruRole> roles = IntruRound::deal(m_mix, n, m_services.random);

    for (int i = 0; i < n; ++i) {
        Player &player = m_players[i];
        player.role = roles[i];
        switch (player.role) {
        case IntruRole::civil: player.word = m_civilWord; break;
        case IntruRole::intrus: player.word = m_intrusWord; break;
        case IntruRole::fantome: player.word.reset(); break;
        }
        player.alive = true;
        player.gain = 0;
    }
    m_cycle = 1;
    m_winner.reset();
    // The first speaker moves one seat on at every round.
    m_starter = (m_round - 1) % n;
    m_step = Step::of(Step::Kind::pass, 0);
}

QList<IntruPartyPlayer> IntruPartyGame::alive() const
{
    QList<Player> out;
    std::copy_if(m_players.cbegin(), m_players.cend(), std::back_inserter(out), [](const Player &p) { return p.alive; });
    return out;
}

// The order is empty until the first clue cycle starts, so the range check gives none during the
// first cards; QML then sees -1.
std::optional<int> IntruPartyGame::speaker() const
{
    if (m_turn >= 0 && m_turn < m_order.size())
        return m_order[m_turn];
    return std::nullopt;
}

std::optional<IntruRole> IntruPartyGame::knownRole(int i) const
{
    if (!validIndex(i))
        return std::nullopt;
    return IntruRound::knownRole(m_players[i].role, m_settings.rules);
}

QString IntruPartyGame::knownRoleText(int i) const
{
    const auto role = knownRole(i);
    return role ? rawValue(*role) : QString();
}

bool IntruPartyGame::guesses(int i) const
{
    if (!validIndex(i))
        return false;
    return IntruRound::guesses(m_players[i].role, m_settings.rules);
}

void IntruPartyGame::show(int i)
{
    if (!at(Step::Kind::pass, i))
        return;
    m_services.haptics.feedback(Feedback::impactMedium);
    moveTo(Step::of(Step::Kind::look, i), stepSpring);
}

void IntruPartyGame::looked(int i)
{
    if (!at(Step::Kind::look, i))
        return;
    // With four players, looked(2) passes the phone to seat 3, while looked(3) finds 4 < 4 false
    // and starts the clues.
    if (i + 1 < m_players.size())
        moveTo(Step::of(Step::Kind::pass, i + 1), stepSpring);
    else
        startCycle(stepSpring);
}

// Builds the role and alive lists in table order, so that position i in both means seat i. The
// order and turn are set before moveTo, since its signal makes the screens read the speaker at
// once.
void IntruPartyGame::startCycle(IntruAnimation animation)
{
    QList<IntruRole> roles;
    QList<bool> alive;
    for (const Player &player : m_players) {
        roles.append(player.role);
        alive.append(player.alive);
    }
    m_order = IntruRound::speakingOrder(m_starter, roles, alive);
    m_turn = 0;
    moveTo(Step::of(Step::Kind::clues), animation);
}

void IntruPartyGame::clueGiven(int seat)
{
    // Naming the speaker keeps a second tap on the same clue from passing
    // the next speaker's turn.
    if (!at(Step::Kind::clues) || speaker() != seat)
        return;
    m_services.haptics.feedback(Feedback::impactLight);
    // Going to the next speaker stays within the clues step, so the animation and signal are
    // issued by hand instead of through moveTo. With three speakers, turns 0 and 1 advance here
    // and turn 2 goes on to the debate.
    if (m_turn + 1 < m_order.size()) {
        ++m_turn;
        m_animation = stepSpring;
        emit changed();
        return;
    }
    // A debate setting of 0 or less means no time limit, and the reset drops any earlier deadline.
    // Only the end time is stored here; the vote opens through startVote.
    if (m_settings.debate >= 1)
        m_debateEnds = m_services.clock.currentDateTime().addSecs(m_settings.debate);
    else
        m_debateEnds.reset();
    moveTo(Step::of(Step::Kind::debate), stepSpring);
}

void IntruPartyGame::startVote()
{
    if (!at(Step::Kind::debate))
        return;
    m_services.haptics.feedback(Feedback::impactMedium);
    m_debateEnds.reset();
    moveTo(Step::of(Step::Kind::vote), stepSpring);
}

void IntruPartyGame::eliminate(int i)
{
    // The index is checked before it is used on the list, and a player already out cannot be
    // eliminated twice.
    if (!at(Step::Kind::vote) || !validIndex(i) || !m_players[i].alive)
        return;
    m_players[i].alive = false;
    m_services.haptics.feedback(Feedback::impactHeavy);
    moveTo(Step::of(Step::Kind::eliminated, i), stepSpring);
}

void IntruPartyGame::spare()
{
    if (!at(Step::Kind::vote))
        return;
    m_services.haptics.feedback(Feedback::notificationWarning);
    moveTo(Step::of(Step::Kind::spared), stepSpring);
}

void IntruPartyGame::afterElimination(int i)
{
    if (!at(Step::Kind::eliminated, i))
        return;
    if (guesses(i))
        moveTo(Step::of(Step::Kind::guessPass, i), stepSpring);
    else
        checkAndContinue();
}

void IntruPartyGame::openGuess(int i)
{
    if (!at(Step::Kind::guessPass, i))
        return;
    moveTo(Step::of(Step::Kind::guess, i), stepSpring);
}

void IntruPartyGame::submitGuess(int i, const QString &text)
{
    if (!at(Step::Kind::guess, i))
        return;
    // The guess is judged once, here, and the verdict is kept in the step along with the typed
    // text; resolveGuess later compares against it.
    const bool right = IntruText::isRightGuess(text, m_civilWord);
    m_services.haptics.feedback(right ? Feedback::notificationSuccess : Feedback::notificationError);
    moveTo({Step::Kind::guessResult, i, text, right}, verdictSpring);
}

void IntruPartyGame::resolveGuess(int i, bool right)
{
    // The verdict shown is the engine's own: a caller's differing one is ignored.
    if (m_step.kind != Step::Kind::guessResult || m_step.player != i || m_step.right != right)
        return;
    // A right guess ends the round at once, whatever the number of players left, and credits the
    // guesser's own team. A wrong one goes through the same win check as a plain elimination.
    if (right)
        endRound(m_players[i].role == IntruRole::fantome ? IntruTeam::fantome : IntruTeam::intrus, i);
    else
        checkAndContinue();
}

void IntruPartyGame::nextCycle()
{
    if (!at(Step::Kind::spared))
        return;
    checkAndContinue();
}

// Counts the living on each side, with intrus and fantome together as non-civils: two civils, one
// intrus and one fantome alive give 2 and 2. The winner test must come before the cycle is
// advanced, so that a finished round keeps the number of its last cycle.
void IntruPartyGame::checkAndContinue()
{
    int nonCivils = 0;
    int civils = 0;
    for (const Player &player : m_players) {
        if (player.alive)
            ++(player.role == IntruRole::civil ? civils : nonCivils);
    }
    if (const auto team = IntruRound::winner(civils, nonCivils)) {
        endRound(*team, std::nullopt);
        return;
    }
    ++m_cycle;
    QList<bool> alive;
    for (const Player &player : m_players)
        alive.append(player.alive);
    // The next starter is worked out from the previous one and the players still alive, so the
    // eliminations must already be recorded.
    m_starter = IntruRound::nextStarter(m_starter, alive);
    startCycle(stepSpring);
}

} // namespace velmorra
