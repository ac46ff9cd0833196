/*
 * Keeps the state of a quiz match and the steps that offline and online play share: the open
 * question, the local player's locked choice, the outcome and the rank. The presence of a match id
 * fixes the mode for the engine's whole life. Offline an answer is recorded at once; online it is
 * sent and just marked, leaving correctness and points to the server's events.
 */
#include "quiz/QuizEngine.h"

#include "core/Haptics.h"
#include "quiz/QuizDraw.h"
#include "quiz/QuizEvent.h"

#include <algorithm>

namespace velmorra {

namespace {

// The most questions a match can ask: the quiz's largest round choice.
qint64 largestRoundCount()
{
    const auto choices = GameMode::named(QStringLiteral("quizrush")).roundChoices();
    return choices.isEmpty() ? 0 : *std::max_element(choices.begin(), choices.end());
}

} // namespace

// A match id in a config that is not online is dropped, since m_matchID decides the mode. Rounds
// are held between 0 and what the draw can supply: 20 asked of a capacity of 12 gives 12.
// m_remaining reads m_roundTime, which must stay declared before it.
QuizEngine::QuizEngine(const MatchConfig &config, Clock &clock, Haptics &haptics, QuizDraw &draw,
                       QRandomGenerator &random, QObject *parent)
    : QObject(parent),
      m_clock(clock),
      m_haptics(haptics),
      m_draw(draw),
      m_random(random),
      m_roundTime(double(config.settings.seconds)),
      m_names(config.players),
      m_matchID(config.isOnline ? config.matchID : std::nullopt),
      m_ids(config.playerIDs),
      m_theme(config.settings.theme),
      m_difficulty(config.settings.difficulty),
      m_maxRounds(largestRoundCount()),
      m_roundsPerMatch(qMin<qint64>(qMax(0, config.settings.rounds), draw.capacity())),
      m_remaining(m_roundTime)
{
    for (const auto &name : m_names)
        m_players.append(QuizPlayer{name});
}

std::optional<QuizQuestion> QuizEngine::question() const
{
    if (isOnline())
        return m_current;
    if (m_opened && m_index >= 0 && m_index < m_questions.size())
        return m_questions.at(m_index);
    return std::nullopt;
}

std::optional<QuizPlayer> QuizEngine::you() const
{
    for (const auto &player : m_players) {
        if (player.id == localPlayer)
            return player;
    }
    return std::nullopt;
}

int QuizEngine::yourRank() const
{
    // Sorts a copy, because seats are known by their position in m_players. With 300 points each
    // in seats 0 and 1, the player in seat 1 ranks 2 if nobody has more.
    auto order = m_players;
    std::stable_sort(order.begin(), order.end(),
                     [](const QuizPlayer &a, const QuizPlayer &b) { return a.score > b.score; });
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (order.at(i).id == localPlayer)
            return int(i) + 1;
    }
    return 1;
}

void QuizEngine::answer(int choice)
{
    const auto open = question();
    if (m_phase != Phase::asking || m_selected || !open)
        return;
    // An answer that cannot go (the socket down or opening) is not shown as
    // given: the person answers again once the connection is back.
    if (isOnline() && m_send && !m_send(quizAnswerFrame(*m_matchID, m_index, choice))) {
        m_haptics.feedback(Feedback::notificationError);
        return;
    }
    setSelected(choice);
    const qsizetype me = localSeat();
    if (isOnline()) {
        if (me >= 0) {
            // No score or gain yet: whether the choice is right comes from the server.
            m_players[me].answered = true;
            emit playersChanged();
        }
    } else {
        // Passes the time left at the moment of the answer, since offline scoring goes by speed.
        record(me, choice, m_remaining, *open);
    }
    m_haptics.feedback(Feedback::selection);
}

void QuizEngine::settle(bool correct)
{
    // Fills up with empty slots to the match length, so a result lands at its own question's index
    // even when earlier ones were not settled: in a match of 5, settling index 2 first leaves
    // slots 0, 1, 3 and 4 empty.
    while (m_results.size() < m_roundsPerMatch)
        m_results.append(std::nullopt);
    if (m_index >= 0 && m_index < m_results.size())
        m_results[m_index] = correct;
    m_streak = correct ? m_streak + 1 : 0;
    emit outcomeChanged();
}

// The local player's outcome of a revealed question, with its feedback.
void QuizEngine::countCorrect(bool correct)
{
    settle(correct);
    if (correct) {
        ++m_correctCount;
        // settle has already signalled with the old count, so the new one needs its own signal.
        emit outcomeChanged();
    }
    m_haptics.feedback(correct ? Feedback::notificationSuccess : Feedback::notificationError);
}

void QuizEngine::playEndFeedback()
{
    m_haptics.feedback(yourRank() == 1 ? Feedback::notificationSuccess : Feedback::notificationWarning);
}

void QuizEngine::clearAnswers()
{
    // Scores stay; just the marks of the last question go.
    for (auto &player : m_players) {
        player.answered = false;
        player.gain.reset();
        player.wasCorrect.reset();
    }
    emit playersChanged();
}

qsizetype QuizEngine::localSeat() const
{
    for (qsizetype i = 0; i < m_players.size(); ++i) {
        if (m_players.at(i).id == localPlayer)
            return i;
    }
    return -1;
}

void QuizEngine::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

void QuizEngine::setRemaining(double seconds)
{
    if (m_remaining == seconds)
        return;
    m_remaining = seconds;
    emit remainingChanged();
}

void QuizEngine::setSelected(std::optional<int> choice)
{
    if (m_selected == choice)
        return;
    m_selected = choice;
    emit selectedChanged();
}

QVariantList QuizEngine::resultsValue() const
{
    QVariantList out;
    // An empty QVariant marks a question not yet settled, distinct from false for a wrong one.
    for (const auto &slot : m_results)
        out.append(slot ? QVariant(*slot) : QVariant());
    return out;
}

QVariant QuizEngine::questionValue() const
{
    const auto open = question();
    return open ? QVariant::fromValue(*open) : QVariant();
}

QVariant QuizEngine::youValue() const
{
    const auto me = you();
    return me ? QVariant::fromValue(*me) : QVariant();
}

} // namespace velmorra
