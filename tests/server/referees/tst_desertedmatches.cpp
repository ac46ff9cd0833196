#include "GamesPlayers.h"
#include "Server.h"
#include "base/ServerContext.h"
#include "referees/Referees.h"
#include "realtime/PassTime.h"
#include "realtime/RealtimeHub.h"
#include "referees/QuizReferee.h"
#include "rooms/Matchmaker.h"
#include "wire/WireAccount.h"
#include "wire/WireEvents.h"
#include "wire/WireRoom.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace velmorra;

namespace {

Wire::Room roomOf(const ServerHarness::Reply &reply)
{
    return Wire::Room::fromJson(reply.json().value("room"));
}

// The id of the match started after the `seen` first ones.
std::optional<QString> matchIdOf(Player &p, qsizetype seen = 0)
{
    for (int i = 0; i < 150; ++i) {
        qsizetype starts = 0;
        for (const auto &frame : std::as_const(p.socket->frames)) {
            const auto event = frame.value("event").toObject();
            if (frame.value("type").toString() == u"match" && event.value("kind").toString() == u"start"
                && starts++ == seen)
                return event.value("matchId").toString();
        }
        QTest::qWait(20);
    }
    return std::nullopt;
}

// How many events of match `matchId` reached `p` after its `from` first frames.
qsizetype eventsOf(const Player &p, const QString &matchId, qsizetype from)
{
    qsizetype count = 0;
    for (const auto &frame : p.socket->frames.mid(from)) {
        if (frame.value("type").toString() == u"match"
            && frame.value("event").toObject().value("matchId").toString() == matchId)
            ++count;
    }
    return count;
}

// Ana hosts a room of four that Bob joins, both online, two bots in the
// other seats.
struct TwoAndTwoBots {
    Player ana;
    Player bob;
    QString path; // the room's, "rooms/<code>/"
    bool ready = false;
};

TwoAndTwoBots seatTwoAndTwoBots(ServerHarness &h, const QString &gameId, const QJsonObject &settings)
{
    // Two seats that only time out draw a card a turn and never play: on
    // some deals they hold the whole deck before a bot has played its last
    // card, and that round never ends. A fixed deal is one the bots win.
    h.server().context().referees.seed(1);
    TwoAndTwoBots table{join(h, "Ana"), join(h, "Bob"), {}};
    // Who is present is read from the server's side of the sockets.
    if (!QTest::qWaitFor([&] {
            return h.server().realtime().isOnline(table.ana.id.toLongLong())
                && h.server().realtime().isOnline(table.bob.id.toLongLong());
        }))
        return table;
    const auto room = roomOf(h.post("rooms", roomBody(gameId, 4, settings), table.ana.token));
    table.path = QStringLiteral("rooms/%1/").arg(room.code);
    if (h.post(table.path + "join", {}, table.bob.token).status != 200)
        return table;
    for (int bots = 0; bots < 2; ++bots) {
        if (h.post(table.path + "bots", {}, table.ana.token).status != 200)
            return table;
    }
    table.ready = true;
    return table;
}

QJsonObject cardSettings()
{
    return {{"rounds", 1}, {"seconds", 20}, {"theme", "all"}, {"difficulty", "mixed"},
            {"rules", QJsonArray()}, {"mode", "classic"}};
}

QJsonObject impostorSettings()
{
    return {{"rounds", 1}, {"seconds", 15}, {"theme", "all"}, {"difficulty", "mixed"},
            {"rules", QJsonArray()}, {"mode", "classic"}};
}

// A game the server referees, as a test row names it and a room plays it.
struct RefereedGame {
    QString name;
    QString id;
    QJsonObject settings;

