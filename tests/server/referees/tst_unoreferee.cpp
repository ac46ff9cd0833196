/*
 * Drives a UnoReferee with intents and a hand-moved clock, and judges it by its return values and
 * by the frames the rig records for each person. A test usually deals, overwrites hands and the
 * discard through UnoRefereeTestAccess, sends intents, moves the clock to an exact millisecond and
 * reads the last snapshot. The order matters: cards are arranged after the deal, and an
 * arrangement shows in a snapshot only once the referee sends a new one. Each test builds its own
 * rig, so no state passes from one to the next.
 */
#include "UnoRefereeRig.h"

#include "uno/UnoOriginals.h"
#include "uno/UnoPlay.h"
#include "uno/UnoReactionItems.h"

#include <QTest>

using namespace velmorra;
using namespace velmorra::server;
using namespace velmorra::unotest;

namespace velmorra::server {
// Arranges hands and the table to reach a case.
struct UnoRefereeTestAccess {
    // The reference is live: assigning to it replaces the referee's own hand at once, and no
    // snapshot goes out for it. Seats count from 0.
    static QList<UnoCard> &hand(UnoReferee &r, int seat) { return r.m_seats[seat].hand; }
    // The end of the list is the top of the pile, so a card appended here is the next one drawn.
    static void pileTop(UnoReferee &r, const UnoCard &card) { r.m_drawPile.append(card); }
    // The colour in force is kept apart from the discard pile, so both have to be set together or
    // the card shown and the colour to follow would disagree. A card without a colour falls back
    // to coral.
    static void top(UnoReferee &r, const UnoCard &card)
    {
        r.m_discard.append(card);
        r.m_color = card.color.value_or(UnoColor::coral);
    }
};
} // namespace velmorra::server

