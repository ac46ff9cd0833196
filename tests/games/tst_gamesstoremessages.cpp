/*
 * Checks the chat, notification and invitation calls of a GamesStore against a fixture server:
 * what a call changes in the store at once, what it then sends, and what remains when the server
 * refuses or can't be reached. Threads are filled from three sources that have to agree: realtime
 * frames, loaded histories and the server's copy of a sent message. Most tests set a reply, make
 * the call, compare the local state without waiting and then wait for the request with
 * QTRY_COMPARE. Where a test has to show that nothing was sent, it waits a few milliseconds before
 * counting requests.
 */
#include "AwaitTask.h"
#include "TestSuites.h"
#include "games/GifRecents.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTest>

using namespace velmorra;

namespace {

// A body that is not a JSON object gives an empty object, so a comparison with expected keys fails
// and does not crash.
QJsonObject bodyOf(const FixtureServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Each kind gets the same sender "f1" and room code, so where a notification leads depends on its
// kind alone.
QJsonObject notification(const QString &id, const QString &kind, bool read, const QDateTime &date)
{
    return {{"id", id}, {"kind", kind}, {"fromId", "f1"}, {"title", "T"}, {"body", "B"},
            {"data", QJsonObject{{"roomCode", "1234"}}}, {"date", wire::iso(date)}, {"read", read}};
}

} // namespace

class TestGamesStoreMessages : public QObject {
    Q_OBJECT
private slots:
    void sendTrimsAndAppendsTheServerCopy()
    {
        StoreHarness h;
        // Only white space: nothing is left after trimming, so nothing is sent. The single request
        // counted below is the one from the second call.
        h.store->send(QStringLiteral(" \n \t"), "f1");
        h.reply("POST messages/f1", QJsonObject{{"message", wire::message("m1", h.clock.currentDateTime(), true, "a  b")}});
        h.store->send(QStringLiteral("\n a  b \n"), "f1");
        // The thread gets its message from the server's reply, which brings the id, so it is
        // awaited here and not compared at once.
        QTRY_COMPARE(h.store->conversations().value("f1").size(), 1);
        QCOMPARE(h.server.requests.size(), 1);
        // Only the ends are trimmed; the two spaces inside the text are kept.
        QCOMPARE(bodyOf(h.server.requests.first()), (QJsonObject{{"kind", "text"}, {"text", "a  b"}}));
    }

