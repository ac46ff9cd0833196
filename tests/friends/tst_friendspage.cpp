/*
 * Checks the friends page, the friend actions, the Facebook row and the list model, using canned
 * JSON replies in place of a server. A test sets the reply to a request, has the store refresh or
 * the page search, then reads the models and properties that result. Delays run on the harness
 * clock, which moves when a test advances it, while replies need the Qt event loop, hence
 * awaitTask, qWait and QTRY_COMPARE. Qt Test runs the private slots as tests, and a slot ending in
 * _data fills the table for the one it is named after. Static objects at the end register the four
 * suites.
 */
#include "AwaitTask.h"
#include "RecordingHapticsDriver.h"
#include "TestSuites.h"
#include "core/Haptics.h"
#include "core/SettingKey.h"
#include "friends/FacebookPanel.h"
#include "friends/FriendActions.h"
#include "friends/FriendsPage.h"
#include "tst_gamesstore.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace velmorra;

namespace {

// A friend as the server sends him, with a status of the given kind such as "online", "playing" or
// "offline".
QJsonObject pal(const QString &id, const QString &name, const QString &kind)
{
    QJsonObject f = wire::friendDto(id, name);
    // insert replaces a value already under this key, so the status given here wins over one that
    // friendDto may have set.
    f.insert("status", QJsonObject{{"kind", kind}});
    return f;
}

} // namespace

// Drives the page through its setters and the store's replies, with no view attached: the pointer
// and the scroll room that a view would report are set by hand.
class TestFriendsPage : public QObject {
    Q_OBJECT

