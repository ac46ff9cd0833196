/*
 * Draws the card faces, the game covers and the home carousel in a real window and checks the
 * resulting items, pixels and store state. Each test makes its own Fixture, which wires a scripted
 * server, a virtual clock and the contexts, then loads a QML page or builds a snippet and looks
 * items up by objectName. Carousel time moves only when a test advances the clock, while scrolling
 * and springs run in real time, so those are waited for with QTRY checks. The saved pictures are
 * not compared with anything here.
 */
#include "AwaitTask.h"
#include "FixtureServer.h"
#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "games/GamesStore.h"
#include "hub/CarouselTimer.h"
#include "hub/HubContext.h"
#include "hub/HubQml.h"
#include "intru/IntruQml.h"
#include "net/Api.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"
#include "uno/UnoCardLook.h"
#include "uno/UnoCard.h"
#include "uno/UnoQml.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

using namespace velmorra;

namespace {

// Puts the imports in front, so that each snippet can start directly with its root item.
QQuickItem *build(ScreenTest &screen, const QByteArray &qml)
{
    return screen.build("import QtQuick\nimport Velmorra\nimport Velmorra.Uno\n" + qml);
}

// The item of that name among the object and visual descendants of `in`
// (a Repeater's or a Loader's items are visual children only).
QQuickItem *child(QQuickItem *in, const QString &objectName)
{
    // The list works as a queue, which makes the search breadth first: the match nearest to the
    // start wins. A null start leaves it empty and gives null back, so calls can be nested even
    // when an inner one finds no item.
    QList<QObject *> pending;
    if (in)
        pending.append(in);
    while (!pending.isEmpty()) {
        auto *object = pending.takeFirst();
        auto *item = qobject_cast<QQuickItem *>(object);
        // The starting item itself is never a match, even when it bears the name.
        if (object != in && item && object->objectName() == objectName)
            return item;
        pending += object->children();
        // A visual child whose QObject parent is this same object is already in children(), so
        // only those parented elsewhere are added, and no item is queued twice by one parent.
        if (item)
            for (auto *visual : item->childItems())
                if (visual->parent() != object)
                    pending.append(visual);
    }
    return nullptr;
}

QJsonObject socialWithOnlineFriends(int count)
{
    // Friends get the ids f0, f1 and so on, and all are online. There are five names; past those,
    // value(i) gives an empty string.
    QJsonArray friends;
    for (int i = 0; i < count; ++i)
        friends.append(QJsonObject{{"id", QStringLiteral("f%1").arg(i)},
                                   {"name", QStringList{"Lina", "Malo", "Inès", "Yanis", "Zoé"}.value(i)},
                                   {"status", QJsonObject{{"kind", "online"}}},
                                   {"level", 3},
                                   {"weeklyPoints", 0}});
    return {{"friends", friends},   {"requests", QJsonArray()}, {"sentRequests", QJsonArray()},
            {"suggestions", QJsonArray()}, {"blocked", QJsonArray()}, {"feed", QJsonArray()},
            {"conversations", QJsonArray()}};
}

QJsonObject progressWithRecent(const QStringList &recent)
{
    // Only recentGames varies; the other fields are at rest. The list is what lets a test steer
    // which game the store features.
    return {{"progress", QJsonObject{{"played", 0}, {"wins", 0}, {"streak", 0}, {"bestStreak", 0}, {"xp", 0},
                                     {"weeklyPoints", 0}, {"history", QJsonArray()},
                                     {"recentGames", QJsonArray::fromStringList(recent)},
                                     {"bestScores", QJsonObject()}, {"stakeWaitlist", false}}}};
}

} // namespace

// The card faces, the game covers and the home carousel as they are drawn,
// on the virtual clock.
class TestArtScreens : public QObject {
    Q_OBJECT

