/*
 * Feeds realtime frames to a GamesStore and checks what each one changes: match frames are held or
 * handed to a listener, while the others update rooms, chats, friends, counts and toasts. Tests
 * queue HTTP replies on a StoreHarness, push JSON through frame() or handle(), then read the
 * store's getters and the requests and frames the harness recorded. Replies are queued before the
 * frame or call that asks for them. What a frame changes by itself is compared at once, while
 * anything that needs a server round trip is awaited with the QTRY_ macros or awaitTask(). Time
 * moves only when a test advances the harness clock, so gaps and timeouts are checked to the
 * millisecond.
 */
#include "AwaitTask.h"
#include "TestSuites.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

namespace {

// The keys the store dispatches on (kind, matchId, mode, players) sit inside "event", not beside
// "type". A test that puts them at the top level would be sending a frame without a kind.
QJsonObject matchFrame(const QJsonObject &event)
{
    return {{"type", "match"}, {"event", event}};
}

QByteArray bytes(const QJsonObject &json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// Kind "state" is not one the store acts on itself, as it does on "queue" and "start", so the
// frame goes to the match's listener or buffer. seq is there only so that listeners can tell
// frames apart and show their order.
QJsonObject engineFrame(const QString &matchId, int seq)
{
    return matchFrame({{"kind", "state"}, {"matchId", matchId}, {"seq", seq}});
}

// "me" is the id the store takes for its own user after signIn(). The name sent is "Moi", so a
// result of "Toi" proves that the store put its own word there and did not copy the server's.
QJsonArray seats()
{
    return {QJsonObject{{"userId", "me"}, {"name", "Moi"}, {"isBot", false}},
            QJsonObject{{"userId", "u2"}, {"name", "Bob"}, {"isBot", true}}};
}

// Replies in which each reload a "social" frame asks for shows `points`: a
// friend's weekly points, the user's own, the user's world rank.
void standingsShow(StoreHarness &h, int points)
{
    // One number feeds all three replies, so after standingsShow(h, 20) the friend, the user and
    // the world rank each read 20. A later call takes over from the earlier replies for the same
    // routes, which lets a test change what the next reload finds.
    h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa", points)}}}));
    h.reply("GET me", QJsonObject{{"progress", QJsonObject{{"played", 1},
                                                           {"wins", 0},
                                                           {"streak", 0},
                                                           {"bestStreak", 0},
                                                           {"xp", 10},
                                                           {"weeklyPoints", points},
                                                           {"history", QJsonArray()},
                                                           {"recentGames", QJsonArray()},
                                                           {"bestScores", QJsonObject()},
                                                           {"stakeWaitlist", false}}}});
    h.reply("GET ranking", QJsonObject{{"world", QJsonArray()}, {"myRank", points}});
}

// True only once all three replies have been applied, so waiting on it also waits for the slowest
// one. The isEmpty() test has to come first, because first() on an empty list is not allowed and
// friends are empty until the first reload lands.
bool shows(const StoreHarness &h, int points)
{
    const GamesStore &s = *h.store;
    return !s.friends().isEmpty() && s.friends().first().weeklyPoints == points
           && s.progress().weeklyPoints == points && s.myWorldRank() == points;
}

// Requests of the three reloads a "social" frame asks for, in that order.
QList<int> standingsAsked(const StoreHarness &h)
{
    // The casts are needed with Qt 6, where size() is wider than int and a braced QList<int>
    // refuses a narrowing conversion.
    return {int(h.requestsTo("GET", "social").size()), int(h.requestsTo("GET", "me").size()),
            int(h.requestsTo("GET", "ranking").size())};
}

} // namespace

// Qt Test runs each private slot as one test. A slot whose name ends in _data is no test of its
// own: it fills the table of rows for the slot of the same name, which then runs once per row.
class TestGamesStoreDispatch : public QObject {
    Q_OBJECT
private slots:
    void bufferedFramesComeFirstInOrderThenLiveOnes()
    {
        StoreHarness h;
        h.frame(engineFrame(QStringLiteral("m1"), 1));
        // A frame of another match between the two of m1 shows that registering for m1 takes out
        // only m1's frames: m2 still has its one frame at the end.
        h.frame(engineFrame(QStringLiteral("m2"), 9));
        h.frame(engineFrame(QStringLiteral("m1"), 2));
        QList<int> seen;
        h.store->addMatchListener(QStringLiteral("m1"), [&](const QByteArray &frame) {
            seen.append(QJsonDocument::fromJson(frame).object().value("event").toObject().value("seq").toInt());
        });
        // Compared without waiting: the held frames are replayed inside addMatchListener(), before
        // it returns. A caller must therefore have whatever its listener touches ready before
        // registering it.
        QCOMPARE(seen, (QList<int>{1, 2}));
        h.frame(engineFrame(QStringLiteral("m1"), 3));
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
        // Zero covers two things: the replay emptied the buffer, and frame 3, delivered live, was
        // not stored as well. Otherwise a later listener would receive old frames a second time.
        QCOMPARE(h.store->bufferedMatchFrames(QStringLiteral("m1")), 0);
        QCOMPARE(h.store->bufferedMatchFrames(QStringLiteral("m2")), 1);
    }

