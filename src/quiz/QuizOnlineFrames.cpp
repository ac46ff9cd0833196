// The online match: the server's events mirrored, the display countdown.
#include "quiz/QuizEngine.h"

#include "quiz/QuizBank.h"
#include "quiz/QuizEvent.h"

namespace velmorra {

// Frames that do not decode and kinds not listed here are dropped without touching the match. myID
// is the local player's server id, needed to find their own row in the results and the XP.
void QuizEngine::apply(const QByteArray &frame, const QString &myID)
{
    const auto event = QuizEvent::decode(frame);
    if (!event)
        return;
    if (event->kind == QLatin1String("question"))
        applyQuestion(*event);
    else if (event->kind == QLatin1String("answered"))
        applyAnswered(*event);
    else if (event->kind == QLatin1String("reveal"))
        applyReveal(*event, myID);
    else if (event->kind == QLatin1String("finished"))
        applyFinished(*event, myID);
}

// A question index is opened once: a repeated "question" (a resync, a
// replayed buffer) would unlock a second answer and reopen a revealed one.
void QuizEngine::applyQuestion(const QuizEvent &event)
{
    // All checks come before the first change, so a rejected question leaves the current one
    // running.
    if (!event.index || !event.text || !event.choices)
        return;
    if (event.choices->size() > QuizBank::maxChoices || m_asked.contains(*event.index))
        return;
    m_asked.insert(*event.index);
    // The right answer is unknown until the reveal, hence -1.
    m_current = QuizQuestion{QUuid::createUuid(), event.category.value_or(QString()), *event.text,
                             *event.choices, -1};
    if (event.total) {
        // Bounded: the progress bar lays out one segment per question.
        const qint64 total = qBound<qint64>(0, *event.total, m_maxRounds);
        if (total != m_roundsPerMatch) {
            m_roundsPerMatch = total;
            emit roundsPerMatchChanged();
        }
    }
    setSelected(std::nullopt);
    clearAnswers();
    m_index = *event.index;
    emit questionChanged();
    setPhase(Phase::asking);
    // A question sent without its own duration falls back to the match's round time.
    countdown(event.seconds.value_or(m_roundTime));
}

void QuizEngine::applyAnswered(const QuizEvent &event)
{
    if (!event.userId)
        return;
    auto *player = seatOf(*event.userId);
    // An unknown user or a repeated event changes nothing and emits nothing.
    if (!player || player->answered)
        return;
    player->answered = true;
    emit playersChanged();
}

// A question is revealed once, and only one that was asked, so the local
// counts never exceed the questions of the match.
void QuizEngine::applyReveal(const QuizEvent &event, const QString &myID)
{
    if (!m_asked.contains(m_index) || m_revealed.contains(m_index))
        return;
    m_revealed.insert(m_index);
    m_countdown.cancel();
    setRemaining(0);
    // The index must fall inside the choices, 0 to 3 for four of them; otherwise the question
    // keeps its -1 and the scores below are still applied.
    if (m_current && event.answer && *event.answer >= 0 && *event.answer < m_current->choices.size()) {
        m_current = QuizQuestion{QUuid::createUuid(), m_current->category, m_current->text,
                                 m_current->choices, *event.answer};
        emit questionChanged();
    }
    // Stays false when the results are absent or hold no row for myID, so the question then counts
    // as not answered correctly.
    bool mine = false;
    if (event.results) {
        bool mineFound = false;
        for (const auto &result : *event.results) {
            // The first row for myID decides, but the loop goes on because the other rows still
            // have to update their seats.
            if (!mineFound && result.userId == myID) {
                mine = result.correct;
                mineFound = true;
            }
            if (auto *player = seatOf(result.userId)) {
                player->gain = result.gain;
                player->wasCorrect = result.correct;
                // The server sends the running total, so it replaces the score, where the offline
                // reveal() adds the gain.
                player->score = result.score;
            }
        }
        emit playersChanged();
    }
    setPhase(Phase::revealed);
    countCorrect(mine);
}

// Without a ranking, the scores from the last reveal stand.
void QuizEngine::applyFinished(const QuizEvent &event, const QString &myID)
{
    m_countdown.cancel();
    if (event.ranking) {
        for (const auto &rank : *event.ranking) {
            if (auto *player = seatOf(rank.userId))
                player->score = rank.score;
        }
        emit playersChanged();
    }
    // An XP of 0 and no XP at all are kept apart: only the latter leaves the optional empty.
    std::optional<int> xp;
    if (event.xp && event.xp->contains(myID))
        xp = int(event.xp->value(myID));
    // Settled before the phase changes, because QuizScreen reads serverXP() in reaction to the
    // finished phase.
    if (xp != m_serverXP) {
        m_serverXP = xp;
        emit serverXPChanged();
    }
    setPhase(Phase::finished);
    playEndFeedback();
}

// Measured on the monotonic clock: shown only, the server's "reveal" ends the
// question.
void QuizEngine::countdown(double seconds)
{
    // A new question may open while the previous countdown still runs; two timers would both write
    // the remaining time.
    m_countdown.cancel();
    setRemaining(seconds);
    m_countdownFrom = seconds;
    m_countdownStart = m_clock.elapsed();
    m_countdown = m_clock.after(tickMs, [this] { countdownTick(); }, this);
}

void QuizEngine::countdownTick()
{
    // Computed from the start time and not by adding up ticks, so late ticks cause no drift: from
    // 20 s, 7500 ms later, 12.5 remain. At 0 the timer is simply not renewed.
    const double spent = double(m_clock.elapsed() - m_countdownStart) / 1000.0;
    setRemaining(qMax(0.0, m_countdownFrom - spent));
    if (m_remaining > 0)
        m_countdown = m_clock.after(tickMs, [this] { countdownTick(); }, this);
}

// m_ids and m_players run in parallel: the position of an id is the position of its seat. The
// result is null for an unknown id or one without a seat, and points into m_players, so it must
// not be kept once that list changes.
QuizPlayer *QuizEngine::seatOf(const QString &userId)
{
    const auto position = m_ids.indexOf(userId);
    if (position < 0 || position >= m_players.size())
        return nullptr;
    return &m_players[position];
}

} // namespace velmorra
