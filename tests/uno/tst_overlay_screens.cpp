/*
 * Loads the real game view in a window, brings the engine behind it to a chosen phase and checks
 * what the overlay items show. Offline tests arrange the hand or end the round through test
 * access. Tests with a match id feed numbered server states and run the rig until the engine has
 * taken them in. After that a test settles, finds items by name, clicks or taps them and compares
 * engine, model and item properties. One rig serves all tests, so it is installed once before the
 * first screen loads, and each test has its own ScreenTest.
 */
#include "UnoScreenRig.h"
#include "UnoSnapshots.h"

#include <QQuickItem>
#include <QTest>

using namespace velmorra;
using namespace unosnap;

namespace {
UnoCard coral(const QString &id, int n) { return num(id, n, UnoColor::coral); }
UnoCard jade(const QString &id, int n) { return num(id, n, UnoColor::jade); }
} // namespace

// The table's plain overlays in a real window at 852 x 393: the colour
// picker, the round-over and match-over cards, the rules sheet and the
// opponent badges, driven with the mouse and saved as pictures.
class UnoOverlayScreenTests : public QObject {
    Q_OBJECT
    UnoScreenRig rig;

    void settle(qint64 ms = 0) { rig.settle(ms); }
    // Takes a point in scene coordinates, so positions inside an item go through mapToScene first.
    // Literal points such as {40, 200} count from the window's top left corner.
    void click(ScreenTest &screen, QPointF at) { UnoScreenRig::click(screen, at); }

    // Plays my wild card and waits for the colour picker.
    void playWild(ScreenTest &screen, UnoEngine &e)
    {
        // The jade 2 stays behind when the wild is played, so the play does not empty the hand.
        rig.arrange(e, {card("w", {UnoFace::wild}), jade("b", 2)});
        settle();
        auto *wild = screen.find<QQuickItem>("card.w");
        QVERIFY(wild);
        // The click lands at 30 percent of the card's width, left of its centre, so it still hits
        // the wild if the next card covers its right side.
        click(screen, wild->mapToScene({wild->width() * 0.3, wild->height() * 0.5}));
        // The engine is choosing as soon as the click returns. The 460 ms after this are for the
        // picture, so that the picker is up before it is saved or tapped.
        QCOMPARE(e.phase(), UnoEngine::choosingColor);
        settle(460);
    }

private slots:
    void initTestCase() { rig.install(); }

    // Ties each swatch position to a colour, so swapping two swatches in the picker fails two
    // rows. Colours travel as int and are cast back on the engine's side of the comparison.
    void swatchChoosesItsColour_data()
    {
        QTest::addColumn<int>("swatch");
        QTest::addColumn<int>("color");
        QTest::newRow("Corail") << 0 << int(UnoColor::coral);
        QTest::newRow("Jade") << 1 << int(UnoColor::jade);
        QTest::newRow("Violet") << 2 << int(UnoColor::violet);
        QTest::newRow("Or") << 3 << int(UnoColor::gold);
    }

