#include "UnoScreenRig.h"
#include "UnoSnapshots.h"

#include "games/GamesServices.h"
#include "net/Realtime.h"
#include "net/ServerConfig.h"

#include <QJsonDocument>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace velmorra;
using namespace unosnap;

// The card table of an online match against a scripted peer on a real
// socket: the app's own Realtime and games store on one side, a local
// WebSocket server on the other that sends card snapshots and records every
// intent the table sends back.
class UnoTableSocketScreenTests : public QObject {
    Q_OBJECT
    UnoScreenRig rig;
    QWebSocketServer peerServer{QStringLiteral("peer"), QWebSocketServer::NonSecureMode};
    QPointer<QWebSocket> peer;
    QList<QJsonObject> intents;
    std::unique_ptr<Realtime> realtime;
    // Frames of the match still waiting in the store when the table asked for the state.
    std::optional<int> bufferedAtSync;

    void sendState(qint64 seq, QJsonObject extra = {})
    {
        if (!extra.contains("turnLeft"))
            extra.insert("turnLeft", 60);
        auto event = state(seq, extra);
        event.insert("matchId", "m1");
        peer->sendTextMessage(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"type", "match"}, {"event", event}}).toJson(QJsonDocument::Compact)));
    }

    QList<QJsonObject> intentsOf(const QString &type) const
    {
        QList<QJsonObject> found;
        for (const auto &frame : intents)
            if (frame.value("type") == type)
                found.append(frame);
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(peerServer.listen(QHostAddress::LocalHost, 0));
        connect(&peerServer, &QWebSocketServer::newConnection, this, [this] {
            peer = peerServer.nextPendingConnection();
            connect(peer, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
                intents.append(QJsonDocument::fromJson(text.toUtf8()).object());
            });
        });
        rig.defaults.setValue(ServerConfig::overrideKey,
                              QStringLiteral("http://127.0.0.1:%1/").arg(peerServer.serverPort()));
        rig.token.save(QStringLiteral("tok"));
        realtime = std::make_unique<Realtime>(rig.defaults, rig.token, rig.clock);
        rig.api = std::make_unique<Api>(rig.defaults);
        rig.store = std::make_unique<GamesStore>(*rig.api, rig.token, rig.defaults, rig.clock,
                                                 GamesServices::of(realtime.get(), nullptr, nullptr));
        rig.install([this](const QJsonObject &frame) {
            if (frame.value("type") == QLatin1String("match_sync"))
                bufferedAtSync = rig.store->bufferedMatchFrames(QStringLiteral("m1"));
            return realtime->send(frame);
        });

        Account me;
        me.id = QStringLiteral("u2");
        rig.store->load(me);
        QTRY_VERIFY(peer);
        QTRY_COMPARE(peer->state(), QAbstractSocket::ConnectedState);
        peer->sendTextMessage(QStringLiteral(R"({"type":"hello"})"));
        QTest::qWait(50);
    }

    // The store listens to the socket: it goes first.
    void cleanupTestCase()
    {
        rig.store.reset();
        realtime.reset();
    }

    void scriptedMatchOnTheTable()
    {
        // Two snapshots arrive before the table is on screen: the store keeps them.
        sendState(1);
        sendState(2, {{"current", 2}, {"hand", myHand(4)}, {"seats", seatsJ({5, 5, 4, 5})}});
        QTRY_COMPARE(rig.store->bufferedMatchFrames(QStringLiteral("m1")), 2);

        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = serverNames, .matchID = QStringLiteral("m1")}), {852, 393}));
        auto *game = rig.model(screen);
        QVERIFY(game);
        auto &e = *game->engine();
        // Both reached the table before it asked for the match state.
        QCOMPARE(bufferedAtSync, std::optional<int>(0));
        QCOMPARE(e.lastSeq(), 2);
        QTRY_COMPARE(intentsOf("match_sync").size(), 1);
        QCOMPARE(intentsOf("match_sync").first(), QJsonObject({{"type", "match_sync"}, {"matchId", "m1"}}));
        QVERIFY(rig.playUntil([&] { return e.seats().first().hand.size() == 4; }));

        // The peer answers the sync with the whole state: my turn.
        sendState(3, {{"current", 2}, {"hand", myHand(4)}, {"seats", seatsJ({5, 5, 4, 5})}});
        QVERIFY(rig.playUntil([&] { return e.isMyTurn(); }));
        QTest::qWait(500);
        screen.savePng("uno-table-socket-my-turn");

        // A tap on a playable card sends the play and nothing else.
        QVERIFY(rig.tapCard(screen, "h0"));
        QTRY_COMPARE(intentsOf("uno_play").size(), 1);
        QCOMPARE(intentsOf("uno_play").first(), QJsonObject({{"type", "uno_play"}, {"matchId", "m1"}, {"cardId", "h0"}}));
        QVERIFY(!game->throwId().isEmpty());

        // The peer confirms: the card tops the discard and its landing shows after the flight.
        QJsonArray hand = myHand(4);
        hand.removeFirst();
        sendState(4, {{"current", 3}, {"color", 0}, {"hand", hand}, {"seats", seatsJ({5, 5, 3, 5})},
                      {"discard", QJsonArray{cardJ("d0", "5", 0), cardJ("h0", "1", 0)}}});
        QTRY_COMPARE(e.lastSeq(), 4);
        QVERIFY(rig.playUntil([&] { return game->throwId().isEmpty(); }));
        QVERIFY(game->throwId().isEmpty());
        QVERIFY(!game->landingId().isEmpty());
        QCOMPARE(e.discard().last().id, QStringLiteral("h0"));

        // Turned to portrait, the table is hidden while the match goes on.
        // The window's new size comes back from the display server, late on a busy machine.
        screen.view().resize(393, 852);
        QTRY_VERIFY(screen.find<QQuickItem>("rotatePrompt")->isVisible());
        sendState(5, {{"current", 2}, {"hand", hand}, {"seats", seatsJ({4, 5, 3, 5})},
                      {"discard", QJsonArray{cardJ("d0", "5", 0), cardJ("h0", "1", 0), cardJ("x1", "2", 0)}}});
        QTRY_COMPARE(e.lastSeq(), 5);
        QVERIFY(rig.playUntil([&] { return e.isMyTurn() && e.discard().last().id == QLatin1String("x1"); }));

        // Back in landscape the table shows the latest state, hand included.
        screen.view().resize(852, 393);
        QTRY_VERIFY(screen.find<QQuickItem>("unoTable")->isVisible());
        QCOMPARE(e.seats().first().hand.size(), 3);
        for (const auto &card : e.seats().first().hand)
            QCOMPARE(game->cards()->row(card.id)->place, QStringLiteral("hand"));
        QVERIFY(!game->cards()->row("h0") || game->cards()->row("h0")->place != QLatin1String("hand"));
        QTest::qWait(500);
        QVERIFY(rig.tapCard(screen, "h1"));
        QTRY_COMPARE(intentsOf("uno_play").size(), 2);
        QCOMPARE(intentsOf("uno_play").last().value("cardId").toString(), QStringLiteral("h1"));
        screen.savePng("uno-table-socket-after-portrait");
        QCOMPARE(intentsOf("match_sync").size(), 1);
    }
};

QTEST_MAIN(UnoTableSocketScreenTests)
#include "tst_table_socket_screens.moc"