    // A row "<game>, <what>" that starts with the game's id and settings.
    QTestData &row(const char *what) const
    {
        return QTest::newRow(qPrintable(name + ", " + what)) << id << settings;
    }
};

QList<RefereedGame> refereedGames()
{
    return {{"card game", "unorush", cardSettings()},
            {"impostor", "intrurush", impostorSettings()},
            {"quiz", "quizrush", quizSettings(5)}};
}

int played(ServerHarness &h, const Player &p)
{
    return Wire::ProgressResponse::fromJson(h.get("me", p.token).json()).progress.played;
}

// What a seated person does about the match.
const QString leaves = QStringLiteral("leaves");
const QString offline = QStringLiteral("goes offline");
const QString offlineFirst = QStringLiteral("is offline before the start");
const QString playsOn = QStringLiteral("plays on");
// How a person seated gets out of a room's match.
const QString comesBack = QStringLiteral("back");
const QString leavesRoom = QStringLiteral("leave");

// Bob readies and Ana starts the room's match: its id, once Ana has it.
std::optional<QString> startRoomMatch(ServerHarness &h, TwoAndTwoBots &table)
{
    if (h.post(table.path + "ready", {{"ready", true}}, table.bob.token).status != 200
        || h.post(table.path + "start", {}, table.ana.token).status != 200)
        return std::nullopt;
    return matchIdOf(table.ana);
}

const QJsonObject quickQuiz{{"gameId", "quizrush"}, {"players", 2}};
const QJsonObject quickCard{{"gameId", "unorush"}, {"players", 2}};

void send(Player &p, const QJsonObject &frame)
{
    p.socket->socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    p.socket->sync();
}

// The start frames that reached `p`, in order, once `count` of them are in
// or the wait is over: the caller compares how many came.
QList<Wire::MatchEvent> startsOf(const Player &p, qsizetype count)
{
    QList<Wire::MatchEvent> starts;
    static_cast<void>(QTest::qWaitFor([&] {
        starts.clear();
        for (const auto &frame : std::as_const(p.socket->frames)) {
            if (frame.value("type").toString() == u"match"
                && frame.value("event").toObject().value("kind").toString() == u"start")
                starts << Wire::MatchEnvelope::fromJson(frame).event;
        }
        return starts.size() >= count;
    }));
    return starts;
}

} // namespace

class DesertedMatchTests : public QObject {
    Q_OBJECT
private slots:
    // A person is present in a refereed room match while they have a socket
    // and have not left it. A match with nobody present ends there, whether
    // its last person left, went offline or was offline at its start: the
    // room is back in its lobby and nothing is credited. A match someone
    // plays on ends as usual, credited to all but those who left it.
    void aMatchEndsWhenNobodyIsPresent_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<QString>("anaDoes");
        QTest::addColumn<QString>("bobDoes");
        QTest::addColumn<bool>("deserted");
        QTest::addColumn<int>("anaPlayed");
        QTest::addColumn<int>("bobPlayed");

