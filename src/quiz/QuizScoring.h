#pragma once

#include <QString>

namespace velmorra::QuizScoring {

// 500 for a right answer plus up to 500 for speed, in proportion to the
// seconds left; 0 for a wrong one.
qint64 gain(bool correct, double secondsLeft, double roundTime);

// How often a bot of that name is right: 0.55 to 0.85, fixed per name.
double botAccuracy(const QString &id);

} // namespace velmorra::QuizScoring
