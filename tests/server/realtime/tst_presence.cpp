/*
 * Checks what friends are told about a player, both in the social snapshot fetched over HTTP and
 * in the presence frames pushed to their sockets, and that the two agree. The tests bring players
 * online, start matches through rooms, the queue or the daily quiz, then end them by a request, a
 * closed socket or the clock. Time moves only when a test advances the harness clock, so endings
 * can be checked to the millisecond. Long spans go through passTime, which keeps the sockets alive
 * on the way.
 */
#include "GamesPlayers.h"
#include "realtime/PassTime.h"
#include "realtime/Presence.h"
#include "realtime/RealtimeHub.h"
#include "referees/QuizReferee.h"
#include "rooms/Matchmaker.h"
#include "wire/WireEvents.h"
#include "wire/WireRoom.h"
#include "wire/WireSocial.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// The friend's status in the viewer's snapshot, as the app decodes it.
Wire::Status statusIn(ServerHarness &h, const Player &viewer, const Player &friendPlayer)
{
    for (const auto &f : Wire::Social::fromJson(h.get("social", viewer.token).json()).friends)
        if (f.id == friendPlayer.id)
            return f.status;
    // Without a friendship there is no status to compare, so the test stops here instead of going
    // on with a made-up one.
    throw std::runtime_error("not a friend");
}

// The presence frames about `user` that reached `viewer` so far.
QList<Wire::Status> presenceOf(const Player &viewer, const Player &user)
{
    // Syncing first brings in what the server has already sent. The frames are left in place, so a
    // later call returns the earlier ones too, and tests compare sizes or look at the last.
    viewer.socket->sync();
    QList<Wire::Status> out;
    for (const auto &frame : std::as_const(viewer.socket->frames)) {
        if (frame.value("type").toString() != QLatin1String("presence"))
            continue;
        const auto event = Wire::PresenceEvent::fromJson(frame);
        if (event.userId == user.id)
            out << event.status;
    }
    return out;
}

Wire::Status playing(const QString &gameId)
{
    return {QStringLiteral("playing"), gameId, std::nullopt};
}

Wire::Status onlineStatus()
{
    return {QStringLiteral("online"), std::nullopt, std::nullopt};
}

QString createRoom(ServerHarness &h, const Player &host)
{
    return Wire::RoomResponse::fromJson(h.post("rooms", roomBody(), host.token).json()).room.code;
}

QList<Wire::MatchEvent> matchEvents(const Player &p)
{
    // As in presenceOf, the list grows over a test: callers note its size before a step and
    // compare after it.
    p.socket->sync();
    QList<Wire::MatchEvent> out;
    for (const auto &frame : std::as_const(p.socket->frames))
        if (frame.value("type").toString() == QLatin1String("match"))
            out << Wire::MatchEnvelope::fromJson(frame).event;
    return out;
}

bool queue(ServerHarness &h, const Player &p, const QString &gameId, int players)
{
    return h.post("matchmaking", {{"gameId", gameId}, {"players", players}}, p.token).status == 200;
}

// How long the quiz match a player was seated in lasts on the referee's
// clock, read from its start frame.
std::optional<qint64> quizLength(const Player &p)
{
    // Empty when no match frame comes or when it carries no settings, which callers must check
    // before using the length.
    const auto start = p.socket->waitForFrame("match");
    const auto settings = start ? Wire::MatchEnvelope::fromJson(*start).event.settings : std::nullopt;
    if (!settings)
        return std::nullopt;
    // Seconds become milliseconds here: 10 rounds of 15 seconds last the launch delay plus 10
    // times 15000 and the reveal pause. The pause counts after the last round too.
    return QuizReferee::LaunchDelayMs + settings->rounds * (settings->seconds * 1000 + QuizReferee::RevealPauseMs);
}

