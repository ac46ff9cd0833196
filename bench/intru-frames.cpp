// Plays one whole online impostor match on the impostor screen against the
// server's referee in the same process (the local player and three server
// bots), the shared clock running VELMORRA_BENCH_SPEED times faster than
// real time, and prints the frame times: the interval between two frames on
// screen and the time spent from the start of a frame's synchronisation to
// its swap, as percentiles.
#include "BenchServices.h"
#include "FrameTimes.h"
#include "PlayAtSpeed.h"
#include "core/FreedMemory.h"
#include "core/TestClock.h"
#include "games/WireValues.h"
#include "intru/IntruGameModel.h"
#include "intru/IntruQml.h"
#include "intru/IntruScreenServices.h"
#include "referees/IntruReferee.h"
#include "referees/MatchStarts.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(VelmorraPlugin)

using namespace velmorra;
using server::IntruReferee;

namespace {

const QString localUser = QStringLiteral("1");

// The socket's two directions, each a later turn of the event loop as over
// a real connection, so that neither side is re-entered from its own call.
void later(std::function<void()> fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

// The local player's intent, as the server's realtime hub routes it.
void route(IntruReferee &referee, const QJsonObject &intent)
{
    const auto type = intent.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("match_sync"))
        referee.sync(localUser);
    else if (type == QLatin1String("intru_clue"))
        referee.clue(localUser, intent.value(QStringLiteral("text")).toString());
    else if (type == QLatin1String("intru_vote"))
        referee.vote(localUser, intent.value(QStringLiteral("target")).toInteger());
    else if (type == QLatin1String("intru_guess"))
        referee.guess(localUser, intent.value(QStringLiteral("text")).toString());
    else if (type == QLatin1String("intru_leave"))
        referee.leave(localUser);
}

} // namespace

int main(int argc, char **argv)
{
    // As the app: large blocks go back to the system once freed.
    velmorra::keepLargeBlocksApart();
    QGuiApplication app(argc, argv);
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    const int speed = qMax(1, qEnvironmentVariableIntValue("VELMORRA_BENCH_SPEED"));

    TestClock clock;
    clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    BenchServices bench(clock);
    GamesStore &store = bench.store;
    Haptics &haptics = bench.haptics;
    QRandomGenerator random(2026);
    registerIntruQml(&clock, &haptics);

    Wire::Settings settings;
    settings.rounds = 2;
    settings.seconds = 15;
    settings.theme = QStringLiteral("all");
    settings.mode = QStringLiteral("classic");
    settings.rules = QStringList();
    const QList<server::MatchStarts::Seat> seats{{localUser, QStringLiteral("Ana"), false},
                                                 {QStringLiteral("b1"), QStringLiteral("Max"), true},
                                                 {QStringLiteral("b2"), QStringLiteral("Léa"), true},
                                                 {QStringLiteral("b3"), QStringLiteral("Nora"), true}};
    auto start = server::MatchStarts::start(QStringLiteral("quick"), QStringLiteral("intrurush"), settings, seats);
    start.online = true;
    const MatchConfig config = Wire::config(start, localUser);

    IntruReferee referee(
        IntruReferee::Setup{*start.matchId, seats, settings}, clock, random,
        [&store](const QString &userId, const QJsonObject &event) {
            if (userId != localUser)
                return;
            const QJsonObject frame{{QStringLiteral("type"), QStringLiteral("match")}, {QStringLiteral("event"), event}};
            later([&store, bytes = QJsonDocument(frame).toJson(QJsonDocument::Compact)] {
                store.handle(QStringLiteral("match"), bytes);
            });
        },
        [](const QList<IntruReferee::Standing> &standings) {
            QHash<QString, qint64> xp;
            for (const auto &s : standings) {
                if (!s.isBot)
                    xp.insert(s.userId, 100 - 10 * s.rank);
            }
            return xp;
        });

    IntruScreenServices services;
    services.clock = &clock;
    services.haptics = &haptics;
    services.send = [&referee](const QJsonObject &intent) {
        later([&referee, intent] { route(referee, intent); });
        return true;
    };
    IntruScreenServices::setCurrent(&services);
    // As on the server: the match is refereed from its start, and the screen
    // takes the frames buffered for it once it appears.
    referee.start();

    QQuickView view;
    if (!openPortraitGameScreen(view, config, &store, QStringLiteral("intru/IntruGameView.qml")))
        return 1;
    auto *game = qvariant_cast<IntruGameModel *>(view.rootObject()->property("game"));
    IntruEngine *engine = game->engine();

    QElapsedTimer wall;
    FrameTimes frames(view, wall);

    // The local player acts through the screen's model a moment after the
    // screen asks: a clue the screen would accept, a vote by tapping the
    // first seat it may vote for, a guess. Each step is taken once.
    int clues = 0;
    int votes = 0;
    int guesses = 0;
    bool clueDue = false;
    bool voteDue = false;
    bool guessDue = false;
    const auto giveClue = [&] {
        clueDue = false;
        if (!engine->isMyTurn())
            return;
        for (const auto clue : {"Soleil", "Vacances", "Bleu", "Ensemble", "Souvenir"}) {
            game->setClueText(QString::fromUtf8(clue));
            if (!game->liveClueProblem())
                break;
        }
        game->sendClue();
        ++clues;
    };
    const auto castVote = [&] {
        voteDue = false;
        if (engine->phase() != IntruEngine::Phase::vote || engine->myVote())
            return;
        for (int seat = 0; seat < engine->seats().size(); ++seat) {
            if (engine->canVote(seat)) {
                game->tap(seat);
                ++votes;
                return;
            }
        }
    };
    const auto makeGuess = [&] {
        guessDue = false;
        if (!engine->isGuessing())
            return;
        game->setGuessText(QStringLiteral("Baleine"));
        game->submitGuess();
        ++guesses;
    };
    QObject::connect(engine, &IntruEngine::changed, engine, [&] {
        if (engine->isMyTurn() && !clueDue) {
            clueDue = true;
            clock.after(2000, giveClue, engine);
        }
        if (engine->phase() == IntruEngine::Phase::vote && !engine->myVote() && !voteDue) {
            voteDue = true;
            clock.after(3000, castVote, engine);
        }
        if (engine->isGuessing() && !guessDue) {
            guessDue = true;
            clock.after(4000, makeGuess, engine);
        }
    });

    playAtSpeed(view, clock, wall, speed, [engine] { return engine->phase() == IntruEngine::Phase::matchOver; });

    std::printf("intru match: %d rounds, %d players, %d clues %d votes %d guesses by the local player, "
                "%lld s virtual at %dx, %lld ms real, %lld frames\n",
                engine->rounds(), int(engine->seats().size()), clues, votes, guesses, clock.elapsed() / 1000, speed,
                wall.elapsed(), frames.frames());
    frames.print();
    return 0;
}
