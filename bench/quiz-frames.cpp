// Plays one whole offline quiz match on the quiz screen, its clock running
// VELMORRA_BENCH_SPEED times faster than real time, and prints the frame
// times: the interval between two frames on screen and the time spent from
// the start of a frame's synchronisation to its swap, as percentiles.
#include "FrameTimes.h"
#include "PlayAtSpeed.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "games/GamesStore.h"
#include "net/Api.h"
#include "net/SessionToken.h"
#include "quiz/QuizContext.h"
#include "quiz/QuizDraw.h"
#include "quiz/QuizQml.h"
#include "quiz/QuizScreen.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(VelmorraPlugin)

using namespace velmorra;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    const int speed = qMax(1, qEnvironmentVariableIntValue("VELMORRA_BENCH_SPEED"));

    TestClock clock;
    Defaults defaults;
    SilentHapticsDriver driver;
    Haptics haptics(defaults, driver);
    QRandomGenerator random(2026);
    QStringList recent;
    QuizDraw draw(QuizBank::shipped(), recent, random);
    MemorySecureStore secure;
    SessionToken token(secure);
    Api api(defaults);
    GamesStore store(api, token, defaults, clock);
    QuizContext quiz(clock, haptics, draw, random, {});
    ShellContext shell;
    shell.clock = &clock;
    shell.defaults = &defaults;
    shell.haptics = &haptics;
    ShellContext::setCurrent(&shell);
    registerShellQml();
    registerQuizQml(quiz);

    MatchConfig config;
    config.game = GameMode::named(QStringLiteral("quizrush"));
    config.players = {QStringLiteral("Toi"), QStringLiteral("Max"), QStringLiteral("Léa"), QStringLiteral("Nora")};
    config.settings.rounds = 8;
    config.settings.seconds = 12;
    config.settings.theme = QStringLiteral("all");
    config.settings.difficulty = QStringLiteral("mixed");

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setColor(QColor(1, 7, 3));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{QStringLiteral("config"), QVariant::fromValue(config)},
                               {QStringLiteral("exitLabel"), QStringLiteral("Retour à Games")},
                               {QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(&store))}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/quiz/QuizGameView.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.resize(393, 852);
    auto *screen = view.rootObject()->findChild<QuizScreen *>(QStringLiteral("screenModel"));
    QuizEngine *engine = screen->engine();

    QElapsedTimer wall;
    FrameTimes frames(view, wall);

    // The local player answers a random choice halfway through each question.
    QObject::connect(engine, &QuizEngine::remainingChanged, engine, [engine, &random] {
        if (engine->phase() == QuizEngine::Phase::asking && !engine->selected() && engine->question()
            && engine->remaining() <= engine->roundTime() / 2)
            engine->answer(random.bounded(int(engine->question()->choices.size())));
    });

    playAtSpeed(view, clock, wall, speed, [engine] { return engine->phase() == QuizEngine::Phase::finished; },
                [engine] { engine->start(); });

    std::printf("quiz match: %d questions, %d players, %lld s virtual at %dx, %lld ms real, %lld frames\n",
                int(engine->roundsPerMatch()), int(engine->players().size()), clock.elapsed() / 1000, speed,
                wall.elapsed(), frames.frames());
    frames.print();
    return 0;
}