// The settings body with every switch on but "showOnline".
QJsonObject privacy(bool showOnline)
{
    return {{"searchable", true},    {"acceptRequests", true}, {"showOnline", showOnline},
            {"notifyInvites", true}, {"notifyMessages", true}, {"notifyFriends", true}};
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data gives rows. Every test builds its own harness, so no player, room or clock carries over.
class PresenceTests : public QObject {
    Q_OBJECT
private slots:
    // A person stops playing when they come back to the room's lobby or leave
    // the room, the others playing on; everyone stops when the referee sends
    // its result: players who close the app on the result are not seen
    // playing on.
    void playingWhileSeatedInAStartedRoom_data()
    {
        QTest::addColumn<QString>("end");
        // The two flags say who must still be seen playing after `end`; a player whose flag is
        // false must be back to plain online.
        QTest::addColumn<bool>("hostPlays");
        QTest::addColumn<bool>("guestPlays");
        QTest::newRow("the guest comes back") << "back" << true << false;
        QTest::newRow("the guest leaves") << "guest leaves" << true << false;
        QTest::newRow("the host cannot kick the guest") << "kick" << true << true;
        QTest::newRow("the host leaves") << "host leaves" << false << true;
        QTest::newRow("the result goes out") << "result" << false << false;
    }
    // Zoé is a friend of both players and watches them, while Cyd is a friend of neither and must
    // hear nothing.
    void playingWhileSeatedInAStartedRoom()
    {
        QFETCH(QString, end);
        QFETCH(bool, hostPlays);
        QFETCH(bool, guestPlays);
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto zoe = join(h, "Zoé");
        auto cyd = join(h, "Cyd");
        QVERIFY(befriend(h, ana, zoe));
        QVERIFY(befriend(h, bob, zoe));
        const auto code = createRoom(h, ana);
        QCOMPARE(h.post(QStringLiteral("rooms/%1/join").arg(code), {}, bob.token).status, 200);
        QCOMPARE(h.post(QStringLiteral("rooms/%1/ready").arg(code), {{"ready", true}}, bob.token).status, 200);
        // Sitting in a room that has not started is not playing yet.
        QCOMPARE(statusIn(h, zoe, ana), onlineStatus());

        QCOMPARE(h.post(QStringLiteral("rooms/%1/start").arg(code), {}, ana.token).status, 200);
        // Comparing the whole list, not just its last entry, also proves that creating, joining
        // and getting ready announced nothing.
        QCOMPARE(presenceOf(zoe, ana), QList<Wire::Status>{playing("quizrush")});
        QCOMPARE(presenceOf(zoe, bob), QList<Wire::Status>{playing("quizrush")});
        QCOMPARE(statusIn(h, zoe, ana), playing("quizrush"));
        QCOMPARE(presenceOf(cyd, ana), QList<Wire::Status>{}); // friends only

        const auto path = QStringLiteral("rooms/%1/").arg(code);
        // Each branch ends the match its own way. The refused kick answers 409 and must change
        // nothing, so both players stay in play.
        if (end == QLatin1String("back"))
            QCOMPARE(h.post(path + "back", {}, bob.token).status, 200);
        else if (end == QLatin1String("guest leaves"))
            QCOMPARE(h.post(path + "leave", {}, bob.token).status, 200);
        else if (end == QLatin1String("kick"))
            QCOMPARE(h.post(path + "kick", {{"userId", bob.id}}, ana.token).status, 409);
        else if (end == QLatin1String("result")) {
            const auto lasts = quizLength(ana);
            QVERIFY(lasts);
            // All four sockets are kept alive: if Ana or Bob were cut for silence they would turn
            // offline, and if Zoé were, she would miss the frames checked below.
            QVERIFY(passTime(h, *lasts, {ana.socket.get(), bob.socket.get(), zoe.socket.get(), cyd.socket.get()}));
        } else
            QCOMPARE(h.post(path + "leave", {}, ana.token).status, 200);

        // One expected value serves for the snapshot and for the last frame, so the two cannot
        // drift apart unnoticed.
        const auto expected = [](bool plays) { return plays ? playing("quizrush") : onlineStatus(); };
        QCOMPARE(statusIn(h, zoe, ana), expected(hostPlays));
        QCOMPARE(statusIn(h, zoe, bob), expected(guestPlays));
        QCOMPARE(presenceOf(zoe, ana).last(), expected(hostPlays));
        QCOMPARE(presenceOf(zoe, bob).last(), expected(guestPlays));
        // One frame a change: the one who plays on is not announced again.
        QCOMPARE(presenceOf(zoe, ana).size(), hostPlays ? 1 : 2);
    }

    // A match no referee plays is played by the apps alone: the server never
    // hears of its end, so "playing" ends on the clock or at the player's next step.
    void unseenMatchEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("on the clock") << "clock";
        QTest::newRow("queued again then left") << "queue";
        QTest::newRow("a room created") << "room";
        QTest::newRow("the socket closes") << "socket";
    }
    // Every row starts the same two-player match and ends it differently, then all meet in the
    // same checks: Ana is online, and stays so with no further frame.
    void unseenMatchEnds()
    {
        QFETCH(QString, end);
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto zoe = join(h, "Zoé");
        QVERIFY(befriend(h, ana, zoe));
        const QString game = QStringLiteral("chessrush");
        QVERIFY(queue(h, ana, game, 2));
        // Bob takes the second of two seats, which starts the match. The single frame expected
        // below shows that Ana's wait in the queue was not announced.
        QVERIFY(queue(h, bob, game, 2));
        QCOMPARE(presenceOf(zoe, ana), QList<Wire::Status>{playing(game)});

        if (end == QLatin1String("clock")) {
            // One millisecond short of the limit she must still be playing, and the next one ends
            // it, which pins the limit exactly.
            QVERIFY(passTime(h, Presence::UnseenMatchMs - 1, {ana.socket.get(), bob.socket.get(), zoe.socket.get()}));
            QCOMPARE(statusIn(h, zoe, ana), playing(game));
            h.clock().advance(1);
        } else if (end == QLatin1String("queue")) {
            // Nobody else is queued for this four-player game, so no new match starts and Ana can
            // leave the queue again.
            QVERIFY(queue(h, ana, QStringLiteral("quizrush"), 4));
            QCOMPARE(h.del("matchmaking", ana.token).status, 200);
        } else if (end == QLatin1String("room")) {
            QVERIFY(!createRoom(h, ana).isEmpty());
        } else {
            ana.socket->socket.close();
            // The close reaches the server a little later, so the test waits until the server
            // itself counts her offline.
            QTRY_VERIFY(!h.server().realtime().isOnline(ana.id.toLongLong()));
            QCOMPARE(presenceOf(zoe, ana).last().kind, QStringLiteral("offline"));
            ana.socket = h.openSocket(ana.token);
            // The greeting shows that the server has taken the new socket, so the status read next
            // is that of a connected player.
            QVERIFY(ana.socket->waitForFrame("hello"));
        }
        QCOMPARE(statusIn(h, zoe, ana), onlineStatus());
        QCOMPARE(presenceOf(zoe, ana).last(), onlineStatus());
        // What ended leaves no timer behind to announce anything later.
        const auto seen = presenceOf(zoe, ana).size();
        // Another full UnseenMatchMs is long enough for a timer left over from the ended match to
        // fire and show up as an extra frame.
        QVERIFY(passTime(h, Presence::UnseenMatchMs, {ana.socket.get(), bob.socket.get(), zoe.socket.get()}));
        QCOMPARE(presenceOf(zoe, ana).size(), seen);
    }

    // The server referees the daily quiz, so "playing" ends with its last
    // question's pause, when the result goes out.
    void refereedMatchEndsWithItsResult()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto zoe = join(h, "Zoé");
        QVERIFY(befriend(h, ana, zoe));
        QCOMPARE(h.post("daily/start", {}, ana.token).status, 200);
        const auto lasts = quizLength(ana);
        QVERIFY(lasts);
        QCOMPARE(presenceOf(zoe, ana), QList<Wire::Status>{playing("quizrush")});

        // The match is left one millisecond to run, so an end that comes too early fails here and
        // one that comes too late fails after the next advance.
        QVERIFY(passTime(h, *lasts - 1, {ana.socket.get(), zoe.socket.get()}));
        QCOMPARE(statusIn(h, zoe, ana), playing("quizrush"));
        h.clock().advance(1);
        QCOMPARE(statusIn(h, zoe, ana), onlineStatus());
        QCOMPARE(presenceOf(zoe, ana).last(), onlineStatus());
    }

    // Hides Ana before her match starts, then shows her again while it is still running.
    void aHiddenPlayerIsNeverSeenPlaying()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto zoe = join(h, "Zoé");
        QVERIFY(befriend(h, ana, zoe));
        QCOMPARE(h.patch("me/settings", privacy(false), ana.token).status, 200);
        // Counted after hiding, so the frame that told Zoé of it is already in the number and only
        // the match start could add one.
        const auto before = presenceOf(zoe, ana).size();

        QCOMPARE(h.post("daily/start", {}, ana.token).status, 200);
        QCOMPARE(presenceOf(zoe, ana).size(), before);
        QCOMPARE(statusIn(h, zoe, ana).kind, QStringLiteral("offline"));

        QCOMPARE(h.patch("me/settings", privacy(true), ana.token).status, 200);
        // Showing herself again announces what she is doing now: the clock has not moved, so the
        // daily match is still on and the frame says playing, not online.
        QCOMPARE(presenceOf(zoe, ana).last(), playing("quizrush"));
    }

    // A player who hides it is told offline to friends with no time: the
    // last seen is what the server keeps back from them.
    void hidingTellsNoLastSeen()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto zoe = join(h, "Zoé");
        QVERIFY(befriend(h, ana, zoe));
        const auto before = presenceOf(zoe, ana).size();

        QCOMPARE(h.patch("me/settings", privacy(false), ana.token).status, 200);
        // Hiding sends exactly one frame, so the last one read below is surely the one it caused.
        QCOMPARE(presenceOf(zoe, ana).size(), before + 1);
        const auto told = presenceOf(zoe, ana).last();
        QCOMPARE(told.kind, QStringLiteral("offline"));
        QVERIFY(!told.lastSeen);
        // The snapshot must hold back the time as well, or fetching it would give away what the
        // frame leaves out.
        QCOMPARE(statusIn(h, zoe, ana), told);
    }

    // A server that stops closes every socket, and its friends did not leave
    // for that: nobody is told they did (whichever socket goes first), so the
    // apps show what they knew. When each was last seen is still kept
    // (lastSeenSurvivesARestart).
    void aStoppingServerTellsNobodyTheirFriendsLeft()
    {
        // Held by pointer so that the server can be destroyed in mid-test while both clients live
        // on to be looked at.
        auto h = std::make_unique<ServerHarness>();
        QVERIFY(h->started());
        auto ana = join(*h, "Ana");
        auto zoe = join(*h, "Zoé");
        QVERIFY(befriend(*h, ana, zoe));
        const auto zoeHeard = presenceOf(zoe, ana).size();
        const auto anaHeard = presenceOf(ana, zoe).size();

        h.reset();
        // Once both sockets have closed nothing more can arrive, so the counts taken below are
        // final.
        QVERIFY(zoe.socket->waitForDisconnect());
        QVERIFY(ana.socket->waitForDisconnect());
        // Counts the frames already received, because presenceOf would first sync with a server
        // that is gone. Each player has one friend here, so counting without a look at the user
        // gives the same number.
        const auto told = [](const Player &viewer) {
            return std::count_if(viewer.socket->frames.cbegin(), viewer.socket->frames.cend(), [](const QJsonObject &f) {
                return f.value("type").toString() == QLatin1String("presence");
            });
        };
        QCOMPARE(told(zoe), zoeHeard);
        QCOMPARE(told(ana), anaHeard);
    }

    // The queue and the public-room list forget a user whose last socket
    // closes; a second window keeps them.
    void lastSocketClosingLeavesTheQueue()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto second = h.openSocket(ana.token);
        QVERIFY(second->waitForFrame("hello"));
        // Two players in a queue for four leave it short, so no match starts while the sockets are
        // being closed.
        QVERIFY(queue(h, ana, "quizrush", 4));
        QVERIFY(queue(h, bob, "quizrush", 4));
        const auto queued = matchEvents(bob).size();

        second->socket.close();
        QVERIFY(second->waitForDisconnect());
        // Ana's first window is still open, so closing the second must send Bob no new queue
        // event.
        QCOMPARE(matchEvents(bob).size(), queued);

        ana.socket->socket.close();
        QTRY_VERIFY(!h.server().realtime().isOnline(ana.id.toLongLong()));
        const auto events = matchEvents(bob);
        // Exactly one event follows her last close, and it lists Bob alone.
        QCOMPARE(events.size(), queued + 1);
        QCOMPARE(events.last().kind, QStringLiteral("queue"));
        QCOMPARE(events.last().players->size(), 1);
        QCOMPARE(events.last().players->first().userId, bob.id);

        // After the fill delay the match starts without waiting for more people, which shows
        // whether Ana was really dropped or merely missing from the last queue event.
        h.clock().advance(Matchmaker::FillDelayMs);
        const auto start = matchEvents(bob).last();
        QCOMPARE(start.kind, QStringLiteral("start"));
        for (const auto &seat : *start.players)
            QVERIFY(seat.userId != ana.id);
    }

    // The last seen is kept with the account: a restarted server tells it
    // for everyone who was ever online, and never for one who hides it. A
    // server killed at once leaves its files as a copy taken while it runs.
    void lastSeenSurvivesARestart_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the socket closed before") << "closed";
        QTest::newRow("online when the server stopped") << "stopped";
        QTest::newRow("online when the server was killed") << "killed";
        QTest::newRow("hidden") << "hidden";
    }
    // Runs one server on a database file, ends it in the row's way, then starts a second on what
    // was left and asks it for Ana's last seen. `seen` holds the time expected, set again in each
    // row at the moment that should count.
    void lastSeenSurvivesARestart()
    {
        QFETCH(QString, how);
        const bool timeShown = how != QLatin1String("hidden");
        QTemporaryDir dir;
        ServerOptions options;
        options.databasePath = dir.filePath("server.sqlite");
        auto restarted = options;
        // Declared outside the block because the second server is asked with the tokens and ids
        // handed out by the first.
        Player zoe;
        Player ana;
        QDateTime seen;
        {
            ServerHarness first(options);
            QVERIFY(first.started());
            zoe = join(first, "Zoé");
            // Ana joins a minute after the server started, so her time cannot be mistaken for the
            // start time.
            QVERIFY(passTime(first, 60 * 1000, {zoe.socket.get()}));
            ana = join(first, "Ana");
            QVERIFY(befriend(first, ana, zoe));
            // This value stands only for the killed server: five minutes pass before the copy, yet
            // the time expected is still the one from when she came online, as no close or stop
            // was there to write a later one.
            seen = first.clock().currentDateTime();
            QVERIFY(passTime(first, 5 * 60 * 1000, {ana.socket.get(), zoe.socket.get()}));
            if (how == QLatin1String("hidden"))
                QCOMPARE(first.patch("me/settings", privacy(false), ana.token).status, 200);
            if (how == QLatin1String("closed") || how == QLatin1String("hidden")) {
                // A closed socket counts from the moment of closing. The minute that passes
                // afterwards makes sure the time kept is not that of the query or of the server's
                // stop.
                seen = first.clock().currentDateTime();
                ana.socket->socket.close();
                QTRY_VERIFY(!first.server().realtime().isOnline(ana.id.toLongLong()));
                QVERIFY(passTime(first, 60 * 1000, {zoe.socket.get()}));
                const auto status = statusIn(first, zoe, ana);
                QCOMPARE(status.kind, QStringLiteral("offline"));
                QCOMPARE(status.lastSeen.has_value(), timeShown);
            } else if (how == QLatin1String("stopped")) {
                // She is still connected here, so it is the stop itself that has to record the
                // current time.
                seen = first.clock().currentDateTime();
            } else {
                restarted.databasePath = dir.filePath("killed.sqlite");
                // SQLite in WAL mode keeps recent commits in the "-wal" file until a checkpoint,
                // so a copy of the main file alone could lack them.
                for (const auto suffix : {"", "-wal"})
                    QVERIFY(QFile::copy(options.databasePath + suffix, restarted.databasePath + suffix));
            }
            // The clients go while their server still exists; only the sockets are dropped, and
            // the players keep their tokens and ids.
            ana.socket.reset();
            zoe.socket.reset();
        }
        ServerHarness second(restarted);
        QVERIFY(second.started());
        // Nobody has connected to the second server, so whatever it tells about Ana comes from the
        // database.
        const auto status = statusIn(second, zoe, ana);
        QCOMPARE(status.kind, QStringLiteral("offline"));
        QCOMPARE(status.lastSeen.has_value(), timeShown);
        if (timeShown)
            QCOMPARE(*status.lastSeen, seen);
    }

    // Closing the last socket must end Ana's watch on the room list but not her place as host, so
    // both are checked after she reconnects.
    void lastSocketClosingStopsWatchingButKeepsTheSeat()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        const auto code = createRoom(h, ana);
        ana.socket->socket.sendTextMessage(R"({"type":"rooms_watch"})");
        // Waiting for the first list proves that the watch had begun, without which its end would
        // show nothing.
        QVERIFY(ana.socket->waitForFrame("rooms"));

        ana.socket->socket.close();
        QTRY_VERIFY(!h.server().realtime().isOnline(ana.id.toLongLong()));
        ana.socket = h.openSocket(ana.token);
        QVERIFY(ana.socket->waitForFrame("hello"));
        // A new room is a change that a watcher would hear of; the sync after it lets such a frame
        // arrive before the count.
        QVERIFY(!createRoom(h, bob).isEmpty());
        QVERIFY(ana.socket->sync());
        // The count is of the new socket alone, as the list received earlier went to the one it
        // replaced.
        QCOMPARE(ana.socket->count("rooms"), 0);

        const auto mine = Wire::MaybeRoom::fromJson(h.get("rooms/mine", ana.token).json());
        QVERIFY(mine.room);
        QCOMPARE(mine.room->code, code);
        QCOMPARE(mine.room->hostId, ana.id);
    }
};

// The caller owns the object, which the test program's loop takes into a unique_ptr.
QObject *makePresenceTests()
{
    return new PresenceTests;
}

#include "tst_presence.moc"
