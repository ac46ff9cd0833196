/*
 * Checks how the games store enters, changes and leaves rooms, by driving it against a fixture
 * server that records requests. A test registers replies by method and path, calls the store, then
 * compares the recorded requests with the room, session, sheet or toast the store now shows.
 * Replies arrive through the event loop, so a plain QCOMPARE right after a store call sees the
 * local effect, while results that need the server are awaited with awaitTask or polled with
 * QTRY_COMPARE. To test what happens while a request is on its way, holdNext is called before the
 * store call and answerHeld later lets the reply through. Each test function builds its own
 * StoreHarness, so no store or server state passes from one to the next.
 */
#include "AwaitTask.h"
#include "TestSuites.h"
#include "wire/WireRoom.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

namespace {

// Wraps the room under "room", the shape that join, creation, the lobby actions and rooms/mine
// answer with in these tests. Without a second argument the room seats one player, "me".
QJsonObject roomReply(const QString &code, const QJsonArray &players = {wire::player("me", "Moi", true)})
{
    return {{"room", wire::room(code, "me", players)}};
}

// A body that is not a JSON object gives an empty object, so a missing field reads as 0 or an
// empty string and shows up as a failed comparison in the caller.
QJsonObject bodyOf(const FixtureServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The requests to a room's own paths, as "action" followed by the body.
QStringList roomRequests(const StoreHarness &h)
{
    QStringList out;
    for (const auto &request : h.server.requests) {
        // "/rooms/1234/ready" splits on '/' into "", "rooms", "1234" and "ready", so section 3 is
        // the action. A path with no action, such as "/rooms/mine", also passes this test and adds
        // an entry with an empty action, so tests that compare the whole list must account for it.
        if (request.path.startsWith(QLatin1String("/rooms/")))
            out << request.path.section('/', 3) + QString::fromUtf8(request.body);
    }
    return out;
}

// The actions asked of rooms, in the order the server received them.
QStringList roomActions(const StoreHarness &h)
{
    // Leaves the bodies out, unlike roomRequests, so a test can check the order alone and look at
    // the bodies it cares about one by one.
    QStringList out;
    for (const auto &request : h.server.requests) {
        if (request.path.startsWith(QLatin1String("/rooms/")))
            out << request.path.section('/', 3);
    }
    return out;
}

// The rounds of each settings change the server received, in order.
QList<int> roundsSent(const StoreHarness &h)
{
    // Tied to room 1234. A body without a numeric "rounds" adds 0 rather than being skipped, so
    // the list stays as long as the number of requests.
    QList<int> out;
    for (const auto &request : h.requestsTo("PATCH", "rooms/1234/settings"))
        out << bodyOf(request).value("rounds").toInt();
    return out;
}

// Signed in, once the start-up reads are answered: a held request is then
// the test's own.
void signInAndSettle(StoreHarness &h)
{
    h.signIn();
    // holdNext takes whichever request comes next. Without waiting for these three reads, a late
    // one could be held in place of the lobby request the test means to hold.
    QTRY_COMPARE(h.requestsTo("GET", "social").size(), 1);
    QTRY_COMPARE(h.requestsTo("GET", "notifications").size(), 1);
    QTRY_COMPARE(h.requestsTo("GET", "me/settings").size(), 1);
}

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data is not a test
// itself: it fills the rows for the function of the same name, which then runs once per row and
// reads them with QFETCH.
class TestGamesStoreRooms : public QObject {
    Q_OBJECT
private slots:
    // The signed-in user is shown as "Toi" whatever name the server gives, both as host and as
    // player. In a converted player, id holds the shown name and userID the server's id: "Toi"
    // goes with "me", while Bob keeps his own name.
    void roomConversionMapsToi()
    {
        StoreHarness h;
        h.signIn();
        QJsonObject r = wire::room("1234", "me", {wire::player("me", "Pseudo serveur", true), wire::player("u2", "Bob")});
        // The capital matters: this state is expected not to count as playing, so isPlaying is
        // false below.
        r.insert("state", "Playing");
        const GameRoom room = h.store->makeRoom(Wire::Room::fromJson(r));
        QCOMPARE(room.hostName, QStringLiteral("Toi"));
        QCOMPARE(room.players[0].id, QStringLiteral("Toi"));
        QCOMPARE(room.players[0].userID, QStringLiteral("me"));
        QCOMPARE(room.players[1].id, QStringLiteral("Bob"));
        QCOMPARE(room.settings.theme, QStringLiteral("all"));
        QCOMPARE(room.settings.difficulty, QStringLiteral("mixed"));
        QCOMPARE(room.settings.mode, QStringLiteral("classic"));
        QVERIFY(!room.isPlaying);
    }

    void watchCounterFrames()
    {
        StoreHarness h;
        h.store->watchPublicRooms();
        h.store->watchPublicRooms();
        // Takes the count from 2 to 1. Someone is still watching, so no frame goes out and the
        // list still holds just the two watch frames.
        h.store->unwatchPublicRooms();
        QCOMPARE(h.frameTypes(), (QStringList{"rooms_watch", "rooms_watch"}));
        // This call takes the count to 0 and sends the unwatch frame. The next one finds it at 0
        // already: it sends a frame too, but must not take the count below 0.
        h.store->unwatchPublicRooms();
        h.store->unwatchPublicRooms();
        QCOMPARE(h.frameTypes(), (QStringList{"rooms_watch", "rooms_watch", "rooms_unwatch", "rooms_unwatch"}));
        // The count stayed at 0: one watch is enough to be resent on "hello".
        h.store->watchPublicRooms();
        // Clears the frames but not the server's requests: the frame check covers the reconnection
        // alone, while the count of 3 public reads matches the three watch calls made since the
        // start of the test.
        h.frames.clear();
        h.store->onConnected();
        QCOMPARE(h.frameTypes(), QStringList{"rooms_watch"});
        QTRY_COMPARE(int(h.requestsTo("GET", "rooms/public").size()), 3);
    }

    // The rows cover how the text is chosen: the server's own message when it has one, a general
    // join text when that message is empty, and a third text when a 200 reply cannot be read as a
    // room.
    void joinTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("server message") << 409 << QByteArray(R"({"error":"full","message":"Ce salon est plein."})")
                                        << QStringLiteral("Ce salon est plein.");
        QTest::newRow("empty server message") << 409 << QByteArray(R"({"error":"full","message":""})")
                                              << QStringLiteral("Impossible de rejoindre ce salon.");
        // The status is a success but "code" is a number instead of a string, so the failure comes
        // from decoding the room and not from the HTTP status.
        QTest::newRow("bad reply") << 200 << QByteArray(R"({"room":{"code":1}})")
                                   << QStringLiteral("Le serveur a répondu de façon inattendue. Réessaie.");
    }
    void joinTexts()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        StoreHarness h;
        h.reply("POST rooms/1234/join", body, status);
        // The task's result is the text to show, or nullopt when there is none. Whatever the cause
        // of the failure, no room may become current.
        QCOMPARE(awaitTask(h.store->joinRoom("1234")), std::optional(text));
        QVERIFY(!h.store->currentRoom());
    }

