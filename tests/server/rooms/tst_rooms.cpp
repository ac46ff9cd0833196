/*
 * Drives the server's rooms, public room list, matchmaking and daily match over HTTP, and checks
 * both the replies and the WebSocket frames that people hear. A test builds its own ServerHarness,
 * brings people in with join and acts through h.post, h.patch, h.del or h.send. Frames pile up on
 * a Player's socket, so tests address them by index: count with framesOf, act, then wait with
 * nextFrame or nextRoomFrame for the one after that count. To show that nothing was sent, drain
 * comes before the count is compared. Delays are passed by advancing h.clock().
 */
#include "GamesPlayers.h"
#include "referees/QuizReferee.h"
#include "rooms/GameLimits.h"
#include "rooms/Matchmaker.h"
#include "wire/WireEvents.h"
#include "wire/WireRoom.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <map>
#include <vector>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// The app's strict decoders read every reply and frame these tests look at.
Wire::Room roomOf(const ServerHarness::Reply &reply)
{
    // Fits replies that hold a room. One seated nowhere gets a null room from rooms/mine, so tests
    // that expect no seat compare that raw body instead of decoding it.
    return Wire::RoomResponse::fromJson(reply.json()).room;
}

// Lists the frames of one type received so far, in order of arrival, without waiting or removing
// them. An index into the result therefore stays good for the whole test, which the counts given
// to nextFrame rely on.
QList<QJsonObject> framesOf(const Player &p, const QString &type)
{
    QList<QJsonObject> out;
    for (const auto &frame : std::as_const(p.socket->frames)) {
        if (frame.value("type").toString() == type)
            out << frame;
    }
    return out;
}

// Waits for the next frame of `type` after the `seen` first ones.
std::optional<QJsonObject> nextFrame(const Player &p, const QString &type, qsizetype seen)
{
    // Up to 150 looks 20 ms apart, about three seconds of real time; the harness clock plays no
    // part here. A frame already in is returned on the first look.
    for (int i = 0; i < 150; ++i) {
        const auto frames = framesOf(p, type);
        // Frames count from zero: with seen at 2 this waits until a third frame is there and
        // returns index 2, even if a fourth came in with it.
        if (frames.size() > seen)
            return frames.at(seen);
        // qWait runs the event loop meanwhile; a plain sleep would keep the socket from delivering
        // the very frame awaited.
        QTest::qWait(20);
    }
    return std::nullopt;
}

// The latest "room" frame, once one more than `seen` arrived.
Wire::Room nextRoomFrame(const Player &p, qsizetype seen)
{
    // Takes the frame at index seen, the first one past the count, so a test reads the change it
    // has just made and not a later one.
    const auto frame = nextFrame(p, QStringLiteral("room"), seen);
    // QVERIFY and QCOMPARE leave by a bare return, which does not compile in a function that
    // returns a Room, hence the exception.
    if (!frame)
        throw std::runtime_error("no room frame");
    return Wire::RoomEvent::fromJson(*frame).room;
}

// Frames on one socket arrive in order: once the answer to a ping sent after
// this watch is in, every frame the server sent that user before it is in
// too, the list among them unless the socket already has it.
void drain(const Player &p)
{
    // This watch is answered with a "rooms" frame, so the counts of "room" and "match" frames that
    // tests compare around a drain are left alone.
    p.socket->socket.sendTextMessage(R"({"type":"rooms_watch"})");
    QVERIFY(p.socket->sync());
    // One unwatch ends the watch however often it was asked for, so a player who was watching
    // before drain no longer is afterwards.
    p.socket->socket.sendTextMessage(R"({"type":"rooms_unwatch"})");
}

// Decodes any "match" frame, not just a start: the matchmaking tests read "queue" events with it
// too, so callers check kind themselves.
Wire::MatchEvent startOf(const QJsonObject &frame)
{
    return Wire::MatchEnvelope::fromJson(frame).event;
}

// Lowercased so that allDistinct takes Nova and nova for the same name.
QStringList seatNames(const QList<Wire::MatchEvent::Player> &players)
{
    QStringList out;
    for (const auto &p : players)
        out << p.name.toLower();
    return out;
}

// Keeps the seat order, so comparing with a list of ids checks who sits where and not just who is
// there.
QStringList seatIds(const QList<Wire::MatchEvent::Player> &players)
{
    QStringList out;
    for (const auto &p : players)
        out << p.userId;
    return out;
}

// Doubles collapse in the set: a, b, a makes a set of 2 from a list of 3 and fails. An empty list
// passes.
bool allDistinct(const QStringList &values)
{
    return QSet<QString>(values.begin(), values.end()).size() == values.size();
}

} // namespace

// Qt Test calls the private slots one by one and runs a slot once per row of its _data twin, which
// only fills the table. Each test builds its own harness and brings in its people afresh, so tests
// do not depend on each other's order.
class RoomTests : public QObject {
    Q_OBJECT

private slots:
    // Follows one room through its whole life: each stage starts from the seats, flags and host
    // the stage before left, so steps cannot be moved or dropped alone. Ana hosts, Bob stays to
    // take over, Cyd is kicked and later returns, and Dan only watches the public list.
    void roomFromCreationToHandOver()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto cyd = join(h, "Cyd");
        auto dan = join(h, "Dan");
        dan.socket->socket.sendTextMessage(R"({"type":"rooms_watch"})");
        // Waiting here fixes Dan's frame numbers: 0 is the list sent on watching, 1 the one after
        // the creation, 2 the one after Bob's join.
        QVERIFY(nextFrame(dan, "rooms", 0));

        const auto created = h.post("rooms", roomBody(), ana.token);
        QCOMPARE(created.status, 200);
        auto room = roomOf(created);
        // The code is text of exactly four digits and goes into paths as it is; turned into a
        // number, 0042 would lose its zeros.
        QVERIFY(QRegularExpression("^[0-9]{4}$").match(room.code).hasMatch());
        QCOMPARE(room.hostId, ana.id);
        QCOMPARE(room.hostName, QStringLiteral("Ana"));
        QCOMPARE(room.players.size(), 1);
        QVERIFY(room.players.at(0).isHost);
        const auto watched = Wire::RoomListEvent::fromJson(*nextFrame(dan, "rooms", 1)).rooms;
        QCOMPARE(watched.size(), 1);
        QCOMPARE(watched.at(0).code, room.code);

        const auto path = QStringLiteral("rooms/%1/").arg(room.code);
        QCOMPARE(h.post(path + "join", {}, bob.token).status, 200);
        // Index 1, because the creation already sent Ana a room frame at index 0.
        QCOMPARE(nextRoomFrame(ana, 1).players.size(), 2);
        QCOMPARE(Wire::RoomListEvent::fromJson(*nextFrame(dan, "rooms", 2)).rooms.at(0).players.size(), 2);
        QCOMPARE(h.post(path + "join", {}, cyd.token).status, 200);

