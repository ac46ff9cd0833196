#include "GamesPlayers.h"
#include "realtime/RealtimeHub.h"
#include "wire/WireEvents.h"

#include <QSet>
#include <QTest>

#include <vector>

using namespace velmorra;
using namespace velmorra::server;

namespace {

void watch(SocketClient &socket)
{
    socket.socket.sendTextMessage(R"({"type":"rooms_watch"})");
}

// The rooms of each list the socket received, once `count` lists are in.
std::optional<QList<int>> listSizes(const SocketClient &socket, int count)
{
    if (!QTest::qWaitFor([&] { return socket.count(QStringLiteral("rooms")) >= count; }, 3000))
        return std::nullopt;
    QList<int> sizes;
    for (const auto &frame : socket.frames) {
        if (frame.value("type").toString() == QStringLiteral("rooms"))
            sizes << int(Wire::RoomListEvent::fromJson(frame).rooms.size());
    }
    return sizes;
}

} // namespace

class RoomWatcherTests : public QObject {
    Q_OBJECT
private slots:
    // A socket that watches already has the list and hears of its changes:
    // watching again sends it nothing.
    void aRepeatedWatchSendsNothing()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto dan = join(h, "Dan");
        watch(*dan.socket);
        QCOMPARE(listSizes(*dan.socket, 1), (QList<int>{0}));
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);
        QCOMPARE(listSizes(*dan.socket, 2), (QList<int>{0, 1}));

        watch(*dan.socket);
        watch(*dan.socket);
        QVERIFY(dan.socket->sync());
        QCOMPARE(listSizes(*dan.socket, 2), (QList<int>{0, 1}));
    }

    // Each window of a person watches on its own: the one that starts gets the
    // list, the others nothing; one that stops or closes hears no more.
    void eachSocketOfAnAccountWatchesOnItsOwn()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto dan = join(h, "Dan");
        auto second = h.openSocket(dan.token);
        QVERIFY(second->waitForFrame("hello"));
        auto third = h.openSocket(dan.token);
        QVERIFY(third->waitForFrame("hello"));

        watch(*dan.socket);
        QCOMPARE(listSizes(*dan.socket, 1), (QList<int>{0}));
        watch(*second);
        QCOMPARE(listSizes(*second, 1), (QList<int>{0}));
        watch(*third);
        QCOMPARE(listSizes(*third, 1), (QList<int>{0}));
        QVERIFY(dan.socket->sync());
        QVERIFY(second->sync());
        QCOMPARE(dan.socket->count("rooms"), 1);
        QCOMPARE(second->count("rooms"), 1);

        second->socket.sendTextMessage(R"({"type":"rooms_unwatch"})");
        third->socket.close();
        QVERIFY(third->waitForDisconnect());
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);
        QCOMPARE(listSizes(*dan.socket, 2), (QList<int>{0, 1}));
        QVERIFY(second->sync());
        QCOMPARE(second->count("rooms"), 1);
    }

    // The list of a change is made once, however many sockets watch it; a
    // viewer for whom a block hides a host gets a list of their own.
    void aChangeIsMadeOnceForAllWatchers_data()
    {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("blocked");
        QTest::newRow("one watcher") << 1 << 0;
        QTest::newRow("four accounts of two sockets each") << 4 << 0;
        QTest::newRow("four accounts, one of them blocked by the host") << 4 << 1;
    }
    void aChangeIsMadeOnceForAllWatchers()
    {
        QFETCH(int, accounts);
        QFETCH(int, blocked);
        ServerHarness h;
        auto ana = join(h, "Ana");
        std::vector<Player> watchers;
        std::vector<std::unique_ptr<SocketClient>> sockets;
        for (int i = 0; i < accounts; ++i) {
            watchers.push_back(join(h, QStringLiteral("Watcher%1").arg(i)));
            sockets.push_back(h.openSocket(watchers.back().token));
            QVERIFY(sockets.back()->waitForFrame("hello"));
        }
        QSet<qint64> blockers;
        for (int i = 0; i < blocked; ++i)
            blockers << watchers.at(i).id.toLongLong();
        const auto host = ana.id.toLongLong();
        h.server().social().isBlocked = [=](qint64 a, qint64 b) {
            return (a == host && blockers.contains(b)) || (b == host && blockers.contains(a));
        };
        for (std::size_t i = 0; i < watchers.size(); ++i) {
            for (auto *socket : {watchers[i].socket.get(), sockets[i].get()}) {
                watch(*socket);
                QVERIFY(listSizes(*socket, 1));
            }
        }

        const auto before = RealtimeHub::textsMade();
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);
        // The room to its host, the list shared, one list per blocked viewer,
        // who is sent nothing: the list is still the one they have.
        QCOMPARE(RealtimeHub::textsMade() - before, quint64(2 + blocked));
        for (std::size_t i = 0; i < watchers.size(); ++i) {
            const auto seen = int(i) < blocked ? QList<int>{0} : QList<int>{0, 1};
            for (auto *socket : {watchers[i].socket.get(), sockets[i].get()}) {
                QVERIFY(socket->sync());
                QCOMPARE(listSizes(*socket, int(seen.size())), seen);
            }
        }
    }

    // A socket that starts watching after a change gets the list made for it.
    void aNewWatcherGetsTheListAlreadyMade()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto dan = join(h, "Dan");
        watch(*bob.socket);
        QVERIFY(listSizes(*bob.socket, 1));
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);
        QVERIFY(listSizes(*bob.socket, 2));

        const auto before = RealtimeHub::textsMade();
        watch(*dan.socket);
        QCOMPARE(listSizes(*dan.socket, 1), (QList<int>{1}));
        QCOMPARE(RealtimeHub::textsMade() - before, quint64(0));
    }
};

QObject *makeRoomWatcherTests()
{
    return new RoomWatcherTests;
}

#include "tst_roomwatchers.moc"