    void listenerGetsTheFrameBytesUnchanged()
    {
        StoreHarness h;
        const QByteArray raw = R"({"type":"match","event":{"kind":"state","matchId":"m1","extra":[1,2]}})";
        QByteArray got;
        h.store->addMatchListener(QStringLiteral("m1"), [&](const QByteArray &frame) { got = frame; });
        // Goes through handle() with handwritten bytes, because a QJsonObject sorts its keys and
        // would write "event" before "type". A store that parsed and re-encoded the frame would
        // then fail the comparison.
        h.store->handle(QStringLiteral("match"), raw);
        QCOMPARE(got, raw);
    }

    void framesAfterRemovalAreBufferedAgain()
    {
        StoreHarness h;
        int calls = 0;
        h.store->addMatchListener(QStringLiteral("m1"), [&](const QByteArray &) { ++calls; });
        h.store->removeMatchListener(QStringLiteral("m1"));
        // Removing the listener puts the match back in the state it had before one was added: the
        // frame is neither delivered nor lost, but waits for the next listener.
        h.frame(engineFrame(QStringLiteral("m1"), 1));
        QCOMPARE(calls, 0);
        QCOMPARE(h.store->bufferedMatchFrames(QStringLiteral("m1")), 1);
    }

    void engineFrameWithoutMatchIdIsDropped()
    {
        StoreHarness h;
        h.frame(matchFrame({{"kind", "state"}}));
        // A frame without a match id must not be filed under the empty id, where no listener would
        // ever ask for it, so that is the key looked up here.
        QCOMPARE(h.store->bufferedMatchFrames(QString()), 0);
    }

    // One wrongly typed reserved key drops the whole frame before any engine.
    void framesWithBadKeyTypesAreDropped_data()
    {
        // A reserved key other than kind may be missing: engineFrame() sends no online, players or
        // settings and is still delivered. One that is present must have the right type, down to
        // the fields inside players and settings.
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("online as string") << QByteArray(R"({"type":"match","event":{"kind":"state","matchId":"m1","online":"yes"}})");
        QTest::newRow("matchId as number") << QByteArray(R"({"type":"match","event":{"kind":"state","matchId":1}})");
        QTest::newRow("players without isBot") << QByteArray(R"({"type":"match","event":{"kind":"state","matchId":"m1","players":[{"userId":"a","name":"A"}]}})");
        QTest::newRow("settings rounds as text") << QByteArray(R"({"type":"match","event":{"kind":"state","matchId":"m1","settings":{"rounds":"3","seconds":20}}})");
        QTest::newRow("kind missing") << QByteArray(R"({"type":"match","event":{"matchId":"m1"}})");
        QTest::newRow("not JSON") << QByteArray("{");
    }
    void framesWithBadKeyTypesAreDropped()
    {
        QFETCH(QByteArray, frame);
        StoreHarness h;
        int calls = 0;
        // Most rows name m1, so without this listener they would prove little: a frame let through
        // would only land in the buffer. With it, such a frame raises calls during handle(), and
        // no wait is needed.
        h.store->addMatchListener(QStringLiteral("m1"), [&](const QByteArray &) { ++calls; });
        h.store->handle(QStringLiteral("match"), frame);
        QCOMPARE(calls, 0);
    }

    void bufferIsBoundedOldestFirst()
    {
        StoreHarness h;
        // Sends seq 0 up to perMatchLimit + 4, five more than fit. Frames 0 to 4 are pushed out as
        // the last five arrive, so the replay starts at 5 and ends at perMatchLimit + 4.
        for (int i = 0; i < MatchEventBuffer::perMatchLimit + 5; ++i)
            h.frame(engineFrame(QStringLiteral("m1"), i));
        QCOMPARE(h.store->bufferedMatchFrames(QStringLiteral("m1")), MatchEventBuffer::perMatchLimit);
        QList<int> seen;
        h.store->addMatchListener(QStringLiteral("m1"), [&](const QByteArray &frame) {
            seen.append(QJsonDocument::fromJson(frame).object().value("event").toObject().value("seq").toInt());
        });
        QCOMPARE(seen.first(), 5);
        QCOMPARE(seen.last(), MatchEventBuffer::perMatchLimit + 4);
    }

