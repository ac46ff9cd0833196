#include "UnoTableRig.h"
#include "UnoTestSuite.h"

#include <QSignalSpy>

using namespace velmorra;
using namespace unosnap;

namespace {
const QStringList three{"Toi", "Ana", "Bob"};

UnoCard coral(const QString &id, int n) { return num(id, n, UnoColor::coral); }
UnoCard jade(const QString &id, int n) { return num(id, n, UnoColor::jade); }

// My turn with "a" playable and "b" refused on a coral 5; bots hold cards.
void myTurn(UnoTableRig &r)
{
    r.arrange({{coral("a", 3), jade("b", 2), coral("c", 8)}, {jade("x1", 1), jade("x2", 2)}, {jade("y1", 1), jade("y2", 2)}},
              {coral("d", 5)}, UnoColor::coral);
    // The first card of the pile pulses like any card without a known player.
    r.clock.advance(2000);
}

// A snapshot in which it is my turn (server seat 2) with h0 playable.
QJsonObject myTurnState(qint64 seq)
{
    return state(seq, {{"current", 2}});
}

// The server's answer to my play of h0.
QJsonObject confirmed(qint64 seq)
{
    return state(seq, {{"current", 3},
                       {"discard", QJsonArray{cardJ("d0", "5", 0), cardJ("h0", "1", 0)}},
                       {"hand", QJsonArray{cardJ("h1", "2", 1), cardJ("h2", "3", 2)}},
                       {"seats", seatsJ({5, 5, 2, 5})},
                       {"events", QJsonArray{ev("play", {{"seat", 2}, {"card", cardJ("h0", "1", 0)}})}}});
}

void onlineTurn(UnoTableRig &r)
{
    r.model->appear();
    r.feed(myTurnState(1));
    r.clock.advance(10000);
    QVERIFY(r.e().isMyTurn());
}

// Advances in steps of 10 ms until `done`, at most `limit` ms; returns the time taken.
template<class F> qint64 until(UnoTableRig &r, F done, qint64 limit = 3000)
{
    qint64 waited = 0;
    while (!done() && waited < limit) {
        r.clock.advance(10);
        waited += 10;
    }
    return waited;
}
} // namespace

class UnoGameModelTests : public QObject {
    Q_OBJECT
private slots:
    void offlineLandingWhenTheFlightEnds()
    {
        UnoTableRig r(three);
        myTurn(r);
        r.model->throwCard("a");
        r.e().stop(); // no bot plays while the landing is watched
        QCOMPARE(r.top(), QStringLiteral("a"));
        QVERIFY(!r.model->throwId().isEmpty());
        QCOMPARE(r.place("a"), QStringLiteral("flying"));
        QVERIFY(r.model->layers().contains("thrown"));
        r.clock.advance(459);
        QVERIFY(r.model->landingId().isEmpty());
        QVERIFY(!r.driver.feedbacks.contains(Feedback::impactRigid));
        r.clock.advance(1);
        QVERIFY(!r.model->landingId().isEmpty());
        QVERIFY(r.model->throwId().isEmpty());
        QCOMPARE(r.place("a"), QStringLiteral("discard"));
        QVERIFY(r.model->pileBump());
        QCOMPARE(r.driver.feedbacks.count(Feedback::impactRigid), 1);
        QCOMPARE(r.model->landingTint(), UnoColors::tint(UnoColor::coral));
        r.clock.advance(140);
        QVERIFY(!r.model->pileBump());
        QVERIFY(!r.model->landingId().isEmpty());
        r.clock.advance(600);
        QVERIFY(r.model->landingId().isEmpty());
    }

    void landingPulseStandsBetweenTheTableAndMyFlyingCard()
    {
        UnoTableRig r(three);
        myTurn(r);
        // A long hand: its last cards still stand under the pulse.
        auto hand = r.e().seats().first().hand;
        for (int i = 0; i < 40; ++i)
            hand.append(jade(QStringLiteral("j%1").arg(i), i % 10));
        UnoEngineTestAccess::seats(r.e())[0].hand = hand;
        UnoEngineTestAccess::synced(r.e());
        r.model->throwCard("a");
        const auto *cards = r.model->cards();
        QCOMPARE(r.place("a"), QStringLiteral("flying"));
        for (const auto &row : cards->rows()) {
            if (row.place == QLatin1String("flying"))
                QVERIFY2(row.z > cards->landingDepth(), qPrintable(row.id));
            else
                QVERIFY2(row.z < cards->landingDepth(), qPrintable(row.id));
        }
    }

