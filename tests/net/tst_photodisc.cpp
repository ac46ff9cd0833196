#include "AwaitTask.h"
#include "FixtureServer.h"
#include "ScreenTest.h"
#include "auth/AuthStore.h"
#include "auth/SessionServices.h"
#include "core/Haptics.h"
#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "net/Api.h"
#include "net/AvatarImageProvider.h"
#include "net/AvatarStore.h"
#include "net/FacebookLink.h"
#include "net/Push.h"
#include "net/PushPlatform.h"
#include "net/Realtime.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace velmorra;

namespace {

// Stands in for the avatar provider and notes every id asked of it.
class RecordingProvider final : public QQuickImageProvider {
public:
    RecordingProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        requests.append(id);
        QImage pixel(1, 1, QImage::Format_ARGB32);
        pixel.fill(Qt::transparent);
        *size = pixel.size();
        return pixel;
    }
    QStringList requests;
};

// A signed-in avatar store that asks a local server.
struct SignedIn {
    FixtureServer fixture;
    Defaults defaults;
    MemorySecureStore secrets;
    SessionToken token{secrets};
    TestClock clock;
    Api api{defaults};
    AvatarStore store;
    explicit SignedIn(qint64 budgetBytes = AvatarStore::cacheBytes) : store(api, token, clock, budgetBytes)
    {
        defaults.setValue(ServerConfig::overrideKey, fixture.baseUrl().toString());
        token.save(QStringLiteral("tok"));
    }
};

// Zoé's 40 px disc in an 80×80 window, drawn from `store` by `provider`, or
// by the store's own provider when none is given. It can be taken down and
// made again, as a list does with its rows.
struct ZoeDisc {
    ShellContext context;
    ScreenTest screen;
    QQuickItem *place = nullptr;

    bool show(AvatarStore &store, QQuickImageProvider *provider = nullptr)
    {
        context.avatars = &store;
        ShellContext::setCurrent(&context);
        screen.engine().addImageProvider(AvatarImageProvider::id, provider ? provider : new AvatarImageProvider(store));
        if (!screen.load(QStringLiteral("kit/GamesBackground.qml"), {}, QSize(80, 80)))
            return false;
        place = screen.build(R"(
import QtQuick
import Velmorra
Loader { x: 20; y: 20; sourceComponent: Avatar { name: "Zoé"; size: 40 } }
)");
        return place != nullptr;
    }
    void setShown(bool shown) { place->setProperty("active", shown); }
    QColor centre() { return screen.view().grabWindow().pixelColor(40, 40); }
};

// The avatar provider, noting how often each pseudo's disc was asked for and
// on which threads the discs were made.
class CountingProvider final : public QQuickImageProvider {
public:
    explicit CountingProvider(AvatarStore &store) : QQuickImageProvider(QQuickImageProvider::Image), inner(store) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        {
            const QMutexLocker lock(&mutex);
            ++asks[AvatarImageProvider::pseudoOf(id)];
            threads.insert(QThread::currentThread());
        }
        return inner.requestImage(id, size, requestedSize);
    }
    int asksFor(const QString &pseudo)
    {
        const QMutexLocker lock(&mutex);
        return asks.value(pseudo);
    }
    QSet<QThread *> drawingThreads()
    {
        const QMutexLocker lock(&mutex);
        return threads;
    }

private:
    AvatarImageProvider inner;
    QMutex mutex;
    QHash<QString, int> asks;
    QSet<QThread *> threads;
};

// The avatar provider, which can be made to wait before it makes a disc, as
// a slow decode would.
class GatedProvider final : public QQuickImageProvider {
public:
    explicit GatedProvider(AvatarStore &store) : QQuickImageProvider(QQuickImageProvider::Image), inner(store) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        if (closed) {
            waiting = true;
            gate.tryAcquire(1, 10000);
            waiting = false;
        }
        return inner.requestImage(id, size, requestedSize);
    }
    void open()
    {
        closed = false;
        gate.release();
    }
    std::atomic<bool> closed = false;
    std::atomic<bool> waiting = false;

private:
    AvatarImageProvider inner;
    QSemaphore gate;
};

// A browser that never answers.
class SilentWebAuth final : public WebAuthSession {
public:
    void start(const QUrl &, const QString &, Handler) override {}
    void end() override {}
};

