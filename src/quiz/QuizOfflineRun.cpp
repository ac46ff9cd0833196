// The offline match: questions drawn from the bank, bots, speed scoring.
#include "quiz/QuizEngine.h"

#include "quiz/QuizBots.h"
#include "quiz/QuizDraw.h"
#include "quiz/QuizScoring.h"

namespace velmorra {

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
    if (position >= m_questions.size()) {
        finishRun();
        return;
    }
    beginRound(position);
    scheduleTick();
}

void QuizEngine::scheduleTick()
{
    m_step = m_clock.after(tickMs, [this] { tick(); }, this);
}

// Ticks count fixed steps, so the question's time is the number of ticks
// times the step, whatever the event loop's latency.
void QuizEngine::tick()
{
    ++m_ticks;
    const double elapsed = double(m_ticks * tickMs) / 1000.0;
    setRemaining(qMax(0.0, double(qint64(m_roundTime * 1000) - m_ticks * tickMs) / 1000.0));
    if (const auto open = question()) {
        for (const auto &move : std::as_const(m_botPlan)) {
            if (move.at > elapsed)
                continue;
            // A bot scores on its planned time, not on the tick that sees it.
            record(move.id, move.choice, m_roundTime - move.at, *open);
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
    for (const auto &player : std::as_const(m_players)) {
        if (player.id != localPlayer)
            bots.append(player.id);
    }
    m_botPlan = QuizBots::plan(bots, m_questions.at(position), m_roundTime, m_random);
    emit questionChanged();
    setPhase(Phase::asking);
}

void QuizEngine::record(const QString &id, int choice, double secondsLeft, const QuizQuestion &question)
{
    auto *player = playerNamed(id);
    if (!player || player->answered)
        return;
    const bool correct = choice == question.answer;
    m_pending.insert(id, {QuizScoring::gain(correct, secondsLeft, m_roundTime), correct});
    player->answered = true;
    emit playersChanged();
}

void QuizEngine::reveal()
{
    if (m_phase != Phase::asking)
        return;
    for (auto &player : m_players) {
        const auto r = m_pending.value(player.id, Pending{0, false});
        player.gain = r.gain;
        player.wasCorrect = r.correct;
        player.score += r.gain;
    }
    emit playersChanged();
    setPhase(Phase::revealed);
    countCorrect(m_pending.value(localPlayer, Pending{0, false}).correct);
}

} // namespace velmorra
