#include "GamesPlayers.h"
#include "http/RawHttpClient.h"
#include "rooms/RoomFanout.h"
#include "rooms/RoomLimits.h"
#include "core/TestClock.h"
#include "http/Refusal.h"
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

// A join of the room with that code, from the loopback address `from`.
RawHttpClient::Response joinFrom(ServerHarness &h, const QHostAddress &from, const QString &code, const QString &token)
{
    RawHttpClient client(quint16(h.baseUrl().port()), from);
    client.send("POST /rooms/" + code.toLatin1() + "/join HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
                + token.toLatin1() + "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
    return client.next().value_or(RawHttpClient::Response{});
}

QString fourDigits(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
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

    // Wrong codes count per client address too, so that new accounts buy no
    // new guesses: past the address's fill within the window every code
    // tried from there goes unanswered, the right one too, while another
    // address is answered; once the window has slid, codes are answered again.
    void wrongCodesAreCountedPerAddress()
    {
        ServerHarness h;
        const auto host = signUp(h, "Ana");
        const auto code = Wire::RoomResponse::fromJson(
            h.post("rooms", roomBody("quizrush", 4, quizSettings(), false), host).json()).room.code;
        const QHostAddress guesser(QStringLiteral("127.0.0.2"));
        const QHostAddress neighbour(QStringLiteral("127.0.0.3"));
        const QJsonObject tooFast{{"error", "tooManyActions"},
                                  {"message", "Tu vas trop vite. Attends un instant avant de recommencer."}};

        // Three new accounts, each well within its own pace of actions.
        int tried = 0;
        for (int account = 0; account < 3; ++account) {
            const auto token = signUp(h, QStringLiteral("Devin%1").arg(account));
            for (int i = 0; i < 25; ++i, ++tried) {
                const auto wrong = fourDigits((code.toInt() + 1 + tried) % 10000);
                const auto reply = joinFrom(h, guesser, wrong, token);
                if (tried < RoomLimits::WrongCodesPerWindow) {
                    QCOMPARE(reply.status, 404);
                } else {
                    QCOMPARE(reply.status, 429);
                    QCOMPARE(reply.json(), tooFast);
                }
            }
        }
        const auto late = signUp(h, "Eve");
        QCOMPARE(joinFrom(h, guesser, code, late).status, 429);
        QVERIFY(!roomOf(h, late));
        const auto other = signUp(h, "Flo");
        QCOMPARE(joinFrom(h, neighbour, code, other).status, 200);

        h.clock().advance(RoomLimits::WrongCodeWindowMs);
        QCOMPARE(joinFrom(h, guesser, code, late).status, 200);
        QCOMPARE(roomOf(h, late)->code, code);
    }

    // An IPv6 client holds a whole /64 network: its addresses count as one
    // address, so that moving within it buys no new guesses; another network
    // is another client, and an IPv4 client seen through an IPv6 socket is
    // that IPv4 address.
    void wrongCodesOfOneIpv6NetworkAddUp_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("held");
        QTest::newRow("another address of the network") << "2001:db8:5:7:ffff:ffff:ffff:ffff" << true;
        QTest::newRow("the next network") << "2001:db8:5:8::1" << false;
        QTest::newRow("an IPv4 client") << "::ffff:192.0.2.1" << false;
    }
    void wrongCodesOfOneIpv6NetworkAddUp()
    {
        QFETCH(QString, last);
        QFETCH(bool, held);
        TestClock clock;
        RoomLimits limits(clock);
        for (int i = 0; i < RoomLimits::WrongCodesPerWindow; ++i) {
            const QHostAddress address(QStringLiteral("2001:db8:5:7::%1").arg(i + 1, 0, 16));
            limits.guessing(address);
            limits.wrongCode(address);
        }
        bool refused = false;
        try {
            limits.guessing(QHostAddress(last));
        } catch (const Refusal &) {
            refused = true;
        }
        QCOMPARE(refused, held);
    }

    // The wrong codes of an address are dropped when their window ends, though
    // the address never comes back; one that kept guessing is held until its
    // last guess leaves the window.
    void wrongCodesOfManyAddressesGoWithTheirWindow()
    {
        TestClock clock;
        RoomLimits limits(clock);
        const int addresses = 3000; // more than one step of the sweep
        for (int i = 0; i < addresses; ++i) {
            const QHostAddress address(quint32(0x0A000000 + i));
            limits.guessing(address);
            limits.wrongCode(address);
        }
        const QHostAddress stayer(QStringLiteral("192.0.2.1"));
        clock.advance(RoomLimits::WrongCodeWindowMs / 2);
        limits.wrongCode(stayer);
        QCOMPARE(limits.guessersHeld(), addresses + 1);

        clock.advance(RoomLimits::WrongCodeWindowMs / 2 - 1);
        QCOMPARE(limits.guessersHeld(), addresses + 1);
        clock.advance(1);
        QCOMPARE(limits.guessersHeld(), 1);
        clock.advance(RoomLimits::WrongCodeWindowMs / 2);
        QCOMPARE(limits.guessersHeld(), 0);
    }

    // Codes are tried only by joining: every other action on a room one is
    // not seated in is answered alike, whether a room holds the code or not.
    void outsidersLearnNothingOfACode_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("leave") << QByteArray("POST") << "leave" << QJsonObject();
        QTest::newRow("ready") << QByteArray("POST") << "ready" << QJsonObject{{"ready", true}};
        QTest::newRow("back") << QByteArray("POST") << "back" << QJsonObject();
        QTest::newRow("start") << QByteArray("POST") << "start" << QJsonObject();
        QTest::newRow("bots") << QByteArray("POST") << "bots" << QJsonObject();
        QTest::newRow("settings") << QByteArray("PATCH") << "settings" << quizSettings();
        QTest::newRow("kick") << QByteArray("POST") << "kick" << QJsonObject{{"userId", "1"}};
        QTest::newRow("invite") << QByteArray("POST") << "invite" << QJsonObject{{"userId", "1"}};
    }
    void outsidersLearnNothingOfACode()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        ServerHarness h;
        const auto host = signUp(h, "Ana");
        const auto outsider = signUp(h, "Bob");
        const auto code = Wire::RoomResponse::fromJson(
            h.post("rooms", roomBody("quizrush", 4, quizSettings(), false), host).json()).room.code;
        const auto path = [&](const QString &c) { return QStringLiteral("rooms/%1/%2").arg(c, action); };

        const auto held = h.send({method, path(code), body, {}, outsider, {}});
        const auto free = h.send({method, path(fourDigits((code.toInt() + 1) % 10000)), body, {}, outsider, {}});
        QCOMPARE(held.status, free.status);
        QCOMPARE(held.body, free.body);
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
