/*
 * Decides in advance what each bot will answer and when, taking its random draws from the passed
 * generator.
 */
#include "quiz/QuizBots.h"

#include "quiz/QuizScoring.h"

#include <QRandomGenerator>

namespace velmorra {

QList<QuizBotMove> QuizBots::plan(const QStringList &bots, const QuizQuestion &question, double roundTime,
                                  QRandomGenerator &random)
{
    QList<QuizBotMove> plan;
    for (const auto &id : bots) {
        const double roll = random.generateDouble();
        const double accuracy = QuizScoring::botAccuracy(id);
        QList<int> wrongs;
        for (int i = 0; i < question.choices.size(); ++i) {
            if (i != question.answer)
                wrongs.append(i);
        }
        // Drawn even when the bot will be right; 0 stands in when there is no wrong choice.
        const int wrong = wrongs.isEmpty() ? 0 : wrongs.at(random.bounded(int(wrongs.size())));
        // For a 20 s round this gives 3 s up to just under 16 s.
        const double at = roundTime * (0.15 + 0.65 * random.generateDouble());
        plan.append({id, at, roll < accuracy ? int(question.answer) : wrong});
    }
    return plan;
}

} // namespace velmorra
