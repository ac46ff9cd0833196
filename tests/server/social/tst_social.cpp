/*
 * Exercises the social side of a running server over HTTP and sockets: friends, requests, blocks,
 * privacy, presence, feed, ranking and the snapshot of GET social that gathers much of it. Each
 * test signs up its players, acts through the same endpoints an app would use, then reads the
 * result from the side of everyone concerned. A few tests reach into the server itself, to set
 * progress, count database statements or ask the block hooks. Time comes from the harness clock,
 * so dates can be compared exactly. Frames already received stay in a socket, so tests clear them
 * or open the socket late before waiting for a new one.
 */
#include "ServerHarness.h"
#include "realtime/PassTime.h"
#include "accounts/ProgressStore.h"
#include "base/Database.h"
#include "base/ServerContext.h"
#include "realtime/Presence.h"
#include "realtime/RealtimeHub.h"
#include "wire/WireAccount.h"
#include "wire/WireEvents.h"
#include "wire/WireSocial.h"

#include <QJsonArray>
#include <QTest>

#include <functional>
#include <map>

namespace Wire = velmorra::Wire;
using velmorra::server::ProgressStore;

namespace {

// Holds the id as the text that JSON carries, which paths and bodies take as it is. Calls made
// straight on the server need id.toLongLong(). There is no socket here: tests open one when they
// need the player on line.
struct Player {
    QString token;
    QString id;
};

// Derives the sign-up address from the lower-cased pseudo, so different pseudos in a test give
// different accounts.
Player signUp(ServerHarness &h, const QString &pseudo)
{
    Player p;
    p.token = h.signUp(pseudo, pseudo.toLower() + QStringLiteral("@example.com"));
    // Signing up gives the token alone, so the id is read back from GET me.
    p.id = h.get(QStringLiteral("me"), p.token).json().value("account").toObject().value("id").toString();
    return p;
}

// The snapshot as the app reads it; a reply its strict decoder refuses fails the test.
Wire::Social snapshot(ServerHarness &h, const Player &p)
{
    const auto reply = h.get(QStringLiteral("social"), p.token);
    // The reply is logged before decoding, so a refusal shows its status and body and not merely a
    // snapshot that could not be read.
    if (reply.status != 200)
        qWarning() << "GET social:" << reply.status << reply.body;
    return Wire::Social::fromJson(reply.json());
}

// Keeps the order of the snapshot, so comparisons check the order of friends too.
QStringList friendIds(const Wire::Social &social)
{
    QStringList ids;
    for (const auto &f : social.friends)
        ids << f.id;
    return ids;
}

QStringList searchIds(ServerHarness &h, const Player &p, const QString &query)
{
    // Percent-encoding lets "@", spaces and accents through the query: "@ " travels as %40%20.
    const auto reply = h.get(QStringLiteral("users/search?q=") + QString::fromUtf8(QUrl::toPercentEncoding(query)), p.token);
    QStringList ids;
    for (const auto &result : Wire::Search::fromJson(reply.json()).results)
        ids << result.id;
    return ids;
}

// `a` asks and `b` accepts, the accept path naming the one who asked. Returns 200 when both steps
// succeed and 0 otherwise, so callers check one value. `b` must be taking requests; the setting of
// `a` does not matter, as privacySwitchesAreEnforced shows.
int befriend(ServerHarness &h, const Player &a, const Player &b)
{
    const auto sent = h.post(QStringLiteral("friends/requests"), {{"userId", b.id}}, a.token).status;
    const auto accepted = h.post(QStringLiteral("friends/requests/%1/accept").arg(a.id), {}, b.token).status;
    return sent == 200 && accepted == 200 ? 200 : 0;
}

Wire::PrivacyBody settings(ServerHarness &h, const Player &p)
{
    return Wire::PrivacyResponse::fromJson(h.get(QStringLiteral("me/settings"), p.token).json()).settings;
}

// Leaves readReceipts out on purpose: the server then keeps the stored value. The other six
// switches must all be sent, or the body is refused.
QJsonObject settingsBody(bool searchable, bool acceptRequests, bool showOnline)
{
    return {{"searchable", searchable}, {"acceptRequests", acceptRequests}, {"showOnline", showOnline},
            {"notifyInvites", true},    {"notifyMessages", true},         {"notifyFriends", true}};
}

// Was on line a moment and left: offline, with when that was (invalid if
// the server did not see the socket close).
QDateTime seenAndGone(ServerHarness &h, const Player &p)
{
    auto socket = h.openSocket(p.token);
    // Moves the clock between coming and leaving, so the last-seen date differs from the moment
    // the socket opened and from the time of earlier set-up.
    h.clock().advance(5000);
    const auto seen = h.clock().currentDateTime();
    socket->socket.close();
    // Closing the socket here does not mean the server has noticed, so the wait asks the server
    // itself, for up to 3 seconds.
    const auto gone = [&] { return !h.server().realtime().isOnline(p.id.toLongLong()); };
    return QTest::qWaitFor(gone, 3000) ? seen : QDateTime();
}

// Returns the id of the new message, which react needs, or an empty string if the reply carries no
// message.
QString sendText(ServerHarness &h, const Player &from, const Player &to, const QString &text)
{
    return h.post("messages/" + to.id, {{"kind", "text"}, {"text", text}}, from.token)
        .json().value("message").toObject().value("id").toString();
}

int react(ServerHarness &h, const Player &p, const QString &messageId, const QString &emoji)
{
    return h.post(QStringLiteral("messages/%1/reaction").arg(messageId), {{"emoji", emoji}}, p.token).status;
}

// Something stored that no snapshot or ranking shows: the next read of each
// is made anew.
void somethingElseChanges(ServerHarness &h, const Player &p)
{
    QCOMPARE(h.patch(QStringLiteral("me/progress"), {{"stakeWaitlist", true}}, p.token).status, 200);
}

// The statements one GET social of the player runs when it is made anew,
// caches of settings and blocks already filled by an earlier one.
qint64 statementsOfOneSnapshot(ServerHarness &h, const Player &p)
{
    // The first read fills the lasting caches, the change makes the kept snapshot out of date, and
    // the second read is the one counted. The result includes whatever the request itself costs,
    // so compare it with another result and not with a fixed number.
    snapshot(h, p);
    somethingElseChanges(h, p);
    auto &db = h.server().context().db;
    const auto before = db.statementsRun();
    snapshot(h, p);
    return db.statementsRun() - before;
}

qint64 statementsOfOneRead(ServerHarness &h, const QString &path, const Player &p)
{
    auto &db = h.server().context().db;
    const auto before = db.statementsRun();
    const auto status = h.get(path, p.token).status;
    // No real count is negative, so -1 marks a refused read and cannot pass for a cheap one.
    return status == 200 ? db.statementsRun() - before : -1;
}

} // namespace

