/*
 * Turns plain values from a quiz match into what the screen shows: enum states for buttons,
 * segments and rings, and French texts. Nothing is kept between calls, so the current phase,
 * selection, scores and times are passed in each time. Some rules build on others: the ring's
 * pulse on its warning, its label on the shown second, the progress label on the segment count and
 * the result title on the victory test, so changing the inner rule also moves the outer one.
 */
#include "quiz/QuizScreenRules.h"

#include <algorithm>
#include <cmath>

namespace velmorra::QuizScreenRules {

AnswerState answerState(Phase phase, std::optional<int> selected, qint64 answer, int choice)
{
    if (phase == Phase::asking) {
        if (!selected)
            return AnswerState::idle;
        return *selected == choice ? AnswerState::selected : AnswerState::dimmed;
    }
    // Outside the asking phase the right choice is tested before the selected one, so a right pick
    // shows as correct. With answer 2 and selection 0, choice 2 is correct, 0 is wrong, and 1 and
    // 3 are dimmed.
    if (answer == choice)
        return AnswerState::correct;
    if (selected == choice)
        return AnswerState::wrong;
    return AnswerState::dimmed;
}

Feedback feedback(bool online, bool hasQuestion, Phase phase, std::optional<int> selected,
                  const std::optional<QuizPlayer> &you)
{
    if (online && !hasQuestion)
        return Feedback::waiting;
    // Without a local player a reveal has no verdict to give, and the line falls through to locked
    // or empty.
    if (phase == Phase::revealed && you) {
        if (!selected)
            return Feedback::tooSlow;
        // An empty wasCorrect compares unequal to true and so counts as missed.
        return you->wasCorrect == true ? Feedback::rightAnswer : Feedback::missed;
    }
    return selected ? Feedback::locked : Feedback::noLine;
}

QString gainPill(std::optional<qint64> gain)
{
    return QStringLiteral("+%1").arg(gain.value_or(0));
}

QString streakLabel(int streak)
{
    return streak >= 2 ? QStringLiteral("×%1").arg(streak) : QString();
}

QString bonusLine(std::optional<qint64> gain)
{
    // A gain of 737 splits into 500 and 237; exactly 500 has no speed part and gives no line.
    if (!gain || *gain <= 500)
        return {};
    return QStringLiteral("500 pour la réponse · %1 de rapidité").arg(*gain - 500);
}

QString counter(qint64 index, qint64 total)
{
    // The index counts from 0, so index 0 of 10 reads "Question 1 / 10", and index 10, past the
    // end, still reads "Question 10 / 10".
    return QStringLiteral("Question %1 / %2").arg(qMin(index + 1, total)).arg(total);
}

qint64 segmentCount(qint64 total)
{
    return qMax<qint64>(total, 1);
}

SegmentTone segmentTone(const QList<std::optional<bool>> &results, qint64 current, qint64 segment)
{
    // A settled result wins over the current position; a segment outside the list has no result
    // yet and falls through to the position test.
    const auto result = segment >= 0 && segment < results.size() ? results.at(segment) : std::nullopt;
    if (result)
        return *result ? SegmentTone::settledRight : SegmentTone::settledWrong;
    return segment == current ? SegmentTone::current : SegmentTone::pending;
}

QString progressLabel(qint64 current, qint64 total)
{
    return QStringLiteral("Question %1 sur %2").arg(qMin(current + 1, segmentCount(total))).arg(total);
}

bool ringWarning(double remaining, bool running)
{
    return running && remaining <= 3.0;
}

double ringFraction(double remaining, double total)
{
    // A total of 0 or less gives an empty ring instead of a division by zero.
    return total > 0 ? qMin(remaining / total, 1.0) : 0.0;
}

int shownSecond(double remaining)
{
    // Rounding up keeps a started second on show: 2.1 reads 3, and 0 appears only once no time
    // remains.
    return int(std::ceil(remaining));
}

bool ringPulse(double remaining, bool running)
{
    // Doubling counts half seconds, so the pulse flips every 0.5 s: 2.4 becomes 4, which is even
    // and on, while 2.9 becomes 5, which is off.
    return ringWarning(remaining, running) && qint64(remaining * 2) % 2 == 0;
}

QString ringLabel(double remaining)
{
    return QStringLiteral("Il reste %1 secondes").arg(shownSecond(remaining));
}

std::optional<qsizetype> leader(const QList<QuizPlayer> &players)
{
    if (players.isEmpty())
        return std::nullopt;
    qsizetype best = 0;
    for (qsizetype i = 1; i < players.size(); ++i) {
        if (players.at(i).score > players.at(best).score)
            best = i;
    }
    const qint64 top = players.at(best).score;
    if (top < 1)
        return std::nullopt;
    // The first pass keeps the earliest of equal scores, so a second one looks for a tie: 5, 9, 9
    // picks position 1, then finds position 2 equal and returns no leader.
    for (qsizetype i = 0; i < players.size(); ++i) {
        if (i != best && players.at(i).score == top)
            return std::nullopt;
    }
    return best;
}

RingTone ringTone(Phase phase, const QuizPlayer &player)
{
    if (phase == Phase::revealed && player.wasCorrect)
        return *player.wasCorrect ? RingTone::ringRight : RingTone::ringWrong;
    return player.id == QuizEngine::localPlayer ? RingTone::self : RingTone::clear;
}

QString gainLabel(Phase phase, const QuizPlayer &player)
{
    if (phase != Phase::revealed || !player.gain)
        return {};
    return *player.gain >= 1 ? QStringLiteral("+%1").arg(*player.gain) : QStringLiteral("0");
}

QList<qsizetype> ranking(const QList<QuizPlayer> &players)
{
    QList<qsizetype> order;
    for (qsizetype i = 0; i < players.size(); ++i)
        order.append(i);
    // Positions are sorted, not players, so callers can still index the original list: scores 300,
    // 500, 300 give 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return players.at(a).score > players.at(b).score; });
    return order;
}

bool resultIsVictory(int rank, bool hasYou)
{
    return hasYou && rank == 1;
}

QString resultTitle(int rank, bool hasYou)
{
    if (resultIsVictory(rank, hasYou))
        return QStringLiteral("Victoire !");
    if (hasYou && rank == 2)
        return QStringLiteral("2e place");
    if (hasYou && rank == 3)
        return QStringLiteral("3e place");
    return QStringLiteral("Bien joué");
}

QString resultSummary(int correct, qint64 total)
{
    return QStringLiteral("%1 / %2 bonnes réponses").arg(correct).arg(total);
}

bool showsRematch(bool online, MatchConfig::Kind kind)
{
    // Offline matches always offer a rematch; online ones do unless they were played in a room.
    return !online || kind != MatchConfig::Kind::room;
}

} // namespace velmorra::QuizScreenRules
