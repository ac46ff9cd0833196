#include "GamesPlayers.h"
#include "ServerHarness.h"
#include "http/HttpListener.h"
#include "realtime/FrameBudget.h"
#include "realtime/RawSocketClient.h"
#include "realtime/RealtimeHub.h"
#include "rooms/RoomFanout.h"

#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// A frame of `bytes` bytes of a type no handler reads.
QString padding(int bytes)
{
    const QString head = QStringLiteral(R"({"type":"pad","pad":")");
    return head + QString(bytes - head.size() - 2, QLatin1Char('a')) + QStringLiteral(R"("})");
}

// Whether the socket is still read and answered: the answer to a ping comes
// once the frame before it is read, and after a close the server sent.
// Two frames.
bool served(SocketClient &client)
{
    client.socket.sendTextMessage(QStringLiteral(R"({"type":"rooms_unwatch"})"));
    return client.sync() && client.socket.state() == QAbstractSocket::ConnectedState;
}

qint64 userIdOf(ServerHarness &h, const QString &token)
{
    return h.get("me", token).json().value("account").toObject().value("id").toString().toLongLong();
}

// The server's side of the one socket of its hub still open.
QWebSocket *serverSide(ServerHarness &h)
{
    for (auto *socket : h.server().realtime().findChildren<QWebSocket *>())
        if (socket->state() == QAbstractSocket::ConnectedState)
            return socket;
    return nullptr;
}

QWebSocket *serverSide(ServerHarness &h, quint16 clientPort)
{
    for (auto *socket : h.server().realtime().findChildren<QWebSocket *>())
        if (socket->state() == QAbstractSocket::ConnectedState && socket->peerPort() == clientPort)
            return socket;
    return nullptr;
}

QWebSocket *serverSide(ServerHarness &h, const RawSocketClient &client)
{
    return serverSide(h, client.localPort());
}

// The hub's id of a socket, learnt from a frame of a type the app never
// sends: 0 when none came.
RealtimeHub::SocketId socketIdOf(ServerHarness &h, const std::function<void(const QByteArray &frame)> &send)
{
    auto ids = std::make_shared<QList<RealtimeHub::SocketId>>();
    h.server().realtime().onSocketFrame(QStringLiteral("probe"),
                                        [ids](const Caller &, RealtimeHub::SocketId id, const QJsonObject &) {
                                            *ids << id;
                                        });
    send(R"({"type":"probe"})");
    return QTest::qWaitFor([&] { return !ids->isEmpty(); }, 3000) ? ids->first() : 0;
}

RealtimeHub::SocketId socketIdOf(ServerHarness &h, SocketClient &client)
{
    return socketIdOf(h, [&](const QByteArray &frame) { client.socket.sendTextMessage(QString::fromUtf8(frame)); });
}

RealtimeHub::SocketId socketIdOf(ServerHarness &h, RawSocketClient &client)
{
    return socketIdOf(h, [&](const QByteArray &frame) { client.send(RawSocketClient::frame(RawSocketClient::Text, frame)); });
}

// A socket of the account that reads, with the hub's id for it (0 when it did not open).
struct Reading {
    std::unique_ptr<SocketClient> client;
    RealtimeHub::SocketId id = 0;
};

Reading reading(ServerHarness &h, const QString &token)
{
    Reading out{h.openSocket(token)};
    if (out.client->waitForFrame("hello"))
        out.id = socketIdOf(h, *out.client);
    return out;
}

// A list of the stream "rooms" as the hub sends it whole: `number` tells one
// from the next.
QString listText(int number, int bytes)
{
    const auto head = QStringLiteral(R"({"type":"list","number":%1,"pad":")").arg(number);
    return head + QString(bytes - head.size() - 2, QLatin1Char('a')) + QStringLiteral(R"("})");
}

// A whole text as the hub's copy of a stream.
RealtimeHub::StreamCopy copyOf(const QString &text)
{
    return {text.toUtf8().size(), qHash(text), [text] { return text; }};
}

// The number of the last list the client received, 0 before any.
int lastList(const SocketClient &client)
{
    for (auto it = client.frames.crbegin(); it != client.frames.crend(); ++it)
        if (it->value("type").toString() == QStringLiteral("list"))
            return it->value("number").toInt();
    return 0;
}

