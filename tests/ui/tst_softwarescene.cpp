#include "HubScreenRig.h"
#include "QuizScreenFixture.h"
#include "ScreenTest.h"
#include "ShellFixture.h"
#include "UnoScreenRig.h"

#include "core/Clock.h"
#include "games/WireValues.h"
#include "intru/IntruScreenServices.h"
#include "referees/IntruReferee.h"
#include "referees/MatchStarts.h"
#include "media/MediaIntroPlayer.h"
#include "shell/SplashTimeline.h"
#include "shell/VideoFrameView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSGRendererInterface>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace velmorra;

namespace {

constexpr int screenMs = 2500;
constexpr int splashMs = 20000;
// A screen whose animations run puts out dozens of frames a second; a
// handful over a few seconds means the window stopped drawing.
constexpr int minFrames = 10;

QVariantMap authOf(QObject *auth)
{
    return {{QStringLiteral("auth"), QVariant::fromValue(auth)}};
}

bool onSoftware(QQuickWindow &window)
{
    return window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

// Counts the frames `window` puts on screen while this lives.
struct FrameCount {
    explicit FrameCount(QQuickWindow &window)
        : connection(QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] { ++frames; },
                                      Qt::DirectConnection))
    {
    }
    ~FrameCount() { QObject::disconnect(connection); }
    FrameCount(const FrameCount &) = delete;
    FrameCount &operator=(const FrameCount &) = delete;

    int frames = 0;
    QMetaObject::Connection connection;
};

// Lets `ms` of real time pass with `clock` running `speed` times as fast,
// so that the screen's timers and its animations both run; returns the
// frames `window` swapped meanwhile.
int framesOver(QQuickWindow &window, int ms, TestClock &clock, int speed = 1)
{
    FrameCount count(window);
    QElapsedTimer wall;
    wall.start();
    qint64 stepped = 0;
    while (wall.elapsed() < ms) {
        QTest::qWait(10);
        const qint64 now = wall.elapsed() * speed;
        clock.advance(now - stepped);
        stepped = now;
    }
    return count.frames;
}

// What one launch of the app showed while its splash played.
struct SplashPlay {
    bool videoShown = false;   // the timeline showed the video
    int views = 0;             // the splash's video views
    int fedViews = 0;          // those a frame reached
    int visibleViews = 0;      // those on screen halfway through the video
    int frames = 0;            // frames the window swapped
};

} // namespace

