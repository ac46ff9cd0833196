/*
 * Runs the app's games stores against a real server in the same process, over HTTP and WebSocket,
 * and checks that the two sides agree. Each test starts a harness, signs its accounts up, builds
 * an App for each person it follows, and waits until the server sees them online before acting.
 * What a store sends comes back as replies and socket frames, so most results are awaited while
 * the event loop runs. The server and each app have separate clocks, moved by hand. Where the
 * app's view would not be proof enough, the test looks at the server itself.
 */
#include "ServerHarness.h"
#include "accounts/ProgressStore.h"
#include "base/ServerContext.h"
#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "games/GamesStore.h"
#include "net/Api.h"
#include "net/Realtime.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "realtime/PassTime.h"
#include "realtime/RealtimeHub.h"
#include "wire/Account.h"
#include "wire/WireRoom.h"

#include <QTest>

#include <memory>
#include <vector>

using namespace velmorra;

namespace {

// One app's games store, signed in, with its own socket to the server.
struct App {
    // The order matters: C++ builds members as they are declared and destroys them in reverse. The
    // store is handed the ones above it, so it comes last and is the first to go.
    Defaults defaults;
    MemorySecureStore secrets;
    TestClock clock;
    SessionToken token;
    Api api;
    Realtime realtime;
    GamesStore store;

    // The address, the time and the session are set before load, so the store has all three when
    // it starts. Realtime is the only service it gets; the other two are null.
    App(ServerHarness &server, const QString &sessionToken, const Account &account)
        : token(secrets), api(defaults), realtime(defaults, token, clock),
          store(api, token, defaults, clock, GamesServices::of(&realtime, nullptr, nullptr))
    {
        defaults.setValue(ServerConfig::overrideKey, server.baseUrl().toString());
        // Copied once: moving the server's clock later leaves the app's where it was, and the
        // other way round.
        clock.setCurrentDateTime(server.clock().currentDateTime());
        token.save(sessionToken);
        store.load(account);
    }
};

// Kept apart from App, so that a person can have an account on the server with no app running.
struct SignedUp {
    QString token;
    Account account;
};

SignedUp signUp(ServerHarness &h, const QString &pseudo)
{
    SignedUp out;
    out.token = h.signUp(pseudo, pseudo.toLower() + QStringLiteral("@example.com"));
    out.account.id = h.get("me", out.token).json().value("account").toObject().value("id").toString();
    out.account.pseudo = pseudo;
    return out;
}

// The first person asks and the second accepts, under a path that names the one who asked. If the
// request is refused, the acceptance is not sent.
bool befriend(ServerHarness &h, const SignedUp &a, const SignedUp &b)
{
    return h.post("friends/requests", {{"userId", b.account.id}}, a.token).status == 200
           && h.post(QStringLiteral("friends/requests/%1/accept").arg(a.account.id), {}, b.token).status == 200;
}

// No value means the id is not in the ranking, which is not the same as being there with 0 points.
// Waiting for 0 therefore also waits for the ranking to be loaded.
std::optional<int> pointsOf(const QList<RankEntry> &ranking, const QString &id)
{
    for (const auto &entry : ranking) {
        if (entry.id == id)
            return entry.points;
    }
    return std::nullopt;
}

// Ids in seat order, so comparing two lists compares who sits where. Without a room the list is
// empty, so a test can wait on its size before the room arrives.
QStringList seats(const std::optional<GameRoom> &room)
{
    QStringList ids;
    if (room)
        for (const auto &player : room->players)
            ids << player.userID;
    return ids;
}

} // namespace

// Each test has its own server, declared before the apps and sockets that use it. It is thus
// destroyed after them, and they close while it is still there.
class StoresAgainstServerTests : public QObject {
    Q_OBJECT
private slots:
    void aFriendJoinsFromTheInvitationAndBothSeeTheSameSeats()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const auto zoeAccount = signUp(h, "Zoé");
        const auto bobAccount = signUp(h, "Bob");
        QCOMPARE(h.post("friends/requests", {{"userId", bobAccount.account.id}}, zoeAccount.token).status, 200);
        QCOMPARE(h.post(QStringLiteral("friends/requests/%1/accept").arg(zoeAccount.account.id), {}, bobAccount.token)
                     .status,
                 200);

