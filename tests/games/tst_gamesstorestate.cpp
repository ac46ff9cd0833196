/*
 * Checks the state GamesStore keeps for the screens: toast, sheet, session, favourites, learned
 * names and dismissed invites. Time is virtual, so a test can stop one millisecond before a delay
 * ends and then step over it. Most cases call the store directly and read the result back; those
 * about persistence also seed or inspect the harness defaults, where it matters whether a value is
 * written before or after the store is created or loaded.
 */
#include "AwaitTask.h"
#include "TestSuites.h"
#include "net/ApiError.h"
#include "tst_gamesstore.h"

#include <QTest>

using namespace velmorra;

class TestGamesStoreState : public QObject {
    Q_OBJECT
private slots:
    void toastClearsAfterThreeSeconds()
    {
        StoreHarness h;
        h.store->showToast(QStringLiteral("Un"));
        h.clock.advance(2999);
        QCOMPARE(h.store->toast(), std::optional<QString>(QStringLiteral("Un")));
        h.clock.advance(1);
        QCOMPARE(h.store->toast(), std::nullopt);
    }

    void newerToastOutlivesTheOlderTimer()
    {
        StoreHarness h;
        h.store->showToast(QStringLiteral("Un"));
        h.clock.advance(1000);
        h.store->showToast(QStringLiteral("Deux"));
        // The clock is now at 3500 ms. The first toast's timer ran out at 3000 and must leave
        // "Deux" alone, whose own time ends at 1000 + 3000 = 4000 ms, reached by the last advance.
        h.clock.advance(2500); // the first timer has fired
        QCOMPARE(h.store->toast(), std::optional<QString>(QStringLiteral("Deux")));
        h.clock.advance(500);
        QCOMPARE(h.store->toast(), std::nullopt);
    }

    void sameToastTwiceClearsWithTheFirstTimer()
    {
        StoreHarness h;
        h.store->showToast(QStringLiteral("Un"));
        h.clock.advance(1000);
        h.store->showToast(QStringLiteral("Un"));
        // This reaches 3000 ms, counted from the first call. Repeating the same text at 1000 ms
        // does not extend it to 4000.
        h.clock.advance(2000);
        QCOMPARE(h.store->toast(), std::nullopt);
    }

