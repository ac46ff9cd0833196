/*
 * Runs the table's QML in a window and checks it from both ends: server frames and taps go in, and
 * the visible items, the game model's state and the recorded outgoing messages are read back. The
 * rig is shared by all tests, while each test loads its own screen, so the list of sent messages
 * is cleared wherever a count matters. Two clocks are at work: the rig's clock moves only game
 * time, and the animations need real waiting through the event loop. Online tests start from
 * openOnline(), which feeds frame 1, so their own frames count on from 2.
 */
#include "UnoScreenRig.h"
#include "UnoSnapshots.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

using namespace velmorra;
using namespace unosnap;

// The table's effects and special moves in a real window at 852 x 393,
// driven by scripted server frames on a virtual clock.
class UnoEffectsScreenTests : public QObject {
    Q_OBJECT
    UnoScreenRig rig;

    // Without a match ID the table is an offline one; the picker test relies on that and also
    // passes an empty rule list in place of these defaults.
    QVariantMap properties(const QStringList &players, std::optional<QString> matchID,
                           const QStringList &rules = {"bluff", "heist", "breath"})
    {
        return rig.properties({.players = players, .matchID = matchID, .rules = rules});
    }

    // An online table of four, my turn (server seat 2), rules on.
    bool openOnline(ScreenTest &screen, const QStringList &players = serverNames)
    {
        // The rig outlives each test, so messages left by the previous one are dropped before the
        // new table loads.
        rig.sent.clear();
        if (!screen.load("uno/UnoGameView.qml", properties(players, QStringLiteral("m1")), {852, 393}))
            return false;
        rig.feed(state(1, {{"current", 2}, {"rules", QJsonArray{"bluff", "heist", "breath"}}}));
        // Game time and real time are moved separately: ten virtual seconds for the model, then
        // 300 real milliseconds for the window to process events and draw frames. Neither stands
        // in for the other.
        rig.clock.advance(10000);
        QTest::qWait(300);
        // The result is a precondition as well as a success flag: a table that loads but does not
        // give me the turn fails the caller's QVERIFY at once.
        return rig.model(screen)->engine()->isMyTurn();
    }

    // Advances the clock in small steps until the layer shows, then awaits
    // its entrance: it runs on the frames' clock, which a busy machine slows.
    static bool reach(ScreenTest &screen, UnoGameModel *game, TestClock &clock, const QString &layer)
    {
        // Stops at the first step that shows the layer, so little of the effect's own time is used
        // up. The limit is 151 steps of 20 ms, about 3 s of virtual time; the entrance then gets
        // up to 10 s of real time. If the layer never came, the && skips that second wait.
        for (int waited = 0; waited <= 3000 && !game->layers().contains(layer); waited += 20)
            clock.advance(20);
        return game->layers().contains(layer) && QTest::qWaitFor([&] { return entered(screen, "layer." + layer); }, 10000);
    }

    // Whether the copy the named presence shows has come in whole.
    static bool entered(ScreenTest &screen, const QString &presence)
    {
        // A missing presence, or one that shows no copy at the moment, counts as not entered, so
        // callers can poll this before the layer exists. The phase must be exactly 1, the end of
        // the entrance.
        auto *layer = screen.find<QQuickItem>(presence);
        auto *copy = layer ? layer->property("shown").value<QQuickItem *>() : nullptr;
        return copy && copy->property("phase").toReal() == 1.0;
    }

    // True as soon as the item is slightly opaque, so it may still be growing or fading in. Use
    // entered() where positions must have settled. The opacity is the item's own; a parent's is
    // not multiplied in.
    static bool shown(ScreenTest &screen, const QString &name)
    {
        auto *item = screen.find<QQuickItem>(name);
        return item && item->isVisible() && item->opacity() > 0;
    }

private slots:
    // Qt Test calls this once before the first test, so the rig is installed before any screen
    // loads.
    void initTestCase() { rig.install(); }

