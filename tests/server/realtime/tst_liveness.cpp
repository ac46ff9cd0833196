#include "GamesPlayers.h"
#include "realtime/RawSocketClient.h"
#include "realtime/RealtimeHub.h"
#include "realtime/SocketLiveness.h"
#include "wire/WireEvents.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <vector>

using namespace velmorra;
using namespace velmorra::server;

namespace {

constexpr qint64 QuietMs = SocketLiveness::QuietMs;
constexpr qint64 AnswerMs = SocketLiveness::AnswerMs;

// The server's side of the socket whose client end has that port.
QPointer<QWebSocket> serverSide(ServerHarness &h, quint16 clientPort)
{
    for (auto *socket : h.server().realtime().findChildren<QWebSocket *>())
        if (socket->state() == QAbstractSocket::ConnectedState && socket->peerPort() == clientPort)
            return socket;
    return nullptr;
}

bool isOpen(const QPointer<QWebSocket> &socket)
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

// A user signed up and befriended by `watcher`, with no socket yet.
Player friendOf(ServerHarness &h, const Player &watcher, const QString &pseudo)
{
    Player p;
    p.token = h.signUp(pseudo, pseudo.toLower() + QStringLiteral("@example.com"));
    p.id = h.get("me", p.token).json().value("account").toObject().value("id").toString();
    if (!befriend(h, watcher, p))
        qWarning() << "no friendship with" << pseudo;
    return p;
}

// The last presence kind about `user` that reached `viewer` so far.
QString lastPresence(const Player &viewer, const Player &user)
{
    viewer.socket->sync();
    QString kind;
    for (const auto &frame : std::as_const(viewer.socket->frames))
        if (frame.value("type").toString() == QLatin1String("presence")) {
            const auto event = Wire::PresenceEvent::fromJson(frame);
            if (event.userId == user.id)
                kind = event.status.kind;
        }
    return kind;
}

// A raw socket of `token`, greeted.
std::unique_ptr<RawSocketClient> greeted(ServerHarness &h, const QString &token, int receiveBufferBytes = 0)
{
    auto client = std::make_unique<RawSocketClient>(h.server().port(), token, receiveBufferBytes);
    if (!client->upgraded() || !client->nextOf(RawSocketClient::Text))
        return nullptr;
    return client;
}

} // namespace

class LivenessTests : public QObject {
    Q_OBJECT
private slots:
    // A peer gone without a word: the server's ping is left unanswered, and
    // the socket is cut when the answer time is up, its account offline to
    // friends at once. A peer that reads nothing never even takes the ping.
    void aSilentSocketIsCut_data()
    {
        QTest::addColumn<bool>("reads");
        QTest::newRow("reads, answers nothing") << true;
        QTest::newRow("reads nothing") << false;
    }
    void aSilentSocketIsCut()
    {
        QFETCH(bool, reads);
        ServerHarness h;
        auto zoe = join(h, "Zoé");
        const auto ana = friendOf(h, zoe, "Ana");
        auto client = greeted(h, ana.token, reads ? 0 : 4096);
        QVERIFY(client);
        QPointer<QWebSocket> server = serverSide(h, client->localPort());
        QVERIFY(server);
        if (!reads) {
            client->stopReading();
            // Until the system's buffers are full: what comes next, the ping
            // among it, waits on the server's side.
            while (isOpen(server) && server->bytesToWrite() == 0)
                h.server().realtime().sendTo(ana.id.toLongLong(), {{"type", "pad"}, {"pad", QString(8000, QLatin1Char('a'))}});
            QVERIFY(isOpen(server));
        }
        QCOMPARE(lastPresence(zoe, ana), QStringLiteral("online"));

        h.clock().advance(QuietMs);
        if (reads)
            QVERIFY(client->nextOf(RawSocketClient::Ping));
        QVERIFY(zoe.socket->sync());
        h.clock().advance(AnswerMs - 1);
        QVERIFY(zoe.socket->sync());
        QVERIFY(isOpen(server));
        QVERIFY(h.server().realtime().isOnline(ana.id.toLongLong()));

        h.clock().advance(1);
        QVERIFY(!h.server().realtime().isOnline(ana.id.toLongLong()));
        QCOMPARE(lastPresence(zoe, ana), QStringLiteral("offline"));
        QTRY_VERIFY(!isOpen(server));
        if (reads)
            QVERIFY(client->waitForDisconnect());
        QVERIFY(zoe.socket->sync());
    }

