// Plays one whole offline quiz match on the quiz screen, its clock running
// VELMORRA_BENCH_SPEED times faster than real time, and prints the frame
// times: the interval between two frames on screen and the time spent from
// the start of a frame's synchronisation to its swap, as percentiles.
#include "BenchServices.h"
#include "FrameTimes.h"
#include "PlayAtSpeed.h"
#include "QuizPlay.h"
#include "core/FreedMemory.h"
#include "core/TestClock.h"
#include "quiz/QuizContext.h"
#include "quiz/QuizDraw.h"
#include "quiz/QuizQml.h"
#include "quiz/QuizScreen.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(VelmorraPlugin)

using namespace velmorra;

int main(int argc, char **argv)
{
    // As the app: large blocks go back to the system once freed.
    velmorra::keepLargeBlocksApart();
    QGuiApplication app(argc, argv);
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    const int speed = qMax(1, qEnvironmentVariableIntValue("VELMORRA_BENCH_SPEED"));

    TestClock clock;
    BenchServices services(clock);
    QRandomGenerator random(2026);
    QStringList recent;
    QuizDraw draw(QuizBank::shipped(), recent, random);
    QuizContext quiz(clock, services.haptics, draw, random, {});
    registerQuizQml(quiz);

    const MatchConfig config = benchQuizConfig();

    QQuickView view;
    if (!openPortraitGameScreen(view, config, &services.store, QStringLiteral("quiz/QuizGameView.qml")))
        return 1;
    auto *screen = view.rootObject()->findChild<QuizScreen *>(QStringLiteral("screenModel"));
    QuizEngine *engine = screen->engine();

    QElapsedTimer wall;
    FrameTimes frames(view, wall);

    // The local player answers a random choice halfway through each question.
    QObject::connect(engine, &QuizEngine::remainingChanged, engine, [engine, &random] { answerHalfway(*engine, random); });

    playAtSpeed(view, clock, wall, speed, [engine] { return engine->phase() == QuizEngine::Phase::finished; },
                [engine] { engine->start(); });

    std::printf("quiz match: %d questions, %d players, %lld s virtual at %dx, %lld ms real, %lld frames\n",
                int(engine->roundsPerMatch()), int(engine->players().size()), clock.elapsed() / 1000, speed,
                wall.elapsed(), frames.frames());
    frames.print();
    return 0;
}