        room = roomOf(h.post(path + "ready", {{"ready", true}}, bob.token));
        QVERIFY(room.players.at(1).isReady);
        QVERIFY(!room.players.at(0).isReady);

        // The count is taken before the change; taken after, it might include the new frame, and
        // the wait would be for one that never comes.
        const auto seenByBob = framesOf(bob, "room").size();
        room = roomOf(h.patch(path + "settings", quizSettings(12), ana.token));
        QCOMPARE(room.settings.rounds, 12);
        QCOMPARE(nextRoomFrame(bob, seenByBob).settings.rounds, 12);

        const auto seenByCyd = framesOf(cyd, "room").size();
        // The host's reply shows the room going on with two seats, while Cyd hears of the kick by
        // a frame marked closed. That mark speaks to the one who reads it and is not the end of
        // the room for the others.
        room = roomOf(h.post(path + "kick", {{"userId", cyd.id}}, ana.token));
        QCOMPARE(room.players.size(), 2);
        const auto kicked = nextRoomFrame(cyd, seenByCyd);
        QCOMPARE(kicked.closed, std::optional<bool>(true));
        QCOMPARE(kicked.reason, std::optional<QString>(QStringLiteral("L'hôte t'a retiré du salon.")));
        QCOMPARE(h.get("rooms/mine", cyd.token).body, QByteArray(R"({"room":null})"));

        room = roomOf(h.post(path + "bots", {}, ana.token));
        QCOMPARE(room.players.size(), 3);
        QVERIFY(room.players.at(2).isBot);

        // Bob is ready and a bot counts as ready; Ana's own flag is still down, which does not
        // hold back the host's start.
        QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        const auto anaStart = startOf(*nextFrame(ana, "match", 0));
        const auto bobStart = startOf(*nextFrame(bob, "match", 0));
        QCOMPARE(anaStart, bobStart);
        QCOMPARE(anaStart.kind, QStringLiteral("start"));
        QCOMPARE(anaStart.mode, std::optional<QString>(QStringLiteral("room")));
        QCOMPARE(anaStart.online, std::optional<bool>(true));
        QCOMPARE(anaStart.gameId, std::optional<QString>(QStringLiteral("quizrush")));
        QCOMPARE(anaStart.settings->rounds, 12);
        QVERIFY(!anaStart.matchId->isEmpty());
        QCOMPARE(seatIds(*anaStart.players), (QStringList{ana.id, bob.id, room.players.at(2).userId}));
        QVERIFY(allDistinct(seatNames(*anaStart.players)));
        QCOMPARE(roomOf(h.get("rooms/mine", bob.token)).state, QStringLiteral("playing"));
        QCOMPARE(h.post(path + "join", {}, cyd.token).json().value("message").toString(),
                 QStringLiteral("Une partie est déjà en cours dans ce salon."));
        // The room is back in its lobby once everyone has come back.
        QCOMPARE(roomOf(h.post(path + "back", {}, bob.token)).state, QStringLiteral("playing"));
        // The bot is not waited for: the two people coming back are enough.
        QCOMPARE(roomOf(h.post(path + "back", {}, ana.token)).state, QStringLiteral("lobby"));

        // Leaving during a match hands the host's seat on: the others play on.
        QCOMPARE(h.post(path + "ready", {{"ready", true}}, bob.token).status, 200);
        // The first start took Bob's ready flag down, so without the ready just above this start
        // would be refused.
        QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        const auto seenByBobBeforeLeave = framesOf(bob, "room").size();
        QCOMPARE(h.post(path + "leave", {}, ana.token).status, 200);
        // The host's role goes to Bob, the one person left, and not to the bot. He moves up to
        // index 0 and the bot is the other of the two seats.
        const auto handedOver = nextRoomFrame(bob, seenByBobBeforeLeave);
        QCOMPARE(handedOver.hostId, bob.id);
        QCOMPARE(handedOver.hostName, QStringLiteral("Bob"));
        QVERIFY(handedOver.players.at(0).isHost);
        QCOMPARE(handedOver.players.size(), 2);
        QVERIFY(!handedOver.closed.value_or(false));
        QCOMPARE(h.get("rooms/mine", ana.token).body, QByteArray(R"({"room":null})"));

        // The new host acts; the one who left hears nothing more of the room.
        const auto seenByAna = framesOf(ana, "room").size();
        // Bob is now the only person seated, so his coming back ends the match. It has to precede
        // the bots call, which is refused while the room plays.
        QCOMPARE(h.post(path + "back", {}, bob.token).status, 200);
        QCOMPARE(h.post(path + "bots", {}, bob.token).status, 200);
        drain(ana);
        QCOMPARE(framesOf(ana, "room").size(), seenByAna);