    void bufferIsBoundedInTotal()
    {
        MatchEventBuffer buffer;
        // The + 2 makes up for the rounding of the division and overfills by more than one whole
        // match. With limits of, say, 30 per match and 100 in total, this gives 5 matches and 150
        // frames. The 50 dropped are the 30 of match 0 and 20 of match 1, so match 0 ends up empty
        // whatever the remainder.
        const int matches = MatchEventBuffer::totalLimit / MatchEventBuffer::perMatchLimit + 2;
        for (int m = 0; m < matches; ++m) {
            // Each match is filled exactly to its own limit and no further, so the per-match bound
            // drops nothing here and every loss comes from the total one.
            for (int i = 0; i < MatchEventBuffer::perMatchLimit; ++i)
                buffer.append(QString::number(m), QByteArray::number(i));
        }
        QCOMPARE(buffer.size(), MatchEventBuffer::totalLimit);
        // The earliest matches lost their frames first.
        QCOMPARE(buffer.size(QStringLiteral("0")), 0);
        QCOMPARE(buffer.size(QString::number(matches - 1)), MatchEventBuffer::perMatchLimit);
    }

    void queueNamesTheUserToi()
    {
        StoreHarness h;
        // Signing in comes first: the store has to know its own user id before it can tell which
        // seat to call "Toi".
        h.signIn();
        h.frame(matchFrame({{"kind", "queue"}, {"players", seats()}}));
        QCOMPARE(h.store->queuePlayers(), (QStringList{"Toi", "Bob"}));
        // A queue frame without players leaves the list as it was. Only a frame that carries
        // players replaces it.
        h.frame(matchFrame({{"kind", "queue"}}));
        QCOMPARE(h.store->queuePlayers(), (QStringList{"Toi", "Bob"}));
    }

    void startModes()
    {
        StoreHarness h;
        h.signIn();
        // Gives the queue two names to lose, so that the size checks after each start show which
        // modes empty it: room and daily keep it, quick clears it.
        h.store->setQueuePlayers({"Toi", "Bob"});

        // A room start only fills roomMatch() and opens no session. players holds display names,
        // with "Toi" for the user, while playerIDs keeps the server's ids in the same order, so
        // the two lists have to be read by index together.
        h.frame(matchFrame({{"kind", "start"}, {"mode", "room"}, {"matchId", "r1"}, {"online", true}, {"gameId", "unorush"},
                            {"players", seats()}}));
        QVERIFY(h.store->roomMatch());
        QCOMPARE(h.store->roomMatch()->kind, MatchConfig::Kind::room);
        QCOMPARE(h.store->roomMatch()->players, (QStringList{"Toi", "Bob"}));
        QCOMPARE(h.store->roomMatch()->playerIDs, (QStringList{"me", "u2"}));
        QCOMPARE(h.store->roomMatch()->matchID, std::optional<QString>(QStringLiteral("r1")));
        QVERIFY(h.store->roomMatch()->isOnline);
        QVERIFY(!h.store->session());
        QCOMPARE(h.store->queuePlayers().size(), 2);

        // Unlike the room start, a daily start opens a session by itself, and it needs no matchId,
        // players or gameId.
        h.frame(matchFrame({{"kind", "start"}, {"mode", "daily"}}));
        QVERIFY(h.store->session());
        QCOMPARE(h.store->session()->matchValue().kind, MatchConfig::Kind::daily);
        QCOMPARE(h.store->queuePlayers().size(), 2);

        // Every optional key is missing or unknown here, so this shows the fallbacks: game "nope"
        // becomes "quizrush", the settings become that game's defaults, and a missing "online"
        // means false. The new session replaces the daily one.
        h.frame(matchFrame({{"kind", "start"}, {"mode", "quick"}, {"gameId", "nope"}}));
        QCOMPARE(h.store->queuePlayers(), QStringList());
        const MatchConfig quick = h.store->session()->matchValue();
        QCOMPARE(quick.kind, MatchConfig::Kind::quick);
        QCOMPARE(quick.game.id, QStringLiteral("quizrush"));
        QCOMPARE(quick.settings, GameMode::named(QStringLiteral("quizrush")).defaultSettings());
        QVERIFY(!quick.isOnline);
    }

