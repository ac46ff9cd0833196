/*
 * Drives the games universe in a real window and checks three things: what a person sees, which
 * requests reach the scripted server and which frames the socket records. Each test builds its own
 * Fixture and sets the replies and service hooks that loading depends on before it loads the page,
 * since loading already sends requests and connects. Two kinds of time run side by side. The
 * fixture's clock moves only when a test advances it, so toast and carousel intervals can be
 * checked to the millisecond, while animations and replies run in real time and are awaited with
 * QTRY macros.
 */
#include "HubScreenRig.h"
#include "TabWalk.h"
#include "hub/CarouselTimer.h"
#include "hub/HomePage.h"
#include "net/AvatarStore.h"
#include "wire/Account.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/private/qqmlengine_p.h>

#include <limits>

using namespace velmorra;

namespace {

// One seat of a room in the JSON the server sends. Everyone made here is a person and not ready,
// so only the host flag varies between seats.
QJsonObject player(const QString &id, const QString &name, bool host = false)
{
    return {{"userId", id}, {"name", name}, {"isHost", host}, {"isReady", false}, {"isBot", false}};
}

// Seat ids are the code followed by the seat's index, so room "1111" has seats "11110", "11111"
// and so on. The host id is built the same way and must stay in step with seat 0. With `players`
// equal to `maxPlayers` the room is full.
QJsonObject room(const QString &code, const QString &gameId, int players, int maxPlayers)
{
    QJsonArray seats;
    for (int i = 0; i < players; ++i)
        seats.append(player(code + QString::number(i), QStringLiteral("Joueur %1").arg(i), i == 0));
    return {{"code", code},
            {"gameId", gameId},
            {"hostId", code + "0"},
            {"hostName", "Joueur 0"},
            {"isPublic", true},
            {"maxPlayers", maxPlayers},
            {"settings", QJsonObject{{"rounds", 3}, {"seconds", 15}}},
            {"state", "waiting"},
            {"players", seats}};
}

// The body of a `GET me` reply in which everything but the recent games is zero or empty. The
// order of `recent` is sent as given, which lets a test reorder the shelf as well as add to it.
QJsonObject progressWithRecent(const QStringList &recent)
{
    return {{"progress", QJsonObject{{"played", 0}, {"wins", 0}, {"streak", 0}, {"bestStreak", 0}, {"xp", 0},
                                     {"weeklyPoints", 0}, {"history", QJsonArray()},
                                     {"recentGames", QJsonArray::fromStringList(recent)},
                                     {"bestScores", QJsonObject()}, {"stakeWaitlist", false}}}};
}

// The card of `gameId` on the shelf list view `shelf`.
QQuickItem *cardOn(QQuickItem *shelf, const QString &gameId)
{
    // Looks exactly two levels down: the list's content item holds one slot per delegate, and the
    // card is a direct child of its slot. A card nested deeper would not be found. Callers compare
    // the slots' positions, not the cards', for the same reason.
    auto *content = shelf->property("contentItem").value<QQuickItem *>();
    for (auto *slot : content->childItems()) {
        for (auto *card : slot->childItems()) {
            if (card->objectName() == QStringLiteral("card_") + gameId)
                return card;
        }
    }
    // Null means the list has not made that card yet, so a caller that expects one waits for it
    // with QTRY_VERIFY.
    return nullptr;
}

// A well-connected player's social load: `count` friends, none online, each
// with a conversation, the newest with "p000".
QJsonObject crowdedSocial(int count)
{
    QJsonArray friends;
    QJsonArray conversations;
    // Taken once, so that the messages lie exactly one minute apart whatever time the loop needs.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i) {
        // Pads the index to three digits: 7 gives "p007" and the friend is named "Ami p007". The
        // photo test rebuilds the same ids and names to match rows with requests, so both must
        // change together.
        const QString id = QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
        friends.append(QJsonObject{{"id", id}, {"name", "Ami " + id}, {"status", QJsonObject{{"kind", "offline"}}},
                                   {"level", 3}, {"weeklyPoints", 0}});
        // Each message is a minute older than the one before: p000 wrote 60 seconds ago, p119 two
        // hours ago. The newest-first order is therefore the order of the ids, which puts p000 at
        // the top of the list.
        const QJsonObject last{{"id", "m" + id}, {"fromMe", false}, {"kind", "text"}, {"text", "Salut"},
                               {"date", now.addSecs(-60 * (i + 1)).toString(Qt::ISODateWithMs)}};
        conversations.append(QJsonObject{{"userId", id}, {"unread", 0}, {"last", last}});
    }
    return {{"friends", friends},         {"requests", QJsonArray()}, {"sentRequests", QJsonArray()},
            {"suggestions", QJsonArray()}, {"blocked", QJsonArray()}, {"feed", QJsonArray()},
            {"conversations", conversations}};
}

} // namespace

// The games universe's screens on the real store, its requests answered by
// a scripted server and its socket frames recorded.
class TestHubScreens : public QObject {
    Q_OBJECT

    struct Fixture : HubScreenRig {
        bool open() { return load(); }
        QString text(const QString &objectName) const
        {
            // A missing item reads as "<absent>" so that it cannot pass for one whose text is
            // empty. An item that has no `text` property still reads as an empty string.
            auto *item = screen.find<QQuickItem>(objectName);
            return item ? item->property("text").toString() : QStringLiteral("<absent>");
        }
        // Waits until the pushed page has slid into place.
        bool settled() const
        {
            // Takes the first child with a `busy` property for the stack view. A depth above 1
            // means a page lies over the home, and `busy` stays true while the transition runs.
            // Both are needed: before the push the stack is idle too, but at depth 1. The page
            // must be loaded before this is called.
            auto *nav = screen.find<QQuickItem>(QStringLiteral("playStack"));
            for (auto *child : nav->childItems()) {
                if (child->property("busy").isValid())
                    return child->property("depth").toInt() > 1 && !child->property("busy").toBool();
            }
            return false;
        }
        bool shown(const QString &objectName) const
        {
            // QQuickItem's visibility takes its ancestors into account, so an item in a hidden tab
            // is not shown. Opacity and scrolling do not count: an item faded to zero or scrolled
            // out of the window still passes.
            auto *item = screen.find<QQuickItem>(objectName);
            return item && item->isVisible();
        }

