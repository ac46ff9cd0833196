#pragma once

#include "quiz/QuizQuestion.h"

#include <QList>

namespace velmorra::QuizPool {

// The fifteen built-in questions that serve when the bank is unusable; they
// carry no theme and no level.
const QList<QuizQuestion> &questions();

} // namespace velmorra::QuizPool
