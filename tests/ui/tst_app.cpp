#include "AppGraphics.h"
#include "FixtureServer.h"
#include "GlyphCaches.h"
#include "RecycledBatches.h"
#include "ScreenMemory.h"
#include "ScreenTest.h"
#include "ShellFixture.h"

#include "auth/AuthStore.h"
#include "core/Clock.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "net/Api.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "shell/AuthStoreGateway.h"
#include "media/MediaIntroPlayer.h"
#include "media/NewestFrameWriter.h"
#include "shell/IntroStream.h"
#include "shell/ProcessCameraCheck.h"
#include "shell/ProcessIntroPlayer.h"
#include "shell/SplashTimeline.h"
#include "shell/VideoFrameView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickGraphicsConfiguration>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QRunnable>
#include <QScopeGuard>
#include <QtGui/private/qrhigles2_p_p.h>
#include <QtQml/private/qv4engine_p.h>
#include <QtQml/private/qv4mm_p.h>
#include <QtQuick/private/qquickimagebase_p.h>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstring>
#include <malloc.h>
#include <poll.h>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

// The app's screens on the real account store, whose back end the test scripts.
struct AccountApp {
    ShellFixture fx;
    FixtureServer server;
    velmorra::MemorySecureStore secrets;
    velmorra::SessionToken token{secrets};
    velmorra::Api api{fx.defaults};
    velmorra::AuthStore auth{api, token, fx.defaults, fx.clock};
    velmorra::AuthStoreGateway gateway{auth};
    ScreenTest screen;

    bool load()
    {
        fx.defaults.setValue(velmorra::ServerConfig::overrideKey, server.baseUrl().toString());
        fx.context.accounts = &gateway;
        return screen.load(QStringLiteral("Main.qml"),
                           {{QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&auth))}});
    }

    void key(Qt::Key key) { QTest::keyClick(&screen.view(), key); }
    QString textOf(const QString &name) { return screen.find<QQuickItem>(name)->property("text").toString(); }
    bool busy() { return screen.find<QQuickItem>(QStringLiteral("submitButton"))->property("isLoading").toBool(); }

    // Tab until the item of that name has the keyboard, once round the page at most.
    bool tabTo(const QString &name)
    {
        for (int tab = 0; tab < 12 && !screen.holdsKeyboard(name); ++tab)
            key(Qt::Key_Tab);
        return screen.holdsKeyboard(name);
    }

    // From the welcome page to the sign-in form with the keyboard alone; its
    // first field has the keyboard.
    bool openSignInByKeys()
    {
        if (!QTest::qWaitFor([&] { return screen.find<QQuickItem>(QStringLiteral("signInLink")) != nullptr; }))
            return false;
        QTest::qWait(600);
        for (int tab = 0; tab < 4; ++tab)
            key(Qt::Key_Tab);
        if (!QTest::qWaitFor([&] { return screen.holdsKeyboard(QStringLiteral("signInLink")); }))
            return false;
        key(Qt::Key_Return);
        return QTest::qWaitFor([&] { return screen.holdsKeyboard(QStringLiteral("identifierField")); });
    }
};

// The app's screens with the intro played by the real media program.
struct IntroLaunch {
    ShellFixture fx;
    velmorra::EventLoopClock clock;
    velmorra::ProcessIntroPlayer intro{clock, QStringLiteral(VELMORRA_MEDIA_PROGRAM),
                                       QUrl(QStringLiteral("qrc:/velmorra/media/VelmorraIntro.mp4"))};
    ScreenTest screen;
    QPointer<velmorra::SplashTimeline> timeline;

    bool load()
    {
        fx.context.clock = &clock;
        fx.context.intro = &intro;
        if (!screen.load(QStringLiteral("Main.qml"),
                         {{QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&fx.auth))}}))
            return false;
        timeline = screen.root()->findChild<velmorra::SplashTimeline *>();
        return timeline != nullptr;
    }

    bool showsVideo()
    {
        return QTest::qWaitFor([&] { return !timeline || timeline->videoVisible(); }, 5000) && timeline;
    }

    // A launch whose splash shows the video: one whose video did not get
    // ready in time, as on a busy machine, is tried again.
    static std::unique_ptr<IntroLaunch> showingVideo()
    {
        constexpr int launches = 3;
        for (int launch = 0; launch < launches; ++launch) {
            auto app = std::make_unique<IntroLaunch>();
            if (!app->load())
                return nullptr;
            if (app->showsVideo())
                return app;
        }
        return nullptr;
    }
};

const QByteArray badCredentials = R"({"error":"badCredentials","message":"Identifiant ou mot de passe incorrect."})";

// Pixels of the video's light on a black splash.
qint64 litPixels(const QImage &shot)
{
    qint64 lit = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            lit += qGray(shot.pixel(x, y)) > 60;
    }
    return lit;
}

// How long a launch keeps the app from reading the intro: about what the app
// takes to build its first screens on a slow machine.
constexpr int busyLaunchMs = 600;