        // Lays `what` over the home, or takes it away again, and waits until
        // it has come to rest.
        void cover(const QString &what, bool on)
        {
            // A QTRY or QVERIFY that fails in here returns from this helper, not from the test, so
            // a caller has to check `currentTestFailed()` afterwards. Branches without a wait
            // leave it to the caller to wait for the effect it needs.
            QQuickView &view = screen.view();
            if (what == QLatin1String("notifications sheet")) {
                store()->setSheet(on ? std::optional(GamesSheet::of(GamesSheet::Kind::notifications)) : std::nullopt);
                QObject *sheet = screen.find<QObject>(QStringLiteral("gamesSheet"));
                // Both properties have to agree. In a Qt Quick Controls popup `opened` turns true
                // only when the entrance is over, and turns false as soon as the exit begins,
                // while `visible` lasts until the exit ends. Together they mark rest in both
                // directions.
                QTRY_VERIFY(sheet && sheet->property("opened").toBool() == on && sheet->property("visible") == on);
            } else if (what == QLatin1String("another tab")) {
                store()->setProperty("tab", on ? 3 : 0);
            } else if (what == QLatin1String("session cover")) {
                store()->setSession(on ? std::optional(GameSession::party()) : std::nullopt);
                QTRY_VERIFY(shown(QStringLiteral("sessionCover")) == on);
            } else if (what == QLatin1String("stake teaser")) {
                store()->setStakeMode(on);
                auto *teaser = screen.find<QQuickItem>(QStringLiteral("teaserLoader"));
                // The store's mode changes at once but the teaser fades, so only the end value of
                // the opacity says that the change is over.
                QTRY_COMPARE(teaser->opacity(), on ? 1.0 : 0.0);
            } else if (what == QLatin1String("hidden window")) {
                if (on) {
                    view.hide();
                } else {
                    view.show();
                    // A window shown again draws nothing until the platform exposes it, so the
                    // helper waits for that before the test goes on.
                    QVERIFY(QTest::qWaitForWindowExposed(&view));
                }
            } else if (what == QLatin1String("minimised window")) {
                if (on) {
                    view.showMinimized();
                } else {
                    view.showNormal();
                    QVERIFY(QTest::qWaitForWindowExposed(&view));
                }
            } else {
                // Catches a data row whose name matches no branch, which would otherwise cover
                // nothing and fail later in a confusing place.
                QFAIL("no such cover");
            }
        }
    };

private slots:
    void stakeTeaserJoinsTheWaitingListAndLeaves()
    {
        Fixture f;
        // The reply repeats the whole progress with `stakeWaitlist` turned on. The store's own
        // flag is awaited further down, once this answer has had time to come back.
        f.reply(QStringLiteral("PATCH me/progress"), {{"progress", QJsonObject{
            {"played", 0}, {"wins", 0}, {"streak", 0}, {"bestStreak", 0}, {"xp", 0}, {"weeklyPoints", 0},
            {"history", QJsonArray()}, {"recentGames", QJsonArray()}, {"bestScores", QJsonObject()},
            {"stakeWaitlist", true}}}});
        QVERIFY(f.open());
        GamesStore *store = f.store();
        QVERIFY(store);
        auto *stakeSide = f.screen.find<QQuickItem>(QStringLiteral("homeSwitch"))
                              ->findChild<QQuickItem *>(QStringLiteral("stakeSide"));
        // The switch's side is mapped to window coordinates to prove that it lies wholly inside
        // the 393 by 852 window, where a tap on it can land.
        const QRectF onScreen = stakeSide->mapRectToScene(QRectF(0, 0, stakeSide->width(), stakeSide->height()));
        QVERIFY(QRectF(0, 0, 393, 852).contains(onScreen));
        f.screen.tap(stakeSide);
        QVERIFY(store->stakeMode());
        auto *teaser = f.screen.find<QQuickItem>(QStringLiteral("teaserLoader"));
        // The teaser is built by the tap itself and is there while still transparent. The fade is
        // then waited out, for the loader and for its content separately, before anything on it is
        // read or tapped.
        QVERIFY(teaser->property("item").value<QObject *>());
        QVERIFY(teaser->opacity() < 1.0); // fades in
        QTRY_COMPARE(teaser->opacity(), 1.0);
        QTRY_COMPARE(f.screen.find<QQuickItem>(QStringLiteral("teaserContent"))->opacity(), 1.0);
        QCOMPARE(f.text(QStringLiteral("waitlistTitle")), QStringLiteral("Me prévenir à l'ouverture"));

        QVERIFY(f.screen.tap(QStringLiteral("waitlistButton")));
        // Checked without QTRY, before the request is looked for: the button's title answers the
        // tap and does not wait for the server.
        QCOMPARE(f.text(QStringLiteral("waitlistTitle")), QStringLiteral("Tu seras prévenu à l'ouverture"));
        QTRY_COMPARE(f.requests(QStringLiteral("PATCH"), QStringLiteral("me/progress")), 1);
        QTRY_VERIFY(store->progress().stakeWaitlist);
        // The body carries the changed field alone, not the whole progress. Reading the last
        // request works because nothing else has been asked since the PATCH.
        QCOMPARE(QJsonDocument::fromJson(f.server.requests.last().body).object(),
                 (QJsonObject{{"stakeWaitlist", true}}));

        store->showToast(QStringLiteral("Connexion perdue."));
        auto *toast = f.screen.find<QQuickItem>(QStringLiteral("toastLayer"));
        QTRY_COMPARE(toast->y(), 6.0);
        // A toast has to stay readable over the teaser. `z` orders siblings only, so this
        // comparison means something as long as the two layers share a parent.
        QVERIFY(toast->z() > teaser->z());
        f.screen.savePng(QStringLiteral("hub-teaser-toast"));

        auto *teaserSwitch = f.screen.find<QQuickItem>(QStringLiteral("teaserSwitch"));
        // The teaser covers the home's switch and has one of its own. Leaving through it must also
        // turn the home's switch back, since both show the same store mode.
        f.screen.tap(teaserSwitch->findChild<QQuickItem *>(QStringLiteral("freeSide")));
        QVERIFY(!store->stakeMode());
        QVERIFY(!f.screen.find<QQuickItem>(QStringLiteral("homeSwitch"))->property("isStake").toBool());
        QVERIFY(teaser->property("item").value<QObject *>()); // fades out, then goes
        QTRY_VERIFY(!teaser->property("item").value<QObject *>());
        QCOMPARE(teaser->opacity(), 0.0);
    }