    // Sockets that fell silent no longer count among the account's: the
    // person's next window takes no one's place, the one in use least of all.
    void silentSocketsGiveUpTheirPlaces()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        std::vector<std::unique_ptr<RawSocketClient>> gone;
        for (int i = 1; i < RealtimeHub::MaxSocketsPerAccount; ++i) {
            gone.push_back(greeted(h, ana.token));
            QVERIFY(gone.back());
        }

        h.clock().advance(QuietMs);
        QVERIFY(ana.socket->sync());
        h.clock().advance(AnswerMs);

        auto next = h.openSocket(ana.token);
        QVERIFY(next->waitForFrame("hello"));
        QVERIFY2(ana.socket->sync(), qPrintable(ana.socket->socket.closeReason()));
        QCOMPARE(ana.socket->socket.state(), QAbstractSocket::ConnectedState);
        for (const auto &client : gone)
            QVERIFY(client->waitForDisconnect());
        QVERIFY(h.server().realtime().isOnline(ana.id.toLongLong()));
    }

    // Anything heard from the peer answers: its pong however late within the
    // answer time, a ping of its own, or the app's socket answering by
    // itself. Ten minutes on, it is still served.
    void aSocketThatAnswersStaysOpen_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("a pong just in time") << "pong";
        QTest::newRow("a ping of its own just in time") << "ping";
        QTest::newRow("the app's socket") << "app";
    }
    void aSocketThatAnswersStaysOpen()
    {
        QFETCH(QString, answer);
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto raw = greeted(h, ana.token);
        QVERIFY(raw);
        const bool app = answer == QLatin1String("app");
        const auto server = serverSide(h, app ? ana.socket->socket.localPort() : raw->localPort());
        QVERIFY(server);
        if (app)
            raw.reset();
        else
            ana.socket.reset();

        for (qint64 passed = 0; passed < 10 * 60 * 1000; passed += QuietMs + AnswerMs - 1) {
            h.clock().advance(QuietMs);
            QSignalSpy pong(server.data(), &QWebSocket::pong);
            if (app) {
                QVERIFY(pong.wait());
                h.clock().advance(AnswerMs - 1);
                continue;
            }
            QVERIFY(raw->nextOf(RawSocketClient::Ping));
            h.clock().advance(AnswerMs - 1);
            if (answer == QLatin1String("pong")) {
                raw->send(RawSocketClient::frame(RawSocketClient::Pong, {}));
                QVERIFY(pong.wait());
            } else {
                raw->send(RawSocketClient::frame(RawSocketClient::Ping, "here"));
                QVERIFY(raw->nextOf(RawSocketClient::Pong));
            }
        }
        QVERIFY(isOpen(server));
        QVERIFY(h.server().realtime().isOnline(ana.id.toLongLong()));
    }

    // Only a server's frames go unmasked: a client's is a protocol error,
    // which closes the socket with 1002 before any handler reads the frame.
    void unmaskedFramesCloseTheSocket_data()
    {
        QTest::addColumn<quint8>("opcode");
        QTest::addColumn<bool>("masked");
        QTest::newRow("masked text") << RawSocketClient::Text << true;
        QTest::newRow("unmasked text") << RawSocketClient::Text << false;
        QTest::newRow("unmasked ping") << RawSocketClient::Ping << false;
    }
    void unmaskedFramesCloseTheSocket()
    {
        QFETCH(quint8, opcode);
        QFETCH(bool, masked);
        ServerHarness h;
        const auto token = h.signUp("Ana", "ana@example.com");
        int handled = 0;
        h.server().realtime().onFrame(QStringLiteral("probe"), [&](const Caller &, const QJsonObject &) { ++handled; });
        const auto frame = RawSocketClient::frame(opcode, R"({"type":"probe"})", true, masked);
        RawSocketClient client(h.server().port(), token);
        QVERIFY(client.upgraded());
        QVERIFY(client.nextOf(RawSocketClient::Text));
        client.send(frame);

        if (masked) {
            QTRY_COMPARE(handled, 1);
            return;
        }
        const auto close = client.nextOf(RawSocketClient::Close);
        QVERIFY(close);
        QVERIFY(close->payload.size() >= 2);
        QCOMPARE(qFromBigEndian<quint16>(close->payload.constData()), quint16(QWebSocketProtocol::CloseCodeProtocolError));
        QCOMPARE(handled, 0);
    }
};

QObject *makeLivenessTests()
{
    return new LivenessTests;
}

#include "tst_liveness.moc"