        // The host leaving the lobby closes the room for everyone, as the lobby warned.
        QCOMPARE(h.post(path + "join", {}, cyd.token).status, 200);
        const auto seenByCydBeforeClose = framesOf(cyd, "room").size();
        QCOMPARE(h.post(path + "leave", {}, bob.token).status, 200);
        const auto closed = nextRoomFrame(cyd, seenByCydBeforeClose);
        QCOMPARE(closed.closed, std::optional<bool>(true));
        QCOMPARE(closed.reason, std::nullopt); // the app's own "Le salon a été fermé."
        QCOMPARE(h.get("rooms/mine", cyd.token).body, QByteArray(R"({"room":null})"));
        QCOMPARE(Wire::Rooms::fromJson(h.get("rooms/public", dan.token).json()).rooms.size(), 0);
        QCOMPARE(h.post(path + "join", {}, cyd.token).json().value("message").toString(),
                 QStringLiteral("Ce salon n'existe pas ou a été fermé."));
        // Seated nowhere now, Cyd can open a room of their own.
        QCOMPARE(h.post("rooms", roomBody(), cyd.token).status, 200);
    }

    // One who comes back from a running match changes nothing for the others:
    // the room takes nobody in and starts nothing until its match is over, by
    // the referee's result, or once everyone seated has come back or left.
    void aMatchEndsTheMatchNotOneWhoComesBack_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QString>("end");
        QTest::newRow("the referee's result") << "quizrush" << "result";
        QTest::newRow("the host comes back too") << "quizrush" << "back";
        QTest::newRow("the host leaves the room") << "quizrush" << "leave";
        // No referee means no result to wait for, so here the people's own moves are what ends the
        // match.
        QTest::newRow("a game the server does not referee") << "chessrush" << "back";
    }
    // Bob comes back first and nothing may change for the others; then the row's ending is played,
    // and Bob must hear that the room is in its lobby.
    void aMatchEndsTheMatchNotOneWhoComesBack()
    {
        QFETCH(QString, gameId);
        QFETCH(QString, end);
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto cyd = join(h, "Cyd");
        const auto settings = GameLimits::defaultSettings(GameLimits::game(gameId)).toJson();
        // Two seats, the one count chessrush accepts, and both end up taken.
        const auto code = roomOf(h.post("rooms", roomBody(gameId, 2, settings), ana.token)).code;
        const auto path = QStringLiteral("rooms/%1/").arg(code);
        QCOMPARE(h.post(path + "join", {}, bob.token).status, 200);
        QCOMPARE(h.post(path + "ready", {{"ready", true}}, bob.token).status, 200);
        QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        const auto start = nextFrame(ana, "match", 0);
        QVERIFY(start);

        const auto seenByAna = framesOf(ana, "room").size();
        QCOMPARE(roomOf(h.post(path + "back", {}, bob.token)).state, QStringLiteral("playing"));
        drain(ana);
        QCOMPARE(framesOf(ana, "room").size(), seenByAna);
        QCOMPARE(roomOf(h.get("rooms/mine", ana.token)).state, QStringLiteral("playing"));
        // Both of the room's seats are taken as well, and the refusal still names the running
        // match rather than a full room.
        QCOMPARE(h.post(path + "join", {}, cyd.token).json().value("message").toString(),
                 QStringLiteral("Une partie est déjà en cours dans ce salon."));
        QCOMPARE(h.post(path + "start", {}, ana.token).json().value("error").toString(),
                 QStringLiteral("roomPlaying"));

        const auto seenByBob = framesOf(bob, "room").size();
        if (end == QLatin1String("result")) {
            const auto quiz = *startOf(*start).settings;
            // Nobody answers, so each question runs its full time. With 5 rounds of 20 seconds
            // this advances the launch delay plus five times the sum of 20000 ms and the reveal
            // pause, which brings the quiz to its end.
            h.clock().advance(QuizReferee::LaunchDelayMs
                              + quiz.rounds * (quiz.seconds * 1000 + QuizReferee::RevealPauseMs));
        } else if (end == QLatin1String("back")) {
            QCOMPARE(roomOf(h.post(path + "back", {}, ana.token)).state, QStringLiteral("lobby"));
        } else {
            // A lobby closes when its host leaves, but during a match the room stays; as Bob is
            // already back, it returns to the lobby at once.
            QCOMPARE(h.post(path + "leave", {}, ana.token).status, 200);
        }
        QCOMPARE(nextRoomFrame(bob, seenByBob).state, QStringLiteral("lobby"));
        QCOMPARE(roomOf(h.get("rooms/mine", bob.token)).state, QStringLiteral("lobby"));
    }

    // Back in the lobby after a match, each person readies again before the
    // host can launch the next: the start clears every person's ready flag,
    // the host's too, bots stay ready, and everyone seated hears of it.
    void startClearsThePeoplesReadyFlags()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto cyd = join(h, "Cyd");
        const auto code = roomOf(h.post("rooms", roomBody(), ana.token)).code;
        const auto path = QStringLiteral("rooms/%1/").arg(code);
        QCOMPARE(h.post(path + "join", {}, bob.token).status, 200);
        QCOMPARE(h.post(path + "join", {}, cyd.token).status, 200);
        QCOMPARE(h.post(path + "bots", {}, ana.token).status, 200);
        // Ana readies too, though a start does not need it: her flag must be up to show that the
        // start takes it down.
        for (const auto *p : {&ana, &bob, &cyd})
            QCOMPARE(h.post(path + "ready", {{"ready", true}}, p->token).status, 200);
        const auto readyFlags = [](const Wire::Room &room) {
            QList<bool> flags;
            for (const auto &player : room.players)
                flags << player.isReady;
            return flags;
        };
        QCOMPARE(readyFlags(roomOf(h.get("rooms/mine", ana.token))), (QList<bool>{true, true, true, true}));

        const auto seenByAna = framesOf(ana, "room").size();
        const auto seenByBob = framesOf(bob, "room").size();
        QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        const QList<bool> afterStart{false, false, false, true};
        const auto heardByAna = nextRoomFrame(ana, seenByAna);
        QCOMPARE(heardByAna.state, QStringLiteral("playing"));
        QCOMPARE(readyFlags(heardByAna), afterStart);
        QCOMPARE(readyFlags(nextRoomFrame(bob, seenByBob)), afterStart);

        // The match lasts until the third person is back, so of these three replies only Bob's,
        // the last, can show the lobby.
        QCOMPARE(h.post(path + "back", {}, ana.token).status, 200);
        QCOMPARE(h.post(path + "back", {}, cyd.token).status, 200);
        const auto back = roomOf(h.post(path + "back", {}, bob.token));
        QCOMPARE(back.state, QStringLiteral("lobby"));
        QCOMPARE(readyFlags(back), afterStart);
        QCOMPARE(readyFlags(roomOf(h.post(path + "ready", {{"ready", true}}, cyd.token))),
                 (QList<bool>{false, false, true, true}));
    }

    // A ready that reaches the server once the match has started (sent just
    // before the start, or late) changes nobody's flag: the room is answered
    // as it is, and the start's clearing holds.
    void aReadyWhileTheRoomPlaysChangesNothing()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        const auto code = roomOf(h.post("rooms", roomBody(), ana.token)).code;
        const auto path = QStringLiteral("rooms/%1/").arg(code);
        QCOMPARE(h.post(path + "join", {}, bob.token).status, 200);
        QCOMPARE(h.post(path + "ready", {{"ready", true}}, bob.token).status, 200);
        QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        const auto started = roomOf(h.get("rooms/mine", bob.token));
        QCOMPARE(started.state, QStringLiteral("playing"));

        const auto answered = h.post(path + "ready", {{"ready", true}}, bob.token);
        QCOMPARE(answered.status, 200);
        // Whole rooms are compared, not just the flag, so another difference in Bob's reply or in
        // Ana's view fails too.
        QCOMPARE(roomOf(answered), started);
        QCOMPARE(roomOf(h.get("rooms/mine", ana.token)), started);
        QVERIFY(!started.players.at(1).isReady);
    }

    // The server starts only what the lobby offers its host: enough seats
    // for the game, and every seat ready but the host's.
    void startFollowsTheLobbysRule_data()
    {
        // guestsReady holds one entry per guest, in joining order, with the flag that guest sends,
        // so its length is the number of guests. Bots come on top, and the host's seat is counted
        // in neither.
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QList<bool>>("guestsReady");
        QTest::addColumn<int>("bots");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString oneWaiting = QStringLiteral("1 joueur n'est pas encore prêt.");
        QTest::newRow("alone") << "quizrush" << QList<bool>{} << 0 << 409
                               << "Il faut au moins 2 joueurs pour lancer la partie.";
        // One host, one guest and one bot make 3 seats against a minimum of 4. The guest is ready,
        // so the count alone refuses.
        QTest::newRow("below the game's minimum") << "intrurush" << QList<bool>{true} << 1 << 409
                                                  << "Il faut au moins 4 joueurs pour lancer la partie.";
        QTest::newRow("a guest not ready") << "quizrush" << QList<bool>{false} << 0 << 409 << oneWaiting;
        // Only the guest whose flag is down is counted: the ready guest, the bot and Ana, who is
        // not ready either, stay out of the number.
        QTest::newRow("one guest ready, one not") << "quizrush" << QList<bool>{true, false} << 1 << 409 << oneWaiting;
        // One host, two guests and one bot make 4 seats and meet the minimum, so here the two
        // flags refuse; the same seats with both flags up pass in the next row.
        QTest::newRow("two guests not ready") << "intrurush" << QList<bool>{false, false} << 1 << 409
                                              << "2 joueurs ne sont pas encore prêts.";
        QTest::newRow("every guest ready") << "intrurush" << QList<bool>{true, true} << 1 << 200 << QString();
        QTest::newRow("a bot for company") << "quizrush" << QList<bool>{} << 1 << 200 << QString();
    }

    // Builds the lobby the row describes, has Ana start it once, then checks either that nothing
    // moved or that the match has as many seats as the room.
    void startFollowsTheLobbysRule()
    {
        QFETCH(QString, gameId);
        QFETCH(QList<bool>, guestsReady);
        QFETCH(int, bots);
        QFETCH(int, status);
        QFETCH(QString, message);
        ServerHarness h;
        auto ana = join(h, "Ana");
        const auto settings = gameId == u"intrurush" ? QJsonObject{{"rounds", 2}, {"seconds", 25}} : quizSettings();
        const auto code = roomOf(h.post("rooms", roomBody(gameId, 6, settings), ana.token)).code;
        const auto path = QStringLiteral("rooms/%1/").arg(code);
        // A row may have two guests at most; a third needs another name here, as at() must stay
        // inside the list.
        const QStringList names{"Bob", "Cyd"};
        std::vector<Player> guests;
        for (const bool ready : guestsReady) {
            guests.push_back(join(h, names.at(qsizetype(guests.size()))));
            QCOMPARE(h.post(path + "join", {}, guests.back().token).status, 200);
            QCOMPARE(h.post(path + "ready", {{"ready", ready}}, guests.back().token).status, 200);
        }
        for (int i = 0; i < bots; ++i)
            QCOMPARE(h.post(path + "bots", {}, ana.token).status, 200);
        const auto before = roomOf(h.get("rooms/mine", ana.token));

        const auto reply = h.post(path + "start", {}, ana.token);
        QCOMPARE(reply.status, status);
        if (status != 200) {
            QCOMPARE(reply.json().value("message").toString(), message);
            // A refused start must leave the room as it was and send no match; the drain comes
            // first so that a stray frame would already be in.
            QCOMPARE(roomOf(h.get("rooms/mine", ana.token)), before);
            drain(ana);
            QCOMPARE(framesOf(ana, "match").size(), 0);
            return;
        }
        QCOMPARE(roomOf(h.get("rooms/mine", ana.token)).state, QStringLiteral("playing"));
        const auto start = startOf(*nextFrame(ana, "match", 0));
        QCOMPARE(start.players->size(), before.players.size());
    }

    // Once the match has started, the host's lobby controls change nothing:
    // the room keeps the settings and the seats its match started with.
    void settingsAndSeatsHoldWhileTheRoomPlays_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("settings") << QByteArray("PATCH") << "settings" << quizSettings(12);
        // @guest and @bot mark ids that exist only once the room is built. The test swaps in the
        // real ones, so the kick is refused for a person or bot who is really seated.
        QTest::newRow("kick a guest") << QByteArray("POST") << "kick" << QJsonObject{{"userId", "@guest"}};
        QTest::newRow("kick a bot") << QByteArray("POST") << "kick" << QJsonObject{{"userId", "@bot"}};
        QTest::newRow("bots") << QByteArray("POST") << "bots" << QJsonObject();
    }

    // These calls are the host's right in the lobby, and the host is the one who makes them here,
    // so the refusal comes from the running match.
    void settingsAndSeatsHoldWhileTheRoomPlays()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        const auto code = roomOf(h.post("rooms", roomBody(), ana.token)).code;
        const auto path = QStringLiteral("rooms/%1/").arg(code);
        QCOMPARE(h.post(path + "join", {}, bob.token).status, 200);
        QCOMPARE(h.post(path + "ready", {{"ready", true}}, bob.token).status, 200);
        const auto bot = roomOf(h.post(path + "bots", {}, ana.token)).players.at(2).userId;
        QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        const auto started = roomOf(h.get("rooms/mine", ana.token));
        QCOMPARE(started.state, QStringLiteral("playing"));
        // A row without userId yields an undefined value, equal to neither marker, and its body is
        // sent unchanged.
        if (body.value("userId") == QJsonValue("@guest"))
            body.insert("userId", bob.id);
        if (body.value("userId") == QJsonValue("@bot"))
            body.insert("userId", bot);
        // Brings in the frames of the ready, the bot and the start before counting; one still on
        // its way would look like an effect of the refused call.
        drain(bob);
        const auto seenByBob = framesOf(bob, "room").size();

        const auto reply = h.send({method, path + action, body, {}, ana.token, {}});
        QCOMPARE(reply.status, 409);
        QCOMPARE(reply.json().value("message").toString(), QStringLiteral("Une partie est déjà en cours dans ce salon."));
        QCOMPARE(roomOf(h.get("rooms/mine", ana.token)), started);
        QCOMPARE(roomOf(h.get("rooms/mine", bob.token)), started);
        drain(bob);
        QCOMPARE(framesOf(bob, "room").size(), seenByBob);
    }

    // Every change of a room raises its revision, in its replies and in the
    // frames its people hear; an unchanged room keeps it.
    void everyChangeRaisesTheRevision()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto cyd = join(h, "Cyd");
        QList<qint64> revisions;
        // Notes the revision and hands the room on, so a call can be wrapped without losing its
        // result. A missing revision counts as -1, and two of those in a row fail the rise checked
        // below.
        const auto revisionOf = [&revisions](const Wire::Room &room) {
            revisions << room.revision.value_or(-1);
            return room;
        };
        const auto code = revisionOf(roomOf(h.post("rooms", roomBody(), ana.token))).code;
        const auto path = QStringLiteral("rooms/%1/").arg(code);
        revisionOf(roomOf(h.post(path + "join", {}, bob.token)));
        revisionOf(roomOf(h.post(path + "join", {}, cyd.token)));
        revisionOf(roomOf(h.post(path + "ready", {{"ready", true}}, bob.token)));
        revisionOf(roomOf(h.patch(path + "settings", quizSettings(12), ana.token)));
        revisionOf(roomOf(h.post(path + "bots", {}, ana.token)));
        revisionOf(roomOf(h.post(path + "kick", {{"userId", cyd.id}}, ana.token)));
        QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        revisionOf(roomOf(h.get("rooms/mine", bob.token)));
        // Ana's coming back alone changes nothing the others see, so its revision is not noted.
        // Bob's, the last, brings the lobby and must raise it.
        QCOMPARE(h.post(path + "back", {}, ana.token).status, 200);
        revisionOf(roomOf(h.post(path + "back", {}, bob.token)));
        const auto seenByAna = framesOf(ana, "room").size();
        QCOMPARE(h.post(path + "leave", {}, bob.token).status, 200);
        revisionOf(nextRoomFrame(ana, seenByAna));
        // Creation, two joins, ready, settings, bot, kick, start, lobby and leave: ten steps. The
        // size check catches one left out.
        QCOMPARE(revisions.size(), 10);
        for (qsizetype i = 1; i < revisions.size(); ++i)
            QVERIFY2(revisions.at(i) > revisions.at(i - 1), qPrintable(QString::number(i)));

        // After the drain Ana's last room frame is the one for Bob's leave. That frame, rooms/mine
        // and a repeated join by Ana, who is seated already, must show the same revision.
        drain(ana);
        const auto last = Wire::RoomEvent::fromJson(framesOf(ana, "room").last()).room;
        QCOMPARE(last.revision, std::optional(revisions.last()));
        QCOMPARE(roomOf(h.get("rooms/mine", ana.token)).revision, std::optional(revisions.last()));
        QCOMPARE(roomOf(h.post(path + "join", {}, ana.token)).revision, std::optional(revisions.last()));
    }

    // A person holds one seat at a time: a successful join or creation gives up the seat held
    // before, and a refused join does not.
    void joiningAnotherRoomLeavesTheFirst()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto cyd = join(h, "Cyd");
        const auto first = roomOf(h.post("rooms", roomBody(), ana.token)).code;
        const auto second = roomOf(h.post("rooms", roomBody(), bob.token)).code;
        QCOMPARE(h.post(QStringLiteral("rooms/%1/join").arg(first), {}, cyd.token).status, 200);
        // Counted before the refused try, so the next frame Ana gets must be that of Cyd leaving
        // and not one caused by the refusal.
        const auto seenByAna = framesOf(ana, "room").size();
        // A refused move keeps the seat.
        QCOMPARE(h.post(QStringLiteral("rooms/%1/join").arg(second + "0"), {}, cyd.token).status, 404);
        // The code just tried has five digits, one more than a room's code, so no room holds it.
        QCOMPARE(roomOf(h.get("rooms/mine", cyd.token)).code, first);

        QCOMPARE(h.post(QStringLiteral("rooms/%1/join").arg(second), {}, cyd.token).status, 200);
        QCOMPARE(nextRoomFrame(ana, seenByAna).players.size(), 1);
        QCOMPARE(roomOf(h.get("rooms/mine", cyd.token)).code, second);
        // Creating a room leaves the one held: its host gone, the lobby closes for Cyd.
        const auto seenByCyd = framesOf(cyd, "room").size();
        // Bob hosts the second room and no match runs there, so his going closes it for Cyd just
        // as a leave would.
        QCOMPARE(h.post("rooms", roomBody(), bob.token).status, 200);
        QCOMPARE(nextRoomFrame(cyd, seenByCyd).closed, std::optional<bool>(true));
        QCOMPARE(h.get("rooms/mine", cyd.token).body, QByteArray(R"({"room":null})"));
    }

    void joinRefusals_data()
    {
        // codeSuffix is put behind the real code: "9" turns 1234 into 12349, which no room holds,
        // and an empty one leaves the code good. seatsTaken is the number of bots seated besides
        // the host.
        QTest::addColumn<QString>("codeSuffix");
        QTest::addColumn<int>("seatsTaken");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("not found") << "9" << 0 << false << 404 << "Ce salon n'existe pas ou a été fermé.";
        QTest::newRow("full") << "" << 2 << false << 409 << "Ce salon est complet.";
        // The host and one bot leave one of the three seats free, so the match is what refuses.
        QTest::newRow("playing") << "" << 1 << true << 409 << "Une partie est déjà en cours dans ce salon.";
    }

    // Bob tries to join the room the row prepares, and must be told why he cannot and be seated
    // nowhere.
    void joinRefusals()
    {
        QFETCH(QString, codeSuffix);
        QFETCH(int, seatsTaken);
        QFETCH(bool, started);
        QFETCH(int, status);
        QFETCH(QString, message);
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        const auto room = roomOf(h.post("rooms", roomBody("quizrush", 3), ana.token));
        const auto path = QStringLiteral("rooms/%1/").arg(room.code);
        for (int i = 0; i < seatsTaken; ++i)
            QCOMPARE(h.post(path + "bots", {}, ana.token).status, 200);
        if (started)
            QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);

        const auto reply = h.post(QStringLiteral("rooms/%1%2/join").arg(room.code, codeSuffix), {}, bob.token);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json().value("message").toString(), message);
        QCOMPARE(h.get("rooms/mine", bob.token).body, QByteArray(R"({"room":null})"));
    }

    // A room where someone seated and the newcomer are blocked either way is
    // not there for the newcomer, as that person's profile is not: the code
    // is answered as one nobody holds, and nobody is seated. Once the block
    // is lifted, the newcomer joins.
    void blockedPeopleFindNoRoomAtItsCode_data()
    {
        // Names, not ids, as the test looks people up by name. Bob is the newcomer in each row,
        // Ana the host and Cyd the guest already seated.
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("blocked");
        QTest::newRow("the host blocked the newcomer") << "Ana" << "Bob";
        QTest::newRow("the newcomer blocked the host") << "Bob" << "Ana";
        QTest::newRow("a guest blocked the newcomer") << "Cyd" << "Bob";
        QTest::newRow("the newcomer blocked a guest") << "Bob" << "Cyd";
    }
    void blockedPeopleFindNoRoomAtItsCode()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, blocked);
        ServerHarness h;
        // Keyed by name so that a row can pick who blocks whom. Map entries stay put, so the
        // references taken below remain good while the map lives.
        std::map<QString, Player> people;
        for (const auto name : {"Ana", "Bob", "Cyd"})
            people.emplace(QString::fromLatin1(name), join(h, QString::fromLatin1(name)));
        const auto &ana = people.at("Ana");
        const auto &bob = people.at("Bob");
        const auto code = roomOf(h.post("rooms", roomBody("quizrush", 4, quizSettings(), false), ana.token)).code;
        const auto path = QStringLiteral("rooms/%1/").arg(code);
        QCOMPARE(h.post(path + "join", {}, people.at("Cyd").token).status, 200);
        const auto &blockerToken = people.at(blocker).token;
        QCOMPARE(h.post("blocks", {{"userId", people.at(blocked).id}}, blockerToken).status, 200);
        const auto before = roomOf(h.get("rooms/mine", ana.token));

        const auto refused = h.post(path + "join", {}, bob.token);
        // The next code, wrapped and padded to four digits: 0041 gives 0042 and 9999 gives 0000.
        // This test opens one room only, so nobody holds that code.
        const auto freeCode = QStringLiteral("%1").arg((code.toInt() + 1) % 10000, 4, 10, QLatin1Char('0'));
        const auto unknown = h.post(QStringLiteral("rooms/%1/join").arg(freeCode), {}, bob.token);
        QCOMPARE(refused.status, 404);
        // Raw bodies are compared, so not even a differing field may let Bob tell a block from a
        // code without a room.
        QCOMPARE(refused.body, unknown.body);
        QCOMPARE(h.get("rooms/mine", bob.token).body, QByteArray(R"({"room":null})"));
        QCOMPARE(roomOf(h.get("rooms/mine", ana.token)), before);

        QCOMPARE(h.del(QStringLiteral("blocks/%1").arg(people.at(blocked).id), blockerToken).status, 200);
        QCOMPARE(roomOf(h.post(path + "join", {}, bob.token)).players.size(), 3);
    }

    void hostActionsAreTheHostsAlone_data()
    {
        // Two roles by four actions make eight rows. Member and outsider both get 403 and are told
        // apart by the message.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("message");
        const QString notHost = QStringLiteral("Seul l'hôte du salon peut faire ça.");
        const QString outsider = QStringLiteral("Tu ne fais pas partie de ce salon.");
        const QJsonObject kickBot{{"userId", "@bot"}};
        for (const bool member : {true, false}) {
            const auto who = member ? "member" : "outsider";
            const auto message = member ? notHost : outsider;
            QTest::addRow("start by %s", who) << QByteArray("POST") << "start" << QJsonObject() << member << message;
            QTest::addRow("settings by %s", who) << QByteArray("PATCH") << "settings" << quizSettings(12) << member << message;
            QTest::addRow("kick by %s", who) << QByteArray("POST") << "kick" << kickBot << member << message;
            QTest::addRow("bots by %s", who) << QByteArray("POST") << "bots" << QJsonObject() << member << message;
        }
    }

    // Bob plays both roles and is seated only in the member rows. Ana's view, read before and
    // after, shows that the room has not moved.
    void hostActionsAreTheHostsAlone()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        QFETCH(bool, member);
        QFETCH(QString, message);
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        const auto code = roomOf(h.post("rooms", roomBody(), ana.token)).code;
        const auto path = QStringLiteral("rooms/%1/").arg(code);
        // The bot sits down before Bob can, so its index is 1 whether or not Bob joins.
        const auto withBot = roomOf(h.post(path + "bots", {}, ana.token));
        if (member)
            QCOMPARE(h.post(path + "join", {}, bob.token).status, 200);
        const auto before = roomOf(h.get("rooms/mine", ana.token));
        if (body.value("userId") == QJsonValue("@bot"))
            body.insert("userId", withBot.players.at(1).userId);

        const auto reply = h.send({method, path + action, body, {}, bob.token, {}});
        // In the member's start row Bob is not ready either, and the answer is still about the
        // host: who asks is checked before the lobby's rule.
        QCOMPARE(reply.status, 403);
        QCOMPARE(reply.json().value("message").toString(), message);
        QCOMPARE(roomOf(h.get("rooms/mine", ana.token)), before);
        drain(ana);
        QCOMPARE(framesOf(ana, "match").size(), 0);
    }

    void roomsWithinTheGamesLimits_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("message");
        // Reset from quizSettings before each new key is tried, so that a row is refused for its
        // own wrong value and not for one left by the row before.
        auto settings = quizSettings();
        const QString badSettings = QStringLiteral("Ces réglages ne sont pas proposés pour ce jeu.");
        QTest::newRow("unknown game") << roomBody("belote") << "Ce jeu n'existe pas.";
        QTest::newRow("one player too many") << roomBody("chessrush", 3, {{"rounds", 5}, {"seconds", 60}})
                                             << "CHESSRUSH se joue de 2 à 2 joueurs.";
        QTest::newRow("alone") << roomBody("quizrush", 1) << "QUIZ se joue de 2 à 8 joueurs.";
        QTest::newRow("rounds not offered") << roomBody("quizrush", 4, quizSettings(7)) << badSettings;
        settings.insert("seconds", 13);
        QTest::newRow("seconds not offered") << roomBody("quizrush", 4, settings) << badSettings;
        settings = quizSettings();
        // The intrurush test below opens a room with this same theme, so the server knows the word
        // but does not offer it for the quiz.
        settings.insert("theme", "cuisine");
        QTest::newRow("theme of another game") << roomBody("quizrush", 4, settings) << badSettings;
        settings = quizSettings();
        settings.insert("mode", "chaos");
        QTest::newRow("mode of another game") << roomBody("quizrush", 4, settings) << badSettings;
        settings = quizSettings();
        settings.insert("rules", QJsonArray{"a", "b", "c", "d", "e", "f", "g", "h", "i"});
        QTest::newRow("nine rules") << roomBody("quizrush", 4, settings) << badSettings;
        settings.insert("rules", QJsonArray{"stack", "stack"});
        QTest::newRow("a rule twice") << roomBody("quizrush", 4, settings) << badSettings;
        settings.insert("rules", QJsonArray{QString(33, 'a')});
        QTest::newRow("long rule name") << roomBody("quizrush", 4, settings) << badSettings;
    }

    // A refused creation answers 400 with the reason and leaves Ana without a room.
    void roomsWithinTheGamesLimits()
    {
        QFETCH(QJsonObject, body);
        QFETCH(QString, message);
        ServerHarness h;
        auto ana = join(h, "Ana");
        const auto reply = h.post("rooms", body, ana.token);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.json().value("message").toString(), message);
        QCOMPARE(h.get("rooms/mine", ana.token).body, QByteArray(R"({"room":null})"));
    }

    // Settings belong to a game: what intrurush offers is accepted at creation and on a change,
    // and what it does not offer is refused without touching the settings in place.
    void settingsKeepTheGamesOwnChoices()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        const QJsonObject intru{{"rounds", 2}, {"seconds", 25}, {"theme", "cuisine"}, {"difficulty", "mixed"},
                                {"rules", QJsonArray{"aware"}}, {"mode", "chaos"}};
        const auto room = roomOf(h.post("rooms", roomBody("intrurush", 6, intru), ana.token));
        QCOMPARE(room.settings.mode, std::optional<QString>(QStringLiteral("chaos")));
        // Keys the app leaves out take the game's defaults.
        const auto patched = roomOf(h.patch(QStringLiteral("rooms/%1/settings").arg(room.code),
                                            {{"rounds", 3}, {"seconds", 40}}, ana.token));
        // The change replaces the settings rather than adding to them: the theme goes from cuisine
        // to all, the rule list is emptied, and the mode goes from chaos back to classic.
        QCOMPARE(patched.settings, (Wire::Settings{3, 40, "all", "mixed", QStringList(), "classic"}));
        const auto refused = h.patch(QStringLiteral("rooms/%1/settings").arg(room.code), quizSettings(), ana.token);
        QCOMPARE(refused.status, 400);
        QCOMPARE(roomOf(h.get("rooms/mine", ana.token)).settings, patched.settings);
    }

    // Fills a table of ten and checks that ids and names differ across people and bots together.
    void botsHaveTheirOwnIdsAndNames()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        const auto code = roomOf(h.post("rooms", roomBody("intrurush", 10, {{"rounds", 2}, {"seconds", 25}}), ana.token)).code;
        Wire::Room room;
        // Ana and eight bots take nine of the ten seats, which leaves just one for Nova.
        for (int i = 0; i < 8; ++i)
            room = roomOf(h.post(QStringLiteral("rooms/%1/bots").arg(code), {}, ana.token));
        // A newcomer named like a bot: the bot takes another name.
        auto nova = join(h, "Nova");
        // Read from Nova's own join reply, so a bot's change of name has to be part of that same
        // answer.
        room = roomOf(h.post(QStringLiteral("rooms/%1/join").arg(code), {}, nova.token));
        QCOMPARE(room.players.size(), 10);
        QStringList ids;
        QStringList names;
        for (const auto &p : room.players) {
            ids << p.userId;
            names << p.name.toLower();
        }
        QVERIFY(allDistinct(ids));
        QVERIFY2(allDistinct(names), qPrintable(names.join(',')));
        const auto full = h.post(QStringLiteral("rooms/%1/bots").arg(code), {}, ana.token);
        QCOMPARE(full.json().value("message").toString(), QStringLiteral("Ce salon est complet."));
    }

    // Watching the list is a yes or no: a second watch adds nothing, and one unwatch ends it.
    void watchingIsMembershipNotACount()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto dan = join(h, "Dan");
        dan.socket->socket.sendTextMessage(R"({"type":"rooms_watch"})");
        dan.socket->socket.sendTextMessage(R"({"type":"rooms_watch"})");
        QVERIFY(nextFrame(dan, "rooms", 0));
        QVERIFY(dan.socket->sync());
        QCOMPARE(framesOf(dan, "rooms").size(), 1);
        dan.socket->socket.sendTextMessage(R"({"type":"rooms_unwatch"})");
        // A private room is nobody's business but its members'.
        const auto privateRoom = roomOf(h.post("rooms", roomBody("quizrush", 4, quizSettings(), false), ana.token));
        QCOMPARE(h.post(QStringLiteral("rooms/%1/leave").arg(privateRoom.code), {}, ana.token).status, 200);
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);
        drain(dan);
        // The first list and the one drain asks for. The second is sent because it now holds Ana's
        // public room; a list the socket already has is not sent again.
        QCOMPARE(framesOf(dan, "rooms").size(), 2);
        QCOMPARE(framesOf(dan, "room").size(), 0);
    }

    // Ana blocks Bob, and her public room must then be missing from his list, pushed or fetched,
    // while Cyd sees it in both.
    void publicRoomsHideBlockedHosts()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto cyd = join(h, "Cyd");
        QCOMPARE(h.post("blocks", {{"userId", bob.id}}, ana.token).status, 200);
        bob.socket->socket.sendTextMessage(R"({"type":"rooms_watch"})");
        cyd.socket->socket.sendTextMessage(R"({"type":"rooms_watch"})");
        QVERIFY(nextFrame(bob, "rooms", 0));
        QVERIFY(nextFrame(cyd, "rooms", 0));
        QCOMPARE(h.post("rooms", roomBody(), ana.token).status, 200);

        // Cyd's new list is awaited first: once it is in, the server has handled the creation, and
        // Bob's silence means something.
        QCOMPARE(Wire::RoomListEvent::fromJson(*nextFrame(cyd, "rooms", 1)).rooms.size(), 1);
        // Bob's list is the empty one he has: nothing more is sent to him.
        QVERIFY(bob.socket->sync());
        QCOMPARE(framesOf(bob, "rooms").size(), 1);
        QCOMPARE(Wire::RoomListEvent::fromJson(framesOf(bob, "rooms").at(0)).rooms.size(), 0);
        QCOMPARE(Wire::Rooms::fromJson(h.get("rooms/public", bob.token).json()).rooms.size(), 0);
        QCOMPARE(Wire::Rooms::fromJson(h.get("rooms/public", cyd.token).json()).rooms.size(), 1);
    }

    // Ana queues first, Bob joins 3000 ms later, and Cyd comes and goes; when Ana's delay is over,
    // the two free seats go to bots. Each change in the queue is sent to those waiting, which the
    // frame numbers below count.
    void quickMatchFillsWithBotsOnTheClock()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto cyd = join(h, "Cyd");
        QCOMPARE(h.post("matchmaking", {{"gameId", "quizrush"}, {"players", 4}}, ana.token).status, 200);
        h.clock().advance(3000);
        QCOMPARE(h.post("matchmaking", {{"gameId", "quizrush"}, {"players", 4}}, bob.token).status, 200);
        QCOMPARE(h.post("matchmaking", {{"gameId", "quizrush"}, {"players", 4}}, cyd.token).status, 200);
        QCOMPARE(h.del("matchmaking", cyd.token).status, 200);

        // Ana's frames are 0 for her own entry, 1 for Bob's, 2 for Cyd's and 3 for Cyd leaving.
        // Bob came later and has the same event at index 2.
        const auto queued = startOf(*nextFrame(ana, "match", 3));
        QCOMPARE(queued.kind, QStringLiteral("queue"));
        QCOMPARE(seatIds(*queued.players), (QStringList{ana.id, bob.id}));
        QCOMPARE(startOf(*nextFrame(bob, "match", 2)), queued);

        // 3000 ms have passed since Ana queued, so this brings her wait to one millisecond short
        // of FillDelayMs.
        h.clock().advance(Matchmaker::FillDelayMs - 3001);
        drain(ana);
        QCOMPARE(framesOf(ana, "match").size(), 4);
        // Completes Ana's wait. Bob's is still 3000 ms short, so the delay runs from the first in
        // the queue.
        h.clock().advance(1);

        const auto start = startOf(*nextFrame(ana, "match", 4));
        QCOMPARE(startOf(*nextFrame(bob, "match", 3)), start);
        QCOMPARE(start.kind, QStringLiteral("start"));
        QCOMPARE(start.mode, std::optional<QString>(QStringLiteral("quick")));
        QCOMPARE(start.online, std::optional<bool>(true));
        QCOMPARE(start.gameId, std::optional<QString>(QStringLiteral("quizrush")));
        QCOMPARE(start.players->size(), 4);
        QCOMPARE(seatIds(*start.players).mid(0, 2), (QStringList{ana.id, bob.id}));
        QVERIFY(start.players->at(2).isBot && start.players->at(3).isBot);
        QVERIFY(allDistinct(seatIds(*start.players)));
        QVERIFY(allDistinct(seatNames(*start.players)));
        drain(cyd);
        QCOMPARE(startOf(framesOf(cyd, "match").last()).kind, QStringLiteral("queue"));
    }

    // A table with no seat left starts on the last join, without the clock moving.
    void fullTableStartsAtOnce()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        QCOMPARE(h.post("matchmaking", {{"gameId", "chessrush"}, {"players", 2}}, ana.token).status, 200);
        QCOMPARE(h.post("matchmaking", {{"gameId", "chessrush"}, {"players", 2}}, bob.token).status, 200);
        // Bob's index 0 is the queue frame for his own entry, sent even though he fills the table;
        // the start follows at 1.
        const auto start = startOf(*nextFrame(bob, "match", 1));
        QCOMPARE(start.kind, QStringLiteral("start"));
        QCOMPARE(seatIds(*start.players), (QStringList{ana.id, bob.id}));
        // No referee plays this game: each app plays it alone.
        QCOMPARE(start.online, std::optional<bool>(false));
        // Ana has one queue frame more, from when she waited alone, so her start is at index 2.
        // The shared id shows that both are in one match.
        QCOMPARE(startOf(*nextFrame(ana, "match", 2)).matchId, start.matchId);
        // Nothing is left to fill later.
        h.clock().advance(Matchmaker::FillDelayMs);
        drain(ana);
        // A fill still pending would fire with the clock's advance and add a fourth frame.
        QCOMPARE(framesOf(ana, "match").size(), 3);
    }

    // A queued player whom another match takes (the daily one, or their
    // room's) is seated in no quick match: the queue starts without them.
    void anotherMatchTakesAPlayerOutOfTheQueue_data()
    {
        // Selects which other match the test starts, and is also the mode that Bob's single start
        // event must carry.
        QTest::addColumn<QString>("mode");
        QTest::newRow("the daily match") << "daily";
        QTest::newRow("their room's match") << "room";
    }
    void anotherMatchTakesAPlayerOutOfTheQueue()
    {
        QFETCH(QString, mode);
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto cyd = join(h, "Cyd");
        const auto path = QStringLiteral("rooms/%1/").arg(roomOf(h.post("rooms", roomBody(), ana.token)).code);
        QCOMPARE(h.post(path + "join", {}, bob.token).status, 200);
        QCOMPARE(h.post(path + "ready", {{"ready", true}}, bob.token).status, 200);
        // Four seats for two people, so the queue does not start at once and the other match can
        // come first.
        const QJsonObject quick{{"gameId", "quizrush"}, {"players", 4}};
        QCOMPARE(h.post("matchmaking", quick, bob.token).status, 200);
        QCOMPARE(h.post("matchmaking", quick, cyd.token).status, 200);
        if (mode == u"daily")
            QCOMPARE(h.post("daily/start", {}, bob.token).status, 200);
        else
            QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        h.clock().advance(Matchmaker::FillDelayMs);
        drain(bob);
        drain(cyd);

        // Keeps the start events only, since queue frames share the "match" type and would spoil
        // the counts below.
        const auto startsOf = [](const Player &p) {
            QList<Wire::MatchEvent> starts;
            for (const auto &frame : framesOf(p, "match")) {
                if (startOf(frame).kind == u"start")
                    starts << startOf(frame);
            }
            return starts;
        };
        const auto bobs = startsOf(bob);
        QCOMPARE(bobs.size(), 1);
        QCOMPARE(bobs.first().mode, std::optional<QString>(mode));
        const auto cyds = startsOf(cyd);
        QCOMPARE(cyds.size(), 1);
        QCOMPARE(cyds.first().mode, std::optional<QString>(QStringLiteral("quick")));
        QVERIFY(!seatIds(*cyds.first().players).contains(bob.id));
    }

    void matchmakingRefusals_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("unknown game") << QJsonObject{{"gameId", "x"}, {"players", 2}} << 400;
        QTest::newRow("too many players") << QJsonObject{{"gameId", "chessrush"}, {"players", 3}} << 400;
        // 4294967300 is 2 to the power of 32 plus 4: cut down to 32 bits it would be 4, a count
        // the quiz accepts, so it has to be refused at its full size.
        QTest::newRow("huge count") << QJsonObject{{"gameId", "quizrush"}, {"players", 4294967300.0}} << 400;
        QTest::newRow("no count") << QJsonObject{{"gameId", "quizrush"}} << 400;
    }

    // A refusal must leave Ana out of the queue as well.
    void matchmakingRefusals()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        ServerHarness h;
        auto ana = join(h, "Ana");
        QCOMPARE(h.post("matchmaking", body, ana.token).status, status);
        // Had Ana been queued after all, the whole delay would by now have brought her a start;
        // the zero below rules out a queue frame too.
        h.clock().advance(Matchmaker::FillDelayMs);
        drain(ana);
        QCOMPARE(framesOf(ana, "match").size(), 0);
    }

    // The daily match needs neither room nor queue: one call starts it, with Ana in the first
    // seat.
    void dailyStartsAQuizOfFiveQuestions()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        QCOMPARE(h.post("daily/start", {}, ana.token).status, 200);
        const auto start = startOf(*nextFrame(ana, "match", 0));
        QCOMPARE(start.kind, QStringLiteral("start"));
        QCOMPARE(start.mode, std::optional<QString>(QStringLiteral("daily")));
        QCOMPARE(start.gameId, std::optional<QString>(QStringLiteral("quizrush")));
        QCOMPARE(start.online, std::optional<bool>(true));
        QCOMPARE(start.settings->rounds, 5);
        QCOMPARE(start.players->at(0).userId, ana.id);
        QVERIFY(allDistinct(seatNames(*start.players)));
        // Asked again while it runs, the daily start answers with that match.
        QCOMPARE(h.post("daily/start", {}, ana.token).status, 200);
        // The whole event is compared, match id included, so a second match with the same settings
        // would fail.
        QCOMPARE(startOf(*nextFrame(ana, "match", 1)), start);
    }
};

// Hands a new test object to the caller, who has to delete it, as it is given no parent.
QObject *makeRoomTests()
{
    return new RoomTests;
}

#include "tst_rooms.moc"