    // The universe screen gives the shell its account store after building
    // it: the store loads then.
    void shellLoadsWhenItsAccountStoreArrives()
    {
        Fixture f;
        // Loads the page directly rather than through `open()`, because the test needs the moment
        // before the account store is handed over.
        QVERIFY(f.screen.load(QStringLiteral("games/GamesView.qml")));
        // The absence of a request cannot be waited for, so the test gives a wrong one 50 ms to
        // show up before it counts zero.
        QTest::qWait(50);
        QCOMPARE(f.requests(QStringLiteral("GET"), QStringLiteral("me")), 0);
        // The cast makes the variant hold a plain QObject pointer, the type a QML object property
        // takes, instead of a pointer to the store's own class.
        f.screen.root()->setProperty("auth", QVariant::fromValue(static_cast<QObject *>(&f.auth)));
        QTRY_COMPARE(f.requests(QStringLiteral("GET"), QStringLiteral("me")), 1);
        QTRY_COMPARE(f.requests(QStringLiteral("GET"), QStringLiteral("social")), 1);
    }

    void toastSlidesInFromTheTopAndLeavesWithItsText()
    {
        Fixture f;
        QVERIFY(f.open());
        auto *layer = f.screen.find<QQuickItem>(QStringLiteral("toastLayer"));
        QVERIFY(!layer->isVisible());
        f.store()->showToast(QStringLiteral("Le salon n'existe plus."));
        // Read straight after the call, before the animation has run: the layer has to start above
        // the window's top edge to slide in from there.
        QVERIFY(layer->y() < 0);
        QTRY_COMPARE(layer->y(), 6.0);
        QCOMPARE(layer->opacity(), 1.0);
        QCOMPARE(f.text(QStringLiteral("toastText")), QStringLiteral("Le salon n'existe plus."));

        // The store drops its toast the moment its time is up, while the layer still has to slide
        // away. It must keep its own copy of the text until then, or it would leave empty.
        f.clock.advance(GamesStore::toastMs);
        QVERIFY(!f.store()->toast());
        QVERIFY(layer->isVisible());
        QCOMPARE(f.text(QStringLiteral("toastText")), QStringLiteral("Le salon n'existe plus."));
        QTRY_VERIFY(!layer->isVisible());
        // Hidden is not enough: the layer's lower edge must also be at or above the top, so that
        // the next toast starts from outside.
        QVERIFY(layer->y() + layer->height() <= 0);
    }

