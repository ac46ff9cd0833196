/*
 * Makes a shuffled copy of a question by remembering the right choice's text before the shuffle
 * and looking up its position afterwards.
 */
#include "quiz/QuizQuestion.h"

#include "quiz/Shuffle.h"

namespace velmorra {

QuizQuestion QuizQuestion::shuffled(QRandomGenerator &random) const
{
    const QString right = answer >= 0 && answer < choices.size() ? choices.at(answer) : QString();
    QuizQuestion copy{QUuid::createUuid(), category, text, choices, 0};
    shuffleInPlace(copy.choices, random);
    copy.answer = qMax<qint64>(0, copy.choices.indexOf(right));
    return copy;
}

} // namespace velmorra
