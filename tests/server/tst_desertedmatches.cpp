/*
 * Checks that a refereed room match ends once no person is left in it, and that one departure
 * alone does not end it. Each data row picks a game, its settings and a way out: a leave frame or
 * a closed socket. The test opens a room for two people, adds bots, starts the match and follows
 * the room's state over HTTP. Match time passes by advancing the harness clock, while real waits
 * only let sockets deliver.
 */
#include "GamesPlayers.h"
#include "RealtimeHub.h"
#include "Server.h"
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

// Looks for a "match" frame whose event kind is "start" and gives up with nullopt after 150 rounds
// of 20 ms, about 3 seconds. Each round rescans from the first frame, so a start that came in
// before the call is found too. qWait runs the event loop, which socket frames need in order to
// arrive.
std::optional<QString> matchIdOf(Player &p)
{
    for (int i = 0; i < 150; ++i) {
        for (const auto &frame : std::as_const(p.socket->frames)) {
            const auto event = frame.value("event").toObject();
            if (frame.value("type").toString() == u"match" && event.value("kind").toString() == u"start")
                return event.value("matchId").toString();
        }
        QTest::qWait(20);
    }
    return std::nullopt;
}

void send(Player &p, const QJsonObject &frame)
{
    p.socket->socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    p.socket->sync();
}

} // namespace

class DesertedMatchTests : public QObject {
    Q_OBJECT
private slots:
    // A refereed room match whose people all left ends there: the room is
    // back in its lobby, nobody shows playing, nothing is credited.
    void aMatchEndsWhenItsLastPersonLeaves_data()
    {
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<bool>("closeSockets");

        const QJsonObject cards{{"rounds", 1}, {"seconds", 20}, {"theme", "all"}, {"difficulty", "mixed"},
                                {"rules", QJsonArray()}, {"mode", "classic"}};
        QTest::newRow("card game, both leave") << "unorush" << cards << false;
        QTest::newRow("card game, both go offline") << "unorush" << cards << true;
        QTest::newRow("quiz, both go offline") << "quizrush" << quizSettings(5) << true;
    }
    void aMatchEndsWhenItsLastPersonLeaves()
    {
        QFETCH(QString, gameId);
        QFETCH(QJsonObject, settings);
        QFETCH(bool, closeSockets);

        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        const auto room = roomOf(h.post("rooms", roomBody(gameId, 4, settings), ana.token));
        const auto path = QStringLiteral("rooms/%1/").arg(room.code);
        QCOMPARE(h.post(path + "join", {}, bob.token).status, 200);
        QCOMPARE(h.post(path + "bots", {}, ana.token).status, 200);
        QCOMPARE(h.post(path + "start", {}, ana.token).status, 200);
        const auto matchId = matchIdOf(ana);
        QVERIFY(matchId);
        QCOMPARE(roomOf(h.get("rooms/mine", bob.token)).state, QStringLiteral("playing"));

        const auto leave = [&](Player &p) {
            if (closeSockets) {
                const auto userId = p.id.toLongLong();
                p.socket->socket.close();
                // The hub notices a closed socket a little later, so the test waits for that
                // before it moves the clock.
                QTRY_VERIFY(!h.server().realtime().isOnline(userId));
            } else {
                send(p, {{"type", "uno_leave"}, {"matchId", *matchId}});
            }
        };
        leave(ana);
        // Ten seconds with Ana gone must change nothing while Bob is still there.
        h.clock().advance(10000);
        QCOMPARE(roomOf(h.get("rooms/mine", bob.token)).state, QStringLiteral("playing"));
        leave(bob);
        QTRY_COMPARE(roomOf(h.get("rooms/mine", bob.token)).state, QStringLiteral("lobby"));
        // The referee is gone: time passing credits nobody.
        h.clock().advance(600000);
        // The clock has jumped ten minutes; this short real wait lets late events land before the
        // counts are read as 0.
        QTest::qWait(50);
        for (const auto *p : {&ana, &bob})
            QCOMPARE(Wire::ProgressResponse::fromJson(h.get("me", p->token).json()).progress.played, 0);
    }
};

QObject *makeDesertedMatchTests()
{
    return new DesertedMatchTests;
}

#include "tst_desertedmatches.moc"