    // While a newer window of the same account has the live connection, a
    // quiet line over the tabs says so; the person's coming back (a tap
    // anywhere, the window's focus) connects again and the line goes.
    void replacedWindowSaysSoAndComesBackWithItsPerson_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a tap on the line") << QStringLiteral("replacedLine");
        QTest::newRow("a tap on a tab") << QStringLiteral("tab_3");
        // An empty name stands for the case without a tap, where the window is activated instead.
        QTest::newRow("the window's focus") << QString();
    }
    void replacedWindowSaysSoAndComesBackWithItsPerson()
    {
        QFETCH(QString, how);
        Fixture f;
        // These hooks play the live connection. The handler that the universe registers is kept
        // here so that the test can announce a replacement with `replaced(true)`, and a new
        // connection answers `replaced(false)`, which takes the line away. They must be in place
        // before `open()`, because loading already registers and connects.
        GamesServices::ReplacedHandler replaced;
        int connects = 0;
        f.hub.services.setReplacedHandler = [&](GamesServices::ReplacedHandler h) { replaced = std::move(h); };
        f.hub.services.connect = [&] {
            ++connects;
            // A connection may be asked for before any handler is registered, and calling an empty
            // std::function would throw.
            if (replaced)
                replaced(false);
        };
        QVERIFY(f.open());
        // The universe asks for the connection as it loads.
        const int atOpen = connects;
        // How often loading connects is not fixed here, only that it does. Later counts are
        // compared with this one.
        QVERIFY(atOpen > 0);
        auto *line = f.screen.find<QQuickItem>(QStringLiteral("replacedLine"));
        QVERIFY(line);
        QVERIFY(!line->isVisible());
        // Not replaced, a tap asks for nothing: a back-off keeps its wait.
        QVERIFY(f.screen.tap(QStringLiteral("tab_0")));
        QCOMPARE(connects, atOpen);

        // Another window has the focus when this one is replaced.
        QWindow other;
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        // The focus must really have left before the replacement. Otherwise activating the first
        // window later would change nothing, and the focus row would have no event to react to.
        QTRY_VERIFY(other.isActive());
        QVERIFY(replaced);
        replaced(true);
        QTRY_VERIFY(line->isVisible());
        auto *text = f.screen.find<QQuickItem>(QStringLiteral("replacedText"));
        // The line grows to its text's height plus 16, however many rows the sentence wraps to, so
        // the height is awaited rather than read at once.
        QTRY_COMPARE(line->height(), text->implicitHeight() + 16);
        QCOMPARE(f.text(QStringLiteral("replacedText")),
                 QStringLiteral("Velmorra est ouvert dans une autre fenêtre. Touche pour reprendre ici."));
        auto *tab = f.screen.find<QQuickItem>(QStringLiteral("tab_0"));
        // The line's lower edge and the tab's upper edge are compared in window coordinates, as
        // the two items have different parents. Equal values mean no gap and no overlap.
        QCOMPARE(line->mapToScene(QPointF(0, line->height())).y(), tab->mapToScene(QPointF(0, 0)).y());
        f.screen.savePng(QStringLiteral("games-replaced-line"));
        // Being replaced must not connect by itself. Two windows that did so would take the
        // connection from each other without end.
        QCOMPARE(connects, atOpen);

        if (how.isEmpty()) {
            f.screen.view().requestActivate();
            QTRY_VERIFY(f.screen.view().isActive());
        } else {
            QVERIFY(f.screen.tap(how));
        }
        // Coming back asks exactly once, whichever way the person does it. The hook then reports
        // the connection as regained and the line goes.
        QCOMPARE(connects, atOpen + 1);
        QTRY_VERIFY(!line->isVisible());
    }

    // At the phone's width the wordmark gives way to the mode switch, which
    // stays inside the bar's margin.
    void homeTopBarKeepsTheSwitchClearOfTheMark()
    {
        Fixture f;
        QVERIFY(f.open());
        auto *modeSwitch = f.screen.find<QQuickItem>(QStringLiteral("homeSwitch"));
        // The bar has no name to look up, so it is reached as the switch's grandparent. A wrapper
        // added or removed around the switch changes what this finds.
        auto *bar = modeSwitch->parentItem()->parentItem();
        auto *mark = bar->findChild<QQuickItem *>(QStringLiteral("brandMark"));
        QVERIFY(mark);
        const QRectF m = mark->mapRectToScene(QRectF(0, 0, mark->width(), mark->height()));
        const QRectF s = modeSwitch->mapRectToScene(QRectF(0, 0, modeSwitch->width(), modeSwitch->height()));
        // At least 8 must stay free between the mark and the switch. The 0.01 absorbs rounding
        // from the mapping to window coordinates.
        QVERIFY2(m.right() + 8 <= s.left() + 0.01, qPrintable(QStringLiteral("%1 %2").arg(m.right()).arg(s.left())));
        QCOMPARE(s.right(), 393.0 - 20);
        // Without a minimum width, a wordmark squeezed to nothing would pass the gap check above.
        QVERIFY(mark->findChild<QQuickItem *>(QStringLiteral("wordmark"))->width() > 100);
    }

    // The family shelves below the page's first sight make their cards when
    // the page scrolls to them, one at a time, and keep them when it scrolls
    // back.
    void familyShelvesMakeTheirCardsWhenScrolledTo()
    {
        Fixture f;
        QVERIFY(f.open());
        auto *scroll = f.screen.find<QQuickItem>(QStringLiteral("homeScroll"));
        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        QList<QQuickItem *> rows;
        for (const auto &shelf : HomePage::familyShelves())
            rows.append(f.screen.find<QQuickItem>(QStringLiteral("shelf_") + shelf.title));
        QCOMPARE(rows.size(), 3);
        const auto cards = [](QQuickItem *row) { return row->property("count").toInt(); };
        // Gives the shelves time to make cards too early. Zero checked straight after loading
        // would prove nothing about what follows.
        QTest::qWait(300);
        for (auto *row : rows)
            QCOMPARE(cards(row), 0);
        // Measured in the content item's coordinates, which do not move with scrolling, so the
        // value can serve as a scroll target.
        const qreal firstTop = rows.first()->mapToItem(content, QPointF(0, 0)).y();
        const qreal pageHeight = scroll->height();
        const qreal contentHeight = scroll->property("contentHeight").toReal();

        // Brings the first row's top 40 above the lower edge of the view. With a top at 1500 and a
        // view 700 high, contentY is 840 and the row begins at 660. The next shelf must still be
        // empty at that point.
        scroll->setProperty("contentY", firstTop - pageHeight + 40);
        QTRY_VERIFY(cards(rows.first()) > 0);
        QCOMPARE(cards(rows.at(1)), 0);
        // Making cards must not change the page's height, or everything below would jump while a
        // person scrolls.
        QCOMPARE(scroll->property("contentHeight").toReal(), contentHeight);

        scroll->setProperty("contentY", contentHeight - pageHeight);
        for (auto *row : rows)
            QTRY_VERIFY(cards(row) > 0);
        // Counted at the end of the page and compared once back at the top, where the first shelf
        // is out of sight again: its cards must not be dropped.
        const int firstCards = cards(rows.first());
        scroll->setProperty("contentY", 0);
        QTest::qWait(100);
        QCOMPARE(cards(rows.first()), firstCards);
    }

    // The home's page is drawn only above the tab bar, and scrolled to its
    // end it shows its last row whole above it.
    void homeScrollsOnlyAboveTheTabBar()
    {
        Fixture f;
        QVERIFY(f.open());
        auto *tabBar = f.screen.find<QQuickItem>(QStringLiteral("tab_0"))->parentItem()->parentItem();
        const qreal barTop = tabBar->mapToScene(QPointF(0, 0)).y();
        auto *scroll = f.screen.find<QQuickItem>(QStringLiteral("homeScroll"));
        // The page can be drawn down to the smallest lower edge among the clipping items around
        // it: clips ending at 852 and 770 give 770. Infinity as a start makes the comparison fail
        // if nothing clips at all.
        qreal drawnDown = std::numeric_limits<qreal>::infinity();
        for (QQuickItem *item = scroll; item; item = item->parentItem()) {
            if (item->clip())
                drawnDown = std::min(drawnDown, item->mapToScene(QPointF(0, item->height())).y());
        }
        QCOMPARE(drawnDown, barTop);
        // Under the translucent bar lies the page colour, not the hub below.
        auto *base = f.screen.find<QQuickItem>(QStringLiteral("gamesBase"));
        QVERIFY(base);
        QCOMPARE(base->size(), f.screen.root()->size());
        QCOMPARE(base->property("color").value<QColor>().alphaF(), 1.0);

        // Content height less view height is the furthest the page can scroll. There the last row
        // ends 32 above the tab bar.
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        auto *explore = f.screen.find<QQuickItem>(QStringLiteral("exploreRow"));
        QTRY_COMPARE(explore->mapToScene(QPointF(0, explore->height())).y() + 32, barTop);
        f.screen.savePng(QStringLiteral("hub-home-end"));
    }

    void gamePageWatchesListsAndLeavesItsRooms()
    {
        Fixture f;
        // Four of the five rooms belong to the game and three get a row. 3333 is full yet still
        // listed, 5555 is the one too many, and 2222 is a room of another game.
        f.reply(QStringLiteral("GET rooms/public"),
                {{"rooms", QJsonArray{room("1111", "chessrush", 1, 2), room("2222", "quizrush", 1, 8),
                                      room("3333", "chessrush", 2, 2), room("4444", "chessrush", 1, 2),
                                      room("5555", "chessrush", 1, 2)}}});
        // The list says that 1111 has a free seat but joining it is refused, as when someone else
        // takes the seat first. The message in the reply is what the toast must show.
        f.reply(QStringLiteral("POST rooms/1111/join"), {{"error", "full"}, {"message", "Ce salon est plein."}}, 409);
        QVERIFY(f.open());
        GamesStore *store = f.store();
        store->setPlayPath({PlayRoute::game(QStringLiteral("chessrush"))});
        QTRY_VERIFY(f.settled());
        QTRY_VERIFY(f.shown(QStringLiteral("room_1111")));
        // The page must ask to watch the rooms once only. The list is compared whole, so a second
        // or different frame fails too.
        QCOMPARE(f.frameTypes(), QStringList{"rooms_watch"});
        QVERIFY(f.shown(QStringLiteral("room_3333")));
        QVERIFY(f.shown(QStringLiteral("room_4444")));
        QVERIFY(!f.screen.find<QQuickItem>(QStringLiteral("room_5555")));
        QVERIFY(!f.screen.find<QQuickItem>(QStringLiteral("room_2222")));
        QVERIFY(f.shown(QStringLiteral("engineNote")));
        QVERIFY(!f.shown(QStringLiteral("partyButton")));
        f.screen.savePng(QStringLiteral("hub-game-chessrush"));

        auto *first = f.screen.find<QQuickItem>(QStringLiteral("room_1111"));
        auto *scroll = f.screen.find<QQuickItem>(QStringLiteral("detailScroll"));
        // Puts the row 200 below the top of the scroll view, so that its join button is inside the
        // window when the tap is sent.
        scroll->setProperty("contentY", first->mapToItem(scroll->property("contentItem").value<QQuickItem *>(),
                                                         QPointF(0, 0)).y() - 200);
        QTRY_VERIFY(first->mapToScene(QPointF(0, 0)).y() < 700);
        f.screen.savePng(QStringLiteral("hub-game-chessrush-rooms"));
        f.screen.tap(first->findChild<QQuickItem *>(QStringLiteral("roomJoin")));
        QTRY_COMPARE(store->toast().value_or(QString()), QStringLiteral("Ce salon est plein."));
        f.clock.advance(GamesStore::toastMs);
        // The toast's time is up on the clock, but its layer still slides in real time. The test
        // waits for it to go before it taps at the page's back button.
        QTRY_VERIFY(!f.shown(QStringLiteral("toastLayer")));

        QVERIFY(f.screen.tap(QStringLiteral("pushedPageBack")));
        QVERIFY(store->playPath().isEmpty());
        // Leaving the page has to end the watch, again exactly once.
        QTRY_COMPARE(f.frameTypes(), (QStringList{"rooms_watch", "rooms_unwatch"}));
    }

    // A "rooms" push that changes one room updates its row in place; the
    // other rows keep their delegates, and a room that closes leaves alone.
    void roomRowsKeepTheirDelegatesAcrossPushes()
    {
        Fixture f;
        f.reply(QStringLiteral("GET rooms/public"),
                {{"rooms", QJsonArray{room("1111", "chessrush", 1, 2), room("3333", "chessrush", 1, 4),
                                      room("4444", "chessrush", 1, 2)}}});
        QVERIFY(f.open());
        GamesStore *store = f.store();
        store->setPlayPath({PlayRoute::game(QStringLiteral("chessrush"))});
        QTRY_VERIFY(f.settled());
        QTRY_VERIFY(f.shown(QStringLiteral("room_4444")));
        // A QPointer turns null when its item is destroyed, so it tells a kept row from one
        // rebuilt under the same name.
        const QPointer<QQuickItem> first = f.screen.find<QQuickItem>(QStringLiteral("room_1111"));
        const QPointer<QQuickItem> changed = f.screen.find<QQuickItem>(QStringLiteral("room_3333"));
        QVERIFY(first && changed);

        // Compared with the first list, 1111 is unchanged, 3333 goes from one player to three,
        // 4444 is gone and 2222 belongs to another game.
        const QJsonObject push{{"type", "rooms"},
                               {"rooms", QJsonArray{room("1111", "chessrush", 1, 2), room("3333", "chessrush", 3, 4),
                                                    room("2222", "quizrush", 1, 8)}}};
        store->handle(QStringLiteral("rooms"), QJsonDocument(push).toJson(QJsonDocument::Compact));
        QVERIFY(first);
        // The pointer alone is not proof: an item marked for later deletion stays alive until the
        // event loop runs. The lookup by name must also give the same object.
        QCOMPARE(f.screen.find<QQuickItem>(QStringLiteral("room_1111")), first.data());
        QVERIFY(changed);
        QCOMPARE(f.screen.find<QQuickItem>(QStringLiteral("room_3333")), changed.data());
        QCOMPARE(changed->findChild<QQuickItem *>(QStringLiteral("seatCount"))->property("text").toString(),
                 QStringLiteral("3/4"));
        QTRY_VERIFY(!f.screen.find<QQuickItem>(QStringLiteral("room_4444")));
    }

    // The recent games shelf keys its cards by game id: a newly played game
    // comes in without rebuilding the cards already there.
    void recentShelfKeepsItsCardsWhenAGameIsPlayed()
    {
        Fixture f;
        f.reply(QStringLiteral("GET me"), progressWithRecent({"chessrush", "quizrush"}));
        QVERIFY(f.open());
        f.store()->reloadProgress();
        QTRY_VERIFY(f.shown(QStringLiteral("recentShelf")));
        auto *shelf = f.screen.find<QQuickItem>(QStringLiteral("shelf_Reprendre"));
        QTRY_VERIFY(cardOn(shelf, QStringLiteral("quizrush")));
        const QPointer<QQuickItem> chess = cardOn(shelf, QStringLiteral("chessrush"));
        const QPointer<QQuickItem> quiz = cardOn(shelf, QStringLiteral("quizrush"));

        // The new game goes in front and the two old ones change places, so this reply asks for an
        // insertion and a move at once.
        f.reply(QStringLiteral("GET me"), progressWithRecent({"intrurush", "quizrush", "chessrush"}));
        f.store()->reloadProgress();
        QTRY_VERIFY(cardOn(shelf, QStringLiteral("intrurush")));
        QVERIFY(chess && quiz);
        QCOMPARE(cardOn(shelf, QStringLiteral("chessrush")), chess.data());
        QCOMPARE(cardOn(shelf, QStringLiteral("quizrush")), quiz.data());
        // The cards sit inside slots, and it is the slot that the list moves. Hence the parents' x
        // values are compared, with a wait in case the move is animated.
        QTRY_VERIFY(quiz->parentItem()->x() < chess->parentItem()->x());
    }

    void impostorPageOffersTheParty()
    {
        Fixture f;
        QVERIFY(f.open());
        GamesStore *store = f.store();
        store->setPlayPath({PlayRoute::game(QStringLiteral("intrurush"))});
        QTRY_VERIFY(f.settled());
        QTRY_VERIFY(f.shown(QStringLiteral("partyButton")));
        QVERIFY(!f.shown(QStringLiteral("engineNote")));
        // No public rooms are scripted for this test, so the page has to say that there are none.
        QTRY_VERIFY(f.shown(QStringLiteral("noRooms")));
        f.screen.savePng(QStringLiteral("hub-game-intrurush"));
        QVERIFY(f.screen.tap(QStringLiteral("partyButton")));
        QCOMPARE(store->session()->id(), QStringLiteral("party"));
        QTRY_VERIFY(f.shown(QStringLiteral("sessionCover")));
        QTRY_VERIFY(f.shown(QStringLiteral("partySetup")));
        QVERIFY(f.screen.tap(QStringLiteral("closeParty")));
        QVERIFY(!store->session());
    }

    void searchFindsByFamilyAndSaysWhenNothingMatches()
    {
        Fixture f;
        QVERIFY(f.open());
        f.store()->setPlayPath({PlayRoute::search()});
        QTRY_VERIFY(f.settled());
        QTRY_VERIFY(f.shown(QStringLiteral("categories")));
        QVERIFY(f.shown(QStringLiteral("pushedPageTitle")));
        QCOMPARE(f.text(QStringLiteral("pushedPageTitle")), QStringLiteral("Rechercher"));
        // The field takes the focus by itself once the page is pushed, so a person can type
        // without tapping it first.
        QTRY_VERIFY(f.screen.find<QQuickItem>(QStringLiteral("searchField"))->hasActiveFocus());
        f.screen.savePng(QStringLiteral("hub-search-empty"));
        // Typed without its accent, the word still has to match the family "Bluff & arène", and
        // games are found through their family as well as their name.
        QVERIFY(f.screen.typeInto(QStringLiteral("searchField"), QStringLiteral("arene")));
        QTRY_VERIFY(f.shown(QStringLiteral("result_intrurush")));
        QVERIFY(f.shown(QStringLiteral("result_snakerush")));
        QVERIFY(!f.shown(QStringLiteral("categories")));
        f.screen.savePng(QStringLiteral("hub-search-results"));
        QVERIFY(f.screen.typeInto(QStringLiteral("searchField"), QStringLiteral("zz ")));
        QTRY_VERIFY(f.shown(QStringLiteral("noResult")));
        // Typing adds to what is in the field: "arene" and "zz " make "arenezz ". The message
        // quotes it untrimmed, hence the two spaces before the closing mark.
        QCOMPARE(f.text(QStringLiteral("noResult")), QStringLiteral("Aucun jeu ne correspond à « arenezz  »."));
        QVERIFY(f.screen.tap(QStringLiteral("clearSearch")));
        QTRY_VERIFY(f.shown(QStringLiteral("categories")));
        QVERIFY(f.screen.tap(QStringLiteral("category_Bluff & arène")));
        // The family page is pushed over the search and does not replace it, so the path holds
        // both and going back leads to the search again.
        QCOMPARE(f.store()->playPath().size(), 2);
        QCOMPARE(f.store()->playPath().last(), PlayRoute::familyPage(GameFamily::bluff));
        QTRY_VERIFY(f.shown(QStringLiteral("familyCard_snakerush")));
        f.screen.savePng(QStringLiteral("hub-family-bluff"));
    }

    // The home's carousel turns its cards by itself only while someone can
    // see it; uncovered, it waits its whole interval again.
    void homeCarouselRestsWhileNobodySeesIt_data()
    {
        QTest::addColumn<QString>("what");
        // Each string is both the row's name and the argument to `cover()`, so it must match one
        // of the branches there to the letter.
        for (const char *what : {"notifications sheet", "another tab", "session cover", "stake teaser",
                                 "hidden window", "minimised window"})
            QTest::newRow(what) << QString::fromLatin1(what);
    }
    void homeCarouselRestsWhileNobodySeesIt()
    {
        QFETCH(QString, what);
        Fixture f;
        QVERIFY(f.open());
        auto *timer = f.screen.find<CarouselTimer>(QStringLiteral("carouselTimer"));
        QVERIFY(timer);
        // The clock moves only on demand, so the timer must be running before it is advanced.
        // Otherwise the interval would pass unnoticed.
        QTRY_VERIFY(timer->onScreen());
        QVERIFY(timer->count() > 1);
        f.clock.advance(CarouselTimer::advanceMs);
        QCOMPARE(timer->current(), 1);

        f.cover(what, true);
        // A failed wait inside `cover()` does not stop this test, so it is checked here before the
        // clock moves on.
        QVERIFY(!QTest::currentTestFailed());
        QTRY_VERIFY(!timer->onScreen());
        f.clock.advance(CarouselTimer::advanceMs * 3);
        QCOMPARE(timer->current(), 1);

        f.cover(what, false);
        QVERIFY(!QTest::currentTestFailed());
        QTRY_VERIFY(timer->onScreen());
        // The three intervals spent covered must count for nothing. One millisecond short of a
        // full interval the card is still 1, and the last millisecond brings 2.
        f.clock.advance(CarouselTimer::advanceMs - 1);
        QCOMPARE(timer->current(), 1);
        f.clock.advance(1);
        QCOMPARE(timer->current(), 2);
    }

    // A card does not turn under a resting pointer, wherever on the carousel
    // it rests: a click meant for the card reaches it. Once the pointer has
    // left, the card stays its whole interval again.
    void homeCarouselStaysUnderThePointer_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("play button") << QStringLiteral("promoPrimary");
        QTest::newRow("card's picture") << QStringLiteral("promoTitle");
        QTest::newRow("page dots") << QStringLiteral("pageDots");
    }
    void homeCarouselStaysUnderThePointer()
    {
        QFETCH(QString, part);
        Fixture f;
        QVERIFY(f.open());
        auto *timer = f.screen.find<CarouselTimer>(QStringLiteral("carouselTimer"));
        QVERIFY(timer);
        QTRY_VERIFY(timer->onScreen());
        QVERIFY(timer->count() > 1);
        auto *list = f.screen.find<QQuickItem>(QStringLiteral("carouselList"));
        auto *card = list->property("currentItem").value<QQuickItem *>();
        QVERIFY(card);
        // The button and the title exist on every card, so they are looked up inside the current
        // one. The dots belong to the carousel and are found in the window.
        auto *target = part == QLatin1String("pageDots") ? f.screen.find<QQuickItem>(part)
                                                          : card->findChild<QQuickItem *>(part);
        QVERIFY(target);
        QQuickView &view = f.screen.view();

        // The pointer arrives with one second of the interval left. If the timer only paused, the
        // card would turn a second after the pointer leaves; the last checks show that it takes
        // the whole interval instead.
        f.clock.advance(CarouselTimer::advanceMs - 1000);
        QTest::mouseMove(&view, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        f.clock.advance(CarouselTimer::advanceMs * 3);
        QCOMPARE(timer->current(), 0);

        // Above the carousel, on the home's title row.
        QQuickItem *carousel = list->parentItem();
        QTest::mouseMove(&view, carousel->mapToScene(QPointF(carousel->width() / 2, -24)).toPoint());
        f.clock.advance(CarouselTimer::advanceMs - 1);
        QCOMPARE(timer->current(), 0);
        f.clock.advance(1);
        QCOMPARE(timer->current(), 1);
    }

    // A form over the tabs keeps Tab to itself: a Tab from its last field
    // comes back to its first, never to the search field of the tab it
    // covers.
    void tabStaysInTheFormOverTheTabs()
    {
        Fixture f;
        // Stored before the page loads, so that the form opens with three filled fields. The walk
        // below needs a first, a middle and a last one.
        f.defaults.setValue(QStringLiteral("intrurush.party.names"), QJsonArray{"Ana", "Bob", "Cy"});
        QVERIFY(f.open());
        // Opened first so that its search field exists under the form. Without it there would be
        // no field beneath for a stray Tab to reach.
        f.store()->setProperty("tab", 1);
        QTRY_VERIFY(f.shown(QStringLiteral("friendSearchField")));

        f.store()->setSession(GameSession::party());
        QTRY_VERIFY(f.shown(QStringLiteral("partySetup")));
        QTRY_COMPARE(f.screen.find<QQuickItem>(QStringLiteral("partySetup"))->opacity(), 1.0);
        // The names end with the letters typed during the walk: "Ana" gained "a" and then "y", so
        // the first field was reached a second time. The empty search field after it shows that no
        // letter went to the tab below.
        QCOMPARE(tabThrough(f.screen, {"name0", "name1", "name2"}), (QStringList{"Anaay", "Bobbx", "Cyc"}));
        QCOMPARE(f.text(QStringLiteral("friendSearchField")), QString());
    }

    void homeStartsTheDailyQuizAndSwipesBackToTheHub()
    {
        Fixture f;
        f.reply(QStringLiteral("POST daily/start"), QJsonObject());
        QVERIFY(f.open());
        // The signal is named by string because `close()` belongs to the QML root, and the C++
        // side has no member pointer for it.
        QSignalSpy closed(f.screen.root(), SIGNAL(close()));
        QCOMPARE(f.text(QStringLiteral("exploreLine")), QStringLiteral("16 jeux · recherche par nom ou catégorie"));
        QTRY_COMPARE(f.screen.find<QQuickItem>(QStringLiteral("titleEntrance"))->childItems().first()->opacity(), 1.0);
        f.screen.savePng(QStringLiteral("hub-home-top"));
        auto *daily = f.screen.find<QQuickItem>(QStringLiteral("dailyPlay"));
        auto *scroll = f.screen.find<QQuickItem>(QStringLiteral("homeScroll"));
        scroll->setProperty("contentY", daily->mapToItem(scroll->property("contentItem").value<QQuickItem *>(),
                                                         QPointF(0, 0)).y() - 300);
        QTRY_VERIFY(daily->mapToScene(QPointF(0, 0)).y() < 700);
        f.screen.savePng(QStringLiteral("hub-home-lower"));
        f.screen.tap(daily);
        QTRY_COMPARE(f.requests(QStringLiteral("POST"), QStringLiteral("daily/start")), 1);

        QWindow *window = &f.screen.view();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(27, 400));
        // Moves in steps of 10, as a finger does. It goes 100 across and 69 down in all, with
        // whole-number division on the way: x 37 gives y 406 and x 127 gives 469. A swipe this
        // slanted must still go back.
        for (int x = 37; x <= 127; x += 10)
            QTest::mouseMove(window, QPoint(x, 400 + (x - 27) * 69 / 100));
        QTest::mouseMove(window, QPoint(127, 469));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(127, 469));
        QTRY_COMPARE(closed.size(), 1);

        // One pixel further in than the first swipe, straight and longer: 120 across. It must not
        // close the universe, which puts the end of the starting zone between 27 and 28.
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(28, 400));
        for (int x = 38; x <= 148; x += 10)
            QTest::mouseMove(window, QPoint(x, 400));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(148, 400));
        QCOMPARE(closed.size(), 1);
    }

    // The universe left, its screens gone with its store, gives back what
    // they held, once.
    void leftUniverseGivesBackItsScreensMemory()
    {
        // Declared before the fixture so that it outlives it, as the hook holds a reference and
        // may still be called while the fixture is torn down.
        int releases = 0;
        Fixture f;
        f.hub.services.releaseMemory = [&releases] { ++releases; };
        QVERIFY(f.open());
        QTRY_VERIFY(f.shown(QStringLiteral("homeScroll")));
        QCOMPARE(releases, 0);

        QPointer<GamesStore> store = f.store();
        // An empty source makes the view delete its root item. The store is expected to go with
        // it, and the QPointer shows when that has happened.
        f.screen.view().setSource(QUrl());
        QTRY_VERIFY(!store);
        QCOMPARE(releases, 1);
    }

    // The universe opens on its home and builds no other tab, nor reads the
    // files of the other tabs, of the home's pages, of the sessions' screens
    // or of the sheets; a tab is made the first time it is chosen and then
    // kept, its page where it was left.
    void tabsAreMadeWhenFirstChosenAndKeepTheirPlace()
    {
        Fixture f;
        f.reply(QStringLiteral("GET social"), crowdedSocial(120));
        QVERIFY(f.open());
        // The account's friends must have arrived before the tabs are looked for, or a tab built
        // in answer to them would be missed.
        QTRY_COMPARE(f.store()->friends().size(), 120);
        for (const char *tab : {"friendsTab", "messagesTab", "rankingTab"})
            QVERIFY2(!f.screen.find<QQuickItem>(QString::fromLatin1(tab)), tab);
        // Asks the engine's type loader whether a file has been read, which shows files loaded
        // even when nothing on screen was made from them. This is private Qt API and may change
        // between Qt versions.
        const auto read = [&f](const char *file) {
            return QQmlEnginePrivate::get(&f.screen.engine())
                ->typeLoader.isTypeLoaded(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/games/") + QLatin1String(file)));
        };
        // A file known to be read comes first: it proves that the address prefix is right. With a
        // wrong one, all the checks that a file was not read would pass for nothing.
        QVERIFY(read("home/GamesHomeView.qml"));
        for (const char *file : {"friends/FriendsView.qml", "messages/MessagesView.qml", "profile/RankingView.qml",
                                 "profile/ProfileView.qml", "pages/GameDetailView.qml", "session/GameSessionView.qml",
                                 "rooms/CreateRoomSheet.qml", "profile/SettingsSheet.qml"})
            QVERIFY2(!read(file), file);

        f.store()->setProperty("tab", 1);
        QTRY_VERIFY(f.shown(QStringLiteral("friendsScroll")));
        QVERIFY(read("friends/FriendsView.qml"));
        QVERIFY(!read("messages/MessagesView.qml"));
        QPointer<QQuickItem> scroll = f.screen.find<QQuickItem>(QStringLiteral("friendsScroll"));
        // The list must be long enough before it is scrolled, or 1200 could lie beyond its end.
        QTRY_VERIFY(scroll->property("contentHeight").toReal() > 2000);
        scroll->setProperty("contentY", 1200);
        QTest::qWait(200);
        // The position is read back after a pause rather than taken as 1200, since the list may
        // correct it while it makes its rows.
        const qreal left = scroll->property("contentY").toReal();
        QVERIFY(left > 1000);
        f.store()->setProperty("tab", 2);
        QTRY_VERIFY(f.shown(QStringLiteral("messagesScroll")));
        QVERIFY(!f.shown(QStringLiteral("friendsScroll")));

        f.store()->setProperty("tab", 1);
        QTRY_VERIFY(f.shown(QStringLiteral("friendsScroll")));
        QCOMPARE(f.screen.find<QQuickItem>(QStringLiteral("friendsScroll")), scroll.data());
        // The page's own anchoring may nudge it by less than a row; a page
        // made again would be back at its top.
        const qreal back = scroll->property("contentY").toReal();
        QVERIFY2(qAbs(back - left) < 20, qPrintable(QStringLiteral("%1 %2").arg(back).arg(left)));
        // The tab just left is kept although hidden, and the one never chosen has still not been
        // built.
        QVERIFY(f.screen.find<QQuickItem>(QStringLiteral("messagesTab")));
        QVERIFY(!f.screen.find<QQuickItem>(QStringLiteral("rankingTab")));
    }

    // The messages tab of a crowded account, opened from another tab as a
    // person does, makes the rows in sight and asks for their partners'
    // photos alone: the first time, and again once those photos are due to
    // be checked.
    void openingMessagesAsksOnlyThePhotosOfTheRowsInSight_data()
    {
        QTest::addColumn<int>("visits");
        QTest::newRow("first visit") << 1;
        QTest::newRow("back once the photos are due") << 2;
    }
    void openingMessagesAsksOnlyThePhotosOfTheRowsInSight()
    {
        QFETCH(int, visits);
        Fixture f;
        // Handed to the shell before the page opens, so that the discs made while it loads already
        // ask this store.
        AvatarStore avatars(*f.api, f.token, f.clock);
        f.shell.avatars = &avatars;
        f.reply(QStringLiteral("GET social"), crowdedSocial(120));
        QVERIFY(f.open());
        QTRY_COMPARE(f.store()->conversationIDs().size(), 120);
        // Lists the names asked for in the order the requests arrived. "/avatar/" is 8 characters
        // long, and what follows is percent-encoded: "/avatar/Ami%20p000" gives "Ami p000".
        const auto asked = [&] {
            QStringList names;
            for (const auto &request : std::as_const(f.server.requests)) {
                if (request.path.startsWith(QLatin1String("/avatar/")))
                    names.append(QUrl::fromPercentEncoding(request.path.mid(8).toUtf8()));
            }
            return names;
        };
        // A photo that no disc shows, asked now, reaches the server after
        // every photo asked before it.
        int witnesses = 0;
        // Each call uses a new name, so the photo store cannot already know the answer and stay
        // silent. An empty list means that the witness never arrived, which is why callers check
        // for it.
        const auto askedSoFar = [&] {
            const QString witness = QStringLiteral("Témoin %1").arg(++witnesses);
            avatars.ask(witness);
            return QTest::qWaitFor([&] { return asked().contains(witness); }) ? asked() : QStringList();
        };

        for (int visit = 1; visit <= visits; ++visit) {
            if (visit > 1) {
                f.store()->setProperty("tab", 0);
                // The rows must really be gone before the second visit. Rows that were merely
                // hidden would not be made again, and the visit would not repeat the first one.
                QTRY_COMPARE(f.screen.countAlive(QStringLiteral("conversation-")), 0);
                // One millisecond past the time for which a missing photo is remembered, so the
                // names asked on the first visit are due again.
                f.clock.advance(AvatarStore::noPhotoTtlMs + 1);
            }
            // Draws a line under whatever the other tabs asked for. Requests still on their way
            // would otherwise be counted against the messages tab.
            const auto before = askedSoFar();
            QVERIFY(!before.isEmpty());
            f.store()->setProperty("tab", 2);
            QTRY_VERIFY(f.shown(QStringLiteral("conversation-p000")));
            const auto after = askedSoFar();
            QVERIFY(!after.isEmpty());

            // Collects the photo names of the rows that exist by trying all 120 ids. Fewer than 30
            // may be made, so a list that builds every row fails.
            QSet<QString> made;
            for (int i = 0; i < 120; ++i) {
                const QString id = QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
                if (f.screen.find<QQuickItem>("conversation-" + id))
                    made.insert("Ami " + id);
            }
            QVERIFY(!made.isEmpty());
            QVERIFY2(made.size() < 30, qPrintable(QString::number(made.size())));
            // Requests are only ever added, so the later list begins with the earlier one. With 5
            // names before and 18 after, 13 are new, and taking out the witness leaves 12 to
            // judge.
            QStringList opening = after.mid(before.size());
            opening.removeIf([](const QString &name) { return name.startsWith(QStringLiteral("Témoin ")); });
            // Comparing counts catches a photo asked for twice, which the check by name below
            // would let through. That one in turn catches a photo asked for a row that was never
            // made.
            QVERIFY2(opening.size() <= made.size(),
                     qPrintable(QStringLiteral("visit %1: %2 photos asked for %3 rows made")
                                    .arg(visit).arg(opening.size()).arg(made.size())));
            for (const auto &name : std::as_const(opening))
                QVERIFY2(made.contains(name), qPrintable(name + " was asked for but not made"));
        }
    }
};

// Creates the application, then runs the private slots in order, each one once per row of its
// `_data` slot if it has one. The moc file is included below because the class with Q_OBJECT is
// declared in this source file and not in a header.
QTEST_MAIN(TestHubScreens)

#include "tst_hubscreens.moc"
