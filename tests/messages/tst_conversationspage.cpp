/*
 * Checks which conversations ConversationsPage lists, and the sentence it gives when none is left,
 * under the "Non lues" filter and a name search. Each case loads friends and conversations into a
 * store through a queued answer, attaches the page, sets the filter and then reads the ids and
 * text directly.
 */
#include "TestSuites.h"

#include "AwaitTask.h"
#include "messages/ConversationsPage.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

class TestConversationsPage : public QObject {
    Q_OBJECT
private slots:
    // What the list says when a search leaves nothing: with "Non lues", a
    // conversation that is read does not count, and the text says so.
    void searchLeavingNothing_data()
    {
        // `text` is compared only in rows where `shown` is empty, so an empty `text` beside a
        // found id makes no claim about the page.
        QTest::addColumn<bool>("unreadOnly");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("Toutes, a read conversation")
            << false << "Éri" << QStringList{"f3"} << "";
        // The name matches Éric, but his unread count is 0, so the filter removes him and the
        // sentence has to mention "non lue".
        QTest::newRow("Non lues, a read conversation")
            << true << "Éri" << QStringList{} << QStringLiteral("Aucune discussion non lue avec « Éri ».");
        // Lower-case "zo" finds "Zoé", so the search ignores case.
        QTest::newRow("Non lues, an unread conversation")
            << true << "zo" << QStringList{"f1"} << "";
        // The query is quoted as typed: the trailing space of "max " stays and stands next to the
        // one before the closing quote mark, giving two.
        QTest::newRow("Toutes, nobody")
            << false << "max " << QStringList{} << QStringLiteral("Aucune discussion avec « max  ».");
        QTest::newRow("Non lues, nobody")
            << true << "max " << QStringList{} << QStringLiteral("Aucune discussion non lue avec « max  ».");
        QTest::newRow("Non lues, no search, all read")
            << true << "" << QStringList{"f1"} << "";
    }
    void searchLeavingNothing()
    {
        QFETCH(bool, unreadOnly);
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        QFETCH(QString, text);
        StoreHarness h;
        const QDateTime now = h.clock.currentDateTime();
        // The conversations carry no name, so the search has to find it through the friend with
        // the same id. f1 is the newer by 60 seconds.
        h.reply("GET social",
                wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Zoé"), wire::friendDto("f3", "Éric")}},
                              {"conversations",
                               QJsonArray{QJsonObject{{"userId", "f1"}, {"unread", 2}, {"last", wire::message("a", now)}},
                                          QJsonObject{{"userId", "f3"}, {"unread", 0},
                                                      {"last", wire::message("b", now.addSecs(-60))}}}}}));
        awaitTask(h.store->refreshSocial());
        ConversationsPage page;
        page.setStore(h.store.get());
        page.setUnreadOnly(unreadOnly);
        page.setQuery(query);
        QCOMPARE(page.shownIds(), shown);
        if (shown.isEmpty())
            QCOMPARE(page.listText(), text);
    }

    // With "Non lues" and no unread conversation left, no search: all is read.
    void nothingUnreadLeft()
    {
        StoreHarness h;
        h.reply("GET social",
                wire::social({{"friends", QJsonArray{wire::friendDto("f3", "Éric")}},
                              {"conversations", QJsonArray{QJsonObject{
                                                    {"userId", "f3"}, {"unread", 0},
                                                    {"last", wire::message("b", h.clock.currentDateTime())}}}}}));
        awaitTask(h.store->refreshSocial());
        ConversationsPage page;
        page.setStore(h.store.get());
        page.setUnreadOnly(true);
        QVERIFY(page.shownIds().isEmpty());
        // Without a query the sentence is a different one from the search rows, although the list
        // is just as empty.
        QCOMPARE(page.listText(), QStringLiteral("Tout est lu. Bien joué."));
    }
};

static SuiteRegistration<TestConversationsPage> registration;
#include "tst_conversationspage.moc"