namespace {

using Access = UnoRefereeTestAccess;

// A wild card is built with std::nullopt as its colour; it gets one in play, through the colour
// choice.
UnoCard card(const QString &id, UnoFace face, std::optional<UnoColor> color)
{
    return {id, face, color};
}

UnoCard number(const QString &id, int n, UnoColor color)
{
    return card(id, UnoFace::numbered(n), color);
}

// Ana (seat 0) holds the turn with a coral 5 on the discard pile and the
// given hand.
void anaToPlay(Rig &rig, const QList<UnoCard> &hand)
{
    // The deal comes first because it fills the hands and puts down a starter; the lines below
    // then cover that starter and replace Ana's seven cards.
    rig.dealt();
    Access::top(rig.referee, number("top", 5, UnoColor::coral));
    Access::hand(rig.referee, 0) = hand;
    // A failed QCOMPARE normally returns from this helper alone, so the calling test would carry
    // on, already marked as failed.
    QCOMPARE(rig.last(ana).current, 0);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. Bob is seat 1 and the two bots are
// seats 2 and 3 throughout.
class UnoRefereeTests : public QObject {
    Q_OBJECT
private slots:
    // The deal waits for the app's launch countdown; each person sees their
    // own seven cards, the seats in the start's order and a number starter.
    void theFirstDealComesAfterTheLaunchCountdown()
    {
        Rig rig(twoHumansTwoBots());
        rig.referee.start();
        // One millisecond short of the delay nothing may have been sent; the next millisecond
        // brings the deal. Other time limits below are tested on both sides of the edge in the
        // same way.
        rig.clock.advance(UnoReferee::LaunchDelayMs - 1);
        QVERIFY(rig.sent.isEmpty());
        rig.clock.advance(1);
        const auto deal = rig.last(ana);
        QCOMPARE(deal.seq, 1);
        QVERIFY(deal.hasEvent("deal"));
        QCOMPARE(deal.hand.size(), UnoPlay::handSize);
        QCOMPARE(deal.seats.size(), 4);
        // People come before bots in the seat order, so the first bot is seat 2.
        QCOMPARE(deal.seats.at(2).userId, QStringLiteral("bot-1"));
        QCOMPARE(deal.discard.size(), 1);
        QCOMPARE(deal.discard.first().face.kind, UnoFace::number);
        // Four hands of seven and the starter leave 108 - 28 - 1 = 79 cards in the pile.
        QCOMPARE(deal.drawCount, 108 - 4 * 7 - 1);
        // Bots sit at the table but are sent no frames.
        for (const auto &[userId, frame] : rig.sent)
            QVERIFY(userId == ana || userId == bob);

        rig.clock.advance(UnoReferee::DealMs);
        const auto first = rig.last(bob);
        QCOMPARE(first.phase, QStringLiteral("playing"));
        QCOMPARE(first.current, 0);
        QCOMPARE(first.turnLeft, 20.0);
        // Events belong to the snapshot that announces them: "deal" came with the previous one and
        // is not repeated when play opens.
        QVERIFY(first.events.isEmpty());
    }

    // Two people and two bots play a match of two rounds through intents to
    // its end; no snapshot ever shows a person a card held by someone else.
    void aWholeMatchThroughIntents()
    {
        // Two rounds, with 20 seconds for a turn.
        Rig rig(twoHumansTwoBots(), 2, 20);
        rig.referee.start();
        Players players(rig, 7);
        QVERIFY(players.playToTheEnd());

        const auto last = rig.last(ana);
        QCOMPARE(last.phase, QStringLiteral("matchOver"));
        QCOMPARE(last.round, 2);
        QVERIFY(last.ranking);
        QCOMPARE(last.ranking->size(), 4);
        QCOMPARE(last.xp, rig.xpOf(ana));
        QCOMPARE(rig.last(bob).xp, rig.xpOf(bob));
        // The result is credited once for the match, not once per round.
        QCOMPARE(rig.credited.size(), 1);
        int roundsWon = 0;
        for (const auto &seat : last.seats)
            roundsWon += int(seat.roundsWon);
        // Each round adds one win to one seat, so the wins of all four seats add up to the two
        // rounds played.
        QCOMPARE(roundsWon, 2);
        // Without these two checks the test could pass with nobody having moved or no snapshot
        // having been inspected.
        QVERIFY(players.moves > 0);
        QVERIFY(players.checked > 0);
    }

    // Silence on one's turn: the server times the turn out, draws for the
    // person and passes; a pending drawn card is kept; a colour is chosen.
    void theTurnClockPlaysForThePerson_data()
    {
        QTest::addColumn<QList<UnoCard>>("hand");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cardsAfter");
        QTest::addColumn<QString>("phaseAfter");

        // Neither card fits the coral 5 on the discard pile, by colour or by number, so the person
        // has no play from this hand.
        const QList<UnoCard> nothingToPlay{number("a", 1, UnoColor::jade), number("b", 2, UnoColor::jade)};
        QTest::newRow("draws and passes") << nothingToPlay << "" << 3 << "playing";
        // The card is drawn before the silence starts: 2 + 1 = 3, and the timeout must not draw a
        // second one.
        QTest::newRow("keeps the drawn card") << nothingToPlay << "draw" << 3 << "playing";
        // Playing the wild takes the hand from 3 to 2; the timeout only has the colour left to
        // settle and adds no card.
        QTest::newRow("chooses a colour")
            << QList<UnoCard>{card("w", {UnoFace::wild}, std::nullopt), number("a", 1, UnoColor::jade),
                              number("b", 2, UnoColor::jade)}
            << "wild" << 2 << "playing";
    }
    void theTurnClockPlaysForThePerson()
    {
        QFETCH(QList<UnoCard>, hand);
        QFETCH(QString, before);
        QFETCH(int, cardsAfter);
        QFETCH(QString, phaseAfter);

        Rig rig(twoHumansTwoBots(), 1, 20);
        anaToPlay(rig, hand);
        if (before == "draw") {
            // A playable card on top of the pile, so that it stays pending.
            Access::pileTop(rig.referee, number("p", 9, UnoColor::coral));
            // A coral 9 fits the coral 5, so the draw does not end the turn: the card stays
            // pending in "drawn" until it is played or kept.
            QVERIFY(rig.referee.draw(ana));
            QCOMPARE(rig.last(ana).drawn, QStringLiteral("p"));
        } else if (before == "wild") {
            QVERIFY(rig.referee.play(ana, "w"));
            QCOMPARE(rig.last(ana).phase, QStringLiteral("choosingColor"));
        }
        // The clock has not moved since the turn began, so the full 20 seconds are still to run
        // whatever Ana has just done. An unchanged number at 19,999 ms proves that no snapshot
        // went out early.
        const qint64 seq = rig.last(ana).seq;
        rig.clock.advance(20000 - 1);
        QCOMPARE(rig.last(ana).seq, seq);
        rig.clock.advance(1);
        const auto out = rig.last(ana);
        QVERIFY(out.hasEvent("timeout"));
        QCOMPARE(out.phase, phaseAfter);
        QVERIFY(out.current != 0);
        QCOMPARE(out.hand.size(), cardsAfter);
        // Whichever way the turn ended, no drawn card may stay pending once it has passed on.
        QVERIFY(!out.drawn);
    }

    // Intents the referee refuses change nothing and send nothing.
    void refusedIntents_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("intent");
        QTest::addColumn<QString>("cardId");

        // Rows are built to be wrong for one reason where possible: Bob's violet 5 would fit the
        // coral 5, so only the turn stands against him here.
        QTest::newRow("out of turn") << bob << "play" << "b1";
        QTest::newRow("a card not in the hand") << ana << "play" << "b1";
        // A gold 7 shares neither colour nor number with the coral 5.
        QTest::newRow("a card that does not fit") << ana << "play" << "a2";
        // The card named in this row and the next is one Ana could play, so it is the sender that
        // gets the intent refused.
        QTest::newRow("someone not in the match") << QStringLiteral("99") << "play" << "a1";
        QTest::newRow("a bot's id") << QStringLiteral("bot-1") << "play" << "a1";
        QTest::newRow("a draw out of turn") << bob << "draw" << "";
        QTest::newRow("keep without a drawn card") << ana << "keep" << "";
        QTest::newRow("a colour outside its phase") << ana << "color" << "";
        // Bob does hold a single card, but it was put in his hand directly, not reached by
        // playing, so no call window was opened.
        QTest::newRow("catch with no window open") << bob << "catch" << "";
        QTest::newRow("call with three cards") << ana << "call" << "";
        QTest::newRow("heist with the rule off") << ana << "heist" << "";
        QTest::newRow("accuse with no window") << bob << "accuse" << "";
    }
    void refusedIntents()
    {
        QFETCH(QString, who);
        QFETCH(QString, intent);
        QFETCH(QString, cardId);

        Rig rig(twoHumansTwoBots());
        anaToPlay(rig, {number("a1", 5, UnoColor::jade), number("a2", 7, UnoColor::gold),
                        number("a3", 1, UnoColor::gold)});
        // Set after anaToPlay, whose deal would otherwise overwrite it.
        Access::hand(rig.referee, 1) = {number("b1", 5, UnoColor::violet)};
        const auto sent = rig.sent.size();
        // Starts as true so that a row whose intent matches no branch below fails instead of
        // passing as a refusal.
        bool accepted = true;
        if (intent == "play")
            accepted = rig.referee.play(who, cardId);
        else if (intent == "draw")
            accepted = rig.referee.draw(who);
        else if (intent == "keep")
            accepted = rig.referee.keep(who);
        else if (intent == "color")
            accepted = rig.referee.chooseColor(who, 1);
        else if (intent == "catch")
            accepted = rig.referee.catchForgetter(who);
        else if (intent == "call")
            accepted = rig.referee.callLast(who);
        else if (intent == "heist")
            accepted = rig.referee.heist(who, 1);
        else if (intent == "accuse")
            accepted = rig.referee.accuse(who);
        QVERIFY(!accepted);
        QCOMPARE(rig.sent.size(), sent);
        // A refusal sends nothing, so the last snapshot still shows the dealt hands. The sync
        // brings one with the arranged cards, in which Ana has 3 and Bob has 1.
        rig.referee.sync(ana);
        const auto after = rig.last(ana);
        QCOMPARE(after.hand.size(), 3);
        QCOMPARE(after.current, 0);
        QCOMPARE(after.phase, QStringLiteral("playing"));
        QCOMPARE(after.seats.at(1).count, 1);
    }

    // A bluff window follows every draw under "bluff": a right accusation
    // shows the card the player could have played and gives them 4; a
    // wrong one gives the accuser 4; the window closes after 5 s.
    void aBluffAccusation_data()
    {
        QTest::addColumn<bool>("couldPlay");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("anaCards");
        QTest::addColumn<int>("bobCards");

        // Ana starts with 2 cards and draws 1, hence 3 before any penalty. An accusation that is
        // right takes her to 3 + 4 = 7 and leaves Bob at 1.
        QTest::newRow("right") << true << qint64(0) << true << 3 + 4 << 1 + 0;
        // 4999 ms is the last millisecond at which the window is still open.
        QTest::newRow("wrong") << false << qint64(4999) << true << 3 << 1 + 4;
        // At exactly the window's length the accusation is already refused, and nobody draws.
        QTest::newRow("too late") << true << qint64(UnoOriginals::answerWindowMs) << false << 3 << 1;
    }
    void aBluffAccusation()
    {
        QFETCH(bool, couldPlay);
        QFETCH(qint64, after);
        QFETCH(bool, accepted);
        QFETCH(int, anaCards);
        QFETCH(int, bobCards);

        Rig rig(twoHumansTwoBots(), 1, 20, {QStringLiteral("bluff")});
        // A jade 5 fits the coral 5 by number, while a jade 1 does not fit at all. The gold 7
        // never fits, so the first card alone decides whether Ana could have played.
        anaToPlay(rig, {number("a1", couldPlay ? 5 : 1, UnoColor::jade), number("a2", 7, UnoColor::gold)});
        Access::hand(rig.referee, 1) = {number("b1", 2, UnoColor::violet)};
        // Nothing playable comes off the pile: the turn passes at once.
        QVERIFY(rig.referee.draw(ana));
        auto drawn = rig.last(bob);
        QVERIFY(drawn.bluff);
        QCOMPARE(drawn.bluff->seat, 0);
        QCOMPARE(drawn.bluff->left, 5.0);
        // When the drawn card can be played the turn stays with Ana. Keeping it passes the turn,
        // so she holds 3 cards either way and the counts in the table hold.
        if (drawn.current == 0)
            QVERIFY(rig.referee.keep(ana));
        // It is now Bob's turn, and he has 20 seconds for it, so no timeout or bot move can change
        // the counts during these 5 seconds at most.
        rig.clock.advance(after);
        QCOMPARE(rig.referee.accuse(bob), accepted);
        // A second accusation fails in every row: the first one used up the window, or time had
        // already closed it.
        QCOMPARE(rig.referee.accuse(bob), false);
        const auto out = rig.last(bob);
        QCOMPARE(int(out.seats.at(0).count), anaCards);
        QCOMPARE(int(out.seats.at(1).count), bobCards);
        if (accepted) {
            const auto *accuse = out.lastEvent("accuse");
            QVERIFY(accuse);
            QCOMPARE(accuse->right, couldPlay);
            QCOMPARE(accuse->by, 1);
            // The proof card is sent only when the accusation is right; a wrong one reveals
            // nothing of Ana's hand.
            QCOMPARE(accuse->proof.has_value(), couldPlay);
            const auto *penalty = out.lastEvent("penalty");
            QCOMPARE(penalty->reason, QStringLiteral("bluff"));
            QCOMPARE(penalty->count, 4);
            QVERIFY(!out.bluff);
        }
    }

    // A heist on one's turn: the target has 5 s to answer; accepted, the
    // hands swap; refused or unanswered, both draw 2. The turn is spent and
    // the move is used up (once by default).
    void aHeist_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<bool>("timedOut");

        QTest::newRow("accepted") << "yes" << true << false;
        QTest::newRow("refused") << "no" << false << false;
        QTest::newRow("unanswered") << "" << false << true;
    }
    void aHeist()
    {
        QFETCH(QString, answer);
        QFETCH(bool, swapped);
        QFETCH(bool, timedOut);

        Rig rig(twoHumansTwoBots(), 1, 20, {QStringLiteral("heist")});
        const QList<UnoCard> anas{number("a1", 1, UnoColor::jade), number("a2", 2, UnoColor::jade),
                                  number("a3", 3, UnoColor::jade)};
        const QList<UnoCard> bobs{number("b1", 4, UnoColor::gold)};
        anaToPlay(rig, anas);
        Access::hand(rig.referee, 1) = bobs;
        // There is no offer to answer yet.
        QVERIFY(!rig.referee.answerHeist(bob, true));
        QVERIFY(rig.referee.heist(ana, 1));
        const auto offer = rig.last(bob);
        QCOMPARE(offer.phase, QStringLiteral("heist"));
        QVERIFY(offer.heist);
        QCOMPARE(offer.heist->from, 0);
        QCOMPARE(offer.heist->to, 1);
        QCOMPARE(offer.heist->left, 5.0);
        QVERIFY(offer.hasEvent("heistOffer"));
        // Only the seat the offer is made to may answer it, not the one who made it.
        QVERIFY(!rig.referee.answerHeist(ana, true));

        // An empty answer stands for silence: the clock alone settles the offer.
        if (answer.isEmpty())
            rig.clock.advance(UnoOriginals::answerWindowMs);
        else
            QVERIFY(rig.referee.answerHeist(bob, answer == "yes"));
        const auto out = rig.last(ana);
        const auto *result = out.lastEvent("heistResult");
        QVERIFY(result);
        QCOMPARE(result->accepted, swapped);
        QCOMPARE(result->timedOut, timedOut);
        QCOMPARE(out.phase, QStringLiteral("playing"));
        // The turn goes to seat 1 whatever the answer was.
        QCOMPARE(out.current, 1);
        QVERIFY(!out.heist);
        if (swapped) {
            // Whole hands are compared, identifiers and order included, so a swap that merely
            // evened out the counts would fail.
            QCOMPARE(out.hand, bobs);
            QCOMPARE(rig.last(bob).hand, anas);
        } else {
            // Both sides pay: Ana goes from 3 to 5 and Bob from 1 to 3.
            QCOMPARE(out.hand.size(), anas.size() + 2);
            QCOMPARE(rig.last(bob).hand.size(), bobs.size() + 2);
        }
        // The value has to be present and false, meaning the move is spent; an empty optional
        // would not compare equal.
        QCOMPARE(out.seats.at(0).heist, std::optional(false));
    }

