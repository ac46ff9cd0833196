#include "FixtureServer.h"
#include "ScreenTest.h"
#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "net/Api.h"
#include "net/AvatarImageProvider.h"
#include "net/AvatarStore.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QTest>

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
        FixtureServer fixture;
        Defaults defaults;
        defaults.setValue(ServerConfig::overrideKey, fixture.baseUrl().toString());
        MemorySecureStore secrets;
        SessionToken token(secrets);
        token.save(QStringLiteral("tok"));
        TestClock clock;
        Api api(defaults);
        AvatarStore store(api, token, clock);

        QImage red(60, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        fixture.enqueue(200, bytes, {{"ETag", "\"r\""}});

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
        QTRY_COMPARE(screen.view().grabWindow().pixelColor(40, 40), QColor(Qt::red));
        const auto picture = screen.view().grabWindow();
        QVERIFY(picture.pixelColor(2, 2) != QColor(Qt::red)); // clipped to the circle
        screen.savePng(QStringLiteral("photodisc"));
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
