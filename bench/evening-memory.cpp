// The program of bench/evening-memory.sh: evenings of play in one process,
// on the app's own window content (Main.qml) signed in to a stand-in back end
// that runs in the same process, with the app's services on one test clock
// that the bench runs VELMORRA_BENCH_SPEED times faster than real time and
// that the back end's referees share.
//
// First the hub, at rest. Then each evening, as a person would: the games
// universe opened from the hub and gone round once (its five tabs, then a
// rest on the home); an online card match, an online quiz and an online
// impostor match, each found by a quick match with a second player that the
// bench drives over the wire (bench/EveningPeer.h), played to its end and
// left; the conversation with that player, of texts and GIFs, opened,
// scrolled to its start and back, and left; offline card matches played by
// taps to the match-over card and left by its way out, offline quizzes
// answered to the result and left by its button, and one pass-the-phone
// party to its final standings, left by "quit"; last, the universe left for
// the hub as the app leaves it, and a rest on the hub. After each, once the
// screen is gone and the window has settled, prints the process's memory
// (Rss and Pss of /proc/self/smaps_rollup, the allocator's bytes in use) and
// its live QObjects, beside the Rss taken while the match's end was still on
// screen; after the rest on the hub, the difference to the first hub line;
// and at the end, every evening's lines beside the first's.
#include "AppGraphics.h"
#include "AppQml.h"
#include "EveningPeer.h"
#include "EveningReport.h"
#include "EveningServices.h"
#include "EveningSetup.h"
#include "QuizPlay.h"
#include "ScreenMemory.h"
#include "UnoTaps.h"

#include "Server.h"
#include "core/Clock.h"
#include "core/FreedMemory.h"
#include "games/GamesStore.h"
#include "intru/IntruGameModel.h"
#include "intru/IntruPartyGame.h"
#include "net/AvatarImageProvider.h"
#include "quiz/QuizScreen.h"
#include "shell/RedecodedPictures.h"
#include "uno/UnoGameModel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmorraPlugin)

using namespace velmorra;

namespace {

constexpr QSize portrait{393, 852};

// Runs the event loop until `done` holds (true) or `seconds` of real time
// have passed (false), calling `act` every `actMs` meanwhile.
bool spinUntil(const std::function<bool()> &done, int seconds, const std::function<void()> &act = {}, int actMs = 150)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer since;
    since.start();
    qint64 actedAt = -actMs;
    bool reached = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            reached = true;
            loop.quit();
        } else if (since.elapsed() > seconds * 1000) {
            loop.quit();
        } else if (act && since.elapsed() - actedAt >= actMs) {
            actedAt = since.elapsed();
            act();
        }
    });
    poll.start(10);
    loop.exec();
    return reached;
}