    void connectHandlerFramesInOrder()
    {
        StoreHarness h;
        h.signIn();
        // The load that signing in starts has to be counted before the handler runs. The 2
        // expected at the end is this request plus the one from the connection.
        QTRY_COMPARE(int(h.requestsTo("GET", "social").size()), 1);
        // Code-point order: U+FF5E comes before U+1F600, though UTF-16 sorts it after.
        for (const QString &id : {QStringLiteral("b"), QStringLiteral("\U0001F600"), QStringLiteral("a"),
                                  QStringLiteral("\uFF5E")})
            h.store->addMatchListener(id, [](const QByteArray &) {});
        // This match has a held frame but no listener. Syncs go out for listeners only, which is
        // why four match_sync frames are expected below and not five.
        h.frame(engineFrame(QStringLiteral("buffered-only"), 1));
        h.store->watchPublicRooms();
        // Drops whatever the calls above sent, so that frameTypes() shows the connect handler's
        // own frames. Watching public rooms beforehand is what makes it end with "rooms_watch".
        h.frames.clear();
        QVERIFY(h.onConnect);
        h.onConnect();
        QCOMPARE(h.frameTypes(), (QStringList{"match_sync", "match_sync", "match_sync", "match_sync", "rooms_watch"}));
        QStringList ids;
        for (int i = 0; i < 4; ++i)
            ids.append(h.frames.at(i).value("matchId").toString());
        // Comparing QStrings goes by UTF-16 units, where the emoji starts with the surrogate D83D,
        // below FF5E, and would come third. Code-point order compares 1F600 with FF5E and puts it
        // last.
        QCOMPARE(ids, (QStringList{"a", "b", QStringLiteral("\uFF5E"), QStringLiteral("\U0001F600")}));
        // Then the social graph is reloaded.
        QTRY_COMPARE(int(h.requestsTo("GET", "social").size()), 2);
    }

    void connectHandlerResyncsTheRoomAfterTheSocialGraph()
    {
        StoreHarness h;
        h.signIn();
        h.reply("POST rooms/1234/join", QJsonObject{{"room", wire::room("1234", "host", {wire::player("me", "Moi")})}});
        QCOMPARE(awaitTask(h.store->joinRoom("1234")), std::nullopt);
        // A null room is the server saying that the user is in none. The store then lets go of the
        // room joined above and shows a toast about it.
        h.reply("GET rooms/mine", QJsonObject{{"room", QJsonValue::Null}});
        h.onConnect();
        QTRY_VERIFY(!h.store->currentRoom());
        const auto &requests = h.server.requests;
        int social = -1, mine = -1;
        // Keeps the last position of each path, so a social load from signing in is overwritten by
        // the one the connection makes. The logged paths begin with a slash, unlike those given to
        // requestsTo(). An index left at -1 means the path was never asked for, and the check
        // below fails.
        for (int i = 0; i < requests.size(); ++i) {
            if (requests[i].path == "/social")
                social = i;
            if (requests[i].path == "/rooms/mine")
                mine = i;
        }
        QVERIFY(social >= 0 && mine > social);
        QCOMPARE(h.store->toast().value_or(QString()), QStringLiteral("Le salon n'existe plus."));
    }

    void noListenerNoSync()
    {
        StoreHarness h;
        h.store->startSocial();
        // The handler sends frames only to renew something. With no match listener and no watch on
        // public rooms there is nothing to renew, so the list stays empty.
        h.onConnect();
        QCOMPARE(h.frameTypes(), QStringList());
    }

    // A "social" frame also comes when the week turns: the user's own
    // weekly points and the world ranking are read again with the friends.
    void socialFrameRefreshes()
    {
        StoreHarness h;
        // The frame carries no figures; it only signals that something changed, so the store has
        // to fetch all three resources itself.
        h.frame({{"type", "social"}});
        QTRY_COMPARE(int(h.requestsTo("GET", "social").size()), 1);
        QTRY_COMPARE(int(h.requestsTo("GET", "me").size()), 1);
        QTRY_COMPARE(int(h.requestsTo("GET", "ranking").size()), 1);
    }

    // Friends finishing matches one after another: the frames that come
    // while a reload is on its way cost one more reload, a gap after it
    // ends, which shows what changed meanwhile; a frame long after reloads
    // at once.
    void socialFramesAreMerged()
    {
        StoreHarness h;
        standingsShow(h, 10);
        // The first frame starts a reload and the other 19 fold into a single one still owed. The
        // counts stay at one each because that second reload waits for the clock, which has not
        // moved yet.
        for (int i = 0; i < 20; ++i)
            h.frame({{"type", "social"}});
        QTRY_VERIFY(shows(h, 10));
        QCOMPARE(standingsAsked(h), (QList<int>{1, 1, 1}));

        // The replies change before the clock moves, because the advance alone sets off the owed
        // reload: no further frame is sent. Seeing 20 shows that the reload read the server
        // afresh.
        standingsShow(h, 20);
        h.clock.advance(GamesStore::liveReloadGapMs);
        QTRY_VERIFY(shows(h, 20));
        QCOMPARE(standingsAsked(h), (QList<int>{2, 2, 2}));

        standingsShow(h, 30);
        // With nothing owed and the gap long past, the frame itself must start the reload: the
        // clock does not move again after it.
        h.clock.advance(60000);
        h.frame({{"type", "social"}});
        QTRY_VERIFY(shows(h, 30));
        QCOMPARE(standingsAsked(h), (QList<int>{3, 3, 3}));
    }

