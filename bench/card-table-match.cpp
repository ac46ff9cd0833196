// The program of bench/card-table.sh: an offline match of the card game on
// the table screen at 852 x 393, played by a script as a person would tap
// (first playable card, else draw; a colour after a wild; on to the next
// round), timing the interval between frames from frameSwapped.
// With "effects" after the seconds (bench/card-effects.sh), an online match
// fed by a script that sets off the table's effects, timed by effect too.
#include "AppGraphics.h"
#include "BenchServices.h"
#include "UnoTaps.h"
#include "card-effects-script.h"

#include "core/Clock.h"
#include "core/FreedMemory.h"
#include "hub/HubQml.h"
#include "uno/UnoGameModel.h"
#include "uno/UnoQml.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

Q_IMPORT_QML_PLUGIN(VelmorraPlugin)

using namespace velmorra;

namespace {
// One scripted tap of the local player; a new match after the last round.
void step(UnoGameModel &game)
{
    if (game.engine()->phase() == UnoEngine::matchOver)
        game.rematch();
    else
        tapLikeAPerson(game);
}

void report(const char *what, QList<double> frames)
{
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) { return frames.at(std::min<qsizetype>(frames.size() - 1, qsizetype(q * frames.size()))); };
    std::printf("%-16s frames %5lld  median %6.2f ms  p95 %6.2f ms  max %7.2f ms\n", what,
                static_cast<long long>(frames.size()), at(0.5), at(0.95), frames.last());
}
} // namespace

int main(int argc, char *argv[])
{
    // As the app: large blocks go back to the system once freed, and the
    // window and its layers draw without depth buffers.
    velmorra::keepLargeBlocksApart();
    velmorra::setUpAppGraphics();
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, atoi(argv[1])) : 30;
    const bool effects = argc > 2 && std::strcmp(argv[2], "effects") == 0;

    EventLoopClock clock;
    BenchServices bench(clock);
    GamesStore &store = bench.store;
    UnoTableServices services;
    services.clock = &clock;
    services.haptics = &bench.haptics;
    services.lock = [](bool) {};
    services.turn = [](bool, std::function<void()> whenTurned) { whenTurned(); };
    UnoTableServices::setCurrent(&services);
    registerHubQml();
    registerUnoQml();

    MatchConfig config;
    config.game = GameMode::named(QStringLiteral("unorush"));
    config.players = {QStringLiteral("Toi"), QStringLiteral("Ana"), QStringLiteral("Bob"), QStringLiteral("Cleo")};
    config.settings.rounds = 3;
    config.settings.seconds = 15;
    if (effects) {
        config.players = {QStringLiteral("Ana"), QStringLiteral("Bob"), QStringLiteral("Toi"), QStringLiteral("Cleo")};
        config.settings.rules = {QStringLiteral("bluff"), QStringLiteral("heist"), QStringLiteral("breath")};
        config.matchID = QStringLiteral("m1");
        config.isOnline = true;
    }

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{"config", QVariant::fromValue(config)},
                               {"exitLabel", QStringLiteral("Retour à Games")},
                               {"store", QVariant::fromValue(static_cast<QObject *>(&store))},
                               {"seed", 11}});
    view.resize(852, 393);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/uno/UnoGameView.qml")));
    if (view.status() != QQuickView::Ready)
        return 2;
    auto *game = qvariant_cast<UnoGameModel *>(view.rootObject()->property("game"));
    view.show();

    UnoEffectsScript script(store);
    QList<double> frames;
    std::map<std::string, QList<double>> byStep;
    QElapsedTimer since;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (since.isValid()) {
            frames.append(since.nsecsElapsed() / 1e6);
            if (effects)
                byStep[script.step()].append(frames.last());
        }
        since.restart();
    }, Qt::DirectConnection);

    QTimer player;
    if (effects) {
        script.start();
    } else {
        QObject::connect(&player, &QTimer::timeout, game, [game] { step(*game); });
        player.start(700);
    }
    QTimer::singleShot(seconds * 1000, &app, &QGuiApplication::quit);
    app.exec();

    if (frames.isEmpty())
        return 3;
    report("all", frames);
    for (const auto &[name, times] : byStep)
        report(name.c_str(), times);
    return 0;
}
