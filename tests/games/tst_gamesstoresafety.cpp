/*
 * Drives the games store through a test harness with a scripted server, stored settings and a
 * clock moved by hand, and checks search, filters, blocking, reports, rankings, privacy settings
 * and the Facebook link. Each test builds its own harness, so no state passes from one to the
 * next. Where the content of an answer matters, it is scripted before the store is asked. Tasks
 * the store returns are awaited, while calls made without waiting are followed with polling
 * checks. A plain check straight after such a call therefore tests what the store changes before
 * the server answers.
 */
#include "AwaitTask.h"
#include "TestSuites.h"
#include "core/SettingKey.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

namespace {

// One search hit as the server sends it. isFriend is false in every hit, so a test that expects
// friends to be left out relies on the store's own friends list, not on this flag.
QJsonObject result(const QString &id, const QString &name, bool requested = false)
{
    return {{"id", id}, {"name", name}, {"mutual", 0}, {"isFriend", false}, {"requested", requested}};
}

// Keeps the order of the list, so comparing the result checks the sorting as well as who is in it.
QStringList names(const QList<Friend> &friends)
{
    QStringList out;
    for (const auto &f : friends)
        out.append(f.name);
    return out;
}

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. Because this Q_OBJECT class is declared in a .cpp file, the moc output
// has to be included at the end.
class TestGamesStoreSafety : public QObject {
    Q_OBJECT
private slots:
    void searchEncodesAndMarksRequested()
    {
        StoreHarness h;
        // The outer spaces are trimmed and the rest is percent-encoded: "@" becomes %40, "+"
        // becomes %2B and the inner space %20. A bare "+" could be read as a space in a query
        // string.
        h.reply("GET users/search?q=%40a%2Bb%20c", QJsonObject{{"results", QJsonArray{result("u1", "Ana", true), result("u2", "Bob")}}});
        awaitTask(h.store->search(QStringLiteral("  @a+b c ")));
        QCOMPARE(h.store->searchResults().size(), 2);
        // Only u1 came back with requested set, so only u1 is marked as already asked.
        QCOMPARE(h.store->sentRequests(), QSet<QString>{"u1"});
    }

    void blankSearchSendsNothing()
    {
        StoreHarness h;
        h.reply("GET users/search?q=a", QJsonObject{{"results", QJsonArray{result("u1", "Ana")}}});
        awaitTask(h.store->search("a"));
        // The earlier search leaves a hit to clear. A query of nothing but white space must empty
        // the results without a second request.
        awaitTask(h.store->search(" \n "));
        QVERIFY(h.store->searchResults().isEmpty());
        QCOMPARE(h.server.requests.size(), 1);
    }

    // The reply to an older query arriving last does not replace newer results.
    void olderSearchReplyIsDropped()
    {
        StoreHarness h;
        h.reply("GET users/search?q=a", QJsonObject{{"results", QJsonArray{result("u1", "Ana")}}});
        h.reply("GET users/search?q=ab", QJsonObject{{"results", QJsonArray{result("u2", "Abel")}}});
        // Started but not awaited yet, so that both searches are open together. A QCoro task
        // cannot be copied, hence the std::move when it is awaited below.
        auto older = h.store->search("a");
        awaitTask(h.store->search("ab"));
        awaitTask(std::move(older));
        QCOMPARE(h.store->searchResults().size(), 1);
        QCOMPARE(h.store->searchResults().first().id, QStringLiteral("u2"));
    }

