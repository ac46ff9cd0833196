// The program of bench/evening-memory.sh: an evening of play in one process.
// The games universe (GamesView) is open as the app opens it, on the
// services the app gives it, its server a closed loopback port, and gone
// round once: its five tabs, then a rest on the home. Then, as a
// person would: offline card matches played by taps to the match-over card
// and left by its way out, offline quizzes answered to the result and left
// by its button, and one pass-the-phone party to its final standings, left
// by "quit"; last, the universe left, its screens deleted, and a rest. The
// match clock runs VELMORRA_BENCH_SPEED times faster than
// real time. After each, once the screen is gone and the window has settled,
// prints the process's memory (Rss and Pss of /proc/self/smaps_rollup, the
// allocator's bytes in use) and its live QObjects, beside the Rss taken while
// the match's end was still on screen.
#include "AppQml.h"
#include "LiveObjects.h"
#include "QuizPlay.h"
#include "ScreenMemory.h"
#include "SignedInAuth.h"
#include "UnoTaps.h"

#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "games/GamesStore.h"
#include "hub/Clipboard.h"
#include "hub/HubContext.h"
#include "intru/IntruPartyContext.h"
#include "intru/IntruPartyGame.h"
#include "intru/IntruScreenServices.h"
#include "messages/GifLoader.h"
#include "net/Api.h"
#include "net/AvatarImageProvider.h"
#include "net/AvatarStore.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "quiz/QuizContext.h"
#include "quiz/QuizScreen.h"
#include "shell/OrientationLock.h"
#include "shell/OrientationVeil.h"
#include "shell/ShellContext.h"
#include "shell/WindowOrientation.h"
#include "uno/UnoGameModel.h"
#include "uno/UnoTableServices.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <malloc.h>

#include <cstdio>
#include <functional>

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

// The screen the match launch hands over to, once the countdown is over.
QQuickItem *engineScreen(QQuickItem *root)
{
    auto *loader = findItem(root, QStringLiteral("engineScreen"));
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

struct Memory {
    qint64 rssKiB = 0;
    qint64 pssKiB = 0;
    qint64 heapKiB = 0;
    qsizetype objects = 0;
};

Memory memoryNow()
{
    Memory m;
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (rollup.open(QIODevice::ReadOnly)) {
        for (const auto &line : rollup.readAll().split('\n')) {
            const auto fields = line.simplified().split(' ');
            if (fields.size() >= 2 && fields.at(0) == "Rss:")
                m.rssKiB = fields.at(1).toLongLong();
            else if (fields.size() >= 2 && fields.at(0) == "Pss:")
                m.pssKiB = fields.at(1).toLongLong();
        }
    }
    const auto info = mallinfo2();
    m.heapKiB = qint64((info.uordblks + info.hblkhd) / 1024);
    m.objects = LiveObjects::count();
    return m;
}

class Report {
public:
    explicit Report(int classLines) : m_classLines(classLines)
    {
        std::printf("%-16s %9s %9s %9s %9s %9s %12s\n", "after", "Rss MiB", "Pss MiB", "heap MiB", "QObjects", "dRss MiB",
                    "at end MiB");
    }

    // Rss while the match's last screen is still shown.
    void atEnd() { m_atEndKiB = memoryNow().rssKiB; }

    void line(const QString &what)
    {
        const Memory m = memoryNow();
        const double delta = m_last.rssKiB ? (m.rssKiB - m_last.rssKiB) / 1024.0 : 0;
        std::printf("%-16s %9.1f %9.1f %9.1f %9lld %+9.1f %12s\n", qPrintable(what), m.rssKiB / 1024.0,
                    m.pssKiB / 1024.0, m.heapKiB / 1024.0, static_cast<long long>(m.objects), delta,
                    m_atEndKiB ? qPrintable(QString::number(m_atEndKiB / 1024.0, 'f', 1)) : "");
        m_atEndKiB = 0;
        if (m_classLines > 0) {
            const auto classes = LiveObjects::byClass();
            if (!m_classes.isEmpty())
                LiveObjects::printGrowth(m_classes, classes, m_classLines);
            m_classes = classes;
        }
        if (const auto traced = qEnvironmentVariable("VELMORRA_BENCH_TRACE"); !traced.isEmpty())
            LiveObjects::printChains(traced);
        std::fflush(stdout);
        m_last = m;
    }

private:
    int m_classLines;
    Memory m_last;
    qint64 m_atEndKiB = 0;
    QHash<QString, int> m_classes;
};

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

} // namespace