    // The last-breath duel: the stronger number card wins; the defender
    // who wins takes the round, else draws 3 and the attack is discarded.
    void aDuel_data()
    {
        QTest::addColumn<int>("attack");
        QTest::addColumn<int>("defense");
        QTest::addColumn<bool>("defenderWins");

        QTest::newRow("the defender wins") << 3 << 8 << true;
        QTest::newRow("the attacker wins") << 8 << 3 << false;
        QTest::newRow("a tie goes to the attacker") << 5 << 5 << false;
    }
    void aDuel()
    {
        QFETCH(int, attack);
        QFETCH(int, defense);
        QFETCH(bool, defenderWins);

        // With two rounds to play, the end of this one shows as "roundOver" and not as the end of
        // the match.
        Rig rig(twoHumansTwoBots(), 2, 20, {QStringLiteral("breath")});
        // The attacking card need not fit the discard: a jade 3 or 8 is accepted on a coral 5.
        anaToPlay(rig, {number("a1", attack, UnoColor::jade), number("a2", 2, UnoColor::jade)});
        Access::hand(rig.referee, 1) = {number("b1", defense, UnoColor::gold)};
        // Seat 2 still holds its seven dealt cards and is refused as a target; seat 1, down to one
        // card, is accepted.
        QVERIFY(!rig.referee.breath(ana, 2, "a1"));
        QVERIFY(rig.referee.breath(ana, 1, "a1"));
        const auto out = rig.last(bob);
        const auto *duel = out.lastEvent("duel");
        QVERIFY(duel);
        QCOMPARE(duel->seat, 1);
        QCOMPARE(duel->by, 0);
        QCOMPARE(duel->attack->id, QStringLiteral("a1"));
        QCOMPARE(duel->defense->id, QStringLiteral("b1"));
        // The winner is given as the name of the event's field, "seat" for the defender or "by"
        // for the attacker, not as a seat number.
        QCOMPARE(duel->won, defenderWins ? QStringLiteral("seat") : QStringLiteral("by"));
        if (defenderWins) {
            // The duel plays out on the tables before the round ends, and
            // nobody can play meanwhile.
            QCOMPARE(out.phase, QStringLiteral("duel"));
            QVERIFY(!rig.referee.draw(bob));
            rig.clock.advance(UnoReferee::DuelShowMs - 1);
            QCOMPARE(rig.last(bob).phase, QStringLiteral("duel"));
            rig.clock.advance(1);
            QCOMPARE(rig.last(bob).phase, QStringLiteral("roundOver"));
            QCOMPARE(rig.last(bob).roundWinner, 1);
        } else {
            // The losing defender keeps the defending card and draws three more: 1 + 3 = 4.
            QCOMPARE(out.hand.size(), 1 + 3);
            QCOMPARE(out.lastEvent("penalty")->reason, QStringLiteral("breath"));
            QCOMPARE(out.discard.last().id, QStringLiteral("a1"));
            // The attack costs Ana the card she played, which leaves her with 1 of 2.
            QCOMPARE(rig.last(ana).hand.size(), 1);
        }
    }

