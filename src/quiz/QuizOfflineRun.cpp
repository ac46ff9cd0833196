// The offline match: questions drawn from the bank, bots, speed scoring.
#include "quiz/QuizEngine.h"

#include "quiz/QuizBots.h"
#include "quiz/QuizDraw.h"
#include "quiz/QuizScoring.h"

namespace velmorra {

// Ignored on an online engine, whose questions come in through apply(), and while a run is under
// way. Once finishRun() or stop() has cleared m_running, a new call plays a fresh match.
void QuizEngine::start()
{
    if (isOnline() || m_running)
        return;
    m_running = true;
    reset();
    // The first question waits for the end of the pause: nothing is shown or
    // answered before it opens.
    m_step = m_clock.after(startDelayMs, [this] { playQuestion(0); }, this);
}

// Scores, phase and questions stay as they are; the next start() resets them.
void QuizEngine::stop()
{
    m_step.cancel();
    m_running = false;
    m_countdown.cancel();
}

void QuizEngine::reset()
{
    m_questions = m_draw.draw(m_theme, m_difficulty, m_roundsPerMatch);
    m_players.clear();
    for (const auto &name : m_names)
        m_players.append(QuizPlayer{name});
    m_opened = false;
    m_index = 0;
    m_correctCount = 0;
    m_streak = 0;
    // One empty slot per round, sized by m_roundsPerMatch and not by the drawn list.
    m_results = QList<std::optional<bool>>(m_roundsPerMatch, std::nullopt);
    setSelected(std::nullopt);
    setPhase(Phase::asking);
    setRemaining(m_roundTime);
    emit playersChanged();
    emit questionChanged();
    emit outcomeChanged();
}

void QuizEngine::playQuestion(qsizetype position)
{
    // A position past the last question ends the match, so an empty draw finishes as soon as the
    // start delay is over.
    if (position >= m_questions.size()) {
        finishRun();
        return;
    }
    beginRound(position);
    scheduleTick();
}

void QuizEngine::scheduleTick()
{
    // m_step takes over the handle of each newly scheduled step, which lets stop() cancel the run
    // at whatever point it is.
    m_step = m_clock.after(tickMs, [this] { tick(); }, this);
}

// Ticks count fixed steps, so the question's time is the number of ticks
// times the step, whatever the event loop's latency.
void QuizEngine::tick()
{
    ++m_ticks;
    const double elapsed = double(m_ticks * tickMs) / 1000.0;
    // The subtraction is done in whole milliseconds, so no rounding error builds up. With a 15 s
    // round and a 100 ms step, tick 25 gives 15000 - 2500 = 12500, shown as 12.5.
    setRemaining(qMax(0.0, double(qint64(m_roundTime * 1000) - m_ticks * tickMs) / 1000.0));
    if (const auto open = question()) {
        // A move that is due comes up again on later ticks; record() skips seats that have
        // answered, so it counts once.
        for (const auto &move : std::as_const(m_botPlan)) {
            if (move.at > elapsed)
                continue;
            // A bot scores on its planned time, not on the tick that sees it.
            record(move.seat, move.choice, m_roundTime - move.at, *open);
        }
    }
    const bool everyone = std::all_of(m_players.cbegin(), m_players.cend(),
                                      [](const QuizPlayer &p) { return p.answered; });
    if (m_remaining <= 0 || everyone) {
        reveal();
        const qsizetype next = m_index + 1;
        m_step = m_clock.after(revealPauseMs, [this, next] { playQuestion(next); }, this);
        return;
    }
    scheduleTick();
}

void QuizEngine::finishRun()
{
    // Cleared before the phase changes, so code reacting to the end can already start a new run.
    m_running = false;
    setPhase(Phase::finished);
    playEndFeedback();
}

void QuizEngine::beginRound(qsizetype position)
{
    if (position < 0 || position >= m_questions.size())
        return;
    m_opened = true;
    m_index = position;
    m_ticks = 0;
    setRemaining(m_roundTime);
    setSelected(std::nullopt);
    m_pending.clear();
    clearAnswers();
    QStringList bots;
    QList<qsizetype> seats;
    // Both lists grow together: entry k of the plan belongs to seats[k]. With the local player in
    // seat 0 and two bots, seats is {1, 2} and the first planned move goes to seat 1.
    for (qsizetype i = 0; i < m_players.size(); ++i) {
        if (m_players.at(i).id != localPlayer) {
            bots.append(m_players.at(i).id);
            seats.append(i);
        }
    }
    const auto plan = QuizBots::plan(bots, m_questions.at(position), m_roundTime, m_random);
    m_botPlan.clear();
    for (qsizetype i = 0; i < plan.size(); ++i)
        m_botPlan.append({seats.at(i), plan.at(i).at, plan.at(i).choice});
    emit questionChanged();
    setPhase(Phase::asking);
}

// The first answer of a seat stands. Its gain waits in m_pending until reveal(), so until then
// players only show that they answered.
void QuizEngine::record(qsizetype seat, int choice, double secondsLeft, const QuizQuestion &question)
{
    if (seat < 0 || seat >= m_players.size() || m_players.at(seat).answered)
        return;
    const bool correct = choice == question.answer;
    // With a 20 s round, a right answer with 15 s left gains 500 + 15 * 500 / 20 = 875.
    m_pending.insert(seat, {QuizScoring::gain(correct, secondsLeft, m_roundTime), correct});
    m_players[seat].answered = true;
    emit playersChanged();
}

void QuizEngine::reveal()
{
    // The gains below are added to the scores, so a second pass for the same question would count
    // them twice.
    if (m_phase != Phase::asking)
        return;
    for (qsizetype i = 0; i < m_players.size(); ++i) {
        // A seat that never answered has no entry and is settled as wrong with no gain.
        const auto r = m_pending.value(i, Pending{0, false});
        auto &player = m_players[i];
        player.gain = r.gain;
        player.wasCorrect = r.correct;
        player.score += r.gain;
    }
    emit playersChanged();
    setPhase(Phase::revealed);
    countCorrect(m_pending.value(localSeat(), Pending{0, false}).correct);
}

} // namespace velmorra