// Sends the user frames until at least `bytes` wait on the server's side for
// their socket, which does not read; what the system takes is left to it.
bool fillTo(ServerHarness &h, qint64 userId, QWebSocket *server, qint64 bytes)
{
    while (server->bytesToWrite() < bytes) {
        const auto missing = bytes - server->bytesToWrite();
        const auto size = int(std::clamp<qint64>(missing, 64, 256 * 1024));
        h.server().realtime().sendTo(userId, QJsonObject{{"type", "pad"}, {"pad", padding(size)}});
        QTest::qWait(2);
        if (!h.server().realtime().isOnline(userId))
            return false;
    }
    return true;
}

// A sleeper: an account whose one socket stopped reading.
struct Sleeper {
    QString token;
    qint64 userId = 0;
    std::unique_ptr<RawSocketClient> client;
    QPointer<QWebSocket> server;
};

std::optional<Sleeper> sleeper(ServerHarness &h, const QString &pseudo, int receiveBuffer = 4096)
{
    const auto token = h.signUp(pseudo, pseudo.toLower() + QStringLiteral("@example.com"));
    Sleeper out{token, userIdOf(h, token), std::make_unique<RawSocketClient>(h.server().port(), token, receiveBuffer),
                nullptr};
    if (!out.client->upgraded() || !out.client->nextOf(RawSocketClient::Text))
        return std::nullopt;
    out.client->stopReading();
    out.server = serverSide(h, *out.client);
    if (!out.server)
        return std::nullopt;
    return out;
}

} // namespace