void settle(int ms)
{
    QElapsedTimer since;
    since.start();
    spinUntil([&] { return since.elapsed() >= ms; }, ms / 1000 + 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QQuickItem *findItem(QQuickItem *from, const QString &name)
{
    if (!from)
        return nullptr;
    for (auto *child : from->childItems()) {
        if (child->objectName() == name && child->isVisible())
            return child;
        if (auto *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// A tap on a button of the kit, as its onClicked sees it.
bool tap(QQuickItem *root, const QString &name)
{
    auto *button = findItem(root, name);
    return button && button->isEnabled() && QMetaObject::invokeMethod(button, "clicked");
}

// What a loader of that name shows, once it is visible.
QObject *loaded(QQuickItem *root, const QString &loader)
{
    auto *item = findItem(root, loader);
    return item ? item->property("item").value<QObject *>() : nullptr;
}

// The screen the match launch hands over to, once the countdown is over.
QQuickItem *engineScreen(QQuickItem *root)
{
    auto *loader = findItem(root, QStringLiteral("engineScreen"));
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

// The table's next move of the party, as the phone's holders would make it:
// look, give clues, vote someone out, guess a wrong word.
void partyMove(IntruPartyGame &game)
{
    using Kind = IntruPartyStep::Kind;
    const auto step = game.step();
    switch (step.kind) {
    case Kind::pass:
        game.show(step.player);
        break;
    case Kind::look:
        game.looked(step.player);
        break;
    case Kind::clues:
        game.clueGiven(game.speakerIndex());
        break;
    case Kind::debate:
        game.startVote();
        break;
    case Kind::vote:
        game.eliminate(game.alive().last().id);
        break;
    case Kind::spared:
        game.nextCycle();
        break;
    case Kind::eliminated:
        game.afterElimination(step.player);
        break;
    case Kind::guessPass:
        game.openGuess(step.player);
        break;
    case Kind::guess:
        game.submitGuess(step.player, QStringLiteral("Girafe"));
        break;
    case Kind::guessResult:
        game.resolveGuess(step.player, step.right);
        break;
    case Kind::roundOver:
        game.nextRound();
        break;
    case Kind::final:
        break;
    }
}

// The local player's move at the online impostor table, through the
// screen's model as its controls make it: a clue it accepts, a vote by
// tapping the first seat it may vote for, a guess.
void intruMove(IntruGameModel &game)
{
    IntruEngine &engine = *game.engine();
    if (engine.isMyTurn()) {
        for (const auto clue : {"Soleil", "Vacances", "Bleu", "Ensemble", "Souvenir"}) {
            game.setClueText(QString::fromUtf8(clue));
            if (!game.liveClueProblem())
                break;
        }
        game.sendClue();
    } else if (engine.phase() == IntruEngine::Phase::vote && !engine.myVote()) {
        for (int seat = 0; seat < engine.seats().size(); ++seat) {
            if (engine.canVote(seat)) {
                game.tap(seat);
                return;
            }
        }
    } else if (engine.isGuessing()) {
        game.setGuessText(QStringLiteral("Baleine"));
        game.submitGuess();
    }
}

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "evening-memory: %s did not finish\n", qPrintable(what));
    // Out at once: the event loop and the screens are in the middle of things.
    std::fflush(nullptr);
    std::_Exit(3);
}

} // namespace

namespace {

// Runs the test clock `speed` times faster than real time, by steps of at
// most MaxStepMs: a loop that stalls a moment puts the clock behind instead
// of making it leap past the answers still on their way (a ping's pong),
// which real time would have waited for. Held, it stands still.
class ClockDrive {
public:
    static constexpr qint64 MaxStepMs = 100;

    ClockDrive(TestClock &clock, int speed) : m_clock(clock), m_speed(speed)
    {
        m_wall.start();
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const qint64 now = m_wall.elapsed();
            const qint64 step = qMin((now - m_last) * m_speed, MaxStepMs);
            m_last = now;
            if (!m_held)
                m_clock.advance(step);
        });
        m_timer.start(4);
    }

    void hold(bool held) { m_held = held; }

private:
    TestClock &m_clock;
    qint64 m_speed;
    QElapsedTimer m_wall;
    qint64 m_last = 0;
    bool m_held = false;
    QTimer m_timer;
};

struct Settings {
    int rounds = 2;
    int matches = 1;
    int restSeconds = 60;
};

// One evening of play, from the hub back to the hub.
class Evening {
public:
    Evening(QQuickView &view, EveningServices &services, ClockDrive &drive, EveningPeer &peer, const QString &peerId,
            Report &report, const Settings &settings)
        : m_view(view), m_services(services), m_drive(drive), m_peer(peer), m_peerId(peerId), m_report(report),
          m_settings(settings)
    {
    }

    void play()
    {
        openUniverse();
        onlineMatch(QStringLiteral("unorush"), 3, QStringLiteral("online cards"));
        onlineMatch(QStringLiteral("quizrush"), 3, QStringLiteral("online quiz"));
        onlineMatch(QStringLiteral("intrurush"), 4, QStringLiteral("online impostor"));
        chat();
        for (int n = 1; n <= m_settings.matches; ++n)
            cardMatch(n);
        for (int n = 1; n <= m_settings.matches; ++n)
            quiz(n);
        party();
        leaveUniverse();
    }

private:
    QQuickItem *root() const { return m_view.rootObject(); }

    // The universe opened from the hub as the hub's button opens it; then
    // round the five tabs once, then a rest on the home: everything the
    // universe builds before any match.
    void openUniverse()
    {
        QObject *hub = loaded(root(), QStringLiteral("hubLoader"));
        if (!hub)
            fail(QStringLiteral("the hub"));
        hub->setProperty("selected", QStringLiteral("games"));
        if (!spinUntil([&] { return gamesStore(); }, 30))
            fail(QStringLiteral("opening the universe"));
        m_store = gamesStore();
        settle(4000);
        m_report.line(QStringLiteral("universe home"));
        for (int tab : {1, 2, 3, 4, 0}) {
            m_store->setProperty("tab", tab);
            settle(2000);
        }
        settle(20000);
        m_report.line(QStringLiteral("universe open"));
    }

    GamesStore *gamesStore() const
    {
        QObject *games = loaded(root(), QStringLiteral("gamesLoader"));
        return games ? qobject_cast<GamesStore *>(games->property("store").value<QObject *>()) : nullptr;
    }

    // The session is gone once its screen has been torn down and the
    // window is back in portrait.
    bool left() const
    {
        return !m_store->session() && !findItem(root(), QStringLiteral("sessionCover"))
               && !m_services.window.isLandscape();
    }

    // A quick match of `players` from the game's page, as its button opens
    // the matchmaking sheet, with the second player in the same queue; the
    // back end seats bots in the places left. The clock stands still until
    // both are in the queue, so that the bots do not fill it first.
    void onlineMatch(const QString &gameId, int players, const QString &name)
    {
        const GameMode game = GameMode::named(gameId);
        m_drive.hold(true);
        m_store->setPreferredPlayers(gameId, players);
        m_store->setSheet(GamesSheet::matchmaking(game));
        m_peer.queue(gameId, players);
        const bool queued = spinUntil([&] { return m_store->queuePlayers().size() == 2; }, 30);
        m_drive.hold(false);
        if (!queued)
            fail(name + QStringLiteral(": both players in the queue"));
        // Both in the same match: the app's store presents it too.
        const bool found = spinUntil([&] {
            if (!m_peer.inMatch() && !m_peer.takeMatch())
                return false;
            const auto &session = m_store->session();
            return session && std::holds_alternative<MatchConfig>(session->payload)
                   && std::get<MatchConfig>(session->payload).matchID == m_peer.matchId();
        }, 60);
        if (!found)
            fail(name + QStringLiteral(": the quick match"));
        const auto over = [&] {
            if (!m_peer.isOver())
                return false;
            if (gameId == QLatin1String("unorush"))
                return m_cards && m_cards->engine() && m_cards->engine()->phase() == UnoEngine::matchOver;
            if (gameId == QLatin1String("quizrush"))
                return m_quiz && m_quiz->phase() == QuizEngine::Phase::finished;
            return m_intru && m_intru->engine() && m_intru->engine()->phase() == IntruEngine::Phase::matchOver;
        };
        const bool played = spinUntil(over, 600, [&] {
            m_peer.act();
            appMove(gameId);
        }, 400);
        if (!played)
            fail(name);
        settle(1500);
        m_report.atEnd();
        const QString way = gameId == QLatin1String("unorush")    ? QStringLiteral("exitMatch")
                            : gameId == QLatin1String("quizrush") ? QStringLiteral("leaveButton")
                                                                  : QStringLiteral("exitButton");
        if (!spinUntil([&] { return tap(root(), way); }, 30) || !spinUntil([&] { return left(); }, 30))
            fail(QStringLiteral("leaving ") + name);
        m_peer.leave();
        m_cards = nullptr;
        m_quiz = nullptr;
        m_intru = nullptr;
        settle(2000);
        m_report.line(name);
    }

    // The app's own player, on the match's screen once it is shown.
    void appMove(const QString &gameId)
    {
        QQuickItem *screen = engineScreen(root());
        if (!screen)
            return;
        if (gameId == QLatin1String("unorush")) {
            if (!m_cards)
                m_cards = screen->property("game").value<UnoGameModel *>();
            if (m_cards && m_cards->engine())
                tapLikeAPerson(*m_cards);
        } else if (gameId == QLatin1String("quizrush")) {
            if (!m_quiz) {
                if (auto *model = screen->findChild<QuizScreen *>(QStringLiteral("screenModel")))
                    m_quiz = model->engine();
            }
            if (m_quiz)
                answerHalfway(*m_quiz, m_services.random);
        } else {
            if (!m_intru)
                m_intru = screen->property("game").value<IntruGameModel *>();
            if (m_intru && m_intru->engine())
                intruMove(*m_intru);
        }
    }

    // The conversation with the second player, opened from the messages
    // tab, its thread turned to its first message and back to its end by
    // the wheel, and left by its way back.
    void chat()
    {
        m_store->setProperty("tab", 2);
        settle(2000);
        m_store->setMessagesPath({m_peerId});
        QQuickItem *thread = nullptr;
        if (!spinUntil([&] { return (thread = findItem(root(), QStringLiteral("chatThread")))
                                    && thread->property("count").toInt() > 0; }, 30))
            fail(QStringLiteral("opening the chat"));
        settle(3000);
        // A flickable measures the wheel's speed on the events' times: each
        // notch comes 80 ms after the one before.
        ulong notchTime = 0;
        for (const int direction : {1, -1}) {
            const char *end = direction > 0 ? "atYBeginning" : "atYEnd";
            const bool turned = spinUntil([&] { return thread->property(end).toBool(); }, 60, [&] {
                const QPointF at = thread->mapToScene(QPointF(thread->width() / 2, thread->height() / 2));
                QWheelEvent wheel(at, m_view.mapToGlobal(at), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                wheel.setTimestamp(notchTime += 80);
                QCoreApplication::sendEvent(&m_view, &wheel);
            }, 80);
            if (!turned)
                fail(QStringLiteral("scrolling the chat"));
            settle(2000);
        }
        if (!tap(root(), QStringLiteral("chatBack"))
            || !spinUntil([&] { return m_store->messagesPath().isEmpty(); }, 30))
            fail(QStringLiteral("leaving the chat"));
        settle(1000);
        m_store->setProperty("tab", 0);
        settle(2000);
        m_report.line(QStringLiteral("chat"));
    }

    void cardMatch(int n)
    {
        MatchConfig config;
        config.game = GameMode::named(QStringLiteral("unorush"));
        config.players = {QStringLiteral("Toi"), QStringLiteral("Ana"), QStringLiteral("Bob"), QStringLiteral("Cleo")};
        config.settings.rounds = m_settings.rounds;
        config.settings.seconds = 15;
        m_store->present(GameSession::match(config));
        UnoGameModel *game = nullptr;
        const bool over = spinUntil(
            [&] { return game && game->engine() && game->engine()->phase() == UnoEngine::matchOver; }, 600, [&] {
                if (!game) {
                    if (auto *screen = engineScreen(root()))
                        game = screen->property("game").value<UnoGameModel *>();
                }
                if (game)
                    tapLikeAPerson(*game);
            });
        if (!over)
            fail(QStringLiteral("card match %1").arg(n));
        settle(1500);
        m_report.atEnd();
        if (!tap(root(), QStringLiteral("exitMatch")) || !spinUntil([&] { return left(); }, 30))
            fail(QStringLiteral("leaving card match %1").arg(n));
        settle(2000);
        m_report.line(QStringLiteral("card match %1").arg(n));
    }

    void quiz(int n)
    {
        m_store->present(GameSession::match(benchQuizConfig()));
        QuizEngine *engine = nullptr;
        const bool over = spinUntil(
            [&] { return engine && engine->phase() == QuizEngine::Phase::finished; }, 600, [&] {
                if (!engine) {
                    if (auto *screen = engineScreen(root())) {
                        if (auto *model = screen->findChild<QuizScreen *>(QStringLiteral("screenModel")))
                            engine = model->engine();
                    }
                }
                if (engine)
                    answerHalfway(*engine, m_services.random);
            }, 50);
        if (!over)
            fail(QStringLiteral("quiz %1").arg(n));
        settle(1500);
        m_report.atEnd();
        if (!tap(root(), QStringLiteral("leaveButton")) || !spinUntil([&] { return left(); }, 30))
            fail(QStringLiteral("leaving quiz %1").arg(n));
        settle(2000);
        m_report.line(QStringLiteral("quiz %1").arg(n));
    }

    void party()
    {
        m_store->setSession(GameSession::party());
        if (!spinUntil([&] { return tap(root(), QStringLiteral("deal")); }, 30))
            fail(QStringLiteral("the party's deal"));
        IntruPartyGame *game = nullptr;
        const bool over = spinUntil(
            [&] { return game && game->step().kind == IntruPartyStep::Kind::final; }, 600, [&] {
                if (!game) {
                    if (auto *partyRoot = root()->findChild<QObject *>(QStringLiteral("partyRoot")))
                        game = partyRoot->property("game").value<IntruPartyGame *>();
                }
                if (game)
                    partyMove(*game);
            }, 400);
        if (!over)
            fail(QStringLiteral("the party"));
        settle(2000);
        m_report.atEnd();
        if (!tap(root(), QStringLiteral("quit")) || !spinUntil([&] { return left(); }, 30))
            fail(QStringLiteral("leaving the party"));
        settle(2000);
        m_report.line(QStringLiteral("party"));
    }

    // The universe left for the hub by its home's way back; done once the
    // universe's screen and store are gone.
    void leaveUniverse()
    {
        QPointer<GamesStore> store(m_store);
        QObject *games = loaded(root(), QStringLiteral("gamesLoader"));
        QObject *universe = root()->findChild<QObject *>(QStringLiteral("universeScreen"));
        if (!games || !universe || !QMetaObject::invokeMethod(games, "close")
            || !spinUntil([&] { return !store && !universe->property("active").toBool(); }, 30))
            fail(QStringLiteral("leaving the universe"));
        m_store = nullptr;
        settle(m_settings.restSeconds * 1000);
    }

    QQuickView &m_view;
    EveningServices &m_services;
    ClockDrive &m_drive;
    EveningPeer &m_peer;
    QString m_peerId;
    Report &m_report;
    Settings m_settings;
    GamesStore *m_store = nullptr;
    UnoGameModel *m_cards = nullptr;
    QuizEngine *m_quiz = nullptr;
    IntruGameModel *m_intru = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    // As the app: large blocks go back to the system once freed, and
    // windows draw without depth buffers.
    velmorra::keepLargeBlocksApart();
    velmorra::setUpAppGraphics();
    LiveObjects::install();
    QGuiApplication app(argc, argv);
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    const int speed = qMax(1, qEnvironmentVariableIntValue("VELMORRA_BENCH_SPEED"));
    Settings settings;
    settings.rounds = qMax(1, qEnvironmentVariableIntValue("VELMORRA_BENCH_ROUNDS"));
    if (qEnvironmentVariableIsSet("VELMORRA_BENCH_MATCHES"))
        settings.matches = qEnvironmentVariableIntValue("VELMORRA_BENCH_MATCHES");
    if (qEnvironmentVariableIsSet("VELMORRA_BENCH_REST"))
        settings.restSeconds = qEnvironmentVariableIntValue("VELMORRA_BENCH_REST");
    const int evenings = qEnvironmentVariableIsSet("VELMORRA_BENCH_EVENINGS")
                             ? qMax(1, qEnvironmentVariableIntValue("VELMORRA_BENCH_EVENINGS"))
                             : 2;

    TestClock clock;
    clock.setCurrentDateTime(QDateTime::currentDateTimeUtc());
    ClockDrive drive(clock, speed);

    // The stand-in back end, on a database of its own and fast password
    // hashes, serving the app's own GIFs.
    QTemporaryDir work;
    server::ServerOptions options;
    options.databasePath = work.filePath(QStringLiteral("server.sqlite"));
    options.hashIterations = 1000;
    options.gifFolder = qEnvironmentVariable("VELMORRA_BENCH_GIFS");
    server::Server backEnd(options, clock);
    QString error;
    if (!backEnd.start(&error)) {
        std::fprintf(stderr, "evening-memory: the stand-in back end did not start: %s\n", qPrintable(error));
        return 2;
    }
    const QUrl base(QStringLiteral("http://127.0.0.1:%1/").arg(backEnd.port()));

    // The app's account and its friends, each with a photo; the friends'
    // messages, and a conversation with Zoé of texts and GIFs.
    EveningSetup setup(base);
    const auto banc = setup.signUp(QStringLiteral("Banc"), 0);
    const auto zoe = setup.signUp(QStringLiteral("Zoé"), 1);
    setup.befriend(zoe, banc);
    const QStringList friends{QStringLiteral("Malo"), QStringLiteral("Inès"), QStringLiteral("Yanis"),
                              QStringLiteral("Lou"), QStringLiteral("Sacha")};
    for (int i = 0; i < friends.size(); ++i) {
        const auto person = setup.signUp(friends.at(i), i + 2);
        setup.befriend(person, banc);
        setup.text(person, banc, QStringLiteral("Salut, une partie ce soir ?"));
    }
    for (int i = 0; i < 12; ++i) {
        const bool fromZoe = i % 2 == 0;
        const auto &from = fromZoe ? zoe : banc;
        const auto &to = fromZoe ? banc : zoe;
        if (i % 4 == 2)
            setup.gif(from, to, i / 4);
        else
            setup.text(from, to, QStringLiteral("Message %1 de la soirée, pour voir défiler le fil jusqu'en haut.").arg(i + 1));
    }

    EveningServices services(clock, base, banc.account, banc.token);
    registerAppQml(services.clock, services.haptics, services.quiz);
    QQuickView view;
    // What the app's screen memory waits for is Qt's, in real time (the
    // render thread's frames, the font cache's timers), not the game time
    // that the bench runs faster.
    EventLoopClock realTime;
    ScreenMemory screenMemory(view, *view.engine(), realTime);
    if (!qEnvironmentVariableIsSet("VELMORRA_BENCH_KEEP_SCREEN_MEMORY")) {
        services.hub.services.releaseMemory = [&screenMemory] { screenMemory.release(); };
        services.context.releaseMemory = services.hub.services.releaseMemory;
    }
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.engine()->addImageProvider(AvatarImageProvider::id,
                                    redecodingImageProvider(std::make_shared<AvatarImageProvider>(services.avatars)));
    view.setColor(QColor(1, 7, 3));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlEngine::setObjectOwnership(&services.auth(), QQmlEngine::CppOwnership);
    view.setInitialProperties({{QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&services.auth()))}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/Main.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.resize(portrait);
    QObject::connect(&services.window, &WindowOrientation::landscapeChanged, &view,
                     [&] { view.resize(services.window.isLandscape() ? portrait.transposed() : portrait); });
    view.show();
    services.auth().refresh();

    EveningPeer peer(clock, base, zoe.token, zoe.record());

    std::printf("evening memory: %dx clock; %d evening(s) of: online card match, quiz and impostor match (with a "
                "second player and bots), a chat, %d card matches (4 seats, %d round(s)), %d quizzes (4 players, 8 "
                "questions), one party of 4 (2 rounds); %d s at rest on the hub\n",
                speed, evenings, settings.matches, settings.rounds, settings.matches, settings.restSeconds);
    Report report(qEnvironmentVariableIntValue("VELMORRA_BENCH_CLASSES"));
    // The hub once the splash has gone, signed in, and at rest.
    const bool onHub = spinUntil([&] {
        auto *splash = findItem(view.rootObject(), QStringLiteral("splashLoader"));
        return loaded(view.rootObject(), QStringLiteral("hubLoader")) && !(splash && splash->property("active").toBool())
               && peer.isOnline();
    }, 60);
    if (!onHub)
        fail(QStringLiteral("reaching the hub"));
    settle(settings.restSeconds * 1000);
    const Memory hub = report.line(QStringLiteral("hub"));

    for (int n = 1; n <= evenings; ++n) {
        report.evening(n);
        Evening(view, services, drive, peer, zoe.id(), report, settings).play();
        Report::difference("hub after, beside the hub", report.line(QStringLiteral("hub after")), hub);
    }
    report.printEvenings();
    return 0;
}
