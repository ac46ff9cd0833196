/*
 * Checks GIF search from the query string up to the picker that drives it. Search bundles a
 * scripted server with a GifSearch, so a test sets replies, awaits a search or a next page, and
 * compares the state and the ids shown. Held replies let a test change the search while a request
 * is still out, which is how late answers are covered. The picker cases run on the harness clock:
 * time for the typing pause moves only when a test advances it, while replies still arrive in real
 * time and are waited for.
 */
#include "TestSuites.h"

#include "AwaitTask.h"
#include "games/GifRecents.h"
#include "messages/GifPicker.h"
#include "messages/GifSearch.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

namespace {

// The id also serves as title and file name, so comparing ids is enough to tell GIFs apart. Width
// and height are equal by default, which gives a weight of 1 in the column tests.
GifMedia gif(const QString &id, double width = 100, double height = 100)
{
    GifMedia g;
    g.id = id;
    g.url = QUrl(QStringLiteral("https://gifs.test/%1.gif").arg(id));
    g.preview = g.url;
    g.width = width;
    g.height = height;
    g.title = id;
    return g;
}

// Without a next value the key is left out of the page altogether; a page with a null next is
// written by hand where it is tested.
QJsonObject page(const QStringList &ids, std::optional<int> next = std::nullopt)
{
    QJsonArray gifs;
    for (const auto &id : ids)
        gifs.append(gif(id).toJson());
    QJsonObject out{{"gifs", gifs}};
    if (next)
        out.insert("next", *next);
    return out;
}

// Counts the search requests received so far, which lets the picker tests prove that nothing was
// sent as well as that something was.
int gifRequests(const StoreHarness &h)
{
    return int(h.requestsTo("GET", "gifs").size());
}

// Keeps order and duplicates, so a comparison also checks where each GIF stands.
QStringList ids(const QList<GifMedia> &gifs)
{
    QStringList out;
    for (const auto &g : gifs)
        out.append(g.id);
    return out;
}

// The order of the members matters: search is built last from the harness and recents, and
// destroyed first, while both still exist.
struct Search {
    StoreHarness h;
    QList<GifMedia> recents;
    // The lambda reads recents when it is called, so a test may fill the list after the search has
    // been built.
    GifSearch search{h.api.get(), &h.token, [this] { return recents; }};
};

} // namespace