// A stand-in for the media process: a shell script with `body`.
QString mediaScript(const QTemporaryDir &dir, const QByteArray &body)
{
    const QString path = dir.filePath(QStringLiteral("media.sh"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Starts the player and turns the test clock until it has answered; the
// process's output comes on the event loop meanwhile.
std::optional<std::optional<double>> startOn(velmorra::TestClock &clock, velmorra::ProcessIntroPlayer &player)
{
    std::optional<std::optional<double>> answer;
    auto run = [&]() -> QCoro::Task<> { answer = co_await player.start(); };
    auto task = run();
    for (int turn = 0; turn < 2 * velmorra::ProcessIntroPlayer::answerTimeoutMs / velmorra::ProcessIntroPlayer::pollMs
         && !answer;
         ++turn) {
        QTest::qWait(2);
        clock.advance(velmorra::ProcessIntroPlayer::pollMs);
    }
    return answer;
}

// The GL backend deletes what the renderer lets go of when a frame starts.
using RhiBackend = QRhiImplementation *QRhi::*;
RhiBackend rhiBackend();
template <RhiBackend member>
struct RhiBackendOf {
    friend RhiBackend rhiBackend() { return member; }
};
template struct RhiBackendOf<&QRhi::d>;

// The GL backend's queue of what it has let go of. Its class's type
// information is not exported: UBSan's check of the cast would not link.
__attribute__((no_sanitize("vptr"))) qsizetype releaseQueueSize(QRhi *rhi)
{
    return static_cast<QRhiGles2 *>(rhi->*rhiBackend())->releaseQueue.size();
}

// How many GL objects `window`'s renderer has let go of and not yet deleted
// (-1 when it draws with another backend); read on its render thread.
qsizetype pendingReleases(QQuickWindow &window)
{
    auto *rhi = static_cast<QRhi *>(
        window.rendererInterface()->getResource(&window, QSGRendererInterface::RhiResource));
    if (!rhi || rhi->backend() != QRhi::OpenGLES2)
        return -1;
    // Shared with the job, which may still run after a wait that gave up.
    auto pending = std::make_shared<std::atomic<qsizetype>>(-2);
    window.scheduleRenderJob(QRunnable::create([rhi, pending] {
        *pending = releaseQueueSize(rhi);
    }), QQuickWindow::NoStage);
    if (!QTest::qWaitFor([&] { return *pending != -2; }))
        return -2;
    return *pending;
}

// `qml`'s screen shown in `window`, black and 200 px square, or none (with
// a warning) when it does not build or show.
std::unique_ptr<QQuickItem> shownScreen(QQuickWindow &window, QQmlEngine &engine, const QByteArray &qml,
                                        const QString &name)
{
    window.setColor(Qt::black);
    window.resize(200, 200);
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/%1/Screen.qml").arg(name)));
    std::unique_ptr<QQuickItem> screen(qobject_cast<QQuickItem *>(component.create()));
    if (!screen) {
        qWarning() << component.errorString();
        return {};
    }
    screen->setParentItem(window.contentItem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    return screen;
}

// The screen's `shown` turned off and its items deleted as a left screen's
// are, the drop asked, and the window let draw on its own until it rests:
// whether nothing the drop let go of stays allocated then.
bool droppedAndRested(QQuickWindow &window, QQuickItem &screen)
{
    QObject counter;
    std::atomic<int> swapped = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &counter, [&swapped] { ++swapped; },
                     Qt::DirectConnection);
    screen.setProperty("shown", false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    velmorra::dropRecycledBatches(window);
    return QTest::qWaitFor([&] { return swapped > 0; })
        && QTest::qWaitFor([&] { return pendingReleases(window) == 0; });
}

// Bytes the process's allocator has handed out and not had back.
qint64 allocatedBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// Pages of the process in memory, in KiB.
qint64 residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

bool processGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0;
}

} // namespace

// The screens on the real account store, against a scripted back end.
class TestApp : public QObject {
    Q_OBJECT
private slots:
    // Every window of this test draws as the app's do.
    void initTestCase()
    {
        velmorra::setUpAppGraphics();
    }

    void signUpReachesTheHubAndSignOutLeavesIt()
    {
        AccountApp app;
        app.server.enqueue(200, R"({"token":"t-1","account":{"id":"u1","pseudo":"Lina","email":"lina@exemple.fr","provider":"email","isTest":true}})");
        app.server.enqueue(200, "{}");
        QVERIFY(app.load());
        auto &screen = app.screen;
        auto &auth = app.auth;
        auto &server = app.server;
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("createAccountButton")));
        QVERIFY(screen.tap(QStringLiteral("createAccountButton")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("pseudoField")));
        QTest::qWait(300);
        QVERIFY(screen.typeInto(QStringLiteral("pseudoField"), QStringLiteral("Lina")));
        QVERIFY(screen.tap(QStringLiteral("birthHeader")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("validateBirthDate"))->isVisible());
        QTest::qWait(600);
        QVERIFY(screen.tap(QStringLiteral("validateBirthDate")));
        QVERIFY(screen.typeInto(QStringLiteral("identifierField"), QStringLiteral("Lina@Exemple.fr")));
        QVERIFY(screen.typeInto(QStringLiteral("passwordField"), QStringLiteral("secret123")));
        QVERIFY(screen.tap(QStringLiteral("submitButton")));

        QTRY_VERIFY(auth.signedIn());
        QCOMPARE(server.requests.first().path, QStringLiteral("/auth/signup"));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("greetingName")));
        QTRY_COMPARE(screen.find<QQuickItem>(QStringLiteral("greetingName"))->property("text").toString(),
                     QStringLiteral("Bonjour Lina"));
        QVERIFY(screen.find<QQuickItem>(QStringLiteral("accountChip"))->isVisible());

        auth.signOut();
        QTRY_VERIFY(!screen.find<QQuickItem>(QStringLiteral("greetingName")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("appleButton")));
    }

    // A person with a keyboard and no mouse goes from the welcome screen to
    // the hub with a new account.
    void theKeyboardAloneCreatesAnAccount()
    {
        AccountApp app;
        app.server.enqueue(200, R"({"token":"t-1","account":{"id":"u1","pseudo":"Lina","email":"lina@exemple.fr","provider":"email","isTest":true}})");
        app.server.enqueue(200, "{}");
        QVERIFY(app.load());
        auto &screen = app.screen;
        QQuickWindow &window = screen.view();
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&window, k, modifiers); };
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("createAccountButton")));
        QTest::qWait(600);

        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("createAccountButton")));
        key(Qt::Key_Return);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("pseudoField")));
        screen.type(QStringLiteral("Lina"));
        key(Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("birthHeader")));
        key(Qt::Key_Space);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("dayWheel")));
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("birthHeader")));
        key(Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("identifierField")));
        screen.type(QStringLiteral("lina@exemple.fr"));
        key(Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("passwordField")));
        screen.type(QStringLiteral("secret123"));
        key(Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("submitButton")));
        key(Qt::Key_Space);

        QTRY_VERIFY(app.auth.signedIn());
        QCOMPARE(app.server.requests.first().path, QStringLiteral("/auth/signup"));
        const QByteArray body = app.server.requests.first().body;
        QVERIFY2(body.contains("\"pseudo\":\"Lina\""), body.constData());
        QVERIFY2(body.contains("2000-01-02"), body.constData());
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("greetingName")));
        QTRY_COMPARE(screen.find<QQuickItem>(QStringLiteral("greetingName"))->property("text").toString(),
                     QStringLiteral("Bonjour Lina"));
    }

    // The splash draws the playing intro through its shader effects (the
    // faded edges and the blurred backdrop).
    void theIntroShowsThroughTheSplashEffects()
    {
        const auto app = IntroLaunch::showingVideo();
        QVERIFY2(app, "no launch showed the intro video");
        auto &screen = app->screen;
        // Past the video's fade-in, and its first frame decoded, which a
        // busy machine delivers late.
        QTest::qWait(600);
        qint64 lit = 0;
        qint64 pixels = 0;
        const bool bright = QTest::qWaitFor([&] {
            const QImage shot = screen.view().grabWindow();
            pixels = qint64(shot.width()) * shot.height();
            lit = litPixels(shot);
            return lit > pixels / 200;
        }, 3000);
        QVERIFY2(bright, qPrintable(QStringLiteral("%1 lit pixels of %2").arg(lit).arg(pixels)));
        screen.savePng(QStringLiteral("splash-intro"));
    }

    // An app busy at launch (building its first screens) holds up its reading
    // of the intro, never the intro: once the app is back the intro moves on,
    // from the frame then playing.
    void theIntroPlaysOnAfterABusyLaunch()
    {
        const auto app = IntroLaunch::showingVideo();
        QVERIFY2(app, "no launch showed the intro video");
        auto &screen = app->screen;
        QThread::msleep(busyLaunchMs);
        // A frame on screen, then another.
        QImage first;
        QVERIFY(QTest::qWaitFor([&] {
            first = screen.view().grabWindow();
            return litPixels(first) > first.width() * first.height() / 200;
        }, 3000));
        bool moved = false;
        const bool seen = QTest::qWaitFor([&] {
            moved = !app->timeline->exiting() && screen.view().grabWindow() != first;
            return moved || app->timeline->exiting();
        }, 2000);
        QVERIFY2(seen && moved, "the intro stood still after the app's busy start");
        screen.savePng(QStringLiteral("splash-intro-after-busy-start"));
    }

    // What only the script engine holds of a screen lives on after the
    // screen is deleted until the engine collects it.
    void aLeftScreenGivesBackWhatItsScriptsHeld()
    {
        velmorra::TestClock clock;
        QQuickWindow window;
        QQmlEngine engine;
        velmorra::ScreenMemory memory(window, engine, clock);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n"
                          "Item {\n"
                          "    Component { id: made; QtObject {} }\n"
                          "    property QtObject kept: made.createObject(null)\n"
                          "}",
                          QUrl(QStringLiteral("qrc:/ScreenMemory/Screen.qml")));
        auto *screen = component.create();
        QVERIFY2(screen, qPrintable(component.errorString()));
        const QPointer<QObject> kept = screen->property("kept").value<QObject *>();
        QVERIFY(kept);
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept);
        memory.release();
        clock.advance(velmorra::ScreenMemory::trimAfterMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!kept);
    }

    // What is freed after a screen has gone (Qt lets go of some of what it
    // used on timers of its own) goes back to the system once the app has
    // rested, not before.
    void whatIsFreedLaterGoesBackOnceTheAppRests()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("glibc's allocator only");