    struct Page {
        // The harness is declared before the page so that it is destroyed after it: the page is
        // given bare pointers to the harness's clock and store.
        StoreHarness h;
        FriendsPage page;
        Page()
        {
            page.setClock(&h.clock);
            page.setStore(h.store.get());
        }
        // Counts whatever requests the server recorded, not searches alone, so it fits tests that
        // send nothing else. The cast gives QCOMPARE the same type on both sides.
        int searches() const { return int(h.server.requests.size()); }
    };

private slots:
    // What counts as a search: spaces and tabs alone do not, but a line break does, so this is
    // narrower than trimming all white space. A lone "@" is a search too.
    void isSearching_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("searching");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces and tabs") << " \t  " << false;
        QTest::newRow("a line break") << "\n" << true;
        QTest::newRow("at sign") << "@" << true;
        QTest::newRow("padded text") << "  léa " << true;
    }
    void isSearching()
    {
        QFETCH(QString, query);
        QFETCH(bool, searching);
        Page p;
        p.page.setQuery(query);
        QCOMPARE(p.page.isSearching(), searching);
    }

    // Each key restarts the 250 ms wait. The keys come at 0, 100 and 200 ms and the loop ends at
    // 300: a wait counted from the first key would have run out at 250 and sent a search for an
    // earlier text.
    void threeQuickKeysSendOneSearch()
    {
        Page p;
        p.h.reply("GET users/search?q=abc", QJsonObject{{"results", QJsonArray{}}});
        for (const auto &text : {"a", "ab", "abc"}) {
            p.page.setQuery(text);
            p.h.clock.advance(100);
        }
        // Lets the event loop run in real time, so that a search sent too early has a chance to
        // reach the server before the count is read. The harness clock does not move meanwhile.
        QTest::qWait(30);
        QCOMPARE(p.searches(), 0);
        // 100 ms have passed since the last key, so this step makes it exactly 250.
        p.h.clock.advance(150);
        QTRY_COMPARE(p.searches(), 1);
        QCOMPARE(p.h.server.requests.first().query, QStringLiteral("q=abc"));
        // With the text unchanged, no second search may follow however long the page stays open.
        p.h.clock.advance(1000);
        QTest::qWait(30);
        QCOMPARE(p.searches(), 1);
    }

    // Clearing has two effects at different times: isSearching turns false at once, while the
    // store keeps its results for another 250 ms of harness time.
    void clearingShowsTheOverviewAtOnceAndEmptiesResultsLater()
    {
        Page p;
        p.h.reply("GET users/search?q=zo",
                  QJsonObject{{"results", QJsonArray{QJsonObject{{"id", "z"}, {"name", "Zoé"}, {"mutual", 0}, {"isFriend", false}, {"requested", false}}}}});
        p.page.setQuery("zo");
        p.h.clock.advance(250);
        QTRY_COMPARE(p.page.peopleResults()->rowCount(), 1);
        p.page.setQuery("");
        QVERIFY(!p.page.isSearching());
        QCOMPARE(p.h.store->searchResults().size(), 1);
        // Tests both sides of the limit: at 249 ms the result is still there, at 250 it is gone.
        p.h.clock.advance(249);
        QCOMPARE(p.h.store->searchResults().size(), 1);
        p.h.clock.advance(1);
        QCOMPARE(p.h.store->searchResults().size(), 0);
    }

    // Here the text is set before the page has a store, so setting the store must lead to a search
    // for text already typed, and to one request rather than one for the text and one for the
    // store.
    void theFirstShowingSearchesOnceWithTheCurrentText()
    {
        StoreHarness h;
        // The reply is keyed by the encoded query: é is the two UTF-8 bytes C3 A9, so "léa"
        // becomes l%C3%A9a.
        h.reply("GET users/search?q=l%C3%A9a", QJsonObject{{"results", QJsonArray{}}});
        FriendsPage page;
        page.setClock(&h.clock);
        page.setQuery(QStringLiteral("léa"));
        page.setStore(h.store.get());
        h.clock.advance(250);
        QTRY_COMPARE(h.server.requests.size(), 1);
    }

    // A favourite who is offline still goes above a friend who is playing: Zoé passes Bob once she
    // is marked.
    void favouriteMovesToTheTopAndCounts()
    {
        Page p;
        p.h.reply("GET social", wire::social({{"friends", QJsonArray{pal("b", "Bob", "playing"),
                                                                    pal("z", "Zoé", "offline")}}}));
        awaitTask(p.h.store->refreshSocial());
        // The parentheses around the braced list are needed: without them the preprocessor would
        // split the macro's arguments at the comma inside the braces.
        QCOMPARE(p.page.friends()->keys(), (QStringList{"b", "z"}));
        QCOMPARE(p.page.counts().value("favorites").toInt(), 0);
        // Created after the first load, so it counts the change of favourite alone. The row has to
        // travel as one move, not as a removal and an insertion, for a view to follow it.
        QSignalSpy moved(p.page.friends(), &QAbstractItemModel::rowsMoved);
        p.h.store->toggleFavorite("z");
        QCOMPARE(p.page.friends()->keys(), (QStringList{"z", "b"}));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(p.page.counts().value("favorites").toInt(), 1);
        p.page.setFilter("favorites");
        QCOMPARE(p.page.friends()->keys(), (QStringList{"z"}));
        // The subtitle does not follow the filter: one row is shown, yet it counts both friends.
        // Bob, who is playing, counts as online.
        QCOMPARE(p.page.subtitle(), QStringLiteral("1 en ligne · 2 amis"));
    }

    // The held friend's row shows her changes at once but keeps its place,
    // never moved while the others move around it; let go, she takes the
    // place her changes give her. A friend no longer a friend goes at once.
    void aHeldFriendKeepsHerPlaceUntilLetGo_data()
    {
        // "before" and "after" are the friends the server sends first and next, "held" the order
        // expected while Bea is held, and "letGo" the order once she is released.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QJsonArray>("before");
        QTest::addColumn<QJsonArray>("after");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QStringList>("letGo");

        // Ana, Bea, Cléo and Zoé with these statuses, "gone" for no longer a friend.
        const auto four = [](const QStringList &kinds) {
            // The array keeps the order of the names whatever the statuses, so an order by status
            // in the result comes from the page. A friend's id is the first letter of the name in
            // lower case, so "Cléo" is "c".
            QJsonArray out;
            const QStringList names{"Ana", "Bea", "Cléo", "Zoé"};
            for (int i = 0; i < 4; ++i) {
                if (kinds.at(i) != u"gone")
                    out.append(pal(names.at(i).left(1).toLower(), names.at(i), kinds.at(i)));
            }
            return out;
        };
        const QJsonArray three = four({"online", "online", "online", "offline"});
        // By status Bea would fall behind Cléo, to row 2. While held she stays at row 1, and the
        // move waits for her release.
        QTest::newRow("she goes offline") << "all" << three << four({"online", "offline", "online", "offline"})
                                          << QStringList{"a", "b", "c", "z"} << QStringList{"a", "c", "b", "z"};
        // Playing ranks above online, so she goes to the top when let go.
        QTest::newRow("she starts playing") << "all" << three << four({"online", "playing", "online", "offline"})
                                            << QStringList{"a", "b", "c", "z"} << QStringList{"b", "a", "c", "z"};
        // Her own place is row 1 in the old order and in the new one, so the others can settle at
        // once and letting go changes nothing.
        QTest::newRow("the others change places around her")
            << "all" << three << four({"offline", "online", "playing", "online"}) << QStringList{"c", "b", "z", "a"}
            << QStringList{"c", "b", "z", "a"};
        // The filter no longer matches her, yet her row stays while she is held and is removed on
        // release.
        QTest::newRow("online filter, she goes offline") << "online" << three << four({"online", "offline", "online", "offline"})
                                                         << QStringList{"a", "b", "c"} << QStringList{"a", "c"};
        QTest::newRow("no longer a friend") << "all" << three << four({"online", "gone", "online", "offline"})
                                            << QStringList{"a", "c", "z"} << QStringList{"a", "c", "z"};
    }

    void aHeldFriendKeepsHerPlaceUntilLetGo()
    {
        QFETCH(QString, filter);
        QFETCH(QJsonArray, before);
        QFETCH(QJsonArray, after);
        QFETCH(QStringList, held);
        QFETCH(QStringList, letGo);
        Page p;
        p.page.setFilter(filter);
        p.h.reply("GET social", wire::social({{"friends", before}}));
        awaitTask(p.h.store->refreshSocial());
        // The model tester listens to the model's signals and fails the test if rows are inserted,
        // removed or moved inconsistently. It is attached after the first load, so it covers the
        // changes under test.
        QAbstractItemModelTester tester(p.page.friends(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The hold has to be in place before the second refresh, since that is when the rows are
        // put in their new order.
        p.page.setHeld("b");
        QCOMPARE(p.page.held(), QStringLiteral("b"));
        // Collects the order of the rows each time a move takes in her own row. The right final
        // order is not enough: she must not have been moved away and back on the way there.
        QStringList movedHer;
        connect(p.page.friends(), &QAbstractItemModel::rowsAboutToBeMoved, this,
                [&](const QModelIndex &, int start, int end) {
                    // The signal comes before the move takes place, so her index is still the old
                    // one and can be compared with start and end, both inclusive.
                    const int her = p.page.friends()->indexOf("b");
                    if (her >= start && her <= end)
                        movedHer.append(p.page.friends()->keys().join(' '));
                });

        p.h.reply("GET social", wire::social({{"friends", after}}));
        awaitTask(p.h.store->refreshSocial());
        QCOMPARE(p.page.friends()->keys(), held);
        QVERIFY2(movedHer.isEmpty(), qPrintable(movedHer.join(" / ")));
        // The index is negative in the case where she is no longer a friend. Otherwise she is also
        // in the store, which is why the search below is used without a check for end.
        const int her = p.page.friends()->indexOf("b");
        if (her >= 0) {
            const auto shown = p.page.friends()->get(her).value<Friend>();
            const auto now = std::find_if(p.h.store->friends().cbegin(), p.h.store->friends().cend(),
                                          [](const Friend &f) { return f.id == u"b"; });
            // Her place may be held back but not her data: the row must already show the new
            // status.
            QCOMPARE(int(shown.status.kind), int(now->status.kind));
        }

        // An empty id means no friend is held. The new order is expected as soon as the call
        // returns, without running the event loop.
        p.page.setHeld("");
        QCOMPARE(p.page.friends()->keys(), letGo);
    }

    // Where the page cannot scroll as far as a change would move the friend
    // held under the pointer, she holds the whole order: every row shows its
    // changes where it stands, a friend no longer a friend goes, a new one
    // comes last. Where it can, the order catches up and the page scrolls to
    // keep her. Rows are 71 px apart; she is Gus, the third of six.
    void theOrderWaitsWhereThePageCannotKeepHer_data()
    {
        // "up" and "down" are the pixels the page can still scroll each way, and "shown" is the
        // order expected while Gus is still held.
        QTest::addColumn<QJsonArray>("after");
        QTest::addColumn<qreal>("up");
        QTest::addColumn<qreal>("down");
        QTest::addColumn<QStringList>("shown");

        const auto six = [](const QStringList &kinds) {
            QJsonArray out;
            const QStringList names{"Ana", "Bea", "Gus", "Hugo", "Cléo", "Dan"};
            for (int i = 0; i < names.size(); ++i) {
                if (kinds.at(i) != u"gone")
                    out.append(pal(names.at(i).left(1).toLower(), names.at(i), kinds.at(i)));
            }
            return out;
        };
        // The starting order: four online friends by name, then the two offline. Gus is at row 2,
        // so a change that puts him at row 3 needs 71 px of room below, and one that puts him at
        // row 1 needs 71 px above.
        const QStringList before{"a", "b", "g", "h", "c", "d"};
        // Cléo comes online: a row above her.
        const auto cleo = six({"online", "online", "online", "online", "online", "offline"});
        const QStringList cleoAbove{"a", "b", "c", "g", "h", "d"};
        // Cléo lands between Bea and Gus and pushes him down one row. Exactly 71 px of room is
        // enough.
        QTest::newRow("a row comes above her, a row's room below") << cleo << 0.0 << 71.0 << cleoAbove;
        // One pixel short, so the old order stays. The 500 px above do not help, as the page would
        // have to scroll the other way.
        QTest::newRow("a row comes above her, less than a row below") << cleo << 500.0 << 70.0 << before;
        QTest::newRow("a row comes above her, the page at its top") << cleo << 0.0 << 0.0 << before;
        // Bea goes offline: a row from above her to below.
        const auto bea = six({"online", "offline", "online", "online", "offline", "offline"});
        // Bea leaves her place above Gus, who goes up from row 2 to row 1, so here it is the room
        // above that counts.
        QTest::newRow("a row goes below her, a row's room above") << bea << 71.0 << 0.0
                                                                  << QStringList{"a", "g", "h", "b", "c", "d"};
        QTest::newRow("a row goes below her, less than a row above") << bea << 70.0 << 500.0 << before;
        // A new friend, Eva, online: the page grows by the row that comes.
        QJsonArray eva = six({"online", "online", "online", "online", "offline", "offline"});
        eva.append(pal("e", "Eva", "online"));
        // The room is that of the page before the change. Eva's row adds 71 px to the 0 below,
        // just enough to follow Gus down one row.
        QTest::newRow("a new row above her, the page at its end") << eva << 500.0 << 0.0
                                                                  << QStringList{"a", "b", "e", "g", "h", "c", "d"};
        // Negative room is how much the page falls short of its view. With the new row it comes to
        // -10 + 71 = 61 px, less than the 71 needed, so Eva waits in last place.
        QTest::newRow("a new row above her, the page shorter than its view")
            << eva << 0.0 << -10.0 << QStringList{"a", "b", "g", "h", "c", "d", "e"};
        // Ana's row goes even though Gus then moves up a row and the page has no room to follow: a
        // removal does not wait.
        QTest::newRow("no longer a friend above her, the page at its top")
            << six({"gone", "online", "online", "online", "offline", "offline"}) << 0.0 << 0.0
            << QStringList{"b", "g", "h", "c", "d"};
        // Ana leaves from above Gus and Cléo arrives above him, so he is at row 2 before and
        // after. No scrolling is needed, and the order applies with no room at all.
        QTest::newRow("rows around her change, she stays") << six({"offline", "online", "online", "online", "online", "offline"})
                                                           << 0.0 << 0.0 << QStringList{"b", "c", "g", "h", "a", "d"};
    }

    void theOrderWaitsWhereThePageCannotKeepHer()
    {
        QFETCH(QJsonArray, after);
        QFETCH(qreal, up);
        QFETCH(qreal, down);
        QFETCH(QStringList, shown);
        Page p;
        p.h.reply("GET social", wire::social({{"friends", QJsonArray{pal("a", "Ana", "online"), pal("b", "Bea", "online"),
                                                                      pal("g", "Gus", "online"), pal("h", "Hugo", "online"),
                                                                      pal("c", "Cléo", "offline"), pal("d", "Dan", "offline")}}}));
        awaitTask(p.h.store->refreshSocial());
        QAbstractItemModelTester tester(p.page.friends(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The room is set before the hold and the refresh because it decides whether the new order
        // may apply. The last argument is the distance between rows.
        p.page.setScrollRoom(up, down, 71);
        p.page.setHeld("g");
        p.h.reply("GET social", wire::social({{"friends", after}}));
        awaitTask(p.h.store->refreshSocial());
        QCOMPARE(p.page.friends()->keys(), shown);
        // Every row shows its friend as the store has him.
        for (const auto &f : p.h.store->friends()) {
            // Holds for the rows that wait as well: each friend in the store must have a row, with
            // his current status, even where the order is still the old one.
            const int row = p.page.friends()->indexOf(f.id);
            QVERIFY(row >= 0);
            QCOMPARE(int(p.page.friends()->get(row).value<Friend>().status.kind), int(f.status.kind));
        }
    }

    // An order that waits catches up once she is let go, once the page has
    // the room to keep her, or once the pointer passes to a friend the page
    // can keep; not while it rests on one it cannot. A filter applies at once.
    void aWaitingOrderCatchesUp_data()
    {
        // "release" names what happens while the order waits; a value that is not one of the named
        // actions is the id of the friend the pointer passes to.
        QTest::addColumn<QString>("release");
        QTest::addColumn<QStringList>("then");

        // In the waiting order Dan is gone, Hugo is offline at his old row and Noé is last. Caught
        // up, Cléo and Noé stand among the online friends by name and Hugo comes last, which takes
        // Gus from row 2 to row 3.
        const QStringList waiting{"a", "b", "g", "h", "c", "n"};
        const QStringList caughtUp{"a", "b", "c", "g", "n", "h"};
        QTest::newRow("let go") << "let go" << caughtUp;
        QTest::newRow("room enough below") << "room" << caughtUp;
        // 70 px below is one short of a row, and the 300 px above are on the wrong side.
        QTest::newRow("still too little room") << "little room" << waiting;
        // Bea is at row 1 in both orders, so the page can keep her without scrolling.
        QTest::newRow("pointer passes to a friend who stays") << "b" << caughtUp;
        // Hugo would go from row 3 to row 5, which needs 142 px below where there are none.
        QTest::newRow("pointer passes to a friend who would go down") << "h" << waiting;
        QTest::newRow("online filter chosen") << "online" << QStringList{"a", "b", "c", "g", "n"};
    }

    void aWaitingOrderCatchesUp()
    {
        QFETCH(QString, release);
        QFETCH(QStringList, then);
        Page p;
        p.h.reply("GET social", wire::social({{"friends", QJsonArray{pal("a", "Ana", "online"), pal("b", "Bea", "online"),
                                                                      pal("g", "Gus", "online"), pal("h", "Hugo", "online"),
                                                                      pal("c", "Cléo", "offline"), pal("d", "Dan", "offline")}}}));
        awaitTask(p.h.store->refreshSocial());
        QAbstractItemModelTester tester(p.page.friends(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        p.page.setScrollRoom(0, 0, 71);
        p.page.setHeld("g");

        // Cléo comes online, Hugo goes offline, Dan is no longer a friend and
        // Noé is a new one.
        p.h.reply("GET social", wire::social({{"friends", QJsonArray{pal("a", "Ana", "online"), pal("b", "Bea", "online"),
                                                                      pal("g", "Gus", "online"), pal("h", "Hugo", "offline"),
                                                                      pal("c", "Cléo", "online"), pal("n", "Noé", "online")}}}));
        awaitTask(p.h.store->refreshSocial());
        // Makes sure the order really waits before the release; otherwise the rows that expect it
        // to catch up would prove nothing.
        QCOMPARE(p.page.friends()->keys(), (QStringList{"a", "b", "g", "h", "c", "n"}));
        const auto hugo = p.page.friends()->get(p.page.friends()->indexOf("h")).value<Friend>();
        QCOMPARE(int(hugo.status.kind), int(FriendStatus::Kind::offline));

        if (release == u"let go")
            p.page.setHeld("");
        else if (release == u"room")
            p.page.setScrollRoom(0, 71, 71);
        else if (release == u"little room")
            p.page.setScrollRoom(300, 70, 71);
        else if (release == u"online")
            p.page.setFilter("online");
        else
            p.page.setHeld(release);
        // The page tells its room from within its own changes: the order
        // follows once they are through.
        QCoreApplication::processEvents();
        QCOMPARE(p.page.friends()->keys(), then);
    }

    // Hiding a suggestion has to outlast a refresh: the list is loaded again after the call, and
    // the hidden id must still be left out.
    void dismissedSuggestionsStayHidden()
    {
        Page p;
        const QJsonObject social =
            wire::social({{"suggestions", QJsonArray{wire::person("a", "Ana"), wire::person("b", "Bea")}}});
        p.h.reply("GET social", social);
        awaitTask(p.h.store->refreshSocial());
        p.page.hideSuggestion("a");
        QCOMPARE(p.page.suggestions()->keys(), QStringList{"b"});
        awaitTask(p.h.store->refreshSocial());
        QCOMPARE(p.page.suggestions()->keys(), QStringList{"b"});
    }

    // A lone "@" matches every friend, though none of the names contains it: 60 friends are loaded
    // and the first 50 shown. Friends found are enough for noResults to be false, with no reply
    // from the people search.
    void friendResultsStopAtFifty()
    {
        Page p;
        QJsonArray friends;
        for (int i = 0; i < 60; ++i)
            friends.append(pal(QString::number(i), QStringLiteral("Léa %1").arg(i), "online"));
        p.h.reply("GET social", wire::social({{"friends", friends}}));
        awaitTask(p.h.store->refreshSocial());
        p.page.setQuery("@");
        QCOMPARE(p.page.friendResults()->rowCount(), 50);
        QVERIFY(!p.page.noResults());
    }

    // The preview stops at three entries, so the fourth is what makes the page offer the whole
    // feed.
    void feedPreviewAndAllButton()
    {
        Page p;
        QJsonArray feed;
        // The entries take their date from the harness clock, the one the page is given too, and
        // not from the real time.
        for (int i = 0; i < 4; ++i) {
            feed.append(QJsonObject{{"id", QString::number(i)}, {"name", "Léa"}, {"text", "a gagné"},
                                    {"symbol", "trophy"}, {"date", wire::iso(p.h.clock.currentDateTime())},
                                    {"reactions", 0}, {"reacted", false}});
        }
        p.h.reply("GET social", wire::social({{"feed", feed}}));
        awaitTask(p.h.store->refreshSocial());
        QCOMPARE(p.page.feedPreview()->rowCount(), 3);
        QVERIFY(p.page.showsAllFeed());
    }
};

// Each control plays its own feedback, none while the switch is off, and
// acts either way.
class TestFriendHaptics : public QObject {
    Q_OBJECT
private slots:
    // The control's name is the name of the method to call on FriendActions, and the kind is kept
    // as an int to pass through the table. Declining a request gives the success feedback just as
    // accepting does.
    void eachControlsKind_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("kind");
        QTest::newRow("select") << "select" << int(Feedback::selection);
        QTest::newRow("add pill") << "toggleRequest" << int(Feedback::impactLight);
        QTest::newRow("invite") << "toggleInvite" << int(Feedback::impactLight);
        QTest::newRow("favourite") << "toggleFavorite" << int(Feedback::selection);
        QTest::newRow("GG") << "toggleReaction" << int(Feedback::impactLight);
        QTest::newRow("accept") << "accept" << int(Feedback::notificationSuccess);
        QTest::newRow("decline") << "decline" << int(Feedback::notificationSuccess);
        QTest::newRow("cancel") << "cancelRequest" << int(Feedback::impactLight);
        QTest::newRow("Facebook card") << "goToFacebookLink" << int(Feedback::selection);
    }
    void eachControlsKind()
    {
        QFETCH(QString, control);
        QFETCH(int, kind);
        // A new harness and driver for each turn, so that the feedback of one turn cannot be
        // counted in the other.
        for (const bool on : {true, false}) {
            StoreHarness h;
            // The switch is written before Haptics is built on the same settings.
            h.defaults.setValue(SettingKey::haptics, on);
            RecordingHapticsDriver driver;
            Haptics haptics(h.defaults, driver);
            FriendActions actions;
            actions.setHaptics(&haptics);
            actions.setStore(h.store.get());
            // select and goToFacebookLink are called without an argument, the others with an id.
            // invokeMethod does not stop the test when no method matches, but the missing feedback
            // then fails the turn with the switch on.
            if (control == QLatin1String("select"))
                QMetaObject::invokeMethod(&actions, "select");
            else if (control == QLatin1String("goToFacebookLink"))
                QMetaObject::invokeMethod(&actions, "goToFacebookLink");
            else
                QMetaObject::invokeMethod(&actions, control.toUtf8().constData(), Q_ARG(QString, QStringLiteral("x")));
            // The whole list is compared, so a control that plays its feedback twice fails as well
            // as one that plays the wrong kind.
            QCOMPARE(driver.feedbacks, on ? QList<Feedback>{Feedback(kind)} : QList<Feedback>{});
        }
    }

    void actionsRunWithHapticsOff()
    {
        StoreHarness h;
        h.defaults.setValue(SettingKey::haptics, false);
        RecordingHapticsDriver driver;
        Haptics haptics(h.defaults, driver);
        FriendActions actions;
        actions.setHaptics(&haptics);
        actions.setStore(h.store.get());
        // The three results are read straight after the calls, without waiting for a reply: the
        // store has to show the change at once.
        actions.toggleRequest("u1");
        actions.toggleReaction("e1");
        actions.toggleFavorite("f1");
        QVERIFY(h.store->sentRequests().contains("u1"));
        QVERIFY(h.store->reacted().contains("e1"));
        QVERIFY(h.store->favorites().contains("f1"));
        QVERIFY(driver.feedbacks.isEmpty());
    }

    // No haptics are set here, so message has to work without them. The path is replaced and not
    // added to: "old" is gone, and the messages tab is chosen.
    void messageOpensTheConversation()
    {
        StoreHarness h;
        FriendActions actions;
        actions.setStore(h.store.get());
        h.store->setMessagesPath({"old"});
        actions.message("f1");
        QCOMPARE(h.store->messagesPath(), QStringList{"f1"});
        QCOMPARE(h.store->tab(), GamesTab::messages);
    }

    // targetOf tells a Friend from a Person by what the variant holds. A Friend passes on his
    // status and his level, 7 here. A Person has neither, so the status stays empty and the level
    // is 1, while the 3 mutual friends are kept.
    void targets()
    {
        StoreHarness h;
        FriendActions actions;
        actions.setStore(h.store.get());
        const Friend f{"f1", "Léa", FriendStatus::playing("Uno"), false, 7, 0};
        const auto fromFriend = actions.targetOf(QVariant::fromValue(f)).value<ProfileTarget>();
        QCOMPARE(fromFriend.isFriend, true);
        QCOMPARE(fromFriend.status, std::optional(FriendStatus::playing("Uno")));
        QCOMPARE(fromFriend.level, 7);
        QCOMPARE(fromFriend.mutual, 0);
        const auto fromPerson = actions.targetOf(QVariant::fromValue(Person{"p1", "Bob", 3})).value<ProfileTarget>();
        QCOMPARE(fromPerson.isFriend, false);
        QCOMPARE(fromPerson.status, std::nullopt);
        QCOMPARE(fromPerson.level, 1);
        QCOMPARE(fromPerson.mutual, 3);
    }
};

// The Facebook row's pulse follows only the changes of the highlight.
class TestFacebookPanel : public QObject {
    Q_OBJECT
private slots:
    // The highlight comes on 400 ms after goToFacebookLink, before the panel is given the store. A
    // panel that meets it already on must not pulse, as it saw no change.
    void noPulseFromAnInitialTrue()
    {
        StoreHarness h;
        h.store->goToFacebookLink();
        h.clock.advance(400);
        QVERIFY(h.store->highlightFacebook());
        FacebookPanel panel;
        panel.setStore(h.store.get());
        QVERIFY(!panel.pulse());
        // Time enough for the highlight to run out, as the next test shows; its end must not start
        // a pulse either.
        h.clock.advance(3000);
        QVERIFY(!panel.pulse());
    }

    // Here the panel has the store from the start and sees the highlight come on: nothing at 399
    // ms, a pulse at 400, and none again 3000 ms later.
    void pulsesWhileHighlighted()
    {
        StoreHarness h;
        FacebookPanel panel;
        panel.setStore(h.store.get());
        h.store->goToFacebookLink();
        h.clock.advance(399);
        QVERIFY(!panel.pulse());
        h.clock.advance(1);
        QVERIFY(panel.pulse());
        h.clock.advance(3000);
        QVERIFY(!panel.pulse());
    }

    // With no link the detail text is the invitation to link, and the list of offers is empty.
    void withoutALinkTheRowOffersLinking()
    {
        StoreHarness h;
        FacebookPanel panel;
        panel.setStore(h.store.get());
        QVERIFY(!panel.linked());
        QCOMPARE(panel.detail(), QStringLiteral("Retrouve tes amis qui jouent déjà"));
        QCOMPARE(panel.offers()->rowCount(), 0);
    }
};

// The rows of a page list follow a new order by moving the rows whose place
// among the others changed, each alone, so that a view keeps its reader's
// place by the rows that stay.
class TestRecordList : public QObject {
    Q_OBJECT

    static QList<Person> people(const QString &keys)
    {
        // Makes a person of each key, with the key in capitals as the name: "a b" gives a and b,
        // named A and B. An empty string gives an empty list.
        QList<Person> out;
        for (const auto &key : keys.split(' ', Qt::SkipEmptyParts))
            out.append(Person{key, key.toUpper(), 0});
        return out;
    }

private slots:
    void aRowThatChangesPlaceMovesAlone_data()
    {
        // "moved" lists the keys in the order their moves are announced, which in these rows
        // follows the new order from the top down.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("moved");
        // One move of l is expected, not five moves that bring c to g up past it.
        QTest::newRow("far down") << "a b l c d e f g" << "a b c d e f g l" << QStringList{"l"};
        QTest::newRow("to the top") << "a b c d l e" << "l a b c d e" << QStringList{"l"};
        // n is inserted and a, b and c keep their order, so l is the one row to move.
        QTest::newRow("down past a new row") << "a l b c" << "a b n c l" << QStringList{"l"};
        QTest::newRow("down while the row before it leaves") << "a l b c d" << "b c d l" << QStringList{"l"};
        QTest::newRow("two rows out of a long run") << "a x b c d y e" << "y a b c d e x" << QStringList{"y", "x"};
        // No two rows keep their order, so one stays and the others move: c stays, then b and a go
        // below it.
        QTest::newRow("reversed") << "a b c" << "c b a" << QStringList{"b", "a"};
        // A row that leaves is a removal and not a move, so nothing is listed although b is gone.
        QTest::newRow("the same order, rows changed") << "a b c" << "a c" << QStringList{};
    }

    void aRowThatChangesPlaceMovesAlone()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, moved);
        RecordList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.assign(people(before));
        // Filled from the signal that comes before the move, while keyAt still finds the rows at
        // their old places. The range includes its end, so a move of several rows at once would
        // list them all and fail.
        QStringList seen;
        connect(&list, &QAbstractItemModel::rowsAboutToBeMoved, this,
                [&](const QModelIndex &, int start, int end) {
                    for (int i = start; i <= end; ++i)
                        seen.append(list.keyAt(i));
                });
        // Created after the first assign, so the count of 1 is for the second one: rowsUpdated
        // comes once per assign, however many rows moved and even if none did.
        QSignalSpy updated(&list, &RecordList::rowsUpdated);
        list.assign(people(after));
        QCOMPARE(list.keys(), after.split(' '));
        QCOMPARE(seen, moved);
        QCOMPARE(updated.count(), 1);
    }
};

// These objects are built before main runs, one for each suite, so a new suite in this file needs
// its own line here. The moc include after them is needed because the Q_OBJECT classes are defined
// in a .cpp file.
static SuiteRegistration<TestFriendsPage> pageRegistration;
static SuiteRegistration<TestFriendHaptics> hapticsRegistration;
static SuiteRegistration<TestFacebookPanel> facebookRegistration;
static SuiteRegistration<TestRecordList> recordListRegistration;
#include "tst_friendspage.moc"