    // The store goes while its reloads are on their way and more are asked:
    // the replies land on nothing and no reload follows.
    void storeDestroyedWhileReloading()
    {
        StoreHarness h;
        standingsShow(h, 10);
        h.reply("GET probe", QJsonObject());
        h.frame({{"type", "social"}});
        // The second frame leaves a reload owed while the first is still under way, so the store
        // is destroyed with both replies and a delayed reload outstanding.
        h.frame({{"type", "social"}});
        h.store.reset();
        // The three requests had already been started, so they still reach the server. What must
        // not happen is a second round.
        QTRY_COMPARE(standingsAsked(h), (QList<int>{1, 1, 1}));
        // Serves only as a round trip: the event loop runs while it is awaited, which gives the
        // late replies time to arrive with no store to take them. The api object belongs to the
        // harness and outlives the store.
        awaitTask(h.api->send(QStringLiteral("GET"), QStringLiteral("probe"), std::nullopt, QStringLiteral("tok")));
        // Moves far enough to set off a delayed reload, had one survived the store. The second
        // probe then gives its requests time to show up in the counts.
        h.clock.advance(60000);
        awaitTask(h.api->send(QStringLiteral("GET"), QStringLiteral("probe"), std::nullopt, QStringLiteral("tok")));
        QCOMPARE(standingsAsked(h), (QList<int>{1, 1, 1}));
    }

    // A week may turn while the socket is down: a reconnection reads the
    // standings again after the social graph and the room.
    void connectHandlerReadsTheStandingsAgain()
    {
        StoreHarness h;
        h.store->startSocial();
        h.onConnect();
        QTRY_COMPARE(int(h.requestsTo("GET", "ranking").size()), 1);
        QCOMPARE(int(h.requestsTo("GET", "me").size()), 1);
        // One load comes from startSocial() and one from the connection. No wait is needed, since
        // the ranking awaited above is asked for after the social graph.
        QCOMPARE(int(h.requestsTo("GET", "social").size()), 2);
    }

    void avatarAndRenamed()
    {
        StoreHarness h;
        h.frame({{"type", "avatar"}, {"pseudo", "Léa"}});
        // A pseudo that is not a string is ignored: the list checked next still holds only the
        // name from the first frame.
        h.frame({{"type", "avatar"}, {"pseudo", 3}});
        QCOMPARE(h.invalidatedAvatars, QStringList{"Léa"});
        // A rename passes both names on, so that the photo can follow the player, and reloads the
        // ranking and the social graph, where the old name would otherwise stay on show.
        h.frame({{"type", "renamed"}, {"from", "Léa"}, {"to", "Lea2"}});
        QCOMPARE(h.renamedAvatars, (QList<QPair<QString, QString>>{{"Léa", "Lea2"}}));
        QTRY_COMPARE(int(h.requestsTo("GET", "ranking").size()), 1);
        QCOMPARE(int(h.requestsTo("GET", "social").size()), 1);
    }

    // "avatar" frames that came while the socket was down were missed: the
    // greeting after it checks the photos again, once; the first greeting
    // and one that follows no loss do not.
    void aGreetingAfterTheSocketWasDownChecksThePhotosAgain()
    {
        StoreHarness h;
        h.store->startSocial();
        h.onConnect();
        QCOMPARE(h.avatarRechecks, 0);
        // The loss is only remembered. The check waits for the greeting, so onLive(false) leaves
        // the count at zero, and the next onConnect() raises it to one and forgets the loss; that
        // is why the last greeting adds nothing.
        h.onLive(false);
        QCOMPARE(h.avatarRechecks, 0);
        h.onLive(true);
        h.onConnect();
        QCOMPARE(h.avatarRechecks, 1);
        h.onConnect();
        QCOMPARE(h.avatarRechecks, 1);
    }