    struct Fixture {
        FixtureServer server;
        Defaults defaults;
        MemorySecureStore secure;
        SessionToken token{secure};
        TestClock clock;
        Api api{defaults};
        QHash<QString, QByteArray> replies;
        // The driver comes before haptics, which is built with it, and records the feedbacks the
        // buttons trigger.
        RecordingHapticsDriver driver;
        Haptics haptics{defaults, driver};
        ShellContext shell;
        HubContext hub;
        GamesStore store{api, token, defaults, clock};
        // Last member, hence the first destroyed: the QML goes away while the store and contexts
        // it uses are still there.
        ScreenTest screen;

        Fixture()
        {
            // The address and the token are set before any test can ask the store for data.
            defaults.setValue(ServerConfig::overrideKey, server.baseUrl().toString());
            token.save(QStringLiteral("tok"));
            server.setHandler([this](const FixtureServer::Request &request) {
                // Keys look like "GET social": the method, a space, and the path without its
                // leading slash. A route with no reply gets a 404, so a test has to register its
                // answers before it triggers the request.
                const auto key = request.method + QLatin1Char(' ') + request.path.mid(1);
                return replies.contains(key) ? FixtureServer::Reply{200, replies.value(key), {}}
                                             : FixtureServer::Reply{404, R"({"error":"notFound"})", {}};
            });
            shell.clock = &clock;
            shell.defaults = &defaults;
            shell.haptics = &haptics;
            registerShellQml();
            ShellContext::setCurrent(&shell);
            // The carousel needs only the clock from the hub context in these tests, since its
            // store is handed over in openCarousel().
            hub.clock = &clock;
            registerHubQml();
            HubContext::setCurrent(&hub);
            registerUnoQml();
            registerIntruQml(&clock, &haptics);
        }

        void reply(const QString &route, const QJsonObject &body)
        {
            replies.insert(route, QJsonDocument(body).toJson(QJsonDocument::Compact));
        }
        bool openCarousel()
        {
            // The carousel is loaded alone as the root item, with the fixture's store as its
            // initial property, so a test can change the store and watch the cards follow.
            return screen.load(QStringLiteral("games/home/carousel/HomeCarousel.qml"),
                               {{QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(&store))}});
        }
        // Looks the timer up by type through the whole object tree, so it works only once the
        // carousel is loaded.
        CarouselTimer *timer() const { return screen.root()->findChild<CarouselTimer *>(); }
        QQuickItem *list() const { return screen.find<QQuickItem>(QStringLiteral("carouselList")); }
        QQuickItem *promo(const QString &id) const { return screen.find<QQuickItem>(QStringLiteral("promo_") + id); }
        // The card that rests in the middle once the scroll has settled.
        bool restsOn(int index) const
        {
            auto *view = list();
            auto *card = view->property("currentItem").value<QQuickItem *>();
            // The right index is not enough, because it can change while the list still scrolls.
            // The list must also have stopped, with the card's left edge within 1 of x = 20 in the
            // list. The null test comes before mapToItem, which needs a card.
            return view->property("currentIndex").toInt() == index && !view->property("moving").toBool() && card
                && qAbs(card->mapToItem(view, QPointF(0, 0)).x() - 20) < 1;
        }
        void swipe(int fromX, int toX)
        {
            QWindow *window = &screen.view();
            // The height stays the same through the whole gesture, which keeps the drag purely
            // horizontal.
            const int y = 130;
            QTest::mousePress(window, Qt::LeftButton, {}, QPoint(fromX, y));
            // The move is cut into steps with real pauses so that the list sees a drag and not a
            // jump. From 300 to 60 the pointer goes 280, 260 and so on; multiplying before
            // dividing makes the last step land exactly on toX.
            const int steps = 12;
            for (int i = 1; i <= steps; ++i) {
                QTest::qWait(10);
                QTest::mouseMove(window, QPoint(fromX + (toX - fromX) * i / steps, y));
            }
            QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(toX, y));
            // The hand leaves, as a finger lifts: a pointer resting over the
            // carousel, which fills this window, would hold it on its card.
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(window, &leave);
        }
    };

