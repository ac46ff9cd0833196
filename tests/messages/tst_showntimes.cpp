/*
 * Checks that relative times on the friends, messages and profile screens follow the clock without
 * new data from the server. `Fixture` loads dated records into a store through canned replies,
 * then sets up the models that read them. `shown()` gives the text of one place, and the first
 * test reads it before and after moving the clock. The second test looks at the change signals
 * instead, for the two models that expose their line as a property.
 */
#include "TestSuites.h"

#include "AwaitTask.h"
#include "core/MinuteTick.h"
#include "friends/FriendsFacts.h"
#include "friends/PlayerCard.h"
#include "friends/RequestsPage.h"
#include "messages/ChatPage.h"
#include "messages/ConversationsPage.h"
#include "messages/MessagesFacts.h"
#include "profile/ProfileFacts.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace velmorra;

namespace {

// Late in a local evening: forty minutes on, the day has turned.
const QDateTime evening = QDateTime(QDate(2026, 3, 10), QTime(23, 50)).toUTC();

// Counts back from `evening`, not from the clock's start, so a fixture started later sees every
// record as that much older.
QString minutesBefore(int minutes)
{
    return wire::iso(evening.addSecs(-60 * minutes));
}

// One account whose records the server dated a few minutes before
// `evening`, and the models that tell their times.
struct Fixture {
    // Declared before the models so that it outlives them: the chat and the card keep pointers
    // into it.
    StoreHarness h;
    ChatPage chat;
    PlayerCard card;
    RequestsPage requests;

    // `start` moves only the clock, not the dates of the records. Each reply must be set before
    // the call that requests it, and each call is awaited so that the store is full before the
    // models read it.
    explicit Fixture(const QDateTime &start = evening)
    {
        h.clock.setCurrentDateTime(start);
        h.signIn("me");
        QJsonObject olga = wire::friendDto("o", "Olga");
        olga.insert("status", QJsonObject{{"kind", "offline"}, {"lastSeen", minutesBefore(0)}});
        const QJsonObject entry{{"id", "e1"}, {"name", "Olga"}, {"text", "a rejoint Velmorra"}, {"symbol", "trophy"},
                                {"date", minutesBefore(1)}, {"reactions", 0}, {"reacted", false}};
        // Sent at 23:45 local time, five minutes before `evening`, which puts it on the day before
        // once the clock passes midnight.
        const QJsonObject thread{{"userId", "o"}, {"unread", 0}, {"last", wire::message("m1", evening.addSecs(-5 * 60))}};
        h.reply("GET social", wire::social({{"friends", QJsonArray{olga}}, {"feed", QJsonArray{entry}},
                                            {"conversations", QJsonArray{thread}}, {"sentRequests", QJsonArray{"s"}}}));
        awaitTask(h.store->refreshSocial());

        QJsonObject ana = wire::person("a", "Ana");
        ana.insert("date", minutesBefore(5));
        QJsonObject sam = wire::person("s", "Sam");
        sam.insert("date", minutesBefore(2));
        h.reply("GET friends/requests", QJsonObject{{"received", QJsonArray{ana}}, {"sent", QJsonArray{sam}}});
        awaitTask(h.store->loadRequests());

        const QJsonObject notice{{"id", "n1"}, {"kind", "message"}, {"fromId", "o"}, {"title", "Olga"},
                                 {"body", "On joue ?"}, {"date", minutesBefore(3)}, {"read", true}};
        h.reply("GET notifications", QJsonObject{{"notifications", QJsonArray{notice}}, {"unread", 0}});
        awaitTask(h.store->refreshNotifications());

        const QJsonObject match{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                {"gameID", "unorush"}, {"date", minutesBefore(6)}, {"rank", 1},
                                {"players", 4}, {"score", 10}, {"xp", 20}};
        const QJsonObject progress{{"played", 1}, {"wins", 1}, {"streak", 1}, {"bestStreak", 1},
                                   {"xp", 20}, {"weeklyPoints", 0}, {"history", QJsonArray{match}},
                                   {"recentGames", QJsonArray()}, {"bestScores", QJsonObject()},
                                   {"stakeWaitlist", false}};
        const QJsonObject account{{"id", "me"}, {"pseudo", "Zoé"}, {"email", "zoe@example.org"},
                                  {"birthDate", "2001-03-05"}, {"firstName", ""}, {"lastName", ""},
                                  {"phone", ""}, {"address", ""}, {"postalCode", ""}, {"city", ""},
                                  {"country", ""}};
        h.reply("GET me", QJsonObject{{"account", account}, {"progress", progress}});
        awaitTask(h.store->syncProgress());

        chat.setClock(&h.clock);
        chat.setStore(h.store.get());
        chat.setFriendId("o");
        card.setClock(&h.clock);
        // The card is not given the store: it works from the status copied into its target. This
        // must therefore come after `refreshSocial()`, or `value(0)` would return an empty friend.
        ProfileTarget olgaCard;
        olgaCard.id = "o";
        olgaCard.name = "Olga";
        olgaCard.isFriend = true;
        olgaCard.status = h.store->friends().value(0).status;
        card.setTarget(olgaCard);
    }

