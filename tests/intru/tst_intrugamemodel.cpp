/*
 * Tests IntruGameModel, the layer between the game screen and the engine, as the screen would use
 * it. IntruScreenRig feeds frames in, records what is sent and holds the clock, the store and the
 * haptics driver; the model has to appear() before frames reach the engine. Slots then tap, type
 * or let time pass and compare the model's state with r.sent and the feedbacks. Waits are tested
 * one millisecond before they end and right at the end, which works because time stands still
 * unless the clock is advanced.
 */
#include "TestRegistry.h"

#include "IntruScreenRig.h"

#include <QtTest>

using namespace velmorra;
using Field = IntruGameModel::Field;

namespace {
// One step of a finger on a seat: 'p' press, 'm' move, 'r' release,
// 'c' the touch is taken away, 't' time passes on the Clock.
struct Touch {
    // Decides which of the other fields is read: the point for 'p' and 'm', the milliseconds for
    // 't', neither for 'r' and 'c'.
    char what;
    QPointF at;
    qint64 ms = 0;
};

// Each entry is seat, text and cycle. "pass" is fixed to false, so a passed turn cannot be built
// with this helper.
QJsonArray clues(std::initializer_list<std::tuple<int, const char *, int>> list)
{
    QJsonArray out;
    for (const auto &[seat, text, cycle] : list)
        out.append(QJsonObject{{"seat", seat}, {"text", text}, {"cycle", cycle}, {"pass", false}});
    return out;
}
} // namespace

// Lets a list of touches travel through the test table as a column. The macro specialises a Qt
// template and so has to stand outside the namespace above.
Q_DECLARE_METATYPE(QList<Touch>)

class IntruGameModelTests : public QObject {
    Q_OBJECT
private slots:
    void bufferedFramesComeBeforeTheSync()
    {
        IntruScreenRig r;
        // Both frames arrive before the screen is there, so the store holds them back.
        r.feedState("dealing", {{"round", 2}});
        r.feedState("clues", {{"round", 3}, {"speaker", 0}});
        QCOMPARE(r.store->bufferedMatchFrames("m1"), 2);
        r.model->appear();
        QCOMPARE(r.store->bufferedMatchFrames("m1"), 0);
        QCOMPARE(r.count("match_sync"), 1);
        QCOMPARE(r.sent.last().value("matchId").toString(), QStringLiteral("m1"));
        // roundAtSync is the engine's round when the sync went out. Being 3, it shows that both
        // held frames were applied first, in their order; syncing earlier would ask for the state
        // while older frames still waited.
        QCOMPARE(r.roundAtSync, 3);
        QCOMPARE(r.e().phase(), IntruEngine::Phase::clues);
    }

    void appearingAgainResyncsAndLeavingBuffers()
    {
        IntruScreenRig r;
        r.model->appear();
        // Appearing twice without leaving is allowed, and asks the server for the state each time.
        r.model->appear();
        QCOMPARE(r.count("match_sync"), 2);
        r.model->disappear();
        // With the screen gone the frame goes to the store, and the engine stays in waiting until
        // the next appear() hands it over.
        r.feedState("dealing");
        QCOMPARE(r.store->bufferedMatchFrames("m1"), 1);
        QCOMPARE(r.e().phase(), IntruEngine::Phase::waiting);
        r.model->appear();
        QCOMPARE(r.e().phase(), IntruEngine::Phase::dealing);
    }