// Every test, and every row of a table, starts a server of its own, so ids, settings and limits
// begin afresh each time.
class SocialTests : public QObject {
    Q_OBJECT
private slots:
    // Everything a snapshot shows of friends and conversations: presence
    // (with or without a last-seen date), level and points, the latest
    // message of each exchange with its reactions; a blocked player and his
    // conversation are left out.
    void snapshotShowsFriendsAndConversationsWhole()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const auto zoe = signUp(h, "Zoé");
        const auto ana = signUp(h, "Ana");
        const auto bob = signUp(h, "Bob");
        const auto cyd = signUp(h, "Cyd");
        const auto dan = signUp(h, "Dan");
        const auto eve = signUp(h, "Eve");
        // All five become friends first. Dan and Eve leave the list later, one by unfriending and
        // one by a block, to show how their conversations fare.
        for (const auto *p : {&ana, &bob, &cyd, &dan, &eve})
            QCOMPARE(befriend(h, zoe, *p), 200);
        auto &progress = h.server().context().progress;
        auto anaProgress = progress.load(ana.id.toLongLong());
        // 1200 points of experience must show as level 3 below, where friends with untouched
        // progress show level 1.
        anaProgress.xp = 1200;
        anaProgress.weeklyPoints = 40;
        progress.save(ana.id.toLongLong(), anaProgress);

        const auto anaSeen = seenAndGone(h, ana);
        QVERIFY(anaSeen.isValid());
        const auto bobSocket = h.openSocket(bob.token);
        // Cyd hides before connecting, so he must appear offline although his socket is open, and
        // with no last-seen date.
        QCOMPARE(h.patch("me/settings", settingsBody(true, true, false), cyd.token).status, 200);
        const auto cydSocket = h.openSocket(cyd.token);
        // Opening a socket returns before the server counts the player as on line, so the snapshot
        // must wait for Bob.
        QTRY_VERIFY(h.server().realtime().isOnline(bob.id.toLongLong()));

        // The order of sending decides the order of conversations. The latest messages fall as
        // Ana's, Dan's, Bob's, then Eve's, and the snapshot lists them newest first.
        sendText(h, zoe, ana, "Salut");
        const auto coucou = sendText(h, ana, zoe, "Coucou");
        sendText(h, dan, zoe, "Bonjour");
        // A friend no more keeps the conversation.
        QCOMPARE(h.del(QStringLiteral("friends/%1").arg(zoe.id), dan.token).status, 200);
        sendText(h, bob, zoe, "On joue ?");
        const auto oui = sendText(h, zoe, bob, "Oui");
        sendText(h, eve, zoe, "Hé");
        QCOMPARE(react(h, zoe, coucou, "❤️"), 200);
        // Bob and Zoé both react to the same message, to check that each reaction says whether it
        // is the viewer's own.
        QCOMPARE(react(h, bob, oui, "😂"), 200);
        QCOMPARE(react(h, zoe, oui, "👍"), 200);
        // Eve's message is the newest of all, so without the block her conversation would head the
        // list.
        QCOMPARE(h.post("blocks", {{"userId", eve.id}}, zoe.token).status, 200);

        const auto view = snapshot(h, zoe);
        using Friend = Wire::FriendDTO;
        // Three ways to be shown: Ana left and has a date, Bob is connected, Cyd is connected but
        // hidden. Dan is no longer a friend and Eve is blocked, so neither is here.
        const QList<Friend> friends{
            {ana.id, "Ana", {"offline", std::nullopt, anaSeen}, 3, 40},
            {bob.id, "Bob", {"online", std::nullopt, std::nullopt}, 1, 0},
            {cyd.id, "Cyd", {"offline", std::nullopt, std::nullopt}, 1, 0},
        };
        QCOMPARE(view.friends, friends);
        QCOMPARE(view.blocked, QStringList{eve.id});
        QCOMPARE(view.blockedPeople, (QList<Wire::PersonDTO::Slim>{{eve.id, "Eve"}}));