    void notificationToastUnlessItsChatIsOpen()
    {
        StoreHarness h;
        const QJsonObject n{{"id", "n1"}, {"kind", "message"}, {"fromId", "f1"}, {"title", "Léa"},
                            {"body", "Salut"}, {"date", wire::iso(h.clock.currentDateTime())}, {"read", false}};
        // A chat counts as open when the messages tab is showing and the path names the sender.
        // Both are set here to match the notification's fromId, which silences the toast but
        // neither the list nor the count.
        h.store->setTab(GamesTab::messages);
        h.store->setMessagesPath({"f1"});
        h.frame({{"type", "notification"}, {"notification", n}, {"unread", 3}});
        // The count is the server's figure from the frame, not the length of the list: 3 unread
        // against the single notification held.
        QCOMPARE(h.store->unreadNotifications(), 3);
        QCOMPARE(h.badges.last(), 3);
        QCOMPARE(h.store->notifications().size(), 1);
        QCOMPARE(h.store->toast(), std::nullopt);

        h.store->setMessagesPath({"f2"});
        // The same id arrives again, so the list keeps one entry, yet the toast does appear now
        // that another chat is open.
        h.frame({{"type", "notification"}, {"notification", n}, {"unread", 3}});
        QCOMPARE(h.store->notifications().size(), 1);
        QCOMPARE(h.store->toast().value_or(QString()), QStringLiteral("Léa · Salut"));
    }

