/*
 * Drives a RequestsPage on a real store whose server replies are scripted by a StoreHarness, and
 * checks its opening tab, its loads and reloads, its search and its menu. Replies are scripted, or
 * the next request held, before setStore, because that call starts the read of friends/requests.
 * Most checks then wait for loaded(), since the rows arrive through the event loop.
 */
#include "AwaitTask.h"
#include "TestSuites.h"
#include "friends/RequestsPage.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

namespace {

// Id and name are the same string, so a query typed as a name can be checked against keys():
// people(2) gives P0 and P1.
QJsonArray people(int n, const QString &prefix = QStringLiteral("P"))
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(wire::person(prefix + QString::number(i), prefix + QString::number(i)));
    return out;
}

QJsonObject lists(const QJsonArray &received, const QJsonArray &sent)
{
    return {{"received", received}, {"sent", sent}};
}

} // namespace

class TestRequestsPage : public QObject {
    Q_OBJECT
private slots:
    // The store knows one sent request and none received, so the page opens on tab 1. The answer
    // then brings two received and none sent, and the tab must not jump back.
    void firstTabIsReadOnce()
    {
        StoreHarness h;
        h.reply("GET social", wire::social({{"sentRequests", QJsonArray{"s1"}}}));
        awaitTask(h.store->refreshSocial());
        // Held only after refreshSocial has finished, or that request would be the one caught.
        h.server.holdNext();
        RequestsPage page;
        page.setStore(h.store.get());
        QCOMPARE(page.tab(), 1);
        QVERIFY(page.loading());
        QVERIFY(!page.loaded());
        QTRY_VERIFY(h.server.holding());
        h.server.answerHeld(200, QJsonDocument(lists(people(2), QJsonArray{})).toJson());
        QTRY_VERIFY(page.loaded());
        QCOMPARE(page.tab(), 1);
        QCOMPARE(page.receivedTitle(), QStringLiteral("Reçues · 2"));
        QCOMPARE(page.sentTitle(), QStringLiteral("Envoyées · 0"));
    }

    void aFailedLoadStillEndsLoading()
    {
        StoreHarness h;
        h.reply("GET friends/requests", QJsonObject{{"error", "x"}, {"message", "Non."}}, 500);
        RequestsPage page;
        page.setStore(h.store.get());
        QTRY_VERIFY(page.loaded());
        QVERIFY(!page.loading());
        QCOMPARE(page.emptyText(), QStringLiteral("Aucune demande en attente."));
        page.setTab(1);
        QCOMPARE(page.emptyText(), QStringLiteral("Tu n'as aucune demande en cours."));
    }

    void reloadsOnEachChangeOfTheSocialRequestsOnly()
    {
        StoreHarness h;
        h.reply("GET social", wire::social({{"requests", people(1)}}));
        awaitTask(h.store->refreshSocial());
        h.reply("GET friends/requests", lists(people(1), QJsonArray{}));
        RequestsPage page;
        page.setStore(h.store.get());
        QTRY_VERIFY(page.loaded());
        QCOMPARE(h.requestsTo("GET", "friends/requests").size(), 1);
        // The same social reply again: its requests have not changed, so the count must stay at 1.
        awaitTask(h.store->refreshSocial());
        // A reload that must not happen cannot be awaited, so a stray one gets 30 ms to reach the
        // server.
        QTest::qWait(30);
        QCOMPARE(h.requestsTo("GET", "friends/requests").size(), 1);
        h.reply("GET social", wire::social({{"requests", people(2)}}));
        awaitTask(h.store->refreshSocial());
        QTRY_COMPARE(h.requestsTo("GET", "friends/requests").size(), 2);
    }

    void searchFiltersOnlyWhileItsFieldShows()
    {
        StoreHarness h;
        h.reply("GET friends/requests", lists(people(7, "R"), people(2, "S")));
        RequestsPage page;
        page.setStore(h.store.get());
        QTRY_VERIFY(page.loaded());
        QVERIFY(page.showsSearch());
        page.setQuery("R3");
        QCOMPARE(page.received()->keys(), QStringList{"R3"});
        page.setQuery(" zz ");
        QCOMPARE(page.emptyText(), QStringLiteral("Aucune demande pour «  zz  »."));
        page.setTab(1);
        QVERIFY(!page.showsSearch());
        // The query is still set, yet both sent rows show: without a search field, the tab is not
        // filtered.
        QCOMPARE(page.sent()->rowCount(), 2);
        QCOMPARE(page.emptyText(), QStringLiteral("Tu n'as aucune demande en cours."));
        page.setTab(0);
        QCOMPARE(page.received()->rowCount(), 0);
        QCOMPARE(page.query(), QStringLiteral(" zz "));
    }

    void menuNeedsTwoReceived()
    {
        StoreHarness h;
        h.reply("GET friends/requests", lists(people(2), QJsonArray{}));
        h.reply("POST friends/requests/P0/accept", QJsonObject{});
        RequestsPage page;
        page.setStore(h.store.get());
        QTRY_VERIFY(page.showsMenu());
        h.store->acceptRequest("P0");
        // Checked without waiting for the server: going from two received to one must hide the
        // menu at once.
        QVERIFY(!page.showsMenu());
        QCOMPARE(page.received()->keys(), QStringList{"P1"});
    }
};

static SuiteRegistration<TestRequestsPage> registration;
#include "tst_friendrequests.moc"