class SocketBoundTests : public QObject {
    Q_OBJECT
private slots:
    // A person may keep a few windows open; one more takes the place of the
    // oldest, which is closed, and the others go on.
    void socketsPerAccountAreBounded()
    {
        ServerHarness h;
        const auto ana = h.signUp("Ana", "ana@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        std::vector<std::unique_ptr<SocketClient>> windows;
        for (int i = 0; i < RealtimeHub::MaxSocketsPerAccount; ++i) {
            windows.push_back(h.openSocket(ana));
            QVERIFY(windows.back()->waitForFrame("hello"));
        }

        auto extra = h.openSocket(ana);
        QVERIFY(extra->waitForFrame("hello"));
        QVERIFY(windows.front()->waitForDisconnect());
        QCOMPARE(windows.front()->socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
        for (std::size_t i = 1; i < windows.size(); ++i)
            QVERIFY(served(*windows[i]));
        QVERIFY(served(*extra));
        auto other = h.openSocket(bob);
        QVERIFY(other->waitForFrame("hello"));

        // The next one takes the place of the oldest left.
        auto again = h.openSocket(ana);
        QVERIFY(again->waitForFrame("hello"));
        QVERIFY(windows[1]->waitForDisconnect());
        QVERIFY(served(*windows[2]));
    }

    // Sockets of a device that vanished without closing them (asleep, another
    // network) answer nothing: they keep no one from connecting again.
    void silentSocketsGiveWay()
    {
        ServerHarness h;
        const auto ana = h.signUp("Ana", "ana@example.com");
        std::vector<std::unique_ptr<RawSocketClient>> gone;
        for (int i = 0; i < RealtimeHub::MaxSocketsPerAccount; ++i) {
            gone.push_back(std::make_unique<RawSocketClient>(h.server().port(), ana));
            QVERIFY(gone.back()->upgraded());
            QVERIFY(gone.back()->nextOf(RawSocketClient::Text));
            gone.back()->stopReading();
        }

        auto back = h.openSocket(ana);
        QVERIFY(back->waitForFrame("hello"));
        QVERIFY(served(*back));
        auto next = h.openSocket(ana);
        QVERIFY(next->waitForFrame("hello"));
        QVERIFY(served(*back));
    }

    // Frames are counted on the virtual clock, a tick at a time: each tick
    // sends its frames, the last two a message and a ping, waits for the
    // answer, then moves the clock on. Pings count as messages do.
    void sendingIsBounded_data()
    {
        QTest::addColumn<bool>("pings");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("framesPerTick");
        QTest::addColumn<int>("tickMs");
        QTest::addColumn<int>("frameBytes");
        QTest::addColumn<bool>("kept");
        const int steady = FrameBudget::FramesPerSecond;
        const int steadyBytes = int(FrameBudget::BytesPerSecond / steady);
        const int largest = int(HttpListener::MaxWebSocketMessageBytes);
        for (const bool pings : {false, true}) {
            const auto kind = pings ? QByteArrayLiteral("pings: ") : QByteArrayLiteral("messages: ");
            const int bytes = pings ? 125 : 64;
            QTest::newRow(kind + "as fast as allowed for a minute")
                << pings << 60 << steady << 1000 << (pings ? bytes : steadyBytes) << true;
            QTest::newRow(kind + "a whole burst at once") << pings << 1 << FrameBudget::FrameBurst << 0 << bytes << true;
            QTest::newRow(kind + "one frame over the burst")
                << pings << 1 << FrameBudget::FrameBurst + 1 << 0 << bytes << false;
            QTest::newRow(kind + "a quarter more frames than allowed")
                << pings << 60 << steady + steady / 4 << 1000 << bytes << false;
        }
        QTest::newRow("messages: twice the bytes allowed in few frames")
            << false << 60 << int(2 * FrameBudget::BytesPerSecond / largest) + 2 << 1000 << largest << false;
    }
    void sendingIsBounded()
    {
        QFETCH(bool, pings);
        QFETCH(int, ticks);
        QFETCH(int, framesPerTick);
        QFETCH(int, tickMs);
        QFETCH(int, frameBytes);
        QFETCH(bool, kept);
        ServerHarness h;
        const auto token = h.signUp("Ana", "ana@example.com");
        auto sender = h.openSocket(token);
        auto quiet = h.openSocket(token);
        QVERIFY(sender->waitForFrame("hello"));
        QVERIFY(quiet->waitForFrame("hello"));

        const auto frame = padding(frameBytes);
        for (int tick = 0; tick < ticks; ++tick) {
            for (int i = 2; i < framesPerTick; ++i) {
                if (pings)
                    sender->socket.ping(frame.toUtf8().left(frameBytes));
                else
                    sender->socket.sendTextMessage(frame);
            }
            if (!served(*sender))
                break;
            h.clock().advance(tickMs);
        }
        h.clock().advance(1000);

        if (kept) {
            QVERIFY(served(*sender));
        } else {
            QVERIFY(sender->waitForDisconnect());
            QCOMPARE(sender->socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
        }
        // The same person's other window is not held to account.
        QVERIFY(served(*quiet));
        QCOMPARE(h.get("me", token).status, 200);
    }

    // Fragments and control frames QWebSocket takes without a word count
    // in the budget as messages do.
    void everyFrameIsCounted_data()
    {
        using Raw = RawSocketClient;
        QTest::addColumn<QByteArray>("frames");
        QTest::addColumn<bool>("kept");
        const QByteArray watch = R"({"type":"rooms_watch"})";
        // The message asking for the rooms, in `count` fragments.
        const auto fragmented = [&](int count) {
            QByteArray out = Raw::frame(Raw::Text, watch.left(1), false);
            for (int i = 1; i < count - 1; ++i)
                out += Raw::frame(Raw::Continuation, {}, false);
            return out + Raw::frame(Raw::Continuation, watch.mid(1));
        };
        const auto repeated = [](quint8 opcode, int count, QByteArrayView payload = "ping?") {
            QByteArray out;
            for (int i = 0; i < count; ++i)
                out += Raw::frame(opcode, payload);
            return out;
        };
        const int burst = FrameBudget::FrameBurst;
        QTest::newRow("a message in a burst of fragments") << fragmented(burst) << true;
        QTest::newRow("a message in one fragment more") << fragmented(burst + 1) << false;
        QTest::newRow("empty fragments without end")
            << Raw::frame(Raw::Text, "{", false) + repeated(Raw::Continuation, 5 * burst, {}) << false;
        QTest::newRow("pings, then a message: a burst")
            << repeated(Raw::Ping, burst - 1) + Raw::frame(Raw::Text, watch) << true;
        QTest::newRow("pings past the burst") << repeated(Raw::Ping, burst + 1) << false;
        QTest::newRow("pongs past the burst") << repeated(Raw::Pong, burst + 1) << false;
    }
    void everyFrameIsCounted()
    {
        QFETCH(QByteArray, frames);
        QFETCH(bool, kept);
        ServerHarness h;
        const auto token = h.signUp("Ana", "ana@example.com");
        RawSocketClient client(h.server().port(), token);
        QVERIFY(client.upgraded());
        QVERIFY(client.nextOf(RawSocketClient::Text));

        client.send(frames);
        if (kept) {
            const auto rooms = client.nextOf(RawSocketClient::Text);
            QVERIFY(rooms);
            QVERIFY(rooms->payload.contains(R"("type":"rooms")"));
        } else {
            const auto close = client.nextOf(RawSocketClient::Close);
            QVERIFY(close);
            QCOMPARE(qFromBigEndian<quint16>(close->payload.constData()),
                     quint16(QWebSocketProtocol::CloseCodePolicyViolated));
        }
    }

    // A socket that does not read what it is sent is cut once that passes
    // the bound; one that reads gets the same and stays.
    void aSocketThatDoesNotReadIsCut()
    {
        ServerHarness h;
        const auto ana = h.signUp("Ana", "ana@example.com");
        const auto bob = h.signUp("Bob", "bob@example.com");
        const auto anaId = userIdOf(h, ana);
        const auto bobId = userIdOf(h, bob);
        RawSocketClient asleep(h.server().port(), ana, 4096);
        QVERIFY(asleep.upgraded());
        QVERIFY(asleep.nextOf(RawSocketClient::Text));
        asleep.stopReading();
        auto reader = h.openSocket(bob);
        QVERIFY(reader->waitForFrame("hello"));

        const auto frame = QJsonObject{{"type", "pad"}, {"pad", padding(60 * 1024)}};
        // Far more than the bound and what the system buffers on both sides.
        const qint64 rounds = 4 * RealtimeHub::MaxBytesToWrite / (60 * 1024) + 200;
        qint64 round = 0;
        for (; round < rounds && h.server().realtime().isOnline(anaId); ++round) {
            reader->frames.clear();
            h.server().realtime().sendTo(anaId, frame);
            h.server().realtime().sendTo(bobId, frame);
            QVERIFY(reader->waitForFrame("pad"));
        }
        QVERIFY2(!h.server().realtime().isOnline(anaId), qPrintable(QString::number(round)));
        QVERIFY(served(*reader));
    }

    // The pongs QWebSocket writes on its own count in what waits for a
    // socket that does not read.
    void pongsToASocketThatDoesNotReadAreBounded()
    {
        ServerHarness h;
        const auto ana = h.signUp("Ana", "ana@example.com");
        const auto anaId = userIdOf(h, ana);
        RawSocketClient asleep(h.server().port(), ana, 4096);
        QVERIFY(asleep.upgraded());
        QVERIFY(asleep.nextOf(RawSocketClient::Text));
        asleep.stopReading();
        QPointer<QWebSocket> server = serverSide(h);
        QVERIFY(server);

        // Frames until what waits comes within a few KiB of the bound.
        const qint64 margin = 2 * 1024;
        while (server->bytesToWrite() < RealtimeHub::MaxBytesToWrite - 2 * margin) {
            const auto room = RealtimeHub::MaxBytesToWrite - margin - server->bytesToWrite();
            const auto bytes = int(std::clamp<qint64>(room, 64, 64 * 1024));
            h.server().realtime().sendTo(anaId, QJsonObject{{"type", "pad"}, {"pad", padding(bytes)}});
            QTest::qWait(5);
            QVERIFY(server);
        }
        QVERIFY(h.server().realtime().isOnline(anaId));

        QByteArray pings;
        for (int i = 0; i < 30; ++i)
            pings += RawSocketClient::frame(RawSocketClient::Ping, QByteArray(125, 'p'));
        asleep.send(pings);
        QVERIFY(QTest::qWaitFor([&] { return !h.server().realtime().isOnline(anaId); }, 3000));
    }

    // A client sends nothing before the server's 101: a frame written with
    // the handshake is refused with it, never answered as a client answers
    // (masked); a handshake alone is taken and its pings answered unmasked.
    void framesSentWithTheHandshakeAreRefused()
    {
        ServerHarness h;
        const auto ana = h.signUp("Ana", "ana@example.com");
        RawSocketClient early(h.server().port(), ana, 0, RawSocketClient::frame(RawSocketClient::Ping, "tot"));
        while (const auto frame = early.next(1000))
            QVERIFY2(!frame->masked, qPrintable(QStringLiteral("a masked frame of opcode %1").arg(frame->opcode)));
        QVERIFY(!early.upgraded());
        QVERIFY(early.waitForDisconnect());

        RawSocketClient onTime(h.server().port(), ana);
        QVERIFY(onTime.upgraded());
        onTime.send(RawSocketClient::frame(RawSocketClient::Ping, "tot"));
        const auto pong = onTime.nextOf(RawSocketClient::Pong);
        QVERIFY(pong);
        QVERIFY(!pong->masked);
        QCOMPARE(pong->payload, QByteArray("tot"));
    }

    // Past the ceiling on what waits across all sockets, the sockets that
    // stopped reading are cut until the sum is under it, those that hold the
    // most first among those that stopped at once; the others, each under its
    // own bound, stay, and so does one that reads.
    void theSumOfWhatWaitsIsBounded()
    {
        ServerHarness h;
        const auto bob = h.signUp("Bob", "bob@example.com");
        const auto bobId = userIdOf(h, bob);
        auto reader = h.openSocket(bob);
        QVERIFY(reader->waitForFrame("hello"));
        const qint64 ceiling = RealtimeHub::MaxTotalBytesToWrite;
        const qint64 mebi = 1024 * 1024;

        auto largest = sleeper(h, "Gros");
        QVERIFY(largest);
        QVERIFY(fillTo(h, largest->userId, largest->server, RealtimeHub::MaxBytesToWrite - 128 * 1024));
        auto last = sleeper(h, "Dernier");
        QVERIFY(last);
        QVERIFY(fillTo(h, last->userId, last->server, 64 * 1024));
        qint64 held = largest->server->bytesToWrite() + last->server->bytesToWrite();
        // The others hold less each, up to a MiB under the ceiling in all.
        std::vector<Sleeper> others;
        while (held < ceiling - mebi - 64 * 1024) {
            auto next = sleeper(h, QStringLiteral("Dormeur%1").arg(others.size()));
            QVERIFY(next);
            QVERIFY(fillTo(h, next->userId, next->server,
                           std::min(RealtimeHub::MaxBytesToWrite * 3 / 4, ceiling - mebi - held)));
            held += next->server->bytesToWrite();
            others.push_back(std::move(*next));
        }
        QVERIFY(h.server().realtime().isOnline(largest->userId));
        for (const auto &other : others)
            QVERIFY(h.server().realtime().isOnline(other.userId));

        // The reader has half a MiB on its way when the sum passes the ceiling by
        // 64 KiB, long after the others stopped reading.
        h.clock().advance(RealtimeHub::StallMs);
        reader->frames.clear();
        h.server().realtime().sendTo(bobId, QJsonObject{{"type", "pad"}, {"pad", padding(int(mebi / 2))}});
        const auto over = int(ceiling - held + 64 * 1024);
        h.server().realtime().sendTo(last->userId, QJsonObject{{"type", "pad"}, {"pad", padding(over)}});

        QVERIFY(!h.server().realtime().isOnline(largest->userId));
        for (const auto &other : others)
            QVERIFY(h.server().realtime().isOnline(other.userId));
        QVERIFY(h.server().realtime().isOnline(last->userId));
        QVERIFY(reader->waitForFrame("pad"));
        QVERIFY(served(*reader));
    }

    // The whole list, each time it changes, to a watcher that reads and to
    // one that does not, changes coming ten at a time where the reader gets
    // a turn to read: the reader is never cut and ends with the newest list;
    // the one that does not read is cut once it has read nothing for long.
    void aWatcherThatReadsIsNeverCut()
    {
        ServerHarness h;
        auto &hub = h.server().realtime();
        const int listBytes = 100 * 1024;
        // The sleeper's backlog leaves no room for a list beside it.
        hub.setMaxTotalBytesToWrite(128 * 1024);
        const auto bob = h.signUp("Bob", "bob@example.com");
        const auto bobId = userIdOf(h, bob);
        auto reader = reading(h, bob);
        QVERIFY(reader.id);
        auto asleep = sleeper(h, "Ana");
        QVERIFY(asleep);
        const auto asleepId = socketIdOf(h, *asleep->client);
        QVERIFY(asleepId);
        QVERIFY(fillTo(h, asleep->userId, asleep->server, 64 * 1024));

        int changes = 0;
        for (int round = 0; round < 2 * RealtimeHub::StallMs / 100; ++round) {
            for (int i = 0; i < 10; ++i) {
                const auto text = listText(++changes, listBytes);
                hub.sendNewest(reader.id, QStringLiteral("rooms"), copyOf(text));
                hub.sendNewest(asleepId, QStringLiteral("rooms"), copyOf(text));
            }
            QTest::qWait(1);
            h.clock().advance(100);
            QVERIFY2(hub.isOnline(bobId), qPrintable(QStringLiteral("cut at change %1").arg(changes)));
        }

        QTRY_COMPARE(lastList(*reader.client), changes);
        QVERIFY(!hub.isOnline(asleep->userId));
        QVERIFY(served(*reader.client));
    }

    // Lists sent faster than a socket takes them: one waits at most, the
    // newest, and a list it already has or that already waits is not sent
    // again, even as a text of its own.
    void aSocketHoldsOneListAtMost()
    {
        ServerHarness h;
        auto &hub = h.server().realtime();
        const int listBytes = 100 * 1024;
        const auto token = h.signUp("Bob", "bob@example.com");
        auto client = h.openSocket(token);
        QVERIFY(client->waitForFrame("hello"));
        const auto id = socketIdOf(h, *client);
        QVERIFY(id);
        QPointer<QWebSocket> server = serverSide(h, client->socket.localPort());
        QVERIFY(server);

        // The client reads only when the event loop turns, after all of them.
        const int lists = 50;
        for (int number = 1; number <= lists; ++number)
            hub.sendNewest(id, QStringLiteral("rooms"), copyOf(listText(number, listBytes)));
        QVERIFY(server);
        QCOMPARE(server->state(), QAbstractSocket::ConnectedState);
        QVERIFY2(server->bytesToWrite() <= listBytes, qPrintable(QString::number(server->bytesToWrite())));
        hub.sendNewest(id, QStringLiteral("rooms"), copyOf(listText(lists, listBytes)));

        QTRY_COMPARE(lastList(*client), lists);
        QVERIFY(client->sync());
        const auto received = client->count(QStringLiteral("list"));
        QVERIFY2(received < lists / 2, qPrintable(QString::number(received)));
        QCOMPARE(lastList(*client), lists);
        hub.sendNewest(id, QStringLiteral("rooms"), copyOf(listText(lists, listBytes)));
        QVERIFY(client->sync());
        QCOMPARE(client->count(QStringLiteral("list")), received);
    }

    // When the sum has room again, a watcher that took the list it was sent
    // gets its next before a socket never sent one gets its first: a reader
    // does not wait behind sockets that may never read.
    void aReaderIsServedBeforeSocketsNeverSentAList()
    {
        ServerHarness h;
        auto &hub = h.server().realtime();
        const int listBytes = 200 * 1024;
        hub.setMaxTotalBytesToWrite(256 * 1024);
        const auto bob = h.signUp("Bob", "bob@example.com");
        auto reader = reading(h, bob);
        QVERIFY(reader.id);
        hub.sendNewest(reader.id, QStringLiteral("rooms"), copyOf(listText(1, listBytes)));
        QTRY_COMPARE(lastList(*reader.client), 1);

        auto full = sleeper(h, "Ana");
        QVERIFY(full);
        QVERIFY(fillTo(h, full->userId, full->server, listBytes));
        auto fresh = sleeper(h, "Cyd");
        QVERIFY(fresh);
        const auto freshId = socketIdOf(h, *fresh->client);
        QVERIFY(freshId);
        hub.sendNewest(freshId, QStringLiteral("rooms"), copyOf(listText(2, listBytes)));
        hub.sendNewest(reader.id, QStringLiteral("rooms"), copyOf(listText(2, listBytes)));
        QVERIFY(reader.client->sync());
        QCOMPARE(lastList(*reader.client), 1);

        h.clock().advance(RealtimeHub::StallMs);
        QVERIFY(!hub.isOnline(full->userId));
        QTRY_COMPARE(lastList(*reader.client), 2);
        QVERIFY(hub.isOnline(fresh->userId));
    }

    // A frame the system took most of is still held whole until its last
    // byte goes: it counts whole in the sum, and once its socket has stopped
    // reading it is cut to make room for a reader's list.
    void aFramePartlyTakenCountsWhole()
    {
        ServerHarness h;
        auto &hub = h.server().realtime();
        const int frameBytes = 1024 * 1024;
        const int listBytes = 128 * 1024;
        // The system takes much of the frame into the buffers of a peer that then stops reading.
        auto asleep = sleeper(h, "Ana", 512 * 1024);
        QVERIFY(asleep);
        hub.sendTo(asleep->userId, QJsonObject{{"type", "pad"}, {"pad", padding(frameBytes)}});
        QTest::qWait(50);
        QVERIFY(asleep->server);
        const auto left = asleep->server->bytesToWrite();
        QVERIFY2(left > 0 && left + listBytes < frameBytes, qPrintable(QString::number(left)));
        hub.setMaxTotalBytesToWrite(frameBytes + 64 * 1024);

        const auto bob = h.signUp("Bob", "bob@example.com");
        auto reader = reading(h, bob);
        QVERIFY(reader.id);
        hub.sendNewest(reader.id, QStringLiteral("rooms"), copyOf(listText(1, listBytes)));
        QVERIFY(reader.client->sync());
        QCOMPARE(lastList(*reader.client), 0);

        h.clock().advance(RealtimeHub::StallMs);
        QVERIFY(!hub.isOnline(asleep->userId));
        QTRY_COMPARE(lastList(*reader.client), 1);
    }

    // Copies to many sockets are written a turn of the event loop at a time,
    // CopyBytesPerTurn each, so that other work is served between turns;
    // every socket has its copy in the end.
    void copiesToManySocketsTakeTurns()
    {
        ServerHarness h;
        auto &hub = h.server().realtime();
        const int listBytes = 512 * 1024;
        const int sockets = int(RealtimeHub::CopyBytesPerTurn / listBytes) + 4;
        std::vector<std::unique_ptr<SocketClient>> clients;
        QList<RealtimeHub::SocketId> ids;
        QString token;
        for (int i = 0; i < sockets; ++i) {
            if (i % RealtimeHub::MaxSocketsPerAccount == 0)
                token = h.signUp(QStringLiteral("Veilleur%1").arg(i), QStringLiteral("veilleur%1@example.com").arg(i));
            auto next = reading(h, token);
            QVERIFY(next.id);
            clients.push_back(std::move(next.client));
            ids << next.id;
        }
        const auto text = listText(1, listBytes);
        auto made = std::make_shared<int>(0);
        for (const auto id : std::as_const(ids))
            hub.sendNewest(id, QStringLiteral("rooms"), {text.toUtf8().size(), qHash(text), [text, made] {
                                                            ++*made;
                                                            return text;
                                                        }});
        QVERIFY2(*made < sockets && *made <= RealtimeHub::CopyBytesPerTurn / listBytes + 1,
                 qPrintable(QString::number(*made)));
        for (const auto &client : clients)
            QTRY_COMPARE(lastList(*client), 1);
        QCOMPARE(*made, sockets);
    }

    // Viewers whose blocks hide different hosts each get a copy of their
    // own, put together only when their socket can take it: none for a
    // socket that holds what it was sent unread, however often the list
    // changes, and one per list for a socket that reads.
    void aViewersCopyIsMadeWhenTheirSocketCanTakeIt()
    {
        ServerHarness h;
        auto &hub = h.server().realtime();
        std::vector<Player> hosts;
        for (const auto name : {"Ana", "Bob", "Cyd"}) {
            hosts.push_back(join(h, QString::fromLatin1(name)));
            QCOMPARE(h.post("rooms", roomBody(), hosts.back().token).status, 200);
        }
        const auto watch = RawSocketClient::frame(RawSocketClient::Text, R"({"type":"rooms_watch"})");
        std::vector<Sleeper> asleep;
        for (std::size_t i = 0; i < hosts.size(); ++i) {
            auto next = sleeper(h, QStringLiteral("Dormeur%1").arg(i));
            QVERIFY(next);
            QCOMPARE(h.post("blocks", {{"userId", hosts.at(i).id}}, next->token).status, 200);
            next->client->send(watch);
            QVERIFY(fillTo(h, next->userId, next->server, 64 * 1024));
            asleep.push_back(std::move(*next));
        }
        auto zoe = join(h, "Zoe");
        QCOMPARE(h.post("blocks", {{"userId", hosts.front().id}}, zoe.token).status, 200);
        zoe.socket->socket.sendTextMessage(R"({"type":"rooms_watch"})");
        QVERIFY(zoe.socket->waitForFrame("rooms"));

        const auto copies = RoomFanout::copiesMade();
        const int changes = 5;
        for (int i = 0; i < changes; ++i) {
            auto host = join(h, QStringLiteral("Hote%1").arg(i));
            QCOMPARE(h.post("rooms", roomBody(), host.token).status, 200);
            QTRY_COMPARE(zoe.socket->count("rooms"), 2 + i);
        }
        QCOMPARE(RoomFanout::copiesMade() - copies, quint64(changes));
        for (const auto &one : asleep)
            QVERIFY(hub.isOnline(one.userId));
    }

    // A socket that stops watching keeps the list it has: watching again
    // sends nothing while the list is the same, and the list once it changed.
    void watchingAgainSendsOnlyWhatChanged()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto dan = join(h, "Dan");
        const auto rewatch = [&] {
            dan.socket->socket.sendTextMessage(R"({"type":"rooms_unwatch"})");
            dan.socket->socket.sendTextMessage(R"({"type":"rooms_watch"})");
            return dan.socket->sync();
        };
        dan.socket->socket.sendTextMessage(R"({"type":"rooms_watch"})");
        QVERIFY(dan.socket->waitForFrame("rooms"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(rewatch());
        QCOMPARE(dan.socket->count("rooms"), 1);

        dan.socket->socket.sendTextMessage(R"({"type":"rooms_unwatch"})");
        QVERIFY(dan.socket->sync());
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);
        QVERIFY(rewatch());
        QCOMPARE(dan.socket->count("rooms"), 2);
        QVERIFY(rewatch());
        QCOMPARE(dan.socket->count("rooms"), 2);
    }

    // A socket closed by the server (here at its owner's sign-out) keeps what
    // waits for it until it is gone: that counts in the sum, and the ceiling
    // cuts such sockets before any other.
    void closingSocketsCountInTheSum()
    {
        ServerHarness h;
        auto &hub = h.server().realtime();
        // Room for what the first holds (its frame, some of which the system took), not for both.
        hub.setMaxTotalBytesToWrite(384 * 1024);
        auto closing = sleeper(h, "Ana");
        QVERIFY(closing);
        QVERIFY(fillTo(h, closing->userId, closing->server, 200 * 1024));
        QCOMPARE(h.post("auth/signout", {}, closing->token).status, 200);
        QVERIFY(!hub.isOnline(closing->userId));
        // Its close waits behind what it did not read.
        QVERIFY(closing->server);
        QCOMPARE(closing->server->state(), QAbstractSocket::ClosingState);

        auto last = sleeper(h, "Bob");
        QVERIFY(last);
        QVERIFY(fillTo(h, last->userId, last->server, 200 * 1024));
        QVERIFY(!closing->server || closing->server->state() == QAbstractSocket::UnconnectedState);
        QVERIFY(hub.isOnline(last->userId));
    }

    void framesPastTheAppsLargestAreRefused_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("kept");
        const int largest = int(HttpListener::MaxWebSocketMessageBytes);
        QTest::newRow("the largest allowed") << largest << true;
        QTest::newRow("one byte more") << largest + 1 << false;
        QTest::newRow("a frame of 16 KiB") << 16 * 1024 << false;
    }
    void framesPastTheAppsLargestAreRefused()
    {
        QFETCH(int, bytes);
        QFETCH(bool, kept);
        ServerHarness h;
        const auto token = h.signUp("Ana", "ana@example.com");
        auto client = h.openSocket(token);
        QVERIFY(client->waitForFrame("hello"));

        client->socket.sendTextMessage(padding(bytes));
        if (kept) {
            h.clock().advance(1000);
            QVERIFY(served(*client));
        } else {
            QVERIFY(client->waitForDisconnect());
            QCOMPARE(client->socket.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
        }
    }
};

QObject *makeSocketBoundTests()
{
    return new SocketBoundTests;
}

#include "tst_socketbounds.moc"
