#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "net/Realtime.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

using namespace velmorra;

namespace {

// A realtime peer on 127.0.0.1 that keeps every socket it accepted.
class SocketPeer : public QObject {
public:
    SocketPeer() : server(QStringLiteral("peer"), QWebSocketServer::NonSecureMode)
    {
        // Port 0 lets the system pick a free port, which base() reads back from the server.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QWebSocketServer::newConnection, this, [this] {
            while (auto *socket = server.nextPendingConnection()) {
                // The server hands over ownership with the socket, so the peer takes it as a
                // child.
                socket->setParent(this);
                sockets.append(socket);
                QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                                 [this](const QString &text) { received.append(text); });
                // Codes are listed in the order the sockets went down, which need not be the order
                // in which they were accepted.
                QObject::connect(socket, &QWebSocket::disconnected, this,
                                 [this, socket] { closeCodes.append(socket->closeCode()); });
            }
        });
    }
    // The sockets go first, while the lists their signals write to still exist.
    ~SocketPeer() override
    {
        for (auto *socket : std::as_const(sockets))
            socket->disconnect(this);
        // Deleting a child also takes it off its parent's list, so the QObject destructor does not
        // delete it a second time.
        qDeleteAll(sockets);
    }
    QString base(const QString &path = QStringLiteral("/")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
    // Null until a first socket was accepted, so callers wait for the size of the list before they
    // use it.
    QWebSocket *last() const { return sockets.isEmpty() ? nullptr : sockets.last(); }

    QWebSocketServer server;
    // Closed sockets stay in the list. Its size is thus the number of connections accepted since
    // the test began, which is how a reconnection, or the lack of one, is seen.
    QList<QWebSocket *> sockets;
    QStringList received;
    QList<QWebSocketProtocol::CloseCode> closeCodes;
};


// A realtime peer written by hand on TCP, for what QWebSocket never does: it
// answers the client's pings only when told to, and it can fall silent.
// Frames it sends are short (under 126 bytes).
class HandPeer : public QObject {
public:
    // Unlike those of SocketPeer, these sockets stay children of the server and are freed with it.
    HandPeer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (auto *socket = server.nextPendingConnection()) {
                sockets.append(socket);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()); }
    QTcpSocket *last() const { return sockets.isEmpty() ? nullptr : sockets.last(); }
    // Sockets whose handshake was answered: a frame sent before that would
    // reach the client ahead of the answer and break it.
    qsizetype opened() const { return open.size(); }
    void sendText(const QByteArray &text) { last()->write(frame(0x1, text)); }
    void ping() { last()->write(frame(0x9, {})); }

    QTcpServer server;
    QList<QTcpSocket *> sockets;
    bool answersPings = true;
    // Counts pings that arrived, whether or not they were answered.
    int pingsSeen = 0;
    QStringList texts;

private:
    // Builds one whole, unmasked frame: the final-frame bit with the opcode, then the length, then
    // the payload. The 16 bytes of {"type":"hello"} become 0x81 0x10 and the text. From 126 on,
    // the second byte would announce a longer length field instead of being the length.
    static QByteArray frame(int opcode, const QByteArray &payload)
    {
        return QByteArray(1, char(0x80 | opcode)) + QByteArray(1, char(payload.size())) + payload;
    }

    // TCP may split or join what the client wrote, so bytes gather per socket and are used up only
    // in whole pieces: first the request headers, then frame after frame. An unfinished piece
    // stays in pending until the next readyRead.
    void read(QTcpSocket *socket)
    {
        QByteArray &in = pending[socket];
        in += socket->readAll();
        if (!open.contains(socket)) {
            // An empty line ends the headers; until it arrives there is nothing to answer.
            const auto end = in.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            QByteArray key;
            for (const auto &line : in.left(end).split('\n')) {
                // The name is compared in lower case because header names ignore case, but the key
                // is cut from the untouched line because its base64 does not. The 18 characters
                // are the name with its colon, and trimmed() also drops the '\r' left by the
                // split.
                if (line.toLower().startsWith("sec-websocket-key:"))
                    key = line.mid(18).trimmed();
            }
            // Removes the headers with their four closing bytes, so that whatever follows is read
            // as frames.
            in.remove(0, end + 4);
            // The WebSocket handshake asks for this digest of the client's key and a fixed string;
            // a client refuses an answer that does not match its key.
            const auto accept = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                         QCryptographicHash::Sha1).toBase64();
            socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Accept: " + accept + "\r\n\r\n");
            // Marked only after the answer was written, so a test that waits for opened() can send
            // frames that follow it.
            open.insert(socket);
        }
        // The client masks every frame; its own are short.
        while (in.size() >= 2) {
            const int opcode = in[0] & 0x0f;
            // The top bit of this byte is the mask flag, not part of the length.
            qsizetype length = in[1] & 0x7f;
            qsizetype at = 2;
            // 126 means that the real length stands in the next two bytes, high byte first: 0x01
            // 0x2C is 300. The mask key then starts at offset 4 instead of 2.
            if (length == 126) {
                if (in.size() < 4)
                    return;
                length = (quint8(in[2]) << 8) | quint8(in[3]);
                at = 4;
            }
            // A frame is complete with its header, four bytes of mask key and the payload: 22
            // bytes for a payload of 16. Until then it stays in the buffer untouched.
            if (in.size() < at + 4 + length)
                return;
            QByteArray payload = in.mid(at + 4, length);
            // Each byte is XORed with one of the four key bytes in turn. The key is read from the
            // buffer, so the frame may be removed only after this loop.
            for (qsizetype i = 0; i < payload.size(); ++i)
                payload[i] = char(payload[i] ^ in[at + i % 4]);
            in.remove(0, at + 4 + length);
            // An answer must carry the ping's own payload back. Frames that are neither pings nor
            // text, such as a close, are taken off the buffer and ignored.
            if (opcode == 0x9) {
                ++pingsSeen;
                if (answersPings)
                    socket->write(frame(0xA, payload));
            } else if (opcode == 0x1) {
                texts.append(QString::fromUtf8(payload));
            }
        }
    }

    QHash<QTcpSocket *, QByteArray> pending;
    QSet<QTcpSocket *> open;
};

} // namespace