    // Down to one card: the person may call within the window, the others
    // may catch them; unanswered, the window costs 2 cards.
    void theLastCardCall_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("anaCards");

        QTest::newRow("called in time") << "call" << 1;
        // The one card left plus the penalty of 2 makes 3, the same total as when the window runs
        // out.
        QTest::newRow("caught") << "catch" << 3;
        QTest::newRow("forgotten") << "" << 3;
    }
    void theLastCardCall()
    {
        QFETCH(QString, then);
        QFETCH(int, anaCards);

        Rig rig(twoHumansTwoBots());
        // The jade 5 fits the coral 5 by number; playing it leaves one card and opens the window.
        anaToPlay(rig, {number("a1", 5, UnoColor::jade), number("a2", 2, UnoColor::jade)});
        QVERIFY(rig.referee.play(ana, "a1"));
        // "call" holds the seat whose window is open, here seat 0, and not a yes or no. Everyone
        // is shown it, as the others need it to catch.
        QCOMPARE(rig.last(ana).call, 0);
        QCOMPARE(rig.last(bob).call, 0);
        if (then == "call") {
            QVERIFY(rig.referee.callLast(ana));
            QVERIFY(rig.last(bob).hasEvent("call"));
        } else if (then == "catch") {
            // The person who forgot cannot catch themselves.
            QVERIFY(!rig.referee.catchForgetter(ana));
            QVERIFY(rig.referee.catchForgetter(bob));
            // The event lives in the state: keep the state while reading it.
            const auto state = rig.last(ana);
            const auto *caught = state.lastEvent("catch");
            QVERIFY(caught);
            QCOMPARE(caught->seat, 0);
            QCOMPARE(caught->by, 1);
        }
        // These 3 seconds outlast the window. After a call or a catch they also show that no
        // second penalty follows, and Bob's 20-second turn keeps other moves out.
        rig.clock.advance(3000);
        QCOMPARE(int(rig.last(bob).seats.at(0).count), anaCards);
        QVERIFY(!rig.last(bob).call);
    }

    // A resync is a fresh full snapshot with a new number and no events.
    void aSyncIsAFreshSnapshot()
    {
        Rig rig(twoHumansTwoBots());
        // Before the deal there is nothing to show, so a sync sends no frame.
        rig.referee.sync(ana);
        QVERIFY(rig.sent.isEmpty());
        rig.dealt();
        const auto before = rig.last(ana);
        rig.referee.sync(ana);
        // An unknown person's sync is ignored; Ana's number below goes up by one only, for her own
        // request.
        rig.referee.sync(QStringLiteral("99"));
        const auto after = rig.last(ana);
        QCOMPARE(after.seq, before.seq + 1);
        QVERIFY(after.events.isEmpty());
        QCOMPARE(after.hand, before.hand);
        // Only the person who asked gets the new snapshot, so Bob's last number stays where it
        // was.
        QCOMPARE(rig.last(bob).seq, before.seq);
    }

    // Whoever leaves keeps their seat, played by the server, the last one
    // too: ending a match with nobody present is up to the referee's owner.
    void leavingKeepsTheSeat()
    {
        Rig rig(twoHumansTwoBots());
        rig.dealt();
        QVERIFY(rig.referee.leave(ana));
        // Leaving works once; a repeat is refused like an id that is not in the match.
        QVERIFY(!rig.referee.leave(ana));
        const auto out = rig.last(bob);
        QCOMPARE(out.seats.size(), 4);
        QCOMPARE(out.lastEvent("left")->seat, 0);
        // The seat is still on turn, but its former holder can no longer act for it.
        QVERIFY(!rig.referee.draw(ana));
        // The server moves for the seat that left.
        rig.clock.advance(3000);
        // The turn moved on within 3 seconds, well before the 20 seconds of the turn clock, so the
        // server does not wait for a timeout here.
        QVERIFY(rig.last(bob).current != 0);
        QVERIFY(rig.referee.leave(bob));
        QCOMPARE(rig.last(bob).lastEvent("left")->seat, 1);
        QVERIFY(!rig.referee.leave(QStringLiteral("99")));
        // Nothing is credited even though both people are gone: the match has not been ended.
        QVERIFY(rig.credited.isEmpty());
    }

    // Reactions go to every person from the sender's seat; a target that
    // is not a seat is refused, and so is a sender who sends too many.
    void reactions()
    {
        Rig rig(twoHumansTwoBots());
        rig.dealt();
        QVERIFY(rig.referee.react(bob, QStringLiteral("laugh"), 0));
        const auto relayed = rig.frames(ana, "reaction");
        QCOMPARE(relayed.size(), 1);
        QCOMPARE(relayed.first().value("from").toInt(), 1);
        QCOMPARE(relayed.first().value("to").toInt(), 0);
        QCOMPARE(relayed.first().value("reaction").toString(), QStringLiteral("laugh"));
        QVERIFY(!relayed.first().value("id").toString().isEmpty());
        // The sender receives their own reaction as well.
        QCOMPARE(rig.frames(bob, "reaction").size(), 1);

        // Seats run from 0 to 3, so 4 and -1 are the nearest values outside the range.
        QVERIFY(!rig.referee.react(bob, QStringLiteral("laugh"), 4));
        QVERIFY(!rig.referee.react(bob, QStringLiteral("laugh"), -1));
        QVERIFY(!rig.referee.react(bob, QString(), std::nullopt));
        QVERIFY(!rig.referee.react(QStringLiteral("99"), QStringLiteral("laugh"), std::nullopt));
        // Counting starts at 1 because the accepted "laugh" already used one of Bob's allowance.
        // The refused attempts in between used none, or this loop would hit the limit early.
        for (int i = 1; i < UnoReferee::ReactionLimit; ++i)
            QVERIFY(rig.referee.react(bob, QStringLiteral("slap"), std::nullopt));
        QVERIFY(!rig.referee.react(bob, QStringLiteral("slap"), std::nullopt));
        // The limit is kept per sender: Ana can still react while Bob is held back.
        QVERIFY(rig.referee.react(ana, QStringLiteral("slap"), std::nullopt));
        rig.clock.advance(UnoReferee::ReactionWindowMs);
        QVERIFY(rig.referee.react(bob, QStringLiteral("slap"), std::nullopt));
    }

    // Every reaction the app's picker offers goes on to the other players.
    void theAppsReactionsAreRelayed()
    {
        Rig rig(twoHumansTwoBots());
        rig.dealt();
        // "slap" is added by hand; the emoji and phrase lists supply the other identifiers.
        QStringList offered{QStringLiteral("slap")};
        for (const auto *items : {&UnoReaction::emojis(), &UnoReaction::phrases()}) {
            for (const auto &item : *items)
                offered.append(item.id);
        }
        for (const auto &reaction : std::as_const(offered)) {
            QVERIFY2(rig.referee.react(bob, reaction, 0), qPrintable(reaction));
            QCOMPARE(rig.frames(ana, "reaction").last().value("reaction").toString(), reaction);
            // A full window passes between reactions so that the limit on the sender never refuses
            // one.
            rig.clock.advance(UnoReferee::ReactionWindowMs);
        }
        QCOMPARE(rig.frames(ana, "reaction").size(), offered.size());
    }

    // Each row is a text that must be matched against the reactions on offer and found missing,
    // whatever its length or look.
    void refusedReactionsGoNowhere_data()
    {
        QTest::addColumn<QString>("reaction");
        // One letter and 30 combining marks: 31 UTF-16 units that display as a single character,
        // so counting visible characters would take it for a short text.
        QTest::newRow("a letter under 30 accents") << QStringLiteral("e") + QString(30, QChar(0x0301));
        QTest::newRow("a long text") << QStringLiteral("Tu joues comme un pied, rends les cartes");
        QTest::newRow("an emoji the app does not offer") << QStringLiteral("🤨");
        QTest::newRow("a listed emoji instead of its id") << QStringLiteral("😂");
        QTest::newRow("the other game's reaction") << QStringLiteral("sus");
        QTest::newRow("an empty text") << QString();
    }

    // Each text is tried without a target and with the valid seat 0, so the target cannot be the
    // reason for the refusal. Not even the sender gets a frame back.
    void refusedReactionsGoNowhere()
    {
        QFETCH(QString, reaction);
        Rig rig(twoHumansTwoBots());
        rig.dealt();
        QVERIFY(!rig.referee.react(bob, reaction, std::nullopt));
        QVERIFY(!rig.referee.react(bob, reaction, 0));
        QVERIFY(rig.frames(ana, "reaction").isEmpty());
        QVERIFY(rig.frames(bob, "reaction").isEmpty());
    }

    // Under "stack" a +2 answers a +2 and the next player draws them all.
    void stackedDrawsAddUp()
    {
        Rig rig(twoHumansTwoBots(), 1, 20, {QStringLiteral("stack")});
        anaToPlay(rig, {card("a1", {UnoFace::drawTwo}, UnoColor::coral), number("a2", 2, UnoColor::jade)});
        Access::hand(rig.referee, 1) = {card("b1", {UnoFace::drawTwo}, UnoColor::gold),
                                        number("b2", 2, UnoColor::gold)};
        // A lone violet 3 leaves the bot without a +2 to pass the draw on.
        Access::hand(rig.referee, 2) = {number("c1", 3, UnoColor::violet)};
        QVERIFY(rig.referee.play(ana, "a1"));
        // Bob owes two cards but has not drawn them: the turn reaches him with the debt open,
        // which lets him answer.
        QCOMPARE(rig.last(bob).pending, 2);
        QCOMPARE(rig.last(bob).current, 1);
        QVERIFY(!rig.referee.play(bob, "b2"));
        QVERIFY(rig.referee.play(bob, "b1"));
        const auto out = rig.last(bob);
        // Bob's +2 adds to the debt, 2 + 2 = 4, and hands all of it to seat 2.
        QCOMPARE(out.pending, 4);
        QCOMPARE(out.current, 2);
        // The bot has nothing to stack on: it draws the four.
        const int before = int(out.seats.at(2).count);
        // Two seconds are enough for the bot in seat 2 to act, while the bot in seat 3 has not
        // moved yet.
        rig.clock.advance(2000);
        const auto after = rig.last(bob);
        QCOMPARE(int(after.seats.at(2).count), before + 4);
        QCOMPARE(after.lastEvent("penalty")->count, 4);
        QCOMPARE(after.pending, 0);
        // Drawing the four cards uses up seat 2's turn and clears the debt, so seat 3 starts with
        // nothing owed.
        QCOMPARE(after.current, 3);
    }
};

// The object is created without a parent, so whoever calls this owns it. The class is declared in
// a .cpp file, which is why the generated .moc file has to be included at the end.
QObject *makeUnoRefereeTests()
{
    return new UnoRefereeTests;
}

#include "tst_unoreferee.moc"
