#include "GamesPlayers.h"
#include "Server.h"
#include "base/ServerContext.h"
#include "referees/Referees.h"
#include "realtime/RealtimeHub.h"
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

// What a seated person does about the match.
const QString leaves = QStringLiteral("leaves");
const QString offline = QStringLiteral("goes offline");
const QString offlineFirst = QStringLiteral("is offline before the start");
const QString playsOn = QStringLiteral("plays on");

void send(Player &p, const QJsonObject &frame)
{
    p.socket->socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    p.socket->sync();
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

        const QJsonObject cards{{"rounds", 1}, {"seconds", 20}, {"theme", "all"}, {"difficulty", "mixed"},
                                {"rules", QJsonArray()}, {"mode", "classic"}};
        const QJsonObject impostor{{"rounds", 1}, {"seconds", 15}, {"theme", "all"}, {"difficulty", "mixed"},
                                   {"rules", QJsonArray()}, {"mode", "classic"}};
        struct Game {
            QString name;
            QString id;
            QJsonObject settings;
        };
        for (const auto &game : {Game{"card game", "unorush", cards}, Game{"impostor", "intrurush", impostor},
                                 Game{"quiz", "quizrush", quizSettings(5)}}) {
            const auto row = [&game](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(game.name + ", " + what)) << game.id << game.settings;
            };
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
        // Two seats that only time out draw a card a turn and never play: on
        // some deals they hold the whole deck before a bot has played its
        // last card, and that round never ends. A fixed deal is one the bots
        // win.
        h.server().context().referees.seed(1);
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        // Who is present is read from the server's side of the sockets.
        QTRY_VERIFY(h.server().realtime().isOnline(ana.id.toLongLong())
                    && h.server().realtime().isOnline(bob.id.toLongLong()));
        const auto room = roomOf(h.post("rooms", roomBody(gameId, 4, settings), ana.token));
        const auto path = QStringLiteral("rooms/%1/").arg(room.code);
        QCOMPARE(h.post(path + "join", {}, bob.token).status, 200);
        QCOMPARE(h.post(path + "ready", {{"ready", true}}, bob.token).status, 200);
        for (int bots = 0; bots < 2; ++bots)
            QCOMPARE(h.post(path + "bots", {}, ana.token).status, 200);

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
        const auto played = [&](const Player &p) {
            return Wire::ProgressResponse::fromJson(h.get("me", p.token).json()).progress.played;
        };
        // Up to two hours of play, in steps, until the credits are in. A
        // match that must credit nobody gets the two hours whole.
        const int credits = anaPlayed + bobPlayed;
        for (int step = 0; step < 2 * 360; ++step) {
            h.clock().advance(10000);
            QTest::qWait(2);
            if (credits && played(ana) + played(bob) == credits)
                break;
        }
        QTRY_COMPARE(played(ana) + played(bob), credits);
        QCOMPARE(played(ana), anaPlayed);
        QCOMPARE(played(bob), bobPlayed);
    }
};

QObject *makeDesertedMatchTests()
{
    return new DesertedMatchTests;
}

#include "tst_desertedmatches.moc"