    void swatchChoosesItsColour()
    {
        QFETCH(int, swatch);
        QFETCH(int, color);
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = {"Toi", "Ana", "Bob"}}), {852, 393}));
        // The engine belongs to the loaded screen's model, so the reference can only be taken
        // after load has succeeded.
        auto &e = *rig.model(screen)->engine();
        playWild(screen, e);
        // The picker looks alike in all four rows, and each would write the same file name, so the
        // first row alone saves it.
        if (swatch == 0)
            screen.savePng("uno-overlay-color-picker");
        // A tap beside the card changes nothing.
        click(screen, {40, 200});
        QCOMPARE(e.phase(), UnoEngine::choosingColor);
        QVERIFY(screen.tap(QStringLiteral("swatch.%1").arg(swatch)));
        QCOMPARE(int(e.color()), color);
        QVERIFY(e.phase() != UnoEngine::choosingColor);
    }

    void roundOverButtonDealsTheNextRound()
    {
        ScreenTest screen;
        // With three rounds the end of round 1 leads to another deal and not to the end of the
        // match.
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = {"Toi", "Ana", "Bob"}, .rounds = 3}), {852, 393}));
        auto *game = rig.model(screen);
        auto &e = *game->engine();
        rig.arrange(e, {coral("a", 3)});
        // Seat 0 is the local player, which is why the headline below is the one for my own win.
        UnoEngineTestAccess::endRound(e, 0);
        // Gives the engine up to 50 steps of 100 ms, 5 s on the rig's clock, and stops at the
        // first step that reaches roundOver. If it never does, the comparison below fails instead
        // of the test hanging.
        for (int i = 0; i < 50 && e.phase() != UnoEngine::roundOver; ++i)
            rig.clock.advance(100);
        QCOMPARE(e.phase(), UnoEngine::roundOver);
        settle();
        QCOMPARE(screen.find<QQuickItem>("roundOverHeadline")->property("text").toString(),
                 QStringLiteral("Manche remportée !"));
        screen.savePng("uno-overlay-round-over");
        QVERIFY(screen.tap("nextRound"));
        // Read right after the tap, before settling: the button itself must move the engine to
        // round 2 and start the deal.
        QCOMPARE(e.round(), 2);
        QCOMPARE(e.phase(), UnoEngine::dealing);
        settle();
        // The layer's shown property holds the item on display, so null means the card is gone. It
        // is read only after settling, when the layer has had time to drop it.
        QVERIFY(!screen.find<QQuickItem>("layer.roundOver")->property("shown").value<QQuickItem *>());
    }

    void onlineRoundOverWaits()
    {
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = serverNames, .matchID = QStringLiteral("m1"), .rounds = 2}), {852, 393}));
        auto &e = *rig.model(screen)->engine();
        // One card count per seat. Seat 1 holds none, which agrees with roundWinner 1 in the
        // state.
        auto seats = seatsJ({4, 0, 6, 3});
        rig.feed(state(1, {{"phase", "roundOver"}, {"roundWinner", 1}, {"roundPoints", 64}, {"seats", seats}}));
        QVERIFY(rig.playUntil([&] { return e.phase() == UnoEngine::roundOver; }));
        settle();
        // Checked again after settling, because an online round over must stay put until the
        // server sends something new.
        QCOMPARE(e.phase(), UnoEngine::roundOver);
        QVERIFY(!screen.find<QQuickItem>("nextRound")->isVisible());
        QVERIFY(screen.find<QQuickItem>("roundWaiting")->isVisible());
        screen.savePng("uno-overlay-round-over-online");
    }

    void aLongPseudoKeepsTheRoundOverCardOnScreen_data()
    {
        QTest::addColumn<QStringList>("players");
        // Nineteen W and one digit make twenty characters, and the digit keeps the names apart. It
        // holds for n from 0 to 9; a two-digit n would give twenty-one.
        const auto wide = [](int n) { return QString(19, QChar('W')) + QString::number(n); };
        QTest::newRow("four, short") << serverNames;
        QTest::newRow("three, twenty wide letters") << QStringList{wide(1), wide(2), "Toi"};
        QTest::newRow("four, twenty wide letters") << QStringList{wide(1), wide(2), "Toi", wide(3)};
        QTest::newRow("six, twenty wide letters") << QStringList{wide(1), wide(2), "Toi", wide(3), wide(4), wide(5)};
    }

    // Pseudos of twenty wide letters at a table of up to six: the round-over
    // card stays inside the landscape window, the winner's headline and
    // every standing's pseudo on one line, a pseudo cut with an ellipsis
    // only where the row of standings has no room for it whole.
    void aLongPseudoKeepsTheRoundOverCardOnScreen()
    {
        QFETCH(QStringList, players);
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml", rig.properties({.players = players, .matchID = QStringLiteral("m1"), .rounds = 2}),
                            {852, 393}));
        auto &e = *rig.model(screen)->engine();
        // Every seat gets 4 cards, then seat 1 is emptied as the winner; three players give {4, 0,
        // 4}. The wide rows put a wide pseudo at index 1 so that the headline is tested with it
        // too.
        QList<int> counts(players.size(), 4);
        counts[1] = 0;
        rig.feed(state(1, {{"phase", "roundOver"}, {"roundWinner", 1}, {"roundPoints", 64}, {"seats", seatsJ(counts)}}));
        QVERIFY(rig.playUntil([&] { return e.phase() == UnoEngine::roundOver; }));
        settle();
        // Maps an item's own rectangle to the scene, so that items with different parents can be
        // compared with each other and with the window.
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        auto *card = screen.find<QQuickItem>("roundOverCard");
        QVERIFY(card);
        const QRectF cardBox = sceneRect(card);
        QVERIFY2(QRectF(0, 0, 852, 393).contains(cardBox),
                 qPrintable(QStringLiteral("card from %1 to %2").arg(cardBox.left()).arg(cardBox.right())));
        auto *headline = screen.find<QQuickItem>("roundOverHeadline");
        QCOMPARE(headline->property("text").toString(), players.at(1) + " remporte la manche");
        QCOMPARE(headline->property("lineCount").toInt(), 1);
        QVERIFY(cardBox.contains(sceneRect(headline)));
        QList<QQuickItem *> names;
        // Children of the standings without a standingName are passed over. The count below then
        // proves that each player has a row.
        for (auto *item : screen.find<QQuickItem>("roundStandings")->childItems())
            if (auto *name = item->findChild<QQuickItem *>("standingName"))
                names.append(name);
        QCOMPARE(names.size(), players.size());
        for (auto *name : std::as_const(names)) {
            const QString text = name->property("text").toString();
            // The text property keeps the whole pseudo even when it is drawn with an ellipsis, so
            // this holds for cut names as well.
            QVERIFY(players.contains(text));
            QCOMPARE(name->property("lineCount").toInt(), 1);
            const QRectF box = sceneRect(name);
            const qreal drawnWidth = name->property("contentWidth").toReal();
            // The item's box alone would not show text running past its edge, so the drawn width
            // is compared too. Half a pixel is allowed for rounding: a box 100 wide accepts 100.5.
            QVERIFY2(cardBox.contains(box) && drawnWidth <= box.width() + 0.5,
                     qPrintable(QStringLiteral("%1: %2 wide drawn in %3 to %4")
                                    .arg(text).arg(drawnWidth).arg(box.left()).arg(box.right())));
            // A short pseudo is never cut.
            if (text.size() < 5)
                QVERIFY(!name->property("truncated").toBool());
        }
        // Turns the row's tag into a file name: "four, short" becomes "four-short". The comma pair
        // goes first, since replacing blanks first would leave "four,-short".
        screen.savePng("uno-overlay-round-over-pseudo-" + QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-'));
    }

    void matchOverOfAnOnlineRoomMatch()
    {
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml",
                            rig.properties({.players = serverNames, .matchID = QStringLiteral("m1"), .kind = MatchConfig::Kind::room}),
                            {852, 393}));
        auto *game = rig.model(screen);
        QJsonArray seats;
        const int scores[] = {40, 220, 310, 0};
        for (int i = 0; i < 4; ++i)
            seats.append(seatJ(QStringLiteral("u%1").arg(i), 0, scores[i]));
        // The ranking lists user ids, best first: u2 with 310, u1 with 220, u0 with 40, u3 with 0.
        // The local player is u2, hence the victory title.
        rig.feed(state(1, {{"phase", "matchOver"}, {"seats", seats}, {"ranking", QJsonArray{"u2", "u1", "u0", "u3"}},
                       {"xp", 85}}));
        QVERIFY(rig.playUntil([&] { return game->engine()->phase() == UnoEngine::matchOver; }));
        settle();
        QCOMPARE(game->engine()->phase(), UnoEngine::matchOver);
        QCOMPARE(screen.find<QQuickItem>("matchOverTitle")->property("text").toString(), QStringLiteral("Victoire !"));
        // An online room match offers no rematch, so only the exit is left.
        QVERIFY(!screen.find<QQuickItem>("rematch")->isVisible());
        QVERIFY(screen.find<QQuickItem>("exitMatch")->isVisible());
        QVERIFY(screen.find<QQuickItem>("earnedXp")->isVisible());
        screen.savePng("uno-overlay-match-over-online-room");
    }

    void rulesSheetClosesOnTheBackdrop()
    {
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml",
                            rig.properties({.players = serverNames,
                                            .matchID = QStringLiteral("m1"),
                                            .rules = {"bluff", "heist#2", "heist"}}),
                            {852, 393}));
        auto *game = rig.model(screen);
        rig.feed(state(1, {{"rules", QJsonArray{"bluff", "heist#2", "heist"}}, {"turnLeft", 60}}));
        QVERIFY(rig.playUntil([&] { return game->engine()->phase() == UnoEngine::playing; }));
        settle();
        QVERIFY(screen.tap("rulesButton"));
        settle();
        QVERIFY(game->showRules());
        auto *card = screen.find<QQuickItem>("rulesCard");
        QVERIFY(card);
        // This size leaves 292 px across and 83 px down in the window, the free backdrop that the
        // closing click below needs.
        QCOMPARE(card->width(), 560.0);
        QCOMPARE(card->height(), 310.0);
        QVERIFY(screen.find<QQuickItem>("originalsHeader")->isVisible());
        screen.savePng("uno-overlay-rules");
        // Inside the card: stays open.
        click(screen, card->mapToScene({card->width() / 2, card->height() / 2}));
        settle();
        QVERIFY(game->showRules());
        // On the backdrop: closes.
        click(screen, {30, 380});
        settle();
        QVERIFY(!game->showRules());
        // Opened a second time to try the other way out, the close button. The model's flag must
        // drop with the tap itself, without settling.
        QVERIFY(screen.tap("rulesButton"));
        settle();
        QVERIFY(screen.tap("rulesClose"));
        QVERIFY(!game->showRules());
    }

    void opponentBadges()
    {
        ScreenTest screen;
        QVERIFY(screen.load("uno/UnoGameView.qml",
                            rig.properties({.players = serverNames, .matchID = QStringLiteral("m1"), .rules = {"bluff"}}),
                            {852, 393}));
        auto *game = rig.model(screen);
        // Ana on turn with one card called, Bob with one card not called and
        // caught out, Cleo drawing a penalty.
        QJsonArray seats = seatsJ({1, 1, 5, 9});
        // QJsonArray::at returns a copy, so Ana's changed seat has to be put back with replace.
        auto ana = seats.at(0).toObject();
        ana.insert("saidLast", true);
        seats.replace(0, ana);
        rig.feed(state(1, {{"current", 0}, {"seats", seats}, {"rules", QJsonArray{"bluff"}}, {"turnLeft", 60}}));
        QVERIFY(rig.playUntil([&] { return game->engine()->phase() == UnoEngine::playing; }));
        rig.feed(state(2, {{"current", 0}, {"seats", seats}, {"call", 1}, {"rules", QJsonArray{"bluff"}}, {"turnLeft", 60},
                       {"events", QJsonArray{ev("penalty", {{"seat", 3}, {"count", 2}})}}}));
        QVERIFY(rig.playUntil([&] { return game->engine()->catchable().has_value(); }));
        // Real time passes here through the event loop. The marks and the penalty are read
        // afterwards, so they must still be up by then.
        QTest::qWait(400);
        // Looks a badge up by name, because the view numbers opponents 1 to 3 from the local
        // player while the fed states use server seats: Cleo is seat 3 there.
        const auto badge = [&](const QString &name) {
            for (int seat = 1; seat <= 3; ++seat) {
                auto *view = screen.find<QQuickItem>(QStringLiteral("opponent.%1").arg(seat));
                if (view && view->property("name").toString() == name)
                    return view;
            }
            // The cast gives both returns the same type, which the lambda's deduced return type
            // requires.
            return static_cast<QQuickItem *>(nullptr);
        };
        // Rules out null once for all three, so that the lines below can use the results directly.
        QVERIFY(badge("Ana") && badge("Bob") && badge("Cleo"));
        QCOMPARE(badge("Ana")->property("status").toString(), QStringLiteral("joue…"));
        QCOMPARE(badge("Ana")->property("mark").toString(), QStringLiteral("1"));
        QCOMPARE(badge("Bob")->property("mark").toString(), QStringLiteral("!"));
        QVERIFY(badge("Bob")->property("catchable").toBool());
        QCOMPARE(badge("Cleo")->property("status").toString(), QStringLiteral("9 cartes"));
        QVERIFY(badge("Cleo")->property("penalty").toInt() > 0);
        screen.savePng("uno-overlay-opponents");

        // A bluff window on Bob: doubted.
        rig.feed(state(3, {{"current", 2}, {"seats", seats}, {"rules", QJsonArray{"bluff"}}, {"turnLeft", 60},
                       {"bluff", QJsonObject{{"seat", 1}, {"left", 3.0}}}}));
        QVERIFY(rig.playUntil([&] { return game->engine()->canAccuse(); }));
        QTest::qWait(400);
        // The window was fed with 3.0 left, so it must outlast the 400 ms wait. The doubt then
        // replaces Bob's card count on the badge.
        QVERIFY(game->engine()->canAccuse());
        QCOMPARE(badge("Bob")->property("status").toString(), QStringLiteral("bluff ?"));
        screen.savePng("uno-overlay-opponent-doubted");
    }
};

// Supplies main. The moc include after it is needed because a class with Q_OBJECT is defined in a
// .cpp file.
QTEST_MAIN(UnoOverlayScreenTests)
#include "tst_overlay_screens.moc"