// The app's screens on Qt Quick's software scene graph, each long enough to
// have shown the heap corruption Qt Multimedia's video node caused there
// while the intro played: a corrupted heap aborts this program.
class TestSoftwareScene : public QObject {
    Q_OBJECT
private slots:
    // Launches the app over and over, each launch playing the intro through,
    // and checks every launch only once all have played: a check that
    // stopped the test early would cut the time the fault has to show.
    void splashPlaysTheIntroVideoAgainAndAgain()
    {
        ShellFixture fx;
        EventLoopClock clock;
        MediaIntroPlayer intro(clock, QUrl(QStringLiteral("qrc:/velmorra/media/VelmorraIntro.mp4")));
        fx.context.clock = &clock;
        fx.context.intro = &intro;
        QList<SplashPlay> plays;
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < splashMs) {
            ScreenTest screen;
            FrameCount count(screen.view());
            QVERIFY(screen.load(QStringLiteral("Main.qml"), authOf(&fx.auth)));
            QVERIFY(onSoftware(screen.view()));
            auto *entry = screen.find<QObject>(QStringLiteral("appEntry"));
            QPointer<SplashTimeline> timeline = screen.root()->findChild<SplashTimeline *>();
            QVERIFY(timeline);
            SplashPlay play;
            const auto views = screen.root()->findChildren<VideoFrameView *>();
            play.views = int(views.size());
            QSet<VideoFrameView *> fed;
            for (auto *view : views)
                connect(view, &VideoFrameView::frameSizeChanged, view, [&fed, view] {
                    if (!view->frameSize().isEmpty())
                        fed.insert(view);
                });
            // The video shows once the media framework has it ready, or the
            // splash ends without it.
            QTRY_VERIFY_WITH_TIMEOUT((timeline && timeline->videoVisible()) || entry->property("splashGone").toBool(),
                                     5000);
            play.videoShown = timeline && timeline->videoVisible();
            if (play.videoShown) {
                QTest::qWait(1000);
                play.visibleViews = int(std::count_if(views.begin(), views.end(), [](auto *v) { return v->isVisible(); }));
                if (std::none_of(plays.begin(), plays.end(), [](const SplashPlay &p) { return p.videoShown; }))
                    screen.savePng(QStringLiteral("software-splash"));
            }
            QTRY_VERIFY_WITH_TIMEOUT(entry->property("splashGone").toBool(), 8000);
            play.fedViews = int(fed.size());
            play.frames = count.frames;
            plays.append(play);
        }
        int shown = 0;
        for (int i = 0; i < plays.size(); ++i) {
            const auto &play = plays.at(i);
            if (!play.videoShown)
                continue;
            ++shown;
            const auto what = QStringLiteral("launch %1: %2 views, %3 fed, %4 visible, %5 frames")
                                  .arg(i)
                                  .arg(play.views)
                                  .arg(play.fedViews)
                                  .arg(play.visibleViews)
                                  .arg(play.frames);
            QVERIFY2(play.views == 2 && play.fedViews == 2 && play.visibleViews > 0 && play.frames >= minFrames,
                     qPrintable(what));
        }
        QVERIFY2(shown >= 3, qPrintable(QStringLiteral("%1 of %2 launches showed the video").arg(shown).arg(plays.size())));
    }

    void signedOutScreens()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("Main.qml"), authOf(&fx.auth)));
        QVERIFY(onSoftware(screen.view()));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("signInLink")));
        int frames = framesOver(screen.view(), screenMs, fx.clock);
        QVERIFY2(frames >= minFrames, qPrintable(QStringLiteral("welcome: %1").arg(frames)));

        QVERIFY(screen.tap(QStringLiteral("signInLink")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("identifierField")));
        frames = framesOver(screen.view(), screenMs, fx.clock);
        QVERIFY2(frames >= minFrames, qPrintable(QStringLiteral("sign-in: %1").arg(frames)));
    }

    void hub()
    {
        ShellFixture fx;
        fx.auth.setUser(FixtureAuth::account(QStringLiteral("Lina")));
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("Main.qml"), authOf(&fx.auth)));
        QVERIFY(onSoftware(screen.view()));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("universe_tellura")));
        const int frames = framesOver(screen.view(), screenMs, fx.clock);
        QVERIFY2(frames >= minFrames, qPrintable(QString::number(frames)));
    }

    void gamesHome()
    {
        HubScreenRig rig;
        QVERIFY(rig.load());
        QVERIFY(onSoftware(rig.screen.view()));
        const int frames = framesOver(rig.screen.view(), screenMs, rig.clock);
        QVERIFY2(frames >= minFrames, qPrintable(QString::number(frames)));
    }

    void cardTable()
    {
        UnoScreenRig rig;
        rig.install();
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("uno/UnoGameView.qml"),
                            rig.properties({.players = {QStringLiteral("Toi"), QStringLiteral("Ana"),
                                                        QStringLiteral("Bob"), QStringLiteral("Cleo")}}),
                            {852, 393}));
        QVERIFY(onSoftware(screen.view()));
        QVERIFY(UnoScreenRig::model(screen));
        const int frames = framesOver(screen.view(), screenMs, rig.clock);
        QVERIFY2(frames >= minFrames, qPrintable(QString::number(frames)));
    }

    void quiz()
    {
        QuizScreenFixture fx;
        QVERIFY(fx.open(quizConfig({QStringLiteral("Toi"), QStringLiteral("Max")}, 5, 12)));
        QVERIFY(onSoftware(fx.screen.view()));
        const int frames = framesOver(fx.screen.view(), screenMs, fx.rig.clock);
        QVERIFY2(frames >= minFrames, qPrintable(QString::number(frames)));
    }

    // An online match refereed by the server's own referee in this process,
    // from its deal on: the deal and the first clues play out on their own,
    // at twice the pace.
    void impostorTable()
    {
        // The card table's rig: its games store and shell services serve any
        // game screen.
        UnoScreenRig rig;
        rig.install();
        registerIntruQml(&rig.clock, &rig.haptics);
        IntruScreenServices services;
        services.clock = &rig.clock;
        services.haptics = &rig.haptics;
        // What the screen sends goes nowhere: the referee plays the local
        // player's turns out on the clock.
        services.send = [](const QJsonObject &) { return true; };
        IntruScreenServices::setCurrent(&services);

        const QString me = QStringLiteral("1");
        Wire::Settings settings;
        settings.rounds = 2;
        settings.seconds = 15;
        settings.theme = QStringLiteral("all");
        settings.mode = QStringLiteral("classic");
        const QList<server::MatchStarts::Seat> seats{{me, QStringLiteral("Ana"), false},
                                                     {QStringLiteral("b1"), QStringLiteral("Max"), true},
                                                     {QStringLiteral("b2"), QStringLiteral("Léa"), true},
                                                     {QStringLiteral("b3"), QStringLiteral("Nora"), true}};
        auto start = server::MatchStarts::start(QStringLiteral("quick"), QStringLiteral("intrurush"), settings, seats);
        start.online = true;
        QRandomGenerator random(2026);
        GamesStore &store = *rig.store;
        server::IntruReferee referee(
            server::IntruReferee::Setup{*start.matchId, seats, settings}, rig.clock, random,
            [&store, me](const QString &userId, const QJsonObject &event) {
                if (userId == me)
                    store.handle(QStringLiteral("match"),
                                 QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("match")},
                                                           {QStringLiteral("event"), event}})
                                     .toJson(QJsonDocument::Compact));
            },
            [](const QList<server::IntruReferee::Standing> &) { return QHash<QString, qint64>(); });
        referee.start();
        rig.clock.advance(server::IntruReferee::LaunchDelayMs);

        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruGameView.qml"),
                            {{QStringLiteral("config"), QVariant::fromValue(Wire::config(start, me))},
                             {QStringLiteral("exitLabel"), QStringLiteral("Retour à Games")},
                             {QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(&store))}}));
        QVERIFY(onSoftware(screen.view()));
        const int frames = framesOver(screen.view(), screenMs, rig.clock, 2);
        QVERIFY2(frames >= minFrames, qPrintable(QString::number(frames)));
    }
};

int main(int argc, char **argv)
{
    // Before any window: every window of this program draws on the software
    // scene graph, with no display needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // On a corrupted heap the crash handler's stack dump, which allocates,
    // hangs until the time limit: without it the abort ends the test at once.
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    QGuiApplication app(argc, argv);
    TestSoftwareScene test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_softwarescene.moc"
