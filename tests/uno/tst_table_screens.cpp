/*
 * Drives the Uno table view in a real window and checks both what it draws and what its engine
 * does. A test loads the view with a list of players, sets up a hand through the shared rig, lets
 * the scene settle, then reads items by object name or taps them. Game time moves only when a test
 * advances the rig's clock, while QTest::qWait spends real time so that the window can draw. The
 * rig is one object for the whole class, so what it records carries over from one test to the
 * next.
 */
#include "UnoScreenRig.h"
#include "UnoSnapshots.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

using namespace velmorra;
using namespace unosnap;

namespace {
UnoCard coral(const QString &id, int n) { return num(id, n, UnoColor::coral); }
UnoCard jade(const QString &id, int n) { return num(id, n, UnoColor::jade); }

bool near(double a, double b, double within = 0.5)
{
    return std::abs(a - b) < within;
}

// The widths of the lines `text` lays out, laid out once more for it.
QList<qreal> lineWidths(ScreenTest &screen, QQuickItem *text)
{
    // Text reports its lines only through the lineLaidOut signal, during a layout, so a small QML
    // object is built to listen for it.
    QQmlComponent component(&screen.engine());
    component.setData("import QtQuick\nConnections {\n    property var lines: []\n"
                      "    function onLineLaidOut(line) { lines.push(line.implicitWidth) }\n}\n",
                      {});
    // The target is given at creation, so the handler is already connected when the layout below
    // runs.
    std::unique_ptr<QObject> recorder(
        component.createWithInitialProperties({{QStringLiteral("target"), QVariant::fromValue<QObject *>(text)}}));
    // An empty list makes the caller's check on the number of lines fail instead of dereferencing
    // null.
    if (!recorder)
        return {};
    // The text was laid out before the recorder existed; forcing a new layout emits the signal
    // once more for each line.
    QMetaObject::invokeMethod(text, "forceLayout");
    QList<qreal> out;
    for (const auto &width : recorder->property("lines").toList())
        out.append(width.toReal());
    return out;
}
} // namespace

// The card table in a real window at 852 x 393, on a seeded engine and a
// virtual clock; taps go through the mouse.
class UnoTableScreenTests : public QObject {
    Q_OBJECT
    UnoScreenRig rig;

    void settle(qint64 ms = 0) { rig.settle(ms, 700); }
    // A failed tap fails the test and names the card, but QVERIFY2 returns from this helper only:
    // the calling test still runs its next line.
    void tapCard(ScreenTest &screen, const QString &id) { QVERIFY2(rig.tapCard(screen, id), qPrintable(id)); }

private slots:
    void initTestCase() { rig.install(); }

