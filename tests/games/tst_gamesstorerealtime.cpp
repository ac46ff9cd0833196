/*
 * Runs a GamesStore on a real Realtime client connected to a WebSocket server inside the test,
 * which plays the remote side. Loading an account opens the connection, and the peer's "hello"
 * frame marks it live and triggers the catching up: match syncs on any greeting, photo checks on
 * the greeting after a drop. HTTP calls still go to the harness's fixture server, so each test can
 * watch both channels.
 */
#include "TestSuites.h"
#include "net/AvatarStore.h"
#include "net/Realtime.h"
#include "tst_gamesstore.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace velmorra;

// The store on the real socket client, against a local WebSocket peer.
class TestGamesStoreRealtime : public QObject {
    Q_OBJECT
private slots:
    void helloResyncsAndFramesReachTheStore()
    {
        StoreHarness h;
        QWebSocketServer peerServer(QStringLiteral("peer"), QWebSocketServer::NonSecureMode);
        // Port 0 lets the system pick a free port, which is read back below to build the client's
        // address.
        QVERIFY(peerServer.listen(QHostAddress::LocalHost, 0));
        QPointer<QWebSocket> peer;
        QByteArray authorization;
        QStringList received;
        connect(&peerServer, &QWebSocketServer::newConnection, this, [&] {
            peer = peerServer.nextPendingConnection();
            authorization = peer->request().rawHeader("Authorization");
            connect(peer, &QWebSocket::textMessageReceived, this, [&](const QString &text) { received.append(text); });
        });

        // Separate settings for the socket client: the override points it at the local peer and
        // leaves the harness's own settings untouched.
        Defaults socketDefaults;
        socketDefaults.setValue(ServerConfig::overrideKey,
                                QStringLiteral("http://127.0.0.1:%1/").arg(peerServer.serverPort()));
        Realtime realtime(socketDefaults, h.token, h.clock);
        GamesStore store(*h.api, h.token, h.defaults, h.clock, GamesServices::of(&realtime, nullptr, nullptr));
        QList<QByteArray> matchFrames;
        // Registered before the connection opens, so the greeting finds a followed match and asks
        // for m1 to be synced.
        store.addMatchListener(QStringLiteral("m1"), [&](const QByteArray &frame) { matchFrames.append(frame); });

        Account account;
        account.id = QStringLiteral("me");
        store.load(account);
        QTRY_VERIFY(peer);
        // The token travels in the header of the WebSocket opening request, not in a frame.
        QCOMPARE(authorization, QByteArray("Bearer tok"));
        QTRY_COMPARE(peer->state(), QAbstractSocket::ConnectedState);

        peer->sendTextMessage(QStringLiteral(R"({"type":"hello"})"));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(QJsonDocument::fromJson(received.first().toUtf8()).object(),
                 (QJsonObject{{"type", "match_sync"}, {"matchId", "m1"}}));

        peer->sendTextMessage(QStringLiteral(R"({"type":"match","event":{"kind":"state","matchId":"m1","seq":4}})"));
        // Sent after the match frame on the same socket, so once the typing state shows, the match
        // frame has already been handled and its count can be checked without waiting.
        peer->sendTextMessage(QStringLiteral(R"({"type":"typing","fromUserId":"f1"})"));
        QTRY_VERIFY(store.typing().contains(QStringLiteral("f1")));
        QCOMPARE(matchFrames.size(), 1);

        // Outgoing typing frames name the recipient in "to", while incoming ones name the sender
        // in "fromUserId".
        store.notifyTyping(QStringLiteral("f1"));
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(QJsonDocument::fromJson(received.last().toUtf8()).object(), (QJsonObject{{"type", "typing"}, {"to", "f1"}}));
        realtime.disconnect();
    }

    // Photos may have changed while the socket was down: the greeting of the
    // next socket has the photos on screen checked, with their tags.
    void theGreetingAfterADropChecksThePhotosOnScreen()
    {
        StoreHarness h;
        // Encodes a real 4 by 4 JPEG in memory, so that the avatar store receives image data it
        // can decode.
        QByteArray photo;
        QBuffer buffer(&photo);
        buffer.open(QIODevice::WriteOnly);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(&buffer, "JPEG"));
        h.routes.insert("GET avatar/Zoe", FixtureServer::Reply{200, photo, {{"ETag", "\"v1\""}}});
        QWebSocketServer peerServer(QStringLiteral("peer"), QWebSocketServer::NonSecureMode);
        QVERIFY(peerServer.listen(QHostAddress::LocalHost, 0));
        QPointer<QWebSocket> peer;
        connect(&peerServer, &QWebSocketServer::newConnection, this, [&] { peer = peerServer.nextPendingConnection(); });
        Defaults socketDefaults;
        socketDefaults.setValue(ServerConfig::overrideKey,
                                QStringLiteral("http://127.0.0.1:%1/").arg(peerServer.serverPort()));
        Realtime realtime(socketDefaults, h.token, h.clock);
        AvatarStore avatars(*h.api, h.token, h.clock);
        GamesStore store(*h.api, h.token, h.defaults, h.clock, GamesServices::of(&realtime, nullptr, &avatars));
        // Holding the photo makes the avatar store fetch it. Waiting for the image here puts that
        // first GET, and its tag, ahead of the socket's greeting.
        avatars.hold(QStringLiteral("Zoe"));
        QTRY_VERIFY(avatars.hasImage(QStringLiteral("Zoe")));

        Account account;
        account.id = QStringLiteral("me");
        store.load(account);
        QTRY_VERIFY(peer && peer->state() == QAbstractSocket::ConnectedState);
        peer->sendTextMessage(QStringLiteral(R"({"type":"hello"})"));
        QTRY_VERIFY(realtime.isLive());
        // Nothing signals that a request was not made, so the test waits briefly. The first
        // greeting must not check the photo again, and the count stays at 1.
        QTest::qWait(50);
        QCOMPARE(h.requestsTo("GET", "avatar/Zoe").size(), 1);

        // The connection handler overwrites peer, so the old socket is remembered to tell the
        // reconnected one from it.
        QPointer<QWebSocket> first = peer;
        first->close();
        QTRY_VERIFY(!realtime.isLive());
        // Moves the harness clock past the first reconnect delay, so the retry falls due without
        // waiting in real time.
        h.clock.advance(Realtime::backoffMs(0));
        QTRY_VERIFY(peer != first && peer && peer->state() == QAbstractSocket::ConnectedState);
        peer->sendTextMessage(QStringLiteral(R"({"type":"hello"})"));
        QTRY_COMPARE(h.requestsTo("GET", "avatar/Zoe").size(), 2);
        // The second request repeats the ETag from the first reply, with the quotes that are part
        // of its value, so a server can answer that the photo is unchanged.
        QCOMPARE(h.requestsTo("GET", "avatar/Zoe").last().header("If-None-Match"), QByteArray("\"v1\""));
        realtime.disconnect();
    }
};

static SuiteRegistration<TestGamesStoreRealtime> registration;

#include "tst_gamesstorerealtime.moc"