private slots:
    void coversAtEverySize()
    {
        Fixture f;
        QVERIFY(f.screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The sizes surround the two steps, details at 56 and the darker shadow above 60. In the
        // inner delegate modelData is the game id, so the size has to be read from the Row through
        // parent.modelData.
        auto *host = build(f.screen, R"(
Column {
    x: 16; y: 24; spacing: 24
    Repeater {
        model: [40, 55, 56, 61, 90]
        delegate: Row {
            required property int modelData
            objectName: "covers" + modelData
            spacing: 18
            Repeater {
                model: ["unorush", "intrurush", "quizrush", "UNORUSH"]
                delegate: GameGlyph {
                    required property string modelData
                    objectName: modelData
                    size: parent.modelData
                    game: ({ id: modelData, symbol: "rectangle.stack" })
                }
            }
        }
    }
}
)");
        QVERIFY(host);
        for (const int size : {40, 55, 56, 61, 90}) {
            auto *row = f.screen.find<QQuickItem>(QStringLiteral("covers%1").arg(size));
            QVERIFY(row);
            // Same limit as in the cover metrics: false for 40 and 55, true from 56 on.
            const bool details = size >= 56;
            auto *intru = child(child(row, QStringLiteral("intrurush")), QStringLiteral("intruCover"));
            QVERIFY(intru);
            // The third seat is not created at all on a small cover, so its presence is tested,
            // not its visibility.
            QCOMPARE(bool(child(intru, QStringLiteral("seat3"))), details);
            auto *quiz = child(child(row, QStringLiteral("quizrush")), QStringLiteral("quizCover"));
            QVERIFY(quiz);
            // The letter, by contrast, exists at every size and is only hidden on small covers.
            QCOMPARE(child(child(quiz, QStringLiteral("answerB")), QStringLiteral("letter"))->isVisible(), details);
            // The tick belongs to answer B alone and stays at every size, even where the letters
            // are gone.
            QVERIFY(child(child(quiz, QStringLiteral("answerB")), QStringLiteral("check"))->isVisible());
            QVERIFY(!child(child(quiz, QStringLiteral("answerC")), QStringLiteral("check"))->isVisible());
            auto *uno = child(child(row, QStringLiteral("unorush")), QStringLiteral("unoCover"));
            QVERIFY(uno);
            // The cover is drawn through an offscreen layer at each size, which groups its parts
            // into one picture.
            QVERIFY(child(uno, QStringLiteral("drawnLayer"))->property("layer").value<QObject *>()
                        ->property("enabled").toBool());
            const QColor shadow = child(uno, QStringLiteral("tileShadow"))->property("color").value<QColor>();
            // 0.3 lies between the two shadow strengths, 0.2 and 0.35, so this tells which one is
            // in use: the dark one for 61 and 90 only.
            QCOMPARE(shadow.alphaF() > 0.3, size > 60);
            // For 55 the product is 0.77, so the floor of 0.8 applies; for 61 it is 0.854.
            QCOMPARE(child(uno, QStringLiteral("tileBorder"))->property("border").toReal(), std::max(0.014 * size, 0.8));
            auto *wild = child(uno, QStringLiteral("artCard_art-w"));
            QVERIFY(wild);
            // The wild card stands upright at 0.4 of the cover's size, 36 wide on a cover of 90,
            // while the 7 leans to the left by 21 degrees.
            QCOMPARE(wild->rotation(), 0.0);
            QCOMPARE(wild->width(), 0.4 * size);
            QCOMPARE(child(uno, QStringLiteral("artCard_art-7"))->rotation(), -21.0);
            // Only the exact id gets the cover.
            QVERIFY(child(child(row, QStringLiteral("UNORUSH")), QStringLiteral("glyphPlate")));
        }
        // Lets some frames be drawn before the picture is taken.
        QTest::qWait(100);
        f.screen.savePng(QStringLiteral("art-covers"));
    }

    void cardFacesAndBacks()
    {
        Fixture f;
        QVERIFY(f.screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // "down" and "noCard" reach the back of the card in two ways, one turned over and one with
        // no card set. "small" puts the longest corner text on half the usual width.
        auto *host = build(f.screen, R"(
Column {
    x: 14; y: 20; spacing: 22
    Flow {
        width: 370; spacing: 14
        UnoCardView { objectName: "six"; width: 80; card: UnoCards.card("a", "number", 6, 0) }
        UnoCardView { objectName: "seven"; width: 80; card: UnoCards.card("b", "number", 7, 1) }
        UnoCardView { objectName: "nine"; width: 80; card: UnoCards.card("c", "number", 9, 3) }
        UnoCardView { objectName: "skip"; width: 80; card: UnoCards.card("d", "skip", 0, 2) }
        UnoCardView { objectName: "reverse"; width: 80; card: UnoCards.card("e", "reverse", 0, 1) }
        UnoCardView { objectName: "drawTwo"; width: 80; card: UnoCards.card("f", "drawTwo", 0, 0) }
        UnoCardView { objectName: "wild"; width: 80; card: UnoCards.card("g", "wild", 0, -1) }
        UnoCardView { objectName: "wildFour"; width: 80; card: UnoCards.card("h", "wildDrawFour", 0, -1) }
        UnoCardView { objectName: "down"; width: 80; faceUp: false; card: UnoCards.card("i", "number", 5, 0) }
        UnoCardView { objectName: "noCard"; width: 80 }
        UnoCardView { objectName: "dimmed"; width: 80; dimmed: true; card: UnoCards.card("j", "number", 3, 2) }
        UnoCardView { objectName: "small"; width: 40; card: UnoCards.card("k", "wildDrawFour", 0, -1) }
    }
    Row {
        spacing: 30
        UnoColorWheel { size: 120 }
        IntruSecretCard { width: 150 }
    }
}
)");
        QVERIFY(host);
        const auto card = [&](const char *name) { return f.screen.find<QQuickItem>(QLatin1String(name)); };
        // Reads the look the view computed for itself, so the name checked is the one in use by
        // the drawn card.
        const auto spoken = [&](const char *c) {
            return card(c)->property("look").value<UnoCardLook>().accessibleName;
        };
        // Gives null when the glyph holds no text item, as on a card drawn with a symbol; the wild
        // card is checked for just that.
        const auto faceText = [&](const char *c, const char *glyph) {
            return child(child(card(c), QLatin1String(glyph)), QStringLiteral("faceText"));
        };

        // The underline has to be on both the centre and the corner digit, since either can be
        // read upside down.
        QVERIFY(faceText("six", "centreGlyph")->property("font").value<QFont>().underline());
        QVERIFY(faceText("six", "cornerGlyph")->property("font").value<QFont>().underline());
        QVERIFY(faceText("nine", "centreGlyph")->property("font").value<QFont>().underline());
        QVERIFY(!faceText("seven", "centreGlyph")->property("font").value<QFont>().underline());
        // The centre digit is half as tall as the card is wide: 40 for a width of 80.
        QCOMPARE(faceText("seven", "centreGlyph")->property("font").value<QFont>().pixelSize(), 40);
        QCOMPARE(faceText("wildFour", "cornerGlyph")->property("text").toString(), QStringLiteral("+4"));
        QVERIFY(!faceText("wild", "cornerGlyph"));
        QVERIFY(child(card("wild"), QStringLiteral("cardFace")));
        QVERIFY(child(card("down"), QStringLiteral("cardBack")));
        // A card lying face down has no face item at all, so its value cannot show through or be
        // found in the tree.
        QVERIFY(!child(card("down"), QStringLiteral("cardFace")));
        QVERIFY(child(card("noCard"), QStringLiteral("cardBack")));
        // The veil exists on undimmed cards too, so here it is the visibility that counts.
        QVERIFY(child(card("dimmed"), QStringLiteral("dimVeil"))->isVisible());
        QVERIFY(!child(card("six"), QStringLiteral("dimVeil"))->isVisible());
        // The height follows from the width at a ratio of 1.5: 80 gives 120.
        QCOMPARE(card("six")->height(), 120.0);
        QCOMPARE(spoken("six"), QStringLiteral("6 Corail"));
        QCOMPARE(spoken("down"), QStringLiteral("Carte retournée"));
        QCOMPARE(spoken("noCard"), QStringLiteral("Carte"));
        QTest::qWait(100);
        f.screen.savePng(QStringLiteral("art-uno-cards"));
    }

    // The wild cards' disc: each colour in its quarter, clockwise from three
    // o'clock, a shadow below it, and all of it drawn straight into the
    // window, with no offscreen layer kept for it.
    void colorWheelDrawsItsQuartersAndShadowWithoutLayers()
    {
        Fixture f;
        QVERIFY(f.screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // 0.25 * 255 is 63.75, which rounds to 64, so the page is the 0x40 grey used in the
        // comparisons below. The wheel's centre falls on 160,160.
        auto *host = build(f.screen, R"(
Rectangle {
    width: 393; height: 852; color: Qt.rgba(0.25, 0.25, 0.25, 1)
    UnoColorWheel { objectName: "wheel"; x: 100; y: 100; size: 120 }
}
)");
        QVERIFY(host);
        QTest::qWait(100);
        // Takes the pixels actually shown. The item coordinates are then used directly as pixel
        // positions, which requires one picture pixel per unit.
        const QImage picture = f.screen.view().grabWindow();
        // Allows 40 in each component, because the picture drawn over the quarters lightens or
        // darkens the plain colour.
        const auto near = [](QColor seen, QColor want) {
            return std::abs(seen.red() - want.red()) <= 40 && std::abs(seen.green() - want.green()) <= 40
                && std::abs(seen.blue() - want.blue()) <= 40;
        };
        // Points well inside each quarter, off the continents the land
        // picture shades.
        const std::pair<UnoColor, QPoint> quarters[] = {
            {UnoColor::jade, {100 + 95, 100 + 75}},
            {UnoColor::violet, {100 + 30, 100 + 85}},
            {UnoColor::coral, {100 + 25, 100 + 45}},
            {UnoColor::gold, {100 + 85, 100 + 25}},
        };
        // Seen from the centre at 160,160, jade is sampled right and below, violet left and below,
        // coral left and above, gold right and above. That is clockwise from three o'clock, since
        // y grows downwards.
        for (const auto &[color, at] : quarters)
            QVERIFY2(near(picture.pixelColor(at), UnoColors::tint(color)),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(picture.pixelColor(at).name()).arg(at.x()).arg(at.y())));
        // Just under the disc the shadow darkens the page; well away from it
        // the page shows as it is.
        QVERIFY(picture.pixelColor(160, 100 + 124).lightness() < QColor(0x40, 0x40, 0x40).lightness() - 8);
        // The disc ends at y = 220. The shadow was sampled 4 below that edge; this point is 40
        // below it and the next one 40 to the left of the disc, both clear of the shadow.
        QCOMPARE(picture.pixelColor(160, 100 + 160), QColor(0x40, 0x40, 0x40));
        QCOMPARE(picture.pixelColor(60, 160), QColor(0x40, 0x40, 0x40));

        // Looks at the wheel item only, not at the page around it.
        QVERIFY(!ScreenTest::drawsOffscreen(f.screen.find<QQuickItem>(QStringLiteral("wheel"))));
    }

    void tableBackgroundFillsTheScreen()
    {
        Fixture f;
        QVERIFY(f.screen.load(QStringLiteral("uno/UnoTableBackground.qml")));
        // 393 is the width of the test window, so the background has to stretch to it without
        // being given a size.
        QCOMPARE(f.screen.root()->width(), 393.0);
        QTest::qWait(100);
        f.screen.savePng(QStringLiteral("art-uno-table"));
    }

    void carouselAdvancesOnTheClockAndRestartsAfterASwipe()
    {
        Fixture f;
        // The friends are fetched before the carousel opens, so its first card can show the count
        // at once.
        f.reply(QStringLiteral("GET social"), socialWithOnlineFriends(5));
        awaitTask(f.store.refreshSocial());
        QCOMPARE(f.store.onlineFriends().size(), 5);
        QVERIFY(f.openCarousel());
        CarouselTimer *timer = f.timer();
        QVERIFY(timer);
        // The timer has to know the number of cards to wrap around: quick, unorush, tremor and
        // friends.
        QCOMPARE(timer->count(), 4);
        QVERIFY(f.promo(QStringLiteral("quick")));
        QCOMPARE(child(f.promo(QStringLiteral("quick")), QStringLiteral("onlineText"))->property("text").toString(),
                 QStringLiteral("5 en ligne"));
        QVERIFY(child(f.promo(QStringLiteral("quick")), QStringLiteral("onlinePill"))->isVisible());
        QTest::qWait(50);
        f.screen.savePng(QStringLiteral("art-carousel-0"));

        const QStringList ids{"quick", "unorush", "tremor", "friends"};
        // Each round stops one millisecond short, checks that the page has not moved, then adds
        // the last one. This pins the wait exactly and shows that it starts again after each
        // advance.
        for (int i = 1; i < 4; ++i) {
            f.clock.advance(CarouselTimer::advanceMs - 1);
            QCOMPARE(timer->current(), i - 1);
            f.clock.advance(1);
            QCOMPARE(timer->current(), i);
            // The index changes at once with the virtual clock, but the list scrolls there in real
            // time, so its position has to be waited for.
            QTRY_VERIFY(f.restsOn(i));
            // The dot grows on a spring of its own, which a busy machine draws late.
            QTRY_COMPARE(f.screen.find<QQuickItem>(QStringLiteral("pageDot%1").arg(i))->width(), 18.0);
            f.screen.savePng(QStringLiteral("art-carousel-%1").arg(i));
        }
        // The number of friends online and the second button are left off this card; both items
        // exist but are hidden.
        QVERIFY(!child(f.promo(QStringLiteral("tremor")), QStringLiteral("onlinePill"))->isVisible());
        QVERIFY(!child(f.promo(QStringLiteral("tremor")), QStringLiteral("promoSecondary"))->isVisible());
        // One more wait on the last card, index 3, leads back to index 0.
        f.clock.advance(CarouselTimer::advanceMs);
        QCOMPARE(timer->current(), 0);
        QTRY_VERIFY(f.restsOn(0));

        // A swipe to the next card restarts the wait from when it settles.
        f.clock.advance(4000);
        // Dragging to the left brings in the next card. 4000 ms of the wait had already gone by at
        // this point.
        f.swipe(300, 60);
        QTRY_VERIFY(f.restsOn(1));
        QCOMPARE(timer->current(), 1);
        // Without a restart those 4000 ms would still count, and the page would turn before this
        // nearly full wait is over.
        f.clock.advance(CarouselTimer::advanceMs - 1);
        QCOMPARE(timer->current(), 1);
        f.clock.advance(1);
        QCOMPARE(timer->current(), 2);

        // Reduce Motion stops it; a swipe still moves the dots.
        f.hub.setReduceMotion(true);
        // A full minute of virtual time must leave the page alone once motion is reduced.
        f.clock.advance(60000);
        QCOMPARE(timer->current(), 2);
        // The scroll to card 2 may still be under way from the step before; it has to finish
        // before the next swipe starts.
        QTRY_VERIFY(f.restsOn(2));
        f.swipe(60, 300);
        QTRY_VERIFY(f.restsOn(1));
        // The dots must follow the hand even though the automatic advance is off, and the minute
        // that follows shows that the swipe did not start it again.
        QCOMPARE(f.screen.find<QQuickItem>(QStringLiteral("pageDots"))->property("current").toInt(), 1);
        f.clock.advance(60000);
        QCOMPARE(timer->current(), 1);
    }

    void carouselCardsKeepTheirIdentity()
    {
        Fixture f;
        QVERIFY(f.openCarousel());
        // Two waits in a single step bring the carousel to index 2, the tremor card.
        f.clock.advance(CarouselTimer::advanceMs * 2);
        QTRY_VERIFY(f.restsOn(2));
        // These pointers are kept to compare later: the same address means that the delegate was
        // kept and not built anew.
        QQuickItem *cards = f.promo(QStringLiteral("unorush"));
        QQuickItem *tremor = f.promo(QStringLiteral("tremor"));
        QVERIFY(cards && tremor);
        auto *fan = child(cards, QStringLiteral("unoFan"));
        QVERIFY(fan);
        // Lists the ids of the cards in the fan, which reveal whether the fan was dealt again.
        const auto fanIds = [&] {
            QStringList out;
            for (const auto &card : fan->property("cards").toList())
                out.append(card.value<UnoCard>().id);
            return out;
        };
        const QStringList before = fanIds();
        // Four cards with four different ids, so that the later comparison tells them apart.
        QCOMPARE(before.size(), 4);
        QCOMPARE(QSet<QString>(before.cbegin(), before.cend()).size(), 4);

        // The card game becomes the featured game: its quick card goes, the
        // others stay as they were, fan included, and the page index stays.
        f.reply(QStringLiteral("GET me"), progressWithRecent({QStringLiteral("unorush")}));
        awaitTask(f.store.syncProgress());
        QCOMPARE(f.store.featuredGame().id, QStringLiteral("unorush"));
        // The delegate can outlive the removal of its row for a moment, so its absence is waited
        // for.
        QTRY_VERIFY(!f.promo(QStringLiteral("quick")));
        // If the model were reset, or the row removed and inserted again, the view would create
        // new items and these comparisons would fail.
        QCOMPARE(f.promo(QStringLiteral("unorush")), cards);
        QCOMPARE(f.promo(QStringLiteral("tremor")), tremor);
        QCOMPARE(child(cards, QStringLiteral("unoFan")), fan);
        QCOMPARE(fanIds(), before);
        QCOMPARE(child(cards, QStringLiteral("promoKicker"))->property("text").toString(),
                 QStringLiteral("PARTIE RAPIDE"));
        QCOMPARE(f.timer()->count(), 3);
        // The index stays 2 although a row before it is gone, so the page now shows another card:
        // the rows are unorush 0, tremor 1 and friends 2, where 2 was tremor before.
        QCOMPARE(f.timer()->current(), 2);
        QTRY_VERIFY(f.restsOn(2));
        f.screen.savePng(QStringLiteral("art-carousel-featured-uno"));
    }

    void carouselButtonsOpenTheirPages()
    {
        Fixture f;
        QVERIFY(f.openCarousel());
        QTest::qWait(50);
        auto *quick = f.promo(QStringLiteral("quick"));
        QVERIFY(quick);
        f.screen.tap(child(quick, QStringLiteral("promoPrimary")));
        QVERIFY(f.store.sheet());
        QCOMPARE(f.store.sheet()->kind, GamesSheet::Kind::matchmaking);
        // The whole list is compared, so the main button must give exactly one medium tap and no
        // other feedback.
        QCOMPARE(f.driver.feedbacks, QList<Feedback>{Feedback::impactMedium});

        // The sheet is closed before the second button is pressed, so that it does not lie over
        // the carousel's state.
        f.store.setSheet(std::nullopt);
        f.screen.tap(child(quick, QStringLiteral("promoSecondary")));
        // The second button pushes the page of the game the store features, as its only entry in
        // the path.
        QCOMPARE(f.store.playPath(), QList<PlayRoute>{PlayRoute::game(f.store.featuredGame().id)});
        // Still the one feedback from the main button: this button opens its page silently.
        QCOMPARE(f.driver.feedbacks.size(), 1);
    }
};

// These tests open windows and draw, so they need the full GUI application and not just an event
// loop.
QTEST_MAIN(TestArtScreens)

#include "tst_artscreens.moc"
