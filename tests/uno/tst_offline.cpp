/*
 * Runs an offline card match step by step and checks its rules, timing, banners and haptics. A
 * UnoTestTable builds the engine around a hand-moved clock and a recording haptics driver, so time
 * passes solely through `clock.advance` and results can be checked to the millisecond. Tests
 * either deal a real round with `start()`, or lay out hands, discard, colour and draw pile with
 * `arrange()` and then act through the public calls or through Access, which reaches engine
 * internals. Slots ending in `_data` supply the rows that the slot of the same name fetches. Seeds
 * fix the random draws, so bot decisions repeat from run to run.
 */
#include "UnoTestSuite.h"
#include "UnoTestTable.h"

#include "core/SettingKey.h"

#include <QSet>

using namespace velmorra;

namespace {
// The order matters: "Toi" is the local player and sits at seat 0, so Ana is seat 1, Bob seat 2
// and, with four players, Cleo seat 3. Seat numbers and French banners below rely on it.
const QStringList three{"Toi", "Ana", "Bob"};
const QStringList four{"Toi", "Ana", "Bob", "Cleo"};

// Keeps the hand's own order, so a comparison also catches cards that were moved. The seat must
// exist, because `at()` does not accept an index out of range.
QStringList handIds(const UnoEngine &e, int seat)
{
    QStringList ids;
    for (const auto &c : e.seats().at(seat).hand)
        ids << c.id;
    return ids;
}

// Ids are the prefix plus an index, so `many("a", 3, ...)` gives a0, a1 and a2. Use a different
// prefix for each group on one table to keep ids distinct. A count of 0 gives an empty list.
QList<UnoCard> many(const QString &prefix, int count, int value, UnoColor color)
{
    QList<UnoCard> out;
    for (int i = 0; i < count; ++i)
        out << num(prefix + QString::number(i), value, color);
    return out;
}

// A seed whose first uniform draw in [0, 1) meets `wanted`.
quint32 seedWhereFirstDraw(bool (*wanted)(double))
{
    // The search has no upper bound and ends at the first match, so `wanted` must accept a
    // reasonably wide part of [0, 1). The result is useful only if the engine seeds its generator
    // the same way and nothing draws from it before the decision under test.
    for (quint32 seed = 1;; ++seed) {
        QRandomGenerator g(seed);
        if (wanted(g.generateDouble()))
            return seed;
    }
}
} // namespace