    // An invite for room 1234 is pending. Joining 5555 must leave it alone, and joining 1234 must
    // dismiss it and save its message id, "m1", so the match is made on the room code.
    void joinEntersPresentsAndDismissesTheMatchingInvite()
    {
        StoreHarness h;
        h.signIn();
        h.reply("GET social", wire::social({{"conversations", QJsonArray{QJsonObject{
            {"userId", "f1"}, {"unread", 0}, {"last", wire::invite("m1", h.clock.currentDateTime(), "1234")}}}}}));
        awaitTask(h.store->refreshSocial());
        QVERIFY(h.store->invite());
        h.reply("POST rooms/5555/join", roomReply("5555"));
        awaitTask(h.store->joinRoom("5555"));
        QVERIFY(h.store->invite());
        // Opened just before the successful join, so that finding no sheet afterwards shows that
        // the join closed it.
        h.store->setSheet(GamesSheet::of(GamesSheet::Kind::joinCode));
        h.reply("POST rooms/1234/join", roomReply("1234"));
        QCOMPARE(awaitTask(h.store->joinRoom("1234")), std::nullopt);
        QVERIFY(!h.store->invite());
        QCOMPARE(h.defaults.stringList(GamesStore::dismissedInvitesKey), QStringList{"m1"});
        QCOMPARE(h.store->currentRoom()->code, QStringLiteral("1234"));
        QCOMPARE(h.store->sheet(), std::nullopt);
        // The room and the closed sheet are checked before the harness clock moves. The session is
        // read only after it has moved on by 450.
        h.clock.advance(450);
        QCOMPARE(h.store->session()->id(), QStringLiteral("room-1234"));
    }

    void refusedRowJoinShowsTheStoresText()
    {
        StoreHarness h;
        h.reply("POST rooms/1234/join", R"({"error":"full","message":"Ce salon est plein."})", 409);
        // Unlike joinRoom, which hands its text back to the caller, join shows the refusal itself
        // as a toast. Nothing is awaited here, so the toast has to be polled.
        h.store->join(QStringLiteral("1234"));
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Ce salon est plein."));
        QVERIFY(!h.store->currentRoom());
    }

    void inviteWithoutCodeToasts()
    {
        StoreHarness h;
        // An empty code is turned down locally: the toast is there as soon as the call returns,
        // and no request is recorded.
        h.store->joinInvite(QString());
        QCOMPARE(h.store->toast().value_or(QString()), QStringLiteral("Cette invitation n'a pas de salon."));
        QCOMPARE(h.server.requests.size(), 0);
    }

    // The saved list keeps the 200 newest dismissals.
    void dismissedInvitesKeepTheNewest()
    {
        StoreHarness h;
        // Fills the saved list to its limit, oldest first. Padding to three digits gives "old000",
        // "old001" and so on, so the first name is the one to be pushed out.
        QStringList old;
        for (int i = 0; i < GamesStore::dismissedInvitesSaved; ++i)
            old.append(QStringLiteral("old%1").arg(i, 3, 10, QLatin1Char('0')));
        h.defaults.setStringList(GamesStore::dismissedInvitesKey, old);
        // The harness built its own store before the list was written, so a second store is made
        // to start from the full list.
        auto store = h.makeStore();
        // Hands the store a message frame directly, with no server involved, to bring up a new
        // invite that can be dismissed.
        store->handle(QStringLiteral("message"),
                      QJsonDocument(QJsonObject{{"type", "message"}, {"withUserId", "f1"},
                                                {"message", wire::invite("zz-new", h.clock.currentDateTime())}})
                          .toJson());
        QVERIFY(store->invite());
        store->dismissInvite();
        const QStringList saved = h.defaults.stringList(GamesStore::dismissedInvitesKey).value_or(QStringList());
        // One id was added to a full list, so the size is unchanged: "zz-new" is at the end and
        // "old000" has dropped off the front.
        QCOMPARE(saved.size(), GamesStore::dismissedInvitesSaved);
        QCOMPARE(saved.last(), QStringLiteral("zz-new"));
        QVERIFY(!saved.contains(QStringLiteral("old000")));
    }

