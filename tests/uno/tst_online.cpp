/*
 * Drives the Uno engine as the client of an online match: JSON snapshots go in through a test
 * table, and the checks read back engine state, signals, sent messages and haptics. An accepted
 * snapshot records its sequence number on arrival and waits in a queue; a loop then presents the
 * queue in order, with card flights, verdicts and pauses. Time moves by a manual clock in
 * milliseconds, so a check can sit just before or on a deadline. Frames carry server seat numbers,
 * while the engine answers in local ones, where the local player is seat 0.
 */
#include "UnoSnapshots.h"
#include "UnoTestSuite.h"
#include "UnoTestTable.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <algorithm>

using namespace velmorra;
using namespace unosnap;

namespace {

// The local player Toi sits at server seat 2, so local = (server - 2) mod 4: Ana 0 becomes 2, Bob
// 1 becomes 3, Toi 2 becomes 0 and Cleo 3 becomes 1. Nearly all expected seat numbers below rest
// on this shift.
struct OnlineTable : UnoTestTable {
    // The id m1 returns as matchId in the messages the engine sends, which intents() compares as
    // whole objects. The rules given here already hold before a snapshot arrives;
    // drawBannerUnderTheBluffRule() relies on that.
    explicit OnlineTable(const QStringList &rules = {}) : UnoTestTable(serverNames, QStringLiteral("m1"), 1, 3, 15, rules) {}

    // Takes the first snapshot and lets it play out.
    void settle(const QJsonObject &extra = {})
    {
        // This uses up sequence number 1, so a test that settles the table has to continue from 2
        // or its snapshots are refused as old. Keys in extra override or extend the base snapshot.
        feed(state(1, extra));
        // Ten seconds outlast the opening presentation, so the times a test measures afterwards
        // start from an idle loop.
        clock.advance(10000);
    }

    // Takes a local seat and keeps the order of the hand, so comparing two results checks the
    // sorting and the identity of the cards as well as their number.
    QStringList ids(int seat) const
    {
        QStringList out;
        for (const auto &c : engine->seats().at(seat).hand)
            out << c.id;
        return out;
    }
};

// Gets a decoded event by wrapping it in a complete snapshot frame and running the real decoder,
// so banner tests see the same defaults for absent fields as a live match.
UnoWireEvent wireEvent(const QJsonObject &json)
{
    const auto frame = QJsonDocument(QJsonObject{{"event", state(1, {{"events", QJsonArray{json}}})}}).toJson();
    // The result is dereferenced unchecked: the event must have a type and seats inside the table,
    // since a refused snapshot would leave nothing to read.
    return UnoWire::decodeState(frame)->events.first();
}

} // namespace