    void friendFilter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // Once trimmed and without its at signs the query is empty, and an empty query matches
        // every friend.
        QTest::newRow("at signs only") << QStringLiteral("  @@ ") << QStringList{"Marie", "THOMAS", "Mälle", "Jo bob", "Bobby"};
        // Matches anywhere in the name, as in THOMAS, and ignores accents, so that "Mälle" is
        // compared as "malle".
        QTest::newRow("case and accents") << QStringLiteral("ma") << QStringList{"Marie", "THOMAS", "Mälle"};
        // Trimming comes before the at sign is removed. "@ bob" turns into " bob" with its space,
        // which is found in "Jo bob" but not in "Bobby"; trimming again afterwards would let
        // "Bobby" in.
        QTest::newRow("at sign removed, space kept") << QStringLiteral("@ bob") << QStringList{"Jo bob"};
        // The query is folded like the names: "MÂ" searches for "ma".
        QTest::newRow("accented query") << QStringLiteral("MÂ") << QStringList{"Marie", "THOMAS", "Mälle"};
    }
    void friendFilter()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        StoreHarness h;
        QJsonArray friends;
        int i = 0;
        // The names contain non-ASCII letters, so they are decoded from UTF-8 explicitly. The
        // running number serves as the id.
        for (const char *n : {"Marie", "THOMAS", "Mälle", "Jo bob", "Bobby"})
            friends.append(wire::friendDto(QString::number(i++), QString::fromUtf8(n)));
        h.reply("GET social", wire::social({{"friends", friends}}));
        awaitTask(h.store->refreshSocial());
        QCOMPARE(names(h.store->friendResults(query)), expected);
    }

    void peopleFilterLeavesOutFriendsAndBlocked()
    {
        StoreHarness h;
        // The social graph has to be loaded first, since the exclusion depends on the friends and
        // blocked ids it brings.
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Ana")}}, {"blocked", QJsonArray{"b1"}}}));
        awaitTask(h.store->refreshSocial());
        h.reply("GET users/search?q=a", QJsonObject{{"results", QJsonArray{result("f1", "Ana"), result("b1", "Abby"), result("u3", "Alix")}}});
        awaitTask(h.store->search("a"));
        // The empty filter lets every name through, so only the exclusion acts: f1 is a friend and
        // b1 is blocked, which leaves u3 out of three hits.
        const auto people = h.store->peopleResults("");
        QCOMPARE(people.size(), 1);
        QCOMPARE(people.first().id, QStringLiteral("u3"));
    }

    void blockRemovesEverywhereAndRefreshes()
    {
        StoreHarness h;
        const QDateTime t = h.clock.currentDateTime();
        // The same player is put in each list that block() has to clean. She is also in
        // blockedPeople already, so the size of 1 checked below shows that blocking adds no second
        // entry.
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("x", "Xav")}},
                                           {"requests", QJsonArray{wire::person("x", "Xav")}},
                                           {"blockedPeople", QJsonArray{QJsonObject{{"id", "x"}, {"name", "Xav"}}}},
                                           {"conversations", QJsonArray{QJsonObject{{"userId", "x"}, {"unread", 2}, {"last", wire::message("m", t)}}}}}));
        awaitTask(h.store->refreshSocial());
        h.reply("POST blocks", R"({"error":"x","message":"Refusé."})", 500);
        h.store->block("x", "Xav");
        // No event loop runs between block() and these checks, so the lists and the first toast
        // change before the server has answered.
        QVERIFY(h.store->blocked().contains("x"));
        QCOMPARE(h.store->blockedPeople().size(), 1);
        QVERIFY(h.store->friends().isEmpty());
        QVERIFY(h.store->requests().isEmpty());
        QVERIFY(!h.store->conversations().contains("x"));
        QVERIFY(h.store->unread().isEmpty());
        QCOMPARE(h.store->toast().value_or(QString()), QStringLiteral("Xav est bloqué. Il ne peut plus te contacter."));
        // The refusal arrives later and its message replaces the confirmation.
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Refusé."));
        // One request is the test's own refresh, the other the reload that follows the block, even
        // though the block failed.
        QTRY_COMPARE(h.requestsTo("GET", "social").size(), 2);
    }

    void removeAndUnblockToasts()
    {
        StoreHarness h;
        h.reply("DELETE friends/f1", QJsonObject{});
        h.store->removeFriend("f1", "Léa");
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Léa n'est plus dans tes amis."));
        // The count covers the whole life of the harness, hence 1 after the removal and 2 after
        // the unblock.
        QTRY_COMPARE(h.requestsTo("GET", "social").size(), 1);
        h.reply("DELETE blocks/b1", QJsonObject{});
        h.store->unblock("b1", "Bob");
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Bob est débloqué."));
        QTRY_COMPARE(h.requestsTo("GET", "social").size(), 2);
    }

    void reportSendsTheReasonAndThanksOnceTaken()
    {
        StoreHarness h;
        h.reply("POST reports", QJsonObject{});
        h.store->report("u1", "Bob", "Triche");
        // Unlike a block, a report confirms nothing until the server has accepted it.
        QCOMPARE(h.store->toast(), std::nullopt);
        QTRY_COMPARE(h.store->toast().value_or(QString()),
                     QStringLiteral("Merci. Le signalement de Bob sera examiné par l'équipe."));
        // The whole object is compared, so an extra field would fail too. The name is used for the
        // toast and is not sent.
        QCOMPARE(QJsonDocument::fromJson(h.requestsTo("POST", "reports").first().body).object(),
                 (QJsonObject{{"userId", "u1"}, {"reason", "Triche"}}));
    }

    void refusedReportShowsTheError()
    {
        StoreHarness h;
        h.reply("POST reports", QJsonObject{{"error", "x"}, {"message", "Joueur introuvable."}}, 404);
        h.store->report("u1", "Bob", "Spam");
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Joueur introuvable."));
    }

    void feedReactionToggles()
    {
        StoreHarness h;
        // The mark flips at once, and both toggles post to the same address: adding and removing a
        // reaction are not told apart by the path.
        h.store->toggleReaction("e1");
        QVERIFY(h.store->reacted().contains("e1"));
        h.store->toggleReaction("e1");
        QVERIFY(!h.store->reacted().contains("e1"));
        QTRY_COMPARE(h.requestsTo("POST", "feed/e1/react").size(), 2);
    }

    void rankings()
    {
        StoreHarness h;
        h.reply("GET ranking", QJsonObject{{"world", QJsonArray{QJsonObject{{"id", "a"}, {"name", "Zed"}, {"points", 9}, {"isYou", false}},
                                                                QJsonObject{{"id", "me"}, {"name", "Moi"}, {"points", 5}, {"isYou", true}}}},
                                           {"myRank", 2}});
        awaitTask(h.store->refreshRanking());
        // The server's name for the user, "Moi", gives way to "Toi" on the entry flagged isYou.
        QCOMPARE(h.store->worldRanking()[1].name, QStringLiteral("Toi"));
        QCOMPARE(h.store->myWorldRank(), 2);

        // With no friends loaded, the friends ranking still holds the user.
        QCOMPARE(h.store->friendsRanking().size(), 1);
        QCOMPARE(h.store->friendsRanking().first().name, QStringLiteral("Toi"));
        MatchOutcome o;
        o.game = GameMode::named("quizrush");
        o.rank = 4;
        h.store->record(o); // 30 points
        // The last argument is the friend's points. Zoé leads with 40, the user's 30 goes ahead of
        // Max's 30, and Léa closes with 10.
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa", 10), wire::friendDto("f2", "Max", 30),
                                                                 wire::friendDto("f3", "Zoé", 40)}}}));
        awaitTask(h.store->refreshSocial());
        QStringList order;
        for (const auto &e : h.store->friendsRanking())
            order.append(e.name);
        QCOMPARE(order, (QStringList{"Zoé", "Toi", "Max", "Léa"}));
    }

    // On equal weekly points the user comes before the friends, and friends
    // keep the order of the friends list.
    void friendsRankingTies_data()
    {
        QTest::addColumn<QJsonArray>("friends");
        QTest::addColumn<QStringList>("order");
        // The user has 30 points in every row.
        QTest::newRow("one friend level with the user")
            << QJsonArray{wire::friendDto("f1", "Max", 30)} << QStringList{"Toi", "Max"};
        // Max stays before Léa although the alphabet would swap them, which shows that ties are
        // not broken by name.
        QTest::newRow("two friends level with the user")
            << QJsonArray{wire::friendDto("f1", "Max", 30), wire::friendDto("f2", "Léa", 30)}
            << QStringList{"Toi", "Max", "Léa"};
        QTest::newRow("ahead, level and behind")
            << QJsonArray{wire::friendDto("f1", "Léa", 10), wire::friendDto("f2", "Zoé", 30),
                          wire::friendDto("f3", "Max", 40)}
            << QStringList{"Max", "Toi", "Zoé", "Léa"};
    }
    void friendsRankingTies()
    {
        QFETCH(QJsonArray, friends);
        QFETCH(QStringList, order);
        StoreHarness h;
        MatchOutcome o;
        o.game = GameMode::named("quizrush");
        o.rank = 4;
        h.store->record(o);
        // Guards the premise of the rows: if the points for this outcome change, the test stops
        // here and not at a puzzling order.
        QCOMPARE(h.store->progress().weeklyPoints, 30);
        h.reply("GET social", wire::social({{"friends", friends}}));
        awaitTask(h.store->refreshSocial());
        QStringList names;
        for (const auto &e : h.store->friendsRanking())
            names.append(e.name);
        QCOMPARE(names, order);
        // The comparison above returns on a mismatch, so the index found in the expected order is
        // valid in the ranking too.
        QVERIFY(h.store->friendsRanking().at(order.indexOf("Toi")).isYou);
    }

    void pushPrivacySendsAllSeven()
    {
        StoreHarness h;
        // Only this switch is stored; the others are unset and go out with their defaults.
        h.defaults.setValue(SettingKey::privacyOnline, false);
        // A successful status with a null body counts as not saved.
        h.reply("PATCH me/settings", QByteArray("null"));
        h.store->pushPrivacy();
        QTRY_COMPARE(h.store->toast().value_or(QString()),
                     QStringLiteral("Réglage non enregistré. Réessaie quand tu es connecté."));
        const QJsonObject body = QJsonDocument::fromJson(h.requestsTo("PATCH", "me/settings").first().body).object();
        QCOMPARE(body.size(), 7);
        // The fallback is the opposite of the expected value, so a missing key fails the check as
        // well.
        QCOMPARE(body.value("showOnline").toBool(true), false);
        QCOMPARE(body.value("readReceipts").toBool(false), true);
    }

    void syncPrivacyWritesTheSwitches()
    {
        StoreHarness h;
        // The answer below has no readReceipts. The locally stored value must survive that, while
        // the other switches are still written.
        h.defaults.setValue(SettingKey::privacyReadReceipts, false);
        QJsonObject settings{{"searchable", false}, {"acceptRequests", true}, {"showOnline", true},
                             {"notifyInvites", false}, {"notifyMessages", true}, {"notifyFriends", true}};
        h.reply("GET me/settings", QJsonObject{{"settings", settings}});
        awaitTask(h.store->syncPrivacy());
        QCOMPARE(h.defaults.boolValue(SettingKey::privacySearchable), std::optional(false));
        QCOMPARE(h.defaults.boolValue(SettingKey::notifyInvites), std::optional(false));
        QCOMPARE(h.defaults.boolValue(SettingKey::privacyReadReceipts), std::optional(false));

        // Without showOnline the whole answer is dropped: searchable comes back as true, yet the
        // stored false stays.
        settings.remove("showOnline");
        settings.insert("searchable", true);
        h.reply("GET me/settings", QJsonObject{{"settings", settings}});
        awaitTask(h.store->syncPrivacy());
        QCOMPARE(h.defaults.boolValue(SettingKey::privacySearchable), std::optional(false));
    }

    void facebookLinkReportsToTheStoreWhileItLives()
    {
        StoreHarness h;
        FacebookLink::StoreHooks hooks = h.store->facebookHooks();
        hooks.addSentRequests({"u1", "u2"});
        hooks.showToast(QStringLiteral("Connexion Facebook impossible."));
        QCOMPARE(h.store->sentRequests(), (QSet<QString>{"u1", "u2"}));
        QCOMPARE(h.store->toast().value_or(QString()), QStringLiteral("Connexion Facebook impossible."));
        // The hooks outlive the store here. The two calls after this have no check of their own;
        // they must simply return without reaching the store that is gone.
        h.store.reset();
        hooks.addSentRequests({"u3"});
        hooks.showToast(QStringLiteral("x"));
    }

    void facebookHighlight()
    {
        StoreHarness h;
        // Starts from an open settings page, so that the emptied path checked below is a real
        // change.
        h.store->setProfilePath({ProfileRoute::settings});
        h.store->goToFacebookLink();
        QCOMPARE(h.store->tab(), GamesTab::profile);
        QVERIFY(h.store->profilePath().isEmpty());
        QVERIFY(!h.store->highlightFacebook());
        // The highlight is off right after the jump and on once the clock has moved by 400. It is
        // still on 2999 later and goes out with the next 1, a span of 3000.
        h.clock.advance(400);
        QVERIFY(h.store->highlightFacebook());
        h.clock.advance(2999);
        QVERIFY(h.store->highlightFacebook());
        h.clock.advance(1);
        QVERIFY(!h.store->highlightFacebook());
    }
};

// The constructor does the registering at program start-up; nothing else here refers to the
// object.
static SuiteRegistration<TestGamesStoreSafety> registration;

#include "tst_gamesstoresafety.moc"