QByteArray jpeg(QColor color, QSize size = {AvatarStore::side, AvatarStore::side})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", AvatarStore::jpegQuality);
    return bytes;
}

bool near(QColor shown, QColor expected)
{
    return qAbs(shown.red() - expected.red()) < 16 && qAbs(shown.green() - expected.green()) < 16
        && qAbs(shown.blue() - expected.blue()) < 16;
}

} // namespace

class TestPhotoDisc : public QObject {
    Q_OBJECT

private slots:
    void withoutAnAvatarServiceAsksForNothingAndShowsTheInitial()
    {
        ShellContext context;
        ShellContext::setCurrent(&context);

        ScreenTest screen;
        auto *provider = new RecordingProvider;
        screen.engine().addImageProvider(AvatarImageProvider::id, provider);
        QVERIFY(screen.load(QStringLiteral("kit/NeutralAvatar.qml"), {{"name", "Zoé"}, {"size", 80}}, QSize(80, 80)));
        auto *photo = screen.find(QStringLiteral("photo"));
        QVERIFY(photo);
        QCOMPARE(photo->property("source").toUrl(), QUrl());
        QVERIFY(!photo->isVisible());
        QCOMPARE(provider->requests, QStringList());
        auto *initial = screen.find(QStringLiteral("initial"));
        QCOMPARE(initial->property("text").toString(), QStringLiteral("Z"));
        QVERIFY(initial->isVisible());
    }

    void showsTheCachedPhotoAsADiscOnlyOnceThereIsOne()
    {
        SignedIn signedIn;
        auto &fixture = signedIn.fixture;
        auto &store = signedIn.store;

        fixture.enqueue(200, jpeg(Qt::red, {60, 40}), {{"ETag", "\"r\""}});

        ShellContext context;
        context.avatars = &store;
        ShellContext::setCurrent(&context);

        ScreenTest screen;
        screen.engine().addImageProvider(AvatarImageProvider::id, new AvatarImageProvider(store));
        QVERIFY(screen.load(QStringLiteral("kit/PhotoDisc.qml"),
                            {{"name", "Zoé"}, {"size", 80}},
                            QSize(80, 80)));
        auto *ring = screen.find(QStringLiteral("ring"));
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());

