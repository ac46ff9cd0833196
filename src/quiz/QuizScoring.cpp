#include "quiz/QuizScoring.h"

#include <QList>

#include <cmath>

namespace velmorra {

qint64 QuizScoring::gain(bool correct, double secondsLeft, double roundTime)
{
    if (!correct)
        return 0;
    // Without a positive round time there is no speed to reward.
    if (!(roundTime > 0))
        return 500;
    return 500 + qint64(std::trunc(qMax(0.0, secondsLeft) * 500.0 / roundTime));
}

double QuizScoring::botAccuracy(const QString &id)
{
    quint64 sum = 0;
    for (const char32_t scalar : id.toUcs4())
        sum += scalar;
    return double(sum % 31) / 100.0 + 0.55;
}

} // namespace velmorra
