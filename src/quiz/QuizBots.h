#pragma once

#include "quiz/QuizQuestion.h"

#include <QList>
#include <QStringList>

class QRandomGenerator;

namespace velmorra {

// When a bot answers a question, and what.
struct QuizBotMove {
    QString id;
    double at = 0; // seconds into the question
    int choice = 0;
};

namespace QuizBots {

// One move per bot, in the order given: right as often as the bot's
// accuracy, otherwise a random wrong choice, between 15 % and 80 % of the
// round time.
QList<QuizBotMove> plan(const QStringList &bots, const QuizQuestion &question, double roundTime,
                        QRandomGenerator &random);

} // namespace QuizBots

} // namespace velmorra
