// Plays one whole offline quiz match on the quiz screen, its clock running
// VELMORRA_BENCH_SPEED times faster than real time, and prints the frame
// times: the interval between two frames on screen and the time spent from
// the start of a frame's synchronisation to its swap, as percentiles.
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
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VelmorraPlugin)

using namespace velmorra;

namespace {

void printPercentiles(const char *what, QList<double> samples)
{
    if (samples.isEmpty()) {
        std::printf("%s: no frame\n", what);
        return;
    }
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double p) { return samples.at(qMin(samples.size() - 1, qsizetype(p * samples.size()))); };
    std::printf("%s (ms): p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", what, at(0.5), at(0.9), at(0.99),
                samples.last());
}

} // namespace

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
    QList<double> intervals;
    QList<double> renders;
    qint64 lastSwap = -1;
    qint64 syncStart = 0;
    QObject::connect(&view, &QQuickWindow::beforeSynchronizing, &view,
                     [&] { syncStart = wall.nsecsElapsed(); }, Qt::DirectConnection);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        const qint64 now = wall.nsecsElapsed();
        renders.append((now - syncStart) / 1e6);
        if (lastSwap >= 0)
            intervals.append((now - lastSwap) / 1e6);
        lastSwap = now;
    }, Qt::DirectConnection);

    // The local player answers a random choice halfway through each question.
    QObject::connect(engine, &QuizEngine::remainingChanged, engine, [engine, &random] {
        if (engine->phase() == QuizEngine::Phase::asking && !engine->selected() && engine->question()
            && engine->remaining() <= engine->roundTime() / 2)
            engine->answer(random.bounded(int(engine->question()->choices.size())));
    });

    QTimer step;
    qint64 stepped = 0;
    qint64 finishedAt = -1;
    QObject::connect(&step, &QTimer::timeout, &app, [&] {
        const qint64 due = wall.elapsed() * speed;
        clock.advance(due - stepped);
        stepped = due;
        if (engine->phase() == QuizEngine::Phase::finished && finishedAt < 0)
            finishedAt = wall.elapsed();
        // The result view's entrance plays out for a second.
        if (finishedAt >= 0 && wall.elapsed() - finishedAt > 1000)
            app.quit();
    });
    view.show();
    wall.start();
    step.start(4);
    engine->start();
    app.exec();

    std::printf("quiz match: %d questions, %d players, %lld s virtual at %dx, %lld ms real, %lld frames\n",
                int(engine->roundsPerMatch()), int(engine->players().size()), clock.elapsed() / 1000, speed,
                wall.elapsed(), qint64(renders.size()));
    printPercentiles("frame interval", intervals);
    printPercentiles("frame work (sync to swap)", renders);
    return 0;
}
