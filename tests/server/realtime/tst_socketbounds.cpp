#include "ServerHarness.h"
#include "http/HttpListener.h"
#include "realtime/FrameBudget.h"
#include "realtime/RealtimeHub.h"

#include <QSignalSpy>
#include <QTest>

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

// Whether the socket is still read and answered: watching the rooms brings their list.
bool served(SocketClient &client)
{
    client.frames.clear();
    client.socket.sendTextMessage(QStringLiteral(R"({"type":"rooms_watch"})"));
    return client.waitForFrame(QStringLiteral("rooms")).has_value();
}

// Waits until the server has read all that was sent: it answers a ping once
// it has. False when the socket closes first.
bool readByServer(SocketClient &client)
{
    QSignalSpy pong(&client.socket, &QWebSocket::pong);
    QSignalSpy gone(&client.socket, &QWebSocket::disconnected);
    client.socket.ping();
    return QTest::qWaitFor([&] { return !pong.isEmpty() || !gone.isEmpty(); }, 3000) && !pong.isEmpty();
}

} // namespace

class SocketBoundTests : public QObject {
    Q_OBJECT
private slots:
    // A person may keep a few windows open; one more socket is refused and
    // the open ones go on.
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
        QVERIFY(extra->waitForDisconnect());
        QCOMPARE(extra->socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
        QCOMPARE(extra->count("hello"), 0);
        for (const auto &window : windows)
            QVERIFY(served(*window));
        auto other = h.openSocket(bob);
        QVERIFY(other->waitForFrame("hello"));

        // A closed window gives its place back.
        windows.front()->socket.close();
        QVERIFY(windows.front()->waitForDisconnect());
        auto again = h.openSocket(ana);
        QVERIFY(again->waitForFrame("hello"));
    }

    // Frames are counted on the virtual clock, a tick at a time: each tick
    // sends its frames, waits until the server has read them, then moves the
    // clock on.
    void sendingIsBounded_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("framesPerTick");
        QTest::addColumn<int>("tickMs");
        QTest::addColumn<int>("frameBytes");
        QTest::addColumn<bool>("kept");
        const int steady = FrameBudget::FramesPerSecond;
        const int steadyBytes = int(FrameBudget::BytesPerSecond / steady);
        const int largest = int(HttpListener::MaxWebSocketMessageBytes);
        QTest::newRow("as fast as allowed for a minute") << 60 << steady << 1000 << steadyBytes << true;
        QTest::newRow("a whole burst at once") << 1 << FrameBudget::FrameBurst << 0 << 64 << true;
        QTest::newRow("one frame over the burst") << 1 << FrameBudget::FrameBurst + 1 << 0 << 64 << false;
        QTest::newRow("a quarter more frames than allowed")
            << 60 << steady + steady / 4 << 1000 << 64 << false;
        QTest::newRow("twice the bytes allowed in few frames")
            << 60 << int(2 * FrameBudget::BytesPerSecond / largest) << 1000 << largest << false;
    }
    void sendingIsBounded()
    {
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
            for (int i = 0; i < framesPerTick; ++i)
                sender->socket.sendTextMessage(frame);
            if (!readByServer(*sender))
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