    void pickerOpensOnlyOnline_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("offline") << false;
        QTest::newRow("online") << true;
    }

    void pickerOpensOnlyOnline()
    {
        QFETCH(bool, online);
        ScreenTest screen;
        if (online) {
            QVERIFY(openOnline(screen));
        } else {
            // The null match ID is what makes this table offline; no server frame is fed to it.
            QVERIFY(screen.load("uno/UnoGameView.qml", properties({"Toi", "Ana", "Bob"}, std::nullopt, {}), {852, 393}));
            QTest::qWait(300);
        }
        QVERIFY(screen.tap("opponent.1"));
        if (online) {
            QTRY_VERIFY(shown(screen, "pickerCard"));
        } else {
            // An absence needs a fixed wait: polling for "not shown" would succeed at once, before
            // a picker had time to open.
            QTest::qWait(600);
            QVERIFY(!shown(screen, "pickerCard"));
        }
    }

    void pickerClosesOnTheBackdropOnly()
    {
        ScreenTest screen;
        QVERIFY(openOnline(screen));
        auto *game = rig.model(screen);
        QVERIFY(screen.tap("opponent.1"));
        // A click near the card's edge lands inside it only once it has grown whole.
        QTRY_VERIFY(entered(screen, "layer.reactionPicker"));
        auto *card = screen.find<QQuickItem>("pickerCard");
        QVERIFY(card);
        screen.savePng("uno-effects-picker");
        // Inside the card, away from its buttons: nothing happens.
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, card->mapToScene({8, card->height() / 2}).toPoint());
        // Leaves time for a wrong close to take effect before the seat is compared; seat 1 means
        // the picker is still open for opponent.1.
        QTest::qWait(300);
        QCOMPARE(game->pickerSeat(), 1);
        // A point near the window's top left corner, outside the card. The model drops the seat to
        // -1 immediately, while the card itself may take a while to fade, hence the polling below.
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(game->pickerSeat(), -1);
        QTRY_VERIFY(!shown(screen, "pickerCard"));
        // Closing the picker must not count as a choice, so the last message sent is still
        // something other than a reaction.
        QVERIFY(rig.sent.last().value("type") != QLatin1String("uno_react"));
    }

    // Escape closes each overlay of the table as its close button or a tap
    // outside does, then leaves the match alone: no way out is asked for.
    void escapeClosesAnOverlayButNeverTheMatch_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::newRow("reaction picker") << QStringLiteral("pickerCard");
        QTest::newRow("special moves") << QStringLiteral("specialsCard");
        QTest::newRow("rules") << QStringLiteral("rulesCard");
    }
    void escapeClosesAnOverlayButNeverTheMatch()
    {
        QFETCH(QString, overlay);
        ScreenTest screen;
        QVERIFY(openOnline(screen));
        auto *game = rig.model(screen);
        if (overlay == QLatin1String("pickerCard"))
            QVERIFY(screen.tap("opponent.1"));
        else if (overlay == QLatin1String("specialsCard"))
            game->openSpecials();
        else
            QVERIFY(screen.tap("rulesButton"));
        QTRY_VERIFY(shown(screen, overlay));
        QTest::keyClick(&screen.view(), Qt::Key_Escape);
        // All three states are checked whichever overlay was opened, so each row also proves that
        // the other two stayed closed.
        QCOMPARE(game->pickerSeat(), -1);
        QVERIFY(!game->showSpecials());
        QVERIFY(!game->showRules());
        QTRY_VERIFY(!shown(screen, overlay));

        // With nothing left to close, this second Escape is the one that could reach the match. It
        // must neither open the quit question nor send a leave message.
        QTest::keyClick(&screen.view(), Qt::Key_Escape);
        QTest::qWait(300);
        QVERIFY(!game->confirmQuit());
        for (const auto &frame : rig.sent)
            QVERIFY(frame.value("type") != QLatin1String("uno_leave"));
    }

    void pickSendsTheReaction()
    {
        ScreenTest screen;
        QVERIFY(openOnline(screen));
        QVERIFY(screen.tap("opponent.1"));
        QTest::qWait(600);
        QVERIFY(screen.tap("react.mercy"));
        QTest::qWait(300);
        QCOMPARE(rig.sent.last().value("type").toString(), QStringLiteral("uno_react"));
        QCOMPARE(rig.sent.last().value("reaction").toString(), QStringLiteral("mercy"));
        // Choosing a reaction also closes the picker, without a tap on the backdrop.
        QCOMPARE(rig.model(screen)->pickerSeat(), -1);
    }

    void accuseChipWhileTheWindowIsOpen()
    {
        ScreenTest screen;
        QVERIFY(openOnline(screen));
        auto *engine = rig.model(screen)->engine();
        auto *chip = screen.find<QQuickItem>("accuseChip");
        QVERIFY(chip);
        // The chip item exists before any accusation is possible and is merely hidden, so the
        // pointer found above can be kept and only its visibility is tested.
        QVERIFY(!shown(screen, "accuseChip"));

        // Bob (server seat 1) has just drawn: 3 s left to accuse him.
        rig.feed(state(2, {{"current", 2}, {"bluff", QJsonObject{{"seat", 1}, {"left", 3.0}}}}));
        // Steps only until the engine has taken the frame in, at most 200 ms, because the three
        // second window may already be running down.
        for (int i = 0; i < 10 && !engine->canAccuse(); ++i)
            rig.clock.advance(20);
        QVERIFY(engine->canAccuse());
        QTRY_VERIFY(shown(screen, "accuseChip"));
        QCOMPARE(chip->property("name").toString(), QStringLiteral("Bob"));
        // The red fill drains with the window: half of it with 2.25 s left.
        rig.clock.advance(qRound64((engine->bluffSecondsLeft() - 2.25) * 1000));
        QTRY_VERIFY2(std::abs(chip->property("fill").toDouble() - 0.5) < 0.01,
                     qPrintable(QString::number(chip->property("fill").toDouble())));
        screen.savePng("uno-effects-accuse-chip");

        rig.sent.clear();
        QVERIFY(screen.tap("accuseChip"));
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(rig.sent.last(), QJsonObject({{"type", "uno_accuse"}, {"matchId", "m1"}}));
        // The window still has about 2.25 s of virtual time left, so it is the accusation that
        // hides the chip, not the deadline.
        QTRY_VERIFY(!shown(screen, "accuseChip"));
    }

    void penaltyBadgeOnTheOpponentsSeat()
    {
        ScreenTest screen;
        QVERIFY(openOnline(screen));
        auto *game = rig.model(screen);
        auto *engine = game->engine();
        // Looks Ana up by name among the three opponents' places, because a place's number on
        // screen is not her server seat. The cast on the last return gives the lambda a single
        // return type; a bare nullptr would not compile beside the item pointer.
        auto *ana = [&] {
            for (int seat = 1; seat <= 3; ++seat)
                if (auto *view = screen.find<QQuickItem>(QStringLiteral("opponent.%1").arg(seat));
                    view && view->property("name") == QStringLiteral("Ana"))
                    return view;
            return static_cast<QQuickItem *>(nullptr);
        }();
        QVERIFY(ana);
        // Feeds one penalty against server seat 0 and steps the clock until the engine's penalty
        // state differs from the one before. Comparing with the earlier state, rather than testing
        // for any state, keeps a second mark from being satisfied by the first. The real wait then
        // lets the badge come in.
        const auto mark = [&](qint64 seq, int count, const QString &reason) {
            const auto before = engine->penaltyFxState();
            rig.feed(state(seq, {{"current", 2},
                                 {"events", QJsonArray{ev("penalty", {{"seat", 0}, {"count", count}, {"reason", reason}})}}}));
            for (int i = 0; i < 10 && engine->penaltyFxState() == before; ++i)
                rig.clock.advance(20);
            QTest::qWait(450);
        };

        // Ana (server seat 0) forgot her call: the badge stands on her seat,
        // none at the bottom of the screen.
        mark(2, 2, QStringLiteral("forgot"));
        // A QPointer turns null when its item is destroyed, which is how the test later sees that
        // the first badge was replaced and not reused.
        QPointer<QQuickItem> first = screen.find<QQuickItem>("opponentPenaltyBadge");
        QVERIFY(first);
        QVERIFY(ana->isAncestorOf(first));
        QVERIFY(!game->layers().contains("penalty"));
        QCOMPARE(first->property("headline").toString(), QStringLiteral("OUBLIÉ !"));
        QCOMPARE(screen.find<QQuickItem>("penaltyCount")->property("text").toString(), QStringLiteral("+2"));
        // Both middles are taken in scene coordinates, so the badge must be centred on the seat to
        // within half a pixel whatever its place in the item tree.
        const double plateMiddle = ana->mapToScene({ana->width() / 2, 0}).x();
        QVERIFY(std::abs(first->mapToScene({first->width() / 2, 0}).x() - plateMiddle) < 0.5);
        screen.savePng("uno-effects-opponent-penalty");

        // A second mark on the same seat builds a badge of its own.
        mark(3, 4, QStringLiteral("bluff"));
        // Waits for the old badge to go before searching again: both have the same name, and the
        // search could otherwise return the old one.
        QTRY_VERIFY(first.isNull());
        auto *second = screen.find<QQuickItem>("opponentPenaltyBadge");
        QVERIFY(second && ana->isAncestorOf(second));
        QCOMPARE(second->property("headline").toString(), QString());
        QCOMPARE(screen.find<QQuickItem>("penaltyCount")->property("text").toString(), QStringLiteral("+4"));
        QCOMPARE(ana->property("penalty").toInt(), 4);
    }

    void tapThroughTheVerdictReachesTheHand()
    {
        ScreenTest screen;
        QVERIFY(openOnline(screen));
        auto *game = rig.model(screen);
        // Ana (server 0) wrongly accuses Bob (server 1): a ruling between others.
        rig.feed(state(2, {{"current", 2},
                       {"events", QJsonArray{ev("accuse", {{"seat", 1}, {"by", 0}, {"right", false}}),
                                             ev("penalty", {{"seat", 0}, {"count", 4}, {"reason", "bluff"}})}}}));
        QVERIFY(reach(screen, game, rig.clock, "verdict"));
        QVERIFY(shown(screen, "verdictCard"));
        auto *hand = screen.find<QQuickItem>("card.h0");
        QVERIFY(hand);
        QVERIFY(game->engine()->isMyTurn());
        // Cleared just before the click, so the message checked below can only come from it.
        rig.sent.clear();
        // The click is sent to the window at the card's scene position, so the verdict layer above
        // gets its chance to swallow it. Only a layer that lets it through makes the play message
        // appear.
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {},
                          hand->mapToScene({hand->width() * 0.3, hand->height() * 0.5}).toPoint());
        QVERIFY(!rig.sent.isEmpty());
        QCOMPARE(rig.sent.last(), QJsonObject({{"type", "uno_play"}, {"matchId", "m1"}, {"cardId", "h0"}}));
    }

    void verdictStaysOnScreen_data()
    {
        QTest::addColumn<QJsonArray>("events");
        // The longest names wrap the sentence and the caption under the proof.
        QTest::newRow("wrongly accused, no proof")
            << QJsonArray{ev("accuse", {{"seat", 1}, {"by", 0}, {"right", false}}),
                          ev("penalty", {{"seat", 0}, {"count", 4}, {"reason", "bluff"}})};
        QTest::newRow("caught with a proof")
            << QJsonArray{ev("accuse", {{"seat", 1}, {"by", 0}, {"right", true}, {"proof", cardJ("p", "7", 3)}}),
                          ev("penalty", {{"seat", 1}, {"count", 4}, {"reason", "bluff"}})};
    }

    void verdictStaysOnScreen()
    {
        QFETCH(QJsonArray, events);
        ScreenTest screen;
        // Names are in server order. Seats 0 and 1, the two named in the verdict, get the long
        // ones, and "Toi" stays at seat 2, which has the turn.
        QVERIFY(openOnline(screen, {"Maximilien_du_Nord", "Alexandra.Lefebvre", "Toi", "Cleo"}));
        auto *game = rig.model(screen);
        rig.feed(state(2, {{"current", 2}, {"events", events}}));
        QVERIFY(reach(screen, game, rig.clock, "verdict"));
        // Two virtual seconds carry the verdict past its opening steps, then real time lets the
        // animations they started finish before measuring.
        rig.clock.advance(2000);
        QTest::qWait(900);
        auto *card = screen.find<QQuickItem>("verdictCard");
        QVERIFY(card);
        // The item's own width ignores scaling, so it stays 560 even when the card is shrunk. The
        // scene rectangle below includes the scale and is what must fit the 393 pixel height.
        QCOMPARE(card->width(), 560.0);
        // Taller than a landscape phone, the card shrinks to stay on screen.
        const auto box = card->mapRectToScene({0, 0, card->width(), card->height()});
        // The row's name becomes part of the file name, with dashes for spaces, so the rows do not
        // overwrite each other's picture: "caught with a proof" ends in "caught-with-a-proof".
        screen.savePng(QStringLiteral("uno-effects-verdict-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY2(box.top() >= 0 && box.bottom() <= 393,
                 qPrintable(QStringLiteral("%1 to %2").arg(box.top()).arg(box.bottom())));
    }

    // Each effect after its entrance, saved for people to look at.
    // The duel's card is chosen inside the panel, so a tap on a card must
    // select it and leave the panel open; only the launch sends the move.
    void duelLaunchedFromThePanel()
    {
        ScreenTest screen;
        QVERIFY(openOnline(screen));
        auto *game = rig.model(screen);
        rig.feed(state(2, {{"current", 2},
                           {"rules", QJsonArray{"bluff", "heist", "breath"}},
                           {"seats", seatsJ({5, 1, 3, 5})}}));
        rig.clock.advance(1000);
        // The duel must be allowed before the panel opens, or its action could not lead to the
        // card choice.
        QVERIFY(game->engine()->canBreath());

        game->openSpecials();
        QTRY_VERIFY(entered(screen, "layer.specials"));
        QVERIFY(screen.tap("specialsAction.breath"));
        QTRY_VERIFY(shown(screen, "duelChoice.h1"));
        QVERIFY(screen.tap("duelChoice.h1"));
        QTRY_VERIFY(shown(screen, "launchDuel"));
        // Choosing h1 has only brought up the launch button; the panel is still open and the move
        // still unsent.
        QVERIFY(game->showSpecials());

        // From here exactly one message may go out, and it must carry the card chosen in the
        // panel, h1.
        rig.sent.clear();
        QVERIFY(screen.tap("launchDuel"));
        QTest::qWait(100);
        QVERIFY(!game->showSpecials());
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(rig.sent.last().value("type").toString(), QStringLiteral("uno_breath"));
        QCOMPARE(rig.sent.last().value("cardId").toString(), QStringLiteral("h1"));
    }

    // Plays the effects one after another on a single table, so the order matters: each block
    // starts from what the previous one left, and the waits between them let an effect clear
    // before the next is awaited.
    void renderEffects()
    {
        ScreenTest screen;
        QVERIFY(openOnline(screen));
        auto *game = rig.model(screen);
        auto *engine = game->engine();
        qint64 seq = 2;
        // Numbers each state frame one above the last, starting at 2 because openOnline() used 1.
        // Reactions are fed directly and take no number.
        auto next = [&](const QJsonObject &extra) { rig.feed(state(seq++, extra)); };

        QVERIFY(reach(screen, game, rig.clock, "intro"));
        QVERIFY(shown(screen, "originalsIntro"));
        auto *intro = screen.find<QQuickItem>("originalsIntro");
        // The middle is compared with the fixed point 651, 112 of the 852 x 393 window, so a
        // change of layout or window size moves it.
        const auto centre = intro->mapToScene({intro->width() / 2, intro->height() / 2});
        screen.savePng("uno-effects-intro");
        QVERIFY2(std::abs(centre.x() - 651) < 0.5 && std::abs(centre.y() - 112) < 0.5,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));

        game->openSpecials();
        QTest::qWait(900);
        auto *panel = screen.find<QQuickItem>("specialsCard");
        QVERIFY(panel);
        QCOMPARE(QSizeF(panel->width(), panel->height()), QSizeF(580, 318));
        screen.savePng("uno-effects-panel");
        QVERIFY(screen.tap("specialsAction.heist"));
        QTest::qWait(600);
        screen.savePng("uno-effects-panel-heist");
        QVERIFY(screen.tap("specialsClose"));
        QTest::qWait(600);
        QVERIFY(!game->showSpecials());

        // The reverse is both the last card of the discard pile and the card of the play event, so
        // the table and the effect agree.
        next({{"current", 2},
              {"discard", QJsonArray{cardJ("d0", "5", 0), cardJ("rv", "reverse", 1)}},
              {"events", QJsonArray{ev("play", {{"seat", 1}, {"card", cardJ("rv", "reverse", 1)}})}}});
        QVERIFY(reach(screen, game, rig.clock, "burst"));
        screen.savePng("uno-effects-burst");

        // Seat 2 is mine, so this penalty appears as a layer of its own, unlike an opponent's,
        // which stands on the seat.
        next({{"current", 2}, {"events", QJsonArray{ev("penalty", {{"seat", 2}, {"count", 2}, {"reason", "forgot"}})}}});
        for (int i = 0; i < 10 && !game->layers().contains("penalty"); ++i)
            rig.clock.advance(20);
        QTest::qWait(450);
        screen.savePng("uno-effects-penalty");

        next({{"current", 2}, {"events", QJsonArray{ev("call", {{"seat", 0}})}}});
        QVERIFY(reach(screen, game, rig.clock, "one"));
        screen.savePng("uno-effects-one");

        // Three reactions overlap in one picture: one aimed at me, one between two opponents and
        // one with no target. Their distinct ids keep them apart.
        rig.feed({{"kind", "reaction"}, {"id", "s1"}, {"from", 0}, {"to", 2}, {"reaction", "slap"}});
        rig.feed({{"kind", "reaction"}, {"id", "e1"}, {"from", 3}, {"to", 1}, {"reaction", "laugh"}});
        rig.feed({{"kind", "reaction"}, {"id", "p1"}, {"from", 1}, {"reaction", "hurry"}});
        rig.clock.advance(0);
        QTest::qWait(600);
        screen.savePng("uno-effects-reactions");
        rig.clock.advance(3000);

        const QJsonArray accuse{ev("accuse", {{"seat", 2}, {"by", 1}, {"right", true}, {"proof", cardJ("p", "7", 3)}}),
                                ev("penalty", {{"seat", 2}, {"count", 4}, {"reason", "bluff"}})};
        // Earlier effects may have given feedback too, so the count is taken first and only the
        // difference is checked: one medium impact more, with the error notification coming last.
        const auto mediums = rig.driver.feedbacks.count(Feedback::impactMedium);
        next({{"current", 2}, {"events", accuse}});
        QVERIFY(reach(screen, game, rig.clock, "verdict"));
        auto *verdict = screen.find<QQuickItem>("verdictCard");
        QVERIFY(verdict);
        QCOMPARE(verdict->width(), 560.0);
        rig.clock.advance(2000);
        QTest::qWait(900);
        screen.savePng("uno-effects-verdict");
        QCOMPARE(rig.driver.feedbacks.count(Feedback::impactMedium), mediums + 1);
        QCOMPARE(rig.driver.feedbacks.last(), Feedback::notificationError);
        // Four more virtual seconds and a short real wait let the verdict leave before the heist
        // is fed.
        rig.clock.advance(4000);
        QTest::qWait(400);

        // The heist is directed at seat 2, mine, which is why the accept button must show. The
        // answer sent back carries the match and the choice, but no seat.
        next({{"current", 2}, {"phase", "heist"}, {"heist", QJsonObject{{"from", 0}, {"to", 2}, {"left", 3}}}});
        QVERIFY(reach(screen, game, rig.clock, "heist"));
        QVERIFY(shown(screen, "heistAccept"));
        screen.savePng("uno-effects-heist");
        QVERIFY(screen.tap("heistAccept"));
        QCOMPARE(rig.sent.last(), QJsonObject({{"type", "uno_heist_answer"}, {"matchId", "m1"}, {"accept", true}}));

        // Same method as for the verdict: one heavy impact more than before, and the warning
        // notification last.
        const auto heavies = rig.driver.feedbacks.count(Feedback::impactHeavy);
        next({{"current", 2},
              {"events", QJsonArray{ev("duel", {{"seat", 3}, {"by", 2}, {"attack", cardJ("a", "4", 0)},
                                                {"defense", cardJ("b", "9", 1)}, {"won", "seat"}})}}});
        QVERIFY(reach(screen, game, rig.clock, "duel"));
        rig.clock.advance(2000);
        QTest::qWait(900);
        screen.savePng("uno-effects-duel");
        QCOMPARE(rig.driver.feedbacks.count(Feedback::impactHeavy), heavies + 1);
        QCOMPARE(rig.driver.feedbacks.last(), Feedback::notificationWarning);
        // The duel is still present in the engine after two virtual seconds, so the picture above
        // was taken while it was running.
        QVERIFY(engine->duelState().has_value());
    }
};

// Supplies a main() that creates the Qt application and runs the private slots. The class with
// Q_OBJECT is declared in this source file, so its generated moc code has to be included after it.
QTEST_MAIN(UnoEffectsScreenTests)
#include "tst_effects_screens.moc"