        // Showing the disc asked for the photo; its arrival redraws the disc.
        QTRY_VERIFY(store.hasImage(QStringLiteral("zoé")));
        QCOMPARE(fixture.requests.size(), 1);
        QCOMPARE(fixture.requests[0].path, QStringLiteral("/avatar/Zo%C3%A9"));
        QTRY_VERIFY(ring->isVisible());
        QTRY_VERIFY(near(screen.view().grabWindow().pixelColor(40, 40), Qt::red));
        const auto picture = screen.view().grabWindow();
        QVERIFY(!near(picture.pixelColor(2, 2), Qt::red)); // clipped to the circle
        screen.savePng(QStringLiteral("photodisc"));
    }

    // A crowded world: 150 people with photos shown at once, each photo the
    // size the server sends. Each is fetched once, every disc shows its own
    // photo, and a photo's arrival redraws only that person's disc.
    void aCrowdShowsEveryPhotoFetchedOnce()
    {
        constexpr int people = 150;
        constexpr int columns = 10;
        constexpr int step = 38;
        SignedIn signedIn;
        auto &fixture = signedIn.fixture;
        auto &store = signedIn.store;
        auto &clock = signedIn.clock;
        QHash<QString, QByteArray> photos;
        QList<QColor> colors;
        for (int i = 0; i < people; ++i) {
            colors.append(QColor::fromHsv(i * 359 / people, 190, 220));
            photos.insert(QStringLiteral("/avatar/Joueur%1").arg(i), jpeg(colors.last()));
        }
        fixture.setHandler([photos](const FixtureServer::Request &request) {
            return FixtureServer::Reply{200, photos.value(request.path), {{"ETag", "\"v\""}}};
        });

        ShellContext context;
        context.avatars = &store;
        ShellContext::setCurrent(&context);

        ScreenTest screen;
        auto *provider = new CountingProvider(store);
        screen.engine().addImageProvider(AvatarImageProvider::id, provider);
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml"), {}, QSize(392, 584)));
        QVERIFY(screen.build(R"(
import QtQuick
import Velmorra
Item {
    width: 392; height: 584
    Grid {
        x: 6; y: 6
        columns: 10
        spacing: 2
        Repeater {
            model: 150
            Avatar { name: "Joueur" + index; size: 36 }
        }
    }
}
)"));
        const auto everyPhotoShown = [&] {
            const auto picture = screen.view().grabWindow();
            for (int i = 0; i < people; ++i) {
                const QPoint centre(6 + (i % columns) * step + 18, 6 + (i / columns) * step + 18);
                if (!near(picture.pixelColor(centre), colors[i]))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(everyPhotoShown(), 20000);

        // A few seconds of the app at rest ask for nothing more.
        for (int second = 0; second < 3; ++second) {
            QTest::qWait(300);
            clock.advance(1000);
        }
        QCOMPARE(fixture.requests.size(), people);
        QSet<QString> paths;
        for (const auto &request : fixture.requests)
            paths.insert(request.path);
        QCOMPARE(paths.size(), people);
        // Asked when shown, and again when its own photo arrived.
        for (int i = 0; i < people; ++i)
            QVERIFY2(provider->asksFor(QStringLiteral("Joueur%1").arg(i)) <= 2, qPrintable(QString::number(i)));
        QVERIFY(everyPhotoShown());
        screen.savePng(QStringLiteral("photodisc-crowd"));
    }

    // The photo is decoded and cut to a disc away from the thread that
    // draws: the disc shows its initials meanwhile, then the photo.
    void thePhotoIsMadeIntoADiscAwayFromTheGuiThread()
    {
        SignedIn signedIn;
        signedIn.fixture.enqueue(200, jpeg(Qt::blue), {{"ETag", "\"b\""}});
        auto *provider = new CountingProvider(signedIn.store);
        ZoeDisc disc;
        QVERIFY(disc.show(signedIn.store, provider));
        QTRY_VERIFY(near(disc.centre(), Qt::blue));
        const auto threads = provider->drawingThreads();
        QVERIFY(!threads.isEmpty());
        QVERIFY(!threads.contains(QThread::currentThread()));
    }

    // A photo asked during a network blip shows soon after, not once the
    // five minutes of a person without a photo are over.
    void aPhotoAskedDuringABlipShowsSoonAfter()
    {
        SignedIn signedIn;
        signedIn.fixture.enqueue(503, "{}");
        signedIn.fixture.enqueue(200, jpeg(Qt::blue), {{"ETag", "\"b\""}});
        ZoeDisc disc;
        QVERIFY(disc.show(signedIn.store));
        QTRY_COMPARE(signedIn.fixture.requests.size(), 1);
        QTRY_COMPARE(signedIn.clock.pending(), 1);
        QVERIFY(!near(disc.centre(), Qt::blue));
        signedIn.clock.advance(AvatarStore::retryFirstMs);
        QTRY_VERIFY(near(disc.centre(), Qt::blue));
        QCOMPARE(signedIn.fixture.requests.size(), 2);
    }

    // A person answered 404 who then sets a photo: once the five minutes
    // without one are over, the disc that still shows them, or shows them
    // again, shows that photo.
    void aPersonWithoutAPhotoShowsTheOneTheySetLater_data()
    {
        QTest::addColumn<bool>("madeAgain"); // else the disc stays all along
        QTest::newRow("the disc still shows") << false;
        QTest::newRow("the disc shows again") << true;
    }
    void aPersonWithoutAPhotoShowsTheOneTheySetLater()
    {
        QFETCH(bool, madeAgain);
        SignedIn signedIn;
        bool hasPhoto = false;
        signedIn.fixture.setHandler([&hasPhoto](const FixtureServer::Request &) {
            return hasPhoto ? FixtureServer::Reply{200, jpeg(Qt::blue), {{"ETag", "\"b\""}}}
                            : FixtureServer::Reply{404, {}, {}};
        });
        ZoeDisc disc;
        QVERIFY(disc.show(signedIn.store));
        QTRY_COMPARE(signedIn.fixture.requests.size(), 1);
        QTRY_COMPARE(signedIn.clock.pending(), 1); // the disc's next check
        if (madeAgain)
            disc.setShown(false);

        hasPhoto = true;
        signedIn.clock.advance(AvatarStore::noPhotoTtlMs);
        if (madeAgain)
            disc.setShown(true);
        QTest::qWait(100);
        QCOMPARE(signedIn.fixture.requests.size(), 1);
        QVERIFY(!near(disc.centre(), Qt::blue));
        if (madeAgain)
            disc.setShown(false);
        signedIn.clock.advance(1);
        if (madeAgain)
            disc.setShown(true);
        QTRY_VERIFY(near(disc.centre(), Qt::blue));
        QCOMPARE(signedIn.fixture.requests.size(), 2);
    }

    // A GIF sent as a photo is no photo: the initials show.
    void aGifSentAsAPhotoShowsTheInitials()
    {
        SignedIn signedIn;
        // One red pixel.
        const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00"
                             "\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                             35);
        signedIn.fixture.enqueue(200, gif, {{"Content-Type", "image/jpeg"}, {"ETag", "\"g\""}});
        ZoeDisc disc;
        QVERIFY(disc.show(signedIn.store));
        QTRY_COMPARE(signedIn.fixture.requests.size(), 1);
        QTest::qWait(300);
        QVERIFY(!disc.screen.find(QStringLiteral("ring"))->isVisible());
        QVERIFY(!near(disc.centre(), Qt::red));
    }

    // A person's new photo is made while the disc keeps drawing the one it
    // had, never the initials in between.
    void aNewPhotoReplacesTheOneDrawnWithoutABlink()
    {
        SignedIn signedIn;
        signedIn.fixture.enqueue(200, jpeg(Qt::red), {{"ETag", "\"r\""}});
        auto *provider = new GatedProvider(signedIn.store);
        ZoeDisc disc;
        QVERIFY(disc.show(signedIn.store, provider));
        QTRY_VERIFY(near(disc.centre(), Qt::red));

        provider->closed = true;
        signedIn.fixture.enqueue(200, jpeg(Qt::blue), {{"ETag", "\"b\""}});
        signedIn.store.invalidate(QStringLiteral("Zoé"));
        QTRY_VERIFY(provider->waiting);
        for (int frame = 0; frame < 5; ++frame) {
            QVERIFY(near(disc.centre(), Qt::red));
            QTest::qWait(20);
        }
        provider->open();
        QTRY_VERIFY(near(disc.centre(), Qt::blue));
    }

    // More people than the photo budget holds. While every disc lives, each
    // photo is fetched once, whatever leaves the budget meanwhile; a disc
    // made after its photo left shows it again after one request.
    void aPhotoThatLeftTheBudgetComesBackWithItsNextDisc()
    {
        constexpr int people = 6;
        const auto photoOf = [](int i) { return jpeg(QColor::fromHsv(i * 50, 200, 220)); };
        // Room for two photos.
        SignedIn signedIn(2 * photoOf(0).size() + 200);
        auto &fixture = signedIn.fixture;
        auto &store = signedIn.store;
        auto &clock = signedIn.clock;
        fixture.setHandler([&](const FixtureServer::Request &request) {
            const int i = request.path.mid(QStringLiteral("/avatar/Joueur").size()).toInt();
            return FixtureServer::Reply{200, photoOf(i), {{"ETag", "\"v\""}}};
        });
        ShellContext context;
        context.avatars = &store;
        ShellContext::setCurrent(&context);

        ScreenTest screen;
        screen.engine().addImageProvider(AvatarImageProvider::id, new AvatarImageProvider(store));
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml"), {}, QSize(300, 60)));
        auto *row = screen.build(R"(
import QtQuick
import Velmorra
Row {
    property int people: 6
    property string alone: ""
    x: 5; y: 5
    spacing: 5
    Repeater {
        model: people
        Avatar { name: "Joueur" + index; size: 40 }
    }
    Avatar { visible: alone.length > 0; name: alone; size: 44 }
}
)");
        QVERIFY(row);
        const auto shows = [&](int slot, int person) {
            return near(screen.view().grabWindow().pixelColor(25 + slot * 45, 25),
                        QColor::fromHsv(person * 50, 200, 220));
        };
        const auto everyPhotoShown = [&] {
            for (int i = 0; i < people; ++i)
                if (!shows(i, i))
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(everyPhotoShown(), 10000);
        for (int second = 0; second < 3; ++second) {
            QTest::qWait(200);
            clock.advance(1000);
        }
        QCOMPARE(fixture.requests.size(), people);
        QVERIFY(everyPhotoShown());

        // The discs go; one of those whose photo left comes back, at a size
        // that the engine has not drawn it at.
        row->setProperty("people", 0);
        QTest::qWait(50);
        QString gone;
        for (int i = 0; i < people && gone.isEmpty(); ++i)
            if (!store.hasImage(QStringLiteral("Joueur%1").arg(i)))
                gone = QStringLiteral("Joueur%1").arg(i);
        QVERIFY(!gone.isEmpty());
        clock.advance(1000);
        row->setProperty("alone", gone);
        QTRY_VERIFY(shows(0, gone.mid(6).toInt()));
        QCOMPARE(fixture.requests.size(), people + 1);
        QCOMPARE(fixture.requests.last().path, QStringLiteral("/avatar/") + gone);
        QVERIFY(!fixture.requests.last().hasHeader("If-None-Match"));
        QTest::qWait(200);
        QCOMPARE(fixture.requests.size(), people + 1);
    }

    // Signing out while a disc's photo is still on its way: nothing more is
    // asked with the token being given up, the late answer is dropped, and
    // the next session shows the photo after one request.
    void signingOutAsksNothingMoreAndTheNextSessionShowsThePhoto()
    {
        FixtureServer fixture;
        int signIns = 0;
        fixture.setHandler([&](const FixtureServer::Request &request) -> FixtureServer::Reply {
            if (request.path == QLatin1String("/auth/signin"))
                return {200, QStringLiteral(R"({"token":"t%1","account":{"pseudo":"Moi"}})").arg(++signIns).toUtf8(), {}};
            if (request.path.startsWith(QLatin1String("/avatar/")))
                return {200, jpeg(Qt::red), {{"ETag", "\"r\""}}};
            return {200, "{}", {}};
        });
        Defaults defaults;
        defaults.setValue(ServerConfig::overrideKey, fixture.baseUrl().toString());
        MemorySecureStore secrets;
        SessionToken token(secrets);
        TestClock clock;
        Api api(defaults);
        DesktopPushPlatform pushPlatform(defaults);
        Push push(api, token, defaults, pushPlatform);
        Realtime realtime(defaults, token, clock);
        AvatarStore avatars(api, token, clock);
        SilentWebAuth web;
        SilentHapticsDriver driver;
        Haptics haptics(defaults, driver);
        FacebookLink facebook(api, token, defaults, web, haptics);
        AuthStore auth(api, token, defaults, clock);
        connectSessionServices(auth, push, realtime, avatars, facebook);
        awaitTask(auth.signIn(QStringLiteral("moi"), QStringLiteral("secret123")));

        ShellContext context;
        context.avatars = &avatars;
        ShellContext::setCurrent(&context);
        ScreenTest screen;
        screen.engine().addImageProvider(AvatarImageProvider::id, new AvatarImageProvider(avatars));
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml"), {}, QSize(80, 80)));
        fixture.holdNext();
        QVERIFY(screen.build(R"(
import QtQuick
import Velmorra
Avatar { x: 20; y: 20; name: "Zoé"; size: 40 }
)"));
        QTRY_VERIFY(fixture.holding());
        const auto isRed = [&] { return near(screen.view().grabWindow().pixelColor(40, 40), Qt::red); };
        const auto photoRequests = [&](qsizetype from) {
            QStringList found;
            for (auto i = from; i < fixture.requests.size(); ++i)
                if (fixture.requests[i].path.startsWith(QLatin1String("/avatar/")))
                    found << QString::fromLatin1(fixture.requests[i].header("Authorization"));
            return found;
        };

        const auto signOutBegan = fixture.requests.size();
        auth.signOut();
        QTRY_VERIFY(fixture.requests.size() > signOutBegan); // the revocation
        // The server has revoked the token when the photo's answer leaves it.
        fixture.answerHeld(401, "{}");
        QTest::qWait(200);
        QCOMPARE(photoRequests(signOutBegan), QStringList());
        QVERIFY(!isRed());

        const auto signInBegan = fixture.requests.size();
        awaitTask(auth.signIn(QStringLiteral("moi"), QStringLiteral("secret123")));
        QTRY_VERIFY(isRed());
        QCOMPARE(photoRequests(signInBegan), QStringList{"Bearer t2"});
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    velmorra::registerShellQml();
    TestPhotoDisc tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_photodisc.moc"