    void dealCardTurnsAfterSevenTenths()
    {
        IntruScreenRig r;
        r.model->appear();
        r.feedState("dealing");
        QVERIFY(r.model->showsDeal());
        QVERIFY(!r.model->dealFaceUp());
        // 699 ms after the deal the card is still face down; the next millisecond turns it without
        // a tap.
        r.clock.advance(699);
        QVERIFY(!r.model->dealFaceUp());
        r.clock.advance(1);
        QVERIFY(r.model->dealFaceUp());
        // The card is up already, so turning it by hand lays it down again.
        r.model->turnDealCard();
        QVERIFY(!r.model->dealFaceUp());
        r.model->acknowledgeDeal();
        QVERIFY(!r.model->showsDeal());
        QCOMPARE(r.driver.feedbacks, (QList<Feedback>{Feedback::impactLight, Feedback::impactMedium}));

        // The next round lays the card face down and shows the overlay again.
        r.feedState("clues", {{"speaker", 0}});
        // A second dealing phase resets both the card and the dismissed overlay, and starts a
        // fresh 700 ms.
        r.feedState("dealing", {{"round", 2}});
        QVERIFY(r.model->showsDeal());
        QVERIFY(!r.model->dealFaceUp());
        r.clock.advance(700);
        QVERIFY(r.model->dealFaceUp());
    }

    void anEarlyTapIsNotTurnedBack()
    {
        IntruScreenRig r;
        r.model->appear();
        r.feedState("dealing");
        // The tap at 300 ms turns the card up. When the clock reaches 700 ms the timed turn must
        // leave it so; a plain toggle there would hide the word from a player who was quick.
        r.clock.advance(300);
        r.model->turnDealCard();
        QVERIFY(r.model->dealFaceUp());
        r.clock.advance(400);
        QVERIFY(r.model->dealFaceUp());
    }

    void oneShakePerNewSlap()
    {
        IntruScreenRig r;
        r.model->appear();
        r.feedState("clues", {{"speaker", 0}});
        // Three reactions, of which one should shake a seat: s1 is a slap with a target, s2 a slap
        // without one, and l1 has a target but is no slap.
        r.reaction("s1", "slap", 0, 2);
        r.reaction("s2", "slap", 3, std::nullopt);
        r.reaction("l1", "laugh", 0, 2);
        // The shake comes 450 ms after the slap arrives, not at once.
        r.clock.advance(449);
        QCOMPARE(r.model->seatShakes(2), 0);
        r.clock.advance(1);
        QCOMPARE(r.model->seatShakes(2), 1);
        // The same id again, and other changes of the list, shake nothing more.
        r.reaction("s1", "slap", 0, 2);
        // Long enough for the reactions to run out. The list shrinks meanwhile, and that change
        // must not be taken for new slaps.
        r.clock.advance(2000);
        QCOMPARE(r.model->seatShakes(2), 1);
        // Seats 3 and 0 sent slaps; a sender does not shake.
        QCOMPARE(r.model->seatShakes(3), 0);
        QCOMPARE(r.model->seatShakes(0), 0);
    }

    void reactionCooldown()
    {
        IntruScreenRig r;
        r.model->appear();
        r.feedState("clues", {{"speaker", 0}});
        r.model->tap(0);
        QCOMPARE(r.model->pickerSeat(), 0);
        r.model->pickReaction("slap");
        QCOMPARE(r.model->pickerSeat(), std::nullopt);
        // The wait after a reaction is 1300 ms. One millisecond short of it the picker can be
        // opened, but choosing from it does nothing.
        r.clock.advance(1299);
        r.model->tap(2);
        r.model->pickReaction("laugh");
        QCOMPARE(r.model->pickerSeat(), 2); // ignored: the picker stays
        // The quick reaction shares the same wait, so it cannot be used to get around the
        // picker's.
        r.model->quickReact("think");
        QCOMPARE(r.count("intru_react"), 1);
        r.clock.advance(1);
        // The picker has stayed open on seat 2 since the refused attempt, so this one goes there
        // without another tap.
        r.model->pickReaction("laugh");
        QCOMPARE(r.count("intru_react"), 2);
        QCOMPARE(r.sent.last().value("to").toInt(), 2);
        // One selection for each picker opened and one impact for each reaction sent; the refused
        // attempts are not felt.
        QCOMPARE(r.driver.feedbacks, (QList<Feedback>{Feedback::selection, Feedback::impactMedium,
                                                      Feedback::selection, Feedback::impactLight}));
    }

