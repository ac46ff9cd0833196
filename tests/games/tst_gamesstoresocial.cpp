/*
 * Checks how the games store merges what the server says about friends, requests, conversations
 * and invitations with what it already knows. State comes in by two routes, reloads of the social
 * graph and presence frames pushed over the socket, and many tests cross the two or let answers
 * arrive out of order. To do that, a request is held at the server, something else happens, and
 * only then is the held answer released. Other tests cover changes the store makes before the
 * server has answered, and whether they are kept or undone afterwards. Each test has its own
 * harness.
 */
#include "AwaitTask.h"
#include "TestSuites.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

namespace {

// A conversation in the social graph carries just its last message, not the thread. The store has
// to work out from that one message whether its own copy is up to date.
QJsonObject conversation(const QString &userId, const QJsonObject &last, int unread = 0)
{
    return {{"userId", userId}, {"unread", unread}, {"last", last}};
}

// Takes the usual friend and overwrites its status; insert() replaces a key that is already there.
QJsonObject friendWith(const QString &id, const QString &name, const QJsonObject &status)
{
    QJsonObject f = wire::friendDto(id, name);
    f.insert("status", status);
    return f;
}

// A presence frame as the socket delivers it: it names one friend and says nothing about the
// others.
QJsonObject presence(const QString &userId, const QJsonObject &status)
{
    return {{"type", "presence"}, {"userId", userId}, {"status", status}};
}

QJsonObject offlineSince(const QDateTime &lastSeen)
{
    return {{"kind", "offline"}, {"lastSeen", wire::iso(lastSeen)}};
}

const QJsonObject online{{"kind", "online"}};
// The game travels as an id. The expected texts below show it by its display name, "THE ONE".
const QJsonObject playing{{"kind", "playing"}, {"game", "unorush"}};

// A held request is answered with raw bytes, so the JSON has to be serialized first.
QByteArray compact(const QJsonObject &json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// Each friend's status as the friends list reads it: its kind and its text.
QStringList statuses(const GamesStore &store, const QDateTime &now)
{
    // Entries look like "f2 playing THE ONE" or "f1 offline il y a 2 min". A friend who is online
    // has no text, which leaves a trailing space, as in "f1 online ". The expected strings depend
    // on that space.
    QStringList out;
    for (const auto &f : store.friends()) {
        const char *kind = f.status.kind == FriendStatus::Kind::online    ? "online"
                           : f.status.kind == FriendStatus::Kind::playing ? "playing"
                                                                          : "offline";
        out.append(f.id + QLatin1Char(' ') + QLatin1String(kind) + QLatin1Char(' ') + f.status.lastSeenText(now));
    }
    return out;
}

} // namespace

// The slots ending in _data feed rows to the test they are named after. As in any .cpp file that
// declares a Q_OBJECT class, the moc output is included at the end.
class TestGamesStoreSocial : public QObject {
    Q_OBJECT
private slots:
    void failedOrNullRefreshChangesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Three ways for a reload to bring nothing usable: a null body with a good status, a
        // server error, and a friend that has only an id.
        QTest::newRow("null") << 200 << QByteArray("null");
        QTest::newRow("error") << 500 << QByteArray(R"({"error":"x","message":"Oups."})");
        QTest::newRow("bad element") << 200 << QByteArray(R"({"friends":[{"id":"f1"}]})");
    }
    void failedOrNullRefreshChangesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        StoreHarness h;
        // A good answer comes first, so there is a friend to lose if the second one were applied.
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa")}}}));
        awaitTask(h.store->refreshSocial());
        h.reply("GET social", body, status);
        awaitTask(h.store->refreshSocial());
        QCOMPARE(h.store->friends().size(), 1);
        // A failed reload stays silent: even the error that carries a message does not show it.
        QCOMPARE(h.store->toast(), std::nullopt);
    }

    void requestCountWithHandledRequests_data()
    {
        QTest::addColumn<QJsonValue>("reported");
        QTest::addColumn<int>("count");
        // One of the three requests was already declined, so 5 becomes 4. Without a number the two
        // requests still listed are counted. A reported 1 would drop to 0, below the two on
        // display, so the count stays at 2.
        QTest::newRow("reported 5") << QJsonValue(5) << 4;
        QTest::newRow("not reported") << QJsonValue(QJsonValue::Undefined) << 2;
        QTest::newRow("reported below the list") << QJsonValue(1) << 2;
    }
    void requestCountWithHandledRequests()
    {
        QFETCH(QJsonValue, reported);
        QFETCH(int, count);
        StoreHarness h;
        const QJsonArray three{wire::person("a", "A"), wire::person("b", "B"), wire::person("c", "C")};
        h.reply("GET social", wire::social({{"requests", QJsonArray{wire::person("a", "A")}}}));
        awaitTask(h.store->refreshSocial());
        // The store has to remember that "a" was handled, because the next answer still lists it.
        h.store->decline(h.store->requests().first());
        QJsonObject s = wire::social({{"requests", three}});
        if (!reported.isUndefined())
            s.insert("requestCount", reported);
        h.reply("GET social", s);
        awaitTask(h.store->refreshSocial());
        QStringList ids;
        for (const auto &r : h.store->requests())
            ids.append(r.id);
        QCOMPARE(ids, (QStringList{"b", "c"}));
        QCOMPARE(h.store->requestCount(), count);
    }

    void acceptedRequestDoesNotComeBack()
    {
        StoreHarness h;
        h.reply("GET social", wire::social({{"requests", QJsonArray{wire::person("a", "Ana")}}}));
        awaitTask(h.store->refreshSocial());
        // The social answer is not changed, so the reload after accepting still lists "a" as a
        // request, as a server that is slightly behind would.
        h.reply("POST friends/requests/a/accept", QJsonObject{});
        h.store->accept(h.store->requests().first());
        // These checks run before any answer can arrive: accepting moves the player from the
        // requests to the friends at once.
        QCOMPARE(h.store->requests().size(), 0);
        QCOMPARE(h.store->requestCount(), 0);
        QVERIFY(h.store->isFriend("a"));
        // Waits until the reload has been asked for before looking at the requests again.
        // Otherwise the check below could pass on the state from before it.
        QTRY_COMPARE(int(h.requestsTo("GET", "social").size()), 2);
        QTRY_COMPARE(h.store->requests().size(), 0);
    }

    void invitedMarksSurviveARefresh()
    {
        StoreHarness h;
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa"), wire::friendDto("f2", "Max")}}}));
        awaitTask(h.store->refreshSocial());
        h.store->toggleInvite("f1");
        // The same answer is applied again and rebuilds the friends. The mark on f1 has to be
        // carried over from the old list, and must not spread to f2.
        awaitTask(h.store->refreshSocial());
        QVERIFY(h.store->friends()[0].isInvited);
        QVERIFY(!h.store->friends()[1].isInvited);
    }

    void feedCountsAndReacted()
    {
        StoreHarness h;
        const QString date = wire::iso(h.clock.currentDateTime());
        h.reply("GET social", wire::social({{"feed", QJsonArray{
            QJsonObject{{"id", "e1"}, {"name", "Léa"}, {"text", "a gagné"}, {"symbol", "trophy"}, {"date", date}, {"reactions", 7}, {"reacted", true}},
            QJsonObject{{"id", "e2"}, {"name", "Max"}, {"text", "joue"}, {"symbol", "gamecontroller"}, {"date", date}, {"reactions", 2}, {"reacted", false}}}}}));
        awaitTask(h.store->refreshSocial());
        // The server's 7 includes the user's own reaction, so the base is 6 and the user's is
        // added on top of it. The 2 of e2 is kept whole, as the user has not reacted there.
        QCOMPARE(h.store->feed()[0].baseCount, 6);
        QCOMPARE(h.store->feed()[1].baseCount, 2);
        QCOMPARE(h.store->reacted(), QSet<QString>{"e1"});
    }

    void threadsAreKeptReloadedOrStarted()
    {
        StoreHarness h;
        const QDateTime t0 = h.clock.currentDateTime().addSecs(-3600);
        h.reply("GET messages/kept", QJsonObject{{"messages", QJsonArray{wire::message("k1", t0)}}});
        h.reply("GET messages/stale", QJsonObject{{"messages", QJsonArray{wire::message("s1", t0)}}});
        // Two threads are loaded up front; the third, "new", is never opened and exists only in
        // the social graph.
        awaitTask(h.store->loadMessages("kept"));
        awaitTask(h.store->loadMessages("stale"));
        h.reply("GET messages/stale", QJsonObject{{"messages", QJsonArray{wire::message("s1", t0), wire::message("s2", t0.addSecs(5))}}});
        // The last message decides. "kept" ends with k1, which is already loaded; "stale" ends
        // with s2, which the store lacks; "new" has no thread at all.
        h.reply("GET social", wire::social({{"conversations", QJsonArray{
            conversation("kept", wire::message("k1", t0), 2),
            conversation("stale", wire::message("s2", t0.addSecs(5))),
            conversation("new", wire::message("n1", t0), 1)}}}));
        awaitTask(h.store->refreshSocial());
        // Each count includes the first load, so "kept" was not fetched again and "stale" was
        // fetched once more.
        QCOMPARE(h.requestsTo("GET", "messages/kept").size(), 1);
        QCOMPARE(h.requestsTo("GET", "messages/stale").size(), 2);
        QCOMPARE(h.store->conversations().value("stale").size(), 2);
        // A thread that was never loaded starts with the last message alone.
        QCOMPARE(h.store->conversations().value("new").size(), 1);
        // "stale" has nothing unread and gets no entry, not even one with 0. The total is 2 + 1.
        QCOMPARE(h.store->unread(), (QHash<QString, int>{{"kept", 2}, {"new", 1}}));
        QCOMPARE(h.store->totalUnread(), 3);
    }

    // Offered when younger than 30 minutes, not mine, not dismissed, not
    // from a blocked player; the last qualifying one wins; none keeps the offer.
    void invitationOfferWindow_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("fromMe");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("offered");
        // Each refused row breaks a single condition. The last two are only a minute old, so age
        // cannot be what rules them out.
        QTest::newRow("29 min") << 29 * 60 << false << false << true;
        QTest::newRow("30 min") << 30 * 60 << false << false << false;
        QTest::newRow("31 min") << 31 * 60 << false << false << false;
        QTest::newRow("mine") << 60 << true << false << false;
        QTest::newRow("blocked sender") << 60 << false << true << false;
    }
    void invitationOfferWindow()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, fromMe);
        QFETCH(bool, blocked);
        QFETCH(bool, offered);
        StoreHarness h;
        const QDateTime now = h.clock.currentDateTime();
        QJsonObject s = wire::social({{"conversations", QJsonArray{conversation("f1", wire::invite("m1", now.addSecs(-ageSeconds), "4821", fromMe))}}});
        if (blocked)
            s.insert("blocked", QJsonArray{"f1"});
        h.reply("GET social", s);
        awaitTask(h.store->refreshSocial());
        QCOMPARE(h.store->invite().has_value(), offered);
        if (offered) {
            QCOMPARE(h.store->invite()->messageID, QStringLiteral("m1"));
            QCOMPARE(h.store->invite()->code, std::optional<QString>(QStringLiteral("4821")));
            // f1 is not among the friends, so no name is known for the sender and the general
            // "Joueur" is shown.
            QCOMPARE(h.store->invite()->from, QStringLiteral("Joueur"));
        }
    }

    void lastQualifyingInviteWinsAndStays()
    {
        StoreHarness h;
        const QDateTime now = h.clock.currentDateTime();
        // Both invitations are equally old, so their place in the conversations decides, not their
        // date. f2 is a friend, which gives the offer a real name.
        h.reply("GET social", wire::social({
            {"friends", QJsonArray{wire::friendDto("f2", "Max")}},
            {"conversations", QJsonArray{conversation("f1", wire::invite("m1", now.addSecs(-60), "1111")),
                                         conversation("f2", wire::invite("m2", now.addSecs(-60), "2222"))}}}));
        awaitTask(h.store->refreshSocial());
        QCOMPARE(h.store->invite()->messageID, QStringLiteral("m2"));
        QCOMPARE(h.store->invite()->from, QStringLiteral("Max"));
        // A graph without conversations does not withdraw the offer that is already showing.
        h.reply("GET social", wire::social());
        awaitTask(h.store->refreshSocial());
        QCOMPARE(h.store->invite()->messageID, QStringLiteral("m2"));
    }

    // A presence frame that comes while a reload is on its way is newer than
    // the reload's answer, which the server made before it: the answer does
    // not undo it, whether the friend was listed already or comes with the
    // answer. The other friends take the answer.
    void aFrameAfterTheAskIsNewerThanTheAnswer_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("shown");
        QTest::newRow("left") << true << online << "offline" << "f1 offline il y a 2 min";
        // Rows are built before there is a harness, so the real time is used here. It is never
        // shown, since the frame replaces this status.
        QTest::newRow("came back") << true << offlineSince(QDateTime::currentDateTimeUtc()) << "online" << "f1 online ";
        QTest::newRow("started playing") << true << online << "playing" << "f1 playing THE ONE";
        // The store does not know f1 yet when the frame arrives. It has to keep the frame until
        // the answer lists her.
        QTest::newRow("left, listed by the answer") << false << online << "offline" << "f1 offline il y a 2 min";
    }
    void aFrameAfterTheAskIsNewerThanTheAnswer()
    {
        QFETCH(bool, listed);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, frame);
        QFETCH(QString, shown);
        StoreHarness h;
        const QDateTime now = h.clock.currentDateTime();
        // The row names its frame by a word, because the offline one needs the harness clock: 120
        // seconds back reads as "il y a 2 min".
        const QJsonObject frames{{"offline", offlineSince(now.addSecs(-120))}, {"online", online}, {"playing", playing}};
        if (listed) {
            h.reply("GET social", wire::social({{"friends", QJsonArray{friendWith("f1", "Léa", answer)}}}));
            awaitTask(h.store->refreshSocial());
        }
        h.server.holdNext();
        auto reload = h.store->refreshSocial();
        // The frame may only be sent once the request has reached the server. Sent earlier, it
        // would count as older than the answer and the test would check the opposite case.
        QTRY_VERIFY(h.server.holding());
        h.frame(presence("f1", frames.value(frame).toObject()));
        // For f1 the answer disagrees with the frame and must lose; f2 had no frame and takes
        // "playing" from it.
        h.server.answerHeld(200, compact(wire::social({{"friends", QJsonArray{friendWith("f1", "Léa", answer),
                                                                               friendWith("f2", "Max", playing)}}})));
        awaitTask(std::move(reload));
        QCOMPARE(statuses(*h.store, now), (QStringList{shown, "f2 playing THE ONE"}));
    }

    // A frame that came before the reload was asked is older than its answer.
    void anAnswerAskedAfterAFrameIsNewer()
    {
        StoreHarness h;
        const QDateTime now = h.clock.currentDateTime();
        h.reply("GET social", wire::social({{"friends", QJsonArray{friendWith("f1", "Léa", online)}}}));
        awaitTask(h.store->refreshSocial());
        // The frame puts f1 offline first. The next reload is asked after it and gets the same
        // "online" answer as before, which has to win this time.
        h.frame(presence("f1", offlineSince(now)));
        awaitTask(h.store->refreshSocial());
        QCOMPARE(statuses(*h.store, now), QStringList{"f1 online "});
    }

    // Two reloads on their way: the answer to the older one, arriving last,
    // does not undo the presence the newer one showed.
    void anOlderAnswerDoesNotUndoANewerOne()
    {
        StoreHarness h;
        const QDateTime now = h.clock.currentDateTime();
        // Only the first reload is held. The second passes it and is applied in full before the
        // first is answered.
        h.server.holdNext();
        auto older = h.store->refreshSocial();
        QTRY_VERIFY(h.server.holding());
        h.reply("GET social", wire::social({{"friends", QJsonArray{friendWith("f1", "Léa", offlineSince(now))}}}));
        awaitTask(h.store->refreshSocial());
        h.server.answerHeld(200, compact(wire::social({{"friends", QJsonArray{friendWith("f1", "Léa", online)}}})));
        awaitTask(std::move(older));
        QCOMPARE(statuses(*h.store, now), QStringList{"f1 offline à l'instant"});
    }

    // Nothing says who is there while the socket is down: whatever reloads
    // (a reload, an accepted request, one on its way when the socket went),
    // nobody shows live, and a friend already offline keeps the last seen
    // she had. The next greeting brings the presence back.
    void nobodyIsLiveWhileTheSocketIsDown_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("reload") << "reload";
        QTest::newRow("accepted request") << "accept";
        QTest::newRow("reload on its way") << "on its way";
    }
    void nobodyIsLiveWhileTheSocketIsDown()
    {
        QFETCH(QString, how);
        StoreHarness h;
        const QDateTime now = h.clock.currentDateTime();
        // f3 is offline from the start with a known time, so the test can tell whether going down
        // overwrites it.
        const QDateTime seen = now.addSecs(-3 * 3600);
        const QJsonObject social = wire::social({{"friends", QJsonArray{friendWith("f1", "Léa", online),
                                                                        friendWith("f2", "Max", playing),
                                                                        friendWith("f3", "Ana", offlineSince(seen))}},
                                                 {"requests", QJsonArray{wire::person("n1", "Noé")}}});
        h.reply("GET social", social);
        h.reply("POST friends/requests/n1/accept", QJsonObject{});
        h.store->startSocial();
        QTRY_COMPARE(h.store->onlineFriends().size(), 2);
        // Both start-up requests must be out before holdNext() below, or it could catch one of
        // them in place of the reload.
        QTRY_COMPARE(h.server.requests.size(), 2); // the social graph and the notifications
        // f1 and f2 were live and have no last-seen time, so they read "hors ligne". f3 keeps her
        // three hours.
        const QStringList down{"f1 offline hors ligne", "f2 offline hors ligne", "f3 offline il y a 3 h"};
        // Only one of the rows starts this task, and it has to stay alive until its answer is
        // released further down.
        std::optional<QCoro::Task<>> onItsWay;
        if (how == QLatin1String("on its way")) {
            h.server.holdNext();
            onItsWay = h.store->refreshSocial();
            QTRY_VERIFY(h.server.holding());
        }

        h.onLive(false);
        // Nothing is awaited in between: losing the socket takes everybody offline at once,
        // without a reload.
        QCOMPARE(statuses(*h.store, now), down);
        if (how == QLatin1String("reload")) {
            awaitTask(h.store->refreshSocial());
            QCOMPARE(statuses(*h.store, now), down);
        } else if (how == QLatin1String("accept")) {
            h.store->acceptRequest("n1");
            // The new friend is added at the end of the list and is not shown as live either.
            QCOMPARE(statuses(*h.store, now), down + QStringList{"n1 offline hors ligne"});
            // Its answer lists the friends without the new one.
            QTRY_COMPARE(h.store->friends().size(), 3);
        } else {
            // This request was sent while the socket was still up, and its answer says f1 is
            // online and f2 is playing. It arrives with the socket down, so neither may show as
            // live.
            h.server.answerHeld(200, compact(social));
            awaitTask(std::move(*onItsWay));
        }
        QVERIFY(h.store->onlineFriends().isEmpty());
        // Only the three scripted friends are compared, whichever way the row reloaded.
        QCOMPARE(statuses(*h.store, now).mid(0, 3), down);

        h.onLive(true);
        // The scripted graph is still the first one, so f1 and f2 are live again, while f3 has the
        // same last-seen time throughout.
        h.onConnect();
        QTRY_COMPARE(h.store->onlineFriends().size(), 2);
        QCOMPARE(statuses(*h.store, now).mid(0, 3), (QStringList{"f1 online ", "f2 playing THE ONE", "f3 offline il y a 3 h"}));
    }

    void failedFriendRequestIsUndone()
    {
        StoreHarness h;
        h.reply("POST friends/requests", "{\"error\":\"closed\",\"message\":\"Ce joueur n'accepte pas les demandes.\"}", 403);
        h.store->toggleRequest("u9");
        // The mark is set before the server has answered and taken back when it refuses. The
        // refusal's own message is shown, and the social graph is reloaded.
        QVERIFY(h.store->sentRequests().contains("u9"));
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Ce joueur n'accepte pas les demandes."));
        QVERIFY(!h.store->sentRequests().contains("u9"));
        QTRY_COMPARE(int(h.requestsTo("GET", "social").size()), 1);
        const auto body = QJsonDocument::fromJson(h.requestsTo("POST", "friends/requests").first().body).object();
        QCOMPARE(body, (QJsonObject{{"userId", "u9"}}));
    }

    void withdrawingARequestSendsADelete()
    {
        StoreHarness h;
        // Marks the player as asked without sending anything, so the toggle is a withdrawal and
        // its DELETE is the only request. The slash in the id is encoded as %2F; left bare, it
        // would split the id into two path segments.
        h.store->addSentRequests({"u/9"});
        h.store->toggleRequest("u/9");
        QVERIFY(!h.store->sentRequests().contains("u/9"));
        QTRY_COMPARE(h.server.requests.size(), 1);
        QCOMPARE(h.server.requests.first().method, QStringLiteral("DELETE"));
        QCOMPARE(h.server.requests.first().path, QStringLiteral("/friends/requests/u%2F9"));
    }

    void declineAllToast_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("reported");
        QTest::addColumn<QString>("toast");
        // The singular text has no number and also serves for an empty list; from two on, the
        // number is given.
        QTest::newRow("one") << 1 << 1 << QStringLiteral("Demande ignorée.");
        QTest::newRow("none") << 0 << 0 << QStringLiteral("Demande ignorée.");
        QTest::newRow("three") << 3 << 3 << QStringLiteral("3 demandes ignorées.");
        // The confirmation counted the received list, not the social count.
        QTest::newRow("two received, five reported") << 2 << 5 << QStringLiteral("2 demandes ignorées.");
    }
    void declineAllToast()
    {
        QFETCH(int, received);
        QFETCH(int, reported);
        QFETCH(QString, toast);
        StoreHarness h;
        QJsonArray requests;
        for (int i = 0; i < received; ++i)
            requests.append(wire::person(QString::number(i), "P"));
        // The social count arrives after the list: the count may run ahead of it.
        h.reply("GET friends/requests", QJsonObject{{"received", requests}, {"sent", QJsonArray{}}});
        awaitTask(h.store->loadRequests());
        h.reply("GET social", wire::social({{"requests", requests}, {"requestCount", reported}}));
        awaitTask(h.store->refreshSocial());
        h.reply("POST friends/requests/decline-all", QJsonObject{});
        // The count drops to 0 without waiting, while the toast is polled for.
        h.store->declineAll();
        QCOMPARE(h.store->requestCount(), 0);
        QTRY_COMPARE(h.store->toast().value_or(QString()), toast);
        // The scripted graph still lists the same requests, so this reload checks that they stay
        // declined.
        awaitTask(h.store->refreshSocial());
        QCOMPARE(h.store->requests().size(), 0);
    }

    void failedDeclineAllBringsTheRequestsBack()
    {
        StoreHarness h;
        const QJsonArray requests{wire::person("a", "Ana"), wire::person("b", "Bob")};
        h.reply("GET social", wire::social({{"requests", requests}}));
        awaitTask(h.store->refreshSocial());
        // Both lists are loaded because they come from different requests: requests() from the
        // social graph and receivedRequests() from this one. The failure has to bring back both.
        h.reply("GET friends/requests", QJsonObject{{"received", requests}, {"sent", QJsonArray{}}});
        awaitTask(h.store->loadRequests());
        h.reply("POST friends/requests/decline-all", QJsonObject{{"error", "x"}, {"message", "Oups."}}, 500);
        h.store->declineAll();
        // The list is emptied at once, before the error arrives.
        QCOMPARE(h.store->receivedRequests().size(), 0);
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Oups."));
        QTRY_COMPARE(h.store->receivedRequests().size(), 2);
        // Declined requests are filtered out of later answers, so after a failure they must no
        // longer count as handled, or they would stay hidden.
        QTRY_COMPARE(h.store->requests().size(), 2);
        QCOMPARE(h.store->requestCount(), 2);
    }

    void loadRequestsFiltersHandled()
    {
        StoreHarness h;
        h.reply("GET social", wire::social({{"requests", QJsonArray{wire::person("a", "A")}}}));
        awaitTask(h.store->refreshSocial());
        // Declined through the social list, "a" must also be left out of the answer to the other
        // request. That leaves "b", and a count of 1.
        h.store->decline(h.store->requests().first());
        h.reply("GET friends/requests", QJsonObject{{"received", QJsonArray{wire::person("a", "A"), wire::person("b", "B")}},
                                                    {"sent", QJsonArray{wire::person("c", "C")}}});
        awaitTask(h.store->loadRequests());
        QCOMPARE(h.store->receivedRequests().size(), 1);
        QCOMPARE(h.store->requestCount(), 1);
        QCOMPARE(h.store->sentRequests(), QSet<QString>{"c"});
        // A sent request is held both as an entry and as an id in sentRequests(); cancelling
        // removes the two together, without waiting for the server.
        h.store->cancelRequest(h.store->outgoingRequests().first());
        QVERIFY(h.store->outgoingRequests().isEmpty());
        QVERIFY(h.store->sentRequests().isEmpty());
    }

    void declineNeverGoesBelowZero()
    {
        StoreHarness h;
        // This request was never in the store and the count is already 0, so subtracting one has
        // to stop there and not give -1.
        h.store->decline(FriendRequest{"z", "Z", 0, std::nullopt});
        QCOMPARE(h.store->requestCount(), 0);
    }
};

static SuiteRegistration<TestGamesStoreSocial> registration;

#include "tst_gamesstoresocial.moc"