// The fixture for the tests: init() builds a fresh set of objects before each test function and
// each data row. The client is built from defaults, token and clock and is declared after them, so
// that it is destroyed before them.
class TestRealtime : public QObject {
    Q_OBJECT

    std::unique_ptr<SocketPeer> peer;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<MemorySecureStore> secrets;
    std::unique_ptr<SessionToken> token;
    std::unique_ptr<TestClock> clock;
    std::unique_ptr<Realtime> realtime;
    // One entry per event, the type and then the raw frame. Greetings are entered too, so a test
    // that called greet(1) starts counting from 1.
    QStringList events;
    // Counts greetings, not sockets: a second hello on the same socket raises it again.
    int connects = 0;

    // Opens and waits until the peer holds the socket and the client is open.
    void openConnection(int expectedSockets)
    {
        // connect() only starts the attempt. The expected number is the total since the test
        // began, not the number of new sockets.
        realtime->connect();
        QTRY_COMPARE(peer->sockets.size(), expectedSockets);
        QTRY_VERIFY(peer->last()->state() == QAbstractSocket::ConnectedState);
    }

    // The client has surely finished its handshake once it saw a frame.
    void greet(int expectedConnects)
    {
        // The expected count is cumulative as well, so a second greeting in a test is awaited with
        // greet(2).
        peer->last()->sendTextMessage(QStringLiteral(R"({"type":"hello"})"));
        QTRY_COMPARE(connects, expectedConnects);
    }

    // Lets virtual time pass on a live connection in steps of a second, the
    // peer's answer to a ping coming in before the next step as it would.
    void live(qint64 ms)
    {
        // One big step would let the deadline for an answer pass before the event loop could
        // deliver it. 60000 ms make 60 steps; a remainder counts as a full step, so 1500 ms make
        // two.
        for (qint64 passed = 0; passed < ms; passed += 1000) {
            clock->advance(1000);
            QTRY_VERIFY(!realtime->awaitsAnswer());
        }
    }

    // The peer closes the current socket; waits until the client saw it.
    void dropFromPeer()
    {
        // The wait matters to callers that advance the clock next: the back-off starts when the
        // client notices the loss, not when the peer closes.
        peer->last()->close();
        QTRY_VERIFY(!realtime->hasSocket());
    }

private slots:
    void init()
    {
        peer = std::make_unique<SocketPeer>();
        defaults = std::make_unique<Defaults>();
        // Stored before any connect(). Tests that need another peer or path overwrite it later,
        // and the client picks that up on its next attempt.
        defaults->setValue(ServerConfig::overrideKey, peer->base());
        secrets = std::make_unique<MemorySecureStore>();
        token = std::make_unique<SessionToken>(*secrets);
        token->save(QStringLiteral("tok-1"));
        clock = std::make_unique<TestClock>();
        realtime = std::make_unique<Realtime>(*defaults, *token, *clock);
        // These two are plain members and outlive a test, so they are emptied by hand.
        events.clear();
        connects = 0;
        realtime->setOnEvent([this](const QString &type, const QByteArray &frame) {
            events << type + " " + QString::fromUtf8(frame);
        });
        realtime->setOnConnect([this] { ++connects; });
    }

    void cleanup()
    {
        // The client goes first, while the objects it was built from still exist and before the
        // peer's teardown could look to it like a lost connection.
        realtime.reset();
        peer.reset();
    }