        QStringList partners;
        QStringList lastTexts;
        QList<int> unread;
        for (const auto &c : view.conversations) {
            partners << c.userId;
            lastTexts << c.last.text;
            unread << c.unread;
        }
        QCOMPARE(partners, (QStringList{bob.id, dan.id, ana.id}));
        QCOMPARE(lastTexts, (QStringList{"Oui", "Bonjour", "Coucou"}));
        // Bob's conversation still counts one unread message although Zoé wrote last: answering
        // does not mark "On joue ?" as read.
        QCOMPARE(unread, (QList<int>{1, 1, 1}));
        const auto &withBob = view.conversations.at(0).last;
        QCOMPARE(withBob.id, oui);
        QVERIFY(withBob.fromMe);
        QCOMPARE(withBob.readAt, std::nullopt);
        // The flag is true for Zoé's own reaction. Bob reacted first, and his comes first.
        QCOMPARE(withBob.reactions, (QList<velmorra::ChatReaction>{{"😂", false}, {"👍", true}}));
        // A message without reactions carries none at all, which differs from an empty list.
        QCOMPARE(view.conversations.at(1).last.reactions, std::nullopt);
        const auto &withAna = view.conversations.at(2).last;
        QCOMPARE(withAna.id, coucou);
        QVERIFY(!withAna.fromMe);
        QCOMPARE(withAna.reactions, (QList<velmorra::ChatReaction>{{"❤️", true}}));
    }

    // A snapshot's cost is a few statements, however many friends and
    // conversations it shows.
    void snapshotCostDoesNotGrowWithFriends()
    {
        ServerHarness h;
        QVERIFY(h.started());
        const auto zoe = signUp(h, "Zoé");
        QList<Player> friends;
        // Gives each friend a last-seen date, a message and a reaction, so that a statement run
        // per friend for any of these would show. Names go by the size of the list, so the second
        // batch continues at Ami2.
        const auto addFriends = [&](int count) {
            for (int i = 0; i < count; ++i) {
                const auto p = signUp(h, QStringLiteral("Ami%1").arg(friends.size()));
                QCOMPARE(befriend(h, zoe, p), 200);
                QVERIFY(seenAndGone(h, p).isValid());
                const auto id = sendText(h, p, zoe, "Coucou");
                QCOMPARE(react(h, zoe, id, "❤️"), 200);
                friends << p;
            }
        };
        // The baseline already has two complete friends, so every kind of data is present in both
        // measurements and just the number differs.
        addFriends(2);
        const auto few = statementsOfOneSnapshot(h, zoe);
        addFriends(10);
        // Makes sure all twelve are really shown; a snapshot that stopped early would keep its
        // cost steady for the wrong reason.
        QCOMPARE(snapshot(h, zoe).friends.size(), 12);
        QCOMPARE(snapshot(h, zoe).conversations.size(), 12);
        // Ten more friends must add nothing: a single statement per friend would raise the count
        // by 10.
        QCOMPARE(statementsOfOneSnapshot(h, zoe), few);
    }
    // Reading the same snapshot or ranking again while nothing changed costs
    // a copy: no statement beyond those of the lightest read. A change of
    // points reaches the next ranking.
    void aRepeatedHeavyReadIsCopied_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("snapshot") << "social";
        QTest::newRow("ranking") << "ranking";
    }
    void aRepeatedHeavyReadIsCopied()
    {
        QFETCH(QString, path);
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        QList<Player> friends;
        for (int i = 0; i < 3; ++i) {
            friends << signUp(h, QStringLiteral("Ami%1").arg(i));
            QCOMPARE(befriend(h, zoe, friends.last()), 200);
            sendText(h, friends.last(), zoe, "Coucou");
        }
        // This read makes the answer that the next ones should copy.
        const auto first = h.get(path, zoe.token).body;
        // Reading the settings stands for the lightest request. Equal counts mean that a repeated
        // heavy read runs nothing for its own content.
        QCOMPARE(statementsOfOneRead(h, path, zoe), statementsOfOneRead(h, QStringLiteral("me/settings"), zoe));
        QCOMPARE(h.get(path, zoe.token).body, first);

        auto &progress = h.server().context().progress;
        const auto scorer = friends.last().id.toLongLong();
        auto scored = progress.load(scorer);
        scored.weeklyPoints = 75;
        progress.save(scorer, scored);
        const auto now = h.get(path, zoe.token).body;
        // The snapshot and the ranking name the same figure differently, so either spelling will
        // do. 75 is set nowhere else in the test, so finding it shows the change has arrived.
        QVERIFY(now.contains(R"("weeklyPoints":75)") || now.contains(R"("points":75)"));
        somethingElseChanges(h, zoe);
        // Made anew after an unrelated change, the answer must match byte for byte, so the copy
        // held no stale part.
        QCOMPARE(h.get(path, zoe.token).body, now);
    }

    // Whatever changes what a snapshot shows, the next read shows it, the
    // same as a snapshot made anew.
    void everyChangeReachesTheNextSnapshot_data()
    {
        QTest::addColumn<QString>("change");
        // Each text is both the row's name and the key of its entry in `steps` below. A new row
        // needs an entry there, or at() throws.
        for (const auto &change : {"a friend starts playing", "a friend's unseen match lapses", "a friend comes",
                                   "a friend goes", "a message arrives", "a friend reads", "a reaction",
                                   "a friend's new pseudo", "a friend hides that he is on line", "a friend's points",
                                   "a request arrives", "she blocks a friend", "a friend of a friend is suggested"})
            QTest::newRow(change) << QString::fromUtf8(change);
    }
    void everyChangeReachesTheNextSnapshot()
    {
        QFETCH(QString, change);
        ServerHarness h;
        // Zoé's friends: Bob, on line, and Ana, off line. Carl knows none of them.
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        const auto ana = signUp(h, "Ana");
        const auto carl = signUp(h, "Carl");
        QCOMPARE(befriend(h, zoe, bob), 200);
        QCOMPARE(befriend(h, zoe, ana), 200);
        auto bobSocket = h.openSocket(bob.token);
        QVERIFY(bobSocket->waitForFrame("hello"));
        // Declared outside the steps because they outlast a single one: Ana's socket must stay
        // open after the step that opens it, and messageId goes from the preparation to the
        // reaction.
        std::unique_ptr<SocketClient> anaSocket;
        QString messageId;
        auto &presence = h.server().realtime().presence();
        const auto bobId = bob.id.toLongLong();
        using Presence = velmorra::server::Presence;
        using Step = std::function<void()>;
        // Each entry pairs a preparation with the change under test. The preparation runs before
        // the first read and may be empty; the change must alter what Zoé sees. They capture by
        // reference and run within this test, while those variables live.
        const std::map<QString, std::pair<Step, Step>> steps{
            {"a friend starts playing", {{}, [&] { presence.startedPlaying(bobId, "quiz", Presence::End::told); }}},
            {"a friend's unseen match lapses",
             {[&] { presence.startedPlaying(bobId, "quiz", Presence::End::unseen); },
              [&] { QVERIFY(passTime(h, Presence::UnseenMatchMs, {bobSocket.get()})); }}},
            {"a friend comes", {{}, [&] {
                 anaSocket = h.openSocket(ana.token);
                 QVERIFY(anaSocket->waitForFrame("hello"));
             }}},
            {"a friend goes", {{}, [&] {
                 bobSocket->socket.close();
                 QVERIFY(QTest::qWaitFor([&] { return !h.server().realtime().isOnline(bobId); }, 3000));
             }}},
            {"a message arrives", {{}, [&] { sendText(h, bob, zoe, "Encore là ?"); }}},
            {"a friend reads", {[&] { sendText(h, zoe, bob, "Tu joues ?"); }, [&] {
                 QCOMPARE(h.post("messages/" + zoe.id + "/read", {}, bob.token).status, 200);
             }}},
            {"a reaction", {[&] { messageId = sendText(h, zoe, bob, "Tu joues ?"); }, [&] {
                 QCOMPARE(react(h, bob, messageId, "❤️"), 200);
             }}},
            {"a friend's new pseudo", {{}, [&] {
                 QCOMPARE(h.patch("me/pseudo", {{"pseudo", "Bob.B"}}, bob.token).status, 200);
             }}},
            {"a friend hides that he is on line", {{}, [&] {
                 QCOMPARE(h.patch("me/settings", settingsBody(true, true, false), bob.token).status, 200);
             }}},
            {"a friend's points", {{}, [&] {
                 auto &progress = h.server().context().progress;
                 auto bobProgress = progress.load(bobId);
                 bobProgress.weeklyPoints += 40;
                 progress.save(bobId, bobProgress);
             }}},
            {"a request arrives", {{}, [&] {
                 QCOMPARE(h.post("friends/requests", {{"userId", zoe.id}}, carl.token).status, 200);
             }}},
            {"she blocks a friend", {{}, [&] {
                 QCOMPARE(h.post("blocks", {{"userId", bob.id}}, zoe.token).status, 200);
             }}},
            {"a friend of a friend is suggested", {{}, [&] { QCOMPARE(befriend(h, ana, carl), 200); }}},
        };
        const auto &[before, step] = steps.at(change);
        // An empty std::function must not be called, as that throws. Most rows have no
        // preparation.
        if (before)
            before();
        const auto read = [&] { return h.get(QStringLiteral("social"), zoe.token).body; };
        const auto was = read();
        // Two equal reads rule out an answer that differs by itself, and leave a kept snapshot
        // that the change then has to replace.
        QCOMPARE(read(), was);

        step();
        const auto now = read();
        // On failure this prints the snapshot that did not change.
        QVERIFY2(now != was, now.constData());
        // An unrelated change has the snapshot made anew. If the read after the step had mixed old
        // and new parts, the two would differ here.
        somethingElseChanges(h, zoe);
        QCOMPARE(now, read());
    }

    // Follows one friendship from request to acceptance, presence and end, looking from both sides
    // after each step. Both sockets must get a "social" frame for the request and another for the
    // acceptance.
    void friendshipFromRequestToAcceptance()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        auto zoeSocket = h.openSocket(zoe.token);
        auto bobSocket = h.openSocket(bob.token);
        QVERIFY(zoeSocket->waitForFrame("hello") && bobSocket->waitForFrame("hello"));

        QCOMPARE(h.post("friends/requests", {{"userId", bob.id}}, zoe.token).status, 200);
        QVERIFY(bobSocket->waitForFrame("social"));
        QVERIFY(zoeSocket->waitForFrame("social"));
        const auto bobView = snapshot(h, bob);
        QCOMPARE(bobView.requests.size(), 1);
        QCOMPARE(bobView.requests.first().id, zoe.id);
        QCOMPARE(bobView.requests.first().name, QStringLiteral("Zoé"));
        // Exact equality holds because the clock has not been moved since the request.
        QCOMPARE(bobView.requests.first().date, h.clock().currentDateTime());
        QCOMPARE(bobView.requestCount, 1);
        QCOMPARE(snapshot(h, zoe).sentRequests, QStringList{bob.id});
        const auto lists = Wire::RequestsDTO::fromJson(h.get("friends/requests", zoe.token).json());
        QVERIFY(lists.received.isEmpty());
        QCOMPARE(lists.sent.size(), 1);
        QCOMPARE(lists.sent.first().id, bob.id);

        // The frames of the request are of the same type as those awaited next, and would satisfy
        // the waits before the acceptance had been told.
        zoeSocket->frames.clear();
        bobSocket->frames.clear();
        QCOMPARE(h.post(QStringLiteral("friends/requests/%1/accept").arg(zoe.id), {}, bob.token).status, 200);
        QVERIFY(zoeSocket->waitForFrame("social"));
        QVERIFY(bobSocket->waitForFrame("social"));
        const auto zoeView = snapshot(h, zoe);
        QCOMPARE(friendIds(zoeView), QStringList{bob.id});
        QCOMPARE(zoeView.friends.first().status.kind, QStringLiteral("online"));
        QCOMPARE(zoeView.friends.first().level, 1);
        QVERIFY(zoeView.sentRequests.isEmpty());
        QCOMPARE(friendIds(snapshot(h, bob)), QStringList{zoe.id});
        QVERIFY(snapshot(h, bob).requests.isEmpty());
        // A friendship makes one entry in Zoé's feed, not one for each side. It bears the name of
        // Bob, who accepted.
        QCOMPARE(zoeView.feed.size(), 1);
        QCOMPARE(zoeView.feed.first().name, QStringLiteral("Bob"));
        QCOMPARE(zoeView.feed.first().text, QStringLiteral("est maintenant ami avec Zoé"));
        QCOMPARE(zoeView.feed.first().symbol, QStringLiteral("person.2.fill"));

        // Friends now hear of each other's comings and goings.
        zoeSocket->frames.clear();
        // Bob leaves by closing his connection. Zoé must hear of it as a frame and find the same
        // status in her next snapshot.
        bobSocket->socket.close();
        const auto offline = zoeSocket->waitForFrame("presence");
        QVERIFY(offline);
        const auto presence = Wire::PresenceEvent::fromJson(*offline);
        QCOMPARE(presence.userId, bob.id);
        QCOMPARE(presence.status.kind, QStringLiteral("offline"));
        QCOMPARE(snapshot(h, zoe).friends.first().status.kind, QStringLiteral("offline"));

        // One side removing the other is enough to end it for both.
        QCOMPARE(h.del(QStringLiteral("friends/%1").arg(zoe.id), bob.token).status, 200);
        QVERIFY(snapshot(h, zoe).friends.isEmpty());
        QVERIFY(snapshot(h, bob).friends.isEmpty());
    }

    // A request towards someone who has already asked counts as accepting, so the two are friends
    // without any call to accept. A further request is then refused as alreadyFriends.
    void requestsBothWaysMakeFriends()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        QCOMPARE(h.post("friends/requests", {{"userId", bob.id}}, zoe.token).status, 200);
        QCOMPARE(h.post("friends/requests", {{"userId", zoe.id}}, bob.token).status, 200);
        QCOMPARE(friendIds(snapshot(h, zoe)), QStringList{bob.id});
        QCOMPARE(h.post("friends/requests", {{"userId", zoe.id}}, bob.token).json().value("error").toString(),
                 QStringLiteral("alreadyFriends"));
    }

    // Bob has two requests, so declining Zoé's must leave Ana's. The senders go on seeing theirs
    // as sent, after a single decline and after decline-all.
    void declineIsNotToldToTheSender()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        const auto ana = signUp(h, "Ana");
        QCOMPARE(h.post("friends/requests", {{"userId", bob.id}}, zoe.token).status, 200);
        QCOMPARE(h.post("friends/requests", {{"userId", bob.id}}, ana.token).status, 200);
        // Opened after the requests, so their "social" frames are not in the count checked below.
        auto zoeSocket = h.openSocket(zoe.token);
        QVERIFY(zoeSocket->waitForFrame("hello"));

        QCOMPARE(h.post(QStringLiteral("friends/requests/%1/decline").arg(zoe.id), {}, bob.token).status, 200);
        QCOMPARE(snapshot(h, bob).requests.size(), 1);
        QCOMPARE(snapshot(h, zoe).sentRequests, QStringList{bob.id});
        QVERIFY(zoeSocket->sync());
        QCOMPARE(zoeSocket->count("social"), 0);
        // A declined request is finished for Bob: accepting it afterwards finds nothing, although
        // Zoé still lists it.
        QCOMPARE(h.post(QStringLiteral("friends/requests/%1/accept").arg(zoe.id), {}, bob.token).status, 404);

        QCOMPARE(h.post("friends/requests/decline-all", {}, bob.token).status, 200);
        QVERIFY(snapshot(h, bob).requests.isEmpty());
        QCOMPARE(snapshot(h, ana).sentRequests, QStringList{bob.id});

        // Withdrawing takes the request away on both sides.
        QCOMPARE(h.del(QStringLiteral("friends/requests/%1").arg(bob.id), zoe.token).status, 200);
        QVERIFY(snapshot(h, zoe).sentRequests.isEmpty());
    }

    // A change of photo or pseudo reaches those whose request lists show
    // her: one she asked, until they decline, and one who asked her, declined
    // or not, since its sender is not told and still lists it.
    void requestListsHearOfAPhotoOrPseudoChange_data()
    {
        // The text of `request` steers the test: one starting with "received" means Bob asked Zoé,
        // any other that she asked him, and the ending "Declined" adds a refusal by the one asked.
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("hears");
        QTest::newRow("one she asked") << "sent" << true;
        QTest::newRow("one who asked her") << "received" << true;
        QTest::newRow("one who asked her, declined") << "receivedDeclined" << true;
        QTest::newRow("one she asked, who declined") << "sentDeclined" << false;
        QTest::newRow("one she asked, then withdrew") << "withdrawn" << false;
    }
    void requestListsHearOfAPhotoOrPseudoChange()
    {
        QFETCH(QString, request);
        QFETCH(bool, hears);
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        // std::tie binds references to the two players, so nothing is copied. For
        // "receivedDeclined" the asker is Bob and the asked Zoé, so she is the one who declines.
        const auto &[asker, asked] = request.startsWith("received") ? std::tie(bob, zoe) : std::tie(zoe, bob);
        QCOMPARE(h.post("friends/requests", {{"userId", asked.id}}, asker.token).status, 200);
        if (request.endsWith("Declined"))
            QCOMPARE(h.post(QStringLiteral("friends/requests/%1/decline").arg(asker.id), {}, asked.token).status, 200);
        else if (request == "withdrawn")
            QCOMPARE(h.del(QStringLiteral("friends/requests/%1").arg(bob.id), zoe.token).status, 200);
        // Bob connects once the request has reached its final state, and the frames of connecting
        // are cleared, so what is counted comes from Zoé's changes.
        auto bobSocket = h.openSocket(bob.token);
        QVERIFY(bobSocket->waitForFrame("hello"));
        QVERIFY(bobSocket->sync());
        bobSocket->frames.clear();

        // The photo goes as raw bytes with its own content type, so the general send is used in
        // place of the JSON helpers.
        QCOMPARE(h.send({"PUT", QStringLiteral("me/avatar"), std::nullopt, jpegBytes(Qt::red, 16), zoe.token,
                         {{"Content-Type", "image/jpeg"}}})
                     .status,
                 200);
        QVERIFY(bobSocket->sync());
        // Exactly one frame where he should hear, since a second would mean he was told twice for
        // one change. The same holds for "renamed" below.
        QCOMPARE(bobSocket->count("avatar"), hears ? 1 : 0);
        QCOMPARE(h.patch("me/pseudo", {{"pseudo", "Zoé.B"}}, zoe.token).status, 200);
        QVERIFY(bobSocket->sync());
        QCOMPARE(bobSocket->count("renamed"), hears ? 1 : 0);
    }

    // Checks from both sides that a block ends the friendship and hides each player in
    // suggestions, feed, search, profile, requests, presence and typing, then that lifting it
    // brings the search result back.
    void blockHidesEverything()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        const auto ana = signUp(h, "Ana");
        QCOMPARE(befriend(h, zoe, bob), 200);
        // Ana is a friend of Bob so that, once she is Zoé's friend as well, he would be the
        // natural suggestion for Zoé and she for him.
        QCOMPARE(befriend(h, bob, ana), 200);
        auto bobSocket = h.openSocket(bob.token);
        QVERIFY(bobSocket->waitForFrame("hello"));

        QCOMPARE(h.post("blocks", {{"userId", bob.id}}, zoe.token).status, 200);
        QVERIFY(bobSocket->waitForFrame("social")); // the friendship he lost
        const auto zoeView = snapshot(h, zoe);
        QVERIFY(zoeView.friends.isEmpty());
        QCOMPARE(zoeView.blocked, QStringList{bob.id});
        QCOMPARE(zoeView.blockedPeople->size(), 1);
        QCOMPARE(zoeView.blockedPeople->first().name, QStringLiteral("Bob"));
        // The block costs Bob his friendship with Zoé alone; Ana remains.
        QVERIFY(friendIds(snapshot(h, bob)) == QStringList{ana.id});

        // Zoé and Ana become friends: Bob is a friend of Ana, yet never
        // suggested to Zoé nor named in her feed.
        QCOMPARE(befriend(h, zoe, ana), 200);
        const auto after = snapshot(h, zoe);
        QVERIFY(after.suggestions.isEmpty());
        for (const auto &entry : after.feed) {
            QVERIFY2(entry.name != QStringLiteral("Bob") && !entry.text.contains(QStringLiteral("Bob")),
                     qPrintable(entry.text));
        }
        // Without this an empty feed would pass the loop above with nothing examined.
        QVERIFY(!after.feed.isEmpty());
        QVERIFY(snapshot(h, bob).suggestions.isEmpty());

        QVERIFY(searchIds(h, zoe, "bo").isEmpty());
        QVERIFY(searchIds(h, bob, "zo").isEmpty());
        QCOMPARE(h.get(QStringLiteral("users/%1").arg(bob.id), zoe.token).status, 404);
        QCOMPARE(h.get(QStringLiteral("users/%1").arg(zoe.id), bob.token).status, 404);
        const auto refused = h.post("friends/requests", {{"userId", zoe.id}}, bob.token);
        // Bob, who is blocked, gets the reply given for a player who does not exist, so the block
        // is not revealed to him. Zoé made the block and is told to lift it.
        QCOMPARE(refused.status, 404);
        QCOMPARE(refused.json().value("message").toString(), QStringLiteral("Ce joueur est introuvable."));
        QCOMPARE(h.post("friends/requests", {{"userId", bob.id}}, zoe.token).json().value("message").toString(),
                 QStringLiteral("Débloque ce joueur pour lui envoyer une demande."));

        // No presence nor typing crosses the block.
        auto zoeSocket = h.openSocket(zoe.token);
        QVERIFY(zoeSocket->waitForFrame("hello"));
        // Typing is sent while Bob is still connected and his departure follows. Zoé's socket is
        // read after the disconnection, so both frames would have had their chance to arrive.
        bobSocket->socket.sendTextMessage(QStringLiteral(R"({"type":"typing","to":"%1"})").arg(zoe.id));
        bobSocket->socket.close();
        QVERIFY(bobSocket->waitForDisconnect());
        QVERIFY(zoeSocket->sync());
        QCOMPARE(zoeSocket->count("presence"), 0);
        QCOMPARE(zoeSocket->count("typing"), 0);

        // Zoé finds Bob again as soon as the block is lifted.
        QCOMPARE(h.del(QStringLiteral("blocks/%1").arg(bob.id), zoe.token).status, 200);
        QCOMPARE(searchIds(h, zoe, "bo"), QStringList{bob.id});
        QVERIFY(snapshot(h, zoe).blocked.isEmpty());
    }

    // The blocks the graph tells other areas (each person's set, either way,
    // and the check between two) follow every block and unblock, though each
    // set is asked before and after every step and kept between asks.
    void keptBlockSetsFollowEveryChange_data()
    {
        QTest::addColumn<QStringList>("steps"); // "+Zoé>Bob": Zoé blocks Bob; "-": she unblocks him
        // The three sets name the people with whom a block stands at the end, whichever of the two
        // made it.
        QTest::addColumn<QStringList>("zoeSet");
        QTest::addColumn<QStringList>("bobSet");
        QTest::addColumn<QStringList>("cydSet");
        QTest::newRow("Zoé blocks Bob") << QStringList{"+Zoé>Bob"} << QStringList{"Bob"} << QStringList{"Zoé"}
                                        << QStringList{};
        QTest::newRow("Bob blocks Zoé") << QStringList{"+Bob>Zoé"} << QStringList{"Bob"} << QStringList{"Zoé"}
                                        << QStringList{};
        QTest::newRow("a block undone") << QStringList{"+Zoé>Bob", "-Zoé>Bob"} << QStringList{} << QStringList{}
                                        << QStringList{};
        // Zoé's block is lifted but Bob's stands, so each stays in the other's set.
        QTest::newRow("both ways, one undone") << QStringList{"+Zoé>Bob", "+Bob>Zoé", "-Zoé>Bob"}
                                               << QStringList{"Bob"} << QStringList{"Zoé"} << QStringList{};
        // Lifting the block on Bob must empty his set and leave Cyd's block on Zoé untouched.
        QTest::newRow("two blocked, one undone") << QStringList{"+Zoé>Bob", "+Cyd>Zoé", "-Zoé>Bob"}
                                                 << QStringList{"Cyd"} << QStringList{} << QStringList{"Zoé"};
        // Bob never blocked Zoé, so his unblock succeeds and changes nothing; her block on him
        // must survive it.
        QTest::newRow("an unblock of nobody blocked") << QStringList{"+Zoé>Bob", "-Bob>Zoé"} << QStringList{"Bob"}
                                                      << QStringList{"Zoé"} << QStringList{};
    }
    void keptBlockSetsFollowEveryChange()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, zoeSet);
        QFETCH(QStringList, bobSet);
        QFETCH(QStringList, cydSet);
        ServerHarness h;
        std::map<QString, Player> people;
        // Turns the ids the hooks return back into names, so the sets can be compared with those
        // of the rows.
        QHash<qint64, QString> names;
        for (const auto &name : {QStringLiteral("Zoé"), QStringLiteral("Bob"), QStringLiteral("Cyd")}) {
            people.emplace(name, signUp(h, name));
            names.insert(people.at(name).id.toLongLong(), name);
        }
        const auto &hooks = h.server().social();
        const auto setOf = [&](const QString &name) {
            QStringList out;
            for (const auto id : hooks.blockedEitherWay(people.at(name).id.toLongLong()))
                out << names.value(id);
            // Sorted so that the comparison does not depend on the order in which the hook returns
            // ids.
            out.sort();
            return out;
        };
        // The answers are dropped: asking is the point. It has each set and each pair looked up
        // before the next step, so a kept answer that a step fails to refresh shows at the end.
        const auto askAll = [&] {
            for (const auto &[name, player] : people) {
                setOf(name);
                for (const auto &[other, _] : people)
                    hooks.isBlocked(player.id.toLongLong(), people.at(other).id.toLongLong());
            }
        };
        askAll();
        for (const auto &step : steps) {
            // mid(1) drops the sign: "+Zoé>Bob" gives the blocker "Zoé" and the blocked "Bob".
            const auto &blocker = people.at(step.mid(1).section(u'>', 0, 0));
            const auto &blocked = people.at(step.mid(1).section(u'>', 1, 1));
            const auto reply = step.startsWith(u'+') ? h.post("blocks", {{"userId", blocked.id}}, blocker.token)
                                                     : h.del(QStringLiteral("blocks/") + blocked.id, blocker.token);
            QCOMPARE(reply.status, 200);
            askAll();
        }

        const std::map<QString, QStringList> expected{{"Zoé", zoeSet}, {"Bob", bobSet}, {"Cyd", cydSet}};
        for (const auto &[name, set] : expected) {
            QCOMPARE(setOf(name), set);
            for (const auto &[other, player] : people) {
                // Goes through all nine ordered pairs, so the check must agree with the set in
                // both directions. It includes each person with themselves, which must be false,
                // as no set holds its own owner.
                QCOMPARE(hooks.isBlocked(people.at(name).id.toLongLong(), player.id.toLongLong()),
                         set.contains(other));
            }
        }
    }

    // A patch answers with the whole settings, and these are compared as one value, so a switch
    // changed by mistake shows as well.
    void settingsStartAllOnAndComeBackWhole()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        QCOMPARE(settings(h, zoe), (Wire::PrivacyBody{.readReceipts = true}));
        auto body = settingsBody(false, true, true);
        // Added by hand because settingsBody leaves it out, and turned off so that a later return
        // to on would be noticed.
        body.insert("readReceipts", false);
        const auto reply = h.patch("me/settings", body, zoe.token);
        QCOMPARE(reply.status, 200);
        const auto expected = Wire::PrivacyBody{.searchable = false, .readReceipts = false};
        QCOMPARE(Wire::PrivacyResponse::fromJson(reply.json()).settings, expected);
        // A body without readReceipts keeps the stored one.
        const auto kept = h.patch("me/settings", settingsBody(true, false, true), zoe.token);
        QCOMPARE(Wire::PrivacyResponse::fromJson(kept.json()).settings,
                 (Wire::PrivacyBody{.acceptRequests = false, .readReceipts = false}));
        // Read again to make sure that what the reply said was stored.
        QCOMPARE(settings(h, zoe), (Wire::PrivacyBody{.acceptRequests = false, .readReceipts = false}));
    }

    // People search by handle too: "@" is how the app writes a pseudo.
    void searchTakesHandles_data()
    {
        // Queries are matched against the pseudo "Zoé_42", so the first rows ask that case,
        // accents and at signs be ignored.
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");
        QTest::newRow("handle without accent") << "@zoe" << true;
        QTest::newRow("handle in capitals") << "@ZOÉ_4" << true;
        QTest::newRow("at signs inside") << "z@o@e" << true;
        // Nothing is left once the at sign is gone, and an empty query must find nobody rather
        // than everybody.
        QTest::newRow("only an at sign") << "@" << false;
        QTest::newRow("at sign and spaces") << "@ " << false;
        QTest::newRow("other name") << "@bo" << false;
    }

    void searchTakesHandles()
    {
        QFETCH(QString, query);
        QFETCH(bool, found);
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé_42");
        const auto ana = signUp(h, "Ana");
        QCOMPARE(searchIds(h, ana, query), found ? QStringList{zoe.id} : QStringList{});
    }

    // Turns off Zoé's switches in turn and looks through the eyes of others: first search and
    // requests, then presence, then presence back on.
    void privacySwitchesAreEnforced()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        const auto ana = signUp(h, "Ana");
        // Finds Zoé before anything is switched off, so the empty result below is due to the
        // setting.
        QCOMPARE(searchIds(h, bob, "ZOE"), QStringList{zoe.id});

        QCOMPARE(h.patch("me/settings", settingsBody(false, false, true), zoe.token).status, 200);
        QVERIFY(searchIds(h, bob, "zoé").isEmpty());
        const auto refused = h.post("friends/requests", {{"userId", zoe.id}}, bob.token);
        // Refused openly with 403, unlike a block, which answers 404 as if the player did not
        // exist.
        QCOMPARE(refused.status, 403);
        QCOMPARE(refused.json().value("message").toString(), QStringLiteral("Ce joueur n'accepte pas les demandes d'ami."));
        QVERIFY(snapshot(h, zoe).requests.isEmpty());
        // Zoé may still ask others.
        QCOMPARE(befriend(h, zoe, bob), 200);
        // Bob is now a friend of both, which makes Zoé a candidate suggestion for Ana.
        QCOMPARE(befriend(h, ana, bob), 200);
        QVERIFY(snapshot(h, ana).suggestions.isEmpty()); // Zoé hides from search, so from suggestions

        // Search comes back on while presence goes off. Zoé is then suggested to Ana, so the empty
        // list above came from the search switch.
        QCOMPARE(h.patch("me/settings", settingsBody(true, true, false), zoe.token).status, 200);
        QCOMPARE(snapshot(h, ana).suggestions.first().id, zoe.id);
        // Bob connects before Zoé, so a frame about her arrival would reach him if one were sent.
        auto bobSocket = h.openSocket(bob.token);
        QVERIFY(bobSocket->waitForFrame("hello"));
        auto zoeSocket = h.openSocket(zoe.token);
        QVERIFY(zoeSocket->waitForFrame("hello"));
        QVERIFY(bobSocket->sync());
        QCOMPARE(bobSocket->count("presence"), 0);
        QCOMPARE(snapshot(h, bob).friends.first().status.kind, QStringLiteral("offline"));
        // The profile must hide her as the friends list does, or it would give her presence away.
        const auto hidden = Wire::Profile::fromJson(h.get(QStringLiteral("users/%1").arg(zoe.id), bob.token).json());
        QCOMPARE(hidden.status->kind, QStringLiteral("offline"));

        // Turning the switch on while connected shows Zoé at once.
        QCOMPARE(h.patch("me/settings", settingsBody(true, true, true), zoe.token).status, 200);
        const auto online = bobSocket->waitForFrame("presence");
        QVERIFY(online);
        QCOMPARE(Wire::PresenceEvent::fromJson(*online).status.kind, QStringLiteral("online"));
        QCOMPARE(snapshot(h, bob).friends.first().status.kind, QStringLiteral("online"));
    }

    // Sends the same typing frame twice, before and after the two become friends, so the
    // friendship is the one thing that changes.
    void typingReachesFriendsOnly()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        auto zoeSocket = h.openSocket(zoe.token);
        auto bobSocket = h.openSocket(bob.token);
        QVERIFY(zoeSocket->waitForFrame("hello") && bobSocket->waitForFrame("hello"));
        const auto typing = QStringLiteral(R"({"type":"typing","to":"%1"})").arg(bob.id);
        zoeSocket->socket.sendTextMessage(typing);
        // The frame goes from Zoé through the server to Bob, so her socket is synced first and his
        // after it. In the other order his count could be read too early.
        QVERIFY(zoeSocket->sync());
        QVERIFY(bobSocket->sync());
        QCOMPARE(bobSocket->count("typing"), 0);

        QCOMPARE(befriend(h, zoe, bob), 200);
        zoeSocket->socket.sendTextMessage(typing);
        const auto frame = bobSocket->waitForFrame("typing");
        QVERIFY(frame);
        // The whole frame is compared: it names the sender and drops the "to" of the message that
        // was sent.
        QCOMPARE(*frame, (QJsonObject{{"type", "typing"}, {"fromUserId", zoe.id}}));
        QCOMPARE(zoeSocket->count("typing"), 0);
    }

    // Two people who see the same entry react to it, to check that the total is shared while each
    // one's own mark is separate.
    void feedReactionToggles()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        const auto ana = signUp(h, "Ana");
        QCOMPARE(befriend(h, zoe, bob), 200);
        QCOMPARE(befriend(h, ana, bob), 200);
        const auto entry = snapshot(h, zoe).feed.last().id; // "Bob est maintenant ami avec Zoé"
        // Hides the helper of the same name, which reacts to messages; this one reacts to the feed
        // entry.
        const auto react = [&](const Player &p) {
            return Wire::Reaction::fromJson(h.post(QStringLiteral("feed/%1/react").arg(entry), {}, p.token).json());
        };
        // Each answer holds whether the caller's reaction now stands, then the total. Zoé adds
        // hers (1), Ana adds hers (2), and Zoé's second call takes hers away again (1).
        QCOMPARE(react(zoe), (Wire::Reaction{true, 1}));
        QCOMPARE(react(ana), (Wire::Reaction{true, 2}));
        QCOMPARE(react(zoe), (Wire::Reaction{false, 1}));
        // Ana's reaction remains, hence a total of 1 marked as her own. The date is taken from the
        // snapshot itself, as it is not what is tested.
        QCOMPARE(snapshot(h, ana).feed.last(), (Wire::Feed{entry, "Bob", "est maintenant ami avec Zoé", "person.2.fill",
                                                          snapshot(h, ana).feed.last().date, 1, true}));
        // An entry its viewer cannot see is not there for them.
        const auto stranger = signUp(h, "Eve");
        QCOMPARE(h.post(QStringLiteral("feed/%1/react").arg(entry), {}, stranger.token).status, 404);
    }

    // Sets the progress of two players directly in the store, then reads it as ranking, as the
    // profile a stranger sees, and as the profile a friend sees.
    void profileAndRanking()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        const auto ana = signUp(h, "Ana");
        auto &progress = h.server().context().progress;
        auto bobProgress = progress.load(bob.id.toLongLong());
        bobProgress.weeklyPoints = 120;
        bobProgress.xp = 1020;
        bobProgress.played = 3;
        bobProgress.wins = 2;
        // Two matches of quiz against one of uno make quiz the game the profile must name. The
        // history holds three, in step with `played`.
        for (const auto &game : {"uno", "quiz", "quiz"}) {
            velmorra::MatchRecord record;
            record.id = QUuid::createUuid();
            record.gameID = QString::fromLatin1(game);
            record.date = h.clock().currentDateTime();
            bobProgress.history.append(record);
        }
        progress.save(bob.id.toLongLong(), bobProgress);
        auto anaProgress = progress.load(ana.id.toLongLong());
        anaProgress.weeklyPoints = 300;
        progress.save(ana.id.toLongLong(), anaProgress);

        const auto ranking = Wire::Ranking::fromJson(h.get("ranking", zoe.token).json());
        // Highest weekly points first: 300, 120, 0. The flag marks the viewer's own line, and
        // myRank counts from 1, so Zoé in last place has 3.
        const QList<Wire::Ranking::Entry> expected{
            {ana.id, "Ana", 300, false}, {bob.id, "Bob", 120, false}, {zoe.id, "Zoé", 0, true}};
        QCOMPARE(ranking.world, expected);
        QCOMPARE(ranking.myRank, 3);

        auto profile = Wire::Profile::fromJson(h.get(QStringLiteral("users/%1").arg(bob.id), zoe.token).json());
        // To a stranger the profile has no status at all. 1020 points of experience give level 3.
        QCOMPARE(profile, (Wire::Profile{bob.id, "Bob", 3, 3, 2, QStringLiteral("quiz"), false, std::nullopt, 0}));
        QCOMPARE(befriend(h, zoe, bob), 200);
        profile = Wire::Profile::fromJson(h.get(QStringLiteral("users/%1").arg(bob.id), zoe.token).json());
        QVERIFY(profile.isFriend);
        // As a friend Zoé is shown a status, offline here because Bob has no socket open.
        QCOMPARE(profile.status->kind, QStringLiteral("offline"));
        QCOMPARE(snapshot(h, zoe).friends.first().weeklyPoints, 120);
    }

    // Checks the flag in the reply and again in a later GET me, so an answer that merely echoed
    // the body would not pass.
    void stakeWaitlistIsStored()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto reply = h.patch("me/progress", {{"stakeWaitlist", true}}, zoe.token);
        QCOMPARE(reply.status, 200);
        QVERIFY(Wire::ProgressResponse::fromJson(reply.json()).progress.stakeWaitlist);
        QVERIFY(Wire::ProgressResponse::fromJson(h.get("me", zoe.token).json()).progress.stakeWaitlist);
    }

    // The limit counts calls and not new requests: twenty identical ones are accepted and the next
    // is refused.
    void requestsAreRateLimited()
    {
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        for (int i = 0; i < 20; ++i)
            QCOMPARE(h.post("friends/requests", {{"userId", bob.id}}, zoe.token).status, 200);
        const auto refused = h.post("friends/requests", {{"userId", bob.id}}, zoe.token);
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.json().value("message").toString(),
                 QStringLiteral("Tu as envoyé trop de demandes. Réessaie dans quelques minutes."));
        // Bob is not limited by Zoé's count.
        QCOMPARE(h.post("friends/requests", {{"userId", zoe.id}}, bob.token).status, 200);
        // 10 * 60 * 1000 ms is ten minutes, after which Zoé may ask again.
        h.clock().advance(10 * 60 * 1000);
        // Bob's request met Zoé's and made them friends, so she is now refused for that reason.
        // Getting this error and not the limit's shows that the limit has passed.
        QCOMPARE(h.post("friends/requests", {{"userId", bob.id}}, zoe.token).json().value("error").toString(),
                 QStringLiteral("alreadyFriends"));
    }

    // Each row is one request that must fail with its status and error code. Ids are written as
    // placeholders because the accounts exist only once the test runs.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        const QJsonObject none;
        // "{me}" is the caller's id, "{bob}" another player's, "{ghost}" nobody's.
        QTest::newRow("request to oneself") << QByteArray("POST") << "friends/requests" << QJsonObject{{"userId", "{me}"}} << 400 << "notYourself";
        QTest::newRow("request to nobody") << QByteArray("POST") << "friends/requests" << QJsonObject{{"userId", "{ghost}"}} << 404 << "playerNotFound";
        QTest::newRow("request with a bad id") << QByteArray("POST") << "friends/requests" << QJsonObject{{"userId", "1/2"}} << 400 << "badRequest";
        // An id must be a JSON string: the number 2 is refused for its type, whoever it might
        // stand for.
        QTest::newRow("request with a numeric id") << QByteArray("POST") << "friends/requests" << QJsonObject{{"userId", 2}} << 400 << "badRequest";
        QTest::newRow("request without id") << QByteArray("POST") << "friends/requests" << none << 400 << "badRequest";
        QTest::newRow("accept what was not asked") << QByteArray("POST") << "friends/requests/{bob}/accept" << none << 404 << "requestNotFound";
        QTest::newRow("block oneself") << QByteArray("POST") << "blocks" << QJsonObject{{"userId", "{me}"}} << 400 << "notYourself";
        QTest::newRow("block nobody") << QByteArray("POST") << "blocks" << QJsonObject{{"userId", "{ghost}"}} << 404 << "playerNotFound";
        QTest::newRow("report nobody") << QByteArray("POST") << "reports" << QJsonObject{{"userId", "{ghost}"}} << 404 << "playerNotFound";
        QTest::newRow("react to no entry") << QByteArray("POST") << "feed/99/react" << none << 404 << "feedNotFound";
        QTest::newRow("profile of nobody") << QByteArray("GET") << "users/{ghost}" << none << 404 << "playerNotFound";
        QTest::newRow("search too long") << QByteArray("GET") << QString("users/search?q=" + QString(65, 'a')) << none << 400 << "queryTooLong";
        // Leaving out any of these switches is an error, where a missing readReceipts is accepted.
        QTest::newRow("settings missing a switch") << QByteArray("PATCH") << "me/settings" << QJsonObject{{"searchable", true}} << 400 << "badRequest";
        QTest::newRow("settings with a string") << QByteArray("PATCH") << "me/settings"
            << QJsonObject{{"searchable", "yes"}, {"acceptRequests", true}, {"showOnline", true}, {"notifyInvites", true}, {"notifyMessages", true}, {"notifyFriends", true}}
            << 400 << "badRequest";
        // The number 1 is not taken for true.
        QTest::newRow("waitlist not a boolean") << QByteArray("PATCH") << "me/progress" << QJsonObject{{"stakeWaitlist", 1}} << 400 << "badRequest";
    }
    void refusals()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        ServerHarness h;
        const auto zoe = signUp(h, "Zoé");
        const auto bob = signUp(h, "Bob");
        // Takes its text by value because replace changes the string in place; the fetched row
        // stays as it was.
        const auto fill = [&](QString text) {
            return text.replace("{me}", zoe.id).replace("{bob}", bob.id).replace("{ghost}", "999");
        };
        // Only a string is filled in. The numeric id keeps its type and a missing one stays
        // missing, which is what those rows test.
        if (body.value("userId").isString())
            body.insert("userId", fill(body.value("userId").toString()));
        // A GET goes without a body; the other methods send theirs even when it is an empty
        // object.
        const auto reply = h.send({method, fill(path), method == "GET" ? std::nullopt : std::optional(body), {}, zoe.token, {}});
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json().value("error").toString(), error);
        // Besides its code, every refusal must carry a text that can be shown to the player.
        QVERIFY(!reply.json().value("message").toString().isEmpty());
        // A refused call must leave no trace, neither a request nor a block.
        QVERIFY(snapshot(h, zoe).sentRequests.isEmpty());
        QVERIFY(snapshot(h, zoe).blocked.isEmpty());
    }

    void everyEndpointNeedsASession_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        // One row per method and path, named after both, so an endpoint added here is tested with
        // no other change.
        const QList<std::pair<const char *, const char *>> endpoints{
            {"GET", "social"},   {"GET", "friends/requests"}, {"POST", "friends/requests"}, {"POST", "blocks"},
            {"GET", "users/search?q=a"}, {"GET", "ranking"}, {"GET", "me/settings"}, {"PATCH", "me/progress"}};
        for (const auto &[method, path] : endpoints)
            QTest::newRow(qPrintable(QString(method) + " " + path)) << QByteArray(method) << QString(path);
    }
    void everyEndpointNeedsASession()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        ServerHarness h;
        // No token is sent, and the body is an empty object. With a session that body gives 400
        // for friends/requests, so 401 shows that the session is checked before the body.
        const auto reply = h.send({method, path, method == "GET" ? std::nullopt : std::optional(QJsonObject()), {}, {}, {}});
        QCOMPARE(reply.status, 401);
    }
};

// As with the room watcher tests, the object has no parent and belongs to the caller.
QObject *makeSocialTests()
{
    return new SocialTests;
}

#include "tst_social.moc"