    void dismissWithoutInviteWritesNothing()
    {
        StoreHarness h;
        h.store->dismissInvite();
        // Looks for the key itself, because reading the list could not tell an empty saved list
        // from one that was never written.
        QVERIFY(!h.defaults.contains(GamesStore::dismissedInvitesKey));
    }

    // Marks are kept on the friends and used once the room exists. Of three friends, f1 and f3 are
    // marked, so two invites are expected, f1 first, and f2 gets none.
    void createRoomInvitesMarkedFriends()
    {
        StoreHarness h;
        h.signIn();
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa"), wire::friendDto("f2", "Max"),
                                                                 wire::friendDto("f3", "Zoé")}}}));
        awaitTask(h.store->refreshSocial());
        h.store->toggleInvite("f1");
        h.store->toggleInvite("f3");
        h.reply("POST rooms", roomReply("4321"));
        // The invite path uses 4321, the code in the server's reply to the creation, so the
        // invites cannot be sent until that reply has been read.
        h.reply("POST rooms/4321/invite", QJsonObject{});
        const GameMode game = GameMode::named("unorush");
        h.store->createRoom(game, true, 3, game.defaultSettings());
        // Checked before the event loop runs again: the chosen number of players is remembered at
        // the call, without waiting for the server to accept the room.
        QCOMPARE(h.store->preferredPlayers().value("unorush"), 3);
        QTRY_COMPARE(h.requestsTo("POST", "rooms/4321/invite").size(), 2);
        QCOMPARE(bodyOf(h.requestsTo("POST", "rooms/4321/invite")[0]).value("userId").toString(), QStringLiteral("f1"));
        // Read after both invites have reached the server: by then the marks are cleared, so the
        // next room would not invite the same friends again.
        for (const auto &f : h.store->friends())
            QVERIFY(!f.isInvited);
        const QJsonObject sent = bodyOf(h.requestsTo("POST", "rooms").first());
        QCOMPARE(sent.value("maxPlayers").toInt(), 3);
        // The settings go out in full, six entries, even though they are the game's defaults.
        QCOMPARE(sent.value("settings").toObject().size(), 6);
    }

    void failedCreationKeepsTheMarks()
    {
        StoreHarness h;
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa")}}}));
        awaitTask(h.store->refreshSocial());
        h.store->toggleInvite("f1");
        // The message is empty, so the general error text is expected in the toast. The mark on f1
        // must outlast the failure, so that another try still invites the same friend.
        h.reply("POST rooms", R"({"error":"x","message":""})", 500);
        h.store->createRoom(GameMode::named("unorush"), false, 4, GameMode::named("unorush").defaultSettings());
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Une erreur est survenue."));
        QVERIFY(h.store->friends().first().isInvited);
    }

    void lobbyActionsNeedARoom()
    {
        StoreHarness h;
        h.store->setReady(true);
        h.store->kick("u2");
        h.store->startRoomMatch();
        h.store->inviteToRoom("u2");
        // There is no event to wait for when the point is that nothing is sent, so the test gives
        // a stray request 50 ms to show up before counting.
        QTest::qWait(50);
        QCOMPARE(h.server.requests.size(), 0);
    }

    void readyAndKickAreOptimisticThenReplaced()
    {
        StoreHarness h;
        h.signIn();
        // Bob is listed twice on purpose: a kick has to remove every seat with that user id, not
        // just the first one found.
        h.reply("POST rooms/1234/join", roomReply("1234", {wire::player("me", "Moi", true), wire::player("u2", "Bob"),
                                                          wire::player("u2", "Bob")}));
        awaitTask(h.store->joinRoom("1234"));
        h.reply("POST rooms/1234/kick", roomReply("1234", {wire::player("me", "Moi", true), wire::player("u3", "Cid")}));
        h.store->kick("u2");
        // No reply can have been handled yet, so this is the local effect: three seats less both
        // of Bob's leaves 1. The server's room then replaces the local one and brings the count to
        // 2, with Cid in the second seat.
        QCOMPARE(h.store->currentRoom()->players.size(), 1);
        QTRY_COMPARE(h.store->currentRoom()->players.size(), 2);
        QCOMPARE(h.store->currentRoom()->players[1].id, QStringLiteral("Cid"));

        h.reply("POST rooms/1234/ready", R"({"error":"x","message":"Trop tard."})", 409);
        h.store->setReady(true);
        // Set locally before the request is answered. When the refusal is shown, the flag is still
        // as the person set it.
        QVERIFY(h.store->currentRoom()->players[0].isReady);
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Trop tard."));
        QVERIFY(h.store->currentRoom()->players[0].isReady);
        QCOMPARE(bodyOf(h.requestsTo("POST", "rooms/1234/ready").first()), (QJsonObject{{"ready", true}}));
    }

    void settingsActionIsAPatch()
    {
        StoreHarness h;
        h.signIn();
        h.reply("POST rooms/1234/join", roomReply("1234"));
        awaitTask(h.store->joinRoom("1234"));
        h.reply("PATCH rooms/1234/settings", roomReply("1234"));
        MatchSettings s = GameMode::named("unorush").defaultSettings();
        s.rounds = 7;
        // Settings use PATCH where the other lobby actions use POST. A value set by the test, 7,
        // shows that the settings passed in are the ones sent.
        h.store->changeRoomSettings(s);
        QTRY_COMPARE(h.requestsTo("PATCH", "rooms/1234/settings").size(), 1);
        QCOMPARE(bodyOf(h.requestsTo("PATCH", "rooms/1234/settings").first()).value("rounds").toInt(), 7);
    }

    void leaveClearsEverything()
    {
        StoreHarness h;
        // A session without a room: leaving ends it locally, and there is no room to tell the
        // server about.
        h.store->setSession(GameSession::party());
        h.store->leaveRoom();
        QVERIFY(!h.store->session());
        QTest::qWait(20);
        QCOMPARE(h.server.requests.size(), 0);

        // Signing in comes after the check for zero requests because it sends reads of its own,
        // which would spoil that count.
        h.signIn();
        h.reply("POST rooms/1234/join", roomReply("1234"));
        awaitTask(h.store->joinRoom("1234"));
        h.store->leaveRoom();
        // The room is gone before the server has heard of it. The leave request is then polled
        // for, so leaving does not depend on its answer.
        QVERIFY(!h.store->currentRoom());
        QTRY_COMPARE(h.requestsTo("POST", "rooms/1234/leave").size(), 1);
    }

    void resyncKeepsAMatchSessionWithoutToast()
    {
        StoreHarness h;
        h.signIn();
        h.reply("POST rooms/1234/join", roomReply("1234"));
        awaitTask(h.store->joinRoom("1234"));
        MatchConfig quick;
        // Replaces the session that came with the room by a match. When the server then answers
        // that there is no room, the room is cleared but the match must go on, without a message.
        h.store->setSession(GameSession::match(quick));
        h.reply("GET rooms/mine", QJsonObject{{"room", QJsonValue::Null}});
        awaitTask(h.store->resyncRoom());
        QVERIFY(!h.store->currentRoom());
        QCOMPARE(h.store->session()->kind(), GameSession::Kind::match);
        QCOMPARE(h.store->toast(), std::nullopt);
    }

    void queue()
    {
        StoreHarness h;
        h.reply("POST matchmaking", R"({"error":"x","message":"File pleine."})", 503);
        h.store->setSheet(GamesSheet::matchmaking(GameMode::named("unorush")));
        h.store->startQueue(GameMode::named("unorush"), 4);
        // The user is shown in the queue at once, before the server has answered. The 503 then
        // empties the list and closes the matchmaking sheet.
        QCOMPARE(h.store->queuePlayers(), QStringList{"Toi"});
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("File pleine."));
        // Nobody waits on a queue they are not in.
        QVERIFY(h.store->queuePlayers().isEmpty());
        QVERIFY(!h.store->sheet());
        QCOMPARE(bodyOf(h.requestsTo("POST", "matchmaking").first()), (QJsonObject{{"gameId", "unorush"}, {"players", 4}}));
        // The queue is already empty after the refusal, yet cancelling still sends the DELETE.
        h.store->cancelQueue();
        QVERIFY(h.store->queuePlayers().isEmpty());
        QTRY_COMPARE(h.requestsTo("DELETE", "matchmaking").size(), 1);
    }

    void failedQueueLeavesOtherSheetsOpen()
    {
        StoreHarness h;
        h.reply("POST matchmaking", R"({"error":"x","message":"File pleine."})", 503);
        h.store->startQueue(GameMode::named("unorush"), 4);
        // Opened while the queue request is unanswered, so the failure finds another sheet than
        // its own. It may show its toast but must not close this one.
        h.store->setSheet(GamesSheet::of(GamesSheet::Kind::joinCode));
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("File pleine."));
        QCOMPARE(h.store->sheet()->kind, GamesSheet::Kind::joinCode);
    }

    void secondCreationWaitsForTheFirst()
    {
        StoreHarness h;
        const GameMode game = GameMode::named("quizrush");
        h.server.holdNext();
        h.store->createRoom(game, false, 4, game.defaultSettings());
        QTRY_VERIFY(h.server.holding());
        QVERIFY(h.store->isCreatingRoom());
        // Dropped, not put off: the request count stays at 1 and the remembered number of players
        // stays 4, not 6.
        h.store->createRoom(game, false, 6, game.defaultSettings());
        QTest::qWait(30);
        QCOMPARE(h.requestsTo("POST", "rooms").size(), 1);
        QCOMPARE(h.store->preferredPlayers().value("quizrush"), 4);
        h.server.answerHeld(500, R"({"error":"x","message":"Serveur occupé."})");
        QTRY_VERIFY(!h.store->isCreatingRoom());
        h.reply("POST rooms", roomReply("4321"));
        h.store->createRoom(game, false, 6, game.defaultSettings());
        QTRY_COMPARE(h.store->currentRoom().value_or(GameRoom()).code, QStringLiteral("4321"));
        // Four calls would be needed to send four requests, but here the three calls made two: the
        // first and the one after its failure. The call made in between was not sent later.
        QCOMPARE(h.requestsTo("POST", "rooms").size(), 2);
    }

    void aCodeBeingJoinedIsNotSentTwice()
    {
        StoreHarness h;
        h.server.holdNext();
        auto first = h.store->joinRoom("1234");
        QTRY_VERIFY(h.server.holding());
        // Finishes while the server still holds the first request. So nullopt means there is no
        // text to show, not that the room has been entered.
        QCOMPARE(awaitTask(h.store->joinRoom("1234")), std::nullopt);
        QCOMPARE(h.requestsTo("POST", "rooms/1234/join").size(), 1);
        // The first task completes only now, and its room becomes current as in an ordinary join.
        h.server.answerHeld(200, QJsonDocument(roomReply("1234")).toJson());
        QCOMPARE(awaitTask(std::move(first)), std::nullopt);
        QCOMPARE(h.store->currentRoom()->code, QStringLiteral("1234"));
    }

    // The lobby's requests reach the server one at a time, in the order the
    // person made them. A ready flag still waiting gives way to the latest
    // one; each added bot goes out.
    void lobbyRequestsGoOneAtATimeWithTheLatestReady()
    {
        StoreHarness h;
        signInAndSettle(h);
        const QJsonArray seats{wire::player("u2", "Bob", true), wire::player("me", "Moi")};
        h.reply("POST rooms/1234/join", roomReply("1234", seats));
        awaitTask(h.store->joinRoom("1234"));
        h.reply("POST rooms/1234/ready", roomReply("1234", seats));
        h.reply("POST rooms/1234/bots", roomReply("1234", seats));
        h.server.holdNext();
        // This one is out and held, so it can no longer be replaced. The waiting line then goes:
        // false; false, bots; bots, true; bots, true, bots; bots, bots, false. A new flag takes
        // out the waiting one and joins at the end, not in the old one's place.
        h.store->setReady(true);
        QTRY_VERIFY(h.server.holding());
        h.store->setReady(false);
        h.store->roomAction("bots", QJsonObject(), "POST");
        h.store->setReady(true);
        h.store->roomAction("bots", QJsonObject(), "POST");
        h.store->setReady(false);
        QTest::qWait(50);
        QCOMPARE(roomRequests(h), (QStringList{"join{}", R"(ready{"ready":true})"}));

        // The held reply confirms the first flag, true, while the last choice was false. The later
        // replies seat "me" as not ready, so the flag must end false. "me" is in the second seat
        // here, hence players[1].
        QJsonObject readied = wire::player("me", "Moi");
        readied.insert("isReady", true);
        h.server.answerHeld(200, QJsonDocument(roomReply("1234", {seats.at(0), readied})).toJson());
        QTRY_COMPARE(roomRequests(h).size(), 5);
        QCOMPARE(roomRequests(h),
                 (QStringList{"join{}", R"(ready{"ready":true})", "bots{}", "bots{}", R"(ready{"ready":false})"}));
        QTRY_VERIFY(!h.store->currentRoom()->players[1].isReady);
    }

    // The host's settings go one request at a time too, the latest change
    // replacing those still waiting: the server ends with the last choice.
    void settingsWaitForTheRequestOnItsWay()
    {
        StoreHarness h;
        // The room is put in place directly, without a join, so the first request the server gets
        // is the settings change.
        h.store->setCurrentRoom(h.store->makeRoom(Wire::Room::fromJson(wire::room("1234", "me", {}))));
        MatchSettings first = h.store->currentRoom()->settings;
        first.rounds = 5;
        MatchSettings second = first;
        second.rounds = 3;
        MatchSettings last = first;
        last.rounds = 1;
        QJsonObject firstRoom = wire::room("1234", "me", {wire::player("me", "Moi", true)});
        firstRoom.insert("settings", first.toJson());
        QJsonObject lastRoom = firstRoom;
        lastRoom.insert("settings", last.toJson());
        // The hold catches the first PATCH, which is answered by hand with 5 rounds. The reply
        // registered below serves the PATCH after it, with 1 round.
        h.server.holdNext();
        h.store->changeRoomSettings(first);
        QTRY_VERIFY(h.server.holding());
        h.reply("PATCH rooms/1234/settings", QJsonObject{{"room", lastRoom}});
        h.store->changeRoomSettings(second);
        // Takes the place of the waiting change to 3 rounds. Two requests go out for three
        // changes, with 5 and then 1, and 3 is never sent.
        h.store->changeRoomSettings(last);
        QTest::qWait(50);
        QCOMPARE(h.requestsTo("PATCH", "rooms/1234/settings").size(), 1);
        h.server.answerHeld(200, QJsonDocument(QJsonObject{{"room", firstRoom}}).toJson());
        QTRY_COMPARE(h.requestsTo("PATCH", "rooms/1234/settings").size(), 2);
        QCOMPARE(bodyOf(h.requestsTo("PATCH", "rooms/1234/settings").last()).value("rounds").toInt(), 1);
        QTRY_COMPARE(h.store->currentRoom()->settings.rounds, 1);
    }

    // A reply that lands after a later form of the room was shown, whatever
    // the request, is dropped, and so is an older frame: the lobby never
    // goes back.
    void aRoomOlderThanTheOneShownIsDropped_data()
    {
        QTest::addColumn<QString>("request");
        // The row name doubles as the action. "bots" and "back" have no branch of their own below
        // and go out as a POST with an empty body, as would any new name added here.
        for (const char *request : {"ready", "kick", "bots", "back", "settings", "join", "resync"})
            QTest::newRow(request) << QString::fromLatin1(request);
    }
    void aRoomOlderThanTheOneShownIsDropped()
    {
        QFETCH(QString, request);
        StoreHarness h;
        signInAndSettle(h);
        // Builds room 1234 at a given revision. The number of seats tells which form is shown: two
        // players at 5 and 6, three at 7.
        const auto at = [](qint64 revision, const QJsonArray &players) {
            QJsonObject room = wire::room("1234", "u2", players);
            room.insert("revision", revision);
            return room;
        };
        const QJsonArray two{wire::player("u2", "Bob", true), wire::player("me", "Moi")};
        const QJsonArray three{wire::player("u2", "Bob", true), wire::player("me", "Moi"), wire::player("u3", "Cid")};
        // The join row starts with no room, so that its own join is the request being held. The
        // others start from revision 5.
        if (request != "join") {
            h.reply("POST rooms/1234/join", QJsonObject{{"room", at(5, two)}});
            awaitTask(h.store->joinRoom("1234"));
        }
        h.server.holdNext();
        if (request == "ready")
            h.store->setReady(true);
        else if (request == "kick")
            h.store->roomAction(request, QJsonObject{{"userId", "u9"}}, "POST");
        else if (request == "settings")
            h.store->changeRoomSettings(h.store->currentRoom()->settings);
        else if (request == "join")
            h.store->join("1234");
        else if (request == "resync")
            h.store->resyncRoom();
        else
            h.store->roomAction(request, QJsonObject(), "POST");
        QTRY_VERIFY(h.server.holding());
        // Revision 7 arrives as a frame while the request is unanswered. In the join row this
        // frame is what makes the room current, hence the value_or in the check.
        h.frame({{"type", "room"}, {"room", at(7, three)}});
        QCOMPARE(h.store->currentRoom().value_or(GameRoom()).players.size(), 3);

        // The reply is newer than revision 5, where the request started, but older than the 7 on
        // screen. It has to be compared with what is shown when it lands.
        h.server.answerHeld(200, QJsonDocument(QJsonObject{{"room", at(6, two)}}).toJson());
        QTRY_VERIFY(!h.server.holding());
        // The hold ends when the answer is sent, not when the store has read it, so the test waits
        // before checking that nothing changed.
        QTest::qWait(50);
        QCOMPARE(h.store->currentRoom()->players.size(), 3);
        h.frame({{"type", "room"}, {"room", at(6, two)}});
        QCOMPARE(h.store->currentRoom()->players.size(), 3);
        QCOMPARE(h.store->toast(), std::nullopt);
    }

    // The host's start takes its place in the lobby's line: a settings
    // change and a kick still on their way when it is tapped reach the
    // server before it, in the order made.
    void theStartFollowsTheChoicesMadeBeforeIt()
    {
        StoreHarness h;
        signInAndSettle(h);
        const QJsonArray seats{wire::player("me", "Moi", true), wire::player("u2", "Bob"), wire::player("u3", "Cid")};
        h.reply("POST rooms/1234/join", roomReply("1234", seats));
        awaitTask(h.store->joinRoom("1234"));
        MatchSettings twelve = h.store->currentRoom()->settings;
        twelve.rounds = 12;
        QJsonObject changed = wire::room("1234", "me", seats);
        changed.insert("settings", twelve.toJson());
        // Built on the changed settings, so the reply to the kick carries both choices: 12 rounds
        // and two seats. The start's reply has no room in it, so this is the form left on screen
        // at the end.
        QJsonObject kicked = changed;
        kicked.insert("players", QJsonArray{seats.at(0), seats.at(1)});
        h.reply("POST rooms/1234/kick", QJsonObject{{"room", kicked}});
        h.reply("POST rooms/1234/start", QJsonObject());
        h.server.holdNext();
        h.store->changeRoomSettings(twelve);
        QTRY_VERIFY(h.server.holding());
        h.store->kick("u3");
        h.store->startRoomMatch();
        QTest::qWait(50);
        // The kick and the start have been asked for but are still in line behind the held
        // settings request.
        QCOMPARE(roomActions(h), (QStringList{"join", "settings"}));

        h.server.answerHeld(200, QJsonDocument(QJsonObject{{"room", changed}}).toJson());
        QTRY_COMPARE(roomActions(h).size(), 4);
        QCOMPARE(roomActions(h), (QStringList{"join", "settings", "kick", "start"}));
        QCOMPARE(roundsSent(h), QList<int>{12});
        QCOMPARE(bodyOf(h.requestsTo("POST", "rooms/1234/kick").first()), (QJsonObject{{"userId", "u3"}}));
        QCOMPARE(bodyOf(h.requestsTo("POST", "rooms/1234/start").first()), QJsonObject());
        QTest::qWait(50);
        QCOMPARE(h.store->toast(), std::nullopt);
        QCOMPARE(h.store->currentRoom()->settings.rounds, 12);
        QCOMPARE(h.store->currentRoom()->players.size(), 2);
    }

    // A second tap on start, while the first waits behind a choice or is
    // on its way, sends nothing more: the server would refuse it as a match
    // already started, and the host would read that as a failure.
    void aStartTappedAgainIsTheSameTap_data()
    {
        QTest::addColumn<bool>("behindAChoice");
        QTest::newRow("waiting behind a choice") << true;
        QTest::newRow("on its way") << false;
    }
    void aStartTappedAgainIsTheSameTap()
    {
        QFETCH(bool, behindAChoice);
        StoreHarness h;
        signInAndSettle(h);
        h.reply("POST rooms/1234/join", roomReply("1234"));
        awaitTask(h.store->joinRoom("1234"));
        h.reply("PATCH rooms/1234/settings", roomReply("1234"));
        h.reply("POST rooms/1234/start", QJsonObject());
        h.server.holdNext();
        // Decides which request the hold catches: the settings change, with the start waiting
        // behind it, or the start itself.
        if (behindAChoice) {
            MatchSettings twelve = h.store->currentRoom()->settings;
            twelve.rounds = 12;
            h.store->changeRoomSettings(twelve);
        }
        h.store->startRoomMatch();
        QTRY_VERIFY(h.server.holding());
        h.store->startRoomMatch();
        h.store->startRoomMatch();
        // The answer has to fit the request that was held: a room for the settings change, an
        // empty object for the start.
        h.server.answerHeld(200, QJsonDocument(behindAChoice ? roomReply("1234") : QJsonObject()).toJson());
        // The line goes in order: a choice made now is sent once the start
        // has landed, after anything a second tap would have added.
        h.store->changeRoomSettings(h.store->currentRoom()->settings);
        const QStringList sent = behindAChoice ? QStringList{"join", "settings", "start", "settings"}
                                               : QStringList{"join", "start", "settings"};
        QTRY_COMPARE(roomActions(h), sent);
        QCOMPARE(h.store->toast(), std::nullopt);

        // Once it has landed, a start is a new tap again.
        h.store->startRoomMatch();
        QTRY_COMPARE(roomActions(h).count("start"), 2);
    }

    // A choice made after the start goes after it; those made before it
    // still go before it, a newer one never taking an older one's place
    // across the start.
    void choicesKeepTheirSideOfTheStart()
    {
        StoreHarness h;
        signInAndSettle(h);
        h.reply("POST rooms/1234/join", roomReply("1234"));
        awaitTask(h.store->joinRoom("1234"));
        h.reply("PATCH rooms/1234/settings", roomReply("1234"));
        h.reply("POST rooms/1234/start", QJsonObject());
        // Starts from the room's current settings and changes the rounds alone, so the three
        // requests can be told apart by that number.
        const auto withRounds = [&h](int rounds) {
            MatchSettings s = h.store->currentRoom()->settings;
            s.rounds = rounds;
            return s;
        };
        h.server.holdNext();
        h.store->changeRoomSettings(withRounds(5));
        QTRY_VERIFY(h.server.holding());
        // Waits behind the held 5. With no start in between, the later change to 8 would replace
        // it; the start keeps them apart, so the server gets 5, 12, the start, then 8.
        h.store->changeRoomSettings(withRounds(12));
        h.store->startRoomMatch();
        h.store->changeRoomSettings(withRounds(8));
        h.server.answerHeld(200, QJsonDocument(roomReply("1234")).toJson());
        QTRY_COMPARE(roomActions(h).size(), 5);
        QCOMPARE(roomActions(h), (QStringList{"join", "settings", "settings", "start", "settings"}));
        QCOMPARE(roundsSent(h), (QList<int>{5, 12, 8}));
    }

    // A refused choice leaves the lobby other than the host saw it when
    // tapping the start: the start waiting behind it is not sent, and the
    // host starts again from the lobby as it now is.
    void aRefusedChoiceDropsTheStartBehindIt_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("settings") << "settings";
        QTest::newRow("kick") << "kick";
    }
    void aRefusedChoiceDropsTheStartBehindIt()
    {
        QFETCH(QString, action);
        StoreHarness h;
        signInAndSettle(h);
        const QJsonArray seats{wire::player("me", "Moi", true), wire::player("u2", "Bob")};
        h.reply("POST rooms/1234/join", roomReply("1234", seats));
        awaitTask(h.store->joinRoom("1234"));
        // Gives a reload of the room something to answer with: the same two seats, so the second
        // tap on start still has a room to act on.
        h.reply("GET rooms/mine", roomReply("1234", seats));
        h.reply("POST rooms/1234/start", QJsonObject());
        h.server.holdNext();
        if (action == u"settings") {
            MatchSettings s = h.store->currentRoom()->settings;
            s.rounds = 12;
            h.store->changeRoomSettings(s);
        } else {
            h.store->kick("u2");
        }
        QTRY_VERIFY(h.server.holding());
        h.store->startRoomMatch();
        h.server.answerHeld(409, R"({"error":"x","message":"Trop tard."})");
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Trop tard."));
        // The toast shows that the refusal was handled, but a start could still be sent just after
        // it, so the test waits before counting none.
        QTest::qWait(50);
        QCOMPARE(h.requestsTo("POST", "rooms/1234/start").size(), 0);

        // The dropped start must not be remembered as still waiting, or this tap would be taken
        // for a repeat and send nothing.
        h.store->startRoomMatch();
        QTRY_COMPARE(h.requestsTo("POST", "rooms/1234/start").size(), 1);
    }

    // The server's refusal of the start is shown as every lobby refusal.
    void aRefusedStartShowsTheServersText()
    {
        StoreHarness h;
        signInAndSettle(h);
        h.reply("POST rooms/1234/join", roomReply("1234", {wire::player("me", "Moi", true), wire::player("u2", "Bob")}));
        awaitTask(h.store->joinRoom("1234"));
        h.reply("POST rooms/1234/start",
                QJsonObject{{"error", "notReady"}, {"message", "1 joueur n'est pas encore prêt."}}, 409);
        h.store->startRoomMatch();
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("1 joueur n'est pas encore prêt."));
        // The refusal leaves the room as it was, so the host can try again once everyone is ready.
        QCOMPARE(h.store->currentRoom()->players.size(), 2);
    }

    void aFailedSettingsRequestReloadsTheRoom()
    {
        StoreHarness h;
        h.store->setCurrentRoom(h.store->makeRoom(Wire::Room::fromJson(wire::room("1234", "me", {}))));
        MatchSettings wanted = h.store->currentRoom()->settings;
        wanted.rounds = 5;
        // Shows the wanted 5 rounds in the lobby before the server has agreed, so that there is a
        // local choice to undo. After the 409 the room is read again, and its 3 rounds replace the
        // 5.
        GameRoom local = *h.store->currentRoom();
        local.settings = wanted;
        h.store->setCurrentRoom(local);
        h.reply("PATCH rooms/1234/settings", R"({"error":"x","message":"Réglage refusé."})", 409);
        h.reply("GET rooms/mine", roomReply("1234"));
        h.store->changeRoomSettings(wanted);
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Réglage refusé."));
        QTRY_COMPARE(h.requestsTo("GET", "rooms/mine").size(), 1);
        QTRY_COMPARE(h.store->currentRoom()->settings.rounds, 3);
    }

    // A lobby action answering after its room was left, or after another
    // room was joined, changes nothing and shows nothing.
    void aLobbyReplyForARoomNoLongerCurrentIsDropped_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("joinAnother");
        QTest::addColumn<int>("status");
        QTest::newRow("ready, then left") << "ready" << false << 200;
        QTest::newRow("kick, then left") << "kick" << false << 200;
        QTest::newRow("bots, then another room") << "bots" << true << 200;
        QTest::newRow("back, then another room") << "back" << true << 200;
        QTest::newRow("failed bots, then left") << "bots" << false << 409;
    }
    void aLobbyReplyForARoomNoLongerCurrentIsDropped()
    {
        QFETCH(QString, action);
        QFETCH(bool, joinAnother);
        QFETCH(int, status);
        StoreHarness h;
        h.reply("POST rooms/1234/join", roomReply("1234"));
        awaitTask(h.store->joinRoom("1234"));
        h.server.holdNext();
        h.store->roomAction(action, QJsonObject(), QStringLiteral("POST"));
        QTRY_VERIFY(h.server.holding());
        if (joinAnother) {
            // This join is answered while the action for 1234 is still held, so joining does not
            // wait in the lobby's line.
            h.reply("POST rooms/5678/join", roomReply("5678"));
            awaitTask(h.store->joinRoom("5678"));
        } else {
            h.store->leaveRoom();
        }
        // Either answer would leave a trace if it were taken in: the 200 would bring room 1234
        // back, and the 409 would show its message.
        h.server.answerHeld(status, status == 200 ? QJsonDocument(roomReply("1234")).toJson()
                                                  : QByteArray(R"({"error":"x","message":"Trop tard."})"));
        QTRY_COMPARE(h.requestsTo("POST", "rooms/1234/" + action).size(), 1);
        QTest::qWait(50);
        if (joinAnother)
            QCOMPARE(h.store->currentRoom().value_or(GameRoom()).code, QStringLiteral("5678"));
        else
            QVERIFY(!h.store->currentRoom());
        QCOMPARE(h.store->toast().value_or(QString()), QString());
    }

    void roomCodesAreOnePathSegment()
    {
        StoreHarness h;
        h.reply("POST rooms/..%2Fsocial%3Fx/join", roomReply("1"));
        // The slash and the question mark are percent-encoded. Left as they are, the slash would
        // split the code into two path segments and the question mark would begin a query.
        awaitTask(h.store->joinRoom("../social?x"));
        QCOMPARE(h.server.requests.last().path, QStringLiteral("/rooms/..%2Fsocial%3Fx/join"));
    }
};

// A static object, constructed when the program starts, ties the class to the test program in
// place of a main function here. The moc output is included after it because a Q_OBJECT class
// defined in a .cpp file needs it there.
static SuiteRegistration<TestGamesStoreRooms> registration;

#include "tst_gamesstorerooms.moc"