    // A message's title is a heading (its sender) set off from the message;
    // an invitation's or a friend request's title is the subject of its body.
    void notificationToastReadsAsItsKindSays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toast");
        // A message joins title and body with " · ", the other kinds with a plain space:
        // "Baptiste" and "veut devenir ton ami." read as one sentence. The separator in the
        // invitation row belongs to its body and is kept as sent.
        QTest::newRow("message") << "message" << "Léa" << "Salut" << QStringLiteral("Léa · Salut");
        QTest::newRow("message of a sentence") << "message" << "Léa" << "a gagné ?" << QStringLiteral("Léa · a gagné ?");
        QTest::newRow("friend request") << "friend_request" << "Baptiste" << "veut devenir ton ami."
                                        << QStringLiteral("Baptiste veut devenir ton ami.");
        QTest::newRow("friend accepted") << "friend_request" << "Baptiste" << "a accepté ta demande d'ami."
                                         << QStringLiteral("Baptiste a accepté ta demande d'ami.");
        QTest::newRow("invitation") << "invite" << "Léa" << "t'invite à jouer à Quiz Rush · salon 4821"
                                    << QStringLiteral("Léa t'invite à jouer à Quiz Rush · salon 4821");
    }
    void notificationToastReadsAsItsKindSays()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, toast);
        StoreHarness h;
        QJsonObject n{{"id", "n1"}, {"kind", kind}, {"fromId", "f1"}, {"title", title}, {"body", body},
                      {"date", wire::iso(h.clock.currentDateTime())}, {"read", false}};
        // Only an invitation carries data here, naming the room and the game it leads to. The
        // toast is still built from title and body alone.
        if (kind == u"invite")
            n.insert("data", QJsonObject{{"roomCode", "4821"}, {"gameId", "quizrush"}});
        // No chat path was set, so no conversation is open and the message rows are not silenced.
        h.frame({{"type", "notification"}, {"notification", n}, {"unread", 1}});
        QCOMPARE(h.store->notifications().size(), 1);
        QCOMPARE(h.store->toast().value_or(QString()), toast);
    }

    void notificationOfUnknownKindRefetches()
    {
        StoreHarness h;
        // Without a notification object the frame still updates the count at once. The list can't
        // be updated from it, so the store asks the server for it and shows no toast.
        h.frame({{"type", "notification"}, {"unread", 2}});
        QCOMPARE(h.store->unreadNotifications(), 2);
        QTRY_COMPARE(int(h.requestsTo("GET", "notifications").size()), 1);
        QCOMPARE(h.store->toast(), std::nullopt);
    }

    void roomsListMapsToi()
    {
        StoreHarness h;
        h.signIn();
        h.frame({{"type", "rooms"}, {"rooms", QJsonArray{wire::room("1111", "me", {wire::player("me", "Moi", true),
                                                                                  wire::player("u2", "Bob")})}}});
        QCOMPARE(h.store->publicRooms().size(), 1);
        const GameRoom room = h.store->publicRooms().first();
        // The user's own id is turned into "Toi" both for the host and in the list of players. In
        // a GameRoom a player's id holds the display name, so Bob is found as "Bob" and not as
        // "u2".
        QCOMPARE(room.hostName, QStringLiteral("Toi"));
        QCOMPARE(room.players.first().id, QStringLiteral("Toi"));
        QCOMPARE(room.players.last().id, QStringLiteral("Bob"));
    }

    void presenceUpdatesOnlyAKnownFriend()
    {
        StoreHarness h;
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa")}}}));
        // The friend has to be in the list before the frame, since a presence only updates an
        // entry that exists. The frame names the game by its id, and the status shows its title.
        awaitTask(h.store->refreshSocial());
        h.frame({{"type", "presence"}, {"userId", "f1"}, {"status", QJsonObject{{"kind", "playing"}, {"game", "unorush"}}}});
        QCOMPARE(h.store->friends().first().status,
                 FriendStatus::playing(GameMode::named(QStringLiteral("unorush")).title));
        // An unknown user is not added: the list still has one entry.
        h.frame({{"type", "presence"}, {"userId", "x"}, {"status", QJsonObject{{"kind", "offline"}}}});
        QCOMPARE(h.store->friends().size(), 1);
    }

    void typingLastsFourSecondsAfterTheLastFrame()
    {
        StoreHarness h;
        h.frame({{"type", "typing"}, {"fromUserId", "f1"}});
        QVERIFY(h.store->typing().contains("f1"));
        // The second frame restarts the four seconds. At 3000 + 3999 = 6999 ms after the first
        // frame the mark is still there; counted from the first frame, it would have gone at 4000.
        // One more millisecond makes 4000 since the second frame and ends it.
        h.clock.advance(3000);
        h.frame({{"type", "typing"}, {"fromUserId", "f1"}});
        h.clock.advance(3999);
        QVERIFY(h.store->typing().contains("f1"));
        h.clock.advance(1);
        QVERIFY(!h.store->typing().contains("f1"));
    }

    void messageEndsTyping()
    {
        StoreHarness h;
        h.frame({{"type", "typing"}, {"fromUserId", "f1"}});
        // The clock has not moved since the typing frame, so it is the message and not the timeout
        // that removes the mark.
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::message("m1", h.clock.currentDateTime())}});
        QVERIFY(!h.store->typing().contains("f1"));
    }

    void readMarksOnlyMyUnreadMessages()
    {
        StoreHarness h;
        const QDateTime t0 = h.clock.currentDateTime();
        // Three cases in one thread: "a" is the user's and already read at t0, "b" is the user's
        // and unread, "c" comes from the friend. Only "b" may change.
        QJsonObject mineRead = wire::message("a", t0, true);
        mineRead.insert("readAt", wire::iso(t0));
        h.reply("GET messages/f1", QJsonObject{{"messages", QJsonArray{mineRead, wire::message("b", t0, true),
                                                                      wire::message("c", t0, false)}}});
        awaitTask(h.store->loadMessages("f1"));
        // The frame has no date, so the store stamps messages with its own clock. Moving it a
        // minute away from t0 makes the new stamp on "b" differ from the one "a" has to keep.
        h.clock.advance(60000);
        // A read mark for a chat that is not held must not create an empty thread for it.
        h.frame({{"type", "read"}, {"byUserId", "nobody"}});
        QVERIFY(!h.store->conversations().contains("nobody"));
        h.frame({{"type", "read"}, {"byUserId", "f1"}});
        const auto thread = h.store->conversations().value("f1");
        QCOMPARE(thread[0].readAt, std::optional(t0));
        QCOMPARE(thread[1].readAt, std::optional(h.clock.currentDateTime()));
        QCOMPARE(thread[2].readAt, std::nullopt);
    }

    void reactionReplacesTheList()
    {
        StoreHarness h;
        const QDateTime t0 = h.clock.currentDateTime();
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::message("m1", t0)}});
        // The reaction is applied to a message already held, found by chat and message id. The
        // list in the frame is the whole new set, not an addition.
        h.frame({{"type", "reaction"}, {"withUserId", "f1"}, {"messageId", "m1"},
                 {"reactions", QJsonArray{QJsonObject{{"emoji", "🔥"}, {"fromMe", false}}}}});
        QCOMPARE(h.store->conversations().value("f1").first().reactions, (QList<ChatReaction>{{"🔥", false}}));
    }

    void messageCountsUnreadOrMarksTheOpenChatRead()
    {
        StoreHarness h;
        const QDateTime t0 = h.clock.currentDateTime();
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::message("m1", t0)}});
        // The same message again: the thread holds it once, because it is matched by id, while the
        // unread count goes by frames and reaches 2.
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::message("m1", t0)}});
        QCOMPARE(h.store->unread().value("f1"), 2);
        QCOMPARE(h.store->conversations().value("f1").size(), 1);

        h.store->setTab(GamesTab::messages);
        h.store->setMessagesPath({"f1"});
        // With the chat open, an incoming message removes the whole count, including the 2 from
        // before, and tells the server that the chat was read. It is dated ten seconds before m1,
        // so appending it at the end would be wrong.
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::message("m0", t0.addSecs(-10))}});
        QVERIFY(!h.store->unread().contains("f1"));
        QTRY_COMPARE(int(h.requestsTo("POST", "messages/f1/read").size()), 1);
        // Inserted at its place by date.
        QCOMPARE(h.store->conversations().value("f1").first().id, QStringLiteral("m0"));
    }

    void ownMessageIsOnlyAppended()
    {
        StoreHarness h;
        // The last argument marks the message as the user's own, for instance one sent from
        // another device. It joins the thread but is never unread.
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::message("m1", h.clock.currentDateTime(), true)}});
        QCOMPARE(h.store->conversations().value("f1").size(), 1);
        QVERIFY(!h.store->unread().contains("f1"));
    }

    void closedRoomFrames()
    {
        StoreHarness h;
        h.signIn();
        h.reply("POST rooms/1234/join", QJsonObject{{"room", wire::room("1234", "host", {wire::player("me", "Moi")})}});
        awaitTask(h.store->joinRoom("1234"));
        QVERIFY(h.store->session());

        // Closing is matched by room code: this frame concerns 9999, so the room joined as 1234
        // stays.
        QJsonObject other = wire::room("9999", "host", {});
        other.insert("closed", true);
        h.frame({{"type", "room"}, {"room", other}});
        QVERIFY(h.store->currentRoom());

        QJsonObject closed = wire::room("1234", "host", {});
        closed.insert("closed", true);
        h.frame({{"type", "room"}, {"room", closed}});
        QVERIFY(!h.store->currentRoom());
        // Joining opened a session for the room, so closing the room has to end it too. The frame
        // gives no reason, hence the store's own text in the toast.
        QVERIFY(!h.store->session());
        QCOMPARE(h.store->toast().value_or(QString()), QStringLiteral("Le salon a été fermé."));
    }

    void closedRoomKeepsAMatchSessionAndShowsItsReason()
    {
        StoreHarness h;
        h.signIn();
        h.reply("POST rooms/1234/join", QJsonObject{{"room", wire::room("1234", "host", {wire::player("me", "Moi")})}});
        awaitTask(h.store->joinRoom("1234"));
        // Replaces the room's session with one that has nothing to do with the room. Closing the
        // room may end only its own session, so this one has to survive.
        h.store->setSession(GameSession::party());
        QJsonObject closed = wire::room("1234", "host", {});
        closed.insert("closed", true);
        // A reason sent by the server takes the place of the default text in the toast.
        closed.insert("reason", "L'hôte est parti.");
        h.frame({{"type", "room"}, {"room", closed}});
        QCOMPARE(h.store->session()->kind(), GameSession::Kind::party);
        QCOMPARE(h.store->toast().value_or(QString()), QStringLiteral("L'hôte est parti."));
    }

    void roomUpdateOfTheCurrentRoomMapsToi()
    {
        StoreHarness h;
        h.signIn();
        h.reply("POST rooms/1234/join", QJsonObject{{"room", wire::room("1234", "host", {wire::player("me", "Moi")})}});
        awaitTask(h.store->joinRoom("1234"));
        h.frame({{"type", "room"}, {"room", wire::room("1234", "me", {wire::player("me", "Moi", true), wire::player("u2", "Bob")})}});
        QCOMPARE(h.store->currentRoom()->players.size(), 2);
        QCOMPARE(h.store->currentRoom()->hostName, QStringLiteral("Toi"));
        // An update for any other code is ignored, so the current room is still 1234 and not the
        // one just received.
        h.frame({{"type", "room"}, {"room", wire::room("5555", "x", {})}});
        QCOMPARE(h.store->currentRoom()->code, QStringLiteral("1234"));
    }

    // A late update of the room just left does not bring it back.
    void roomJustLeftIsNotReinstalled()
    {
        StoreHarness h;
        h.signIn();
        h.reply("POST rooms/1234/join", QJsonObject{{"room", wire::room("1234", "host", {wire::player("me", "Moi")})}});
        awaitTask(h.store->joinRoom("1234"));
        h.store->leaveRoom();
        // This is the very update that a member of the room would accept. Only the fact that the
        // user has left 1234 tells the store to ignore it.
        h.frame({{"type", "room"}, {"room", wire::room("1234", "host", {wire::player("me", "Moi")})}});
        QVERIFY(!h.store->currentRoom());
    }

    void notifyTypingSendsAFrame()
    {
        StoreHarness h;
        h.store->notifyTyping("f1");
        QCOMPARE(h.frames, (QList<QJsonObject>{{{"type", "typing"}, {"to", "f1"}}}));
    }

    void unknownTypesAreIgnored()
    {
        StoreHarness h;
        h.frame({{"type", "hello"}});
        h.frame({{"type", "whatever"}, {"x", 1}});
        QCOMPARE(h.store->toast(), std::nullopt);
        QCOMPARE(h.server.requests.size(), 0);
    }
};

// Exists for its constructor, which registers the suite when the program starts. Nothing else here
// refers to the object.
static SuiteRegistration<TestGamesStoreDispatch> registration;

#include "tst_gamesstoredispatch.moc"