#else
        velmorra::TestClock clock;
        QQuickWindow window;
        QQmlEngine engine;
        velmorra::ScreenMemory memory(window, engine, clock);
        memory.release();
        clock.advance(velmorra::ScreenMemory::trimAfterMs);
        // 16 MiB in blocks below the mapping bound; every other one freed
        // leaves a hole between two that stay, which only a trim gives back.
        constexpr int blockBytes = 64 * 1024;
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 256; ++i) {
            blocks.emplace_back(new char[blockBytes]);
            std::memset(blocks.back().get(), 1, blockBytes);
        }
        const qint64 inUse = residentKiB();
        for (int i = 0; i < 256; i += 2)
            blocks[i].reset();
        clock.advance(velmorra::ScreenMemory::restTrimAfterMs - velmorra::ScreenMemory::trimAfterMs - 1);
        QVERIFY2(residentKiB() > inUse - 2048, qPrintable(QStringLiteral("%1 -> %2 KiB").arg(inUse).arg(residentKiB())));
        clock.advance(1);
        QVERIFY2(residentKiB() < inUse - 6144, qPrintable(QStringLiteral("%1 -> %2 KiB").arg(inUse).arg(residentKiB())));
#endif
    }

    // A screen's file, once no object of it is left, is let go of by the
    // engine's cache; what its scripts had made is then the collector's.
    void aLeftScreensFileIsCollected()
    {
        velmorra::TestClock clock;
        QQuickWindow window;
        QQmlEngine engine;
        velmorra::ScreenMemory memory(window, engine, clock);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("Screen.qml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nItem { function words() { return [");
        for (int i = 0; i < 4000; ++i)
            file.write("\"word " + QByteArray::number(i) + "\", ");
        file.write("] } }\n");
        file.close();
        auto *const scripts = engine.handle()->memoryManager;
        engine.collectGarbage();
        const size_t before = scripts->getUsedMem();

        auto component = std::make_unique<QQmlComponent>(&engine, QUrl::fromLocalFile(file.fileName()));
        std::unique_ptr<QObject> screen(component->create());
        QVERIFY2(screen, qPrintable(component->errorString()));
        const size_t shown = scripts->getUsedMem();
        QVERIFY2(shown > before + 100'000, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(shown)));
        screen.reset();
        component.reset();
        // The app's event loop turns before the release: the file's loader
        // lets go of it then.
        QCoreApplication::processEvents();
        memory.release();
        clock.advance(velmorra::ScreenMemory::trimAfterMs);
        const size_t left = scripts->getUsedMem();
        QVERIFY2(left < before + (shown - before) / 4,
                 qPrintable(QStringLiteral("%1 -> %2 -> %3").arg(before).arg(shown).arg(left)));
    }

    // The renderer keeps the batches of what it stops drawing: once dropped,
    // they are gone, and what is drawn next is drawn whole.
    void aLeftScreensBatchesAreDropped()
    {
        QQuickWindow window;
        // Drawn in order, as the app's window is: overlapping neighbours
        // of other materials are not merged.
        QVERIFY(!window.graphicsConfiguration().isDepthBufferEnabledFor2D());
        QCOMPARE(window.requestedFormat().depthBufferSize(), 0);
        QQmlEngine engine;
        // Texts over rectangles: no two neighbours share a material, so each
        // is a batch of its own.
        const auto screen = shownScreen(window, engine,
                                        "import QtQuick\n"
                                        "Item {\n"
                                        "    property bool shown: true\n"
                                        "    Repeater {\n"
                                        "        model: parent.shown ? 40 : 0\n"
                                        "        Item {\n"
                                        "            x: index * 4; y: index * 4; width: 60; height: 20\n"
                                        "            Rectangle {\n"
                                        "                anchors.fill: parent; color: Qt.rgba(index / 40, 0.5, 0.5, 1)\n"
                                        "            }\n"
                                        "            Text { text: index; color: \"white\" }\n"
                                        "        }\n"
                                        "    }\n"
                                        "    Rectangle {\n"
                                        "        visible: !parent.shown; width: 50; height: 50; color: \"#00ff00\"\n"
                                        "    }\n"
                                        "}",
                                        QStringLiteral("RecycledBatches"));
        QVERIFY(screen);
        if (window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            QSKIP("Qt's software scene graph keeps no batches");
        window.grabWindow();
        screen->setProperty("shown", false);
        window.grabWindow();
        QVERIFY(velmorra::recycledBatchCount(window) > 10);
        screen->setProperty("shown", true);
        window.grabWindow();

        // As a screen goes: deleted, then the drop asked before any frame
        // has removed it.
        screen->setProperty("shown", false);
        velmorra::dropRecycledBatches(window);
        const QImage shot = window.grabWindow();
        QCOMPARE(velmorra::recycledBatchCount(window), 0);
        QCOMPARE(shot.pixelColor(25, 25), QColor(0, 255, 0));
        QCOMPARE(shot.pixelColor(100, 100), QColor(Qt::black));
        // The drop's own drawing, in the frame it ran in, touched neither
        // that frame nor the next.
        QCOMPARE(window.grabWindow(), shot);
        // As the app's window goes on: drawn by its own frames, not grabbed.
        if (pendingReleases(window) == -1)
            QSKIP("the renderer draws with another backend than GL");
        screen->setProperty("shown", true);
        window.grabWindow();
        QVERIFY(droppedAndRested(window, *screen));
    }

    // The glyphs of a font only a left screen showed go with it; a font
    // still shown keeps its glyphs and draws new ones.
    void aLeftScreensGlyphCachesAreDropped()
    {
        QQuickWindow window;
        QQmlEngine engine;
        // Two faces of one family: a glyph cache each.
        const auto screen = shownScreen(window, engine,
                                        "import QtQuick\n"
                                        "Item {\n"
                                        "    property bool shown: true\n"
                                        "    property alias kept: kept.text\n"
                                        "    Text { id: kept; text: \"Reste\"; font { family: \"Inter\"; pixelSize: 24 }"
                                        " color: \"white\" }\n"
                                        "    Repeater {\n"
                                        "        model: parent.shown ? 1 : 0\n"
                                        "        Text { y: 60; text: \"Parti\"; font { family: \"Inter\"; weight: Font.Black;"
                                        " pixelSize: 24 } color: \"white\" }\n"
                                        "    }\n"
                                        "}",
                                        QStringLiteral("GlyphCaches"));
        QVERIFY(screen);
        if (window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            QSKIP("Qt's software scene graph keeps no distance-field glyphs");
        window.grabWindow();
        const qsizetype both = velmorra::glyphCacheCount(window);
        QVERIFY(both >= 2);

        // As a screen goes: deleted, then the drop asked.
        screen->setProperty("shown", false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        velmorra::dropRecycledBatches(window);
        window.grabWindow();
        QCOMPARE(velmorra::glyphCacheCount(window), both - 1);
        // The kept text draws glyphs it had not drawn before.
        screen->setProperty("kept", QStringLiteral("Resté ici"));
        const QImage shot = window.grabWindow();
        QCOMPARE(velmorra::glyphCacheCount(window), both - 1);
        int lit = 0;
        for (int x = 0; x < 200; ++x)
            lit += qGray(shot.pixel(x, 15)) > 128;
        QVERIFY(lit > 5);

        // As the app's window goes on: drawn by its own frames.
        if (pendingReleases(window) == -1)
            QSKIP("the renderer draws with another backend than GL");
        screen->setProperty("shown", true);
        window.grabWindow();
        QCOMPARE(velmorra::glyphCacheCount(window), both);
        QVERIFY(droppedAndRested(window, *screen));
        QCOMPARE(velmorra::glyphCacheCount(window), both - 1);
    }

    // A picture's decoded pixels go once its texture is made; shown again,
    // from the cache or read again after a release, it draws as before.
    void aPictureIsKeptInItsTextureAlone()
    {
        QTemporaryDir dir;
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(dir.filePath(QStringLiteral("red.png"))));
        QQuickWindow window;
        QQmlEngine engine;
        const auto screen = shownScreen(window, engine,
                                        "import QtQuick\n"
                                        "Item {\n"
                                        "    property bool shown: true\n"
                                        "    property url source\n"
                                        "    Repeater {\n"
                                        "        model: parent.shown ? 1 : 0\n"
                                        "        Image { width: 40; height: 40; source: parent.source }\n"
                                        "    }\n"
                                        "}",
                                        QStringLiteral("TransientImages"));
        QVERIFY(screen);
        screen->setProperty("source", QUrl::fromLocalFile(dir.filePath(QStringLiteral("red.png"))));
        const auto picture = [&]() -> QQuickImageBase * {
            const QList<QQuickItem *> shown = screen->childItems();
            for (QQuickItem *item : shown) {
                if (auto *image = qobject_cast<QQuickImageBase *>(item))
                    return image;
            }
            return nullptr;
        };
        QTRY_VERIFY(picture() && picture()->status() == QQuickImageBase::Ready);
        QCOMPARE(window.grabWindow().pixelColor(20, 20), QColor(Qt::red));
        if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
            QVERIFY(picture()->image().isNull());

        for (const bool released : {false, true}) {
            screen->setProperty("shown", false);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(window.grabWindow().pixelColor(20, 20), QColor(Qt::black));
            if (released)
                window.releaseResources();
            screen->setProperty("shown", true);
            QTRY_VERIFY(picture() && picture()->status() == QQuickImageBase::Ready);
            QCOMPARE(window.grabWindow().pixelColor(20, 20), QColor(Qt::red));
        }
    }

    // A scene graph made anew (as after a lost graphics device; here let go
    // of while the window is hidden) draws what the first one drew: the
    // app's pictures, whose pixels went once their textures were made, and
    // its rounded shadows.
    void aRebuiltSceneGraphDrawsWhatItDrewBefore()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        QVERIFY(screen.build("import QtQuick\nimport Velmorra\nimport Velmorra.Shell\n"
                             "Item {\n"
                             "    anchors.fill: parent\n"
                             "    Rectangle { anchors.fill: parent; color: \"white\" }\n"
                             "    Image { objectName: \"art\"; x: 20; y: 20; width: 120; height: 120;"
                             " sourceSize: Qt.size(120, 120); source: Art.url(\"GlobeCoral\") }\n"
                             "    RoundedShadow { x: 60; y: 220; width: 200; height: 120; radius: 24; sigma: 12;"
                             " color: \"black\"; verticalOffset: 8 }\n"
                             "}\n"));
        auto *art = screen.find<QQuickImageBase>(QStringLiteral("art"));
        QVERIFY(art);
        QTRY_COMPARE(art->status(), QQuickImageBase::Ready);
        QQuickView &window = screen.view();
        window.setPersistentSceneGraph(false);
        QTest::qWait(100);
        const QImage before = window.grabWindow();

        QObject counter;
        std::atomic<int> invalidated = 0;
        QObject::connect(&window, &QQuickWindow::sceneGraphInvalidated, &counter, [&invalidated] { ++invalidated; },
                         Qt::DirectConnection);
        window.hide();
        QTRY_VERIFY(invalidated > 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(100);
        const QImage after = window.grabWindow();
        screen.savePng(QStringLiteral("app-rebuilt-scene-graph"));

        const qreal scale = before.width() / qreal(window.width());
        for (const QRect &area : {QRect(20, 20, 120, 120), QRect(20, 190, 280, 200)}) {
            int worst = 0;
            QPoint at;
            for (int y = area.top(); y <= area.bottom(); y += 2) {
                for (int x = area.left(); x <= area.right(); x += 2) {
                    const QPoint p = (QPointF(x, y) * scale).toPoint();
                    const QRgb a = before.pixel(p), b = after.pixel(p);
                    const int gap = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                              std::abs(qBlue(a) - qBlue(b))});
                    if (gap > worst) {
                        worst = gap;
                        at = QPoint(x, y);
                    }
                }
            }
            QVERIFY2(worst == 0, qPrintable(QStringLiteral("%1 levels apart at %2,%3").arg(worst).arg(at.x()).arg(at.y())));
        }
    }

    // Layers drawn one after the other keep several of the software
    // rasteriser's scenes busy at once; once their screen has gone, the
    // scenes that drew them no longer hold their textures.
    void aLeftScreensLayersLeaveTheRasteriser()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the sanitizer's allocator keeps its own counts");
#endif
        QQuickWindow window;
        QQmlEngine engine;
        // Six layers of 4 MiB each, filled one after the other in each frame.
        // The text that stays draws from a texture, as every screen does: the
        // rasteriser lets go of the last texture it drew from only once it
        // draws from another.
        const auto screen = shownScreen(window, engine,
                                        "import QtQuick\n"
                                        "Item {\n"
                                        "    property bool shown: false\n"
                                        "    Text { text: \"Reste\"; color: \"white\" }\n"
                                        "    Repeater {\n"
                                        "        model: parent.shown ? 6 : 0\n"
                                        "        Rectangle {\n"
                                        "            width: 1024; height: 1024; layer.enabled: true\n"
                                        "            color: Qt.rgba(index / 6, 0.5, 0.5, 1)\n"
                                        "        }\n"
                                        "    }\n"
                                        "}",
                                        QStringLiteral("RasterScenes"));
        QVERIFY(screen);
        if (pendingReleases(window) == -1)
            QSKIP("the renderer draws with another backend than GL");
        window.grabWindow();
        const qint64 before = allocatedBytes();
        screen->setProperty("shown", true);
        for (int frame = 0; frame < 3; ++frame)
            window.grabWindow();
        QVERIFY(allocatedBytes() - before > 20 * 1024 * 1024);

        QVERIFY(droppedAndRested(window, *screen));
        QVERIFY2(allocatedBytes() - before < 4 * 1024 * 1024,
                 qPrintable(QStringLiteral("%1 MiB still allocated").arg((allocatedBytes() - before) >> 20)));
    }

    // The media process's answer and frames reach both views; stopping ends
    // the process.
    void theMediaProcessShowsItsFramesInBothViews()
    {
        QTemporaryDir dir;
        const QString script = mediaScript(
            dir, "echo $$ > \"$(dirname \"$0\")/pid\"\n"
                 "printf 'ready 1.5 2\\nframe 2 1\\n\\001\\002\\003\\377\\004\\005\\006\\377'\n"
                 "exec sleep 30");
        velmorra::TestClock clock;
        velmorra::ProcessIntroPlayer player(clock, script, QUrl(QStringLiteral("qrc:/intro.mp4")));
        velmorra::VideoFrameView sharp, backdrop;
        player.attach(&sharp, &backdrop);
        const auto answer = startOn(clock, player);
        QVERIFY(answer);
        QCOMPARE(*answer, std::optional<double>(1.5));
        QCOMPARE(player.aspect(), 2.0);
        QTRY_COMPARE(sharp.frameSize(), QSize(2, 1));
        QCOMPARE(backdrop.frameSize(), QSize(2, 1));
        QFile pidFile(dir.filePath(QStringLiteral("pid")));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const qint64 pid = pidFile.readAll().trimmed().toLongLong();
        QVERIFY(pid > 0 && !processGone(pid));
        player.stop();
        QTRY_VERIFY(processGone(pid));
    }

    // A stopped intro keeps nothing of what the process wrote: neither the
    // frame not yet shown nor the part of the next one already read.
    void aStoppedIntroLetsGoOfItsStream()
    {
        QTemporaryDir dir;
        const QString script = mediaScript(
            dir, "printf 'ready 1.5 2\\nframe 2 1\\n\\001\\002\\003\\377\\004\\005\\006\\377frame 2 1\\n\\001\\002'\n"
                 "exec sleep 30");
        velmorra::TestClock clock;
        velmorra::ProcessIntroPlayer player(clock, script, QUrl(QStringLiteral("qrc:/intro.mp4")));
        velmorra::VideoFrameView sharp, backdrop;
        player.attach(&sharp, &backdrop);
        QVERIFY(startOn(clock, player));
        QTRY_COMPARE(sharp.frameSize(), QSize(2, 1));
        QVERIFY(player.heldBytes() > 0);
        player.stop();
        QCOMPARE(player.heldBytes(), 0);
    }

    // Whatever the process does short of answering, the splash goes on
    // without the video, and no process is left behind.
    void aMediaProcessThatDoesNotAnswerPlaysNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("nothing to play") << QByteArray("echo none; exec sleep 30");
        QTest::newRow("ends at once") << QByteArray("exit 1");
        QTest::newRow("says what it should not") << QByteArray("echo hello there; exec sleep 30");
        QTest::newRow("never answers") << QByteArray("exec sleep 30");
        QTest::newRow("no such program") << QByteArray();
    }
    void aMediaProcessThatDoesNotAnswerPlaysNothing()
    {
        QFETCH(QByteArray, body);
        QTemporaryDir dir;
        const QString program = body.isEmpty()
            ? dir.filePath(QStringLiteral("missing"))
            : mediaScript(dir, "echo $$ > \"$(dirname \"$0\")/pid\"\n" + body);
        velmorra::TestClock clock;
        velmorra::ProcessIntroPlayer player(clock, program, QUrl(QStringLiteral("qrc:/intro.mp4")));
        const auto answer = startOn(clock, player);
        QVERIFY(answer);
        QCOMPARE(*answer, std::nullopt);
        QFile pidFile(dir.filePath(QStringLiteral("pid")));
        if (pidFile.open(QIODevice::ReadOnly)) {
            const qint64 pid = pidFile.readAll().trimmed().toLongLong();
            QTRY_VERIFY(processGone(pid));
        }
    }

    // The players are torn down wherever the splash leaves them: before the
    // media is ready, while it plays, or after it ended; in the app's own
    // process and through the media process, as the app plays them.
    void aPlayerTornDownEarlyGoesQuietly_data()
    {
        QTest::addColumn<bool>("process");
        QTest::addColumn<bool>("intro");
        QTest::addColumn<int>("afterMs");
        for (bool process : {false, true}) {
            const char *where = process ? "media process" : "in process";
            for (int ms : {0, 30, 100, 400})
                QTest::addRow("%s, intro, %d ms", where, ms) << process << true << ms;
            for (int ms : {0, 100, 1500})
                QTest::addRow("%s, sound, %d ms", where, ms) << process << false << ms;
        }
    }

    void aPlayerTornDownEarlyGoesQuietly()
    {
        QFETCH(bool, process);
        QFETCH(bool, intro);
        QFETCH(int, afterMs);
        const QString program = QStringLiteral(VELMORRA_MEDIA_PROGRAM);
        if (!intro) {
            const QUrl source(QStringLiteral("qrc:/velmorra/media/VelmorraSonic.m4a"));
            std::unique_ptr<velmorra::SoundPlayer> sound;
            if (process)
                sound = std::make_unique<velmorra::ProcessSoundPlayer>(program, source);
            else
                sound = std::make_unique<velmorra::MediaSoundPlayer>(source);
            sound->play(0.2);
            QTest::qWait(afterMs);
            return;
        }
        velmorra::EventLoopClock clock;
        const QUrl source(QStringLiteral("qrc:/velmorra/media/VelmorraIntro.mp4"));
        std::unique_ptr<QObject> player;
        if (process)
            player = std::make_unique<velmorra::ProcessIntroPlayer>(clock, program, source);
        else
            player = std::make_unique<velmorra::MediaIntroPlayer>(clock, source);
        auto *playing = dynamic_cast<velmorra::IntroSource *>(player.get());
        auto *sharp = new velmorra::VideoFrameView;
        auto *backdrop = new velmorra::VideoFrameView;
        QMetaObject::invokeMethod(player.get(), "attach", Q_ARG(QObject *, sharp), Q_ARG(QObject *, backdrop));
        auto started = playing->start();
        QTest::qWait(afterMs);
        playing->stop();
        delete sharp;
        delete backdrop;
        QTest::qWait(100);
    }

    // The camera question goes to the media process; anything but its answer
    // line, or no answer in time, is no camera.
    void theMediaProcessTellsWhetherThereIsACamera_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("expected");
        QTest::newRow("two cameras") << QByteArray(R"(echo "cameras 2")") << true;
        QTest::newRow("none") << QByteArray(R"(echo "cameras 0")") << false;
        QTest::newRow("another question") << QByteArray(R"([ "$1" = cameras ] || echo "cameras 1")") << false;
        QTest::newRow("no end of line") << QByteArray(R"(printf "cameras 1")") << false;
        QTest::newRow("other words") << QByteArray(R"(echo "cameras one")") << false;
        QTest::newRow("ends at once") << QByteArray("exit 1") << false;
        QTest::newRow("never answers") << QByteArray("exec sleep 30") << false;
        QTest::newRow("no such program") << QByteArray() << false;
    }

    void theMediaProcessTellsWhetherThereIsACamera()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, expected);
        QTemporaryDir dir;
        const QString program = body.isEmpty() ? dir.filePath(QStringLiteral("none")) : mediaScript(dir, body);
        velmorra::TestClock clock;
        QObject page;
        std::optional<bool> answer;
        int answers = 0;
        velmorra::askForCameras(clock, program, &page, [&](bool cameras) {
            answer = cameras;
            ++answers;
        });
        // Past the wait, turned in steps while the process runs.
        for (int waited = 0; !answer && waited <= velmorra::cameraAnswerTimeoutMs; waited += 100) {
            QTest::qWait(20);
            clock.advance(100);
        }
        QCOMPARE(answer, std::optional<bool>(expected));
        clock.advance(velmorra::cameraAnswerTimeoutMs);
        QTRY_VERIFY(page.findChildren<QProcess *>().isEmpty());
        QCOMPARE(answers, 1);
    }

    // A page gone before the answer hears nothing and leaves no process.
    void aCameraQuestionGoesWithItsPage()
    {
        QTemporaryDir dir;
        const QString script = mediaScript(dir, "echo $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 30");
        velmorra::TestClock clock;
        auto page = std::make_unique<QObject>();
        bool answered = false;
        velmorra::askForCameras(clock, script, page.get(), [&](bool) { answered = true; });
        QFile pidFile(dir.filePath(QStringLiteral("pid")));
        QTRY_VERIFY(pidFile.size() > 0);
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const qint64 pid = pidFile.readAll().trimmed().toLongLong();
        page.reset();
        QTRY_VERIFY(processGone(pid));
        clock.advance(velmorra::cameraAnswerTimeoutMs);
        QVERIFY(!answered);
    }

    // A reader who pauses after the answer, as the app does while it builds
    // its first screens, misses the frames played meanwhile and no more: the
    // player never waits for it. (The intro runs at 30 frames a second.)
    void theMediaProgramPlaysOnWhileItsReaderPauses()
    {
        constexpr int launches = 3;
        for (int launch = 0; launch < launches; ++launch) {
            QProcess media;
            media.start(QStringLiteral(VELMORRA_MEDIA_PROGRAM),
                        {QStringLiteral("intro"), QStringLiteral("qrc:/velmorra/media/VelmorraIntro.mp4")});
            const auto end = qScopeGuard([&] {
                media.kill();
                media.waitForFinished();
            });
            velmorra::IntroStream stream;
            QElapsedTimer since;
            since.start();
            while (stream.state() == velmorra::IntroStream::State::Waiting && since.elapsed() < 10'000) {
                media.waitForReadyRead(100);
                stream.feed(media.readAll());
            }
            // A busy machine may not load the media in time: another launch.
            if (stream.state() == velmorra::IntroStream::State::None)
                continue;
            QCOMPARE(stream.state(), velmorra::IntroStream::State::Ready);
            QThread::msleep(busyLaunchMs);
            // In pieces smaller than a frame, so that each frame is counted.
            int frames = 0;
            const qint64 until = since.elapsed() + qint64(stream.playSeconds() * 1000) + 1000;
            while (since.elapsed() < until && media.state() == QProcess::Running) {
                if (media.bytesAvailable() == 0)
                    media.waitForReadyRead(50);
                stream.feed(media.read(1 << 20));
                frames += stream.takeFrame().has_value();
            }
            QCOMPARE(stream.state(), velmorra::IntroStream::State::Ready);
            const int played = int(stream.playSeconds() * 30);
            QVERIFY2(frames > played / 2, qPrintable(QStringLiteral("%1 frames of %2").arg(frames).arg(played)));
            return;
        }
        QFAIL("no launch of the media program got the intro ready");
    }

    // Frames offered while nobody reads never hold up the caller: the reader
    // then gets the line, the frame that was going out and the newest one.
    void theFrameWriterKeepsOnlyTheNewestWaitingFrame()
    {
        int fds[2];
        QCOMPARE(::pipe(fds), 0);
        const auto closed = qScopeGuard([&] {
            ::close(fds[0]);
            ::close(fds[1]);
        });
        velmorra::NewestFrameWriter writer(fds[1]);
        writer.writeLine("ready 2 1\n");
        constexpr int offered = 10;
        for (int shade = 1; shade <= offered; ++shade) {
            QImage frame(540, 960, QImage::Format_RGB32);
            frame.fill(qRgb(shade, shade, shade));
            writer.writeFrame(frame);
        }
        velmorra::IntroStream stream;
        QList<int> shades;
        QByteArray piece(1 << 16, Qt::Uninitialized);
        pollfd readable{fds[0], POLLIN, 0};
        while ((shades.isEmpty() || shades.last() != offered) && ::poll(&readable, 1, 2000) > 0) {
            const auto size = ::read(fds[0], piece.data(), size_t(piece.size()));
            QVERIFY(size > 0);
            stream.feed(piece.first(size));
            if (const auto frame = stream.takeFrame())
                shades.append(qRed(frame->pixel(0, 0)));
        }
        QCOMPARE(stream.state(), velmorra::IntroStream::State::Ready);
        QVERIFY2(!shades.isEmpty() && shades.size() <= 2, qPrintable(QStringLiteral("%1 frames").arg(shades.size())));
        QCOMPARE(shades.last(), offered);
    }

    // The real media program answers the question in its own words.
    void theMediaProgramCountsItsCameras()
    {
        QProcess media;
        media.start(QStringLiteral(VELMORRA_MEDIA_PROGRAM), {QStringLiteral("cameras")});
        QVERIFY(media.waitForFinished(30000));
        QCOMPARE(media.exitCode(), 0);
        const QByteArray line = media.readAllStandardOutput();
        QVERIFY2(QRegularExpression(QStringLiteral("^cameras \\d+\n$")).match(QString::fromLatin1(line)).hasMatch(),
                 line.constData());
    }

    void refusedSignInShowsTheServersMessage()
    {
        AccountApp app;
        app.server.enqueue(401, R"({"error":"badCredentials","message":"Identifiant ou mot de passe incorrect."})");
        QVERIFY(app.load());
        auto &screen = app.screen;
        auto &auth = app.auth;
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("signInLink")));
        QVERIFY(screen.tap(QStringLiteral("signInLink")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("identifierField")));
        QTest::qWait(300);
        QVERIFY(screen.typeInto(QStringLiteral("identifierField"), QStringLiteral("lina")));
        QVERIFY(screen.typeInto(QStringLiteral("passwordField"), QStringLiteral("mauvais1")));
        QVERIFY(screen.tap(QStringLiteral("submitButton")));
        QTRY_COMPARE(screen.find<QQuickItem>(QStringLiteral("errorText"))->property("text").toString(),
                     QStringLiteral("Identifiant ou mot de passe incorrect."));
        QVERIFY(!auth.signedIn());
    }

    // The busy form cannot hold the keyboard; a refusal gives it back to
    // where the form was sent from, the submit button or the password field
    // where Return was pressed, so typing goes on and Return tries again.
    void aRefusedSignInGivesTheKeyboardBack_data()
    {
        QTest::addColumn<bool>("fromButton");
        QTest::newRow("submit button") << true;
        QTest::newRow("password field") << false;
    }
    void aRefusedSignInGivesTheKeyboardBack()
    {
        QFETCH(bool, fromButton);
        AccountApp app;
        app.server.enqueue(401, badCredentials);
        app.server.enqueue(401, badCredentials);
        QVERIFY(app.load());
        auto &screen = app.screen;
        QVERIFY(app.openSignInByKeys());
        screen.type(QStringLiteral("lina"));
        app.key(Qt::Key_Tab);
        QTRY_VERIFY(app.screen.holdsKeyboard(QStringLiteral("passwordField")));
        screen.type(QStringLiteral("mauvais1"));
        const QString sentFrom = fromButton ? QStringLiteral("submitButton") : QStringLiteral("passwordField");
        if (fromButton) {
            app.key(Qt::Key_Tab);
            QTRY_VERIFY(app.screen.holdsKeyboard(sentFrom));
        }
        app.key(Qt::Key_Return);
        QTRY_COMPARE(app.textOf(QStringLiteral("errorText")), QStringLiteral("Identifiant ou mot de passe incorrect."));
        QTRY_VERIFY(!app.busy());

        QTRY_VERIFY(app.screen.holdsKeyboard(sentFrom));
        if (!fromButton) {
            screen.type(QStringLiteral("x"));
            QCOMPARE(app.textOf(QStringLiteral("passwordField")), QStringLiteral("mauvais1x"));
        }
        app.key(Qt::Key_Return);
        QTRY_COMPARE(app.server.requests.size(), 2);
        QCOMPARE(app.server.requests.last().path, QStringLiteral("/auth/signin"));
    }

    // A field the person moved to while the request ran keeps the keyboard
    // when the refusal comes, whether the form went from its button or from
    // Return in the password field.
    void aRefusalLeavesTheKeyboardWhereThePersonMovedIt_data()
    {
        QTest::addColumn<bool>("fromButton");
        QTest::newRow("submit button") << true;
        QTest::newRow("password field") << false;
    }
    void aRefusalLeavesTheKeyboardWhereThePersonMovedIt()
    {
        QFETCH(bool, fromButton);
        AccountApp app;
        QVERIFY(app.load());
        auto &screen = app.screen;
        QVERIFY(app.openSignInByKeys());
        screen.type(QStringLiteral("lina"));
        app.key(Qt::Key_Tab);
        screen.type(QStringLiteral("mauvais1"));
        if (fromButton) {
            app.key(Qt::Key_Tab);
            QTRY_VERIFY(app.screen.holdsKeyboard(QStringLiteral("submitButton")));
        }
        app.server.holdNext();
        app.key(Qt::Key_Return);
        QTRY_VERIFY(app.server.holding());

        QVERIFY(app.tabTo(QStringLiteral("identifierField")));
        app.server.answerHeld(401, badCredentials);
        QTRY_VERIFY(!app.busy());
        QTRY_VERIFY(!app.textOf(QStringLiteral("errorText")).isEmpty());
        QVERIFY(app.screen.holdsKeyboard(QStringLiteral("identifierField")));
        screen.type(QStringLiteral("x"));
        QCOMPARE(app.textOf(QStringLiteral("identifierField")), QStringLiteral("linax"));
    }
};

QTEST_MAIN(TestApp)
#include "tst_app.moc"
