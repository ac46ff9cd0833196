/*
 * Signs in against a local HTTP fixture, gives push, realtime, avatars and the Facebook link some
 * state to lose, then signs out and checks what each one kept. The fixture answers the requests,
 * connectSessionServices ties the account store to the other services, and a rename on the way
 * checks that the avatar follows the new name. The checks depend on this order: each piece of
 * state is seen to exist before sign-out, so its absence afterwards means something.
 */
#include "AwaitTask.h"
#include "FixtureServer.h"
#include "auth/AuthStore.h"
#include "auth/SessionServices.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "net/Api.h"
#include "net/AvatarStore.h"
#include "net/FacebookLink.h"
#include "net/Push.h"
#include "net/Realtime.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace velmorra;

namespace {

// Real encoded bytes, so that the avatar reply can be decoded as an image; the buffer has to be
// open for writing before save() is given it.
QByteArray jpeg()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// A browser that never answers: the login stays pending.
class SilentWebAuth final : public WebAuthSession {
public:
    // The handler is dropped without being called, so nothing but the sign-out can end the busy
    // state checked below.
    void start(const QUrl &, const QString &, Handler) override {}
    void end() override {}
};

} // namespace

// The account store with the real services it drives at sign-out.
class TestAuthStoreSession : public QObject {
    Q_OBJECT

private slots:
    void signOutAndRenameReachEveryService()
    {
        FixtureServer fixture;
        // Paths not named here get 200 with an empty object, which is what the device removal and
        // the sign-out call receive.
        fixture.setHandler([](const FixtureServer::Request &request) -> FixtureServer::Reply {
            if (request.path == QLatin1String("/auth/signin"))
                return {200, R"({"token":"t1","account":{"pseudo":"Zoé"}})", {}};
            if (request.path == QLatin1String("/me/pseudo"))
                return {200, R"({"account":{"pseudo":"Zoe.B"}})", {}};
            if (request.path.startsWith(QLatin1String("/avatar/")))
                return {200, jpeg(), {{"ETag", "\"1\""}}};
            if (request.path == QLatin1String("/me/facebook"))
                return {200, R"({"linked":true})", {}};
            return {200, "{}", {}};
        });
        Defaults defaults;
        // These values are stored before the services are built, so a service may read them in its
        // constructor or later.
        defaults.setValue(ServerConfig::overrideKey, fixture.baseUrl().toString());
        defaults.setValue(Push::tokenKey, QStringLiteral("beef"));
        defaults.setValue(FacebookLink::appIdKey, QStringLiteral("42"));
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
        AuthStore store(api, token, defaults, clock);
        connectSessionServices(store, push, realtime, avatars, facebook);

        awaitTask(store.signIn(QStringLiteral("zoe"), QStringLiteral("secret123")));
        // Asked for as "Zoé" and looked up as "zoé": the lookup ignores case. The fetch is
        // asynchronous, hence the wait.
        avatars.image(QStringLiteral("Zoé"));
        QTRY_VERIFY(avatars.hasImage(QStringLiteral("zoé")));
        awaitTask(store.changePseudo(QStringLiteral("Zoe.B")));
        // Checked without waiting: once the rename task has ended, the image is already held under
        // the new name and gone from the old one.
        QVERIFY(avatars.hasImage(QStringLiteral("zoe.b")));
        QVERIFY(!avatars.hasImage(QStringLiteral("zoé")));

        awaitTask(facebook.load());
        QVERIFY(facebook.linked());
        facebook.connect({});
        QVERIFY(facebook.busy());
        realtime.connect();
        QVERIFY(realtime.isWanted());
        pushPlatform.tap({{"kind", "invite"}, {"roomCode", "1234"}});
        QVERIFY(push.pending());
        // Drops the requests made so far, so the count of two below covers the sign-out alone.
        fixture.requests.clear();

        store.signOut();

        // Plain checks with no wait: the local state has to be gone by the time signOut() returns.
        QVERIFY(!push.pending());
        QVERIFY(!realtime.isWanted());
        QVERIFY(!realtime.hasSocket());
        QVERIFY(!avatars.hasImage(QStringLiteral("zoe.b")));
        QVERIFY(!facebook.linked());
        QVERIFY(!facebook.busy());
        // The two requests leave asynchronously and may arrive in either order, so they are
        // awaited here and sorted before comparison. Both still carry the bearer token of the
        // session being closed.
        QTRY_COMPARE(fixture.requests.size(), 2);
        QStringList sent;
        for (const auto &request : std::as_const(fixture.requests))
            sent << request.method + " " + request.path + " " + QString::fromLatin1(request.header("Authorization"));
        sent.sort();
        QCOMPARE(sent, (QStringList{"DELETE /devices/beef Bearer t1", "POST /auth/signout Bearer t1"}));
        // The device token stays in the settings; only its registration on the server is removed.
        QCOMPARE(defaults.string(Push::tokenKey), QStringLiteral("beef"));
    }
};

QObject *makeAuthStoreSessionTests()
{
    return new TestAuthStoreSession;
}

#include "tst_authstore_session.moc"
