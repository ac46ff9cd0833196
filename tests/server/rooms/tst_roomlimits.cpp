#include "GamesPlayers.h"
#include "rooms/RoomFanout.h"
#include "rooms/RoomLimits.h"
#include "wire/WireRoom.h"

#include <QTest>

using namespace velmorra;
using namespace velmorra::server;

namespace {

QString signUp(ServerHarness &h, const QString &pseudo)
{
    return h.signUp(pseudo, pseudo.toLower() + QStringLiteral("@example.com"));
}

std::optional<Wire::Room> roomOf(ServerHarness &h, const QString &token)
{
    return Wire::MaybeRoom::fromJson(h.get("rooms/mine", token).json()).room;
}

} // namespace

class RoomLimitTests : public QObject {
    Q_OBJECT
private slots:
    // Within the window every action goes through; the next one is refused in
    // French and changes nothing; once the window has slid, it goes through.
    void roomActionsAreRateLimited_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("limit");
        QTest::addColumn<qint64>("windowMs");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("creating") << "create" << RoomLimits::CreationsPerWindow << RoomLimits::CreationWindowMs
                                  << "tooManyRooms" << "Tu as ouvert trop de salons. Réessaie dans quelques minutes.";
        QTest::newRow("readying") << "ready" << RoomLimits::ActionsPerWindow << RoomLimits::ActionWindowMs
                                  << "tooManyActions" << "Tu vas trop vite. Attends un instant avant de recommencer.";
        QTest::newRow("joining") << "join" << RoomLimits::ActionsPerWindow << RoomLimits::ActionWindowMs
                                 << "tooManyActions" << "Tu vas trop vite. Attends un instant avant de recommencer.";
    }
    void roomActionsAreRateLimited()
    {
        QFETCH(QString, action);
        QFETCH(int, limit);
        QFETCH(qint64, windowMs);
        QFETCH(QString, code);
        QFETCH(QString, message);
        ServerHarness h;
        const auto ana = signUp(h, "Ana");
        const auto host = signUp(h, "Bob");
        const auto roomCode = Wire::RoomResponse::fromJson(h.post("rooms", roomBody(), host).json()).room.code;
        if (action == QLatin1String("ready"))
            QCOMPARE(h.post(QStringLiteral("rooms/%1/join").arg(roomCode), {}, ana).status, 200);
        int ready = 0;
        const auto act = [&] {
            if (action == QLatin1String("create"))
                return h.post("rooms", roomBody(), ana);
            if (action == QLatin1String("join"))
                return h.post(QStringLiteral("rooms/%1/join").arg(roomCode), {}, ana);
            return h.post(QStringLiteral("rooms/%1/ready").arg(roomCode), {{"ready", ++ready % 2 == 1}}, ana);
        };
        // The join above counts for the ready row.
        const int allowed = action == QLatin1String("ready") ? limit - 1 : limit;
        for (int i = 0; i < allowed; ++i)
            QCOMPARE(act().status, 200);
        const auto before = roomOf(h, ana);

        const auto refused = act();
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.json(), (QJsonObject{{"error", code}, {"message", message}}));
        QCOMPARE(roomOf(h, ana), before);

        // Leaving is never held back.
        if (action == QLatin1String("join")) {
            QCOMPARE(h.post(QStringLiteral("rooms/%1/leave").arg(roomCode), {}, ana).status, 200);
            QVERIFY(!roomOf(h, ana));
        }
        h.clock().advance(windowMs);
        QCOMPARE(act().status, 200);
    }

    void publicListIsBounded()
    {
        ServerHarness h;
        const auto viewer = signUp(h, "Zoe");
        for (int i = 0; i <= RoomFanout::MaxListedRooms; ++i)
            QCOMPARE(h.post("rooms", roomBody(), signUp(h, QStringLiteral("Hote%1").arg(i))).status, 200);
        const auto rooms = Wire::Rooms::fromJson(h.get("rooms/public", viewer).json()).rooms;
        QCOMPARE(rooms.size(), RoomFanout::MaxListedRooms);
    }
};

QObject *makeRoomLimitTests()
{
    return new RoomLimitTests;
}

#include "tst_roomlimits.moc"