int main(int argc, char **argv)
{
    LiveObjects::install();
    QGuiApplication app(argc, argv);
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    const int speed = qMax(1, qEnvironmentVariableIntValue("VELMORRA_BENCH_SPEED"));
    const int rounds = qMax(1, qEnvironmentVariableIntValue("VELMORRA_BENCH_ROUNDS"));
    // Fewer card matches and quizzes than ten only to look into one closely.
    const int matches = qEnvironmentVariableIsSet("VELMORRA_BENCH_MATCHES")
                            ? qEnvironmentVariableIntValue("VELMORRA_BENCH_MATCHES")
                            : 10;
    const int cardMatches = matches;
    const int quizzes = matches;

    TestClock clock;
    clock.setCurrentDateTime(QDateTime::currentDateTimeUtc());
    Defaults defaults;
    defaults.setValue(ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:1/"));
    defaults.setValue(QStringLiteral("intrurush.party.names"), QJsonArray{"Ana", "Bob", "Cy", "Dani"});
    defaults.setValue(QStringLiteral("intrurush.party.settings"),
                      QJsonObject{{"mode", "classic"}, {"theme", "all"}, {"rules", QJsonArray{}},
                                  {"rounds", 2}, {"debate", 60}});
    MemorySecureStore secure;
    SessionToken token(secure);
    token.save(QStringLiteral("tok"));
    Api api(defaults);
    AvatarStore avatars(api, token, clock);
    SilentHapticsDriver driver;
    Haptics haptics(defaults, driver);
    OrientationVeil veil;
    WindowOrientation window;
    OrientationLock orientation(clock, veil, &window);
    SystemClipboard clipboard;
    GifLoader gifs;
    GifLoader::setCurrent(&gifs);
    QRandomGenerator random(2026);

    ShellContext shell;
    shell.clock = &clock;
    shell.defaults = &defaults;
    shell.haptics = &haptics;
    shell.orientation = &orientation;
    shell.veil = &veil;
    shell.window = &window;
    shell.avatars = &avatars;
    ShellContext::setCurrent(&shell);

    HubContext hub;
    hub.api = &api;
    hub.token = &token;
    hub.defaults = &defaults;
    hub.clock = &clock;
    hub.clipboard = &clipboard;
    hub.services = GamesServices::of(nullptr, nullptr, &avatars);
    HubContext::setCurrent(&hub);

    UnoTableServices table;
    table.clock = &clock;
    table.haptics = &haptics;
    table.lock = [&orientation](bool landscape) {
        if (landscape)
            orientation.lock(OrientationLock::landscape, OrientationLock::landscapeRight);
        else
            orientation.lock(OrientationLock::portrait, OrientationLock::portrait);
    };
    table.turn = [&orientation](bool toLandscape, std::function<void()> whenTurned) {
        orientation.turn(toLandscape, std::move(whenTurned));
    };
    UnoTableServices::setCurrent(&table);
    IntruScreenServices intru;
    intru.clock = &clock;
    intru.haptics = &haptics;
    IntruScreenServices::setCurrent(&intru);
    IntruPartyContext party{&defaults, &haptics, &clock, &random};
    IntruPartyContext::setCurrent(&party);
    QuizContext quiz(clock, haptics, QuizContext::appDraw(), random, {});

    registerAppQml(clock, haptics, quiz);

    // The match clock follows real time `speed` times faster, in every loop.
    QElapsedTimer wall;
    wall.start();
    qint64 stepped = 0;
    QTimer stepper;
    QObject::connect(&stepper, &QTimer::timeout, &stepper, [&] {
        const qint64 due = wall.elapsed() * speed;
        clock.advance(due - stepped);
        stepped = due;
    });
    stepper.start(4);

    SignedInAuth auth;
    QQuickView view;
    ScreenMemory screenMemory(view, *view.engine(), clock);
    if (!qEnvironmentVariableIsSet("VELMORRA_BENCH_KEEP_SCREEN_MEMORY"))
        hub.services.releaseMemory = [&screenMemory] { screenMemory.release(); };
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.engine()->addImageProvider(AvatarImageProvider::id, new AvatarImageProvider(avatars));
    view.setColor(QColor(1, 7, 3));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&auth))}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/games/GamesView.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.resize(portrait);
    QObject::connect(&window, &WindowOrientation::landscapeChanged, &view,
                     [&] { view.resize(window.isLandscape() ? portrait.transposed() : portrait); });
    view.show();
    QQuickItem *root = view.rootObject();
    auto *store = qobject_cast<GamesStore *>(root->property("store").value<QObject *>());
    if (!store)
        return 1;

    std::printf("evening memory: %dx clock; %d card matches (4 seats, %d round(s)), %d quizzes (4 players, 8 "
                "questions), one party of 4 (2 rounds)\n",
                speed, cardMatches, rounds, quizzes);
    Report report(qEnvironmentVariableIntValue("VELMORRA_BENCH_CLASSES"));
    // The universe as it first opens, on its home; then round the five tabs
    // once, then a rest on the home: everything the universe builds before
    // any match.
    settle(4000);
    report.line(QStringLiteral("universe home"));
    for (int tab : {1, 2, 3, 4, 0}) {
        store->setProperty("tab", tab);
        settle(2000);
    }
    settle(20000);
    report.line(QStringLiteral("universe open"));

    // The session is gone once its screen has been torn down and the
    // window is back in portrait.
    const auto left = [&] { return !store->session() && !findItem(root, QStringLiteral("sessionCover")) && !window.isLandscape(); };
    const auto fail = [](const char *what, int n) {
        std::fprintf(stderr, "evening-memory: %s %d did not finish\n", what, n);
        return 3;
    };

    for (int n = 1; n <= cardMatches; ++n) {
        MatchConfig config;
        config.game = GameMode::named(QStringLiteral("unorush"));
        config.players = {QStringLiteral("Toi"), QStringLiteral("Ana"), QStringLiteral("Bob"), QStringLiteral("Cleo")};
        config.settings.rounds = rounds;
        config.settings.seconds = 15;
        store->present(GameSession::match(config));
        UnoGameModel *game = nullptr;
        const bool over = spinUntil(
            [&] { return game && game->engine() && game->engine()->phase() == UnoEngine::matchOver; }, 600, [&] {
                if (!game) {
                    if (auto *screen = engineScreen(root))
                        game = screen->property("game").value<UnoGameModel *>();
                }
                if (game)
                    tapLikeAPerson(*game);
            });
        if (!over)
            return fail("card match", n);
        settle(1500);
        report.atEnd();
        if (!tap(root, QStringLiteral("exitMatch")) || !spinUntil(left, 30))
            return fail("leaving card match", n);
        settle(2000);
        report.line(QStringLiteral("card match %1").arg(n));
    }

    for (int n = 1; n <= quizzes; ++n) {
        store->present(GameSession::match(benchQuizConfig()));
        QuizEngine *engine = nullptr;
        const bool over = spinUntil(
            [&] { return engine && engine->phase() == QuizEngine::Phase::finished; }, 600, [&] {
                if (!engine) {
                    if (auto *screen = engineScreen(root)) {
                        if (auto *model = screen->findChild<QuizScreen *>(QStringLiteral("screenModel")))
                            engine = model->engine();
                    }
                }
                if (engine)
                    answerHalfway(*engine, random);
            }, 50);
        if (!over)
            return fail("quiz", n);
        settle(1500);
        report.atEnd();
        if (!tap(root, QStringLiteral("leaveButton")) || !spinUntil(left, 30))
            return fail("leaving quiz", n);
        settle(2000);
        report.line(QStringLiteral("quiz %1").arg(n));
    }

    store->setSession(GameSession::party());
    if (!spinUntil([&] { return tap(root, QStringLiteral("deal")); }, 30))
        return fail("party deal", 1);
    IntruPartyGame *partyGame = nullptr;
    const bool partyOver = spinUntil(
        [&] { return partyGame && partyGame->step().kind == IntruPartyStep::Kind::final; }, 600, [&] {
            if (!partyGame) {
                if (auto *partyRoot = root->findChild<QObject *>(QStringLiteral("partyRoot")))
                    partyGame = partyRoot->property("game").value<IntruPartyGame *>();
            }
            if (partyGame)
                partyMove(*partyGame);
        }, 400);
    if (!partyOver)
        return fail("party", 1);
    settle(2000);
    report.atEnd();
    if (!tap(root, QStringLiteral("quit")) || !spinUntil(left, 30))
        return fail("leaving party", 1);
    settle(2000);
    report.line(QStringLiteral("party"));

    // The universe left as the hub leaves it, its screens deleted, then a
    // rest.
    QPointer<GamesStore> lastStore(store);
    view.setSource(QUrl());
    if (!spinUntil([&] { return !lastStore; }, 30))
        return fail("leaving the universe", 1);
    settle(10000);
    report.line(QStringLiteral("universe left"));
    return 0;
}