    void sendFailureTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        // The server's own text is shown when it has one. An empty text would give a blank toast,
        // so the second row expects the store's default.
        QTest::newRow("server text") << 403 << QByteArray(R"({"error":"blocked","message":"Impossible."})") << QStringLiteral("Impossible.");
        QTest::newRow("empty server text") << 403 << QByteArray(R"({"error":"blocked","message":""})") << QStringLiteral("Message non envoyé.");
    }
    void sendFailureTexts()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        StoreHarness h;
        h.reply("POST messages/f1", body, status);
        h.store->send("hello", "f1");
        QTRY_COMPARE(h.store->toast().value_or(QString()), toast);
        // A refused message leaves no trace: the text was not added ahead of the reply, and no
        // empty thread was created for the chat.
        QVERIFY(!h.store->conversations().contains("f1"));
    }

    void sendGifRemembersItAndPostsItsId()
    {
        StoreHarness h;
        GifMedia gif;
        gif.id = QStringLiteral("g7");
        gif.url = QUrl(QStringLiteral("https://example.com/g.gif"));
        gif.preview = gif.url;
        h.store->sendGif(gif, "f1");
        // Compared before any reply: the GIF is remembered when it is sent, whether or not the
        // server accepts it.
        QCOMPARE(GifRecents::all(h.defaults).size(), 1);
        QTRY_COMPARE(h.server.requests.size(), 1);
        // Only the id goes out. The addresses stay on this side, as the server is expected to look
        // the GIF up by its id.
        QCOMPARE(bodyOf(h.server.requests.first()), (QJsonObject{{"kind", "gif"}, {"gifId", "g7"}}));
    }

    void reactToggles()
    {
        StoreHarness h;
        QJsonObject m = wire::message("m1", h.clock.currentDateTime());
        // Starts with one reaction from each side, to show that the user's own is replaced while
        // the friend's is left alone.
        m.insert("reactions", QJsonArray{QJsonObject{{"emoji", "😂"}, {"fromMe", false}}, QJsonObject{{"emoji", "👍"}, {"fromMe", true}}});
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", m}});
        h.reply("POST messages/m1/reaction", QJsonObject{});

        // A user has one reaction per message, so 🔥 takes the place of 👍. The thread changes at
        // once, ahead of the server's answer.
        h.store->react("m1", "🔥", "f1");
        QCOMPARE(h.store->conversations().value("f1").first().reactions,
                 (QList<ChatReaction>{{"😂", false}, {"🔥", true}}));
        h.store->react("m1", "🔥", "f1");
        QCOMPARE(h.store->conversations().value("f1").first().reactions, (QList<ChatReaction>{{"😂", false}}));
        // No thread is held for this chat, so the call does nothing: two requests are expected
        // below, not three.
        h.store->react("m1", "🔥", "nobody");
        QTRY_COMPARE(h.requestsTo("POST", "messages/m1/reaction").size(), 2);
        // Taking a reaction away posts the same body as adding it. The server toggles too, so both
        // sides have to agree on what counts as the same emoji.
        QCOMPARE(bodyOf(h.requestsTo("POST", "messages/m1/reaction").last()), (QJsonObject{{"emoji", "🔥"}}));
        QCOMPARE(h.store->toast(), std::nullopt);
    }

    // The server keeps an emoji in its listed form, "⭐" for the picker's
    // "⭐️": the same star picked again takes the reaction away, as there.
    void reactingAgainInAnotherFormTakesItAway()
    {
        StoreHarness h;
        QJsonObject m = wire::message("m1", h.clock.currentDateTime());
        m.insert("reactions", QJsonArray{QJsonObject{{"emoji", "\u2B50"}, {"fromMe", true}}});
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", m}});
        h.reply("POST messages/m1/reaction", QJsonObject{});
        // U+FE0F is the variation selector that asks for the coloured form of the star. A plain
        // string comparison would see two different emoji and replace the reaction, while the
        // server would remove it.
        h.store->react("m1", "\u2B50\uFE0F", "f1");
        QCOMPARE(h.store->conversations().value("f1").first().reactions, QList<ChatReaction>());
        QTRY_COMPARE(h.requestsTo("POST", "messages/m1/reaction").size(), 1);
    }

    void reactionWithNullReplyToasts()
    {
        StoreHarness h;
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::message("m1", h.clock.currentDateTime())}});
        // The request is answered, but with a bare null where an object is expected, and that
        // counts as a failure.
        h.reply("POST messages/m1/reaction", QByteArray("null"));
        h.store->react("m1", "🔥", "f1");
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Réaction non envoyée."));
        // The reaction added ahead of the answer stays in the thread; only the toast tells of the
        // failure.
        QCOMPARE(h.store->conversations().value("f1").first().reactions.size(), 1);
    }

    // A loaded history replaces the messages it holds and keeps, in date
    // order and once each, those held that it lacks (a message that came
    // while the load was on its way).
    void loadedHistoryMergesByMessageId_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("merged");
        // Each id is a message that many minutes old: "m5" is older than "m1".
        QTest::newRow("a newer message came meanwhile") << QStringList{"m5", "m1"} << QStringList{"m5"}
                                                        << QStringList{"m5", "m1"};
        // Here m3 has to go between two loaded messages: m5 is five minutes old, m3 three and m1
        // one. Merely appending what was held would give m5, m1, m3.
        QTest::newRow("one held message between loaded ones") << QStringList{"m3"} << QStringList{"m5", "m1"}
                                                               << QStringList{"m5", "m3", "m1"};
        QTest::newRow("the history holds everything") << QStringList{"m1"} << QStringList{"m9", "m5", "m1"}
                                                      << QStringList{"m9", "m5", "m1"};
        QTest::newRow("nothing held") << QStringList{} << QStringList{"m5", "m1"} << QStringList{"m5", "m1"};
        QTest::newRow("an empty history") << QStringList{"m5", "m1"} << QStringList{} << QStringList{"m5", "m1"};
    }
    void loadedHistoryMergesByMessageId()
    {
        QFETCH(QStringList, held);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, merged);
        StoreHarness h;
        const QDateTime now = h.clock.currentDateTime();
        // The age comes from the digits of the id: "m5" gives 5, so 300 seconds before now. The
        // text records where a copy came from, so that the held and the loaded version of one id
        // can be told apart.
        auto message = [&](const QString &id, const QString &text) {
            return wire::message(id, now.addSecs(-60 * id.mid(1).toInt()), false, text);
        };
        // The held messages come in as realtime frames before the load, the way a live message
        // reaches the store.
        for (const auto &id : held)
            h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", message(id, "gardé")}});
        QJsonArray history;
        for (const auto &id : loaded)
            history.append(message(id, "chargé"));
        h.reply("GET messages/f1", QJsonObject{{"messages", history}});
        awaitTask(h.store->loadMessages("f1"));
        QStringList ids;
        for (const auto &m : h.store->conversations().value("f1")) {
            ids.append(m.id);
            // The loaded copy of a message replaces the held one.
            QCOMPARE(m.text(), loaded.contains(m.id) ? QStringLiteral("chargé") : QStringLiteral("gardé"));
        }
        QCOMPARE(ids, merged);
    }

    // The realtime message arrives while the history request is on its way.
    void aMessageArrivingDuringTheLoadStays()
    {
        StoreHarness h;
        const QDateTime now = h.clock.currentDateTime();
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::message("m1", now.addSecs(-60))}});
        // Has to come before the load, since it makes the server keep back its answer to the next
        // request.
        h.server.holdNext();
        auto load = h.store->loadMessages("f1");
        // Waits until the request has reached the server. A frame pushed before that would not
        // show what happens while a load is under way.
        QTRY_VERIFY(h.server.holding());
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::message("m2", now)}});
        // The history was put together before m2 existed and lacks it. A load that simply replaced
        // the thread would lose m2 here.
        h.server.answerHeld(200, QJsonDocument(QJsonObject{{"messages", QJsonArray{wire::message("m1", now.addSecs(-60))}}}).toJson());
        awaitTask(std::move(load));
        const auto thread = h.store->conversations().value("f1");
        QCOMPARE(thread.size(), 2);
        QCOMPARE(thread.last().id, QStringLiteral("m2"));
    }

    // A chat opened while the server is down shows only what the list held
    // and its read mark does not reach the server: once the server is back
    // (the socket greets the app again), the history is asked for and the
    // read mark sent, once each, the read before the counts are read again.
    // A message that reached the server meanwhile was not seen: the server
    // would mark it read with the rest, so no read mark goes.
    void whatWasMissedWhileTheServerWasDownIsAskedOnceBack_data()
    {
        QTest::addColumn<bool>("newerOnServer");
        QTest::newRow("nothing newer") << false;
        QTest::newRow("a newer message on the server") << true;
    }
    void whatWasMissedWhileTheServerWasDownIsAskedOnceBack()
    {
        QFETCH(bool, newerOnServer);
        StoreHarness h;
        const QDateTime now = h.clock.currentDateTime();
        QJsonArray history;
        // Oldest first: m1 is 300 seconds old and m5 is 60. history.last(), which the social reply
        // uses, is therefore the newest message.
        for (int i = 1; i <= 5; ++i)
            history.append(wire::message(QStringLiteral("m%1").arg(i), now.addSecs(-60 * (6 - i))));
        // The server's own count: what the user has not marked read.
        bool read = false;
        // The handler takes history and read by reference, so changing them further down changes
        // what the server answers next. Both have to outlive the last request of the test.
        h.server.setHandler([&](const FixtureServer::Request &r) -> FixtureServer::Reply {
            // Drops the leading slash, so "/messages/f1" becomes the route "GET messages/f1" used
            // in the comparisons.
            const QString route = r.method + QLatin1Char(' ') + r.path.mid(1);
            QJsonObject body;
            if (route == QLatin1String("POST messages/f1/read"))
                read = true;
            else if (route == QLatin1String("GET messages/f1"))
                body = {{"messages", history}};
            else if (route == QLatin1String("GET social"))
                body = wire::social({{"conversations", QJsonArray{QJsonObject{
                                          {"userId", "f1"}, {"unread", read ? 0 : 5}, {"last", history.last()}}}}});
            else
                return {404, R"({"error":"notFound","message":"Introuvable."})", {}};
            return {200, QJsonDocument(body).toJson(QJsonDocument::Compact), {}};
        });
        h.signIn();
        QTRY_COMPARE(h.store->unread().value("f1"), 5);

        const QString up = h.server.baseUrl().toString();
        QString down;
        {
            // Listens on a port the system picks and closes again at the end of the block. This
            // gives an address where nothing answers, so connections fail at once and not after a
            // timeout.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            down = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
        }
        // Moves a running store to the dead address: the setting is changed after the store has
        // already loaded its social graph.
        h.defaults.setValue(ServerConfig::overrideKey, down);
        h.store->markRead("f1");
        awaitTask(h.store->loadMessages("f1"));
        QTest::qWait(100); // the read's refusal
        // The load failed, so only the message from the list is there. The count is zero because
        // markRead() clears it at once, although the server still has five unread.
        QCOMPARE(h.store->conversations().value("f1").size(), 1);
        QCOMPARE(h.store->totalUnread(), 0);

        // Added on the server only, without a frame, so the store can learn of it only from the
        // history it asks for later.
        if (newerOnServer)
            history.append(wire::message("m6", now));
        h.defaults.setValue(ServerConfig::overrideKey, up);
        // Taken before the greeting, so that the checks below count only the loads that follow it.
        const auto socialsBefore = h.requestsTo("GET", "social").size();
        h.onConnect();
        QTRY_COMPARE(h.store->conversations().value("f1").size(), newerOnServer ? 6 : 5);
        QTRY_COMPARE(h.requestsTo("GET", "social").size(), socialsBefore + 1);
        // Gives a surplus request time to arrive, so that the exact counts below mean something.
        QTest::qWait(50);
        // The handler answers 5 until a read mark arrives and 0 after it. Zero therefore also
        // proves the order: had the counts been read before the mark was sent, the 5 would have
        // come back.
        QCOMPARE(h.store->totalUnread(), newerOnServer ? 5 : 0);
        QCOMPARE(h.requestsTo("POST", "messages/f1/read").size(), newerOnServer ? 0 : 1);

        // Asked once: the next greeting asks nothing of it again.
        const auto histories = h.requestsTo("GET", "messages/f1").size();
        // A second greeting still reloads the social graph, which gives the test something to wait
        // for, but the history and the read mark are no longer owed.
        h.onConnect();
        QTRY_COMPARE(h.requestsTo("GET", "social").size(), socialsBefore + 2);
        QTest::qWait(50);
        QCOMPARE(h.requestsTo("POST", "messages/f1/read").size(), newerOnServer ? 0 : 1);
        QCOMPARE(h.requestsTo("GET", "messages/f1").size(), histories);
    }

    void markReadRemovesTheCountAndPosts()
    {
        StoreHarness h;
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::message("m1", h.clock.currentDateTime())}});
        QCOMPARE(h.store->totalUnread(), 1);
        // The count drops at once, before the server has heard of it; the post is awaited
        // separately.
        h.store->markRead("f1");
        QCOMPARE(h.store->totalUnread(), 0);
        QTRY_COMPARE(h.requestsTo("POST", "messages/f1/read").size(), 1);
    }

    void conversationsSortedAndBlockedHiddenFromListAndBadge()
    {
        StoreHarness h;
        const QDateTime t = h.clock.currentDateTime();
        // The last messages are 100, 0 and 50 seconds old, and the oldest comes in first, so a
        // list kept in order of arrival would not pass.
        h.frame({{"type", "message"}, {"withUserId", "old"}, {"message", wire::message("a", t.addSecs(-100))}});
        h.frame({{"type", "message"}, {"withUserId", "new"}, {"message", wire::message("b", t)}});
        h.frame({{"type", "message"}, {"withUserId", "x"}, {"message", wire::message("c", t.addSecs(-50))}});
        h.reply("GET social", wire::social({{"blocked", QJsonArray{"x"}}}));
        awaitTask(h.store->refreshSocial());
        // The refresh dropped the unread counts (no conversation in the reply); count again.
        h.frame({{"type", "message"}, {"withUserId", "x"}, {"message", wire::message("d", t)}});
        h.frame({{"type", "message"}, {"withUserId", "new"}, {"message", wire::message("e", t)}});
        QCOMPARE(h.store->conversationIDs(), (QStringList{"new", "old"}));
        // A blocked player's messages are still counted under their own id. They are left out of
        // the list and of the total, which is 1 for "new" alone.
        QCOMPARE(h.store->unread().value("x"), 1);
        QCOMPARE(h.store->totalUnread(), 1);
    }

    void blockedPlayersInvitationIsNotOffered()
    {
        StoreHarness h;
        h.reply("GET social", wire::social({{"blocked", QJsonArray{"x"}}}));
        // The block list has to be in place before the invitation arrives, because it is checked
        // when the message comes in.
        awaitTask(h.store->refreshSocial());
        h.frame({{"type", "message"}, {"withUserId", "x"}, {"message", wire::invite("i1", h.clock.currentDateTime())}});
        QCOMPARE(h.store->invite(), std::nullopt);
        h.frame({{"type", "message"}, {"withUserId", "f1"}, {"message", wire::invite("i2", h.clock.currentDateTime())}});
        QCOMPARE(h.store->invite()->messageID, QStringLiteral("i2"));
    }

    void notificationsRefreshMarkAndClear()
    {
        StoreHarness h;
        const QDateTime t = h.clock.currentDateTime();
        // The unknown kind of n2 drops it from the list, so two entries remain. The badge still
        // shows 2, because it takes the server's figure and does not count the entries.
        h.reply("GET notifications", QJsonObject{{"notifications", QJsonArray{notification("n1", "invite", false, t),
                                                                             notification("n2", "weird", false, t),
                                                                             notification("n3", "message", true, t)}},
                                                 {"unread", 2}});
        awaitTask(h.store->refreshNotifications());
        QCOMPARE(h.store->notifications().size(), 2);
        QCOMPARE(h.badges.last(), 2);
        h.store->markNotificationsRead();
        QCOMPARE(h.store->unreadNotifications(), 0);
        QVERIFY(h.store->notifications().first().read);
        QTRY_COMPARE(h.requestsTo("POST", "notifications/read").size(), 1);
        // Marking everything sends no id, unlike openNotification(), which names the one it marks.
        QCOMPARE(bodyOf(h.requestsTo("POST", "notifications/read").first()), (QJsonObject{{"ignored", true}}));
        // Nothing is unread any more, so this call sends nothing: the last check still finds a
        // single read request.
        h.store->markNotificationsRead();
        h.store->clearNotifications();
        QCOMPARE(h.badges.last(), 0);
        QVERIFY(h.store->notifications().isEmpty());
        QTRY_COMPARE(h.requestsTo("DELETE", "notifications").size(), 1);
        QCOMPARE(h.requestsTo("POST", "notifications/read").size(), 1);
    }

    void openingANotificationMarksItAndRoutes()
    {
        StoreHarness h;
        const QDateTime t = h.clock.currentDateTime();
        h.reply("GET notifications", QJsonObject{{"notifications", QJsonArray{notification("n1", "message", false, t),
                                                                             notification("n2", "friend_request", true, t)}},
                                                 {"unread", 1}});
        awaitTask(h.store->refreshNotifications());
        // A sheet is open so that the test can show that following a notification closes it; left
        // open, it would cover the chat.
        h.store->setSheet(GamesSheet::of(GamesSheet::Kind::notifications));
        h.store->openNotification("n1");
        QCOMPARE(h.store->unreadNotifications(), 0);
        QCOMPARE(h.store->tab(), GamesTab::messages);
        QCOMPARE(h.store->messagesPath(), QStringList{"f1"});
        QCOMPARE(h.store->sheet(), std::nullopt);
        QTRY_COMPARE(h.requestsTo("POST", "notifications/read").size(), 1);
        QCOMPARE(bodyOf(h.requestsTo("POST", "notifications/read").first()), (QJsonObject{{"id", "n1"}}));
        // This one was already read, so opening it only moves to the friends tab and posts no
        // second read mark.
        h.store->openNotification("n2");
        QCOMPARE(h.store->tab(), GamesTab::friends);
        // A wrongly sent request would need a moment to arrive, so the count is taken after a
        // short wait.
        QTest::qWait(20);
        QCOMPARE(h.requestsTo("POST", "notifications/read").size(), 1);
    }

    void openAlertRouting()
    {
        StoreHarness h;
        h.store->setTab(GamesTab::ranking);
        // Without a sender there is no chat to open, so the messages tab shows its list, with an
        // empty path.
        h.store->openAlert("message", QString(), std::nullopt);
        QCOMPARE(h.store->tab(), GamesTab::messages);
        QVERIFY(h.store->messagesPath().isEmpty());
        // An invitation without a room code can only lead to the play tab. With a code, as at the
        // end of this test, the store tries to join that room and shows the server's refusal.
        h.store->openAlert("invite", std::nullopt, std::nullopt);
        QCOMPARE(h.store->tab(), GamesTab::play);
        h.store->setSheet(GamesSheet::of(GamesSheet::Kind::history));
        // An unknown kind leaves the tab as it is but still closes the sheet.
        h.store->openAlert("other", std::nullopt, std::nullopt);
        QCOMPARE(h.store->tab(), GamesTab::play);
        QCOMPARE(h.store->sheet(), std::nullopt);
        QTest::qWait(20);
        QCOMPARE(h.server.requests.size(), 0);

        h.reply("POST rooms/1234/join", R"({"error":"gone","message":"Ce salon est fermé."})", 404);
        h.store->openAlert("invite", std::nullopt, QStringLiteral("1234"));
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Ce salon est fermé."));
    }

    void sendInviteAsHostInvitesIntoTheRoom()
    {
        StoreHarness h;
        h.signIn();
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa")}}}));
        awaitTask(h.store->refreshSocial());
        h.reply("POST rooms/1234/join", QJsonObject{{"room", wire::room("1234", "me", {wire::player("me", "Moi", true)})}});
        awaitTask(h.store->joinRoom("1234"));
        // Closes the session that joining opened, so that finding "room-1234" below proves that
        // sendInvite() leads back into the room.
        h.store->setSession(std::nullopt);
        h.reply("POST rooms/1234/invite", QJsonObject{});
        h.store->sendInvite(GameMode::named("unorush"), "f1");
        // The friend is not marked as invited by the call itself: this is read before the server
        // has answered.
        QVERIFY(!h.store->friends().first().isInvited);
        QCOMPARE(h.store->session()->id(), QStringLiteral("room-1234"));
        QTRY_COMPARE(h.requestsTo("POST", "rooms/1234/invite").size(), 1);
        // As host of 1234 the user invites into that room, so no second one is created.
        QCOMPARE(h.requestsTo("POST", "rooms").size(), 0);
    }

    // A chat partner who is not a friend is invited into the new room too.
    void sendInviteToANonFriendCreatesAPrivateRoomAndInvitesThem()
    {
        StoreHarness h;
        h.signIn();
        // Two steps: the room is created first, and its code, 7777, then forms the path of the
        // invitation. The id given needs no entry in the friends list.
        h.reply("POST rooms", QJsonObject{{"room", wire::room("7777", "me", {wire::player("me", "Moi", true)})}});
        h.reply("POST rooms/7777/invite", QJsonObject{});
        const GameMode game = GameMode::named("unorush");
        h.store->sendInvite(game, "stranger");
        QTRY_COMPARE(h.requestsTo("POST", "rooms/7777/invite").size(), 1);
        QCOMPARE(bodyOf(h.requestsTo("POST", "rooms/7777/invite").first()), (QJsonObject{{"userId", "stranger"}}));
        // first() can be used here because the invitation awaited above goes out only after the
        // room request was answered.
        const QJsonObject created = bodyOf(h.requestsTo("POST", "rooms").first());
        QCOMPARE(created.value("isPublic").toBool(), false);
        QCOMPARE(created.value("maxPlayers").toInt(), game.defaultPlayers());
        // Creating the room also records its number of players as the user's preference for this
        // game, here the game's own default.
        QCOMPARE(h.store->preferredPlayers().value("unorush"), game.defaultPlayers());
    }
};

static SuiteRegistration<TestGamesStoreMessages> registration;

#include "tst_gamesstoremessages.moc"
