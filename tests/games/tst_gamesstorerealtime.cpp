#include "TestSuites.h"
#include "net/Realtime.h"
#include "tst_gamesstore.h"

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
        QVERIFY(peerServer.listen(QHostAddress::LocalHost, 0));
        QPointer<QWebSocket> peer;
        QByteArray authorization;
        QStringList received;
        connect(&peerServer, &QWebSocketServer::newConnection, this, [&] {
            peer = peerServer.nextPendingConnection();
            authorization = peer->request().rawHeader("Authorization");
            connect(peer, &QWebSocket::textMessageReceived, this, [&](const QString &text) { received.append(text); });
        });

        Defaults socketDefaults;
        socketDefaults.setValue(ServerConfig::overrideKey,
                                QStringLiteral("http://127.0.0.1:%1/").arg(peerServer.serverPort()));
        Realtime realtime(socketDefaults, h.token, h.clock);
        GamesStore store(*h.api, h.token, h.defaults, h.clock, GamesServices::of(&realtime, nullptr, nullptr));
        QList<QByteArray> matchFrames;
        store.addMatchListener(QStringLiteral("m1"), [&](const QByteArray &frame) { matchFrames.append(frame); });

        Account account;
        account.id = QStringLiteral("me");
        store.load(account);
        QTRY_VERIFY(peer);
        QCOMPARE(authorization, QByteArray("Bearer tok"));
        QTRY_COMPARE(peer->state(), QAbstractSocket::ConnectedState);

        peer->sendTextMessage(QStringLiteral(R"({"type":"hello"})"));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(QJsonDocument::fromJson(received.first().toUtf8()).object(),
                 (QJsonObject{{"type", "match_sync"}, {"matchId", "m1"}}));

        peer->sendTextMessage(QStringLiteral(R"({"type":"match","event":{"kind":"state","matchId":"m1","seq":4}})"));
        peer->sendTextMessage(QStringLiteral(R"({"type":"typing","fromUserId":"f1"})"));
        QTRY_VERIFY(store.typing().contains(QStringLiteral("f1")));
        QCOMPARE(matchFrames.size(), 1);

        store.notifyTyping(QStringLiteral("f1"));
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(QJsonDocument::fromJson(received.last().toUtf8()).object(), (QJsonObject{{"type", "typing"}, {"to", "f1"}}));
        realtime.disconnect();
    }
};

static SuiteRegistration<TestGamesStoreRealtime> registration;

#include "tst_gamesstorerealtime.moc"