class TestGifSearch : public QObject {
    Q_OBJECT
private slots:
    void path_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("path");
        QTest::newRow("word") << "chat" << 0 << "gifs?q=chat&offset=0";
        QTest::newRow("empty") << "" << 0 << "gifs?q=&offset=0";
        // A bare plus in a query is commonly read as a space, so it has to travel as %2B for "c++"
        // to stay itself.
        QTest::newRow("plus is encoded") << "c++" << 40 << "gifs?q=c%2B%2B&offset=40";
        QTest::newRow("space and apostrophe") << "let's play" << 0 << "gifs?q=let%27s%20play&offset=0";
        QTest::newRow("accent as UTF-8") << "choqué" << 20 << "gifs?q=choqu%C3%A9&offset=20";
        // Left as it is, the ampersand would end q and add a second offset; encoded, the whole
        // text stays the value of q.
        QTest::newRow("ampersand stays inside q") << "a&offset=9" << 0 << "gifs?q=a%26offset%3D9&offset=0";
    }
    void path()
    {
        QFETCH(QString, query);
        QFETCH(int, offset);
        QFETCH(QString, path);
        QCOMPARE(GifSearch::path(query, offset), path);
    }

    void searchTrimsAndSendsTheToken()
    {
        Search s;
        // The reply is set for the trimmed word, so the two GIFs arrive only if the spaces were
        // removed before the path was built.
        s.h.reply("GET gifs?q=chat&offset=0", page({"a", "b"}));
        QCOMPARE(s.search.stateName(), QStringLiteral("idle"));
        // The task is kept unawaited for a moment to see the loading state, which is set as soon
        // as search is called.
        auto task = s.search.search("  chat ");
        QCOMPARE(s.search.stateName(), QStringLiteral("loading"));
        awaitTask(std::move(task));
        QCOMPARE(s.search.query(), QStringLiteral("chat"));
        QCOMPARE(ids(s.search.gifs()), QStringList({"a", "b"}));
        QCOMPARE(s.search.stateName(), QStringLiteral("ready"));
        // The test saves no token of its own: "tok" is the one the harness starts with.
        QCOMPARE(s.h.server.requests.first().header("Authorization"), QByteArray("Bearer tok"));
    }

    // Every search hands the session token over without touching the stored one.
    void searchAfterSearchStillSendsTheToken()
    {
        Search s;
        // A token read at run time lives on the heap, unlike a literal.
        const QString token = QString(64, QLatin1Char('k'));
        s.h.token.save(token);
        for (const auto &query : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            // Each query gets its own reply and returns a GIF named after it, and the header is
            // checked after each search, not just after the first.
            s.h.reply("GET gifs?q=" + query + "&offset=0", page({query}));
            awaitTask(s.search.search(query));
            QCOMPARE(s.h.server.requests.last().header("Authorization"), "Bearer " + token.toUtf8());
        }
        // The stored token must still be whole after three searches, not emptied by having been
        // handed over.
        QCOMPARE(s.h.token.current(), std::optional<QString>(token));
    }

    void outcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty page") << 200 << QByteArray(R"({"gifs":[]})") << "empty" << "";
        // The text shown for gifsOff is the app's own, not the server's "Non.", unlike the row
        // below where the server's message is shown as it came.
        QTest::newRow("switched off") << 503 << QByteArray(R"({"error":"gifsOff","message":"Non."})") << "off"
                                      << GifSearch::offText;
        QTest::newRow("other server error") << 500 << QByteArray(R"({"error":"boom","message":"En panne."})")
                                            << "failed" << "En panne.";
        // The status is 200 but the gifs list is absent, so the page counts as a failure and not
        // as an empty result.
        QTest::newRow("undecodable page") << 200 << QByteArray(R"({"next":3})") << "failed"
                                          << "Le serveur a répondu de façon inattendue. Réessaie.";
        QTest::newRow("expired session") << 401 << QByteArray() << "failed"
                                         << "Ta session a expiré. Reconnecte-toi.";
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, state);
        QFETCH(QString, text);
        Search s;
        // A first search puts a GIF on show, so the last check proves that each outcome cleared it
        // rather than that the list was empty from the start.
        s.h.reply("GET gifs?q=chat&offset=0", page({"a"}));
        awaitTask(s.search.search("chat"));
        s.h.reply("GET gifs?q=x&offset=0", body, status);
        awaitTask(s.search.search("x"));
        QCOMPARE(s.search.stateName(), state);
        QCOMPARE(s.search.stateText(), text);
        QVERIFY(s.search.gifs().isEmpty());
    }

    void aSearchKeepsTheShownGifsUntilItsReply()
    {
        Search s;
        s.h.reply("GET gifs?q=a&offset=0", page({"a"}));
        awaitTask(s.search.search("a"));
        // The server is told to hold before the search starts, and the wait makes sure the request
        // has arrived before the state in between is looked at.
        s.h.server.holdNext();
        auto task = s.search.search("b");
        QTRY_VERIFY(s.h.server.holding());
        // With GIFs on show the state stays ready during a new search; loading is seen above only
        // when nothing was shown yet.
        QCOMPARE(s.search.stateName(), QStringLiteral("ready"));
        QCOMPARE(ids(s.search.gifs()), QStringList({"a"}));
        s.h.server.answerHeld(200, R"({"gifs":[]})");
        awaitTask(std::move(task));
        QCOMPARE(s.search.stateName(), QStringLiteral("empty"));
    }

    void aStaleReplyChangesNothing()
    {
        Search s;
        s.h.server.holdNext();
        auto first = s.search.search("first");
        QTRY_VERIFY(s.h.server.holding());
        // The second search is answered and finished while the first is still held, so the first
        // reply arrives last and must lose.
        s.h.reply("GET gifs?q=second&offset=0", page({"s"}));
        awaitTask(s.search.search("second"));
        s.h.server.answerHeld(200, QJsonDocument(page({"f"})).toJson());
        awaitTask(std::move(first));
        QCOMPARE(ids(s.search.gifs()), QStringList({"s"}));
    }

    void aStaleFailureChangesNothing()
    {
        Search s;
        s.h.server.holdNext();
        auto first = s.search.search("first");
        QTRY_VERIFY(s.h.server.holding());
        // Here the search is overtaken by the recents and not by another search; the late error
        // must neither replace the list nor turn the state to failed.
        s.recents = {gif("r")};
        s.search.showRecents();
        s.h.server.answerHeld(500, R"({"error":"boom","message":"Panne."})");
        awaitTask(std::move(first));
        QCOMPARE(s.search.stateName(), QStringLiteral("ready"));
        QCOMPARE(ids(s.search.gifs()), QStringList({"r"}));
    }

    void loadMoreAppendsNewGifsAndFollowsNext()
    {
        Search s;
        s.h.reply("GET gifs?q=chat&offset=0", page({"a", "b", "c"}, 3));
        // b, a and c are already on show and are left out. e comes twice in the same page and both
        // are kept, since a page is compared with what was shown before it and not with itself.
        s.h.reply("GET gifs?q=chat&offset=3", page({"b", "d", "a", "e", "e", "c"}, 9));
        s.h.reply("GET gifs?q=chat&offset=9", page({"f"}));
        awaitTask(s.search.search("chat"));
        awaitTask(s.search.loadMore());
        QCOMPARE(ids(s.search.gifs()), QStringList({"a", "b", "c", "d", "e", "e"}));
        awaitTask(s.search.loadMore());
        QCOMPARE(ids(s.search.gifs()), QStringList({"a", "b", "c", "d", "e", "e", "f"}));
        // The count is taken before the call, so equality shows that a page without next ends the
        // paging.
        const auto before = s.h.server.requests.size();
        awaitTask(s.search.loadMore()); // the last page had no next
        QCOMPARE(s.h.server.requests.size(), before);
        QCOMPARE(s.search.stateName(), QStringLiteral("ready"));
    }

    void loadMoreSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("firstPage");
        QTest::addColumn<int>("status");
        // This page does give a next, so what stops the request is the empty state and not the end
        // of the list.
        QTest::newRow("empty state") << QByteArray(R"({"gifs":[],"next":5})") << 200;
        QTest::newRow("failed state") << QByteArray(R"({"error":"x","message":"y"})") << 500;
        QTest::newRow("off state") << QByteArray(R"({"error":"gifsOff","message":"y"})") << 503;
        QTest::newRow("no next") << QByteArray(R"({"gifs":[]})") << 200;
        QTest::newRow("null next") << QByteArray(R"({"gifs":[],"next":null})") << 200;
    }
    void loadMoreSendsNothing()
    {
        QFETCH(QByteArray, firstPage);
        QFETCH(int, status);
        Search s;
        s.h.reply("GET gifs?q=&offset=0", firstPage, status);
        awaitTask(s.search.search(""));
        awaitTask(s.search.loadMore());
        // The single request is the search itself.
        QCOMPARE(s.h.server.requests.size(), 1);
    }

    void loadMoreWhileOneIsLoadingSendsNothing()
    {
        Search s;
        s.h.reply("GET gifs?q=&offset=0", page({"a"}, 1));
        awaitTask(s.search.search(""));
        s.h.server.holdNext();
        auto first = s.search.loadMore();
        QTRY_VERIFY(s.h.server.holding());
        awaitTask(s.search.loadMore());
        // Two requests in all: the first page and the held next page. The second loadMore must
        // finish without adding a third.
        QCOMPARE(s.h.server.requests.size(), 2);
        s.h.server.answerHeld(200, R"({"gifs":[]})");
        awaitTask(std::move(first));
    }

    void aFailedNextPageIsSilentAndAskedAgain()
    {
        Search s;
        s.h.reply("GET gifs?q=&offset=0", page({"a"}, 1));
        awaitTask(s.search.search(""));
        // The next page fails twice, by a 500 and then by a body that is no page. The offset stays
        // at 1 each time, so the third try asks for the same page and adds b.
        s.h.reply("GET gifs?q=&offset=1", QByteArray(R"({"error":"x","message":"y"})"), 500);
        awaitTask(s.search.loadMore());
        QCOMPARE(s.search.stateName(), QStringLiteral("ready"));
        s.h.reply("GET gifs?q=&offset=1", QByteArray("null"));
        awaitTask(s.search.loadMore());
        QCOMPARE(ids(s.search.gifs()), QStringList({"a"}));
        s.h.reply("GET gifs?q=&offset=1", page({"b"}));
        awaitTask(s.search.loadMore());
        QCOMPARE(ids(s.search.gifs()), QStringList({"a", "b"}));
    }

    void aNextPageAfterASwitchToRecentsIsDropped()
    {
        Search s;
        s.h.reply("GET gifs?q=&offset=0", page({"a"}, 1));
        awaitTask(s.search.search(""));
        s.h.server.holdNext();
        auto more = s.search.loadMore();
        QTRY_VERIFY(s.h.server.holding());
        // The recents are empty here, so the state turns to empty at once, and the page that
        // arrives later must not bring b back.
        s.search.showRecents();
        QCOMPARE(s.search.stateName(), QStringLiteral("empty"));
        s.h.server.answerHeld(200, QJsonDocument(page({"b"})).toJson());
        awaitTask(std::move(more));
        QVERIFY(s.search.gifs().isEmpty());
    }

    void recentsPerAccount()
    {
        StoreHarness h;
        // The send is refused with a 500, yet the GIF is among the recents right after the call:
        // it is noted without waiting for the server's answer.
        h.reply("POST messages/f1", QByteArray("{}"), 500);
        h.signIn("alice");
        h.store->sendGif(gif("a"), "f1");
        QCOMPARE(ids(GifRecents::all(h.defaults, GifRecents::key + ".alice")), QStringList({"a"}));
        // The key without an account suffix stays empty, so nothing is shared between accounts.
        QVERIFY(GifRecents::all(h.defaults).isEmpty());
        h.signIn("bob");
        QCOMPARE(h.store->gifRecentsKey(), GifRecents::key + ".bob");
        QVERIFY(GifRecents::all(h.defaults, h.store->gifRecentsKey()).isEmpty());
    }

    void recentsOrder_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");
        // Adding a GIF already in the list moves it to the front instead of storing it twice.
        QTest::newRow("A with B, A, C") << QStringList{"B", "A", "C"} << "A" << QStringList{"A", "B", "C"};
        QStringList thirty;
        // The list reads newest first, 30 down to 1. Adding 31 must keep 31 to 2 and drop 1, which
        // is what kept holds.
        for (int i = 30; i >= 1; --i)
            thirty.append(QString::number(i));
        QStringList kept = thirty.mid(0, 29);
        kept.prepend("31");
        QTest::newRow("a 31st drops the oldest") << thirty << "31" << kept;
    }
    void recentsOrder()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        Defaults defaults;
        const QString key = GifRecents::key + ".u1";
        // The stored list is written newest first while add puts each GIF at the front, so it is
        // fed in from its end.
        for (auto it = stored.crbegin(); it != stored.crend(); ++it)
            GifRecents::add(defaults, key, gif(*it));
        GifRecents::add(defaults, key, gif(added));
        QCOMPARE(ids(GifRecents::all(defaults, key)), after);
    }

    void split_data()
    {
        QTest::addColumn<QList<GifMedia>>("gifs");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("right");
        // The weights are 2, 0.4 and 0.4. a goes left; b goes right, at 0 against 2; c goes right
        // too, at 0.4 against 2.
        QTest::newRow("2.0, 0.4, 0.4") << QList<GifMedia>{gif("a", 100, 300), gif("b", 400, 100), gif("c", 400, 100)}
                                       << QStringList{"a"} << QStringList{"b", "c"};
        // At equal heights the left column wins, so a and c go left while b and d fill the right.
        QTest::newRow("equal weights alternate")
            << QList<GifMedia>{gif("a"), gif("b"), gif("c"), gif("d")} << QStringList{"a", "c"}
            << QStringList{"b", "d"};
        // a counts 1 for want of a width, b counts 1.5. c then goes left, at 1 against 1.5; a tall
        // weight for a would have sent it right.
        QTest::newRow("unknown width weighs 1")
            << QList<GifMedia>{gif("a", 0, 500), gif("b", 100, 150), gif("c")} << QStringList{"a", "c"}
            << QStringList{"b"};
        QTest::newRow("none") << QList<GifMedia>{} << QStringList{} << QStringList{};
    }
    void split()
    {
        QFETCH(QList<GifMedia>, gifs);
        QFETCH(QStringList, left);
        QFETCH(QStringList, right);
        const auto [l, r] = GifPicker::split(gifs);
        QCOMPARE(ids(l), left);
        QCOMPARE(ids(r), right);
    }

    void weight_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("weight");
        // Height over width, held between two limits: 300 / 100 is 3 and is cut to 2, 100 / 400 is
        // 0.25 and is raised to 0.4, and 300 / 400 stays 0.75.
        QTest::newRow("100 x 300") << 100.0 << 300.0 << 2.0;
        QTest::newRow("400 x 100") << 400.0 << 100.0 << 0.4;
        QTest::newRow("square") << 200.0 << 200.0 << 1.0;
        QTest::newRow("width 0") << 0.0 << 300.0 << 1.0;
        QTest::newRow("4 x 3") << 400.0 << 300.0 << 0.75;
    }
    void weight()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, weight);
        QVERIFY(qFuzzyCompare(GifPicker::weight(gif("g", width, height)), weight));
    }

    void pickerTriggersAreTheLastSix()
    {
        StoreHarness h;
        // Eight GIFs are served, so the last six are 3 to 8: 2 is the nearest one that must not
        // ask for more, and 3 the first that must.
        h.reply("GET gifs?q=&offset=0", page({"1", "2", "3", "4", "5", "6", "7", "8"}, 8));
        h.reply("GET gifs?q=&offset=8", page({"9"}));
        GifPicker picker;
        picker.setServices(h.api.get(), &h.token, &h.defaults, &h.clock);
        picker.setStore(h.store.get());
        QTRY_COMPARE(picker.state(), QStringLiteral("ready"));
        QCOMPARE(picker.triggerIds(), QStringList({"3", "4", "5", "6", "7", "8"}));
        // The short wait gives an unwanted request the time to reach the server before the count
        // is read.
        picker.cellShown("2");
        QTest::qWait(50);
        QCOMPARE(gifRequests(h), 1);
        picker.cellShown("3");
        QTRY_COMPARE(gifRequests(h), 2);
        // The GIFs are spread over two columns, so the total is compared: eight from the first
        // page and one from the second.
        QTRY_COMPARE(picker.left()->rowCount() + picker.right()->rowCount(), 9);
    }

    void pickerDebouncesTyping()
    {
        StoreHarness h;
        h.reply("GET gifs?q=&offset=0", page({"t"}));
        h.reply("GET gifs?q=chat&offset=0", page({"c"}));
        GifPicker picker;
        picker.setServices(h.api.get(), &h.token, &h.defaults, &h.clock);
        picker.setStore(h.store.get());
        QTRY_COMPARE(gifRequests(h), 1);
        // Each letter comes 100 ms after the one before and starts the pause again, so no request
        // leaves for "c", "ch" or "cha".
        for (const auto &text : {"c", "ch", "cha", "chat"}) {
            picker.setText(text);
            h.clock.advance(100);
        }
        // The loop already let 100 ms pass after "chat", so this makes 349 ms and the next
        // millisecond makes 350, when the request leaves.
        h.clock.advance(249);
        QTest::qWait(50);
        QCOMPARE(gifRequests(h), 1);
        h.clock.advance(1);
        QTRY_COMPARE(gifRequests(h), 2);
        QCOMPARE(h.requestsTo("GET", "gifs").last().query, QStringLiteral("q=chat&offset=0"));
        // A long time afterwards nothing more is sent: the pause ends once.
        h.clock.advance(5000);
        QTest::qWait(50);
        QCOMPARE(gifRequests(h), 2);
    }

    void pickerSpacesSearchTrendingAfterThePause()
    {
        StoreHarness h;
        h.reply("GET gifs?q=&offset=0", page({"t"}));
        GifPicker picker;
        picker.setServices(h.api.get(), &h.token, &h.defaults, &h.clock);
        picker.setStore(h.store.get());
        QTRY_COMPARE(gifRequests(h), 1);
        // Spaces are not an empty field, so they wait for the pause like any text; trimmed, they
        // then ask for the trending list.
        picker.setText("   ");
        h.clock.advance(GifPicker::debounceMs);
        QTRY_COMPARE(gifRequests(h), 2);
        QCOMPARE(h.requestsTo("GET", "gifs").last().query, QStringLiteral("q=&offset=0"));
    }

    void pickerEmptiedReturnsToTheMoodAtOnce()
    {
        StoreHarness h;
        h.reply("GET gifs?q=&offset=0", page({"t"}));
        h.reply("GET gifs?q=rage&offset=0", page({"r"}));
        GifPicker picker;
        picker.setServices(h.api.get(), &h.token, &h.defaults, &h.clock);
        picker.setStore(h.store.get());
        // The first request is the trending list asked on opening, the second is the mood chosen
        // here.
        picker.select("rage");
        QTRY_COMPARE(gifRequests(h), 2);
        // Emptying the field searches the mood again without waiting, and drops the pause begun by
        // "x": after another second no request for "x" has left.
        picker.setText("x");
        picker.setText("");
        QTRY_COMPARE(gifRequests(h), 3);
        QCOMPARE(h.requestsTo("GET", "gifs").last().query, QStringLiteral("q=rage&offset=0"));
        h.clock.advance(1000);
        QTest::qWait(50);
        QCOMPARE(gifRequests(h), 3);
    }

    void pickerRecentsNeedNoRequest()
    {
        StoreHarness h;
        h.reply("GET gifs?q=&offset=0", page({"t"}));
        h.signIn("alice");
        GifPicker picker;
        picker.setServices(h.api.get(), &h.token, &h.defaults, &h.clock);
        picker.setStore(h.store.get());
        QVERIFY(!picker.hasRecents());
        // The GIF is added to the stored list directly, not through the picker, and hasRecents
        // sees it at the next call.
        GifRecents::add(h.defaults, h.store->gifRecentsKey(), gif("r"));
        QVERIFY(picker.hasRecents());
        QTRY_COMPARE(gifRequests(h), 1);
        // The recents are on show as soon as select returns, and coming back to them after typing
        // is as immediate. The one request is the trending list of the opening.
        picker.select("recent");
        QCOMPARE(picker.state(), QStringLiteral("ready"));
        QCOMPARE(picker.left()->keys(), QStringList({"r"}));
        picker.setText("x");
        picker.setText("");
        QCOMPARE(picker.left()->keys(), QStringList({"r"}));
        QTest::qWait(50);
        QCOMPARE(gifRequests(h), 1);
    }
};

static SuiteRegistration<TestGifSearch> registration;
#include "tst_gifsearch.moc"
