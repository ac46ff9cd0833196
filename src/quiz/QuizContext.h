#pragma once

#include "quiz/QuizEngine.h"

#include <QObject>
#include <QPointer>

class QRandomGenerator;

namespace velmorra {

class Clock;
class Haptics;
class QuizDraw;

// What a quiz screen needs of the app: the clock, the haptics, the question
// draw and the realtime send. main() makes one current before loading QML;
// tests build their own from doubles.
class QuizContext : public QObject {
    Q_OBJECT
public:
    QuizContext(Clock &clock, Haptics &haptics, QuizDraw &draw, QRandomGenerator &random,
                QuizEngine::Send send, QObject *parent = nullptr);

    Clock &clock;
    Haptics &haptics;
    QuizDraw &draw;
    QRandomGenerator &random;
    QuizEngine::Send send;

    // The shipped bank with the process's memory of recent questions.
    static QuizDraw &appDraw();

    static QuizContext *current();
    static void setCurrent(QuizContext *context);

private:
    static QPointer<QuizContext> s_current;
};

} // namespace velmorra
