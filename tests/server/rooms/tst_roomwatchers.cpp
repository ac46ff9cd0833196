/*
 * Runs a real server in each test and checks how the list of public rooms reaches the sockets that
 * watch it. A socket asks to watch with a text frame, rooms and blocks then change over HTTP, and
 * the helpers read the "rooms" frames gathered so far, often against what GET rooms/public
 * answers. Frames pile up in order of arrival, so a wait names the total of lists expected since
 * the socket opened, not the new ones. Costs are differences between two readings of a counter, so
 * the first reading must come after all set-up has settled.
 */
#include "GamesPlayers.h"
#include "realtime/RealtimeHub.h"
#include "rooms/RoomFanout.h"
#include "wire/WireEvents.h"

#include <QJsonDocument>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// Returns without waiting for an answer. Callers wait with listSizes or lastListCodes, or call
// sync() where no list should come.
void watch(SocketClient &socket)
{
    socket.socket.sendTextMessage(R"({"type":"rooms_watch"})");
}

// The rooms of each list the socket received, once `count` lists are in.
std::optional<QList<int>> listSizes(const SocketClient &socket, int count)
{
    // The wait ends at `count` lists or more, and a surplus is not hidden: every list in hand is
    // returned, so an unwanted third one gives {0, 1, 1} and fails against {0, 1}. After 3 seconds
    // the result is an empty optional, which equals no list of sizes.
    if (!QTest::qWaitFor([&] { return socket.count(QStringLiteral("rooms")) >= count; }, 3000))
        return std::nullopt;
    QList<int> sizes;
    for (const auto &frame : socket.frames) {
        if (frame.value("type").toString() == QStringLiteral("rooms"))
            sizes << int(Wire::RoomListEvent::fromJson(frame).rooms.size());
    }
    return sizes;
}

// The codes of the rooms in the last of `count` lists the socket received.
std::optional<QStringList> lastListCodes(const SocketClient &socket, int count)
{
    if (!QTest::qWaitFor([&] { return socket.count(QStringLiteral("rooms")) >= count; }, 3000))
        return std::nullopt;
    std::optional<QStringList> codes;
    for (const auto &frame : socket.frames) {
        if (frame.value("type").toString() != QStringLiteral("rooms"))
            continue;
        // Each list replaces the codes of the one before, so the last one remains after the loop.
        // An empty last list gives an empty QStringList, which is not the same as no list at all.
        codes.emplace();
        for (const auto &room : Wire::RoomListEvent::fromJson(frame).rooms)
            *codes << room.code;
    }
    return codes;
}

// Reads the list as the owner of the token sees it, in the order of the answer. Each call is a
// request of its own, so its cost shows in any counter being watched.
QList<Wire::Room> publicRooms(ServerHarness &h, const QString &token)
{
    return Wire::Rooms::fromJson(h.get("rooms/public", token).json()).rooms;
}

// Keeps the order of the rooms, so comparing with lastListCodes checks the order of a list as well
// as its content.
QStringList codesOf(const QList<Wire::Room> &rooms)
{
    QStringList codes;
    for (const auto &room : rooms)
        codes << room.code;
    return codes;
}

// Counts the block checks asked of the social graph from now on; they are answered as before.
std::shared_ptr<int> countBlockChecks(ServerHarness &h)
{
    // The count is shared because the hook put into the server keeps using it after this function
    // has returned.
    auto count = std::make_shared<int>(0);
    auto &hooks = h.server().social();
    // The old hook is copied into the capture before the assignment replaces it, so `asked` is the
    // former check and not this lambda. Install the counter after the blocks of the set-up, so
    // that checks made for them stay out of the count.
    hooks.isBlocked = [count, asked = hooks.isBlocked](qint64 a, qint64 b) {
        ++*count;
        return asked(a, b);
    };
    return count;
}

// "Vic>Ana": Vic blocks Ana (or undoes it, with `undo`).
void applyBlocks(ServerHarness &h, const std::map<QString, Player> &people, const QStringList &blocks, bool undo)
{
    for (const auto &block : blocks) {
        // "Vic>Ana" splits into "Vic" and "Ana". Both must be in `people` already, since at()
        // throws for a name it does not hold.
        const auto &blocker = people.at(block.section(u'>', 0, 0));
        const auto &blocked = people.at(block.section(u'>', 1, 1));
        // Undoing uses the blocker's token, so it lifts that person's own block. With "Vic>Ana"
        // and "Ana>Vic" both made, undoing the first leaves Ana's in place.
        const auto reply = undo ? h.del(QStringLiteral("blocks/") + blocked.id, blocker.token)
                                : h.post("blocks", {{"userId", blocked.id}}, blocker.token);
        QCOMPARE(reply.status, 200);
    }
}

} // namespace