// Qt Test runs the private slots as tests. Each test builds its own engine, clock and haptics
// driver, so no state passes between tests or data rows and their order does not matter.
class UnoOfflineTests : public QObject {
    Q_OBJECT
private slots:
    // The offset is the local player's index in the incoming list, and seats are that list rotated
    // to start there. For Ana, Toi, Bob the index is 1, giving Toi, Bob, Ana. A list without the
    // local player gets "Toi" put in front with offset 0, so even an empty list yields one seat.
    void seatsFromNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("seats");
        QTest::addColumn<int>("offset");
        QTest::newRow("rotated") << QStringList{"Ana", "Toi", "Bob"} << QStringList{"Toi", "Bob", "Ana"} << 1;
        QTest::newRow("inserted") << QStringList{"Ana", "Bob"} << QStringList{"Toi", "Ana", "Bob"} << 0;
        QTest::newRow("empty") << QStringList{} << QStringList{"Toi"} << 0;
        QTest::newRow("last") << QStringList{"Ana", "Bob", "Cleo", "Toi"} << QStringList{"Toi", "Ana", "Bob", "Cleo"} << 3;
    }

    void seatsFromNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, seats);
        QFETCH(int, offset);
        UnoTestTable t(names);
        QStringList ids;
        for (const auto &s : t.e().seats())
            ids << s.id;
        QCOMPARE(ids, seats);
        QCOMPARE(t.e().offset(), offset);
    }

    // The arguments after the names are match id, seed, rounds, seconds per turn and rules. Rounds
    // of 0 or -3 are raised to 1. Special rules survive only when a match id makes the table
    // online; without one the "bluff" rule is dropped.
    void constructionArguments()
    {
        UnoTestTable zero(three, std::nullopt, 1, 0);
        QCOMPARE(zero.e().rounds(), 1);
        UnoTestTable negative(three, std::nullopt, 1, -3, 15, {"bluff"});
        QCOMPARE(negative.e().rounds(), 1);
        QVERIFY(negative.e().rules().isEmpty());
        UnoTestTable online(three, QStringLiteral("m1"), 1, 2, 15, {"bluff"});
        QCOMPARE(online.e().rules(), QStringList{"bluff"});
    }

    // The `isOnline` flag decides the mode, not the presence of a match id: the first engine has
    // "m9" in its configuration and still plays offline, without the "heist" rule. Rounds and turn
    // time are taken over even offline. Toi is second in the player list, hence offset 1.
    void fromAMatchConfiguration()
    {
        TestClock clock;
        Defaults defaults;
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        MatchConfig config;
        config.players = {"Ana", "Toi"};
        config.settings.rounds = 2;
        config.settings.seconds = 12;
        config.settings.rules = {"heist"};
        config.matchID = QStringLiteral("m9");
        UnoEngine offline(config, clock, haptics);
        QVERIFY(!offline.isOnline());
        QCOMPARE(offline.rounds(), 2);
        QCOMPARE(offline.turnTime(), 12.0);
        QVERIFY(offline.rules().isEmpty());
        config.isOnline = true;
        UnoEngine online(config, clock, haptics);
        QCOMPARE(online.matchID(), std::optional(QStringLiteral("m9")));
        QCOMPARE(online.rules(), QStringList{"heist"});
        QCOMPARE(online.offset(), 1);
    }

    void dealPacesAndFillsTheTable()
    {
        UnoTestTable t(four);
        t.e().start();
        // A repeated start must change nothing. A second deal would disturb the 3730 ms schedule
        // or the card count, which has to add up to 4 * 7 in hands + 79 in the pile + 1 on the
        // discard = 108.
        t.e().start();
        t.clock.advance(3729);
        QCOMPARE(t.e().phase(), UnoEngine::dealing);
        t.clock.advance(1);
        QCOMPARE(t.e().phase(), UnoEngine::playing);
        for (const auto &seat : t.e().seats())
            QCOMPARE(seat.hand.size(), 7);
        QCOMPARE(t.e().drawPile().size(), 79);
        QCOMPARE(t.e().discard().size(), 1);
        // The starter card is a number, so it has a colour of its own. That makes the dereference
        // of its optional colour on the next line valid.
        QCOMPARE(t.e().discard().first().face.kind, UnoFace::number);
        QCOMPARE(t.e().color(), *t.e().discard().first().color);
        QCOMPARE(t.e().direction(), 1);
        QCOMPARE(t.e().current(), 0);
        // Comparing the hand with a sorted copy of itself proves that the local hand is already in
        // display order when play begins.
        QCOMPARE(t.e().seats().at(0).hand, UnoCard::sorted(t.e().seats().at(0).hand));
        QCOMPARE(t.e().handModel(0)->rowCount(), 7);
        QCOMPARE(t.e().drawPileModel()->rowCount(), 79);
        QCOMPARE(t.driver.feedbacks.count(Feedback::impactMedium), 1);
        QCOMPARE(t.driver.feedbacks.last(), Feedback::impactLight); // the local turn begins
    }

    // The starting seat is (round - 1) modulo the number of seats. With two seats, round 3 gives 2
    // % 2 = 0, so the start comes back to the local player.
    void laterRoundsStartFurtherRound_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("starters");
        QTest::newRow("four seats") << four << QList<int>{0, 1, 2};
        QTest::newRow("two seats") << QStringList{"Toi", "Ana"} << QList<int>{0, 1, 0};
    }

    void laterRoundsStartFurtherRound()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, starters);
        UnoTestTable t(names, std::nullopt, 3, 3);
        t.e().start();
        for (int round = 1; round <= 3; ++round) {
            t.clock.advance(3730);
            QCOMPARE(t.e().round(), round);
            QCOMPARE(t.e().phase(), UnoEngine::playing);
            QCOMPARE(t.e().current(), starters.at(round - 1));
            // No round is really played here. Stopping cancels the running turn, so neither the
            // turn clock nor a bot can act, and the forced phase lets `continueAfterRound` run.
            // That call deals the next round, or ends the match after round 3 of 3.
            t.e().stop();
            Access::setPhase(t.e(), UnoEngine::roundOver);
            t.e().continueAfterRound();
        }
        QCOMPARE(t.e().phase(), UnoEngine::matchOver);
    }

    // Stopping is final for `start()`: it does not resume a stopped round. A full minute then
    // passes without a card drawn or the turn time changing, although the turn would long have run
    // out on a live engine.
    void startAfterStopDoesNothing()
    {
        UnoTestTable t(three);
        t.e().start();
        t.clock.advance(3730);
        t.e().stop();
        const auto pile = t.e().drawPile();
        const auto remaining = t.e().turnRemaining();
        t.e().start();
        t.clock.advance(60000);
        QCOMPARE(t.e().phase(), UnoEngine::playing);
        QCOMPARE(t.e().drawPile(), pile);
        QCOMPARE(t.e().turnRemaining(), remaining);
    }

    // Without a match id the outgoing calls send nothing, and an incoming reaction message is
    // dropped instead of being added to the reactions on show.
    void offlineIgnoresOnlineOperations()
    {
        UnoTestTable t(three);
        t.e().leave();
        t.e().sendReaction("slap", 1);
        t.e().apply(R"({"type":"match","event":{"kind":"reaction","id":"r","from":1,"reaction":"slap"}})");
        QVERIFY(t.sent.isEmpty());
        QVERIFY(t.e().reactions().isEmpty());
    }

    void playableTest_data()
    {
        QTest::addColumn<UnoCard>("candidate");
        QTest::addColumn<UnoCard>("top");
        // Colours travel through the data tables as ints: 0 coral, 1 jade, 2 violet, 3 gold.
        // `pending` is the number of cards owed from draw cards not yet answered.
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("pending");
        QTest::addColumn<bool>("playable");
        const auto coral5 = num("t", 5, UnoColor::coral);
        QTest::newRow("+4 on anything") << card("c", {UnoFace::wildDrawFour}) << coral5 << 0 << 0 << true;
        QTest::newRow("wild on anything") << card("c", {UnoFace::wild}) << coral5 << 0 << 0 << true;
        // The colour in force is jade while the candidate is coral, so this card can only be
        // accepted for its number.
        QTest::newRow("same number") << num("c", 7, UnoColor::coral) << num("t", 7, UnoColor::jade) << 1 << 0 << true;
        QTest::newRow("same action") << card("c", {UnoFace::skip}, UnoColor::jade) << card("t", {UnoFace::skip}, UnoColor::coral) << 0 << 0 << true;
        QTest::newRow("other colour and number") << num("c", 3, UnoColor::jade) << coral5 << 0 << 0 << false;
        // On a wild the colour in force is the one chosen, not one printed on the card. With jade
        // (1) chosen, a jade 3 fits here, and a coral 3 is refused in the next row.
        QTest::newRow("chosen colour after wild") << num("c", 3, UnoColor::jade) << card("t", {UnoFace::wild}) << 1 << 0 << true;
        QTest::newRow("wild's colour is the chosen one") << num("c", 3, UnoColor::coral) << card("t", {UnoFace::wild}) << 1 << 0 << false;
        QTest::newRow("asked colour") << num("c", 2, UnoColor::coral) << coral5 << 0 << 0 << true;
        QTest::newRow("action on number") << card("c", {UnoFace::drawTwo}, UnoColor::jade) << coral5 << 0 << 0 << false;
        QTest::newRow("number on action") << num("c", 2, UnoColor::jade) << card("t", {UnoFace::drawTwo}, UnoColor::coral) << 0 << 0 << false;
        // A coral 5 fits the coral in force, so the refusal comes from the 2 pending cards alone.
        // While cards are owed, a draw card of either kind is accepted, and even a plain wild is
        // turned down.
        QTest::newRow("pending: number refused") << num("c", 5, UnoColor::coral) << card("t", {UnoFace::drawTwo}, UnoColor::coral) << 0 << 2 << false;
        QTest::newRow("pending: +2 of any colour") << card("c", {UnoFace::drawTwo}, UnoColor::gold) << card("t", {UnoFace::drawTwo}, UnoColor::coral) << 0 << 2 << true;
        QTest::newRow("pending: +4") << card("c", {UnoFace::wildDrawFour}) << card("t", {UnoFace::drawTwo}, UnoColor::coral) << 0 << 2 << true;
        QTest::newRow("pending: wild refused") << card("c", {UnoFace::wild}) << card("t", {UnoFace::drawTwo}, UnoColor::coral) << 0 << 2 << false;
    }

    void playableTest()
    {
        QFETCH(UnoCard, candidate);
        QFETCH(UnoCard, top);
        QFETCH(int, color);
        QFETCH(int, pending);
        QFETCH(bool, playable);
        UnoTestTable t(three);
        t.arrange({{candidate}}, {top}, UnoColor(color));
        Access::setPending(t.e(), pending);
        QCOMPARE(t.e().isPlayable(candidate, 0), playable);
        // With no top card to compare against, nothing is playable, not even the +4 that goes on
        // anything. The `color` and `pending` values set above must not be enough by themselves.
        Access::discard(t.e()).clear();
        QVERIFY(!t.e().isPlayable(candidate, 0));
    }

    // The hint names the colour in force and then the matching number or action of the top card.
    // After a wild or a +4 only the colour is named, since there is no second way to match that
    // can be asked for.
    void refusalBanner_data()
    {
        QTest::addColumn<UnoCard>("top");
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("banner");
        QTest::newRow("gold seven") << num("t", 7, UnoColor::gold) << 3 << "Joue du or ou un 7";
        QTest::newRow("after a wild") << card("t", {UnoFace::wild}) << 2 << "Joue du violet";
        QTest::newRow("after a +4") << card("t", {UnoFace::wildDrawFour}) << 1 << "Joue du jade";
        QTest::newRow("skip") << card("t", {UnoFace::skip}, UnoColor::coral) << 0 << "Joue du corail ou un Passe";
        QTest::newRow("reverse") << card("t", {UnoFace::reverse}, UnoColor::jade) << 1 << "Joue du jade ou un Inversion";
        QTest::newRow("draw two") << card("t", {UnoFace::drawTwo}, UnoColor::violet) << 2 << "Joue du violet ou un +2";
    }

    void refusalBanner()
    {
        QFETCH(UnoCard, top);
        QFETCH(int, color);
        QFETCH(QString, banner);
        UnoTestTable t(three);
        // The card must fail on both colour and face to be refused. Its colour is jade when coral
        // is asked and coral otherwise. A skip serves as the face, except on a top skip, where it
        // would match; there a number takes its place, 9 or, against a top 9, 8.
        const auto refused = card("r", {UnoFace::skip}, UnoColor(color == 0 ? 1 : 0));
        const auto refusedNumber = num("n", 9 - int(top.face.value == 9), UnoColor(color == 0 ? 1 : 0));
        const auto pick = top.face.kind == UnoFace::skip ? refusedNumber : refused;
        t.arrange({{pick, num("k", 1, UnoColor::gold)}}, {top}, UnoColor(color));
        t.e().playMine(pick);
        QCOMPARE(t.e().banner(), std::optional(banner));
        // Comparing the whole list, rather than looking for one entry, also proves that no other
        // feedback was given. The hand size of 2 below shows that the refused card stayed where it
        // was.
        QCOMPARE(t.driver.feedbacks, QList<Feedback>{Feedback::notificationError});
        QCOMPARE(t.e().seats().at(0).hand.size(), 2);
    }

    // The jade 3 would be refused on the local turn as well. With seat 1 to play, the attempt is
    // ignored before any hint or error feedback is produced.
    void refusalOutsideMyTurnIsSilent()
    {
        UnoTestTable t(three);
        const auto refused = num("r", 3, UnoColor::jade);
        t.arrange({{refused}}, {num("t", 5, UnoColor::coral)}, UnoColor::coral);
        Access::setCurrent(t.e(), 1);
        t.e().playMine(refused);
        QVERIFY(!t.e().banner());
        QVERIFY(t.driver.feedbacks.isEmpty());
    }

    // Both cards fit the coral in force. Once a card has been drawn this turn, the choice narrows
    // to that card or passing, so `a` is refused with a banner of its own instead of the usual
    // colour hint.
    void drawnCardIsTheOnlyPlayableOne()
    {
        UnoTestTable t(three);
        const auto a = num("a", 5, UnoColor::coral), drawn = num("d", 6, UnoColor::coral);
        t.arrange({{a, drawn}}, {num("t", 1, UnoColor::coral)}, UnoColor::coral);
        Access::setDrawnCard(t.e(), drawn);
        QVERIFY(!t.e().canPlayNow(a));
        QVERIFY(t.e().canPlayNow(drawn));
        t.e().playMine(a);
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Joue la carte piochée ou garde-la")));
    }

    // With three seats both actions lead from seat 0 to seat 2: a skip jumps over seat 1, a
    // reverse steps back from 0. Direction and banner tell them apart. With two seats a reverse
    // works as a skip, so the turn returns to seat 0, yet the direction still flips to -1.
    void skipAndReverse_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("banner");
        QTest::newRow("skip, three seats") << three << int(UnoFace::skip) << 2 << 1 << "Ana passe son tour";
        QTest::newRow("reverse, three seats") << three << int(UnoFace::reverse) << 2 << -1 << "Sens inversé";
        QTest::newRow("skip, two seats") << QStringList{"Toi", "Ana"} << int(UnoFace::skip) << 0 << 1 << "Ana passe son tour";
        QTest::newRow("reverse, two seats") << QStringList{"Toi", "Ana"} << int(UnoFace::reverse) << 0 << -1 << "Ana passe son tour";
    }

    void skipAndReverse()
    {
        QFETCH(QStringList, names);
        QFETCH(int, face);
        QFETCH(int, current);
        QFETCH(int, direction);
        QFETCH(QString, banner);
        UnoTestTable t(names);
        const auto played = card("p", {UnoFace::Kind(face)}, UnoColor::coral);
        // Two cards remain after the play, so neither the last-card call nor the end of the round
        // comes into it, and the tick can be the single haptic pattern.
        t.arrange({{played, num("k", 1, UnoColor::jade), num("k2", 2, UnoColor::jade)}, many("a", 3, 9, UnoColor::gold),
                   many("b", 3, 9, UnoColor::gold)},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral, many("p", 20, 8, UnoColor::violet));
        t.e().playMine(played);
        QCOMPARE(t.e().current(), current);
        QCOMPARE(t.e().direction(), direction);
        QCOMPARE(t.e().banner(), std::optional(banner));
        QCOMPARE(t.patterns(), QList<Haptics::Pattern>{Haptics::Pattern::tick});
        // `current()` moves as soon as the card is played, while `flyTarget()` keeps the old seat
        // until the next turn really begins.
        t.clock.advance(549);
        QCOMPARE(t.e().flyTarget(), 0);
        t.clock.advance(1);
        QCOMPARE(t.e().flyTarget(), current); // the next turn begins after 0.55 s
    }

    // Bob at seat 2 plays, the local player draws and loses the turn, and Ana at seat 1 is next.
    // Times from the play: first card at 30 ms, second at 140 ms, warning feedback by 250 ms,
    // Ana's turn at 690 ms.
    void drawTwoAgainstTheLocalPlayer()
    {
        UnoTestTable t(three);
        const auto plusTwo = card("p2", {UnoFace::drawTwo}, UnoColor::coral);
        // The draw pile holds exactly the two cards owed, x and y, so no reshuffle is involved in
        // the draw.
        t.arrange({many("m", 3, 9, UnoColor::gold), many("a", 3, 9, UnoColor::jade), {plusTwo, num("b1", 1, UnoColor::jade)}},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral, {num("x", 1, UnoColor::coral), num("y", 2, UnoColor::violet)});
        Access::setCurrent(t.e(), 2);
        Access::botPlay(t.e(), plusTwo, 2);
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Tu pioches 2")));
        QCOMPARE(t.e().current(), 1);
        // Cards fly to the victim's seat during the draw, even though `current()` has already
        // passed on to seat 1.
        QCOMPARE(t.e().flyTarget(), 0);
        t.clock.advance(29);
        QCOMPARE(t.e().seats().at(0).hand.size(), 3);
        t.clock.advance(1);
        QCOMPARE(t.e().seats().at(0).hand.size(), 4);
        t.clock.advance(110);
        QCOMPARE(t.e().seats().at(0).hand.size(), 5);
        QVERIFY(!t.driver.feedbacks.contains(Feedback::notificationWarning));
        t.clock.advance(110);
        QCOMPARE(t.driver.feedbacks.count(Feedback::notificationWarning), 1);
        QCOMPARE(t.e().seats().at(0).hand, UnoCard::sorted(t.e().seats().at(0).hand));
        // 250 ms have gone by at this point, so this brings the clock to 689 ms, one short of the
        // next turn.
        t.clock.advance(689 - 250);
        QCOMPARE(t.e().flyTarget(), 0);
        t.clock.advance(1);
        QCOMPARE(t.e().flyTarget(), 1);
    }

    // Going out on a +4 makes the next seat draw before the points are counted. Bob's hand goes
    // from one card to five, and the winner scores 7 from Toi, 3 from Bob and 4 * 5 for the new
    // cards, 30 in total. The clock is not advanced, so these draws must happen at once instead of
    // being paced like an ordinary +2.
    void lastCardWildDrawFourScoresTheVictimsNewCards()
    {
        UnoTestTable t(three);
        const auto plusFour = card("p4", {UnoFace::wildDrawFour});
        t.arrange({{num("m", 7, UnoColor::gold)}, {plusFour}, {num("b", 3, UnoColor::jade)}}, {num("t", 5, UnoColor::coral)},
                  UnoColor::coral, many("p", 4, 5, UnoColor::violet));
        Access::setCurrent(t.e(), 1);
        Access::botPlay(t.e(), plusFour, 1);
        QCOMPARE(t.e().phase(), UnoEngine::roundOver);
        QCOMPARE(t.e().seats().at(2).hand.size(), 5);
        QCOMPARE(t.e().roundWinner(), 1);
        QCOMPARE(t.e().roundPoints(), 7 + 3 + 4 * 5);
        QCOMPARE(t.e().seats().at(1).score, 30);
        QCOMPARE(t.e().seats().at(1).roundsWon, 1);
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Bob pioche 4")));
        QCOMPARE(t.patterns(), QList<Haptics::Pattern>{Haptics::Pattern::defeat});
    }

    // Points come from the cards the other seats still hold: a number counts its value, a skip 20
    // and a wild 50, so 7 + 20 + 50 = 77. The local player wins, hence the victory pattern, and
    // continuing from here ends the match.
    void roundScoring()
    {
        UnoTestTable t(three);
        t.arrange({{}, {num("a", 7, UnoColor::gold), card("s", {UnoFace::skip}, UnoColor::jade), card("w", {UnoFace::wild})}, {}},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral);
        Access::endRound(t.e(), 0);
        QCOMPARE(t.e().roundPoints(), 77);
        QCOMPARE(t.e().seats().at(0).score, 77);
        QCOMPARE(t.e().seats().at(0).roundsWon, 1);
        QCOMPARE(t.e().phase(), UnoEngine::roundOver);
        QCOMPARE(t.patterns(), QList<Haptics::Pattern>{Haptics::Pattern::victory});
        t.e().continueAfterRound();
        QCOMPARE(t.e().phase(), UnoEngine::matchOver);
    }

    // The restart comes after round 1 of 2, so it also shows that a match need not be over to be
    // replayed. Scores, rounds won and the round number start afresh. Three seats need fewer cards
    // than four, so play begins by 3135 ms rather than 3730 ms.
    void restartPlaysANewMatch()
    {
        UnoTestTable t(three, std::nullopt, 5, 2);
        t.arrange({{}, {num("a", 7, UnoColor::gold)}, {}}, {num("t", 5, UnoColor::coral)}, UnoColor::coral);
        Access::endRound(t.e(), 0);
        QCOMPARE(t.e().seats().at(0).score, 7);
        t.e().restart();
        QCOMPARE(t.e().seats().at(0).score, 0);
        QCOMPARE(t.e().seats().at(0).roundsWon, 0);
        QCOMPARE(t.e().round(), 1);
        QCOMPARE(t.e().phase(), UnoEngine::dealing);
        t.clock.advance(3135);
        QCOMPARE(t.e().phase(), UnoEngine::playing);
        QCOMPARE(t.e().seats().at(2).hand.size(), 7);
    }

    // The rematch deals under the initial colour, as the first match did,
    // until its own starter card is up.
    void restartDealsWithoutTheLastColour()
    {
        UnoTestTable t(three, std::nullopt, 5, 1);
        // Jade is the last colour on purpose: the initial colour is coral, so a value left over
        // from the finished match would show up at once.
        t.arrange({{}, {num("a", 7, UnoColor::jade)}, {}}, {num("t", 5, UnoColor::jade)}, UnoColor::jade);
        Access::endRound(t.e(), 0);
        t.e().continueAfterRound();
        QCOMPARE(t.e().phase(), UnoEngine::matchOver);
        t.e().restart();
        QCOMPARE(t.e().color(), UnoColor::coral);
        // With three seats the starter card lands 2585 ms after the restart. Until then the
        // discard is empty and the colour must remain coral; afterwards it follows the starter.
        t.clock.advance(2584);
        QVERIFY(t.e().discard().isEmpty());
        QCOMPARE(t.e().color(), UnoColor::coral);
        t.clock.advance(1);
        QCOMPARE(t.e().discard().size(), 1);
        QCOMPARE(t.e().color(), t.e().discard().last().color.value_or(UnoColor::coral));
    }

    // Seats rank by score, highest first, then by fewest points left in hand, then by seat order.
    // Ana and Cleo both have 80, so Cleo's 12 points in hand beat Ana's 15.
    void standings()
    {
        UnoTestTable t(four);
        // This is a reference to the engine's own seats, so the assignments below change the match
        // directly, without going through play.
        auto &seats = Access::seats(t.e());
        const int scores[] = {0, 80, 120, 80};
        const QList<QList<UnoCard>> hands{{card("w", {UnoFace::wild}), num("a", 0, UnoColor::gold)} /* 50 */,
                                          {num("b", 9, UnoColor::gold), num("c", 6, UnoColor::gold)} /* 15 */,
                                          {},
                                          {num("d", 9, UnoColor::gold), num("e", 3, UnoColor::gold)} /* 12 */};
        for (int i = 0; i < 4; ++i) {
            seats[i].score = scores[i];
            seats[i].hand = hands.at(i);
        }
        QStringList order;
        for (const auto &s : t.e().ranking())
            order << s.id;
        QCOMPARE(order, QStringList({"Bob", "Cleo", "Ana", "Toi"}));
        QCOMPARE(t.e().myRank(), 4);

        // With equal scores and 15 points in hand on both sides, seat order decides and Ana moves
        // ahead of Cleo.
        seats[3].hand = seats[1].hand;
        order.clear();
        for (const auto &s : t.e().ranking())
            order << s.id;
        QCOMPARE(order, QStringList({"Bob", "Ana", "Cleo", "Toi"}));

        // A server ranking takes the place of the local computation: Toi has the lowest score and
        // is still first.
        Access::setServerRanking(t.e(), QStringList{"Toi", "Ana"});
        QCOMPARE(t.e().myRank(), 1);
        // Left out of the server's standings: last, not first.
        Access::setServerRanking(t.e(), QStringList{"Ana", "Nobody", "Bob"});
        // The unknown id "Nobody" matches no seat and is dropped, so three names give two ranked
        // seats. Toi is missing from the list and gets the number of seats, 4, as rank.
        QCOMPARE(t.e().ranking().size(), 2);
        QCOMPARE(t.e().myRank(), 4);
        Access::setServerRanking(t.e(), QStringList{});
        QCOMPARE(t.e().myRank(), 4);
    }

    // An empty hand has nothing to play, so drawing is the one move left. In the second layout the
    // jade 5 matches the top card by number, which removes the need to draw and, with two cards in
    // hand, lets the player call early.
    void mustDrawAndCanCall()
    {
        UnoTestTable t(three);
        t.arrange({{}}, {num("t", 5, UnoColor::coral)}, UnoColor::coral);
        QVERIFY(t.e().mustDraw());
        t.arrange({{num("a", 5, UnoColor::jade), num("b", 1, UnoColor::jade)}}, {num("t", 5, UnoColor::coral)}, UnoColor::coral);
        QVERIFY(!t.e().mustDraw());
        QVERIFY(t.e().canCall());
        Access::seats(t.e())[0].saidLast = true;
        Access::seats(t.e())[0].hand.removeLast();
        QVERIFY(!t.e().canCall());
    }

    // The window stays open for 2200 ms after the second-to-last card is played. A call at 2199 ms
    // still counts and leaves one card; without a call the penalty makes it 1 + 2 = 3.
    void oneCallWindow_data()
    {
        QTest::addColumn<int>("callAt"); // -1: never
        QTest::addColumn<int>("handAfter");
        QTest::newRow("forgotten") << -1 << 3;
        QTest::newRow("called in time") << 1000 << 1;
        QTest::newRow("called at the last moment") << 2199 << 1;
    }

    void oneCallWindow()
    {
        QFETCH(int, callAt);
        QFETCH(int, handAfter);
        UnoTestTable t(three);
        const auto played = num("p", 5, UnoColor::coral);
        // The bots' gold 9s and the pile's violet 8s match neither coral nor 5. Bot turns that
        // start while the window is open therefore cannot play anything that changes the local
        // hand.
        t.arrange({{played, num("k", 6, UnoColor::jade)}, many("a", 3, 9, UnoColor::gold), many("b", 3, 9, UnoColor::gold)},
                  {num("t", 1, UnoColor::coral)}, UnoColor::coral, many("p", 30, 8, UnoColor::violet));
        t.e().playMine(played);
        QVERIFY(t.e().callWindow());
        QVERIFY(t.e().canCall());
        if (callAt >= 0) {
            t.clock.advance(callAt);
            t.e().callLast();
            QVERIFY(!t.e().callWindow());
            QVERIFY(t.e().seats().at(0).saidLast);
            QCOMPARE(t.e().oneFxState()->seat, 0);
            QVERIFY(t.patterns().contains(Haptics::Pattern::oneCall));
            // Brings the total to 2400 ms, beyond the 2200 ms limit. A window that was closed by
            // the call but still ran out would show as extra cards in the final hand size.
            t.clock.advance(2400 - callAt);
        } else {
            t.clock.advance(2199);
            QVERIFY(t.e().callWindow());
            t.clock.advance(1);
            QVERIFY(!t.e().callWindow());
            QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Pas annoncé ! Tu pioches 2")));
            QVERIFY(t.driver.feedbacks.contains(Feedback::notificationError));
            // Penalty cards arrive one after another, so the hand is measured 200 ms after the
            // window closes, when both are there.
            t.clock.advance(200);
        }
        QCOMPARE(t.e().seats().at(0).hand.size(), handAfter);
    }

    // Calling with two cards still in hand is allowed and carries over to the next play. No window
    // opens, and after 2400 ms, past the usual limit, no penalty has been added.
    void callBeforeTheSecondToLastCardPreventsTheWindow()
    {
        UnoTestTable t(three);
        const auto played = num("p", 5, UnoColor::coral);
        t.arrange({{played, num("k", 6, UnoColor::jade)}, many("a", 3, 9, UnoColor::gold), many("b", 3, 9, UnoColor::gold)},
                  {num("t", 1, UnoColor::coral)}, UnoColor::coral, many("p", 30, 8, UnoColor::violet));
        t.e().callLast();
        t.e().playMine(played);
        QVERIFY(!t.e().callWindow());
        t.clock.advance(2400);
        QCOMPARE(t.e().seats().at(0).hand.size(), 1);
    }

    // A bot down to one card announces it or forgets. A forgetting bot draws 2 whether or not
    // somebody catches it, so both rows end at 3 cards and differ only in the banner.
    void botLastCall_data()
    {
        QTest::addColumn<bool>("forgets");
        QTest::addColumn<int>("catchAt"); // -1: nobody catches
        QTest::addColumn<int>("handAfter");
        QTest::addColumn<QString>("banner");
        QTest::newRow("announces") << false << -1 << 1 << QString();
        QTest::newRow("forgets, not caught") << true << -1 << 3 << "Ana a oublié d'annoncer · +2";
        QTest::newRow("forgets, caught") << true << 500 << 3 << "Bien vu ! Ana pioche 2";
    }

    void botLastCall()
    {
        QFETCH(bool, forgets);
        QFETCH(int, catchAt);
        QFETCH(int, handAfter);
        QFETCH(QString, banner);
        // A bot announces when its draw is below 0.8 and forgets otherwise. The seed decides the
        // outcome only while `checkLastCard` makes the first draw from the engine's generator; an
        // earlier draw anywhere would shift the result.
        const quint32 seed = forgets ? seedWhereFirstDraw([](double d) { return d >= 0.8; })
                                     : seedWhereFirstDraw([](double d) { return d < 0.8; });
        UnoTestTable t(three, std::nullopt, seed);
        t.arrange({many("m", 3, 9, UnoColor::gold), {num("a", 2, UnoColor::jade)}, many("b", 3, 9, UnoColor::gold)},
                  {num("t", 1, UnoColor::coral)}, UnoColor::coral, many("p", 30, 8, UnoColor::violet));
        Access::checkLastCard(t.e(), 1);
        if (!forgets) {
            QVERIFY(t.e().seats().at(1).saidLast);
            QCOMPARE(t.e().oneFxState()->seat, 1);
            QCOMPARE(t.driver.feedbacks, QList<Feedback>{Feedback::impactLight});
            QVERIFY(!t.e().catchable());
        } else {
            QCOMPARE(t.e().catchable(), 1);
            if (catchAt >= 0) {
                t.clock.advance(catchAt);
                t.e().catchForgetter();
                QVERIFY(!t.e().catchable());
                // Checked right after the catch, because a banner lasts 1800 ms and would be gone
                // after the long advance below.
                QCOMPARE(t.e().banner(), std::optional(banner));
                QVERIFY(t.driver.feedbacks.contains(Feedback::notificationSuccess));
            }
        }
        // Goes past the moment at which an uncaught bot is penalised. In the caught row the total
        // is 3000 ms and the hand must still be 3, not 5: catching the bot cancels the later
        // penalty.
        t.clock.advance(2500);
        QVERIFY(!t.e().catchable());
        QCOMPARE(t.e().seats().at(1).hand.size(), handAfter);
        if (!banner.isEmpty() && catchAt < 0)
            QCOMPARE(t.e().banner(), std::optional(banner));
    }

    // The top card is a coral 9 and `nextCount` is the hand size of the seat after the bot. A
    // following seat with 2 cards makes the bot prefer skips and +4s; with 3 or more it keeps the
    // +4 back as long as something else fits.
    void botChoice_data()
    {
        QTest::addColumn<QList<UnoCard>>("hand");
        QTest::addColumn<int>("nextCount");
        QTest::addColumn<QString>("chosen");
        const auto jade9 = num("j9", 9, UnoColor::jade), coralSkip = card("cs", {UnoFace::skip}, UnoColor::coral);
        QTest::newRow("nine beats skip") << QList<UnoCard>{jade9, coralSkip} << 5 << "j9";
        QTest::newRow("skip against a short seat") << QList<UnoCard>{jade9, coralSkip} << 2 << "cs";
        QTest::newRow("+4 against a short seat") << QList<UnoCard>{card("w4", {UnoFace::wildDrawFour}), num("c1", 1, UnoColor::coral)} << 2 << "w4";
        QTest::newRow("coloured card before +4") << QList<UnoCard>{card("w4", {UnoFace::wildDrawFour}), num("c1", 1, UnoColor::coral)} << 3 << "c1";
        // The jade 1 matches neither coral nor 9, so the choice is really between the two wild
        // cards, and the +4 is saved.
        QTest::newRow("wild before +4") << QList<UnoCard>{card("w4", {UnoFace::wildDrawFour}), card("w", {UnoFace::wild}), num("j1", 1, UnoColor::jade)} << 3 << "w";
        // The id "j9" belongs to a coral 9 in this row. Four coral cards are playable, and the
        // highest number wins.
        QTest::newRow("colour bonus") << QList<UnoCard>{num("c2", 2, UnoColor::coral), num("j9", 9, UnoColor::coral), num("x", 4, UnoColor::coral), num("y", 5, UnoColor::coral)} << 5 << "j9";
        QTest::newRow("tie keeps hand order") << QList<UnoCard>{num("c5", 5, UnoColor::coral), num("d5", 5, UnoColor::coral)} << 5 << "c5";
        QTest::newRow("nothing playable") << QList<UnoCard>{num("j1", 1, UnoColor::jade)} << 5 << "";
    }

    void botChoice()
    {
        QFETCH(QList<UnoCard>, hand);
        QFETCH(int, nextCount);
        QFETCH(QString, chosen);
        UnoTestTable t(three);
        t.arrange({many("m", 3, 8, UnoColor::violet), hand, many("n", nextCount, 8, UnoColor::violet)},
                  {num("t", 9, UnoColor::coral)}, UnoColor::coral);
        // The choice is made without playing it. Seat 1 is the bot, so seat 2, holding `nextCount`
        // cards, is the next seat it looks at.
        const auto choice = Access::botChoice(t.e(), 1);
        QCOMPARE(choice ? choice->id : QString(), chosen);
    }

    // The colour held most often wins: two jade against one gold. The wild has no colour and does
    // not count.
    void bestColor()
    {
        UnoTestTable t(three);
        t.arrange({{}, {num("a", 1, UnoColor::jade), num("b", 2, UnoColor::jade), num("c", 3, UnoColor::gold), card("w", {UnoFace::wild})}},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral);
        QCOMPARE(Access::bestColor(t.e(), 1), UnoColor::jade);
    }

    // Once the wild has left the hand, the gold 1 is all that remains, so gold is chosen. The bot
    // names its colour within the same play, without a separate choosing step.
    void botWildChoosesAColour()
    {
        UnoTestTable t(three);
        const auto wild = card("w", {UnoFace::wild});
        t.arrange({many("m", 3, 8, UnoColor::violet), {wild, num("g", 1, UnoColor::gold)}, many("b", 3, 8, UnoColor::violet)},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral);
        Access::setCurrent(t.e(), 1);
        Access::botPlay(t.e(), wild, 1);
        QCOMPARE(t.e().color(), UnoColor::gold);
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Ana choisit Or")));
    }

    void botThinksThenDrawsThenPasses()
    {
        UnoTestTable t(three);
        t.arrange({many("m", 3, 8, UnoColor::violet), {num("a", 1, UnoColor::jade)}, many("b", 3, 8, UnoColor::violet)},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral, many("p", 5, 9, UnoColor::gold));
        // Set in advance so that the check below can see it cleared: drawing takes the bot back
        // above one card, so the earlier call no longer holds.
        Access::seats(t.e())[1].saidLast = true;
        Access::setCurrent(t.e(), 1);
        Access::beginTurn(t.e());
        // The bot does nothing before 900 ms of thinking, and by 1600 ms it has drawn. It keeps
        // the turn for a moment after the draw and passes within the following 600 ms.
        t.clock.advance(899);
        QCOMPARE(t.e().seats().at(1).hand.size(), 1);
        t.clock.advance(701);
        QCOMPARE(t.e().seats().at(1).hand.size(), 2);
        QVERIFY(!t.e().seats().at(1).saidLast);
        QCOMPARE(t.e().current(), 1);
        t.clock.advance(600);
        QCOMPARE(t.e().current(), 2); // passed: the drawn gold 9 does not fit
    }

    // Both of the bot's cards fit the top card, so it would certainly play if its turn went on.
    // Stopping 500 ms in, before the shortest thinking time, must cancel the move for good.
    void stopDuringBotThinkingStopsTheBot()
    {
        UnoTestTable t(three);
        t.arrange({many("m", 3, 8, UnoColor::violet), {num("a", 5, UnoColor::coral), num("a2", 5, UnoColor::coral)}},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral);
        Access::setCurrent(t.e(), 1);
        Access::beginTurn(t.e());
        t.clock.advance(500);
        t.e().stop();
        t.clock.advance(5000);
        QCOMPARE(t.e().seats().at(1).hand.size(), 2);
        QCOMPARE(t.e().discard().size(), 1);
    }

    // A turn of 2 seconds counts down in steps of 100 ms. Nothing is drawn at 1900 ms with 0.1 s
    // left; the step at 2000 ms draws one card, shows the banner and passes the turn.
    void turnClockRunsOutOnce()
    {
        UnoTestTable t(three, std::nullopt, 1, 1, 2);
        t.arrange({{num("a", 1, UnoColor::jade)}, many("b", 3, 8, UnoColor::violet), many("c", 3, 8, UnoColor::violet)},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral, {num("p", 5, UnoColor::jade)});
        Access::beginTurn(t.e());
        QCOMPARE(t.e().turnRemaining(), 2.0);
        t.clock.advance(100);
        QCOMPARE(t.e().turnRemaining(), 1.9);
        t.clock.advance(1800);
        // Tenths of a second have no exact binary form, so a small absolute tolerance is used
        // here. At the end of the turn the value has to be a true zero, since a fuzzy comparison
        // leaves no slack around 0.
        QVERIFY(qAbs(t.e().turnRemaining() - 0.1) < 1e-9);
        QCOMPARE(t.e().seats().at(0).hand.size(), 1);
        t.clock.advance(100);
        QCOMPARE(t.e().turnRemaining(), 0.0);
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Temps écoulé")));
        // Auto draw: the drawn jade 5 could be played, but the turn passes.
        QCOMPARE(t.e().seats().at(0).hand.size(), 2);
        QVERIFY(!t.e().drawnCard());
        QCOMPARE(t.e().current(), 1);
    }

    // A turn time of 0 does not mean unlimited time. The turn still begins and ends at the first
    // clock step, after 100 ms.
    void zeroTurnTimeTimesOutAtTheFirstTick()
    {
        UnoTestTable t(three, std::nullopt, 1, 1, 0);
        t.arrange({{num("a", 1, UnoColor::jade)}, many("b", 3, 8, UnoColor::violet)}, {num("t", 5, UnoColor::coral)},
                  UnoColor::coral, many("p", 3, 9, UnoColor::violet));
        Access::beginTurn(t.e());
        t.clock.advance(99);
        QCOMPARE(t.e().current(), 0);
        t.clock.advance(1);
        QCOMPARE(t.e().current(), 1);
    }

    // The drawn jade 5 matches the top card, so the turn stays with the player, who may play or
    // keep it. When time runs out the card is kept and the turn passes; the hand stays at 2
    // because no second card is drawn.
    void timeOutKeepsADrawnCard()
    {
        UnoTestTable t(three, std::nullopt, 1, 1, 1);
        t.arrange({{num("a", 1, UnoColor::jade)}, many("b", 3, 8, UnoColor::violet)}, {num("t", 5, UnoColor::coral)},
                  UnoColor::coral, {num("p", 5, UnoColor::jade)});
        Access::beginTurn(t.e());
        t.e().drawForMe();
        QCOMPARE(t.e().drawnCard()->id, QStringLiteral("p"));
        QCOMPARE(t.e().current(), 0);
        t.clock.advance(1000);
        QCOMPARE(t.e().seats().at(0).hand.size(), 2);
        QCOMPARE(t.e().current(), 1);
        QVERIFY(t.driver.feedbacks.contains(Feedback::selection));
    }

    // The turn clock goes on running while a colour is being picked. At the limit the engine picks
    // it from the rest of the hand, two violet against one gold, and the turn passes, so the match
    // cannot hang in the choosing phase.
    void timeOutWhileChoosingAColour()
    {
        UnoTestTable t(three, std::nullopt, 1, 1, 1);
        const auto wild = card("w", {UnoFace::wild});
        t.arrange({{wild, num("a", 1, UnoColor::violet), num("b", 2, UnoColor::violet), num("c", 2, UnoColor::gold)},
                   many("x", 3, 8, UnoColor::jade)},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral, many("p", 3, 9, UnoColor::jade));
        Access::beginTurn(t.e());
        t.e().playMine(wild);
        QCOMPARE(t.e().phase(), UnoEngine::choosingColor);
        t.clock.advance(1000);
        QCOMPARE(t.e().phase(), UnoEngine::playing);
        QCOMPARE(t.e().color(), UnoColor::violet);
        QCOMPARE(t.e().current(), 1);
    }

    void chooseColorResolvesTheWild()
    {
        UnoTestTable t(three);
        const auto plusFour = card("w4", {UnoFace::wildDrawFour});
        t.arrange({{plusFour, num("a", 1, UnoColor::violet)}, many("x", 3, 8, UnoColor::jade), many("y", 3, 8, UnoColor::jade)},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral, many("p", 10, 9, UnoColor::jade));
        t.e().playMine(plusFour);
        QCOMPARE(t.e().phase(), UnoEngine::choosingColor);
        // Index 1 is jade. The +4 takes effect only now: until the colour is known, Ana has drawn
        // nothing and the turn has not moved.
        t.e().chooseColor(1);
        QCOMPARE(t.e().color(), UnoColor::jade);
        QCOMPARE(t.e().current(), 2); // Ana draws 4 and loses her turn
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Ana pioche 4")));
        // Covers the first card at 30 ms and the three after it at 110 ms intervals, with one
        // interval to spare. Ana goes from 3 to 7 cards.
        t.clock.advance(30 + 4 * 110);
        QCOMPARE(t.e().seats().at(1).hand.size(), 7);
    }

    // The draw pile is empty, so drawing recycles the discard except for its top card: 9 violet
    // cards and the wild make 10. One of them goes to the hand, leaving 9 in the pile + 2 in the
    // hand = 11, which is 10 recycled cards and the one held before.
    void reshuffleKeepsTheTopCard()
    {
        UnoTestTable t(three);
        QList<UnoCard> discard = many("d", 9, 8, UnoColor::violet);
        discard << card("dw", {UnoFace::wild});
        discard << num("top", 5, UnoColor::coral);
        t.arrange({{num("a", 1, UnoColor::jade)}}, discard, UnoColor::coral);
        Access::beginTurn(t.e());
        t.e().drawForMe();
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("La pioche est remélangée")));
        QCOMPARE(t.e().discard().size(), 1);
        QCOMPARE(t.e().discard().first().id, QStringLiteral("top"));
        QCOMPARE(t.e().drawPile().size() + t.e().seats().at(0).hand.size(), 10 + 1);
        // The drawn card is included because the recycled wild may be the one that went to the
        // hand. A wild goes back without a colour, so whoever plays it next chooses freshly.
        for (const auto &c : t.e().drawPile() + t.e().seats().at(0).hand) {
            if (c.face.isWild())
                QVERIFY(!c.color);
        }
    }

    void aNewerBannerKeepsItsFullTime()
    {
        UnoTestTable t(three);
        Access::showBanner(t.e(), "un");
        t.clock.advance(1000);
        Access::showBanner(t.e(), "deux");
        // A banner lasts 1800 ms. The first would expire at 1800 ms, but "deux" was shown at 1000
        // ms and must stay until 2800 ms, so the older timer may not clear it when it falls due.
        t.clock.advance(1799);
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("deux")));
        t.clock.advance(1);
        QVERIFY(!t.e().banner());
        // A banner showing when the engine stops stays.
        Access::showBanner(t.e(), "trois");
        t.e().stop();
        t.clock.advance(5000);
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("trois")));
    }

    // The seed makes the bot announce its last card, which normally gives a light impact. With the
    // setting off the visual effect still appears and the driver receives nothing. The setting
    // changes after the table is built, so it has to be read when feedback is given.
    void hapticsSwitchedOff()
    {
        const quint32 seed = seedWhereFirstDraw([](double d) { return d < 0.8; });
        UnoTestTable t(three, std::nullopt, seed);
        t.defaults.setValue(SettingKey::haptics, false);
        t.arrange({many("m", 3, 9, UnoColor::gold), {num("a", 2, UnoColor::jade)}}, {num("t", 1, UnoColor::coral)},
                  UnoColor::coral);
        Access::checkLastCard(t.e(), 1);
        QCOMPARE(t.e().oneFxState()->seat, 1);
        QVERIFY(t.driver.feedbacks.isEmpty());
        QVERIFY(t.driver.patterns.isEmpty());
    }

    // The card handed in may be an element of the very hand it leaves.
    void playingACardOfTheHandByReference()
    {
        UnoTestTable t(three);
        t.arrange({{num("a", 5, UnoColor::coral), num("b", 6, UnoColor::coral), num("c", 7, UnoColor::coral)},
                   many("x", 3, 8, UnoColor::violet)},
                  {num("t", 5, UnoColor::jade)}, UnoColor::coral, many("p", 5, 9, UnoColor::jade));
        // The argument refers to the first element of the hand that this call shortens. If the
        // card were read again after its removal, the reference would point to another card or to
        // released memory, and "b" could land on the discard in place of "a".
        t.e().playMine(t.e().seats().at(0).hand.first());
        QCOMPARE(t.e().discard().last().id, QStringLiteral("a"));
        QCOMPARE(handIds(t.e(), 0), QStringList({"b", "c"}));
        // Stopping cancels the wait for Ana's turn. Turn and drawn card are then put back by hand
        // so that seat 0 can play a second time, now looking its card up by id.
        t.e().stop();
        Access::setCurrent(t.e(), 0);
        Access::setDrawnCard(t.e(), std::nullopt);
        t.e().playMineById("b");
        QCOMPARE(t.e().discard().last().id, QStringLiteral("b"));
        QCOMPARE(handIds(t.e(), 0), QStringList({"c"}));
    }

    // Two waits overlap here: the 350 ms one before the local turn and the 550 ms one started by
    // the early play. The second must replace the first. If both fired, seat 1's turn would begin
    // at 350 ms, 200 ms too soon, and then a second time.
    void earlyPlayDuringTheWaitBeginsTheNextTurnOnce()
    {
        UnoTestTable t(three);
        const auto first = num("f", 5, UnoColor::coral);
        t.arrange({{first, num("g", 6, UnoColor::coral), num("h", 7, UnoColor::coral)},
                   many("a", 3, 8, UnoColor::violet), many("b", 3, 8, UnoColor::violet)},
                  {num("t", 5, UnoColor::coral)}, UnoColor::coral, many("p", 20, 9, UnoColor::jade));
        Access::setCurrent(t.e(), 2);
        Access::setFlyTarget(t.e(), 2);
        Access::passTurn(t.e(), 0.35); // the local turn is 0.35 s away
        QCOMPARE(t.e().current(), 0);
        t.e().playMine(first); // played before that wait is over
        QCOMPARE(t.e().current(), 1);
        t.clock.advance(549);
        // The earlier wait never begins a turn of its own.
        QCOMPARE(t.e().flyTarget(), 2);
        // A light impact marks the start of the local turn. Its absence shows that the turn which
        // was already played is not begun afterwards.
        QCOMPARE(t.driver.feedbacks.count(Feedback::impactLight), 0);
        t.clock.advance(1);
        QCOMPARE(t.e().flyTarget(), 1);
    }
};

// The include below brings in the meta-object code that Qt generates for a Q_OBJECT class declared
// in a .cpp file. It has to follow the class definition, and without it the slots could not be
// found or linked.
UNO_TEST_SUITE(UnoOfflineTests)
#include "tst_offline.moc"