    void showErrorTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server message") << int(ApiError::Kind::server) << QStringLiteral("Salon plein.")
                                        << QStringLiteral("Salon plein.");
        // An empty server message would give a blank toast, so the generic sentence takes its
        // place.
        QTest::newRow("server without message") << int(ApiError::Kind::server) << QString()
                                                << QStringLiteral("Une erreur est survenue.");
        // The message is empty here too, but an offline error has its own text and must not fall
        // back to the generic one.
        QTest::newRow("offline") << int(ApiError::Kind::offline) << QString()
                                 << ApiError::offline().text();
    }
    void showErrorTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        StoreHarness h;
        h.store->showError(ApiError{ApiError::Kind(kind), QStringLiteral("code"), message});
        QCOMPARE(h.store->toast().value_or(QString()), shown);
    }

    void showErrorOfAnotherKindShowsTheFixedText()
    {
        StoreHarness h;
        // The exception's own text, "boom", must not reach the player.
        h.store->showError(std::make_exception_ptr(std::runtime_error("boom")));
        QCOMPARE(h.store->toast().value_or(QString()), QStringLiteral("Une erreur est survenue."));
    }

    void presentWithoutSheetIsImmediate()
    {
        StoreHarness h;
        h.store->present(GameSession::party());
        // The clock has not moved, so the session must have been set within the call itself.
        QVERIFY(h.store->session());
        QCOMPARE(h.store->session()->id(), QStringLiteral("party"));
    }

    void presentClosesTheSheetThenWaits()
    {
        StoreHarness h;
        h.store->setSheet(GamesSheet::of(GamesSheet::Kind::settings));
        h.store->present(GameSession::party());
        // The sheet closes at once but the session appears only 450 ms later: still absent at 449,
        // present at 450.
        QCOMPARE(h.store->sheet(), std::nullopt);
        QVERIFY(!h.store->session());
        h.clock.advance(449);
        QVERIFY(!h.store->session());
        h.clock.advance(1);
        QVERIFY(h.store->session());
    }

    // A second present during the delay wins, also after the first delay ends.
    void lastPresentWins()
    {
        StoreHarness h;
        GameRoom room;
        room.code = QStringLiteral("1234");
        h.store->setSheet(GamesSheet::of(GamesSheet::Kind::joinCode));
        h.store->present(GameSession::party());
        h.clock.advance(200);
        // The first present() has already closed the sheet and is due at 450 ms. This one comes at
        // 200 ms, and the clock then runs to 1200, so the party's delay has ended too and must not
        // have replaced the room.
        h.store->present(GameSession::room(room));
        h.clock.advance(1000);
        QVERIFY(h.store->session());
        QCOMPARE(h.store->session()->id(), QStringLiteral("room-1234"));
    }

    // Once a session's screen is gone, what it freed goes back to the system:
    // once per session that ends, never while one is shown.
    void anEndedSessionReleasesFreedMemoryOnce()
    {
        StoreHarness h;
        h.store->setSession(GameSession::party());
        // However long a session stays on screen, no release may happen; the delay counts from its
        // end.
        h.clock.advance(GamesStore::releaseAfterEndMs * 2);
        QCOMPARE(h.memoryReleases, 0);
        h.store->setSession(std::nullopt);
        h.clock.advance(GamesStore::releaseAfterEndMs - 1);
        QCOMPARE(h.memoryReleases, 0);
        h.clock.advance(1);
        QCOMPARE(h.memoryReleases, 1);
        // Clearing a session that is already gone ends nothing, so it must not schedule a second
        // release.
        h.store->setSession(std::nullopt);
        h.clock.advance(GamesStore::releaseAfterEndMs * 2);
        QCOMPARE(h.memoryReleases, 1);
    }

    void favouritesPersistOnlyOnceLoaded()
    {
        StoreHarness h;
        // Before loading, the change lives in memory only. The Undefined value below means the key
        // does not exist at all, as opposed to holding an empty list.
        h.store->toggleFavorite(QStringLiteral("u1"));
        QCOMPARE(h.store->favorites(), QSet<QString>{QStringLiteral("u1")});
        QCOMPARE(h.defaults.value(QStringLiteral("games.favorites.me")), QJsonValue(QJsonValue::Undefined));

        // Loading replaces the set in memory with the stored one instead of merging them: u1,
        // toggled earlier, is gone and only u2 remains.
        h.defaults.setStringList(QStringLiteral("games.favorites.me"), {QStringLiteral("u2")});
        h.signIn();
        QCOMPARE(h.store->favorites(), QSet<QString>{QStringLiteral("u2")});
        h.store->toggleFavorite(QStringLiteral("u3"));
        // u2 is already a favourite, so toggling removes it. Both changes are written out, which
        // leaves just u3 in the defaults.
        h.store->toggleFavorite(QStringLiteral("u2"));
        QCOMPARE(h.defaults.stringList(QStringLiteral("games.favorites.me")), QStringList{QStringLiteral("u3")});
    }

    void nameFallsBackToLearnedNamesThenJoueur()
    {
        StoreHarness h;
        h.reply(QStringLiteral("GET social"),
                wire::social({{"friends", QJsonArray{wire::friendDto(QStringLiteral("f1"), QStringLiteral("Léa"))}}}));
        awaitTask(h.store->refreshSocial());
        QCOMPARE(h.store->name(QStringLiteral("f1")), QStringLiteral("Léa"));
        // The second reply has no friends. f1 stops being a friend, but the name learned from the
        // first reply is kept, so older content can still show it.
        h.reply(QStringLiteral("GET social"), wire::social());
        awaitTask(h.store->refreshSocial());
        QVERIFY(!h.store->isFriend(QStringLiteral("f1")));
        QCOMPARE(h.store->name(QStringLiteral("f1")), QStringLiteral("Léa"));
        QCOMPARE(h.store->name(QStringLiteral("x")), QStringLiteral("Joueur"));
    }

    void dismissedInvitesAreReadAtCreation()
    {
        StoreHarness h;
        // The harness has already built its own store, which came too early to see this key. The
        // list must be written before makeStore(), because a store reads it when it is created.
        h.defaults.setStringList(GamesStore::dismissedInvitesKey, {QStringLiteral("m1")});
        auto store = h.makeStore();
        // The invite below is built with this same clock time, so it is brand new when handled and
        // only its id, m1, can keep it from showing.
        h.clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
        store->handle(QStringLiteral("message"),
                      QJsonDocument(QJsonObject{{"type", "message"},
                                                {"withUserId", "f1"},
                                                {"message", wire::invite(QStringLiteral("m1"), h.clock.currentDateTime())}})
                          .toJson());
        QCOMPARE(store->invite(), std::nullopt);
    }
};

static SuiteRegistration<TestGamesStoreState> registration;

#include "tst_gamesstorestate.moc"