    void layoutAtTheTableSize()
    {
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = {"Toi", "Ana", "Bob", "Cleo"}}), {852, 393}));
        auto *game = rig.model(screen);
        QVERIFY(game);
        rig.arrange(*game->engine(), {coral("a", 3), jade("b", 2), coral("c", 8)}, {coral("p1", 1), coral("p2", 2)});
        settle();
        auto *card = screen.find<QQuickItem>("card.a");
        QVERIFY(card);
        // An item's width leaves out its own scale, so the size seen on the table is the product
        // of the two.
        QVERIFY(near(card->width() * card->scale(), 74));
        QVERIFY(near(card->height() * card->scale(), 111));
        auto *discard = screen.find<QQuickItem>("discardPile");
        const auto centre = discard->mapToScene({discard->width() / 2, discard->height() / 2});
        // The pile is centred across the window, 852 / 2 = 426, and its centre lies at 52% of the
        // height: 393 * 0.52 = 204.36.
        QVERIFY2(near(centre.x(), 426) && near(centre.y(), 204.36), qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
        // Opponents are numbered from 1. Their centres are 234 apart and symmetrical about the
        // middle, 426.
        for (auto [seat, x] : {std::pair{1, 192.0}, {2, 426.0}, {3, 660.0}}) {
            auto *badge = screen.find<QQuickItem>(QStringLiteral("opponent.%1").arg(seat));
            QVERIFY(badge);
            QVERIFY2(near(badge->mapToScene({badge->width() / 2, 0}).x(), x), qPrintable(QString::number(seat)));
        }
        QCOMPARE(screen.find<QQuickItem>("turnTitle")->property("text").toString(), QStringLiteral("À TOI"));
        screen.savePng("uno-table-four-seats");
    }

    // The chip of a card just drawn: "JOUE-LA OU GARDE-LA" wraps between
    // its words, so its last line holds "GARDE-LA", not "LA" alone.
    void drawnCardTitleKeepsItsHyphenatedWordWhole()
    {
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = {"Toi", "Ana", "Bob", "Cleo"}}), {852, 393}));
        auto *game = rig.model(screen);
        auto &e = *game->engine();
        rig.arrange(e, {coral("a", 3), jade("b", 2)}, {coral("p1", 1)});
        UnoEngineTestAccess::setDrawnCard(e, coral("a", 3));
        // The drawn card was written straight into the engine's state, so this call has to follow
        // it before the view is examined.
        UnoEngineTestAccess::synced(e);
        settle();
        QCOMPARE(game->turnTitle(), QStringLiteral("JOUE-LA OU GARDE-LA"));
        auto *title = screen.find<QQuickItem>("turnTitle");
        // The model's title has plain hyphens, while the item shows U+2011, the non-breaking
        // hyphen, which keeps a line from ending inside "JOUE-LA" or "GARDE-LA".
        QCOMPARE(title->property("text").toString(), QStringLiteral("JOUE\u2011LA OU GARDE\u2011LA"));
        screen.savePng("uno-table-drawn-card-chip");

        const auto lines = lineWidths(screen, title);
        QCOMPARE(lines.size(), 2);
        // Measured in the title's own font, so the check holds whatever font the machine provides.
        const qreal la = QFontMetricsF(title->property("font").value<QFont>()).horizontalAdvance(QStringLiteral("LA"));
        // A last line holding "LA" alone would be about one such width; "GARDE-LA", with eight
        // characters, is well over two.
        QVERIFY2(lines.last() > 2 * la, qPrintable(QStringLiteral("last line %1 wide, \"LA\" %2").arg(lines.last()).arg(la)));
    }

    void seatsAcrossTheTop_data()
    {
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QList<double>>("xs");
        QTest::newRow("two") << QStringList{"Toi", "Ana"} << QList<double>{426};
        // The expected centres divide a band 702 wide, from 75 to 777, into equal slots. Five
        // opponents get 702 / 5 = 140.4 each, so the first sits at 75 + 70.2 = 145.2; a single
        // opponent gets the whole band and sits at 426.
        QTest::newRow("six") << QStringList{"Toi", "Ana", "Bob", "Cleo", "Dan", "Eve"}
                             << QList<double>{145.2, 285.6, 426, 566.4, 706.8};
    }

    void seatsAcrossTheTop()
    {
        QFETCH(QStringList, players);
        QFETCH(QList<double>, xs);
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = players}), {852, 393}));
        auto *game = rig.model(screen);
        rig.arrange(*game->engine(), {coral("a", 3), jade("b", 2), coral("c", 8), card("w4", {UnoFace::wildDrawFour})},
                    {coral("p1", 1)});
        settle();
        // Seat 0 is the player at the bottom and has no badge here, so seat n is compared with
        // entry n - 1.
        for (int seat = 1; seat < players.size(); ++seat) {
            auto *badge = screen.find<QQuickItem>(QStringLiteral("opponent.%1").arg(seat));
            QVERIFY(badge);
            const double x = badge->mapToScene({badge->width() / 2, 0}).x();
            QVERIFY2(near(x, xs.at(seat - 1)), qPrintable(QStringLiteral("%1: %2").arg(seat).arg(x)));
        }
        QCOMPARE(screen.find<QQuickItem>("turnTitle")->property("text").toString(), QStringLiteral("À TOI"));
        screen.savePng(QStringLiteral("uno-table-seats-%1").arg(players.size()));
    }

    void stackedDrawFourPausedFlightAndPulse()
    {
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = {"Toi", "Ana", "Bob", "Cleo"}}), {852, 393}));
        auto *game = rig.model(screen);
        auto &e = *game->engine();
        rig.arrange(e, {card("w4", {UnoFace::wildDrawFour}), jade("b", 2), coral("c", 8)}, {coral("p1", 1)});
        // The pile is replaced after arrange, which sets up the table first; the wild card goes
        // last because the last entry is the top of the pile.
        UnoEngineTestAccess::discard(e) = {coral("d", 5), card("s4", {UnoFace::wildDrawFour})};
        UnoEngineTestAccess::setPending(e, 4);
        UnoEngineTestAccess::synced(e);
        settle();
        QCOMPARE(game->stackText(), QStringLiteral("+4 : cumule ou pioche"));
        screen.savePng("uno-table-stacked-four");

        // A flight held half-way: the virtual clock stands still.
        UnoEngineTestAccess::setPending(e, 0);
        rig.arrange(e, {coral("a", 3), jade("b", 2), coral("c", 8)});
        settle(2000);
        tapCard(screen, "a");
        e.stop();
        // Half of the 460 ms flight: 230 / 460 gives the progress of 0.5 checked below.
        rig.clock.advance(230);
        // Real time passes here, not game time, so the window draws the card while its progress
        // stays put.
        QTest::qWait(150);
        QVERIFY(std::abs(game->flightProgress() - 0.5) < 0.01);
        screen.savePng("uno-table-flight-paused");
        // The second 230 ms completes the flight, and the landing is announced under the card's
        // id.
        rig.clock.advance(230);
        QVERIFY(!game->landingId().isEmpty());
        QTest::qWait(120);
        // The ring keeps its own frame around the pile.
        auto *pulse = screen.find<QQuickItem>("landingPulse");
        QVERIFY(pulse);
        QVERIFY2(near(pulse->width(), game->pileW() * 1.1), qPrintable(QString::number(pulse->width())));
        screen.savePng("uno-table-landing-pulse");
    }

    void offlinePlayWithTheMouse()
    {
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = {"Toi", "Ana", "Bob"}}), {852, 393}));
        auto *game = rig.model(screen);
        auto &e = *game->engine();
        rig.arrange(e, {coral("a", 3), jade("b", 2), coral("c", 8)});
        settle(1000);

        // The jade card can't be played now: the tap adds one shake and starts no throw.
        tapCard(screen, "b");
        QCOMPARE(game->cardShakes("b"), 1);
        QVERIFY(game->throwId().isEmpty());

        tapCard(screen, "a");
        QVERIFY(!game->throwId().isEmpty());
        // The engine puts the card on the discard at the tap itself, while throwId still names it
        // as flying. The picture lags behind the rules.
        QCOMPARE(e.discard().last().id, QStringLiteral("a"));
        // The landing pulse stands among the cards, under my card in flight.
        auto *landingLayer = screen.find<QQuickItem>("layer.landing");
        // The named card sits inside a parent item, and it is that parent which shares a level
        // with the landing layer. Stacking by z only orders siblings, hence the check on a common
        // parent before the two z values are compared.
        auto *flying = screen.find<QQuickItem>("card.a")->parentItem();
        QCOMPARE(landingLayer->parentItem(), flying->parentItem());
        QVERIFY(landingLayer->z() < flying->z());
        e.stop();
        QTest::qWait(100);
        screen.savePng("uno-table-flight");
        // One whole flight at once, where the paused test takes it in two halves.
        rig.clock.advance(460);
        QVERIFY(!game->landingId().isEmpty());
        QVERIFY(screen.find<QQuickItem>("layer.landing")->property("shown").value<QQuickItem *>());
        settle();

        // Nothing to play: the draw button draws one card.
        rig.arrange(e, {jade("b", 2), jade("f", 6)}, {coral("p1", 1), coral("p2", 9)});
        settle();
        QCOMPARE(screen.find<QQuickItem>("drawPill")->property("title").toString(), QStringLiteral("Piocher"));
        QVERIFY(screen.tap("drawPill"));
        // Two cards were dealt by arrange, so a single draw makes three.
        QCOMPARE(e.seats().first().hand.size(), 3);
        settle();
        screen.savePng("uno-table-drawn");

        // A wild card asks for a colour.
        rig.arrange(e, {card("w", {UnoFace::wild}), jade("b", 2)});
        settle();
        tapCard(screen, "w");
        // The wild card leaves the engine waiting: the colour is set only once a swatch is tapped.
        QCOMPARE(e.phase(), UnoEngine::choosingColor);
        settle(460);
        QVERIFY(screen.tap("swatch.1"));
        QCOMPARE(e.color(), UnoColor::jade);
        settle();

        // The round ends; the offline card goes on to the result, then the rematch.
        UnoEngineTestAccess::endRound(e, 0);
        // The phase is read before each step, so the clock stops within 100 ms of the round's end.
        // At most 50 * 100 = 5000 virtual ms pass; if the round still isn't over, the loop ends
        // and the checks below fail instead of hanging.
        for (int i = 0; i < 50 && e.phase() != UnoEngine::roundOver; ++i)
            rig.clock.advance(100);
        settle();
        screen.savePng("uno-table-round-over");
        QVERIFY(screen.tap("nextRound"));
        QCOMPARE(e.phase(), UnoEngine::matchOver);
        settle();
        // earned() has a value once the match is over and must be empty again as soon as the
        // rematch starts dealing.
        QVERIFY(game->earned().has_value());
        QCOMPARE(screen.find<QQuickItem>("matchOverTitle")->property("text").toString(), QStringLiteral("Victoire !"));
        screen.savePng("uno-table-match-over");
        QVERIFY(screen.tap("rematch"));
        QCOMPARE(e.phase(), UnoEngine::dealing);
        QVERIFY(!game->earned().has_value());
        QCOMPARE(screen.find<QQuickItem>("colorName")->property("text").toString(), QStringLiteral("Corail"));
    }

    void portraitAndBackKeepsTheTable()
    {
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = {"Toi", "Ana"}}), {852, 393}));
        auto *game = rig.model(screen);
        rig.arrange(*game->engine(), {coral("a", 3), jade("b", 2)});
        settle();
        // The window's new size comes back from the display server, late on a busy machine.
        screen.view().resize(393, 852);
        // Polls until the resize has taken effect, since it doesn't complete within the call.
        QTRY_VERIFY(screen.find<QQuickItem>("rotatePrompt")->isVisible());
        QVERIFY(!screen.find<QQuickItem>("unoTable")->isVisible());
        screen.savePng("uno-table-rotate");
        screen.view().resize(852, 393);
        QTRY_VERIFY(screen.find<QQuickItem>("unoTable")->isVisible());
        // Hiding the table must not touch the game: the same two cards are still in hand.
        QCOMPARE(game->engine()->seats().first().hand.size(), 2);
        QVERIFY(screen.find<QQuickItem>("card.a"));
        // The tolerance is 40 rather than the usual 0.5: this checks that the card came back to
        // the hand's area, not its exact place there.
        QVERIFY(near(game->cards()->row("a")->y, game->cards()->handFrame("a")->center().y(), 40));
    }

    void onlineTapSendsThePlay()
    {
        // The rig keeps the frames sent by earlier tests; without this, first() below could return
        // one of theirs.
        rig.sent.clear();
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = serverNames, .matchID = QStringLiteral("m1")}), {852, 393}));
        auto *game = rig.model(screen);
        // Loading a table with a match id asks the server for the match state before sending
        // anything else.
        QCOMPARE(rig.sent.first().value("type").toString(), QStringLiteral("match_sync"));
        // The server numbers seats in its own order: with these players, its seat 2 is the local
        // player, which is why isMyTurn holds below.
        rig.feed(state(1, {{"current", 2}}));
        rig.clock.advance(10000);
        settle();
        QVERIFY(game->engine()->isMyTurn());
        tapCard(screen, "h0");
        // Whole objects are compared, so a missing or an additional key in the frame fails the
        // test too.
        QCOMPARE(rig.sent.last(), QJsonObject({{"type", "uno_play"}, {"matchId", "m1"}, {"cardId", "h0"}}));
        screen.savePng("uno-table-online");
    }
};

QTEST_MAIN(UnoTableScreenTests)
#include "tst_table_screens.moc"
