/*
 * Exercises the start and the end of a GamesStore's life through StoreHarness. Signing in makes
 * the store read its cached data, install its callbacks, connect and send its first requests; the
 * tests then look at the harness's counters, defaults and recorded requests. Requests need the
 * event loop, so they are awaited in real time, while the store's timers follow the harness clock
 * and move only when a test advances it. The last tests destroy the store first and then fire
 * whatever it left behind.
 */
#include "AwaitTask.h"
#include "TestSuites.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

class TestGamesStoreStartup : public QObject {
    Q_OBJECT
private slots:
    void accountKeys_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("key");
        QTest::newRow("id kept as is") << QStringLiteral("AbC") << QStringLiteral("AbC");
        // An empty id still needs a usable key, so the suffix becomes "moi", while myID() goes on
        // returning the empty id.
        QTest::newRow("pseudo in lower case") << QString() << QStringLiteral("moi");
    }
    void accountKeys()
    {
        QFETCH(QString, id);
        QFETCH(QString, key);
        StoreHarness h;
        h.signIn(id);
        QVERIFY(h.defaults.contains(QStringLiteral("games.favorites.") + key));
        QVERIFY(h.defaults.contains(QStringLiteral("games.progress.v2.") + key));
        QCOMPARE(h.store->myID(), id);
    }

    void withoutAccountNothingHappens()
    {
        StoreHarness h;
        h.store->load(std::nullopt);
        QVERIFY(!h.onEvent);
        QCOMPARE(h.connects, 0);
        // A request could reach the server only once the event loop has run, so a count of zero
        // means something only after this wait.
        QTest::qWait(20);
        QCOMPARE(h.server.requests.size(), 0);
    }

    void loadStartsTheSocialLayer()
    {
        StoreHarness h;
        h.signIn();
        QVERIFY(h.onEvent && h.onConnect && h.onTap);
        QCOMPARE(h.connects, 1);
        QCOMPARE(h.pushRegistrations, 1);
        // Only this first count is polled. The three below are compared at once, so those requests
        // must have arrived by the time this one has.
        QTRY_COMPARE(h.requestsTo("GET", "me/settings").size(), 1);
        QCOMPARE(h.requestsTo("GET", "me").size(), 1);
        QCOMPARE(h.requestsTo("GET", "social").size(), 1);
        QCOMPARE(h.requestsTo("GET", "notifications").size(), 1);
        h.onEvent("typing", R"({"type":"typing","fromUserId":"f1"})");
        QVERIFY(h.store->typing().contains("f1"));
    }

    void cachedProgressIsReadOnceAndABadEntryIsReplaced()
    {
        StoreHarness h;
        // "played" holds text where a number is required, so the entry cannot be decoded. Loading
        // must fall back to zero matches and overwrite the entry; toInt(-1) below tells a stored 0
        // from a missing or non-numeric value.
        h.defaults.setValue(QStringLiteral("games.progress.v2.me"), QJsonObject{{"played", "many"}});
        h.signIn();
        QCOMPARE(h.store->progress().played, 0);
        QCOMPARE(h.defaults.value(QStringLiteral("games.progress.v2.me")).toObject().value("played").toInt(-1), 0);

        MatchOutcome o;
        o.game = GameMode::named("quizrush");
        o.rank = 1;
        h.store->record(o);
        h.signIn();
        QCOMPARE(h.store->progress().played, 1);

        // A new store has nothing in memory, so the 1 it reports shows that record() also wrote
        // the match to the shared defaults.
        auto second = h.makeStore();
        velmorra::Account account;
        account.id = QStringLiteral("me");
        second->load(account);
        QCOMPARE(second->progress().played, 1);
    }

    void pendingTapIsRoutedOnce()
    {
        StoreHarness h;
        h.pendingTap = PushTap{QStringLiteral("friend_request"), std::nullopt, std::nullopt};
        h.signIn();
        QCOMPARE(h.store->tab(), GamesTab::friends);
        QVERIFY(!h.pendingTap);
        // Leaving the friends tab makes a replay visible: if the second sign-in routed the tap
        // again, the tab would jump back to friends.
        h.store->setTab(GamesTab::play);
        h.signIn();
        QCOMPARE(h.store->tab(), GamesTab::play);
        // Taps that come after the start go through the callback instead of pendingTap; a message
        // tap opens the conversation with its sender.
        h.onTap(PushTap{QStringLiteral("message"), QStringLiteral("f9"), std::nullopt});
        QCOMPARE(h.store->messagesPath(), QStringList{"f9"});
    }

    // Callbacks hold the store weakly: once it is gone they do nothing.
    void callbacksOutliveTheStoreHarmlessly()
    {
        StoreHarness h;
        h.signIn();
        h.store.reset();
        h.onEvent("social", R"({"type":"social"})");
        h.onConnect();
        h.onTap(PushTap{QStringLiteral("invite"), std::nullopt, QStringLiteral("1234")});
        // Moves virtual time well past the toast and presentation delays, so a timer left by the
        // callbacks would fire now, without a store.
        h.clock.advance(10000);
        QTest::qWait(50);
        QCOMPARE(h.requestsTo("POST", "rooms/1234/join").size(), 0);
        QVERIFY(h.frames.isEmpty());
    }

    // A store released while its requests are in flight ignores their replies.
    void storeReleasedDuringARequest()
    {
        StoreHarness h;
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa")}}}));
        auto task = h.store->refreshSocial();
        // Leaves a timer pending as well as the request; the 5000 ms advance at the end goes past
        // its 3000 ms.
        h.store->showToast("x");
        h.store.reset();
        // There is nothing to compare afterwards: the test passes if the task completes and the
        // timer runs out without touching the destroyed store.
        awaitTask(std::move(task));
        h.clock.advance(5000);
    }
};

static SuiteRegistration<TestGamesStoreStartup> registration;

#include "tst_gamesstorestartup.moc"