    // Qt Test runs a function with the suffix _data first and then the test of the same name once
    // for each row.
    void socketUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("https") << "https://api.example.org" << "wss://api.example.org/ws";
        // A slash at the end of the stored address must not be doubled before "ws".
        QTest::newRow("https with a path") << "https://api.example.org/v2/" << "wss://api.example.org/v2/ws";
        QTest::newRow("http on loopback") << "http://127.0.0.1:8080" << "ws://127.0.0.1:8080/ws";
        QTest::newRow("path without slash") << "http://localhost:9/api" << "ws://localhost:9/api/ws";
        // Only https leads to wss here; the scheme of this row falls back to ws.
        QTest::newRow("another scheme") << "ftp://files.example.org/" << "ws://files.example.org/ws";
    }
    void socketUrl()
    {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        defaults->setValue(ServerConfig::overrideKey, base);
        QCOMPARE(realtime->socketUrl().toString(), expected);
    }

    void opensWithTheBearerTokenOnThePathWs()
    {
        // Changed after init() built the client, so the address has to be read when connecting.
        defaults->setValue(ServerConfig::overrideKey, peer->base("/api"));
        openConnection(1);
        QCOMPARE(peer->last()->requestUrl().path(), QStringLiteral("/api/ws"));
        QCOMPARE(peer->last()->request().rawHeader("Authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(realtime->isWanted());
    }

    void connectWhileOpenChangesNothing()
    {
        openConnection(1);
        realtime->connect();
        // QTRY can wait for something to happen but not for its absence, so a short real wait
        // gives a wrong second socket time to show up.
        QTest::qWait(50);
        QCOMPARE(peer->sockets.size(), 1);
    }

    void noTokenNoConnection()
    {
        token->save(std::nullopt);
        realtime->connect();
        // Without a token the wish to be connected is kept, but nothing is planned on the clock:
        // saving a token is not enough, and connect() has to be called again.
        QVERIFY(realtime->isWanted());
        QVERIFY(!realtime->hasSocket());
        QCOMPARE(clock->pending(), 0);
        QTest::qWait(50);
        QVERIFY(peer->sockets.isEmpty());

        token->save(QStringLiteral("tok-2"));
        openConnection(1);
        QCOMPARE(peer->last()->request().rawHeader("Authorization"), QByteArray("Bearer tok-2"));
    }

    void backoffGrowsToThirtySecondsAndAConnectionThatHeldResetsIt()
    {
        openConnection(1);
        // The wait doubles from 1000 ms; the sixth would be 32000 and is cut to 30000, as are
        // later ones.
        const QList<qint64> expected{1000, 2000, 4000, 8000, 16000, 30000, 30000};
        for (int i = 0; i < expected.size(); ++i) {
            dropFromPeer();
            // Checking one millisecond before the due time and then at it pins the delay exactly,
            // since no other virtual time passes in between.
            clock->advance(expected[i] - 1);
            QVERIFY2(!realtime->hasSocket(), qPrintable(QStringLiteral("drop %1 reconnected early").arg(i + 1)));
            clock->advance(1);
            QVERIFY2(realtime->hasSocket(), qPrintable(QStringLiteral("drop %1 did not reconnect").arg(i + 1)));
            // The first socket plus one per finished round: after the first drop, with i at 0,
            // there are two.
            QTRY_COMPARE(peer->sockets.size(), i + 2);
            QTRY_VERIFY(peer->last()->state() == QAbstractSocket::ConnectedState);
        }

        peer->last()->sendTextMessage(QStringLiteral(R"({"type":"hello","you":"u1"})"));
        QTRY_COMPARE(connects, 1);
        QCOMPARE(events, QStringList{R"(hello {"type":"hello","you":"u1"})"});
        // A greeting alone does not end the failures in a row; a connection
        // still heard from once it has held does.
        clock->advance(Realtime::heldMs - 1);
        peer->last()->sendTextMessage(QStringLiteral(R"({"type":"social"})"));
        QTRY_COMPARE(events.size(), 2);
        // Seven drops, yet the count stands at 5: it stops growing at the first value that gives
        // the longest wait.
        QCOMPARE(realtime->retry(), 5);
        clock->advance(1);
        // Time alone changes nothing. The count is cleared by the next frame that arrives once
        // heldMs has passed.
        QCOMPARE(realtime->retry(), 5);
        peer->last()->sendTextMessage(QStringLiteral(R"({"type":"social"})"));
        QTRY_COMPARE(realtime->retry(), 0);
        dropFromPeer();
        clock->advance(999);
        QVERIFY(!realtime->hasSocket());
        clock->advance(1);
        QVERIFY(realtime->hasSocket());
    }

    void backoffStaysBoundedHoweverLongTheOutage_data()
    {
        QTest::addColumn<int>("retry");
        QTest::addColumn<qint64>("delay");
        // The wait is 1000 ms times two to the power of the count: 4 gives 16000, while 5 would
        // give 32000 and meets the bound. The large rows are counts at which a plain shift would
        // overflow an int or reach the full width of a qint64.
        QTest::newRow("0") << 0 << qint64(1000);
        QTest::newRow("4") << 4 << qint64(16000);
        QTest::newRow("5") << 5 << qint64(30000);
        QTest::newRow("31") << 31 << qint64(30000);
        QTest::newRow("64") << 64 << qint64(30000);
        QTest::newRow("INT_MAX") << std::numeric_limits<int>::max() << qint64(30000);
    }
    void backoffStaysBoundedHoweverLongTheOutage()
    {
        QFETCH(int, retry);
        QFETCH(qint64, delay);
        QCOMPARE(Realtime::backoffMs(retry), delay);
    }

    void refusedConnectionsAreRetried()
    {
        // With the listener closed the port refuses connections, so an attempt fails without ever
        // becoming a socket on the peer.
        peer->server.close();
        realtime->connect();
        QTRY_VERIFY(!realtime->hasSocket());
        QCOMPARE(realtime->retry(), 1);
        clock->advance(1000);
        QVERIFY(realtime->hasSocket());
        QTRY_VERIFY(!realtime->hasSocket());
        // One failure counted once, though the socket reports an error and a disconnection.
        QCOMPARE(realtime->retry(), 2);
    }

    void disconnectClosesWithGoingAwayAndStaysDown()
    {
        openConnection(1);
        realtime->disconnect();
        QVERIFY(!realtime->isWanted());
        // The client lets go of its socket at once, without waiting for the peer to confirm the
        // close.
        QVERIFY(!realtime->hasSocket());
        QTRY_COMPARE(peer->closeCodes.size(), 1);
        QCOMPARE(peer->closeCodes[0], QWebSocketProtocol::CloseCodeGoingAway);
        // Far beyond the longest back-off, so a reconnection still planned would have come due.
        clock->advance(120000);
        QTest::qWait(50);
        QCOMPARE(peer->sockets.size(), 1);
        QVERIFY(!realtime->hasSocket());
    }

    void disconnectDuringTheBackoffCancelsTheReconnection()
    {
        openConnection(1);
        // The drop plans a reconnection, and disconnect() has to cancel it; the 60000 ms below are
        // twice the longest wait.
        dropFromPeer();
        realtime->disconnect();
        clock->advance(60000);
        QVERIFY(!realtime->hasSocket());
        QTest::qWait(50);
        QCOMPARE(peer->sockets.size(), 1);
    }

    void disconnectThenConnectKeepsTheNewSocket()
    {
        openConnection(1);
        realtime->disconnect();
        // Called before the old socket has finished closing. Its late disconnection arrives while
        // the new socket is in use, and must neither drop that one nor count as a failure.
        realtime->connect();
        QTRY_COMPARE(peer->sockets.size(), 2);
        QTRY_COMPARE(peer->closeCodes.size(), 1);
        QTest::qWait(50);
        QVERIFY(realtime->hasSocket());
        QCOMPARE(realtime->retry(), 0);
        QTRY_VERIFY(peer->sockets[1]->state() == QAbstractSocket::ConnectedState);
        // Runs past the handshake limit, so that a timer left over from either attempt would show
        // by closing the healthy socket.
        live(Realtime::handshakeTimeoutMs);
        QCOMPARE(peer->sockets.size(), 2);
        greet(1);
        realtime->send({{"type", "typing"}});
        QTRY_COMPARE(peer->received, QStringList{R"({"type":"typing"})"});
    }

    // The failures in a row belong to a session: after a sign-out and a new
    // sign-in, a first failed attempt waits the shortest time again.
    void aNewSessionStartsTheBackoffAfresh_data()
    {
        QTest::addColumn<bool>("signedOutWhileConnected"); // else during a wait
        QTest::newRow("signed out while waiting to reconnect") << false;
        QTest::newRow("signed out while connected") << true;
    }
    void aNewSessionStartsTheBackoffAfresh()
    {
        QFETCH(bool, signedOutWhileConnected);
        openConnection(1);
        // Failures until the wait is the longest one.
        for (int drop = 1; Realtime::backoffMs(realtime->retry()) < Realtime::maxBackoffMs; ++drop) {
            dropFromPeer();
            clock->advance(Realtime::maxBackoffMs);
            QTRY_COMPARE(peer->sockets.size(), drop + 1);
            QTRY_VERIFY(peer->last()->state() == QAbstractSocket::ConnectedState);
        }
        // A greeting alone does not clear the count, so both rows reach the sign-out with a long
        // wait built up.
        if (signedOutWhileConnected)
            greet(1);
        else
            dropFromPeer();

        realtime->disconnect();
        token->save(QStringLiteral("tok-2"));
        // Makes the first attempt of the new session fail by refusal. The count must then be 1,
        // not carried on from the old session.
        peer->server.close();
        realtime->connect();
        QTRY_VERIFY(!realtime->hasSocket());
        QCOMPARE(realtime->retry(), 1);
        clock->advance(Realtime::backoffMs(0) - 1);
        QVERIFY(!realtime->hasSocket());
        clock->advance(1);
        QVERIFY(realtime->hasSocket());
    }

    void framesWithoutAStringTypeAreDropped()
    {
        openConnection(1);
        auto *socket = peer->last();
        socket->sendTextMessage(QStringLiteral("[1,2]"));
        socket->sendTextMessage(QStringLiteral(R"({"kind":"x"})"));
        socket->sendTextMessage(QStringLiteral(R"({"type":5})"));
        socket->sendTextMessage(QStringLiteral("not json"));
        // A binary message is read like a text one and must get through.
        socket->sendBinaryMessage(QByteArray(R"({"type":"room","code":"1234"})"));
        // Messages keep their order, so once this last one is seen, the four unusable ones before
        // it have been handled too.
        socket->sendTextMessage(QStringLiteral(R"({"type":"social"})"));
        QTRY_COMPARE(events.size(), 2);
        QCOMPARE(events, (QStringList{R"(room {"type":"room","code":"1234"})", R"(social {"type":"social"})"}));
        QCOMPARE(connects, 0);
    }

    void aMessagePastTheBoundIsDropped_data()
    {
        QTest::addColumn<quint64>("frameBytes");
        // A frame limit above the message size keeps it in one piece; 64 KiB splits it, and the
        // bound must then hold for the assembled message.
        QTest::newRow("in one frame") << quint64(2 * Realtime::maxMessageBytes);
        QTest::newRow("in many frames") << quint64(64 * 1024);
    }
    void aMessagePastTheBoundIsDropped()
    {
        QFETCH(quint64, frameBytes);
        // Makes a message of exactly the given size: the head, the filling and two closing
        // characters. For 100 that is 21 + 77 + 2. The text is plain ASCII, so characters and
        // bytes agree.
        const auto padded = [](qint64 size) {
            const QString head(QStringLiteral(R"({"type":"big","pad":")"));
            return head + QString(size - head.size() - 2, QLatin1Char('a')) + QStringLiteral("\"}");
        };
        openConnection(1);
        greet(1);
        peer->last()->setOutgoingFrameSize(frameBytes);
        // A message of exactly the bound still passes; one byte more, below, costs the connection.
        peer->last()->sendTextMessage(padded(Realtime::maxMessageBytes));
        QTRY_COMPARE(events.size(), 2);
        QVERIFY(events.last().startsWith(QStringLiteral("big ")));

        peer->last()->sendTextMessage(padded(Realtime::maxMessageBytes + 1));
        QTRY_VERIFY(!realtime->hasSocket());
        QTRY_COMPARE(peer->closeCodes, QList{QWebSocketProtocol::CloseCodeTooMuchData});
        QCOMPARE(events.size(), 2);

        // The connection comes back by itself and carries the next message.
        clock->advance(Realtime::backoffMs(0));
        QTRY_COMPARE(peer->sockets.size(), 2);
        QTRY_VERIFY(peer->last()->state() == QAbstractSocket::ConnectedState);
        peer->last()->sendTextMessage(QStringLiteral(R"({"type":"social"})"));
        QTRY_COMPARE(events.size(), 3);
        QCOMPARE(events.last(), QStringLiteral(R"(social {"type":"social"})"));
    }

    // A peer that greets and then fails at once, by a message past the
    // bound or by closing, is met with the growing wait as any failed
    // attempt: its greeting does not count.
    void aPeerThatFailsRightAfterItsGreetingMeetsTheGrowingWait_data()
    {
        QTest::addColumn<bool>("tooLong"); // else the peer closes
        QTest::newRow("a message past the bound") << true;
        QTest::newRow("a close after the greeting") << false;
    }
    void aPeerThatFailsRightAfterItsGreetingMeetsTheGrowingWait()
    {
        QFETCH(bool, tooLong);
        const QString head(QStringLiteral(R"({"type":"rooms","pad":")"));
        // The filling brings head and padding to the bound, and the two closing characters put the
        // message two bytes past it.
        const auto past = head + QString(qsizetype(Realtime::maxMessageBytes) - head.size(), QLatin1Char('a'))
                        + QStringLiteral("\"}");
        openConnection(1);
        const QList<qint64> expected{1000, 2000, 4000, 8000, 16000, 30000, 30000};
        for (int i = 0; i < expected.size(); ++i) {
            greet(i + 1);
            if (tooLong)
                peer->last()->sendTextMessage(past);
            else
                peer->last()->close();
            QTRY_VERIFY(!realtime->hasSocket());
            clock->advance(expected[i] - 1);
            QVERIFY2(!realtime->hasSocket(), qPrintable(QStringLiteral("attempt %1 came early").arg(i + 2)));
            clock->advance(1);
            QVERIFY2(realtime->hasSocket(), qPrintable(QStringLiteral("attempt %1 did not come").arg(i + 2)));
            QTRY_COMPARE(peer->sockets.size(), i + 2);
            QTRY_VERIFY(peer->last()->state() == QAbstractSocket::ConnectedState);
        }
        if (tooLong)
            QCOMPARE(peer->closeCodes.count(QWebSocketProtocol::CloseCodeTooMuchData), expected.size());
        // Only the seven greetings were reported, so no overlong message reached the event
        // callback.
        QCOMPARE(events.size(), expected.size());
    }

    void sendWritesCompactJsonOnlyWithASocket()
    {
        // Refused because there is no socket, and not kept for later: the peer ends up with a
        // single message.
        realtime->send({{"type", "rooms_watch"}});
        openConnection(1);
        greet(1);
        realtime->send({{"type", "match_sync"}, {"matchId", "m-1"}});
        QTRY_COMPARE(peer->received.size(), 1);
        // Compared as parsed objects, so the order of the keys does not matter.
        QCOMPARE(QJsonDocument::fromJson(peer->received[0].toUtf8()).object(),
                 (QJsonObject{{"type", "match_sync"}, {"matchId", "m-1"}}));
        QVERIFY(!peer->received[0].contains(QLatin1Char('\n')));
    }

    // What a frame meets: no socket, a socket still opening, one open but
    // not greeted yet, a greeted one, and one the peer closed.
    void sendReportsWhetherTheFrameWent()
    {
        const QJsonObject typing{{"type", "typing"}, {"to", "u2"}};
        QVERIFY(!realtime->send(typing));
        realtime->connect();
        QVERIFY(realtime->hasSocket());
        QVERIFY2(!realtime->send(typing), "handed to a socket still opening");
        QTRY_COMPARE(peer->sockets.size(), 1);
        QTRY_VERIFY(peer->last()->state() == QAbstractSocket::ConnectedState);
        // Any frame proves that the client's side is open. The refusal that follows can then only
        // come from the missing greeting.
        peer->last()->sendTextMessage(QStringLiteral(R"({"type":"social"})"));
        QTRY_COMPARE(events.size(), 1);
        QVERIFY2(!realtime->send(typing), "handed to a socket the server has not greeted");
        greet(1);
        QVERIFY(realtime->send({{"type", "match_sync"}, {"matchId", "m-1"}}));
        QTRY_COMPARE(peer->received.size(), 1);
        // QJsonObject keeps its keys sorted, so matchId is written before type. The single entry
        // also shows that the refused frames were not queued.
        QCOMPARE(peer->received, QStringList{R"({"matchId":"m-1","type":"match_sync"})"});
        dropFromPeer();
        QVERIFY(!realtime->send(typing));
        clock->advance(Realtime::backoffMs(0));
        QVERIFY(realtime->hasSocket());
        QVERIFY2(!realtime->send(typing), "the greeting of the closed socket still counted");
    }

    // Live from the greeting until the socket goes, whether the peer closes
    // it or the app gives it up; told once at each turn.
    void liveFromTheGreetingUntilTheSocketGoes()
    {
        QSignalSpy told(realtime.get(), &Realtime::liveChanged);
        openConnection(1);
        QVERIFY(!realtime->isLive());
        greet(1);
        QVERIFY(realtime->isLive());
        peer->last()->sendTextMessage(QStringLiteral(R"({"type":"hello"})"));
        QTRY_COMPARE(connects, 2);
        // The second hello on a live socket is reported as a greeting but changes no state, so no
        // further signal is sent.
        QCOMPARE(told.size(), 1);
        dropFromPeer();
        QVERIFY(!realtime->isLive());
        QCOMPARE(told.size(), 2);
        clock->advance(Realtime::backoffMs(0));
        QTRY_COMPARE(peer->sockets.size(), 2);
        QTRY_VERIFY(peer->last()->state() == QAbstractSocket::ConnectedState);
        greet(3);
        QVERIFY(realtime->isLive());
        realtime->disconnect();
        QVERIFY(!realtime->isLive());
        // Two greetings and two losses, one signal each.
        QCOMPARE(told.size(), 4);
    }

    // A server that stops answering is left once a ping goes unanswered, and
    // the connection comes back through the back-off, within two minutes of
    // the last frame heard.
    void aSilentServerIsLeftAndTheAppReconnects()
    {
        HandPeer silent;
        // QWebSocket answers pings by itself, so only the hand-written peer can stay silent on an
        // open connection.
        silent.answersPings = false;
        defaults->setValue(ServerConfig::overrideKey, silent.base());
        realtime->connect();
        QTRY_COMPARE(silent.opened(), 1);
        silent.sendText(R"({"type":"hello"})");
        QTRY_COMPARE(connects, 1);
        const qint64 lastHeard = clock->elapsed();

        // A ping is due only after quietMs without a frame, and the time allowed for its answer
        // starts with that ping.
        clock->advance(Realtime::quietMs - 1);
        QCOMPARE(realtime->awaitsAnswer(), false);
        clock->advance(1);
        QTRY_COMPARE(silent.pingsSeen, 1);
        QVERIFY(realtime->awaitsAnswer());
        clock->advance(Realtime::answerMs - 1);
        QVERIFY(realtime->hasSocket());
        clock->advance(1);
        QTRY_VERIFY(!realtime->hasSocket());
        QVERIFY(!realtime->isReplaced());
        // Gone silent is a failed attempt: the wait grows as for any other.
        QCOMPARE(realtime->retry(), 1);
        clock->advance(Realtime::backoffMs(0));
        QVERIFY(realtime->hasSocket());
        QTRY_COMPARE(silent.opened(), 2);
        QVERIFY(clock->elapsed() - lastHeard <= 120000);

        // The next silence after a greeting that never held meets a longer wait.
        silent.sendText(R"({"type":"hello"})");
        QTRY_COMPARE(connects, 2);
        clock->advance(Realtime::quietMs);
        QTRY_COMPARE(silent.pingsSeen, 2);
        clock->advance(Realtime::answerMs);
        QTRY_VERIFY(!realtime->hasSocket());
        // No frame followed the greeting, so the first failure still counts and this one is the
        // second.
        QCOMPARE(realtime->retry(), 2);
        clock->advance(Realtime::backoffMs(1) - 1);
        QVERIFY(!realtime->hasSocket());
        clock->advance(1);
        QVERIFY(realtime->hasSocket());
    }

    // Ten minutes of a live server: whatever it sends keeps the socket, and
    // the app pings only when it has heard nothing for a while.
    void aServerThatAnswersKeepsTheConnection_data()
    {
        QTest::addColumn<qint64>("frameEveryMs"); // 0: the server sends no frame
        QTest::addColumn<qint64>("pingEveryMs");  // 0: the server sends no ping
        QTest::addColumn<int>("appPings");        // -1: not counted
        QTest::newRow("quiet, answers the app's pings") << qint64(0) << qint64(0)
                                                         << int(10 * 60 * 1000 / Realtime::quietMs);
        QTest::newRow("a frame every ten seconds") << qint64(10000) << qint64(0) << 0;
        QTest::newRow("pings of its own every twenty seconds") << qint64(0) << qint64(20000) << -1;
    }
    void aServerThatAnswersKeepsTheConnection()
    {
        QFETCH(qint64, frameEveryMs);
        QFETCH(qint64, pingEveryMs);
        QFETCH(int, appPings);
        HandPeer live;
        defaults->setValue(ServerConfig::overrideKey, live.base());
        realtime->connect();
        QTRY_COMPARE(live.opened(), 1);
        live.sendText(R"({"type":"hello"})");
        QTRY_COMPARE(connects, 1);
        // Starts at 1 because the greeting is already among the events.
        int frames = 1;
        for (qint64 passed = 1000; passed <= 10 * 60 * 1000; passed += 1000) {
            clock->advance(1000);
            if (frameEveryMs && passed % frameEveryMs == 0) {
                live.sendText(R"({"type":"social"})");
                ++frames;
                QTRY_COMPARE(events.size(), frames);
            }
            // The test does not wait until the client has handled this ping, so the virtual moment
            // it counts from is not fixed. That is why this row leaves the app's own pings
            // uncounted.
            if (pingEveryMs && passed % pingEveryMs == 0)
                live.ping();
            QTRY_VERIFY(!realtime->awaitsAnswer());
            QVERIFY2(realtime->hasSocket(), qPrintable(QStringLiteral("left after %1 ms").arg(passed)));
        }
        QCOMPARE(live.sockets.size(), 1);
        QVERIFY(live.last()->state() == QAbstractSocket::ConnectedState);
        if (appPings >= 0)
            QCOMPARE(live.pingsSeen, appPings);
        QCOMPARE(realtime->retry(), 0);
    }

    // A newer window of the same account took this socket's place: the
    // window waits for its person however long, and comes back when asked.
    void aReplacedConnectionWaitsForConnect()
    {
        QSignalSpy replacedChanged(realtime.get(), &Realtime::replacedChanged);
        openConnection(1);
        greet(1);
        peer->last()->close(QWebSocketProtocol::CloseCodePolicyViolated, Realtime::replacedReason);
        QTRY_VERIFY(!realtime->hasSocket());
        // An hour, in steps of the shortest back-off: no attempt at any of them.
        for (qint64 waited = 0; waited < 3600 * 1000; waited += Realtime::backoffMs(0)) {
            clock->advance(Realtime::backoffMs(0));
            QVERIFY2(!realtime->hasSocket(), qPrintable(QStringLiteral("reconnected after %1 ms").arg(waited + 1000)));
        }
        QCOMPARE(peer->sockets.size(), 1);
        // Still wanted, unlike after disconnect(): it is the replaced state that holds back the
        // reconnection.
        QVERIFY(realtime->isWanted());
        QVERIFY(realtime->isReplaced());
        QCOMPARE(replacedChanged.size(), 1);

        realtime->connect();
        // Cleared by connect() itself, before the new socket has opened.
        QVERIFY(!realtime->isReplaced());
        QCOMPARE(replacedChanged.size(), 2);
        QTRY_COMPARE(peer->sockets.size(), 2);
        QTRY_VERIFY(peer->last()->state() == QAbstractSocket::ConnectedState);
        greet(2);
    }

    // Only the code and the reason together say "replaced"; every other close
    // comes back after the back-off, as before.
    void otherClosesReconnectAfterTheBackoff_data()
    {
        // The code travels through the table as an int and is cast back for the close.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("1008 signed out") << int(QWebSocketProtocol::CloseCodePolicyViolated) << "signed out";
        QTest::newRow("1008 unauthorized") << int(QWebSocketProtocol::CloseCodePolicyViolated) << "unauthorized";
        QTest::newRow("1008 too much sent") << int(QWebSocketProtocol::CloseCodePolicyViolated) << "too much sent";
        QTest::newRow("1008 without a reason") << int(QWebSocketProtocol::CloseCodePolicyViolated) << "";
        // The right reason under another code, where the rows above have the right code with
        // another reason.
        QTest::newRow("1000 replaced") << int(QWebSocketProtocol::CloseCodeNormal) << "replaced";
        QTest::newRow("1001 replaced") << int(QWebSocketProtocol::CloseCodeGoingAway) << "replaced";
        QTest::newRow("1011 internal error") << int(QWebSocketProtocol::CloseCodeBadOperation) << "internal error";
    }
    void otherClosesReconnectAfterTheBackoff()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        openConnection(1);
        greet(1);
        peer->last()->close(QWebSocketProtocol::CloseCode(code), reason);
        QTRY_VERIFY(!realtime->hasSocket());
        QVERIFY(!realtime->isReplaced());
        clock->advance(Realtime::backoffMs(0));
        QVERIFY(realtime->hasSocket());
        QTRY_COMPARE(peer->sockets.size(), 2);
    }

    // A reconnection planned before a connect() from outside opened the
    // socket does not bring a replaced window back by itself later.
    void anEarlierPlannedReconnectionDoesNotUndoAReplacement()
    {
        openConnection(1);
        dropFromPeer();
        // Opens a socket during the wait, while the earlier drop has a reconnection planned for
        // 1000 ms. The longest wait passed below covers that moment.
        realtime->connect();
        QTRY_COMPARE(peer->sockets.size(), 2);
        QTRY_VERIFY(peer->last()->state() == QAbstractSocket::ConnectedState);
        greet(1);
        peer->last()->close(QWebSocketProtocol::CloseCodePolicyViolated, Realtime::replacedReason);
        QTRY_VERIFY(!realtime->hasSocket());
        clock->advance(Realtime::maxBackoffMs);
        QVERIFY(!realtime->hasSocket());
        QVERIFY(realtime->isReplaced());
    }

    // A session that ends forgets that its window was replaced.
    void disconnectEndsTheReplacement()
    {
        openConnection(1);
        peer->last()->close(QWebSocketProtocol::CloseCodePolicyViolated, Realtime::replacedReason);
        QTRY_VERIFY(realtime->isReplaced());
        realtime->disconnect();
        QVERIFY(!realtime->isReplaced());
        QVERIFY(!realtime->isWanted());
    }

    void disconnectDuringTheHandshakeStaysDown()
    {
        // The system completes the TCP connection for a listening server, so the client connects
        // but never gets an answer to its upgrade request.
        QTcpServer silent;
        silent.listen(QHostAddress::LocalHost, 0);
        defaults->setValue(ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
        realtime->connect();
        QTRY_VERIFY(silent.hasPendingConnections());
        realtime->disconnect();
        QVERIFY(!realtime->hasSocket());
        clock->advance(120000);
        QTest::qWait(50);
        QVERIFY(!realtime->hasSocket());
        // Giving up on request is not a failed attempt, so the count stays at zero.
        QCOMPARE(realtime->retry(), 0);
    }

    void aStalledHandshakeIsAbandonedAfterSixtySeconds()
    {
        // A listening TCP port that never answers the upgrade.
        QTcpServer silent;
        silent.listen(QHostAddress::LocalHost, 0);
        defaults->setValue(ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
        realtime->connect();
        QTRY_VERIFY(silent.hasPendingConnections());
        clock->advance(Realtime::handshakeTimeoutMs - 1);
        // Until the limit the attempt is left alone; at it, the client drops the socket and counts
        // one failure.
        QVERIFY(realtime->hasSocket());
        clock->advance(1);
        QTRY_VERIFY(!realtime->hasSocket());
        QCOMPARE(realtime->retry(), 1);
    }
};

// Returns the result of qExec, which is 0 when every test passed.
int runRealtimeTests(int argc, char **argv)
{
    TestRealtime tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_realtime.moc"