    // Takes the time from the minute tick tied to the harness clock, so texts that get the time as
    // an argument follow the clock the tests advance.
    QDateTime now() { return MinuteTick::of(&h.clock)->now(); }
};

enum class Shown { lastSeen, card, chatHeader, conversation, notification, activity, history, received, sent };

// Gives the text of one place as it stands now. The card and the chat know the clock and answer by
// themselves; the others are handed `now()` with a date read from the store. There is no
// `default`, so a compiler can warn when a new value has no case.
QString shown(Fixture &a, Shown kind)
{
    switch (kind) {
    case Shown::lastSeen:
        return FriendsFacts().statusText(QVariant::fromValue(a.h.store->friends().value(0).status), a.now());
    case Shown::card:
        return a.card.statusText();
    case Shown::chatHeader:
        return a.chat.statusText();
    case Shown::conversation: {
        // Built anew on each call, so no label can survive from the reading before the clock
        // moved. The row supplies the date and the label is made from it afterwards.
        ConversationsPage page;
        page.setStore(a.h.store.get());
        return MessagesFacts().timeLabel(page.row("o").value("date").toDateTime(), a.now());
    }
    case Shown::notification:
        return FriendsFacts().ago(a.h.store->notifications().value(0).date, a.now());
    case Shown::activity:
        return FriendsFacts().ago(a.h.store->feed().value(0).date, a.now());
    case Shown::history: {
        const auto match = a.h.store->progress().history.value(0);
        return ProfileFacts().playersLine(match.players, match.date, a.now());
    }
    case Shown::received:
        return a.requests.detail(QVariant::fromValue(a.h.store->receivedRequests().value(0)), a.now());
    case Shown::sent:
        return a.requests.sentLine(QVariant::fromValue(a.h.store->outgoingRequests().value(0)), a.now());
    }
    return {};
}

} // namespace

// Needed for the enum to be used as a test column. The macro specialises a template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Shown)

// Every time shown is made from its date as of the clock's time: moved on
// by 40 minutes, each tells the new age, with no request to the server.
class TestShownTimes : public QObject {
    Q_OBJECT
private slots:
    void followTheClock_data()
    {
        QTest::addColumn<Shown>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Last seen exactly at `evening`: an age of 0 reads as "à l'instant", and 40 minutes later
        // as 40 min.
        QTest::newRow("last seen") << Shown::lastSeen << "Hors ligne · à l'instant" << "Hors ligne · il y a 40 min";
        QTest::newRow("player card") << Shown::card << "Hors ligne · à l'instant" << "Hors ligne · il y a 40 min";
        QTest::newRow("chat header") << Shown::chatHeader << "Hors ligne · à l'instant" << "Hors ligne · il y a 40 min";
        // The one row that changes form: 23:50 plus 40 minutes is 00:30 the next day, so the hour
        // 23:45 gives way to "Hier".
        QTest::newRow("conversation") << Shown::conversation << "23:45" << "Hier";
        QTest::newRow("notification") << Shown::notification << "il y a 3 min" << "il y a 43 min";
        QTest::newRow("activity") << Shown::activity << "il y a 1 min" << "il y a 41 min";
        QTest::newRow("history") << Shown::history << "4 joueurs · il y a 6 minutes" << "4 joueurs · il y a 46 minutes";
        // The age is the only part that may change, from 5 to 45 minutes; the number of friends in
        // common stays.
        QTest::newRow("received request") << Shown::received << "2 en commun · 5 min" << "2 en commun · 45 min";
        QTest::newRow("sent request") << Shown::sent << "Envoyée il y a 2 min" << "Envoyée il y a 42 min";
    }
    void followTheClock()
    {
        QFETCH(Shown, kind);
        Fixture a;
        QTEST(shown(a, kind), "before");
        // Drops the requests made while the fixture was loading, so that the last check sees only
        // those made after the clock moved.
        a.h.server.requests.clear();
        a.h.clock.advance(40 * 60 * 1000);
        QTEST(shown(a, kind), "after");
        QVERIFY(a.h.server.requests.isEmpty());
    }

    // The card's and the chat header's lines are properties: the screens
    // read them again when told, and they are told as the line turns, not up
    // to a minute later. Olga was last seen 20 s before the clock starts.
    void propertiesTellTheirChangeAsItFalls()
    {
        // Starts at 23:50:20 with the last seen time at 23:50:00. The line must turn at an age of
        // 60 s, which is 40 s after the start and not on a whole minute since it.
        Fixture a(evening.addSecs(20));
        // The spies are attached after the fixture is built, so signals from its setup are not
        // counted.
        QSignalSpy card(&a.card, &PlayerCard::statusChanged);
        QSignalSpy chat(&a.chat, &ChatPage::timesChanged);
        QString cardSeen = a.card.statusText();
        QString chatSeen = a.chat.statusText();
        // These copies are refreshed only when a signal arrives, as a bound screen would do.
        // Calling `statusText()` in the checks instead would pass even if no signal were sent.
        connect(&a.card, &PlayerCard::statusChanged, &a.card, [&] { cardSeen = a.card.statusText(); });
        connect(&a.chat, &ChatPage::timesChanged, &a.chat, [&] { chatSeen = a.chat.statusText(); });
        // The age is now 20 + 39 = 59 s, still under a minute. The next second makes it 60 and
        // must bring both signals.
        a.h.clock.advance(39 * 1000);
        QCOMPARE(cardSeen, QStringLiteral("Hors ligne · à l'instant"));
        a.h.clock.advance(1000);
        QCOMPARE(cardSeen, QStringLiteral("Hors ligne · il y a 1 min"));
        QCOMPARE(chatSeen, QStringLiteral("Hors ligne · il y a 1 min"));
        QVERIFY(!card.isEmpty() && !chat.isEmpty());
    }
};

static SuiteRegistration<TestShownTimes> registration;

#include "tst_showntimes.moc"