        for (const auto &game : refereedGames()) {
            const auto row = [&game](const char *what) -> QTestData & { return game.row(what); };
            // The quiz app sends nothing when its person quits: there, being present is having a socket.
            if (game.id != u"quizrush") {
                row("both leave") << leaves << leaves << true << 0 << 0;
                row("one goes offline, then the other leaves") << offline << leaves << true << 0 << 0;
                row("one leaves, the other plays on") << leaves << playsOn << false << 0 << 1;
            }
            row("both go offline") << offline << offline << true << 0 << 0;
            row("both offline at the start") << offlineFirst << offlineFirst << true << 0 << 0;
            row("one goes offline, the other plays on") << offline << playsOn << false << 1 << 1;
        }
    }
    void aMatchEndsWhenNobodyIsPresent()
    {
        QFETCH(QString, gameId);
        QFETCH(QJsonObject, settings);
        QFETCH(QString, anaDoes);
        QFETCH(QString, bobDoes);
        QFETCH(bool, deserted);
        QFETCH(int, anaPlayed);
        QFETCH(int, bobPlayed);

        ServerHarness h;
        auto table = seatTwoAndTwoBots(h, gameId, settings);
        QVERIFY(table.ready);
        auto &[ana, bob, path, ready] = table;
        QCOMPARE(h.post(path + "ready", {{"ready", true}}, bob.token).status, 200);

        const auto goOffline = [&](Player &p) {
            const auto userId = p.id.toLongLong();
            p.socket->socket.close();
            QTRY_VERIFY(!h.server().realtime().isOnline(userId));
        };
        std::optional<QString> matchId;
        const auto act = [&](Player &p, const QString &action) {
            if (action == offline)
                goOffline(p);
            else if (action == leaves)
                send(p, {{"type", gameId == u"unorush" ? "uno_leave" : "intru_leave"}, {"matchId", *matchId}});
        };
        const auto state = [&] { return roomOf(h.get("rooms/mine", bob.token)).state; };

        if (anaDoes == offlineFirst) {
            goOffline(ana);
            goOffline(bob);
            QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        } else {
            QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
            matchId = matchIdOf(ana);
            QVERIFY(matchId);
            QCOMPARE(state(), QStringLiteral("playing"));
            act(ana, anaDoes);
            h.clock().advance(10000);
            QCOMPARE(state(), QStringLiteral("playing"));
            act(bob, bobDoes);
        }
        QTRY_COMPARE(state(), deserted ? QStringLiteral("lobby") : QStringLiteral("playing"));
        const auto played = [&h](const Player &p) { return ::played(h, p); };
        // Up to two hours of play, in steps, until the credits are in. A
        // match that must credit nobody gets the two hours whole.
        const int credits = anaPlayed + bobPlayed;
        for (int step = 0; step < 2 * 360; ++step) {
            QVERIFY(passTime(h, 10000, {ana.socket.get(), bob.socket.get()}));
            if (credits && played(ana) + played(bob) == credits)
                break;
        }
        QTRY_COMPARE(played(ana) + played(bob), credits);
        QCOMPARE(played(ana), anaPlayed);
        QCOMPARE(played(bob), bobPlayed);
    }

    // Once every person seated has come back from a room's match or left the
    // room, that match ends there as a deserted one does: its timers running
    // out later send nothing and credit nobody, and the next match started in
    // the room plays to its end on its own.
    void aMatchEveryoneIsOutOfEndsThere_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<QString>("bobDoes");
        QTest::addColumn<QString>("anaDoes");
        for (const auto &game : refereedGames()) {
            const auto row = [&game](const char *what) -> QTestData & { return game.row(what); };
            row("everyone comes back") << comesBack << comesBack;
            row("the guest comes back, the host leaves the room") << comesBack << leavesRoom;
            row("everyone leaves the room") << leavesRoom << leavesRoom;
        }
    }
    void aMatchEveryoneIsOutOfEndsThere()
    {
        QFETCH(QString, gameId);
        QFETCH(QJsonObject, settings);
        QFETCH(QString, bobDoes);
        QFETCH(QString, anaDoes);

        ServerHarness h;
        auto table = seatTwoAndTwoBots(h, gameId, settings);
        QVERIFY(table.ready);
        auto &[ana, bob, path, ready] = table;
        const auto state = [&](const Player &p) { return roomOf(h.get("rooms/mine", p.token)).state; };

        QCOMPARE(h.post(path + "ready", {{"ready", true}}, bob.token).status, 200);
        QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        const auto first = matchIdOf(ana);
        QVERIFY(first);
        // Under way: the first question or deal is out, its timers set.
        h.clock().advance(10000);
        QVERIFY(bob.socket->sync());
        QVERIFY(eventsOf(bob, *first, 0) > 1);
        QCOMPARE(h.post(path + bobDoes, {}, bob.token).status, 200);
        QCOMPARE(state(ana), QStringLiteral("playing"));
        QCOMPARE(h.post(path + anaDoes, {}, ana.token).status, 200);
        QVERIFY(ana.socket->sync() && bob.socket->sync());
        const auto anaSeen = ana.socket->frames.size();
        const auto bobSeen = bob.socket->frames.size();

        // Those still seated, the host first, play the next match, a bot in
        // the seat of one who left.
        QList<Player *> seated;
        if (anaDoes == comesBack)
            seated << &ana;
        if (bobDoes == comesBack)
            seated << &bob;
        std::optional<QString> second;
        if (!seated.isEmpty()) {
            QCOMPARE(state(*seated.first()), QStringLiteral("lobby"));
            for (auto seats = seated.size() + 2; seats < 4; ++seats)
                QCOMPARE(h.post(path + "bots", {}, seated.first()->token).status, 200);
            for (const auto *guest : seated.mid(1))
                QCOMPARE(h.post(path + "ready", {{"ready", true}}, guest->token).status, 200);
            QCOMPARE(h.post(path + "start", {}, seated.first()->token).status, 200);
            second = matchIdOf(*seated.first(), 1);
            QVERIFY(second);
        }
        // Up to two hours of play, in steps, until the second match is over.
        for (int step = 0; step < 2 * 360 && (!second || state(*seated.first()) == u"playing"); ++step)
            QVERIFY(passTime(h, 10000, {ana.socket.get(), bob.socket.get()}));
        QVERIFY(ana.socket->sync() && bob.socket->sync());
        QCOMPARE(eventsOf(ana, *first, anaSeen), 0);
        QCOMPARE(eventsOf(bob, *first, bobSeen), 0);
        if (second) {
            QCOMPARE(state(*seated.first()), QStringLiteral("lobby"));
            QVERIFY(eventsOf(*seated.first(), *second, 0) > 1);
        }
        QCOMPARE(played(h, ana), anaDoes == comesBack ? 1 : 0);
        QCOMPARE(played(h, bob), bobDoes == comesBack ? 1 : 0);
    }

    // A person plays one refereed match at a time. While one runs, the daily
    // start answers with it (its start sent again, nothing new started), a
    // quick match is refused, and so is the start of a room they sit in;
    // once they are out of it, each starts a new match. The app says nothing
    // when its person quits a quiz outside a room: any other start of theirs
    // takes them out of such a quiz, and only the daily start answers with
    // the daily quiz.
    void oneRefereedMatchAtATime_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("held");
        const auto row = [](const char *running, const char *route, bool held) {
            QTest::addRow("%s, then %s", running, route)
                << QString::fromLatin1(running) << QString::fromLatin1(route) << held;
        };
        row("room quiz", "daily/start", true);
        row("room quiz", "matchmaking", true);
        row("quick card match", "daily/start", true);
        row("quick card match", "matchmaking", true);
        row("quick card match", "the room's start", true);
        row("daily quiz", "daily/start", true);
        row("daily quiz", "matchmaking", false);
        row("daily quiz", "the room's start", false);
        row("quick quiz", "daily/start", false);
        row("quick quiz", "matchmaking", false);
        row("quick quiz", "the room's start", false);
    }
    void oneRefereedMatchAtATime()
    {
        QFETCH(QString, running);
        QFETCH(QString, route);
        QFETCH(bool, held);
        ServerHarness h;
        auto table = seatTwoAndTwoBots(h, "quizrush", quizSettings(5));
        QVERIFY(table.ready);
        auto &[ana, bob, path, ready] = table;
        if (running == u"room quiz") {
            QCOMPARE(h.post(path + "ready", {{"ready", true}}, bob.token).status, 200);
            QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        } else if (running == u"daily quiz") {
            QCOMPARE(h.post("daily/start", {}, bob.token).status, 200);
        } else {
            QCOMPARE(h.post("matchmaking", running == u"quick quiz" ? quickQuiz : quickCard, bob.token).status, 200);
            h.clock().advance(server::Matchmaker::FillDelayMs);
        }
        const auto first = startsOf(bob, 1);
        QCOMPARE(first.size(), 1);
        const auto startAgain = [&] {
            if (route == u"the room's start") {
                h.post(path + "ready", {{"ready", true}}, bob.token);
                return h.post(path + "start", {}, ana.token);
            }
            return route == u"matchmaking" ? h.post("matchmaking", quickQuiz, bob.token)
                                           : h.post("daily/start", {}, bob.token);
        };
        const auto &referees = h.server().context().referees;

        const auto reply = startAgain();
        h.clock().advance(server::Matchmaker::FillDelayMs);
        QVERIFY(bob.socket->sync());
        const auto starts = startsOf(bob, 0);
        if (!held) {
            QCOMPARE(reply.status, 200);
            QCOMPARE(starts.size(), 2);
            QVERIFY(starts.last().matchId != first.first().matchId);
            QCOMPARE(referees.runningFor(bob.id.toLongLong())->matchId, starts.last().matchId);
            return;
        }
        if (route == u"matchmaking") {
            QCOMPARE(reply.status, 409);
            QCOMPARE(reply.json(), (QJsonObject{{"error", "matchRunning"},
                                                {"message", "Tu as déjà une partie en cours."}}));
            QCOMPARE(starts.size(), 1);
        } else if (route == u"the room's start") {
            QCOMPARE(reply.status, 409);
            QCOMPARE(reply.json(), (QJsonObject{{"error", "matchRunning"},
                                                {"message", "Un joueur du salon a déjà une partie en cours."}}));
            QCOMPARE(starts.size(), 1);
            QCOMPARE(roomOf(h.get("rooms/mine", ana.token)).state, QStringLiteral("lobby"));
        } else {
            QCOMPARE(reply.status, 200);
            QCOMPARE(starts.size(), 2);
            QCOMPARE(starts.last(), starts.first());
        }
        QCOMPARE(referees.runningFor(bob.id.toLongLong())->matchId, first.first().matchId);

        // Bob leaves the card match; a quiz runs out with nobody answering.
        if (running == u"quick card match") {
            send(bob, {{"type", "uno_leave"}, {"matchId", *first.first().matchId}});
        } else {
            const auto quiz = *first.first().settings;
            QVERIFY(passTime(h,
                             server::QuizReferee::LaunchDelayMs
                                 + quiz.rounds * (quiz.seconds * 1000 + server::QuizReferee::RevealPauseMs),
                             {ana.socket.get(), bob.socket.get()}));
        }
        QCOMPARE(startAgain().status, 200);
        h.clock().advance(server::Matchmaker::FillDelayMs);
        const auto next = startsOf(bob, starts.size() + 1);
        QCOMPARE(next.size(), starts.size() + 1);
        QVERIFY(next.last().matchId != first.first().matchId);
    }

    // One who left a refereed match, or whose match was abandoned by its
    // room or deserted, may start another at once.
    void aPlayerOutOfTheirMatchMayStartAnother_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<QString>("everyone");
        for (const auto &game : refereedGames()) {
            const auto row = [&game](const char *what) -> QTestData & { return game.row(what); };
            if (game.id != u"quizrush")
                row("everyone leaves the match") << leaves;
            row("everyone comes back to the lobby") << comesBack;
            row("everyone goes offline") << offline;
        }
    }
    void aPlayerOutOfTheirMatchMayStartAnother()
    {
        QFETCH(QString, gameId);
        QFETCH(QJsonObject, settings);
        QFETCH(QString, everyone);
        ServerHarness h;
        auto table = seatTwoAndTwoBots(h, gameId, settings);
        QVERIFY(table.ready);
        auto &[ana, bob, path, ready] = table;
        const auto matchId = startRoomMatch(h, table);
        QVERIFY(matchId);
        QCOMPARE(h.post("matchmaking", quickQuiz, bob.token).status, 409);

        for (auto *p : {&bob, &ana}) {
            if (everyone == leaves) {
                send(*p, {{"type", gameId == u"unorush" ? "uno_leave" : "intru_leave"}, {"matchId", *matchId}});
            } else if (everyone == comesBack) {
                QCOMPARE(h.post(path + "back", {}, p->token).status, 200);
            } else {
                p->socket->socket.close();
                QTRY_VERIFY(!h.server().realtime().isOnline(p->id.toLongLong()));
            }
        }
        if (everyone == offline) {
            bob.socket = h.openSocket(bob.token);
            QVERIFY(bob.socket->waitForFrame("hello"));
        }
        const auto seen = startsOf(bob, 0).size();
        QCOMPARE(h.post("matchmaking", quickQuiz, bob.token).status, 200);
        h.clock().advance(server::Matchmaker::FillDelayMs);
        const auto starts = startsOf(bob, seen + 1);
        QCOMPARE(starts.size(), seen + 1);
        QVERIFY(starts.last().matchId != matchId);
    }

    // One who comes back from their room's match, or leaves the room, is
    // out of that match while the others play on, and may start another.
    void oneOutOfTheirRoomsMatchMayStartAnother_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<QString>("bobDoes");
        for (const auto &game : refereedGames()) {
            game.row("comes back to the lobby") << comesBack;
            game.row("leaves the room") << leavesRoom;
        }
    }
    void oneOutOfTheirRoomsMatchMayStartAnother()
    {
        QFETCH(QString, gameId);
        QFETCH(QJsonObject, settings);
        QFETCH(QString, bobDoes);
        ServerHarness h;
        auto table = seatTwoAndTwoBots(h, gameId, settings);
        QVERIFY(table.ready);
        auto &[ana, bob, path, ready] = table;
        QVERIFY(startRoomMatch(h, table));
        QCOMPARE(h.post(path + bobDoes, {}, bob.token).status, 200);
        QCOMPARE(roomOf(h.get("rooms/mine", ana.token)).state, QStringLiteral("playing"));

        const auto seen = startsOf(bob, 0).size();
        QCOMPARE(h.post("matchmaking", quickQuiz, bob.token).status, 200);
        h.clock().advance(server::Matchmaker::FillDelayMs);
        const auto starts = startsOf(bob, seen + 1);
        QCOMPARE(starts.size(), seen + 1);
        QCOMPARE(starts.last().mode, std::optional<QString>(QStringLiteral("quick")));
    }

    // One who left a match sends nothing more to its table: their reactions
    // reach nobody, while those of one still playing go round.
    void aLeaverSendsNoReactions_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("card game") << "unorush" << cardSettings() << "uno_";
        QTest::newRow("impostor") << "intrurush" << impostorSettings() << "intru_";
    }
    void aLeaverSendsNoReactions()
    {
        QFETCH(QString, gameId);
        QFETCH(QJsonObject, settings);
        QFETCH(QString, prefix);
        ServerHarness h;
        auto table = seatTwoAndTwoBots(h, gameId, settings);
        QVERIFY(table.ready);
        auto &[ana, bob, path, ready] = table;
        const auto matchId = startRoomMatch(h, table);
        QVERIFY(matchId);
        // The seats of the reactions that reached Ana, in order.
        const auto reactionsTo = [](const Player &p) {
            QList<int> from;
            for (const auto &frame : std::as_const(p.socket->frames)) {
                const auto event = frame.value("event").toObject();
                if (frame.value("type").toString() == u"match" && event.value("kind").toString() == u"reaction")
                    from << event.value("from").toInt();
            }
            return from;
        };
        const auto react = [&](Player &p) {
            send(p, {{"type", prefix + "react"}, {"matchId", *matchId}, {"reaction", "laugh"}});
        };
        react(bob);
        QTRY_COMPARE(reactionsTo(ana), (QList<int>{1}));

        send(bob, {{"type", prefix + "leave"}, {"matchId", *matchId}});
        react(bob);
        react(ana);
        QTRY_VERIFY(reactionsTo(ana).size() >= 2);
        QVERIFY(ana.socket->sync());
        QCOMPARE(reactionsTo(ana), (QList<int>{1, 0}));
    }
};

QObject *makeDesertedMatchTests()
{
    return new DesertedMatchTests;
}

#include "tst_desertedmatches.moc"