        App zoe(h, zoeAccount.token, zoeAccount.account);
        App bob(h, bobAccount.token, bobAccount.account);
        const auto zoeId = zoeAccount.account.id;
        const auto bobId = bobAccount.account.id;
        QTRY_VERIFY(h.server().realtime().isOnline(zoeId.toLongLong()));
        QTRY_VERIFY(h.server().realtime().isOnline(bobId.toLongLong()));
        // The two became friends before the app was built, so the store has to learn it from the
        // server.
        QTRY_VERIFY(zoe.store.isFriend(bobId));

        const auto quiz = GameMode::named(QStringLiteral("quizrush"));
        zoe.store.createRoom(quiz, false, 4, quiz.defaultSettings());
        QTRY_VERIFY(zoe.store.currentRoom());
        const auto code = zoe.store.currentRoom()->code;
        zoe.store.inviteToRoom(bobId);

        // The invitation reaches Bob as a chat message, an offer and a notification.
        QTRY_VERIFY(bob.store.invite());
        QCOMPARE(bob.store.invite()->code, std::optional(code));
        QCOMPARE(bob.store.invite()->fromID, zoeId);
        QTRY_COMPARE(bob.store.unreadNotifications(), 2); // with the friend request
        QCOMPARE(bob.store.conversations().value(zoeId).size(), 1);
        QCOMPARE(bob.store.conversations().value(zoeId).first().kind(), ChatMessage::Kind::invite);

