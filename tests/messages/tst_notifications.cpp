/*
 * Tests when the notifications panel marks everything as read. Showing it starts a refresh, the
 * end of the refresh starts a countdown on the harness clock, and the end of the countdown marks
 * the notifications read in the store and posts that to the test server. Closing or destroying the
 * panel must not lose that step. Replies arrive through the event loop, so they are awaited with
 * QTRY macros, while the countdown moves only when a test advances the clock.
 */
#include "TestSuites.h"

#include "AwaitTask.h"
#include "messages/NotificationsPanel.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

namespace {

// Makes a reply with two entries, of which the first `unread` are not read: with 1, n0 is unread
// and n1 is read. Keep `unread` between 0 and 2, or the count will disagree with the list.
QJsonObject notifications(int unread)
{
    QJsonArray list;
    for (int i = 0; i < 2; ++i) {
        list.append(QJsonObject{{"id", QStringLiteral("n%1").arg(i)},
                                {"kind", "message"},
                                {"fromId", "f1"},
                                {"title", "Zoé"},
                                {"body", "Salut"},
                                {"date", "2026-03-10T10:00:00.000Z"},
                                {"read", i >= unread}});
    }
    return {{"notifications", list}, {"unread", unread}};
}

// The harness is declared first and so destroyed last: the panel holds pointers to its clock and
// store. The panel is on the heap so that a test can destroy it alone.
struct Sheet {
    StoreHarness h;
    std::unique_ptr<NotificationsPanel> panel = std::make_unique<NotificationsPanel>();

    Sheet()
    {
        h.reply("GET notifications", notifications(2));
        h.reply("POST notifications/read", QByteArray("{}"));
        panel->setClock(&h.clock);
        panel->setStore(h.store.get());
    }
    int markReads() const { return int(h.requestsTo("POST", "notifications/read").size()); }
};

} // namespace

class TestNotificationsPanel : public QObject {
    Q_OBJECT
private slots:
    void marksReadOnePointTwoSecondsAfterTheRefresh()
    {
        Sheet s;
        s.panel->shown();
        QTRY_COMPARE(s.h.store->unreadNotifications(), 2);
        // One millisecond short of the delay nothing may change; the next one must trigger the
        // marking.
        s.h.clock.advance(NotificationsPanel::markReadAfterMs - 1);
        QCOMPARE(s.h.store->unreadNotifications(), 2);
        s.h.clock.advance(1);
        // Checked without waiting: the store's own count drops at once, before the server has
        // answered the POST.
        QCOMPARE(s.h.store->unreadNotifications(), 0);
        QTRY_COMPARE(s.markReads(), 1);
        for (const auto &n : s.h.store->notifications())
            QVERIFY(n.read);
    }

    void anEarlyCloseMarksReadAtOnce()
    {
        Sheet s;
        s.panel->shown();
        QTRY_COMPARE(s.h.store->unreadNotifications(), 2);
        s.h.clock.advance(500);
        s.panel->closed();
        QCOMPARE(s.h.store->unreadNotifications(), 0);
        // Runs the clock on so that a countdown left behind by the close would fire now.
        s.h.clock.advance(5000);
        QTRY_COMPARE(s.markReads(), 1);
        // QTRY_COMPARE stops at the first match, so it would miss a second POST. This real wait
        // gives one the time to arrive.
        QTest::qWait(50);
        QCOMPARE(s.markReads(), 1);
    }

    void aCloseDuringASlowRefreshMarksReadWhenItReturns()
    {
        Sheet s;
        s.h.server.holdNext();
        s.panel->shown();
        QTRY_VERIFY(s.h.server.holding());
        s.panel->closed();
        // Nothing is posted while the refresh is still held: marking now would come before the
        // list it is about.
        QCOMPARE(s.markReads(), 0);
        s.h.server.answerHeld(200, QJsonDocument(notifications(1)).toJson());
        QTRY_COMPARE(s.markReads(), 1);
        QCOMPARE(s.h.store->unreadNotifications(), 0);
    }

    void theSheetGoingAwayDuringTheRefreshStillMarksRead()
    {
        Sheet s;
        s.h.server.holdNext();
        s.panel->shown();
        QTRY_VERIFY(s.h.server.holding());
        // Destroys the panel with its refresh under way, so what follows the reply cannot rely on
        // the panel being alive.
        s.panel.reset();
        s.h.server.answerHeld(200, QJsonDocument(notifications(2)).toJson());
        QTRY_COMPARE(s.markReads(), 1);
    }

    void aFailedRefreshStillMarksRead()
    {
        Sheet s;
        // Fills the store with two unread entries first, as the failing refresh below brings none.
        awaitTask(s.h.store->refreshNotifications());
        QCOMPARE(s.h.store->unreadNotifications(), 2);
        s.h.reply("GET notifications", QByteArray(R"({"error":"x","message":"y"})"), 500);
        s.panel->shown();
        QTRY_COMPARE(s.h.requestsTo("GET", "notifications").size(), 2);
        // The unread count stays at 2 after a failure, so it cannot show that the refresh has
        // ended. The pending timer does, and advancing the clock before it exists would miss the
        // countdown.
        QTRY_COMPARE(s.h.clock.pending(), 1);
        s.h.clock.advance(NotificationsPanel::markReadAfterMs);
        QCOMPARE(s.h.store->unreadNotifications(), 0);
        // A failed refresh keeps the entries already loaded.
        QCOMPARE(s.h.store->notifications().size(), 2);
    }

    void eachShowingRefreshesOnce()
    {
        Sheet s;
        s.panel->shown();
        QTRY_COMPARE(s.h.store->unreadNotifications(), 2);
        QCOMPARE(s.h.requestsTo("GET", "notifications").size(), 1);
        s.h.clock.advance(NotificationsPanel::markReadAfterMs);
        QCOMPARE(s.h.store->unreadNotifications(), 0);
        // A different count from the first reply, so that reaching 1 can only come from the second
        // refresh.
        s.h.reply("GET notifications", notifications(1));
        s.panel->shown();
        QTRY_COMPARE(s.h.store->unreadNotifications(), 1);
        QCOMPARE(s.h.requestsTo("GET", "notifications").size(), 2);
        s.h.clock.advance(NotificationsPanel::markReadAfterMs);
        QCOMPARE(s.h.store->unreadNotifications(), 0);
    }
};

static SuiteRegistration<TestNotificationsPanel> registration;
#include "tst_notifications.moc"
