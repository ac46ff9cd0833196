/*
 * Lets QML call the rules of QuizScreenRules with plain script values. Each method converts its
 * arguments, forwards the call and returns the result, with enums passed as int; no state is kept.
 */
#include "quiz/QuizRulesQml.h"

#include "quiz/QuizScreenRules.h"

namespace velmorra {

namespace {

// Undefined arrives as an invalid QVariant and null as a null one. Both must become an empty
// optional, because toInt() would turn them into 0, which is a real choice index.
std::optional<int> optionalInt(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? std::optional<int>(value.toInt()) : std::nullopt;
}

} // namespace

int QuizRulesQml::answerState(int phase, const QVariant &selected, qint64 answer, int choice) const
{
    return int(QuizScreenRules::answerState(QuizEngine::Phase(phase), optionalInt(selected), answer, choice));
}

qint64 QuizRulesQml::segmentCount(qint64 total) const
{
    return QuizScreenRules::segmentCount(total);
}

int QuizRulesQml::segmentTone(const QVariantList &results, qint64 current, qint64 segment) const
{
    // A slot has three states: right, wrong and not settled yet. The list [true, null, false]
    // becomes {true, nullopt, false}; a bare toBool() would show the open question as wrong.
    QList<std::optional<bool>> settled;
    for (const auto &slot : results)
        settled.append(slot.isValid() && !slot.isNull() ? std::optional<bool>(slot.toBool()) : std::nullopt);
    return int(QuizScreenRules::segmentTone(settled, current, segment));
}

QString QuizRulesQml::progressLabel(qint64 current, qint64 total) const
{
    return QuizScreenRules::progressLabel(current, total);
}

bool QuizRulesQml::ringWarning(double remaining, bool running) const
{
    return QuizScreenRules::ringWarning(remaining, running);
}

double QuizRulesQml::ringFraction(double remaining, double total) const
{
    return QuizScreenRules::ringFraction(remaining, total);
}

int QuizRulesQml::shownSecond(double remaining) const
{
    return QuizScreenRules::shownSecond(remaining);
}

bool QuizRulesQml::ringPulse(double remaining, bool running) const
{
    return QuizScreenRules::ringPulse(remaining, running);
}

QString QuizRulesQml::ringLabel(double remaining) const
{
    return QuizScreenRules::ringLabel(remaining);
}

} // namespace velmorra