// Qt Test runs the private slots as test functions and calls a slot once per row of the matching
// _data slot. Every test builds its own table, so sequence numbers, clock and recorded messages
// don't leak from one to the next.
class UnoOnlineTests : public QObject {
    Q_OBJECT
private slots:
    void seatMapping_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("remoteOfLocal");
        // Entry l of the list is the server seat shown at local seat l. Toi is third in
        // serverNames, so the list starts at 2 and wraps around: 2, 3, 0, 1.
        QTest::newRow("offset 2") << serverNames << QList<int>{2, 3, 0, 1};
        QTest::newRow("offset 0") << QStringList{"Toi", "Ana", "Bob", "Cleo"} << QList<int>{0, 1, 2, 3};
        QTest::newRow("offset 1 of 3") << QStringList{"Ana", "Toi", "Bob"} << QList<int>{1, 2, 0};
    }

    void seatMapping()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, remoteOfLocal);
        UnoTestTable t(names, QStringLiteral("m"));
        // Checks both directions and the seat data together: remote() gives the server seat,
        // local() undoes it, and the seat stored at l belongs to that player.
        for (int l = 0; l < remoteOfLocal.size(); ++l) {
            QCOMPARE(t.e().remote(l), remoteOfLocal.at(l));
            QCOMPARE(t.e().local(remoteOfLocal.at(l)), l);
            QCOMPARE(t.e().seats().at(l).id, names.at(remoteOfLocal.at(l)));
        }
        // Numbers outside the table still map into it, never to a negative seat.
        for (qint64 server : {-1ll, -7ll, qint64(names.size()), 1000ll}) {
            // A plain C++ remainder keeps the sign: with offset 2 and four players, (-1 - 2) % 4
            // is -3, which would index before the first seat. The mapping has to land in 0 to size
            // - 1 for negative input too.
            const int l = t.e().local(server);
            QVERIFY(l >= 0 && l < names.size());
        }
    }

    void snapshotDecoding_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<bool>("taken");
        const auto base = state(1);
        QTest::newRow("complete") << base << true;
        // Each of these keys is required and gives two rows, one with the key removed and one with
        // it set to null. Either way the whole snapshot is refused, not filled in with a default.
        for (const auto *key : {"kind", "seq", "phase", "round", "current", "direction", "color", "discard", "drawCount",
                                "seats", "hand", "turnLeft", "roundPoints", "events"}) {
            auto without = base;
            without.remove(key);
            QTest::newRow(qPrintable(QStringLiteral("without %1").arg(key))) << without << false;
            auto null = base;
            null.insert(key, QJsonValue::Null);
            QTest::newRow(qPrintable(QStringLiteral("%1 null").arg(key))) << null << false;
        }
        // An optional field may be null, but a value of the wrong type still rejects the snapshot,
        // as the next row shows with "2" in place of 2.
        QTest::newRow("pending null") << state(1, {{"pending", QJsonValue::Null}}) << true;
        QTest::newRow("pending as text") << state(1, {{"pending", "2"}}) << false;
        // One malformed element inside a list, whether event, card or seat, is enough to refuse
        // the entire snapshot; the good elements around it aren't applied on their own.
        QTest::newRow("event without type") << state(1, {{"events", QJsonArray{QJsonObject{{"seat", 1}}}}}) << false;
        QTest::newRow("hand card without f") << state(1, {{"hand", QJsonArray{QJsonObject{{"id", "x"}}}}}) << false;
        QTest::newRow("f as a number") << state(1, {{"discard", QJsonArray{QJsonObject{{"id", "x"}, {"f", 7}}}}}) << false;
        QTest::newRow("seat without heist and breath") << state(1) << true;
        QTest::newRow("seat without count") << state(1, {{"seats", QJsonArray{seatJ("a", 1), seatJ("b", 1), QJsonObject{{"userId", "c"}}, seatJ("d", 1)}}}) << false;
        QTest::newRow("heist without left") << state(1, {{"heist", QJsonObject{{"from", 0}, {"to", 1}}}}) << false;
        QTest::newRow("seq not integral") << state(1, {{"seq", 1.5}}) << false;
        // Zero is what lastSeq() reports before anything is taken, so usable sequence numbers
        // start at 1.
        QTest::newRow("seq 0") << state(0) << false;
        QTest::newRow("other kind") << state(1, {{"kind", "status"}}) << false;
        // Four players make 0 to 3 the valid seats, so 4 is the first number past the end. These
        // rows expect a refusal, unlike local(), which wraps stray numbers into the table.
        QTest::newRow("current outside the table") << state(1, {{"current", 4}}) << false;
        QTest::newRow("call outside the table") << state(1, {{"call", -1}}) << false;
        QTest::newRow("event seat outside the table") << state(1, {{"events", QJsonArray{ev("skip", {{"seat", 9}})}}}) << false;
        QTest::newRow("bluff seat outside the table") << state(1, {{"bluff", QJsonObject{{"seat", 4}, {"left", 3}}}}) << false;
        // A snapshot for three players is well formed and counts as taken;
        // otherSeatCountIsTakenButNotShown() covers what happens to it afterwards.
        QTest::newRow("other seat count") << state(1, {{"seats", seatsJ({1, 1, 1})}}) << true;
    }

    void snapshotDecoding()
    {
        QFETCH(QJsonObject, event);
        QFETCH(bool, taken);
        OnlineTable t;
        // The clock isn't advanced: decoding and recording the sequence number happen during
        // feed(), before the presentation loop runs.
        t.feed(event);
        QCOMPARE(t.e().lastSeq() > 0, taken);
    }

    void frameWithoutEventKindIsDropped()
    {
        OnlineTable t;
        // Covers three ways to fail: text that isn't JSON, an object without an event, and an
        // event that is a full snapshot except for its kind.
        t.e().apply("not json");
        t.e().apply(R"({"type":"match"})");
        auto noKind = state(1);
        noKind.remove("kind");
        t.feed(noKind);
        QCOMPARE(t.e().lastSeq(), 0);
    }

    void reactionFrameIsNeverTriedAsASnapshot()
    {
        OnlineTable t;
        // The frame holds every snapshot field and a valid seq, but its kind sends it down the
        // reaction path. There it lacks the reaction name and is dropped, and it must not fall
        // back to being read as a snapshot.
        auto s = state(1, {{"kind", "reaction"}, {"id", "r1"}, {"from", 1}});
        t.feed(s);
        QCOMPARE(t.e().lastSeq(), 0);
        QVERIFY(t.e().reactions().isEmpty());
    }

    void strictlyNewerSnapshotsOnly()
    {
        OnlineTable t;
        QList<int> rounds;
        QObject::connect(&t.e(), &UnoEngine::roundChanged, [&] { rounds << t.e().round(); });
        // 6 arrives after 7 and the second 7 is a repeat, so both are refused on arrival. The gap
        // between 5 and 7 is no obstacle: a snapshot has to be newer, not the direct successor.
        for (int seq : {5, 7, 6, 7})
            t.feed(state(seq, {{"round", seq}}));
        t.clock.advance(10000);
        QCOMPARE(rounds, QList<int>({5, 7}));
        QCOMPARE(t.e().lastSeq(), 7);
    }

    // Follows one staged snapshot on the clock: flights first, then the write of the remaining
    // state, then a pause for its event. With two drawn cards that is 30 + 2 x 200 = 430 ms until
    // round 2 shows, and 500 ms more until the next snapshot may start.
    void pacingOfThePresentation()
    {
        OnlineTable t;
        t.settle();
        // Cleo (server 3) drew two, Bob (server 1) played.
        t.feed(state(2, {{"seats", seatsJ({5, 4, 3, 7})},
                         {"events", QJsonArray{ev("play", {{"seat", 1}, {"card", cardJ("d1", "5", 1)}})}},
                         {"round", 2}}));
        // Advancing by zero runs the loop that feed() has scheduled. Snapshot 3 therefore arrives
        // while 2 is already being presented.
        t.clock.advance(0);
        t.feed(state(3, {{"seats", seatsJ({5, 4, 3, 7})}, {"round", 3}}));
        QCOMPARE(t.e().flyTarget(), 1);
        t.clock.advance(30);
        // The cards land one at a time: Cleo holds 6 at 30 ms and 7 at 230 ms.
        QCOMPARE(t.e().seats().at(1).hand.size(), 6);
        t.clock.advance(200);
        QCOMPARE(t.e().seats().at(1).hand.size(), 7);
        // Both cards have landed, but the last flight still has its 200 ms to run, so the round
        // isn't written yet.
        QCOMPARE(t.e().round(), 1);
        t.clock.advance(200);
        QCOMPARE(t.e().round(), 2); // written after the flights
        QCOMPARE(t.e().lastPlayer(), 3);
        t.clock.advance(499);
        QCOMPARE(t.e().round(), 2);
        t.clock.advance(1); // 0.03 + 2 x 0.2 + 0.5 s
        QCOMPARE(t.e().round(), 3);
    }

    // The number of snapshots still waiting when one is taken decides its treatment: with three
    // behind it, it is written without staging or pause; with two or fewer it is presented
    // normally. This lets a long backlog shrink while the final steps stay visible.
    void catchingUpSkipsStagingAndPauses()
    {
        OnlineTable t;
        t.settle();
        const QJsonArray play{ev("play", {{"seat", 1}, {"card", cardJ("d1", "5", 0)}})};
        QList<int> rounds;
        QObject::connect(&t.e(), &UnoEngine::roundChanged, [&] { rounds << t.e().round(); });
        t.feed(state(2, {{"events", play}, {"round", 2}}));
        t.clock.advance(0);
        // A batch arrives while 2 is presented: it waits for the running loop.
        for (int seq = 3; seq <= 6; ++seq)
            t.feed(state(seq, {{"events", play}, {"round", seq}}));
        // Feeding didn't start a second loop: the four new snapshots sit behind the pause of 2.
        QCOMPARE(rounds, QList<int>({2}));
        t.clock.advance(500);
        // 3 went out with three waiting: no pause; 4 (two waiting) pauses.
        QCOMPARE(rounds, QList<int>({2, 3, 4}));
        t.clock.advance(500);
        QCOMPARE(rounds, QList<int>({2, 3, 4, 5}));
        t.clock.advance(500);
        QCOMPARE(rounds, QList<int>({2, 3, 4, 5, 6}));
    }

    // Differs from the previous test in that no loop is running when the frames arrive. The whole
    // batch has to be queued before the first is taken, or snapshot 1 would see no backlog and be
    // staged in full.
    void batchOnAnIdleTableIsOneBacklog()
    {
        // The frames the store kept, handed to a fresh table in one go.
        OnlineTable t;
        QList<int> rounds;
        QObject::connect(&t.e(), &UnoEngine::roundChanged, [&] { rounds << t.e().round(); });
        QSignalSpy aims(&t.e(), &UnoEngine::flyTargetChanged);
        const QJsonArray play{ev("play", {{"seat", 1}, {"card", cardJ("d1", "5", 0)}})};
        // From the second on, Cleo (server 3) has drawn two.
        t.feed(state(1, {{"events", play}, {"round", 2}}));
        t.feed(state(2, {{"events", play}, {"round", 3}, {"seats", seatsJ({5, 5, 3, 7})}}));
        t.feed(state(3, {{"events", play}, {"round", 4}, {"seats", seatsJ({5, 5, 3, 7})}}));
        t.feed(state(4, {{"round", 5}, {"seats", seatsJ({5, 5, 3, 7})}}));
        // feed() only schedules the loop, so nothing is presented until the clock moves.
        QVERIFY(rounds.isEmpty());
        t.clock.advance(0);
        // The first went out with three waiting: written at once, without
        // flights or pause; the local hand never passed through the pile.
        QCOMPARE(rounds, QList<int>{2});
        QCOMPARE(t.e().seats().at(2).hand.size(), 5);
        QCOMPARE(t.ids(0), QStringList({"h0", "h1", "h2"}));
        // The pile keeps three cards, and none may carry an id of the local hand: a hand card on
        // the pile would mean the draw flight of localDrawArrivesThroughThePile() had been set up
        // here.
        QCOMPARE(t.e().drawPile().size(), 3);
        QVERIFY(std::none_of(t.e().drawPile().begin(), t.e().drawPile().end(),
                             [](const UnoCard &c) { return c.id.startsWith(u'h'); }));
        // The second (two waiting) is staged: Cleo's two cards fly, then it pauses.
        QCOMPARE(aims.count(), 1);
        QCOMPARE(t.e().flyTarget(), 1);
        // 30 ms lead and two flights of 200 ms, after which the second snapshot is written and its
        // 500 ms pause starts.
        t.clock.advance(30 + 2 * 200);
        QCOMPARE(rounds, QList<int>({2, 3}));
        QCOMPARE(t.e().seats().at(1).hand.size(), 7);
        t.clock.advance(499);
        QCOMPARE(rounds, QList<int>({2, 3}));
        t.clock.advance(1);
        QCOMPARE(rounds, QList<int>({2, 3, 4}));
        t.clock.advance(499);
        QCOMPARE(rounds, QList<int>({2, 3, 4}));
        t.clock.advance(1);
        // The last snapshot has no events and nothing follows it, so the loop ends without a
        // further pause.
        QCOMPARE(rounds, QList<int>({2, 3, 4, 5}));
        QVERIFY(!Access::draining(t.e()));
    }

    // Guards the gap between feed() scheduling a loop and that loop running. A stop in this gap
    // empties the queue, and the start scheduled earlier must not become a second loop beside the
    // one for snapshot 3.
    void stopBeforeTheLoopStarts()
    {
        OnlineTable t;
        t.settle();
        QList<int> rounds;
        QObject::connect(&t.e(), &UnoEngine::roundChanged, [&] { rounds << t.e().round(); });
        const QJsonArray play{ev("play", {{"seat", 1}, {"card", cardJ("d1", "5", 0)}})};
        t.feed(state(2, {{"round", 2}}));
        t.e().stop();
        t.feed(state(3, {{"events", play}, {"round", 3}}));
        t.clock.advance(0);
        QCOMPARE(rounds, QList<int>{3}); // the stop discarded 2
        // A single loop takes the queue: 4 waits for the pause after 3.
        t.feed(state(4, {{"round", 4}}));
        // Two loops sharing the queue would show up here, as the second would take 4 without
        // waiting for the 500 ms after 3.
        t.clock.advance(499);
        QCOMPARE(rounds, QList<int>{3});
        t.clock.advance(1);
        QCOMPARE(rounds, QList<int>({3, 4}));
    }

    // A stop empties the queue and cuts the current pause short, but the loop needs another turn
    // of the clock to finish. A snapshot that arrives in between is picked up by that same loop.
    void stopDuringAPauseAndASnapshotAfterIt()
    {
        OnlineTable t;
        t.settle();
        const QJsonArray play{ev("play", {{"seat", 1}, {"card", cardJ("d1", "5", 0)}})};
        QList<int> rounds;
        QObject::connect(&t.e(), &UnoEngine::roundChanged, [&] { rounds << t.e().round(); });
        t.feed(state(2, {{"events", play}, {"round", 2}}));
        t.feed(state(3, {{"round", 3}}));
        // Snapshot 2 is written at 0 ms and its pause would last until 500, so the stop falls
        // inside the pause while 3 is still queued.
        t.clock.advance(100);
        t.e().stop();
        // Snapshot 3 was thrown away unseen, yet its number stays recorded. That is why the resend
        // of 3 further down, with round 9, is refused.
        QCOMPARE(t.e().lastSeq(), 3);
        t.feed(state(4, {{"round", 4}}));
        // The stopped loop still finishes its presentation; the new snapshot waits for it.
        QVERIFY(Access::loopAlive(t.e()));
        QCOMPARE(rounds, QList<int>({2}));
        // No time passes, and still 4 is shown: the remaining 400 ms of the pause are gone.
        t.clock.advance(0);
        QCOMPARE(rounds, QList<int>({2, 4}));
        QVERIFY(!Access::loopAlive(t.e()));
        QVERIFY(!Access::draining(t.e()));
        t.feed(state(3, {{"round", 9}}));
        t.clock.advance(1000);
        QCOMPARE(rounds, QList<int>({2, 4}));
    }

    // The sequence number advances, so older snapshots stay refused, but hands and round keep
    // their former values because three seats can't be laid onto a table of four.
    void otherSeatCountIsTakenButNotShown()
    {
        OnlineTable t;
        t.settle();
        const auto before = t.ids(1);
        t.feed(state(2, {{"seats", seatsJ({1, 1, 1})}, {"round", 3}}));
        t.clock.advance(1000);
        QCOMPARE(t.e().lastSeq(), 2);
        QCOMPARE(t.e().round(), 1);
        QCOMPARE(t.ids(1), before);
    }

    // Compares the engine with two successive snapshots laid over existing hands. Opponents' cards
    // are known by count alone, so the engine keeps the ids it has and adds or removes at the end;
    // the local hand follows the ids from the server.
    void reconciliation()
    {
        OnlineTable t({"bluff"});
        t.settle({{"drawCount", 10}, {"hand", QJsonArray{cardJ("z", "wild"), cardJ("b", "9", 3), cardJ("a", "1", 0)}}});
        // The pile holds at most three card objects, while drawCount() and pileCount() carry the
        // server's figure of 10.
        QCOMPARE(t.e().drawPile().size(), 3);
        QCOMPARE(t.e().drawCount(), 10);
        QCOMPARE(t.e().pileCount(), 10);
        // The hand arrives as z, b, a and is sorted by colour with wild cards last: a has colour
        // 0, b colour 3, z none.
        QCOMPARE(t.ids(0), QStringList({"a", "b", "z"}));
        QCOMPARE(t.e().seats().at(1).hand.size(), 5); // Cleo
        QCOMPARE(t.e().current(), 3);                 // server 1 = Bob
        QCOMPARE(t.e().rules(), QStringList{"bluff"});
        const auto cleo = t.ids(1);
        const auto ana = t.ids(2);

        auto seats = seatsJ({7, 5, 3, 3});
        auto me = seats.at(2).toObject();
        // Switches off one ability for the local player; the other must stay ready, which the
        // checks on heistReady and breathReady tell apart.
        me.insert("heist", false);
        seats.replace(2, me);
        // Cleo went from 5 to 3: her first three cards stay.
        t.feed(state(2, {{"seats", seats}, {"drawCount", 2}, {"color", 9}, {"call", 2}, {"rules", QJsonArray{}},
                         {"hand", QJsonArray{cardJ("b", "9", 3)}}}));
        t.clock.advance(5000);
        QCOMPARE(t.ids(1), cleo.mid(0, 3));
        QCOMPARE(t.e().seats().at(2).hand.size(), 7);
        QCOMPARE(t.ids(2).mid(0, 5), ana);
        QCOMPARE(t.e().drawPile().size(), 2);
        // Colour 9 isn't one of the known colours and falls back to coral.
        QCOMPARE(t.e().color(), UnoColor::coral);
        // The call seat has two readings: 2 is the local player, which opens the own call window.
        // The next snapshot names 3, Cleo, who then becomes catchable at local seat 1.
        QVERIFY(t.e().callWindow());
        QVERIFY(!t.e().catchable());
        QVERIFY(t.e().rules().isEmpty());
        QCOMPARE(t.e().pending(), 0);
        QVERIFY(!t.e().seats().at(0).heistReady);
        QVERIFY(t.e().seats().at(0).breathReady);
        QCOMPARE(t.ids(0), QStringList{"b"});

        t.feed(state(3, {{"seats", seatsJ({1, 5, 1, 200})}, {"drawCount", 0}, {"call", 3}, {"pending", 4}, {"color", 2}}));
        t.clock.advance(5000);
        QCOMPARE(t.e().drawPile().size(), 0);
        QVERIFY(!t.e().callWindow());
        QCOMPARE(t.e().catchable(), 1);
        QCOMPARE(t.e().pending(), 4);
        QCOMPARE(t.e().color(), UnoColor::violet);
        QCOMPARE(t.e().seats().at(1).hand.size(), 108); // counts are capped at the deck
        QCOMPARE(t.e().handModel(1)->rowCount(), 108);
    }

    // New cards of the local player are first placed on the pile under their real ids and then
    // moved to the hand, and the pile is back to three afterwards. Both land within 40 ms, unlike
    // an opponent's cards, which come 200 ms apart.
    void localDrawArrivesThroughThePile()
    {
        OnlineTable t;
        t.settle();
        auto hand = myHand();
        hand.append(cardJ("new1", "8", 2));
        hand.append(cardJ("new2", "skip", 1));
        t.feed(state(2, {{"hand", hand}}));
        t.clock.advance(0);
        QCOMPARE(t.e().flyTarget(), 0);
        // In hand order: the jade skip, then the violet 8 on top.
        QCOMPARE(t.e().drawPile().last().id, QStringLiteral("new1"));
        QCOMPARE(t.e().drawPile().at(t.e().drawPile().size() - 2).id, QStringLiteral("new2"));
        QCOMPARE(t.ids(0).size(), 3);
        t.clock.advance(40);
        QCOMPARE(t.ids(0).size(), 5);
        QVERIFY(t.ids(0).contains("new1"));
        QCOMPARE(t.e().drawPile().size(), 3);
    }

    // A deal event clears the hands and hands out the cards in turn around the table: 450 ms lead,
    // then one card every 85 ms. Phase and round change before the first card.
    void dealAnimation()
    {
        OnlineTable t;
        t.settle();
        QJsonArray five{cardJ("k1", "9", 0), cardJ("k2", "1", 0), cardJ("k3", "5", 1), cardJ("k4", "wild"), cardJ("k5", "2", 3)};
        t.feed(state(2, {{"events", QJsonArray{ev("deal")}}, {"hand", five}, {"round", 2}, {"seats", seatsJ({7, 7, 5, 7})}}));
        t.clock.advance(0);
        QCOMPARE(t.e().phase(), UnoEngine::dealing);
        QCOMPARE(t.e().round(), 2);
        QVERIFY(t.ids(0).isEmpty());
        QCOMPARE(t.e().drawPile().size(), 3);
        t.clock.advance(450 + 30);
        QCOMPARE(t.ids(0), QStringList{"k1"});
        // With four seats the local player is served every fourth card, so k2 follows k1 after 4 x
        // 85 ms. Seat 1 still has one card then, as its second is due a step later.
        t.clock.advance(85 * 4);
        QCOMPARE(t.ids(0), QStringList({"k1", "k2"}));
        QCOMPARE(t.e().seats().at(1).hand.size(), 1);
        // 28 steps are enough for four hands of seven, more than the 26 cards dealt here.
        t.clock.advance(450 + 28 * 85 + 350);
        QCOMPARE(t.e().phase(), UnoEngine::playing);
        // During the deal the hand shows arrival order; at the end it is sorted by colour, then
        // value: 1 and 9 of colour 0, 5 of colour 1, 2 of colour 3, and the wild last.
        QCOMPARE(t.ids(0), QStringList({"k2", "k1", "k3", "k5", "k4"}));
        for (int seat = 1; seat < 4; ++seat)
            QCOMPARE(t.e().seats().at(seat).hand.size(), 7);
        QVERIFY(t.driver.feedbacks.contains(Feedback::impactMedium));
    }

    void stopDuringADealDealsNoMore()
    {
        OnlineTable t;
        t.settle();
        t.feed(state(2, {{"events", QJsonArray{ev("deal")}}}));
        // Five steps into the deal, so the stop hits it midway; the later check that dealt is at
        // least 1 confirms that it had begun.
        t.clock.advance(450 + 85 * 5);
        const auto dealt = t.e().seats().at(1).hand.size() + t.e().seats().at(2).hand.size();
        t.e().stop();
        // Lets the interrupted deal notice the stop and finish. The five seconds that follow would
        // expose cards still being dealt.
        t.clock.advance(0);
        t.clock.advance(5000);
        QVERIFY(dealt >= 1);
        // The presentation ends by writing its snapshot; nothing was dealt after the stop.
        QCOMPARE(t.e().seats().at(1).hand.size(), 5);
    }

    // turnLeft counts from the moment a snapshot arrives, not from when it is shown. Otherwise
    // time spent waiting in the queue would give the player more seconds than the server allows.
    void countdownFromTheArrival()
    {
        OnlineTable t;
        t.settle();
        const QJsonArray play{ev("play", {{"seat", 1}, {"card", cardJ("d1", "5", 0)}})};
        t.feed(state(2, {{"events", play}}));
        t.feed(state(3, {{"current", 2}, {"turnLeft", 15}}));
        t.clock.advance(500);
        // Snapshot 3 waited 500 ms behind the pause of 2, so 15 - 0.5 = 14.5 seconds remain at its
        // first appearance.
        QCOMPARE(t.e().turnRemaining(), 14.5);
        t.clock.advance(100);
        QVERIFY(qAbs(t.e().turnRemaining() - 14.4) < 1e-9);
        t.feed(state(4, {{"current", 3}, {"turnLeft", 15}}));
        t.clock.advance(0);
        // The server sent 15 seconds again, but for Cleo's turn; the remaining time is reported
        // for the local player's turn and is zero otherwise.
        QCOMPARE(t.e().turnRemaining(), 0.0);
        t.clock.advance(1000);
        QCOMPARE(t.e().turnRemaining(), 0.0);
        t.feed(state(5, {{"current", 2}, {"turnLeft", 0.25}}));
        t.clock.advance(300);
        // 0.25 s minus the 0.3 s elapsed would be negative, so the value stops at zero.
        QCOMPARE(t.e().turnRemaining(), 0.0);
    }

    // The window arrives at 300 ms with 5 s left, so it closes at 5300 ms although it isn't shown
    // before 500. The checks read it at 5299 and at 5300.
    void bluffWindowCountsFromArrival()
    {
        OnlineTable t({"bluff"});
        t.settle();
        const QJsonArray play{ev("play", {{"seat", 1}, {"card", cardJ("d1", "5", 0)}})};
        t.feed(state(2, {{"events", play}}));
        t.clock.advance(300);
        t.feed(state(3, {{"bluff", QJsonObject{{"seat", 1}, {"left", 5}}}}));
        t.clock.advance(200); // presented 0.2 s after it arrived
        QCOMPARE(t.e().bluffWindowState()->seat, 3);
        QVERIFY(t.e().canAccuse());
        t.clock.advance(4799);
        QVERIFY(t.e().bluffWindowState());
        t.clock.advance(1);
        QVERIFY(!t.e().bluffWindowState());
        QVERIFY(!t.e().canAccuse());
    }

    // With no backlog an accusation is told as a scene: the verdict stands for about three
    // seconds, and the penalty effect follows it instead of playing at the same time.
    void accusationVerdictIsStaged()
    {
        OnlineTable t({"bluff"});
        t.settle();
        // Toi (server 2) rightly accuses Bob (server 1).
        const QJsonArray events{ev("accuse", {{"seat", 1}, {"by", 2}, {"right", true}, {"proof", cardJ("p", "3", 0)}}),
                                ev("penalty", {{"seat", 1}, {"count", 4}, {"reason", "bluff"}})};
        t.feed(state(2, {{"events", events}}));
        t.clock.advance(0);
        QVERIFY(t.e().verdictState());
        QCOMPARE(t.e().verdictState()->accuser, 0);
        QCOMPARE(t.e().verdictState()->accused, 3);
        // The accusation was right, so the loser is the accused. The count of 4 comes from the
        // penalty event beside it, as the accuse event has none.
        QCOMPARE(t.e().verdictState()->loser, 3);
        QCOMPARE(t.e().verdictState()->count, 4);
        QCOMPARE(t.driver.feedbacks, QList<Feedback>{Feedback::impactRigid});
        t.clock.advance(3100);
        QCOMPARE(t.patterns().last(), Haptics::Pattern::strike);
        QVERIFY(!t.e().verdictState());
        QCOMPARE(t.e().round(), 1);
        t.clock.advance(400);
        QVERIFY(!t.e().banner()); // the told accusation has no banner
        QVERIFY(!t.e().burstState());
        QCOMPARE(t.e().penaltyFxState()->seat, 3);
    }

    // The counterpart to the staged verdict: snapshot 3 is taken with 4, 5 and 6 waiting, so the
    // scene is dropped and a short burst plus a banner tell the outcome.
    void accusationWhileCatchingUpIsABurst()
    {
        OnlineTable t({"bluff"});
        t.settle();
        const QJsonArray play{ev("play", {{"seat", 1}, {"card", cardJ("d1", "5", 0)}})};
        t.feed(state(2, {{"events", play}}));
        t.clock.advance(0);
        const QJsonArray accuse{ev("accuse", {{"seat", 1}, {"by", 0}, {"right", false}})};
        t.feed(state(3, {{"events", accuse}}));
        for (int seq = 4; seq <= 6; ++seq)
            t.feed(state(seq));
        t.clock.advance(500);
        QVERIFY(!t.e().verdictState());
        QCOMPARE(t.e().burstState()->text, QStringLiteral("À TORT"));
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Ana accuse Bob à tort · +4")));
    }

    // Several events in one snapshot feed separate effects side by side. Where they compete for
    // the same slot the checks fix which one shows, and the times fix when it disappears.
    void effects()
    {
        OnlineTable t;
        t.settle();
        const QJsonArray events{ev("play", {{"seat", 1}, {"card", cardJ("s", "skip", 1)}}),
                                ev("penalty", {{"seat", 2}, {"count", 4}, {"reason", "forgot"}}),
                                ev("penalty", {{"seat", 3}}),
                                ev("call", {{"seat", 3}}),
                                ev("duel", {{"seat", 3}, {"by", 0}, {"attack", cardJ("a", "4", 0)}, {"defense", cardJ("b", "9", 1)}, {"won", "seat"}})};
        t.feed(state(2, {{"events", events}, {"discard", QJsonArray{cardJ("s", "skip", 1)}}}));
        t.clock.advance(0);
        QCOMPARE(t.e().burstState()->text, QStringLiteral("PASSE"));
        QCOMPARE(t.e().burstState()->symbol, QStringLiteral("nosign"));
        QCOMPARE(t.e().burstState()->tint, UnoColor::jade);
        // The effect stays with the local player's penalty of 4; the bare penalty for Cleo after
        // it doesn't replace it.
        QCOMPARE(t.e().penaltyFxState()->seat, 0);
        QCOMPARE(t.e().penaltyFxState()->count, 4);
        QCOMPARE(t.e().penaltyFxState()->reason, QStringLiteral("forgot"));
        // The duel comes last but has no banner text, so the call before it is the one shown.
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Cleo : ONE !")));
        QCOMPARE(t.e().oneFxState()->seat, 1);
        // Here seat is the defender and by the attacker, so won = "seat" means that the defender
        // wins. Attacker 0 becomes local seat 2.
        QVERIFY(t.e().duelState()->defenderWins);
        QCOMPARE(t.e().duelState()->by, 2);
        QCOMPARE(t.patterns().first(), Haptics::Pattern::penalty);
        t.clock.advance(1150);
        QVERIFY(!t.e().burstState());
        t.clock.advance(3200 - 1150);
        QVERIFY(!t.e().duelState());

        const QJsonArray swap{ev("play", {{"seat", 1}, {"card", cardJ("s2", "skip", 1)}}), ev("heistResult", {{"timedOut", true}})};
        t.feed(state(3, {{"events", swap}, {"discard", QJsonArray{cardJ("s2", "skip", 1)}}}));
        // One second is short enough to read the burst while it lasts, as it is gone after 1150
        // ms. The heist result comes after the skip and takes the burst over from it.
        t.clock.advance(1000);
        QCOMPARE(t.e().burstState()->text, QStringLiteral("REFUSÉ"));
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Pas de réponse · braquage refusé")));
    }

    // The nudge marks the change to the local player's turn. A further snapshot within the same
    // turn must not repeat it.
    void turnCue()
    {
        OnlineTable t;
        t.settle();
        t.feed(state(2, {{"current", 2}}));
        t.clock.advance(1000);
        QCOMPARE(t.patterns().count(Haptics::Pattern::nudge), 1);
        t.feed(state(3, {{"current", 2}}));
        t.clock.advance(1000);
        QCOMPARE(t.patterns().count(Haptics::Pattern::nudge), 1);
    }

    // The ranking comes as user ids and is turned into names. Unknown ids are removed before ranks
    // are counted: with "nobody" gone, Toi is second, not third.
    void rankingAndExperience()
    {
        OnlineTable t;
        t.settle();
        t.feed(state(2, {{"phase", "matchOver"}, {"ranking", QJsonArray{"u3", "nobody", "u2", "u0"}}, {"xp", 40}}));
        t.clock.advance(1000);
        QCOMPARE(t.e().serverRanking(), std::optional(QStringList({"Cleo", "Toi", "Ana"})));
        QCOMPARE(t.e().myRank(), 2);
        QCOMPARE(t.e().serverXP(), 40);
        QCOMPARE(t.e().phase(), UnoEngine::matchOver);
        t.feed(state(3, {{"phase", "matchOver"}, {"ranking", QJsonArray{"u3", "u1"}}}));
        t.clock.advance(1000);
        // Last means the number of seats, 4, not one past the two names listed. The snapshot also
        // has no xp, and the earlier 40 is kept.
        QCOMPARE(t.e().myRank(), 4); // not in the standings: last
        QCOMPARE(t.e().serverXP(), 40);
    }

    // Rows come in variants because the text depends on whether the local player, server seat 2,
    // acts, is the target or just watches. An absent right, accepted or timedOut flag reads as
    // false.
    void bannerTexts_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QString>("banner"); // empty: none
        // Server seats: 0 Ana, 1 Bob, 2 Toi, 3 Cleo.
        QTest::newRow("color me") << ev("color", {{"seat", 2}, {"color", 1}}) << "Couleur : Jade";
        QTest::newRow("color other") << ev("color", {{"seat", 0}, {"color", 3}}) << "Ana choisit Or";
        QTest::newRow("color out of range") << ev("color", {{"seat", 2}, {"color", 7}}) << "Couleur : ";
        QTest::newRow("heist offer to me") << ev("heistOffer", {{"seat", 0}, {"to", 2}}) << "Ana veut échanger sa main avec toi";
        QTest::newRow("heist offer by me") << ev("heistOffer", {{"seat", 2}, {"to", 1}}) << "Braquage sur Bob…";
        QTest::newRow("heist offer others") << ev("heistOffer", {{"seat", 0}, {"to", 1}}) << "Ana tente un braquage sur Bob";
        QTest::newRow("heist accepted") << ev("heistResult", {{"accepted", true}}) << "Braquage réussi · les mains sont échangées";
        QTest::newRow("heist timed out") << ev("heistResult", {{"timedOut", true}}) << "Pas de réponse · braquage refusé";
        QTest::newRow("heist refused") << ev("heistResult") << "Braquage refusé · +2 chacun";
        QTest::newRow("accuse right by me") << ev("accuse", {{"seat", 1}, {"by", 2}, {"right", true}}) << "Bien vu ! Bob bluffait · +4";
        QTest::newRow("accuse right of me") << ev("accuse", {{"seat", 2}, {"by", 1}, {"right", true}}) << "Démasqué ! Tu pioches 4";
        QTest::newRow("accuse right others") << ev("accuse", {{"seat", 1}, {"by", 0}, {"right", true}}) << "Ana démasque Bob · +4";
        QTest::newRow("accuse wrong by me") << ev("accuse", {{"seat", 1}, {"by", 2}}) << "À tort ! Tu pioches 4";
        QTest::newRow("accuse wrong of me") << ev("accuse", {{"seat", 2}, {"by", 1}, {"right", false}}) << "Bob t'accuse à tort · +4 pour lui";
        QTest::newRow("accuse wrong others") << ev("accuse", {{"seat", 1}, {"by", 0}}) << "Ana accuse Bob à tort · +4";
        // Bluff and heist penalties stay silent, since the banners for accuse and heistResult
        // already name the cards to draw.
        QTest::newRow("penalty bluff") << ev("penalty", {{"seat", 2}, {"reason", "bluff"}, {"count", 4}}) << "";
        QTest::newRow("penalty heist") << ev("penalty", {{"seat", 1}, {"reason", "heist"}}) << "";
        QTest::newRow("penalty breath me") << ev("penalty", {{"seat", 2}, {"reason", "breath"}, {"count", 3}}) << "Duel perdu · tu pioches 3";
        QTest::newRow("penalty breath other") << ev("penalty", {{"seat", 3}, {"reason", "breath"}, {"count", 3}}) << "Cleo perd le duel · +3";
        // The text for a forgotten call has a fixed 2, whatever count the event carries. Other
        // penalties print the count and fall back to 2 when it is absent.
        QTest::newRow("penalty forgot me") << ev("penalty", {{"seat", 2}, {"reason", "forgot"}, {"count", 4}}) << "Pas annoncé ! Tu pioches 2";
        QTest::newRow("penalty forgot other") << ev("penalty", {{"seat", 3}, {"reason", "forgot"}}) << "Cleo a oublié d'annoncer · +2";
        QTest::newRow("penalty me") << ev("penalty", {{"seat", 2}}) << "Tu pioches 2";
        QTest::newRow("penalty other") << ev("penalty", {{"seat", 1}, {"count", 5}, {"reason", "whatever"}}) << "Bob pioche 5";
        QTest::newRow("draw me") << ev("draw", {{"seat", 2}}) << "";
        QTest::newRow("draw other, no bluff rule") << ev("draw", {{"seat", 1}}) << "";
        QTest::newRow("skip me") << ev("skip", {{"seat", 2}}) << "Tu passes ton tour";
        QTest::newRow("skip other") << ev("skip", {{"seat", 0}}) << "Ana passe son tour";
        QTest::newRow("reverse") << ev("reverse") << "Sens inversé";
        QTest::newRow("call me") << ev("call", {{"seat", 2}}) << "ONE !";
        QTest::newRow("call other") << ev("call", {{"seat", 3}}) << "Cleo : ONE !";
        QTest::newRow("catch by me") << ev("catch", {{"seat", 1}, {"by", 2}}) << "Bien vu ! Bob pioche 2";
        QTest::newRow("catch of me") << ev("catch", {{"seat", 2}, {"by", 1}}) << "Contré ! Tu pioches 2";
        QTest::newRow("catch others") << ev("catch", {{"seat", 1}, {"by", 0}}) << "Ana contre Bob · +2";
        QTest::newRow("timeout me") << ev("timeout", {{"seat", 2}}) << "Temps écoulé";
        QTest::newRow("timeout other") << ev("timeout", {{"seat", 1}}) << "";
        QTest::newRow("reshuffle") << ev("reshuffle") << "La pioche est remélangée";
        QTest::newRow("left") << ev("left", {{"seat", 3}}) << "Cleo a quitté la partie";
        // Without a seat the name is empty, and the leading space of the text remains.
        QTest::newRow("left without seat") << ev("left") << " a quitté la partie";
        // Known events without a banner and an unknown type behave alike: they yield no text and
        // don't fail.
        for (const auto *silent : {"play", "deal", "duel", "roundOver", "mystery"})
            QTest::newRow(silent) << ev(silent, {{"seat", 1}}) << "";
    }

    void bannerTexts()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QString, banner);
        OnlineTable t;
        const auto text = t.e().bannerText(wireEvent(event));
        QCOMPARE(text.value_or(QString()), banner);
        // value_or() makes "no banner" and "empty banner" look the same, so this check insists on
        // no value where the row expects none.
        QCOMPARE(text.has_value(), !banner.isEmpty());
    }

    // With the bluff rule on, an opponent's draw may be a bluff and gets a banner. The local
    // player's own draw stays silent.
    void drawBannerUnderTheBluffRule()
    {
        OnlineTable t({"bluff"});
        QCOMPARE(t.e().bannerText(wireEvent(ev("draw", {{"seat", 1}}))), std::optional(QStringLiteral("Bob pioche… un bluff ?")));
        QVERIFY(!t.e().bannerText(wireEvent(ev("draw", {{"seat", 2}}))));
    }

    // The closing play event has no text and must not clear the banner that left has set.
    void onlyTheLastBannerShows()
    {
        OnlineTable t;
        t.settle();
        t.feed(state(2, {{"events", QJsonArray{ev("reverse"), ev("skip", {{"seat", 0}}), ev("left", {{"seat", 1}}), ev("play", {{"seat", 1}})}}}));
        t.clock.advance(0);
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Bob a quitté la partie")));
    }

    // Ten calls are made and seven messages leave: a heist on oneself, a heist on a seat outside
    // the table and a duel with Ana, who holds five cards, are stopped locally. Targets go out as
    // server seats, so local 3 is sent as 1 and local 1 as 3.
    void intents()
    {
        OnlineTable t({"heist", "breath", "bluff"});
        // My turn (server 2), Cleo holds one card.
        t.settle({{"current", 2}, {"seats", seatsJ({5, 5, 3, 1})},
                  {"hand", QJsonArray{cardJ("w", "wild"), cardJ("n", "5", 1), cardJ("x", "8", 3)}}});
        QVERIFY(t.e().isMyTurn());
        QVERIFY(t.e().hasOriginals());
        // Drops what was sent while the table was set up, as the checks below go by index.
        t.sent.clear();
        t.e().startHeist(3);
        t.e().startHeist(0);
        t.e().startHeist(4);
        t.e().sendReaction("slap", 1);
        t.e().sendReaction("sus");
        QCOMPARE(t.e().breathTargets(), QList<int>{1});
        // The sorted hand starts with the jade 5, a number card and so valid for a duel. Cleo at
        // local seat 1 has one card left, which makes her the possible target.
        t.e().startDuel(1, t.e().seats().at(0).hand.first());
        t.e().startDuel(2, t.e().seats().at(0).hand.first());
        t.e().playMineById("w"); // a wild while the jade 5 could be played
        QCOMPARE(t.e().banner(), std::optional(QStringLiteral("Tu bluffes… on peut t'accuser")));
        // Still sent straight after a play: sending an intent doesn't change the turn, which moves
        // with the next snapshot.
        t.e().drawForMe();
        t.e().leave();
        QCOMPARE(t.sent.size(), 7);
        QCOMPARE(t.sent.at(0), QJsonObject({{"type", "uno_heist"}, {"matchId", "m1"}, {"target", 1}}));
        QCOMPARE(t.sent.at(1), QJsonObject({{"type", "uno_react"}, {"matchId", "m1"}, {"reaction", "slap"}, {"to", 3}}));
        QCOMPARE(t.sent.at(2), QJsonObject({{"type", "uno_react"}, {"matchId", "m1"}, {"reaction", "sus"}}));
        QCOMPARE(t.sent.at(3).value("type"), QJsonValue("uno_breath"));
        QCOMPARE(t.sent.at(3).value("target"), QJsonValue(3));
        QCOMPARE(t.sent.at(4), QJsonObject({{"type", "uno_play"}, {"matchId", "m1"}, {"cardId", "w"}}));
        QCOMPARE(t.sent.at(5), QJsonObject({{"type", "uno_draw"}, {"matchId", "m1"}}));
        QCOMPARE(t.sent.at(6), QJsonObject({{"type", "uno_leave"}, {"matchId", "m1"}}));
        t.e().start();
        QCOMPARE(t.sent.last(), QJsonObject({{"type", "match_sync"}, {"matchId", "m1"}}));
        QCOMPARE(t.e().phase(), UnoEngine::playing); // the engine only asks; the server decides
    }

    // Colour and heist answers go out as separate messages. The offer names the server seat 0 in
    // from and is read back as local seat 2.
    void colourAndHeistAnswer()
    {
        OnlineTable t;
        t.settle({{"phase", "choosingColor"}, {"current", 2}, {"heist", QJsonObject{{"from", 0}, {"to", 2}, {"left", 5}}}});
        t.sent.clear();
        t.e().chooseColor(1);
        t.e().answerHeist(true);
        QCOMPARE(t.sent.at(0), QJsonObject({{"type", "uno_color"}, {"matchId", "m1"}, {"color", 1}}));
        QCOMPARE(t.sent.at(1), QJsonObject({{"type", "uno_heist_answer"}, {"matchId", "m1"}, {"accept", true}}));
        QCOMPARE(t.driver.feedbacks.last(), Feedback::notificationSuccess);
        // The offer is still there after the answer; the engine doesn't remove it on its own
        // reply.
        QCOMPARE(t.e().heistOfferState()->from, 2);
    }

    // The window closes on the click, without waiting for the server, so a second tap can't send
    // the accusation twice.
    void accuseClosesTheWindowAtOnce()
    {
        OnlineTable t({"bluff"});
        t.settle();
        t.feed(state(2, {{"bluff", QJsonObject{{"seat", 1}, {"left", 5}}}}));
        t.clock.advance(100);
        t.sent.clear();
        QVERIFY(t.e().canAccuse());
        t.e().accuse();
        QVERIFY(!t.e().bluffWindowState());
        t.e().accuse();
        QCOMPARE(t.sent.size(), 1);
        QCOMPARE(t.driver.feedbacks.last(), Feedback::impactHeavy);
    }

    // Checks when actions are open or refused. After the clear below nothing may be sent until the
    // end, so one stray message from any of the refused calls fails the test.
    void availability()
    {
        OnlineTable t({"heist", "breath", "bluff"});
        t.settle({{"current", 2}, {"seats", seatsJ({3, 1, 3, 1})},
                  {"hand", QJsonArray{cardJ("s", "skip", 0), cardJ("w", "wild")}}});
        // Cleo and Bob hold one card each and could be challenged, yet canBreath() is false
        // because a duel also needs a number card in hand.
        QCOMPARE(t.e().breathTargets(), QList<int>({1, 3}));
        QVERIFY(t.e().duelCards().isEmpty());
        QVERIFY(!t.e().canBreath()); // only action and wild cards to duel with
        QVERIFY(t.e().canHeist());
        t.sent.clear();
        t.e().answerHeist(true); // no offer
        // Sets up three obstacles at once: a drawn card still to be decided, an offer made by the
        // local player to Ana, and a bluff window on the local player.
        t.feed(state(2, {{"current", 2}, {"seats", seatsJ({3, 1, 3, 1})}, {"drawn", "w"},
                         {"hand", QJsonArray{cardJ("s", "skip", 0), cardJ("w", "wild")}},
                         {"heist", QJsonObject{{"from", 2}, {"to", 0}, {"left", 5}}},
                         {"bluff", QJsonObject{{"seat", 2}, {"left", 5}}}}));
        t.clock.advance(100);
        QCOMPARE(t.e().drawnCard()->id, QStringLiteral("w"));
        QVERIFY(!t.e().canHeist()); // a drawn card is pending
        t.e().startHeist(1);
        t.e().answerHeist(false); // the offer is Ana's to answer
        QVERIFY(!t.e().canAccuse()); // the window is the local player's own
        QVERIFY(t.sent.isEmpty());

        // This time the window is on Bob and would allow an accusation, so the heist phase is what
        // blocks it.
        t.feed(state(3, {{"phase", "heist"}, {"seats", seatsJ({3, 1, 3, 1})}, {"bluff", QJsonObject{{"seat", 1}, {"left", 5}}}}));
        t.clock.advance(100);
        QVERIFY(!t.e().canAccuse()); // not while a heist is answered
        t.feed(state(4, {{"phase", "matchOver"}}));
        t.clock.advance(5000);
        QCOMPARE(t.e().phase(), UnoEngine::matchOver);
        // Once the match is over there is nothing left to quit, so leave() sends no message.
        t.e().leave();
        QVERIFY(t.sent.isEmpty());
    }

    // An accepted heist replaces whole hands. The local hand grows from 3 to 6, which would
    // normally run as a draw through the pile, so the swap has to suppress the flights.
    void acceptedSwapAndSeatlessPlay()
    {
        OnlineTable t;
        t.settle({{"events", QJsonArray{ev("play", {{"seat", 3}, {"card", cardJ("d0", "5", 0)}})}}});
        QCOMPARE(t.e().lastPlayer(), 1);
        auto hand = myHand(6);
        t.feed(state(2, {{"seats", seatsJ({5, 5, 6, 3})}, {"hand", hand},
                         {"events", QJsonArray{ev("play", {{"seat", 0}}), ev("play"), ev("heistResult", {{"accepted", true}})}}}));
        t.clock.advance(0);
        // No flights: both hands are written at once.
        QCOMPARE(t.e().seats().at(0).hand.size(), 6);
        QCOMPARE(t.e().seats().at(1).hand.size(), 3);
        // Falling back to the previous play in the list would give Ana at local seat 2; instead
        // the player known from the first snapshot stays.
        QCOMPARE(t.e().lastPlayer(), 1); // the last play names no seat
        QCOMPARE(t.e().burstState()->text, QStringLiteral("BRAQUAGE"));
    }

    // Reactions need no snapshot: they arrive on a fresh table and show at once. A frame with a
    // sender or target outside the table is dropped whole, so of five sent two remain, r1 and r4.
    void reactions()
    {
        OnlineTable t;
        auto reaction = [&](const QString &id, int from, std::optional<int> to, const QString &kind) {
            QJsonObject e{{"kind", "reaction"}, {"id", id}, {"from", from}, {"reaction", kind}};
            if (to)
                e.insert("to", *to);
            t.feed(e);
        };
        reaction("r1", 1, 2, "slap");      // Bob slaps Toi
        reaction("r1", 1, 2, "slap");      // repeated id while shown
        reaction("r2", 4, std::nullopt, "sus"); // not a seat
        reaction("r3", 0, 9, "sus");       // aimed outside the table
        reaction("r4", 3, std::nullopt, "laugh");
        QCOMPARE(t.e().reactions().size(), 2);
        QCOMPARE(t.e().reactions().at(0).from, 3);
        QCOMPARE(t.e().reactions().at(0).to, 0);
        QVERIFY(!t.e().reactions().at(1).to);
        // A single impact: the slap aimed at the local player gives it, its repeat and the laugh
        // don't.
        QCOMPARE(t.driver.feedbacks, QList<Feedback>{Feedback::impactHeavy});
        // The two reactions have different lifetimes: one has ended by 1.6 s, the other by 2.6 s.
        t.clock.advance(1600);
        QCOMPARE(t.e().reactions().size(), 1);
        t.clock.advance(1000);
        QVERIFY(t.e().reactions().isEmpty());
        // The id r1 is free again because ids are compared with the reactions on screen, not with
        // a history.
        reaction("r1", 1, std::nullopt, "slap");
        QCOMPARE(t.e().reactions().size(), 1);
        QVERIFY(!t.e().reactions().at(0).to);
    }
};

// The .moc include at the end has to stay after the class: Q_OBJECT is used in a .cpp file here,
// and the generated code needs the full class definition.
UNO_TEST_SUITE(UnoOnlineTests)
#include "tst_online.moc"