    // The turn clock ticks ten times a second; its ticks leave the rest of the table alone.
    void turnClockTicksOnlyTheClock()
    {
        UnoTableRig r(three);
        myTurn(r);
        UnoEngineTestAccess::beginTurn(r.e());
        QSignalSpy changed(r.model.get(), &UnoGameModel::changed);
        QSignalSpy ticks(r.model.get(), &UnoGameModel::clockChanged);
        r.clock.advance(100);
        QCOMPARE(ticks.count(), 1);
        QCOMPARE(changed.count(), 0);
        QVERIFY(r.model->ringProgress() < 1 && r.model->ringProgress() > 0.9);
        UnoEngineTestAccess::showBanner(r.e(), QStringLiteral("Temps écoulé"));
        QCOMPARE(changed.count(), 1);
        // My turn passes: the ring empties without waiting for a tick.
        UnoEngineTestAccess::setCurrent(r.e(), 1);
        UnoEngineTestAccess::synced(r.e());
        QVERIFY(ticks.count() >= 3);
        QCOMPARE(r.model->ringProgress(), 0.0);
    }

    void secondTapWhileFlyingIsIgnored()
    {
        UnoTableRig r(three);
        myTurn(r);
        r.model->throwCard("a");
        const auto first = r.model->throwId();
        UnoEngineTestAccess::setCurrent(r.e(), 0);
        UnoEngineTestAccess::setPhase(r.e(), UnoEngine::playing);
        r.model->throwCard("c");
        QCOMPARE(r.model->throwId(), first);
        QCOMPARE(r.top(), QStringLiteral("a"));
        QCOMPARE(r.place("c"), QStringLiteral("hand"));
    }

    void refusedCardShakesAndStays()
    {
        UnoTableRig r(three);
        myTurn(r);
        r.model->throwCard("b");
        QVERIFY(r.model->throwId().isEmpty());
        QCOMPARE(r.model->cardShakes("b"), 1);
        QCOMPARE(r.place("b"), QStringLiteral("hand"));
        QVERIFY(!r.e().banner()->isEmpty());
        r.model->throwCard("b");
        QCOMPARE(r.model->cardShakes("b"), 2);
    }

    void flightStartsFromTheCardInTheFan()
    {
        UnoTableRig r(three);
        myTurn(r);
        const auto frame = r.model->cards()->handFrame("a");
        QVERIFY(frame);
        const double tilt = r.model->cards()->handTilt("a");
        QCOMPARE(tilt, -7.5);
        r.model->throwCard("a");
        const auto start = r.model->flightPose(0);
        const auto expected = UnoFlight::start(*frame, tilt);
        QCOMPARE(start.value("x").toDouble(), expected.x());
        QCOMPARE(start.value("y").toDouble(), expected.y());
        QCOMPARE(start.value("angle").toDouble(), -7.5);
        QCOMPARE(start.value("scale").toDouble(), 74 / (74 * 1.06));
        const auto end = r.model->flightPose(1);
        QCOMPARE(end.value("x").toDouble(), 426.0);
        QCOMPARE(end.value("angle").toDouble(), double(UnoTilt::discard(coral("a", 3).seed(), true)));
        // The row in flight ends where the pile shows its top card.
        QCOMPARE(r.model->cards()->row("a")->rotation, end.value("angle").toDouble());
        r.clock.advance(230);
        QCOMPARE(r.model->flightProgress(), 0.5);
    }