        // Bob joins with the code his own invitation carries, not with the one read from Zoé's
        // room.
        bob.store.joinInvite(bob.store.invite()->code);
        QTRY_COMPARE(seats(bob.store.currentRoom()).size(), 2);
        // Zoé's app sent nothing for this: the second seat has to reach it from the server.
        QTRY_COMPARE(seats(zoe.store.currentRoom()).size(), 2);
        QCOMPARE(seats(bob.store.currentRoom()), (QStringList{zoeId, bobId}));
        QCOMPARE(seats(zoe.store.currentRoom()), seats(bob.store.currentRoom()));
        QCOMPARE(bob.store.currentRoom()->code, code);
        // Taken up once the join's reply lands; the room's own frame may install the room first.
        QTRY_VERIFY(!bob.store.invite());
    }

    // A store whose socket a newer window of the same account took says so
    // to its screens, and opens it again when its person comes back.
    void aReplacedStoreComesBackWhenItsPersonDoes()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const auto ana = signUp(h, "Ana");
        App window(h, ana.token, ana.account);
        QTRY_VERIFY(h.server().realtime().isOnline(ana.account.id.toLongLong()));
        // The window holds the account's oldest socket. Opening as many as the limit allows on top
        // of it makes one too many, and the window's is the one given up.
        std::vector<std::unique_ptr<SocketClient>> newer;
        for (int i = 0; i < server::RealtimeHub::MaxSocketsPerAccount; ++i)
            newer.push_back(h.openSocket(ana.token));
        QTRY_VERIFY(window.store.isReplaced());
        // Even after the longest wait between two attempts no socket is opened: being replaced is
        // not handled like a lost connection.
        window.clock.advance(Realtime::maxBackoffMs);
        QVERIFY(!window.realtime.hasSocket());

        window.store.comeBack();
        QVERIFY(!window.store.isReplaced());
        // Coming back puts the account over the limit once more. The first of the newer sockets is
        // now the oldest, so it is the one replaced.
        QVERIFY(newer[0]->waitForDisconnect());
        QCOMPARE(newer[0]->socket.closeReason(), QStringLiteral("replaced"));
        QVERIFY(window.realtime.hasSocket());
    }

    // A match the server credits to one player reaches the friends ranking
    // of the other's app as it stands, without a reload by hand.
    void aFriendsCreditedMatchReachesTheFriendsRanking()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const auto zoeAccount = signUp(h, "Zoé");
        const auto bobAccount = signUp(h, "Bob");
        QVERIFY(befriend(h, zoeAccount, bobAccount));
        App zoe(h, zoeAccount.token, zoeAccount.account);
        App bob(h, bobAccount.token, bobAccount.account);
        const auto zoeId = zoeAccount.account.id;
        QTRY_VERIFY(h.server().realtime().isOnline(zoeId.toLongLong()));
        QTRY_VERIFY(h.server().realtime().isOnline(bobAccount.account.id.toLongLong()));
        // Bob's ranking must show Zoé at 0 before she plays, so that the points found at the end
        // cannot come from its first load.
        QTRY_COMPARE(pointsOf(bob.store.friendsRanking(), zoeId), std::optional(0));

        // Zoé's daily quiz, against bots, runs on the server's clock to its credit.
        QCOMPARE(h.post("daily/start", {}, zoeAccount.token).status, 200);
        const auto credited = [&h, &zoeId] { return h.server().context().progress.load(zoeId.toLongLong()).played > 0; };
        // At most 1000 steps of 500 ms, or 500 seconds on the server's clock. The short wait in
        // each step runs the event loop, so that requests and frames get through between two moves
        // of the clock.
        for (int step = 0; step < 1000 && !credited(); ++step) {
            h.clock().advance(500);
            QTest::qWait(1);
        }
        // The loop also ends when its steps run out, so the credit is checked again here.
        QVERIFY(credited());
        const auto points = h.server().context().progress.load(zoeId.toLongLong()).weeklyPoints;
        QVERIFY(points > 0);
        QTRY_COMPARE(pointsOf(bob.store.friendsRanking(), zoeId), std::optional(points));
    }

    // When the week turns, the app reads its own weekly points and both
    // rankings again: nobody keeps last week's points, the user included.
    void theTurnOfTheWeekClearsTheAppsOwnPointsAndBothRankings()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const auto zoeAccount = signUp(h, "Zoé");
        const auto bobAccount = signUp(h, "Bob");
        QVERIFY(befriend(h, zoeAccount, bobAccount));
        const auto zoeId = zoeAccount.account.id;
        const auto bobId = bobAccount.account.id;
        auto &progress = h.server().context().progress;
        // Written straight into the server's progress before the app is built, so that it starts
        // in a week that already has scores.
        for (const auto &[id, points] : {std::pair(zoeId, 120), std::pair(bobId, 80)}) {
            auto p = progress.load(id.toLongLong());
            p.weeklyPoints = points;
            progress.save(id.toLongLong(), p);
        }
        App zoe(h, zoeAccount.token, zoeAccount.account);
        QTRY_VERIFY(h.server().realtime().isOnline(zoeId.toLongLong()));
        zoe.store.reloadRanking();
        QTRY_COMPARE(pointsOf(zoe.store.worldRanking(), zoeId), std::optional(120));
        // The friends ranking lists the user under "you", the world ranking under the account's
        // id: the same 120 points are looked up in two ways.
        QTRY_COMPARE(pointsOf(zoe.store.friendsRanking(), QStringLiteral("you")), std::optional(120));
        QTRY_COMPARE(pointsOf(zoe.store.friendsRanking(), bobId), std::optional(80));

        // The harness's clock starts on Thursday 12 March 2026.
        const auto monday = QDateTime(QDate(2026, 3, 16), QTime(0, 0), Qt::LocalTime);
        // The span is counted from the clock's present time, so it ends exactly at Monday's
        // midnight. Only the server's clock is handed over: the app's own still stands on
        // Thursday, so the news of the turn has to come from the server.
        QVERIFY(passTimeOnSockets(h, h.clock().currentDateTime().msecsTo(monday), {zoe.realtime.findChild<QWebSocket *>()}));
        QTRY_COMPARE(zoe.store.progress().weeklyPoints, 0);
        QTRY_COMPARE(pointsOf(zoe.store.friendsRanking(), QStringLiteral("you")), std::optional(0));
        QTRY_COMPARE(pointsOf(zoe.store.friendsRanking(), bobId), std::optional(0));
        QTRY_COMPARE(pointsOf(zoe.store.worldRanking(), zoeId), std::optional(0));
        QTRY_COMPARE(pointsOf(zoe.store.worldRanking(), bobId), std::optional(0));
    }

    // A ready the server takes once the room's match has started changes
    // nothing there, and the app shows the seat as the server keeps it.
    void aReadyAfterTheStartLeavesTheSeatAsTheServerKeepsIt()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const auto zoeAccount = signUp(h, "Zoé");
        const auto bobAccount = signUp(h, "Bob");
        App zoe(h, zoeAccount.token, zoeAccount.account);
        App bob(h, bobAccount.token, bobAccount.account);
        QTRY_VERIFY(h.server().realtime().isOnline(zoeAccount.account.id.toLongLong()));
        QTRY_VERIFY(h.server().realtime().isOnline(bobAccount.account.id.toLongLong()));
        const auto quiz = GameMode::named(QStringLiteral("quizrush"));
        zoe.store.createRoom(quiz, false, 4, quiz.defaultSettings());
        QTRY_VERIFY(zoe.store.currentRoom());
        // The two are not friends: the room's code is enough to join.
        bob.store.join(zoe.store.currentRoom()->code);
        QTRY_COMPARE(seats(zoe.store.currentRoom()).size(), 2);
        QTRY_COMPARE(seats(bob.store.currentRoom()).size(), 2);

        bob.store.setReady(true);
        // Zoé made the room and sits first, so Bob is at 1. Both apps were seen with two seats,
        // which keeps the index in range.
        QTRY_VERIFY(zoe.store.currentRoom()->players.at(1).isReady);
        zoe.store.startRoomMatch();
        QTRY_VERIFY(bob.store.currentRoom()->isPlaying);
        const auto bobReady = [&bob] { return bob.store.currentRoom()->players.at(1).isReady; };
        bob.store.setReady(true);
        // No event has been handled since the call, so this is the app showing the seat ready
        // ahead of any reply. The server's answer then has to take it back.
        QVERIFY(bobReady());
        QTRY_VERIFY(!bobReady());
        // Leaves time for a late reply or frame that would turn the seat ready again.
        QTest::qWait(100);
        QVERIFY(!bobReady());
        // Asked over HTTP, apart from Bob's store, so that the app's view is held against the
        // server's own room.
        const auto kept = Wire::MaybeRoom::fromJson(h.get("rooms/mine", bobAccount.token).json()).room;
        QVERIFY(kept && !kept->players.at(1).isReady);
    }

    // The host picks the number of questions and removes a guest who is not
    // ready, then starts at once: the match starts with the questions picked
    // and without the guest removed.
    void theRoomMatchStartsWithWhatTheLobbyShowed()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const auto zoeAccount = signUp(h, "Zoé");
        const auto bobAccount = signUp(h, "Bob");
        const auto cydAccount = signUp(h, "Cyd");
        App zoe(h, zoeAccount.token, zoeAccount.account);
        App bob(h, bobAccount.token, bobAccount.account);
        App cyd(h, cydAccount.token, cydAccount.account);
        for (const auto *account : {&zoeAccount, &bobAccount, &cydAccount})
            QTRY_VERIFY(h.server().realtime().isOnline(account->account.id.toLongLong()));
        const auto quiz = GameMode::named(QStringLiteral("quizrush"));
        zoe.store.createRoom(quiz, false, 4, quiz.defaultSettings());
        QTRY_VERIFY(zoe.store.currentRoom());
        bob.store.join(zoe.store.currentRoom()->code);
        // Each join is awaited before the next, which fixes the seats: Bob at 1, Cyd at 2.
        QTRY_COMPARE(seats(zoe.store.currentRoom()).size(), 2);
        cyd.store.join(zoe.store.currentRoom()->code);
        QTRY_COMPARE(seats(zoe.store.currentRoom()).size(), 3);
        bob.store.setReady(true);
        QTRY_VERIFY(zoe.store.currentRoom()->players.at(1).isReady);
        // Were 12 the default, the check on rounds below would pass even with the change lost.
        QVERIFY(quiz.defaultSettings().rounds != 12);

        MatchSettings twelve = zoe.store.currentRoom()->settings;
        twelve.rounds = 12;
        // Nothing is awaited between these three calls. Should the start overtake the other two,
        // the match would have the default rounds, and Cyd, who never got ready, would still be in
        // the room.
        zoe.store.changeRoomSettings(twelve);
        zoe.store.kick(cydAccount.account.id);
        zoe.store.startRoomMatch();
        QTRY_VERIFY(zoe.store.roomMatch());
        QCOMPARE(zoe.store.roomMatch()->settings.rounds, 12);
        // The store calls its own user "Toi", so Zoé does not find her pseudo here.
        QCOMPARE(zoe.store.roomMatch()->players, (QStringList{"Toi", "Bob"}));
        QTRY_VERIFY(bob.store.roomMatch());
        QCOMPARE(bob.store.roomMatch()->matchID, zoe.store.roomMatch()->matchID);
        // Bob's match has arrived by now, so the start has already gone out to the room.
        QVERIFY(!cyd.store.roomMatch());
        QCOMPARE(zoe.store.toast(), std::nullopt);
    }
};

// This class gets a main of its own. The version without a GUI is enough: sockets and timers need
// only the core event loop.
QTEST_GUILESS_MAIN(StoresAgainstServerTests)
#include "tst_storesagainstserver.moc"