    // Quick reactions are aimed at the speaker, but only in the clues phase and only if that is
    // somebody else.
    void quickReactionTarget_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<int>("speaker");
        QTest::addColumn<int>("to"); // -1: the whole table
        QTest::newRow("another speaks") << "clues" << 2 << 2;
        QTest::newRow("I speak") << "clues" << 1 << -1;
        QTest::newRow("no speaker yet") << "clues" << -1 << -1;
        // A speaker is present in this frame too, yet in the vote the reaction goes to the whole
        // table.
        QTest::newRow("vote") << "vote" << 2 << -1;
    }
    void quickReactionTarget()
    {
        QFETCH(QString, phase);
        QFETCH(int, speaker);
        QFETCH(int, to);
        IntruScreenRig r;
        r.model->appear();
        QJsonObject extra;
        // For -1 the key is left out, as a server frame without a speaker would have it.
        if (speaker >= 0)
            extra.insert("speaker", speaker);
        r.feedState(phase, extra);
        r.model->quickReact("think");
        QCOMPARE(r.count("intru_react"), 1);
        const auto frame = r.sent.last();
        QCOMPARE(frame.value("reaction").toString(), QStringLiteral("think"));
        QCOMPARE(frame.contains("to"), to >= 0);
        if (to >= 0)
            QCOMPARE(frame.value("to").toInt(), to);
    }

    // A tap has three outcomes: a vote if the seat can be voted for, nothing on one's own seat,
    // and the reaction picker in the remaining cases.
    void seatTap_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<int>("seat");
        QTest::addColumn<QList<bool>>("alive");
        QTest::addColumn<QJsonValue>("candidates");
        QTest::addColumn<bool>("votes");
        QTest::addColumn<bool>("picker");
        const QList<bool> all{true, true, true, true};
        QTest::newRow("vote for another") << "vote" << 2 << all << QJsonValue() << true << false;
        QTest::newRow("own seat in the vote") << "vote" << 1 << all << QJsonValue() << false << false;
        QTest::newRow("own seat in clues") << "clues" << 1 << all << QJsonValue() << false << false;
        QTest::newRow("another in clues") << "clues" << 2 << all << QJsonValue() << false << true;
        // Seat 2 is out, so no vote is possible and the tap falls through to the picker.
        QTest::newRow("dead seat") << "vote" << 2 << QList<bool>{true, true, false, true} << QJsonValue() << false << true;
        QTest::newRow("not a candidate") << "vote" << 2 << all << QJsonValue(QJsonArray{0, 3}) << false << true;
        QTest::newRow("a candidate") << "vote" << 3 << all << QJsonValue(QJsonArray{0, 3}) << true << false;
        // The player's own seat is dead here. Voting is over for them, but reacting to the others
        // is not.
        QTest::newRow("I am out") << "vote" << 2 << QList<bool>{true, false, true, true} << QJsonValue() << false << true;
    }
    void seatTap()
    {
        QFETCH(QString, phase);
        QFETCH(int, seat);
        QFETCH(QList<bool>, alive);
        QFETCH(QJsonValue, candidates);
        QFETCH(bool, votes);
        QFETCH(bool, picker);
        IntruScreenRig r;
        r.model->appear();
        QJsonObject extra{{"seats", IntruScreenRig::seats(alive)}, {"speaker", 0}};
        // A default QJsonValue is null and stands for no candidate list, so the key is not sent.
        // An empty array would mean something else: nobody may be chosen.
        if (!candidates.isUndefined() && !candidates.isNull())
            extra.insert("candidates", candidates);
        r.feedState(phase, extra);
        r.model->tap(seat);
        QCOMPARE(r.count("intru_vote"), votes ? 1 : 0);
        QCOMPARE(r.model->pickerSeat().has_value(), picker);
        // Opening the picker ticks; a vote does not give this feedback.
        QCOMPARE(r.driver.feedbacks.contains(Feedback::selection), picker);
    }

    // The same press can end as a tap, which votes, or as a hold, which opens the picker, but
    // never as both. The hold runs on the rig's clock and counts from the press.
    void fingerOnASeatTapsOrHoldsOnTheClock_data()
    {
        QTest::addColumn<int>("seat");
        QTest::addColumn<QList<Touch>>("touches");
        QTest::addColumn<bool>("votes");
        QTest::addColumn<bool>("picker");
        const QPointF o(30, 30);
        QTest::newRow("lifted at once") << 2 << QList<Touch>{{'p', o}, {'r', o}} << true << false;
        QTest::newRow("lifted just before the hold")
            << 2 << QList<Touch>{{'p', o}, {'t', {}, 499}, {'r', o}} << true << false;
        // The picker opens at 500 ms with the finger still down. Lifting it afterwards must not
        // count as a tap, or the hold would also cast a vote.
        QTest::newRow("held half a second, then lifted")
            << 2 << QList<Touch>{{'p', o}, {'t', {}, 500}, {'r', o}, {'t', {}, 500}} << false << true;
        // From x = 30 to x = 40 is exactly 10 points, which still counts as holding still.
        QTest::newRow("held within 10 points")
            << 2 << QList<Touch>{{'p', o}, {'m', {40, 30}}, {'t', {}, 500}} << false << true;
        // 10.5 points is too far. The press is given up for good: no hold at 500 ms, and no tap on
        // release.
        QTest::newRow("slid past 10 points")
            << 2 << QList<Touch>{{'p', o}, {'m', {40.5, 30}}, {'t', {}, 500}, {'r', o}} << false << false;
        // After a cancel neither the time nor a late release may act on the seat.
        QTest::newRow("touch taken away") << 2 << QList<Touch>{{'p', o}, {'c', {}}, {'t', {}, 500}, {'r', o}} << false
                                          << false;
        QTest::newRow("my own seat held") << 1 << QList<Touch>{{'p', o}, {'t', {}, 500}, {'r', o}} << false << false;
        // 800 ms have passed since the first press but only 400 since the second, so the release
        // is a tap. If the first press kept its timer, the picker would open 100 ms into the
        // second.
        QTest::newRow("a second press starts its own hold")
            << 2 << QList<Touch>{{'p', o}, {'t', {}, 400}, {'p', o}, {'t', {}, 400}, {'r', o}} << true << false;
    }
    void fingerOnASeatTapsOrHoldsOnTheClock()
    {
        QFETCH(int, seat);
        QFETCH(QList<Touch>, touches);
        QFETCH(bool, votes);
        QFETCH(bool, picker);
        IntruScreenRig r;
        r.model->appear();
        r.feedState("vote");
        for (const auto &touch : touches) {
            switch (touch.what) {
            case 'p':
                // Only the press names the seat; the model has to remember it for the move,
                // release and cancel that follow.
                r.model->pressSeat(seat, touch.at);
                break;
            case 'm':
                r.model->moveSeatPress(touch.at);
                break;
            case 'r':
                r.model->releaseSeat();
                break;
            case 'c':
                r.model->cancelSeatPress();
                break;
            default:
                r.clock.advance(touch.ms);
            }
        }
        QCOMPARE(r.count("intru_vote"), votes ? 1 : 0);
        QCOMPARE(r.model->pickerSeat().has_value(), picker);
    }

    void longPressOpensThePickerButNotOnMySeat()
    {
        IntruScreenRig r;
        r.model->appear();
        r.feedState("vote");
        r.model->longPress(1);
        QCOMPARE(r.model->pickerSeat(), std::nullopt);
        QVERIFY(r.driver.feedbacks.isEmpty());
        // Seat 2 is a valid target in this phase and a tap would vote for it; a long press opens
        // the picker instead and sends nothing.
        r.model->longPress(2);
        QCOMPARE(r.model->pickerSeat(), 2);
        QCOMPARE(r.model->pickerName(), QStringLiteral("Bob"));
        QCOMPARE(r.count("intru_vote"), 0);
        QCOMPARE(r.driver.feedbacks, QList<Feedback>{Feedback::impactMedium});
    }

    void noHapticsWithTheSwitchOff()
    {
        IntruScreenRig r;
        r.hapticsOff();
        r.model->appear();
        r.feedState("dealing");
        r.model->turnDealCard();
        r.model->acknowledgeDeal();
        r.feedState("clues", {{"speaker", 0}});
        r.model->tap(2);
        r.model->pickReaction("slap");
        // The reaction still goes out, so the silence checked next comes from the switch and not
        // from moves that failed to happen.
        QCOMPARE(r.count("intru_react"), 1);
        QVERIFY(r.driver.feedbacks.isEmpty());
    }

    // A move whose frame cannot go (the socket is down or opening) stays on
    // screen as before it: the clue in its field with the keyboard, the vote
    // not cast, the guess in its field; the refusal is felt. The same move
    // goes once the socket takes frames again.
    void aMoveThatCannotGoStaysOnScreen_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("clue") << "clue";
        QTest::newRow("vote") << "vote";
        QTest::newRow("guess") << "guess";
    }
    void aMoveThatCannotGoStaysOnScreen()
    {
        QFETCH(QString, move);
        IntruScreenRig r;
        r.model->appear();
        if (move == "clue")
            r.feedState("clues", {{"speaker", 1}});
        else if (move == "vote")
            r.feedState("vote");
        else
            r.feedState("guess", {{"guess", QJsonObject{{"seat", 1}}}});
        // Makes the same move twice, first with the socket closed and then open, so that the only
        // difference between the two attempts is the connection.
        const auto make = [&] {
            if (move == "clue") {
                r.model->setClueText("moustaches");
                r.model->sendClue();
            } else if (move == "vote") {
                r.e().vote(2);
            } else {
                r.model->setGuessText("chien");
                r.model->submitGuess();
            }
        };
        const auto sent = r.sent.size();
        const int shakes = r.model->errorShake();
        // Drops whatever the setup made the player feel; the list compared below then holds the
        // refusal alone.
        r.driver.feedbacks.clear();
        r.socketOpen = false;
        make();
        QCOMPARE(r.sent.size(), sent);
        if (move == "clue") {
            QCOMPARE(r.model->clueText(), QStringLiteral("moustaches"));
            QCOMPARE(r.model->focusName(), QStringLiteral("clue"));
            QCOMPARE(r.model->errorShake(), shakes + 1);
            // The field shakes, but the caption shows no error, because the clue itself is fine.
            QVERIFY(!r.model->captionIsError());
        } else if (move == "vote") {
            // The failed vote must not stay pending. Otherwise voting for seat 2 again would look
            // like a repeat, and the second attempt would send nothing.
            QCOMPARE(r.e().myVote(), std::nullopt);
            QVERIFY(r.e().shownVotes().isEmpty());
        } else {
            QCOMPARE(r.model->guessText(), QStringLiteral("chien"));
            QCOMPARE(r.model->focusName(), QStringLiteral("guess"));
        }
        QCOMPARE(r.driver.feedbacks, QList<Feedback>{Feedback::notificationError});

        r.socketOpen = true;
        make();
        QCOMPARE(r.sent.size(), sent + 1);
        // The frame's type is built from the row's value, so the strings in the table have to
        // match the message names.
        QCOMPARE(r.sent.last().value("type").toString(), QStringLiteral("intru_") + move);
        if (move == "vote")
            QCOMPARE(r.e().myVote(), std::optional(2));
    }

    void pickerOfASeatThatLeftIsNotShown()
    {
        IntruScreenRig r;
        r.model->appear();
        r.feedState("clues", {{"speaker", 0}});
        r.model->tap(3);
        QCOMPARE(r.model->pickerSeat(), 3);
        // The table shrinks from four seats to three while the picker is open on seat 3. The model
        // must check the chosen seat against the current table before it hands out its number or
        // name.
        r.feedState("clues", {{"speaker", 0}, {"seats", IntruScreenRig::seats({true, true, true})}});
        QCOMPARE(r.model->pickerSeat(), std::nullopt);
        QCOMPARE(r.model->pickerName(), QString());
    }

    void exitRunsOnce()
    {
        IntruScreenRig r;
        r.model->appear();
        r.model->setConfirmQuit(true);
        r.model->exit();
        // After the first exit the screen counts as closed: a second exit and a rematch neither
        // send another leave nor quit again.
        r.model->exit();
        r.model->rematch();
        QCOMPARE(r.count("intru_leave"), 1);
        QCOMPARE(r.quits, 1);
        QVERIFY(!r.model->confirmQuit());
        // A rematch opens its sheet after 500 ms, so a full second without one shows that the late
        // call did nothing.
        r.clock.advance(1000);
        QVERIFY(!r.store->sheet());
    }

    void rematchOpensMatchmakingAfterTheScreenIsGone()
    {
        IntruScreenRig r;
        r.model->appear();
        // The handler destroys the model while its own signal is being emitted. rematch() may
        // therefore not touch the model once quit has gone out, and the sheet that follows must
        // not depend on it being alive.
        QObject::connect(r.model.get(), &IntruGameModel::quit, [&r] { r.model.reset(); });
        r.model->rematch();
        QVERIFY(!r.model);
        QCOMPARE(r.count("intru_leave"), 1);
        // The matchmaking sheet waits 500 ms after the quit.
        r.clock.advance(499);
        QVERIFY(!r.store->sheet());
        r.clock.advance(1);
        QVERIFY(r.store->sheet());
        QCOMPARE(r.store->sheet()->kind, GamesSheet::Kind::matchmaking);
        QCOMPARE(r.store->sheet()->gameValue().id, QStringLiteral("intrurush"));
    }

    void rematchOnlyForQuickMatches_data()
    {
        QTest::addColumn<MatchConfig::Kind>("kind");
        QTest::addColumn<bool>("offered");
        QTest::newRow("quick") << MatchConfig::Kind::quick << true;
        QTest::newRow("room") << MatchConfig::Kind::room << false;
        QTest::newRow("daily") << MatchConfig::Kind::daily << false;
    }
    void rematchOnlyForQuickMatches()
    {
        QFETCH(MatchConfig::Kind, kind);
        QFETCH(bool, offered);
        IntruScreenRig r(kind);
        // The kind of match decides on its own; the model has not appeared and no frame has been
        // fed.
        QCOMPARE(r.model->showsRematch(), offered);
    }

    void recordOnceAndLateXP()
    {
        IntruScreenRig r;
        r.model->appear();
        // The last round being over is not the end of the match, so nothing is recorded yet.
        r.feedState("roundOver", {{"round", 3}});
        QCOMPARE(r.model->earned(), std::nullopt);
        r.feedState("matchOver", {{"round", 3}});
        QCOMPARE(r.model->earned(), std::nullopt);
        // The XP may come later than the first matchOver frame. Until it does, earned() stays
        // empty; the first value that arrives is kept, and the 95 that follows does not replace
        // it.
        r.feedState("matchOver", {{"round", 3}, {"xp", 80}});
        QCOMPARE(r.model->earned(), 80);
        r.feedState("matchOver", {{"round", 3}, {"xp", 95}});
        QCOMPARE(r.model->earned(), 80);
    }

    void xpInTheFirstMatchOverFrame()
    {
        IntruScreenRig r;
        r.model->appear();
        // Here the XP is already in the frame that changes the phase, so the model must not wait
        // for a second one.
        r.feedState("matchOver", {{"xp", 60}});
        QCOMPARE(r.model->earned(), 60);
    }

    void focusFollowsTheTurns()
    {
        IntruScreenRig r;
        r.model->appear();
        r.feedState("clues", {{"speaker", 0}});
        QCOMPARE(r.model->focus(), std::nullopt);
        // Getting the turn puts the focus in the clue field by itself.
        r.feedState("clues", {{"speaker", 1}});
        QCOMPARE(r.model->focus(), Field::clue);
        QVERIFY(r.model->writing());
        r.model->setClueText("miaou");
        // Putting the keyboard away does not give up the turn: writing() ends, but the dock still
        // shows the clue field.
        r.model->setFocus(std::nullopt);
        QVERIFY(!r.model->writing());
        QCOMPARE(r.model->dockFace(), QStringLiteral("clue"));
        // The turn passes on, so the unsent "miaou" is cleared; the player's next turn starts with
        // an empty field.
        r.feedState("clues", {{"speaker", 2}});
        QCOMPARE(r.model->clueText(), QString());
        QCOMPARE(r.model->dockFace(), QStringLiteral("idle"));

        // The field is focused by hand while another seat speaks; the change of phase has to take
        // the focus away.
        r.model->setFocus(Field::clue);
        r.feedState("vote");
        QCOMPARE(r.model->focus(), std::nullopt);

        r.feedState("guess", {{"guess", QJsonObject{{"seat", 1}}}});
        QCOMPARE(r.model->focus(), Field::guess);
        QCOMPARE(r.model->dockFace(), QStringLiteral("guess"));
        QCOMPARE(r.model->phaseTitle(), QStringLiteral("DERNIÈRE CHANCE"));
    }

    void refusedClueShowsAndShakes()
    {
        IntruScreenRig r;
        r.model->appear();
        r.feedState("clues", {{"speaker", 1}, {"clues", clues({{0, "griffes", 1}})}});
        r.model->setClueText("Griffes");
        // The check runs while the player types, before anything is sent.
        QCOMPARE(r.model->liveClueProblem(), QStringLiteral("Cet indice a déjà été donné."));
        QVERIFY(r.model->captionIsError());
        QVERIFY(!r.model->canSend());
        // canSend() and sendEnabled() differ on purpose: the button still reacts to a clue that
        // would be refused, so that pressing it can explain why. Only a blank field disables it.
        QVERIFY(r.model->sendEnabled());
        r.model->sendClue();
        QCOMPARE(r.model->clueError(), QStringLiteral("Cet indice a déjà été donné."));
        // A counter, not a flag: it goes up with each refusal, so a second one in a row is a
        // change as well.
        QCOMPARE(r.model->errorShake(), 1);
        QCOMPARE(r.count("intru_clue"), 0);
        QCOMPARE(r.driver.feedbacks.count(Feedback::notificationError), 1);

        // An edit clears the refusal; the live check still speaks.
        r.model->setClueText("Griffes ");
        QCOMPARE(r.model->clueError(), std::nullopt);
        QCOMPARE(r.model->caption(), QStringLiteral("Cet indice a déjà été donné."));

        // A blank field is no live error and shows the normal hint. The refusal appears only once
        // sendClue() is called, which still answers although the button is disabled.
        r.model->setClueText("   ");
        QCOMPARE(r.model->caption(), QStringLiteral("À toi ! Un à trois mots, sans dire ton mot."));
        QVERIFY(!r.model->sendEnabled());
        r.model->sendClue();
        QCOMPARE(r.model->caption(), QStringLiteral("Écris un indice."));
        QCOMPARE(r.model->errorShake(), 2);

        r.model->setClueText("moustaches");
        r.model->sendClue();
        QCOMPARE(r.count("intru_clue"), 1);
        QCOMPARE(r.model->clueError(), std::nullopt);
        // The text stays after sending; it is cleared when the turn moves on, as
        // focusFollowsTheTurns shows.
        QCOMPARE(r.model->clueText(), QStringLiteral("moustaches"));
    }

    void noticeShowsOncePerText()
    {
        IntruScreenRig r;
        r.model->appear();
        r.feedState("clues", {{"speaker", 1}});
        r.feed({{"kind", "notice"}, {"text", "Trop tard."}});
        QCOMPARE(r.model->clueError(), QStringLiteral("Trop tard."));
        QCOMPARE(r.model->errorShake(), 1);
        // The same text arrives while the first notice is still up: nothing changes, so the field
        // does not shake again.
        r.feed({{"kind", "notice"}, {"text", "Trop tard."}});
        QCOMPARE(r.model->errorShake(), 1);
        // After 3 seconds the engine has dropped its notice, but the model keeps the message on
        // screen. The same text then counts as new and shakes once more.
        r.clock.advance(3000);
        QCOMPARE(r.model->clueError(), QStringLiteral("Trop tard."));
        r.feed({{"kind", "notice"}, {"text", "Trop tard."}});
        QCOMPARE(r.model->errorShake(), 2);
    }

    // Texts are cut at 24 characters. The counter is empty up to 13, appears at 14 and turns to
    // danger at 22, two short of the limit.
    void typedTextsAreCapped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("danger");
        QTest::newRow("13") << QString(13, 'a') << QString(13, 'a') << "" << false;
        QTest::newRow("14") << QString(14, 'a') << QString(14, 'a') << "14/24" << false;
        QTest::newRow("21") << QString(21, 'a') << QString(21, 'a') << "21/24" << false;
        QTest::newRow("22") << QString(22, 'a') << QString(22, 'a') << "22/24" << true;
        QTest::newRow("pasted 30") << QString(30, 'b') << QString(24, 'b') << "24/24" << true;
        // A flag is two code points and four UTF-16 units but one visible character. Counting
        // QString's length would stop after six flags or cut one in half.
        const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
        QTest::newRow("flags count once") << flag.repeated(25) << flag.repeated(24) << "24/24" << true;
        // An e followed by a combining accent: two units that must be counted as one and kept
        // together.
        const QString accent = QStringLiteral("e\u0301");
        QTest::newRow("combining marks") << accent.repeated(26) << accent.repeated(24) << "24/24" << true;
    }
    void typedTextsAreCapped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, counter);
        QFETCH(bool, danger);
        IntruScreenRig r;
        r.model->appear();
        r.feedState("clues", {{"speaker", 1}});
        r.model->setClueText(typed);
        QCOMPARE(r.model->clueText(), kept);
        QCOMPARE(r.model->counterText(), counter);
        QCOMPARE(r.model->counterDanger(), danger);
        // The guess field is held to the same limit.
        r.model->setGuessText(typed);
        QCOMPARE(r.model->guessText(), kept);
    }

    void emptyGuessIsNotSent()
    {
        IntruScreenRig r;
        r.model->appear();
        r.feedState("guess", {{"guess", QJsonObject{{"seat", 1}}}});
        r.model->setGuessText("  ");
        r.model->submitGuess();
        QCOMPARE(r.count("intru_guess"), 0);
        // The attempt is not used up, so the field keeps the focus and the caption stays the
        // normal hint, without an error.
        QCOMPARE(r.model->focus(), Field::guess);
        QCOMPARE(r.model->caption(), QStringLiteral("Une seule tentative. Fais-la compter."));
        QVERIFY(!r.model->captionIsError());
        r.model->setGuessText(" chat ");
        QVERIFY(r.model->canSend());
        // A guess that goes out is trimmed and gives up the focus, as there is nothing more to
        // type.
        r.model->submitGuess();
        QCOMPARE(r.count("intru_guess"), 1);
        QCOMPARE(r.sent.last().value("text").toString(), QStringLiteral("chat"));
        QCOMPARE(r.model->focus(), std::nullopt);
    }
};

INTRU_REGISTER_TEST(IntruGameModelTests)
#include "tst_intrugamemodel.moc"