    void onlineUnconfirmedPlayIsWithdrawn()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        onlineTurn(r);
        r.model->throwCard("h0");
        QCOMPARE(r.count("uno_play"), 1);
        QCOMPARE(r.place("h0"), QStringLiteral("flying"));
        r.clock.advance(1799);
        QVERIFY(!r.model->throwId().isEmpty());
        r.clock.advance(1);
        QVERIFY(r.model->throwId().isEmpty());
        QCOMPARE(r.place("h0"), QStringLiteral("hand"));
        QVERIFY(r.model->landingId().isEmpty());
    }

    // A move whose frame cannot go (the socket is down or opening) leaves the
    // table as it was: the card stays in the hand and shakes as a refused one
    // does, and the refusal is felt. The same tap goes once the socket takes
    // frames again.
    void aMoveThatCannotGoStaysOnTheTable_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("intent");
        QTest::newRow("card tap") << "card" << "uno_play";
        QTest::newRow("draw") << "draw" << "uno_draw";
    }
    void aMoveThatCannotGoStaysOnTheTable()
    {
        QFETCH(QString, move);
        QFETCH(QString, intent);
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"), {"bluff"});
        onlineTurn(r);
        const auto make = [&] {
            if (move == "card")
                r.model->throwCard("h0");
            else
                r.e().drawForMe();
        };
        r.driver.feedbacks.clear();
        r.driver.patterns.clear();
        const auto banner = r.e().banner();
        r.socketOpen = false;
        make();
        QCOMPARE(r.count(intent), 0);
        QCOMPARE(r.place("h0"), QStringLiteral("hand"));
        QVERIFY(r.model->throwId().isEmpty());
        QCOMPARE(r.model->cardShakes("h0"), move == "card" ? 1 : 0);
        QCOMPARE(r.e().banner(), banner);
        QVERIFY(r.driver.patterns.isEmpty());
        QCOMPARE(r.driver.feedbacks, QList<Feedback>{Feedback::notificationError});

        r.socketOpen = true;
        make();
        QCOMPARE(r.count(intent), 1);
        if (move == "card")
            QCOMPARE(r.place("h0"), QStringLiteral("flying"));
    }

    void onlineConfirmationDuringTheFlightLandsAtItsEnd()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        onlineTurn(r);
        r.model->throwCard("h0");
        r.clock.advance(100);
        r.feed(confirmed(2));
        const qint64 waited = until(r, [&] { return r.top() == QLatin1String("h0"); }, 350);
        QCOMPARE(r.top(), QStringLiteral("h0"));
        QVERIFY(r.model->landingId().isEmpty());
        r.clock.advance(460 - 100 - waited - 1);
        QVERIFY(r.model->landingId().isEmpty());
        r.clock.advance(1);
        QVERIFY(!r.model->landingId().isEmpty());
        QCOMPARE(r.driver.feedbacks.count(Feedback::impactRigid), 1);
    }

    void onlineConfirmationAfterTheFlightLandsAtOnce()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        onlineTurn(r);
        r.model->throwCard("h0");
        r.clock.advance(900);
        QVERIFY(!r.model->throwId().isEmpty());
        QVERIFY(r.model->landingId().isEmpty());
        r.feed(confirmed(2));
        until(r, [&] { return r.top() == QLatin1String("h0"); });
        QVERIFY(!r.model->landingId().isEmpty());
        QVERIFY(r.model->throwId().isEmpty());
    }

    void opponentCardPulsesLater()
    {
        UnoTableRig r(three);
        myTurn(r);
        QVERIFY(r.model->landingId().isEmpty());
        UnoEngineTestAccess::setCurrent(r.e(), 1);
        UnoEngineTestAccess::botPlay(r.e(), jade("x1", 1), 1);
        r.e().stop();
        QVERIFY(r.model->layers().contains("reactions"));
        r.clock.advance(449);
        QVERIFY(r.model->landingId().isEmpty());
        r.clock.advance(1);
        QVERIFY(!r.model->landingId().isEmpty());
        QVERIFY(!r.driver.feedbacks.contains(Feedback::impactRigid));
    }

    void twoLandingsKeepTheNewer()
    {
        UnoTableRig r(three);
        myTurn(r);
        UnoEngineTestAccess::botPlay(r.e(), coral("x9", 5), 1);
        r.e().stop();
        r.clock.advance(450);
        const auto first = r.model->landingId();
        QVERIFY(!first.isEmpty());
        UnoEngineTestAccess::botPlay(r.e(), coral("y9", 5), 2);
        r.e().stop();
        r.clock.advance(300);
        r.clock.advance(150); // the second pulse is 0.45 s after its card
        const auto second = r.model->landingId();
        QVERIFY(!second.isEmpty() && second != first);
        r.clock.advance(740 - 450); // the first landing's clearing step passes
        QCOMPARE(r.model->landingId(), second);
        r.clock.advance(450);
        QVERIFY(r.model->landingId().isEmpty());
    }

    void dealtCardsNeverPulse()
    {
        UnoTableRig r(three);
        r.model->appear();
        QCOMPARE(r.e().phase(), UnoEngine::dealing);
        until(r, [&] { return !r.e().discard().isEmpty(); }, 20000);
        QVERIFY(!r.e().discard().isEmpty());
        QVERIFY(r.model->landingId().isEmpty());
    }

    void recordOnceAndRematchRecordsAgain()
    {
        UnoTableRig r(three);
        r.model->appear();
        const int played = r.store->progress().played;
        UnoEngineTestAccess::endRound(r.e(), 0);
        until(r, [&] { return r.e().phase() == UnoEngine::roundOver; });
        r.e().continueAfterRound();
        until(r, [&] { return r.e().phase() == UnoEngine::matchOver; });
        QCOMPARE(r.e().phase(), UnoEngine::matchOver);
        QVERIFY(r.model->earned().has_value());
        QVERIFY(*r.model->earned() > 0);
        QCOMPARE(r.store->progress().played, played + 1);
        QVERIFY(r.model->layers().contains("matchOver"));
        QCOMPARE(r.model->matchOverTitle(), QStringLiteral("Victoire !"));
        // A further change into matchOver records nothing.
        UnoEngineTestAccess::setPhase(r.e(), UnoEngine::roundOver);
        emit r.e().phaseChanged();
        UnoEngineTestAccess::setPhase(r.e(), UnoEngine::matchOver);
        emit r.e().phaseChanged();
        QCOMPARE(r.store->progress().played, played + 1);

        r.model->rematch();
        QVERIFY(!r.model->earned());
        QCOMPARE(r.e().phase(), UnoEngine::dealing);
        QCOMPARE(r.quits, 0);
        UnoEngineTestAccess::setPhase(r.e(), UnoEngine::matchOver);
        emit r.e().phaseChanged();
        QCOMPARE(r.store->progress().played, played + 2);
    }

    void onlineEndWithoutXpStaysOpen()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        onlineTurn(r);
        UnoEngineTestAccess::setPhase(r.e(), UnoEngine::matchOver);
        emit r.e().phaseChanged();
        QVERIFY(!r.model->earned());
        QCOMPARE(r.model->rematchLabel(), QStringLiteral("Rejouer"));
        QVERIFY(r.model->rematchOffered());
    }

    void exitRunsOnce()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        onlineTurn(r);
        r.model->setConfirmQuit(true);
        r.model->exit();
        r.model->exit();
        r.model->rematch();
        QCOMPARE(r.count("uno_leave"), 1);
        QCOMPARE(r.turns, QList<bool>{false});
        QCOMPARE(r.quits, 1);
        QVERIFY(!r.model->confirmQuit());
    }

    void onlineRematchOpensMatchmakingAfterTheScreen()
    {
        auto r = std::make_unique<UnoTableRig>(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        onlineTurn(*r);
        QObject::connect(r->model.get(), &UnoGameModel::quit, [&] { r->model.reset(); });
        auto *store = r->store.get();
        QVERIFY(!store->sheet());
        UnoEngineTestAccess::setPhase(r->e(), UnoEngine::matchOver);
        r->model->rematch();
        QVERIFY(!r->model);
        r->clock.advance(499);
        QVERIFY(!store->sheet());
        r->clock.advance(1);
        QVERIFY(store->sheet());
        QCOMPARE(store->sheet()->kind, GamesSheet::Kind::matchmaking);
        QCOMPARE(store->sheet()->gameValue().id, QStringLiteral("unorush"));
    }

    void onlineAppearAndDisappear()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        r.feed(myTurnState(1));
        QCOMPARE(r.store->bufferedMatchFrames("m1"), 1);
        r.model->appear();
        QCOMPARE(r.locks, QList<bool>{true});
        QCOMPARE(r.store->bufferedMatchFrames("m1"), 0);
        // The buffered frame reached the engine before it asked for the state.
        QCOMPARE(r.count("match_sync"), 1);
        QVERIFY(r.buffersAtSync && *r.buffersAtSync + r.e().lastSeq() >= 1);
        r.clock.advance(10000);
        QVERIFY(r.e().isMyTurn());
        r.model->disappear();
        QCOMPARE(r.locks, (QList<bool>{true, false}));
        r.feed(myTurnState(2));
        QCOMPARE(r.store->bufferedMatchFrames("m1"), 1);
    }

    void frameAfterTheScreenIsGoneIsDropped()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        r.model->appear();
        r.model.reset();
        r.feed(myTurnState(1));
        r.clock.advance(3000);
    }

    void shakes()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        onlineTurn(r);
        r.feed(state(2, {{"current", 2}, {"events", QJsonArray{ev("reaction")}}}));
        const QJsonObject slap{{"kind", "reaction"}, {"id", "r1"}, {"from", 0}, {"to", 3}, {"reaction", "slap"}};
        r.feed(slap);
        r.clock.advance(0);
        QCOMPARE(r.e().reactions().size(), 1);
        const int target = r.e().reactions().first().toSeat();
        QCOMPARE(r.model->seatShakes(target), 0);
        r.clock.advance(449);
        QCOMPARE(r.model->seatShakes(target), 0);
        r.clock.advance(1);
        QCOMPARE(r.model->seatShakes(target), 1);
        // Both seats of a listed slap anchor at their slap points.
        const auto m = r.model->metrics();
        QCOMPARE(r.model->seatAnchor(target), m.slapPoint(target));
        QCOMPARE(r.model->seatAnchor(r.e().reactions().first().from), m.slapPoint(r.e().reactions().first().from));
        const QJsonObject emoji{{"kind", "reaction"}, {"id", "r2"}, {"from", 1}, {"to", 3}, {"reaction", "fire"}};
        r.feed(emoji);
        QJsonObject second = slap;
        second.insert("id", "r3");
        r.feed(second);
        r.clock.advance(450);
        QCOMPARE(r.model->seatShakes(target), 2);
    }

    void penaltyShakesItsSeat()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        onlineTurn(r);
        r.feed(state(2, {{"current", 2},
                         {"events", QJsonArray{ev("penalty", {{"seat", 3}, {"count", 2}, {"reason", "forgot"}})}}}));
        until(r, [&] { return r.e().penaltyFxState().has_value(); });
        QVERIFY(r.e().penaltyFxState());
        const int seat = r.e().penaltyFxState()->seat;
        QCOMPARE(seat, 1);
        QVERIFY(!r.model->layers().contains("penalty"));
        QCOMPARE(r.model->opponents().at(0).toMap().value("penalty").toInt(), 2);
        r.clock.advance(89);
        QCOMPARE(r.model->seatShakes(1), 0);
        r.clock.advance(10);
        QCOMPARE(r.model->seatShakes(1), 1);
    }

    void reactionLimit()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        onlineTurn(r);
        r.driver.feedbacks.clear();
        r.model->openPicker(1);
        QCOMPARE(r.driver.feedbacks, QList<Feedback>{Feedback::selection});
        QVERIFY(r.model->layers().contains("reactionPicker"));
        QCOMPARE(r.model->pickerName(), r.e().seats().at(1).id);
        r.model->sendReaction("slap");
        QCOMPARE(r.count("uno_react"), 1);
        QCOMPARE(r.model->pickerSeat(), -1);
        r.model->openPicker(2);
        r.clock.advance(1299);
        r.model->sendReaction("fire");
        QCOMPARE(r.count("uno_react"), 1);
        QCOMPARE(r.model->pickerSeat(), 2);
        r.clock.advance(1);
        r.model->sendReaction("fire");
        QCOMPARE(r.count("uno_react"), 2);
        QCOMPARE(r.driver.feedbacks,
                 (QList<Feedback>{Feedback::selection, Feedback::impactMedium, Feedback::selection, Feedback::impactLight}));
    }

    void offlineOpponentTapDoesNothing()
    {
        UnoTableRig r(three);
        myTurn(r);
        r.model->openPicker(1);
        QCOMPARE(r.model->pickerSeat(), -1);
        QVERIFY(r.driver.feedbacks.isEmpty());
    }

    void pickerOutsideTheSeatsShowsNothing()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"));
        onlineTurn(r);
        r.model->openPicker(9);
        QVERIFY(!r.model->layers().contains("reactionPicker"));
        QCOMPARE(r.model->pickerName(), QString());
    }

    void introOnceOnlineWithOriginals_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<bool>("shown");
        QTest::newRow("online bluff") << true << QStringList{"bluff"} << true;
        QTest::newRow("online classic") << true << QStringList{"stack"} << false;
        QTest::newRow("offline") << false << QStringList{"bluff"} << false;
    }

    void introOnceOnlineWithOriginals()
    {
        QFETCH(bool, online);
        QFETCH(QStringList, rules);
        QFETCH(bool, shown);
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, online ? std::optional(QStringLiteral("m1")) : std::nullopt,
                      rules);
        UnoEngineTestAccess::setPhase(r.e(), UnoEngine::playing);
        emit r.e().phaseChanged();
        r.clock.advance(999);
        QVERIFY(!r.model->showIntro());
        r.clock.advance(1);
        QCOMPARE(r.model->showIntro(), shown);
        QCOMPARE(r.model->layers().contains("intro"), shown);
        r.model->setShowSpecials(true);
        QVERIFY(!r.model->layers().contains("intro"));
        r.model->setShowSpecials(false);
        QCOMPARE(r.model->layers().contains("intro"), shown);
        r.clock.advance(7000);
        QVERIFY(!r.model->showIntro());
        UnoEngineTestAccess::setPhase(r.e(), UnoEngine::roundOver);
        emit r.e().phaseChanged();
        UnoEngineTestAccess::setPhase(r.e(), UnoEngine::playing);
        emit r.e().phaseChanged();
        r.clock.advance(2000);
        QVERIFY(!r.model->showIntro());
    }

    void layers_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("layers");
        QTest::newRow("my turn") << int(UnoEngine::playing) << 0 << QStringList{"reactions"};
        QTest::newRow("I choose a colour") << int(UnoEngine::choosingColor) << 0
                                           << QStringList{"reactions", "colorPicker"};
        QTest::newRow("an opponent chooses") << int(UnoEngine::choosingColor) << 1 << QStringList{"reactions"};
        QTest::newRow("round over") << int(UnoEngine::roundOver) << 0 << QStringList{"reactions", "roundOver"};
        QTest::newRow("match over") << int(UnoEngine::matchOver) << 0 << QStringList{"reactions", "matchOver"};
        QTest::newRow("heist phase without an offer") << int(UnoEngine::heist) << 0 << QStringList{"reactions"};
    }

    void layers()
    {
        QFETCH(int, phase);
        QFETCH(int, current);
        QFETCH(QStringList, layers);
        UnoTableRig r(three);
        myTurn(r);
        UnoEngineTestAccess::setPhase(r.e(), UnoEngine::Phase(phase));
        UnoEngineTestAccess::setCurrent(r.e(), current);
        QCOMPARE(r.model->layers(), layers);
    }

    void effectLayers()
    {
        UnoTableRig r(three);
        myTurn(r);
        UnoEngineTestAccess::showBanner(r.e(), "Ana passe son tour");
        r.model->setShowRules(true);
        QCOMPARE(r.model->layers(), (QStringList{"banner", "reactions", "rules"}));
        r.model->setShowRules(false);
        UnoEngineTestAccess::seats(r.e())[0].hand = {coral("z", 4)};
        UnoEngineTestAccess::checkLastCard(r.e(), 0);
        r.e().callLast();
        QVERIFY(r.model->layers().contains("one"));
        QCOMPARE(r.model->oneName(), QStringLiteral("Toi"));
    }

    void cardLayerFollowsTheCards()
    {
        UnoTableRig r(three);
        const QList<UnoCard> pile{coral("p1", 1), coral("p2", 2), coral("p3", 3), coral("p4", 4)};
        r.arrange({{coral("a", 3)}, {jade("x1", 1)}, {jade("y1", 1)}},
                  {coral("d1", 1), coral("d2", 2), coral("d3", 3), coral("d4", 4), coral("d5", 5)}, UnoColor::coral, pile);
        r.clock.advance(2000);
        const auto *cards = r.model->cards();
        // Top 3 of the draw pile, top 4 of the discard, my hand.
        QCOMPARE(cards->rowCount(), 3 + 4 + 1);
        QVERIFY(!cards->row("p1") && !cards->row("d1"));
        const auto m = r.model->metrics();
        QCOMPARE(cards->row("p4")->x, m.drawPileCentre().x() - 2.6);
        QCOMPARE(cards->row("d5")->rotation, double(UnoTilt::discard(coral("d5", 5).seed(), true)));
        QCOMPARE(cards->row("d4")->rotation, double(UnoTilt::discard(coral("d4", 4).seed(), false)));

        // An opponent draws: the card flies to that seat, then leaves.
        UnoEngineTestAccess::setFlyTarget(r.e(), 2);
        UnoEngineTestAccess::drawPile(r.e()).removeLast();
        UnoEngineTestAccess::seats(r.e())[2].hand.append(coral("p4", 4));
        UnoEngineTestAccess::synced(r.e());
        QCOMPARE(r.place("p4"), QStringLiteral("leaving"));
        QCOMPARE(cards->row("p4")->x, m.seatX(2));
        QCOMPARE(cards->row("p4")->y, 60.0);
        QCOMPARE(cards->row("p4")->opacity, 0.0);
        QCOMPARE(r.place("p1"), QStringLiteral("draw"));
        r.clock.advance(449);
        QVERIFY(cards->row("p4"));
        r.clock.advance(1);
        QVERIFY(!cards->row("p4"));

        // I draw: the same row glides into the fan.
        UnoEngineTestAccess::setFlyTarget(r.e(), 0);
        UnoEngineTestAccess::drawPile(r.e()).removeLast();
        UnoEngineTestAccess::seats(r.e())[0].hand.append(coral("p3", 3));
        UnoEngineTestAccess::synced(r.e());
        QCOMPARE(r.place("p3"), QStringLiteral("hand"));

        // An opponent plays: the card comes from that seat; the covered card fades.
        UnoEngineTestAccess::botPlay(r.e(), jade("x1", 1), 1);
        r.e().stop();
        const auto arrived = cards->row("x1");
        QVERIFY(arrived);
        QCOMPARE(arrived->enterDx, m.seatX(1) - 426);
        QCOMPARE(arrived->enterScale, 0.4);
        QCOMPARE(arrived->enterAngle, -24.0);
        QCOMPARE(r.place("d2"), QStringLiteral("leaving"));
        r.clock.advance(350);
        QVERIFY(!cards->row("d2"));
    }

    void firstCardOfARoundScalesIn()
    {
        UnoTableRig r(three);
        r.arrange({{coral("a", 3)}, {}, {}}, {coral("d1", 1)}, UnoColor::coral);
        const auto row = r.model->cards()->row("d1");
        QCOMPARE(row->enterScale, 0.6);
        QCOMPARE(row->enterOpacity, 0.0);
        QCOMPARE(row->enterDx, 0.0);
    }

    void dimmedAndLiftedOnlyOnMyTurn()
    {
        UnoTableRig r(three);
        myTurn(r);
        const auto *cards = r.model->cards();
        QVERIFY(cards->row("a")->playable && !cards->row("a")->dimmed);
        QVERIFY(!cards->row("b")->playable && cards->row("b")->dimmed);
        UnoEngineTestAccess::setCurrent(r.e(), 1);
        UnoEngineTestAccess::synced(r.e());
        QVERIFY(!cards->row("a")->playable && !cards->row("b")->dimmed);
    }

    void texts()
    {
        UnoTableRig r(three);
        myTurn(r);
        QCOMPARE(r.model->turnTitle(), QStringLiteral("À TOI"));
        QCOMPARE(r.model->myName(), QStringLiteral("À toi"));
        QCOMPARE(r.model->myScore(), QStringLiteral("0 pts"));
        QCOMPARE(r.model->colorName(), QStringLiteral("Corail"));
        QCOMPARE(r.model->quitMessage(), QStringLiteral("Ta progression dans cette partie sera perdue."));
        QCOMPARE(r.model->rematchLabel(), QStringLiteral("Revanche"));
        QCOMPARE(r.model->roundOverTitle(), QStringLiteral("MANCHE TERMINÉE"));
        QCOMPARE(r.model->nextRoundLabel(), QStringLiteral("Voir le résultat"));
        QCOMPARE(r.model->matchSummary(), QStringLiteral("0 manche gagnée · 0 pts"));
        const auto opponents = r.model->opponents();
        QCOMPARE(opponents.size(), 2);
        QCOMPARE(opponents.at(0).toMap().value("name").toString(), QStringLiteral("Ana"));
        QCOMPARE(opponents.at(0).toMap().value("count").toInt(), 2);
        QCOMPARE(opponents.at(0).toMap().value("active").toBool(), false);
    }

    void onlineRoomMatchOffersNoRematch()
    {
        UnoTableRig r(QStringList{"Ana", "Toi"}, QStringLiteral("m1"), {}, MatchConfig::Kind::room);
        QVERIFY(!r.model->rematchOffered());
        QCOMPARE(r.model->quitMessage(), QStringLiteral("Le serveur jouera à ta place jusqu'à la fin de la partie."));
        UnoTableRig offline(QStringList{"Ana", "Toi"}, std::nullopt, {}, MatchConfig::Kind::room);
        QVERIFY(offline.model->rematchOffered());
    }
};

UNO_TEST_SUITE(UnoGameModelTests)
#include "tst_gamemodel.moc"
