#pragma once

#include "games/MatchConfig.h"
#include "quiz/QuizEngine.h"
#include "quiz/QuizPlayer.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmorra {

// What the quiz screen derives from the engine's state: the answer buttons'
// states, the feedback line, the counter and progress segments, the timer
// ring, the players strip and the result. Pure functions, so each rule is
// pinned by a table.
namespace QuizScreenRules {

Q_NAMESPACE

enum class AnswerState { idle, selected, correct, wrong, dimmed };
Q_ENUM_NS(AnswerState)

// The line under the answers.
enum class Feedback { noLine, waiting, tooSlow, rightAnswer, missed, locked };
Q_ENUM_NS(Feedback)

// A progress segment's colour: the local result, the open question, or not
// played yet.
enum class SegmentTone { settledRight, settledWrong, current, pending };
Q_ENUM_NS(SegmentTone)

// A player's avatar ring.
enum class RingTone { ringRight, ringWrong, self, clear };
Q_ENUM_NS(RingTone)

using Phase = QuizEngine::Phase;

// The look of choice `choice` of a question whose right choice is `answer`.
AnswerState answerState(Phase phase, std::optional<int> selected, qint64 answer, int choice);

// `you` is the local player's entry, when there is one.
Feedback feedback(bool online, bool hasQuestion, Phase phase, std::optional<int> selected,
                  const std::optional<QuizPlayer> &you);
// "+737": the pill of a right answer (0 without a gain).
QString gainPill(std::optional<qint64> gain);
// "×2" from a streak of 2; empty below.
QString streakLabel(int streak);
// The split of a gain above 500 into the answer and the speed bonus; empty
// otherwise.
QString bonusLine(std::optional<qint64> gain);

// "Question N / T", N never past T.
QString counter(qint64 index, qint64 total);

qint64 segmentCount(qint64 total);
SegmentTone segmentTone(const QList<std::optional<bool>> &results, qint64 current, qint64 segment);
// "Question x sur y" of the progress row.
QString progressLabel(qint64 current, qint64 total);

bool ringWarning(double remaining, bool running);
double ringFraction(double remaining, double total);
int shownSecond(double remaining);
bool ringPulse(double remaining, bool running);
QString ringLabel(double remaining);

// The seat position of the single leader: the highest score, at least 1,
// held by nobody else.
std::optional<qsizetype> leader(const QList<QuizPlayer> &players);
RingTone ringTone(Phase phase, const QuizPlayer &player);
// "+N" after a reveal for a gain of 1 or more, "0" for none, empty while no
// gain is shown.
QString gainLabel(Phase phase, const QuizPlayer &player);

// Seat positions by score, highest first; equal scores keep seat order.
QList<qsizetype> ranking(const QList<QuizPlayer> &players);
// Without a local player the place is unknown, so no victory is announced.
QString resultTitle(int rank, bool hasYou);
bool resultIsVictory(int rank, bool hasYou);
QString resultSummary(int correct, qint64 total);

bool showsRematch(bool online, MatchConfig::Kind kind);

} // namespace QuizScreenRules

} // namespace velmorra
