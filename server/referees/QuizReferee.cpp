/*
 * Runs a quiz as a chain of timers: start waits out the launch delay, ask opens a question, reveal
 * scores it and schedules the next ask, and finish ranks the seats once the questions run out.
 * Bots and people both go through answer, so the same checks hold for them. m_phase and m_index
 * tell which calls still count, and late or repeated ones are turned away.
 */
#include "referees/QuizReferee.h"

#include "quiz/QuizBots.h"
#include "quiz/QuizScoring.h"

#include <QJsonArray>

#include <algorithm>

namespace velmorra::server {

QuizReferee::QuizReferee(Setup setup, Clock &clock, QRandomGenerator &random, Send send, Credit credit,
                         QObject *parent)
    : QObject(parent),
      m_setup(std::move(setup)),
      m_clock(clock),
      m_random(random),
      m_send(std::move(send)),
      m_credit(std::move(credit))
{
}

void QuizReferee::start()
{
    // The phase stays launching during the countdown, so m_index, -1 until the first call, is what
    // stops a second start from setting a second countdown.
    if (m_phase != Phase::launching || m_index >= 0)
        return;
    m_index = 0;
    m_clock.after(LaunchDelayMs, [this] { ask(0); }, this);
}

void QuizReferee::ask(qsizetype index)
{
    // Also covers an empty question list: ask(0) then goes straight to the final ranking.
    if (index >= m_setup.questions.size()) {
        finish();
        return;
    }
    m_index = index;
    m_phase = Phase::asking;
    m_askedAt = m_clock.elapsed();
    m_given.clear();
    toHumans(questionEvent());

    QStringList bots;
    for (const auto &seat : m_setup.seats) {
        if (seat.isBot)
            bots.append(seat.userId);
    }
    // The index travels with each planned move, so one that fires after its question has closed is
    // refused by answer. A move at 2.5 s is set for 2500 ms.
    for (const auto &move : QuizBots::plan(bots, m_setup.questions.at(index), m_setup.seconds, m_random)) {
        m_clock.after(qRound64(move.at * 1000), [this, index, move] { answer(move.id, index, move.choice); },
                      this);
    }
    m_timer = m_clock.after(qRound64(m_setup.seconds * 1000), [this] { reveal(); }, this);
}

bool QuizReferee::answer(const QString &userId, qint64 index, qint64 choice)
{
    if (m_phase != Phase::asking || index != m_index || !isSeated(userId) || m_given.contains(userId))
        return false;
    const auto &question = m_setup.questions.at(m_index);
    if (choice < 0 || choice >= question.choices.size())
        return false;
    // The clock decides, not the reveal timer: if that timer fires late, an answer past the limit
    // is still refused.
    const double left = secondsLeft();
    if (left <= 0)
        return false;
    m_given.insert(userId, Given{choice, left});
    toHumans(answeredEvent(userId));
    // Bot seats count too, so the question closes early only when each seat has answered,
    // connected or not.
    if (m_given.size() == m_setup.seats.size())
        reveal();
    return true;
}

void QuizReferee::reveal()
{
    // Reached from the last answer or from the timer, whichever comes first. Without this check a
    // second call would add the gains again.
    if (m_phase != Phase::asking)
        return;
    m_timer.cancel();
    m_phase = Phase::revealed;
    const auto &question = m_setup.questions.at(m_index);
    QJsonArray results;
    for (const auto &seat : m_setup.seats) {
        const auto given = m_given.constFind(seat.userId);
        const bool correct = given != m_given.cend() && given->choice == question.answer;
        // Points depend on the time left when the answer came, not now: for an answer 5 s into a
        // 20 s question, 15 is passed on. A seat with no answer counts as wrong and gains 0.
        const qint64 gain = correct ? QuizScoring::gain(true, given->secondsLeft, m_setup.seconds) : 0;
        m_scores[seat.userId] += gain;
        if (correct)
            m_correct[seat.userId] += 1;
        results.append(QJsonObject{{QStringLiteral("userId"), seat.userId},
                                   {QStringLiteral("correct"), correct},
                                   {QStringLiteral("gain"), gain},
                                   {QStringLiteral("score"), m_scores.value(seat.userId)}});
    }
    auto reveal = event(QStringLiteral("reveal"));
    reveal.insert(QStringLiteral("index"), qint64(m_index));
    reveal.insert(QStringLiteral("answer"), question.answer);
    reveal.insert(QStringLiteral("results"), results);
    toHumans(reveal);
    const qsizetype next = m_index + 1;
    m_timer = m_clock.after(RevealPauseMs, [this, next] { ask(next); }, this);
}

void QuizReferee::finish()
{
    m_phase = Phase::finished;
    QList<Standing> standings;
    for (const auto &seat : m_setup.seats)
        standings.append({seat.userId, seat.isBot, m_scores.value(seat.userId), m_correct.value(seat.userId)});
    // Seat order settles ties, and no rank is shared: scores of 300, 500 and 300 give ranks 2, 1
    // and 3.
    std::stable_sort(standings.begin(), standings.end(),
                     [](const Standing &a, const Standing &b) { return a.score > b.score; });
    for (qsizetype i = 0; i < standings.size(); ++i)
        standings[i].rank = int(i) + 1;

    // Credited before the event is built, because the event carries the XP that this call returns.
    const auto xp = m_credit(standings);
    QJsonArray ranking;
    for (const auto &standing : standings)
        ranking.append(QJsonObject{{QStringLiteral("userId"), standing.userId},
                                   {QStringLiteral("score"), standing.score}});
    QJsonObject xpByUser;
    for (auto it = xp.cbegin(); it != xp.cend(); ++it)
        xpByUser.insert(it.key(), it.value());
    auto done = event(QStringLiteral("finished"));
    done.insert(QStringLiteral("ranking"), ranking);
    done.insert(QStringLiteral("xp"), xpByUser);
    // Kept so that sync can send the same end again to someone who reconnects later.
    m_finished = done;
    toHumans(done);
    // Comes last, since a listener may drop this referee in response.
    emit finished();
}

void QuizReferee::sync(const QString &userId)
{
    if (!isSeated(userId))
        return;
    switch (m_phase) {
    case Phase::asking: {
        auto question = questionEvent();
        // Replaces the full time set by questionEvent: 12.5 s into a 20 s question, the client
        // gets 7.5. The floor of 0 covers a reveal timer that is late.
        question.insert(QStringLiteral("seconds"), qMax(0.0, secondsLeft()));
        m_send(userId, question);
        // The client forgets its own lock with the question: every answer
        // given so far comes again, its own included.
        for (const auto &seat : m_setup.seats) {
            if (m_given.contains(seat.userId))
                m_send(userId, answeredEvent(seat.userId));
        }
        break;
    }
    case Phase::finished:
        m_send(userId, *m_finished);
        break;
    case Phase::launching:
    case Phase::revealed:
        // Nothing is open: the next question comes on its own, and a second
        // reveal would be counted twice.
        break;
    }
}

double QuizReferee::secondsLeft() const
{
    return m_setup.seconds - double(m_clock.elapsed() - m_askedAt) / 1000.0;
}

QJsonObject QuizReferee::event(const QString &kind) const
{
    return {{QStringLiteral("kind"), kind}, {QStringLiteral("matchId"), m_setup.matchId}};
}

// Without the answer: it is told at the reveal only.
QJsonObject QuizReferee::questionEvent() const
{
    const auto &question = m_setup.questions.at(m_index);
    auto out = event(QStringLiteral("question"));
    out.insert(QStringLiteral("index"), qint64(m_index));
    out.insert(QStringLiteral("total"), qint64(m_setup.questions.size()));
    out.insert(QStringLiteral("category"), question.category);
    out.insert(QStringLiteral("text"), question.text);
    out.insert(QStringLiteral("choices"), QJsonArray::fromStringList(question.choices));
    out.insert(QStringLiteral("seconds"), m_setup.seconds);
    return out;
}

QJsonObject QuizReferee::answeredEvent(const QString &userId) const
{
    auto out = event(QStringLiteral("answered"));
    out.insert(QStringLiteral("index"), qint64(m_index));
    out.insert(QStringLiteral("userId"), userId);
    return out;
}

void QuizReferee::toHumans(const QJsonObject &event)
{
    for (const auto &seat : m_setup.seats) {
        if (!seat.isBot)
            m_send(seat.userId, event);
    }
}

bool QuizReferee::isSeated(const QString &userId) const
{
    return std::any_of(m_setup.seats.cbegin(), m_setup.seats.cend(),
                       [&](const MatchStarts::Seat &seat) { return seat.userId == userId; });
}

} // namespace velmorra::server