// Qt Test calls a slot named with _data first, to fill the table of the slot it is named after,
// then runs that slot once per row. Every run builds its own ServerHarness, so people, rooms and
// blocks do not carry over between rows. textsMade() and listsMade() are static and belong to no
// harness, hence the differences.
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
        // The first list answers the watch and is empty, as no room is open. Ana's room brings the
        // second. Both must be in before the repeated watches, so that a further list could come
        // from those alone.
        QCOMPARE(listSizes(*dan.socket, 1), (QList<int>{0}));
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);
        QCOMPARE(listSizes(*dan.socket, 2), (QList<int>{0, 1}));

        watch(*dan.socket);
        watch(*dan.socket);
        QVERIFY(dan.socket->sync());
        // Had either repeated watch been answered, the sizes would be {0, 1, 1} or longer.
        QCOMPARE(listSizes(*dan.socket, 2), (QList<int>{0, 1}));
    }

    // Each window of a person watches on its own: the one that starts gets the
    // list, the others nothing; one that stops or closes hears no more.
    void eachSocketOfAnAccountWatchesOnItsOwn()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto dan = join(h, "Dan");
        // join has already opened one socket for Dan, so these two make three on the same account.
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
        // A later watch must not send the list again to sockets that already watch. The first two
        // are synced so that such a list would be counted; nobody starts watching after the third.
        QVERIFY(dan.socket->sync());
        QVERIFY(second->sync());
        QCOMPARE(dan.socket->count("rooms"), 1);
        QCOMPARE(second->count("rooms"), 1);

        // The two ways to stop, a message and a closed connection, both come before the room is
        // created, so neither socket should be told of it.
        second->socket.sendTextMessage(R"({"type":"rooms_unwatch"})");
        third->socket.close();
        QVERIFY(third->waitForDisconnect());
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);
        // Dan's first socket having its second list proves that the change was sent out, which
        // gives meaning to the second socket still having one.
        QCOMPARE(listSizes(*dan.socket, 2), (QList<int>{0, 1}));
        QVERIFY(second->sync());
        QCOMPARE(second->count("rooms"), 1);
    }

    // The list of a change is made once, however many sockets watch it,
    // viewers for whom a block hides a host included: their copies are the
    // shared list less that host's room.
    void aChangeIsMadeOnceForAllWatchers_data()
    {
        // Each account watches with two sockets, the one join opens and one more: 1 account gives
        // two watchers, 4 give eight. `blocked` is how many accounts, counted from the first, the
        // host blocks.
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("blocked");
        QTest::newRow("one watcher") << 1 << 0;
        QTest::newRow("four accounts of two sockets each") << 4 << 0;
        QTest::newRow("four accounts, one of them blocked by the host") << 4 << 1;
        QTest::newRow("four accounts, three of them blocked by the host") << 4 << 3;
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
        // The blocks stand before anyone watches, so no list is sent because of them while the
        // counters are being compared.
        for (int i = 0; i < blocked; ++i)
            QCOMPARE(h.post("blocks", {{"userId", watchers.at(i).id}}, ana.token).status, 200);
        for (std::size_t i = 0; i < watchers.size(); ++i) {
            for (auto *socket : {watchers[i].socket.get(), sockets[i].get()}) {
                watch(*socket);
                // Every first list is awaited here. One still on its way could otherwise fall into
                // the differences measured below.
                QVERIFY(listSizes(*socket, 1));
            }
        }

        const auto texts = RealtimeHub::textsMade();
        const auto lists = RoomFanout::listsMade();
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);
        // The room to its host as a frame of its own; the list once. A
        // blocked viewer is sent nothing: the list is still the one they have.
        QCOMPARE(RealtimeHub::textsMade() - texts, quint64(1));
        QCOMPARE(RoomFanout::listsMade() - lists, quint64(1));
        for (std::size_t i = 0; i < watchers.size(); ++i) {
            // With 4 accounts and 1 blocked, the sockets of watcher 0 keep {0} and those of
            // watchers 1 to 3 hold {0, 1}.
            const auto seen = int(i) < blocked ? QList<int>{0} : QList<int>{0, 1};
            for (auto *socket : {watchers[i].socket.get(), sockets[i].get()}) {
                QVERIFY(socket->sync());
                QCOMPARE(listSizes(*socket, int(seen.size())), seen);
            }
        }
    }

    // A change reaches viewers whose blocks hide some hosts without a check
    // per room: each sees the shared list less those hosts' rooms, however
    // the blocks came and went, and reads the same over HTTP.
    void blockingViewersCostNoCheckPerRoom_data()
    {
        QTest::addColumn<QStringList>("blocks");
        // `undone` is applied after all of `blocks`. The last two columns name the hosts whose
        // rooms must be absent from Vic's and from Wes's list.
        QTest::addColumn<QStringList>("undone");
        QTest::addColumn<QStringList>("vicMisses");
        QTest::addColumn<QStringList>("wesMisses");
        QTest::newRow("nobody blocks") << QStringList{} << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("a viewer blocks a host")
            << QStringList{"Vic>Ana"} << QStringList{} << QStringList{"Ana"} << QStringList{};
        QTest::newRow("a host blocks a viewer")
            << QStringList{"Ana>Vic"} << QStringList{} << QStringList{"Ana"} << QStringList{};
        QTest::newRow("a block undone")
            << QStringList{"Vic>Ana"} << QStringList{"Vic>Ana"} << QStringList{} << QStringList{};
        // Ana's block on Vic outlives Vic's own, so her room must stay hidden from him.
        QTest::newRow("blocked both ways, one undone")
            << QStringList{"Vic>Ana", "Ana>Vic"} << QStringList{"Vic>Ana"} << QStringList{"Ana"} << QStringList{};
        QTest::newRow("two viewers block the same host")
            << QStringList{"Vic>Ana", "Wes>Ana"} << QStringList{} << QStringList{"Ana"} << QStringList{"Ana"};
        // Wes blocks Bob and is blocked by Dan. Either direction hides the room, so he misses
        // both, while Vic misses Ana's alone.
        QTest::newRow("two viewers block other hosts")
            << QStringList{"Vic>Ana", "Wes>Bob", "Dan>Wes"} << QStringList{} << QStringList{"Ana"}
            << QStringList{"Bob", "Dan"};
    }
    void blockingViewersCostNoCheckPerRoom()
    {
        QFETCH(QStringList, blocks);
        QFETCH(QStringList, undone);
        QFETCH(QStringList, vicMisses);
        QFETCH(QStringList, wesMisses);
        ServerHarness h;
        std::map<QString, Player> people;
        std::map<QString, QString> codeOf;
        // Four hosts open a room each before the viewers watch, and codeOf keeps each code under
        // its host's name.
        for (const auto host : {"Ana", "Bob", "Cyd", "Dan"}) {
            const auto name = QString::fromLatin1(host);
            people.emplace(name, join(h, name));
            codeOf[name] = Wire::RoomResponse::fromJson(h.post("rooms", roomBody(), people.at(name).token).json()).room.code;
        }
        for (const auto viewer : {"Vic", "Wes"}) {
            const auto name = QString::fromLatin1(viewer);
            people.emplace(name, join(h, name));
            watch(*people.at(name).socket);
            QVERIFY(lastListCodes(*people.at(name).socket, 1));
        }
        applyBlocks(h, people, blocks, false);
        applyBlocks(h, people, undone, true);

        // Counting starts once the blocks are settled, so it covers the sending of Eve's room and
        // the HTTP reads below. No row blocks Eve, so both viewers must see her room.
        const auto checks = countBlockChecks(h);
        auto eve = join(h, "Eve");
        codeOf["Eve"] = Wire::RoomResponse::fromJson(h.post("rooms", roomBody(), eve.token).json()).room.code;

        for (const auto &[viewer, misses] : {std::pair(QStringLiteral("Vic"), vicMisses), std::pair(QStringLiteral("Wes"), wesMisses)}) {
            QStringList expected;
            for (const auto &[host, code] : codeOf) {
                if (!misses.contains(host))
                    expected << code;
            }
            // codeOf runs by host name, but the lists are compared in order of room code, hence
            // the sort. In the last row Vic expects the rooms of Bob, Cyd, Dan and Eve, and Wes
            // those of Ana, Cyd and Eve.
            expected.sort();
            QCOMPARE(lastListCodes(*people.at(viewer).socket, 2), expected);
            QCOMPARE(codesOf(publicRooms(h, people.at(viewer).token)), expected);
        }
        // One count for both viewers, pushed lists and HTTP reads together, so a single check
        // anywhere fails it.
        QCOMPARE(*checks, 0);
    }

    // GET rooms/public answers the shared list, less the rooms of hosts
    // blocked either way, with no check per room however often it is asked;
    // a change of the rooms or of the viewer's blocks shows at once.
    void readingThePublicListAsksNoCheck()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto vic = join(h, "Vic");
        auto wes = join(h, "Wes");
        // The whole room is kept, not its code alone, because removeAll and contains below compare
        // entire rooms.
        const auto anasRoom = Wire::RoomResponse::fromJson(h.post("rooms", roomBody(), ana.token).json()).room;
        QCOMPARE(h.post("rooms", roomBody(), bob.token).status, 200);
        QCOMPARE(h.post("blocks", {{"userId", ana.id}}, vic.token).status, 200);
        const auto checks = countBlockChecks(h);

        // Read once before the list counter is taken, so a list made for this first request is not
        // charged to the loop.
        const auto everything = publicRooms(h, wes.token);
        QCOMPARE(everything.size(), 2);
        auto withoutAna = everything;
        withoutAna.removeAll(anasRoom);
        QCOMPARE(withoutAna.size(), 1);
        const auto lists = RoomFanout::listsMade();
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(publicRooms(h, wes.token), everything);
            // Compares bytes: Vic's answer must be exactly the compact JSON of the list without
            // Ana's room, in the same order.
            QCOMPARE(h.get("rooms/public", vic.token).body,
                     QJsonDocument(Wire::Rooms{withoutAna}.toJson()).toJson(QJsonDocument::Compact));
        }
        QCOMPARE(*checks, 0);
        // Twenty reads by two viewers, one of them with a block, made no list.
        QCOMPARE(RoomFanout::listsMade() - lists, quint64(0));

        auto cyd = join(h, "Cyd");
        QCOMPARE(h.post("rooms", roomBody(), cyd.token).status, 200);
        QCOMPARE(publicRooms(h, wes.token).size(), 3);
        QCOMPARE(publicRooms(h, vic.token).size(), 2);
        // Measured from the same start as before the loop: Cyd's room cost one list, which served
        // Wes's three rooms and Vic's two.
        QCOMPARE(RoomFanout::listsMade() - lists, quint64(1));

        QCOMPARE(h.del(QStringLiteral("blocks/") + ana.id, vic.token).status, 200);
        QCOMPARE(publicRooms(h, vic.token).size(), 3);
        // This time the host blocks the viewer. Wes falls from three rooms to two, and the one
        // missing must be Ana's.
        QCOMPARE(h.post("blocks", {{"userId", wes.id}}, ana.token).status, 200);
        const auto seenByWes = publicRooms(h, wes.token);
        QCOMPARE(seenByWes.size(), 2);
        QVERIFY(!seenByWes.contains(anasRoom));
        QCOMPARE(*checks, 0);
    }

    // A block made or undone shows at once in the lists of both people's
    // watching sockets, as GET rooms/public shows it; others hear nothing.
    void aBlockReachesTheWatchersItConcerns_data()
    {
        // `before` is applied ahead of the watching and is part of the first list. `blocks` and
        // `undone` come after it and are the changes that must be sent.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QStringList>("undone");
        QTest::newRow("a viewer blocks a host") << QStringList{} << QStringList{"Vic>Ana"} << QStringList{};
        QTest::newRow("a host blocks a viewer") << QStringList{} << QStringList{"Ana>Vic"} << QStringList{};
        QTest::newRow("a block undone") << QStringList{"Vic>Ana"} << QStringList{} << QStringList{"Vic>Ana"};
        QTest::newRow("blocked both ways") << QStringList{} << QStringList{"Vic>Ana", "Ana>Vic"} << QStringList{};
    }
    void aBlockReachesTheWatchersItConcerns()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, blocks);
        QFETCH(QStringList, undone);
        ServerHarness h;
        std::map<QString, Player> people;
        // Ana and Vic both host, so a block between them takes a room out of each one's list,
        // whoever made it.
        for (const auto host : {"Ana", "Vic", "Bob"}) {
            const auto name = QString::fromLatin1(host);
            people.emplace(name, join(h, name));
            QCOMPARE(h.post("rooms", roomBody(), people.at(name).token).status, 200);
        }
        people.emplace(QStringLiteral("Wes"), join(h, QStringLiteral("Wes")));
        applyBlocks(h, people, before, false);
        for (const auto &[name, person] : people) {
            watch(*person.socket);
            QVERIFY(lastListCodes(*person.socket, 1));
        }

        applyBlocks(h, people, blocks, false);
        applyBlocks(h, people, undone, true);
        for (const auto name : {"Ana", "Vic"}) {
            const auto &person = people.at(QString::fromLatin1(name));
            // The reference is a fresh HTTP read by the same person, which settles both the rooms
            // and their order.
            QCOMPARE(lastListCodes(*person.socket, 2), codesOf(publicRooms(h, person.token)));
        }
        // Wes watches too but no row names him, so the list he got at the start must remain his
        // only one.
        auto &wes = *people.at(QStringLiteral("Wes")).socket;
        QVERIFY(wes.sync());
        QCOMPARE(wes.count(QStringLiteral("rooms")), 1);
    }

    // A new pseudo shows at once in the room of its person: as its host's
    // name when it is theirs and on their seat, in GET rooms/public and
    // GET rooms/mine, to the room's people and in the list watchers hold.
    void aNewPseudoShowsInTheRoomAtOnce_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QStringList>("seats");
        // Seats run host first. Renaming the host changes hostName and the first seat; renaming
        // the guest changes the second seat alone.
        QTest::newRow("the host") << true << "Zélie" << QStringList{"Zélie", "Bob"};
        QTest::newRow("a guest") << false << "Ana" << QStringList{"Ana", "Zélie"};
    }
    void aNewPseudoShowsInTheRoomAtOnce()
    {
        QFETCH(bool, host);
        QFETCH(QString, hostName);
        QFETCH(QStringList, seats);
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto dan = join(h, "Dan");
        const auto created = h.post("rooms", roomBody(), ana.token);
        QCOMPARE(created.status, 200);
        const auto code = Wire::RoomResponse::fromJson(created.json()).room.code;
        QCOMPARE(h.post("rooms/" + code + "/join", {}, bob.token).status, 200);
        watch(*dan.socket);
        QCOMPARE(listSizes(*dan.socket, 1), (QList<int>{1}));
        auto &renamed = host ? ana : bob;
        auto &other = host ? bob : ana;
        // Creating and joining the room may have sent frames of their own. They are let in and
        // then dropped, so that a "room" frame found below can come from the renaming alone.
        QVERIFY(renamed.socket->sync());
        QVERIFY(other.socket->sync());
        renamed.socket->frames.clear();
        other.socket->frames.clear();

        QCOMPARE(h.patch("me/pseudo", {{"pseudo", "Zélie"}}, renamed.token).status, 200);
        // One test for every view of the room: same code, host name and seat names in order. A
        // view that changes the host's name but not the seat fails.
        const auto shows = [&](const Wire::Room &room) {
            QStringList names;
            for (const auto &player : room.players)
                names << player.name;
            return room.code == code && room.hostName == hostName && names == seats;
        };
        const auto listed = publicRooms(h, dan.token);
        QCOMPARE(listed.size(), 1);
        QVERIFY(shows(listed.first()));
        for (const auto *person : {&ana, &bob}) {
            const auto mine = Wire::MaybeRoom::fromJson(h.get("rooms/mine", person->token).json()).room;
            QVERIFY(mine && shows(*mine));
            const auto frame = person->socket->waitForFrame("room");
            QVERIFY(frame);
            QVERIFY(shows(Wire::RoomEvent::fromJson(*frame).room));
        }
        QVERIFY(listSizes(*dan.socket, 2));
        // A copy, so both iterators of the search belong to one list that no arriving frame can
        // change.
        const auto lists = dan.socket->frames;
        // Searches from the end, as frames of other types may follow the last list. The wait above
        // makes sure there is one to find, so the result can be dereferenced.
        const auto last = std::find_if(lists.crbegin(), lists.crend(), [](const QJsonObject &frame) {
            return frame.value("type").toString() == QStringLiteral("rooms");
        });
        const auto watched = Wire::RoomListEvent::fromJson(*last).rooms;
        QCOMPARE(watched.size(), 1);
        QVERIFY(shows(watched.first()));
    }

    // A socket that starts watching after a change gets the list made for it.
    void aNewWatcherGetsTheListAlreadyMade()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto dan = join(h, "Dan");
        // Bob watches so that Ana's room makes a list before Dan asks for one. His second list
        // must be in before the counters are read.
        watch(*bob.socket);
        QVERIFY(listSizes(*bob.socket, 1));
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);
        QVERIFY(listSizes(*bob.socket, 2));

        const auto texts = RealtimeHub::textsMade();
        const auto lists = RoomFanout::listsMade();
        watch(*dan.socket);
        QCOMPARE(listSizes(*dan.socket, 1), (QList<int>{1}));
        // Neither a list nor a text is made for Dan: he gets what was made for Bob, and it already
        // holds Ana's room.
        QCOMPARE(RealtimeHub::textsMade() - texts, quint64(0));
        QCOMPARE(RoomFanout::listsMade() - lists, quint64(0));
    }
};

// The object has no parent, so it belongs to the caller.
QObject *makeRoomWatcherTests()
{
    return new RoomWatcherTests;
}

#include "tst_roomwatchers.moc"
