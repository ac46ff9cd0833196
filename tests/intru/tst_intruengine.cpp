/*
 * Drives IntruEngine with JSON frames and checks what it shows, sends and makes the player feel.
 * The slots build their own EngineFixture, so nothing carries over from one to the next; within a
 * slot the order of frames matters, because the engine compares each state's seq with the last one
 * it took. State goes in through f.state() or apply(), time moves only when f.clock is advanced,
 * and results come back through the engine's getters, f.sent for outgoing frames and
 * f.driver.feedbacks for haptics. A slot ending in _data supplies the rows for the slot of the
 * same name.
 */
#include "TestRegistry.h"

#include "EngineFixture.h"

#include <QtTest>

using namespace velmorra;
using Phase = IntruEngine::Phase;

namespace {
// Builds just the "votes" part of a state, to be merged into a fuller one. votes({{0, 3}}) gives
// {"votes": [{"from": 0, "to": 3}]}; an empty list still gives the key, holding an empty array.
QJsonObject votes(std::initializer_list<std::pair<int, int>> list)
{
    QJsonArray out;
    for (const auto &[from, to] : list)
        out.append(QJsonObject{{"from", from}, {"to", to}});
    return {{"votes", out}};
}

// Shallow merge in which b wins: laying {"phase": "reveal"} over a table whose phase is "vote"
// yields "reveal". Since a is taken by value, a shared base such as turnForMe or table can be
// reused for the next frame.
QJsonObject merged(QJsonObject a, const QJsonObject &b)
{
    for (auto it = b.begin(); it != b.end(); ++it)
        a.insert(it.key(), it.value());
    return a;
}
} // namespace

class IntruEngineTests : public QObject {
    Q_OBJECT
private slots:
    void builtFromTheConfig()
    {
        // Three names but only two user ids: the seat left over must still exist, with an empty
        // userId, rather than shift the others or shrink the table.
        EngineFixture f({"Ana", "Toi", "Bob"}, {"u1", "u2"});
        const auto &e = *f.engine;
        QCOMPARE(e.matchID(), QStringLiteral("m1"));
        QCOMPARE(e.me(), 1);
        QCOMPARE(e.seats().size(), 3);
        QCOMPARE(e.seats()[2].userId, QString());
        QVERIFY(e.seats()[1].isMe && !e.seats()[0].isMe);
        QCOMPARE(e.mode().id, QStringLiteral("fantome"));
        QCOMPARE(e.rounds(), 3);
        QCOMPARE(e.seconds(), 30.0);
        QCOMPARE(e.phase(), Phase::waiting);
        QCOMPARE(e.theme(), std::nullopt);
        // The countdown starts at 1, not 0, before a timer has arrived. timerRule checks the same
        // floor for a very short time left.
        QCOMPARE(e.countdown(), 1.0);

        // Without user ids no seat can be recognised as the local one. me() then reads 0 although
        // seat 0 is not marked, so me() alone does not prove that a seat belongs to the player.
        EngineFixture nobody({"Ana", "Bob"}, {});
        QCOMPARE(nobody.engine->me(), 0);
        QVERIFY(!nobody.engine->seats()[0].isMe);
    }

    void sequenceFilter()
    {
        EngineFixture f;
        // A turn for the local seat is felt as one warning, so the number of feedbacks tells how
        // many frames were applied, while the round tells which one was applied last.
        const QJsonObject turnForMe{{"events", QJsonArray{QJsonObject{{"type", "turn"}, {"seat", 1}}}}};
        f.state(merged(turnForMe, {{"round", 1}}));           // no seq: ignored
        QCOMPARE(f.driver.feedbacks.size(), 0);
        f.state(merged(turnForMe, {{"seq", 5}, {"round", 2}}));
        // 4 is below the 5 already taken, so this frame is dropped whole: neither its round 9 nor
        // its turn event may show.
        f.state(merged(turnForMe, {{"seq", 4}, {"round", 9}}));
        QCOMPARE(f.engine->round(), 2);
        f.state(merged(turnForMe, {{"seq", 5}, {"round", 3}})); // an equal seq is applied again
        QCOMPARE(f.engine->round(), 3);
        // Two warnings, one for each frame with seq 5. Applying an equal seq also replays its
        // events; the frame without seq and the one with seq 4 add nothing.
        QCOMPARE(f.driver.feedbacks, QList<Feedback>(2, Feedback::notificationWarning));
        // Zero gets no special treatment as a restart: it is simply lower than 5, so the round
        // stays 3.
        f.state({{"seq", 0}, {"round", 8}});
        QCOMPARE(f.engine->round(), 3);
    }

    void absentKeysKeepOrClear()
    {
        EngineFixture f;
        // Fills the state with values that differ from the defaults, so that the nearly empty
        // frame after it reveals which keys survive being left out and which do not.
        f.state({{"seq", 1}, {"phase", "vote"}, {"round", 2}, {"rounds", 4}, {"cycle", 3}, {"seconds", 45},
                 {"mode", "chaos"}, {"rules", QJsonArray{"aware"}}, {"pairTheme", "animaux"},
                 {"mix", QJsonObject{{"intrus", 1}, {"fantome", 0}}}, {"me", 2}, {"word", "Chat"}, {"role", "civil"},
                 {"seats", EngineFixture::seats(4)}, {"speaker", 0}, {"order", QJsonArray{2, 0, 1, 3}},
                 {"clues", QJsonArray{QJsonObject{{"seat", 0}, {"text", "miaou"}, {"cycle", 1}, {"pass", false}}}},
                 {"votes", QJsonArray{QJsonObject{{"from", 0}, {"to", 1}}}}, {"candidates", QJsonArray{0, 1}},
                 {"eliminated", QJsonObject{{"seat", 1}, {"role", "intrus"}, {"votes", 2}}},
                 {"guess", QJsonObject{{"seat", 1}}},
                 {"result", QJsonObject{{"winner", "civils"}, {"by", "vote"}, {"civil", "Chat"}, {"theme", "animaux"}}},
                 {"ranking", QJsonArray{"u1"}}, {"xp", 70}});
        const auto &e = *f.engine;
        QCOMPARE(e.theme()->id, QStringLiteral("animaux"));
        QCOMPARE(e.eliminated()->role, IntruRole::intrus);
        // The mark on the seats follows "me" from the server: it has moved to seat 2, whatever the
        // configuration said at the start.
        QVERIFY(e.seats()[2].isMe && !e.seats()[1].isMe);

        // Leaves out almost everything. The checks from round() to phase() cover what is kept when
        // a key is absent, and those from mix() on cover what is cleared. A new field of the
        // engine has to be put in one of these two groups.
        f.state({{"seq", 2}, {"pairTheme", "all"}});
        QCOMPARE(e.round(), 2);
        QCOMPARE(e.rounds(), 4);
        QCOMPARE(e.cycle(), 3);
        QCOMPARE(e.seconds(), 45.0);
        QCOMPARE(e.mode().id, QStringLiteral("chaos"));
        QCOMPARE(e.rules(), QStringList{"aware"});
        // "all" does not replace a theme that is already known, so "animaux" stays.
        QCOMPARE(e.theme()->id, QStringLiteral("animaux"));
        QCOMPARE(e.me(), 2);
        QCOMPARE(e.seats().size(), 4);
        QCOMPARE(e.order(), QList<int>({2, 0, 1, 3}));
        QCOMPARE(e.serverXP(), std::optional(70));
        QCOMPARE(e.phase(), Phase::vote);
        // From here on, absent means gone. A frame that still wants a word, speaker, clue list or
        // vote list on the table has to repeat it, which is why later tests send those keys again.
        QCOMPARE(e.mix(), std::nullopt);
        QCOMPARE(e.word(), std::nullopt);
        QCOMPARE(e.role(), std::nullopt);
        QCOMPARE(e.speaker(), std::nullopt);
        QVERIFY(e.clues().isEmpty() && e.votes().isEmpty());
        QCOMPARE(e.candidates(), std::nullopt);
        QCOMPARE(e.eliminated(), std::nullopt);
        QCOMPARE(e.guess(), std::nullopt);
        QCOMPARE(e.result(), std::nullopt);
        QCOMPARE(e.ranking(), std::nullopt);
    }

    void unknownNamesDegrade()
    {
        // An unknown name costs only the value it belongs to; the rest of the frame still goes in.
        // Compare malformedFramesChangeNothing, where a broken structure drops the frame whole.
        EngineFixture f;
        f.state({{"seq", 1}, {"phase", "clues"}});
        // "Dance" leaves the phase at clues while round 2 from the same frame is taken. "Intrus"
        // fails because names are matched with their case, and the eliminated entry with role
        // "ghost" is dropped as a whole, not kept with its role missing.
        f.state({{"seq", 2}, {"phase", "Dance"}, {"round", 2}, {"role", "Intrus"}, {"pairTheme", "espace"},
                 {"eliminated", QJsonObject{{"seat", 1}, {"role", "ghost"}, {"votes", 2}}},
                 {"result", QJsonObject{{"winner", "nobody"}, {"by", "x"}, {"civil", "y"}, {"theme", "z"}}}});
        const auto &e = *f.engine;
        QCOMPARE(e.phase(), Phase::clues);
        QCOMPARE(e.round(), 2);
        QCOMPARE(e.role(), std::nullopt);
        // With no theme known before, an unfamiliar one becomes "all" instead of leaving the theme
        // empty.
        QCOMPARE(e.theme()->id, QStringLiteral("all"));
        QCOMPARE(e.eliminated(), std::nullopt);
        QCOMPARE(e.result(), std::nullopt);
    }

    void timerRule()
    {
        // Two values are kept apart: endsAt() is the deadline, set anew from each frame's "left",
        // while countdown() is the length the running countdown started with. The length changes
        // only when a new countdown begins: with another phase, a turn or a revote.
        EngineFixture f;
        // A function, not a stored time, because the clock moves between the checks and each
        // deadline counts from the moment its frame arrived.
        const auto now = [&] { return f.clock.currentDateTime(); };
        // 0.4 seconds gives a length of 1, the floor, but the deadline keeps the real 400 ms.
        f.state({{"seq", 1}, {"phase", "clues"}, {"left", 0.4}});
        QCOMPARE(f.engine->countdown(), 1.0);
        QCOMPARE(f.engine->endsAt(), std::optional(now().addMSecs(400)));
        // The phase is the same as before, so it is the turn event that starts a new length of 20.
        f.state({{"seq", 2}, {"phase", "clues"}, {"left", 20}, {"events", QJsonArray{QJsonObject{{"type", "turn"}, {"seat", 0}}}}});
        QCOMPARE(f.engine->countdown(), 20.0);
        f.clock.advance(5000);
        // Same phase and no event: the deadline moves to 8 seconds from now, yet the length stays
        // 20. Taking 8 as the new length would make a running timer look full again.
        f.state({{"seq", 3}, {"phase", "clues"}, {"left", 8}});
        QCOMPARE(f.engine->countdown(), 20.0);
        QCOMPARE(f.engine->endsAt(), std::optional(now().addSecs(8)));
        f.state({{"seq", 4}, {"phase", "vote"}, {"left", 12}});
        QCOMPARE(f.engine->countdown(), 12.0);
        // The phase is still vote; the revote event alone restarts the length, now 6.
        f.state({{"seq", 5}, {"phase", "vote"}, {"left", 6}, {"events", QJsonArray{QJsonObject{{"type", "revote"}}}}});
        QCOMPARE(f.engine->countdown(), 6.0);
        // A negative time removes the deadline but leaves the last length, 6, in place.
        f.state({{"seq", 6}, {"phase", "vote"}, {"left", -1}});
        QCOMPARE(f.engine->endsAt(), std::nullopt);
        QCOMPARE(f.engine->countdown(), 6.0);
    }

    // A vote is shown at once as pending and lasts until the server's list holds the same choice
    // for the local seat, or until the vote phase ends. Frames that arrive in between must not
    // wipe it.
    void pendingVoteRule()
    {
        EngineFixture f;
        const QJsonObject table{{"phase", "vote"}, {"me", 1}, {"seats", EngineFixture::seats(5)}};
        f.state(merged(table, {{"seq", 1}}));
        f.engine->vote(2);
        QCOMPARE(f.engine->pendingVote(), std::optional(2));
        QCOMPARE(f.sent.last(), (QJsonObject{{"type", "intru_vote"}, {"matchId", "m1"}, {"target", 2}}));
        // Only seat 0 has voted in this list. It says nothing about seat 1, so the pending choice
        // stays.
        f.state(merged(merged(table, votes({{0, 1}})), {{"seq", 2}}));
        QCOMPARE(f.engine->pendingVote(), std::optional(2));
        f.state(merged(merged(table, votes({{1, 4}})), {{"seq", 3}}));
        QCOMPARE(f.engine->pendingVote(), std::optional(2)); // the server still shows the old choice
        // The server now shows 1 voting for 2, the very choice that was pending, so the local copy
        // is no longer needed.
        f.state(merged(merged(table, votes({{1, 2}})), {{"seq", 4}}));
        QCOMPARE(f.engine->pendingVote(), std::nullopt);
        f.engine->vote(3);
        // merged() lets "reveal" replace the table's "vote". Leaving the phase drops the pending 3
        // although the server never confirmed it.
        f.state(merged(table, {{"seq", 5}, {"phase", "reveal"}}));
        QCOMPARE(f.engine->pendingVote(), std::nullopt);
    }

    // The last vote of a tie comes back in the frame that opens the run-off,
    // so the server never shows it: the run-off itself clears the choice.
    void runOffStartsANewVote()
    {
        EngineFixture f;
        const QJsonObject table{{"phase", "vote"}, {"me", 1}, {"seats", EngineFixture::seats(4)}};
        // Seats 2 and 3 hold one vote each. The local seat 1 votes next, and its choice is the one
        // that never comes back in a list.
        f.state(merged(merged(table, votes({{0, 2}, {2, 3}})), {{"seq", 1}}));
        f.engine->vote(2);
        f.state(merged(merged(table, votes({})), {{"seq", 2},
                                                   {"candidates", QJsonArray{2, 3}},
                                                   {"events", QJsonArray{QJsonObject{{"type", "revote"}}}}}));
        QCOMPARE(f.engine->pendingVote(), std::nullopt);
        // myVote() looks at the pending choice and then at the server's list; both must be empty
        // here, or the screen would show a vote in a run-off nobody has voted in yet.
        QCOMPARE(f.engine->myVote(), std::nullopt);
        const auto sentBefore = f.sent.size();
        // Voting for the same seat as before must send again. Had the old choice lived on, this
        // call would count as a repeat and send nothing, as votingQueries shows for an unchanged
        // vote.
        f.engine->vote(2);
        QCOMPARE(f.sent.size(), sentBefore + 1);
        QCOMPARE(f.sent.last(), (QJsonObject{{"type", "intru_vote"}, {"matchId", "m1"}, {"target", 2}}));
        QCOMPARE(f.engine->myVote(), std::optional(2));
    }

    void votingQueries()
    {
        EngineFixture f;
        QJsonArray seats = EngineFixture::seats(5);
        // Seat 4 is out of the game, so that one table offers a living target, the player's own
        // seat and a dead one.
        seats[4] = EngineFixture::seat("u5", false);
        f.state(merged(votes({{0, 3}, {1, 3}, {2, 0}}), {{"seq", 1}, {"phase", "vote"}, {"me", 1}, {"seats", seats}}));
        auto &e = *f.engine;
        // Nothing is pending yet, so the answer comes from the server's entry for seat 1.
        QCOMPARE(e.myVote(), std::optional(3));
        QVERIFY(e.canVote(0) && e.canVote(2));
        QVERIFY(!e.canVote(1));  // oneself
        QVERIFY(!e.canVote(4));  // eliminated
        QVERIFY(!e.canVote(5) && !e.canVote(-1));
        e.vote(2);
        QCOMPARE(e.myVote(), std::optional(2));
        // The local vote is shown once, with its new target: the server's 1 to 3 is taken out and
        // the pending 1 to 2 added at the end. That leaves one vote against 3 where the server
        // counts two, and one against 2.
        QCOMPARE(e.shownVotes(), (QList<IntruVote>{{0, 3}, {2, 0}, {1, 2}}));
        QCOMPARE(e.votesAgainst(3), 1);
        QCOMPARE(e.votesAgainst(2), 1);
        QCOMPARE(e.votesAgainst(42), 0);
        const int sentBefore = int(f.sent.size());
        // The choice already made, one's own seat and a dead seat: none of the three may send a
        // frame.
        e.vote(2);
        e.vote(1);
        e.vote(4);
        QCOMPARE(f.sent.size(), sentBefore);

        // A candidate list that is present but empty allows no target at all, unlike an absent
        // list, which sets no limit.
        f.state(merged(votes({}), {{"seq", 2}, {"phase", "vote"}, {"candidates", QJsonArray{}}}));
        QVERIFY(!e.canVote(0) && !e.canVote(2));
        f.state({{"seq", 3}, {"phase", "vote"}, {"candidates", QJsonArray{2}}});
        QVERIFY(!e.canVote(0) && e.canVote(2));
        // Seat 2 was a valid target a moment ago; outside the vote phase there is none.
        f.state({{"seq", 4}, {"phase", "clues"}});
        QVERIFY(!e.canVote(2));
        // The local seat itself is now out. Seat 2 is alive and the phase is right, but a dead
        // player cannot vote. Of five seats, 1 and 4 are dead, so three are alive.
        seats[1] = EngineFixture::seat("u2", false);
        f.state({{"seq", 5}, {"phase", "vote"}, {"seats", seats}});
        QVERIFY(!e.canVote(2));
        QCOMPARE(e.aliveCount(), 3);
    }

    void cluesAndTurns()
    {
        EngineFixture f;
        // Seat 0 speaks in both cycles and seat 2 passes in both, so the queries have to tell
        // spoken clues from passes and early ones from late ones.
        const QJsonArray clues{
            QJsonObject{{"seat", 0}, {"text", "miaou"}, {"cycle", 1}, {"pass", false}},
            QJsonObject{{"seat", 2}, {"text", ""}, {"cycle", 1}, {"pass", true}},
            QJsonObject{{"seat", 0}, {"text", "griffe"}, {"cycle", 2}, {"pass", false}},
            QJsonObject{{"seat", 2}, {"text", ""}, {"cycle", 2}, {"pass", true}},
        };
        f.state({{"seq", 1}, {"phase", "clues"}, {"me", 1}, {"word", "Chat"}, {"clues", clues}});
        auto &e = *f.engine;
        QVERIFY(!e.isMyTurn());
        // std::nullopt means there is no error to show, not that the clue was sent: the same value
        // comes back here, out of turn, and further down for a clue that goes out.
        QCOMPARE(e.submitClue("griffe"), std::nullopt); // not the local turn: nothing happens
        QVERIFY(f.sent.isEmpty());
        // Passes have an empty text and are left out; two of the four entries remain.
        QCOMPARE(e.saidClues(), QStringList({"miaou", "griffe"}));
        QCOMPARE(e.lastClue(2)->pass, true);
        // The id joins seat and cycle, so two clues from one seat differ. Both numbers are 2 here,
        // so this check does not show which comes first.
        QCOMPARE(e.lastClue(2)->id(), QStringLiteral("2-2"));
        QCOMPARE(e.cluesOf(0).size(), 2);
        QCOMPARE(e.lastClue(7), std::nullopt);

        // Clues and word are sent again because a state without them clears both, and the checks
        // for a repeated clue and for one's own word would then have nothing to compare with.
        f.state({{"seq", 2}, {"phase", "clues"}, {"speaker", 1}, {"clues", clues}, {"word", "Chat"}});
        QVERIFY(e.isMyTurn());
        QCOMPARE(e.submitClue("   "), std::optional(QStringLiteral("Écris un indice.")));
        // "Griffe!" counts as a repeat of "griffe", so case and punctuation are ignored in the
        // comparison.
        QCOMPARE(e.submitClue("Griffe!"), std::optional(QStringLiteral("Cet indice a déjà été donné.")));
        QCOMPARE(e.submitClue("CHAT"), std::optional(QStringLiteral("Tu ne peux pas dire ton mot, même autrement !")));
        QVERIFY(f.sent.isEmpty());
        // The text goes out without the spaces and line break around it.
        QCOMPARE(e.submitClue("  moustaches \n"), std::nullopt);
        QCOMPARE(f.sent, (QList<QJsonObject>{{{"type", "intru_clue"}, {"matchId", "m1"}, {"text", "moustaches"}}}));
        // Three refusals and one clue sent. The attempt made out of turn left no feedback at all.
        QCOMPARE(f.driver.feedbacks, (QList<Feedback>{Feedback::notificationError, Feedback::notificationError,
                                                      Feedback::notificationError, Feedback::impactMedium}));
    }

    void lastChanceGuess()
    {
        EngineFixture f;
        auto &e = *f.engine;
        f.state({{"seq", 1}, {"phase", "guess"}, {"me", 1}, {"guess", QJsonObject{{"seat", 1}}}});
        QVERIFY(e.isGuessing());
        e.submitGuess("  \n");
        QVERIFY(f.sent.isEmpty()); // an empty guess would waste the last chance
        e.submitGuess(" chat ");
        QCOMPARE(f.sent, (QList<QJsonObject>{{{"type", "intru_guess"}, {"matchId", "m1"}, {"text", "chat"}}}));
        // Once the guess carries a text, the chance is used: the seat is still 1 and the phase
        // still guess, but isGuessing() is false and "chien" is not sent.
        f.state({{"seq", 2}, {"phase", "guess"}, {"guess", QJsonObject{{"seat", 1}, {"text", "chat"}}}});
        QVERIFY(!e.isGuessing());
        e.submitGuess("chien");
        QCOMPARE(f.sent.size(), 1);
    }

    // Each row pairs one event with what the player in seat 1 should feel. An empty list means the
    // event is applied silently.
    void eventReplay_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QList<Feedback>>("felt");
        QTest::newRow("deal") << QJsonObject{{"type", "deal"}} << QList<Feedback>{Feedback::notificationSuccess};
        QTest::newRow("turn for me") << QJsonObject{{"type", "turn"}, {"seat", 1}} << QList<Feedback>{Feedback::notificationWarning};
        QTest::newRow("turn for another") << QJsonObject{{"type", "turn"}, {"seat", 2}} << QList<Feedback>{};
        QTest::newRow("clue") << QJsonObject{{"type", "clue"}, {"seat", 2}, {"text", "x"}} << QList<Feedback>{Feedback::impactLight};
        // A clue without a seat is ignored, whereas the anonymous vote below still ticks, since a
        // vote does not have to say whose it is.
        QTest::newRow("clue without seat") << QJsonObject{{"type", "clue"}} << QList<Feedback>{};
        QTest::newRow("my vote") << QJsonObject{{"type", "vote"}, {"seat", 1}} << QList<Feedback>{};
        QTest::newRow("another vote") << QJsonObject{{"type", "vote"}, {"seat", 0}} << QList<Feedback>{Feedback::selection};
        QTest::newRow("anonymous vote") << QJsonObject{{"type", "vote"}} << QList<Feedback>{Feedback::selection};
        QTest::newRow("revote") << QJsonObject{{"type", "revote"}} << QList<Feedback>{Feedback::notificationWarning};
        QTest::newRow("eliminate") << QJsonObject{{"type", "eliminate"}, {"seat", 0}} << QList<Feedback>{Feedback::impactHeavy};
        QTest::newRow("spared") << QJsonObject{{"type", "spared"}} << QList<Feedback>{Feedback::notificationWarning};
        QTest::newRow("right guess") << QJsonObject{{"type", "guess"}, {"right", true}} << QList<Feedback>{Feedback::notificationSuccess};
        // A missing "right" is treated like a wrong guess.
        QTest::newRow("guess unjudged") << QJsonObject{{"type", "guess"}} << QList<Feedback>{Feedback::notificationError};
        // The frame has no result and reveals no role, so the player cannot be counted among the
        // winners and feels the warning.
        QTest::newRow("round lost") << QJsonObject{{"type", "roundOver"}, {"winner", "civils"}} << QList<Feedback>{Feedback::notificationWarning};
        QTest::newRow("unknown") << QJsonObject{{"type", "party"}} << QList<Feedback>{};
    }
    void eventReplay()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QList<Feedback>, felt);
        EngineFixture f;
        // A fresh engine and a single event, so the feedback list holds the effect of this row
        // alone.
        f.state({{"seq", 1}, {"me", 1}, {"events", QJsonArray{event}}});
        QCOMPARE(f.driver.feedbacks, felt);
    }

    void spokenBubbleAndNotice()
    {
        EngineFixture f;
        auto &e = *f.engine;
        // Notices carry no seq and go straight to apply(); the order of state frames does not
        // concern them.
        e.apply(EngineFixture::frame({{"kind", "notice"}, {"text", "Pas ton tour"}}));
        QCOMPARE(e.notice(), std::optional(QStringLiteral("Pas ton tour")));
        // A pass also opens a bubble, flagged as a pass and with an empty text.
        f.state({{"seq", 1}, {"me", 1}, {"events", QJsonArray{QJsonObject{{"type", "pass"}, {"seat", 2}}}}});
        QCOMPARE(e.spoken()->seat, 2);
        QVERIFY(e.spoken()->pass);
        QCOMPARE(e.spoken()->text, QString());
        QVERIFY(e.notice()); // another seat's clue leaves the notice
        // Kept to show that the next clue gets an id of its own and is not taken for the same
        // bubble with another text.
        const QUuid first = e.spoken()->id;
        // "me" is left out and therefore still 1, which makes this the local player's clue.
        f.state({{"seq", 2}, {"events", QJsonArray{QJsonObject{{"type", "clue"}, {"seat", 1}, {"text", "miaou"}}}}});
        QCOMPARE(e.spoken()->text, QStringLiteral("miaou"));
        QVERIFY(e.spoken()->id != first);
        QCOMPARE(e.notice(), std::nullopt); // the local clue went through
        QCOMPARE(e.animation(), IntruAnimation::spring(0.42, 0.68));
        // A new deal takes away the last bubble of the round before.
        f.state({{"seq", 3}, {"events", QJsonArray{QJsonObject{{"type", "deal"}}}}});
        QCOMPARE(e.spoken(), std::nullopt);
    }

    void noticesRestartTheirTime()
    {
        EngineFixture f;
        auto &e = *f.engine;
        // A notice without text neither shows nor is felt.
        e.apply(EngineFixture::frame({{"kind", "notice"}}));
        QCOMPARE(e.notice(), std::nullopt);
        QVERIFY(f.driver.feedbacks.isEmpty());
        e.apply(EngineFixture::frame({{"kind", "notice"}, {"text", "un"}}));
        f.clock.advance(1000);
        e.apply(EngineFixture::frame({{"kind", "notice"}, {"text", "deux"}}));
        // "un" arrived 3.5 seconds ago and "deux" 2.5. If the first notice's timer still ran, it
        // would have cleared the second one by now; half a second later the second has used up its
        // own 3 seconds.
        f.clock.advance(2500);
        QCOMPARE(e.notice(), std::optional(QStringLiteral("deux")));
        f.clock.advance(500);
        QCOMPARE(e.notice(), std::nullopt);
        QCOMPARE(f.driver.feedbacks, QList<Feedback>(2, Feedback::notificationError));
    }

    void reactions()
    {
        EngineFixture f;
        auto &e = *f.engine;
        // Takes the object by value so that it can add the kind before wrapping it as a frame.
        const auto react = [&](QJsonObject r) {
            r.insert("kind", "reaction");
            e.apply(EngineFixture::frame(r));
        };
        // Of these eight frames four are kept: a, b, f and g. The second a has a known id; c, d
        // and e have no valid sender. An invalid target is milder: f is still shown, but aimed at
        // nobody.
        react({{"id", "a"}, {"from", 0}, {"to", 1}, {"reaction", "slap"}});
        react({{"id", "a"}, {"from", 0}, {"to", 1}, {"reaction", "slap"}});
        react({{"id", "b"}, {"from", 2}, {"reaction", "sus"}});
        react({{"id", "c"}, {"from", 7}, {"reaction", "sus"}});
        react({{"id", "d"}, {"from", -1}, {"reaction", "sus"}});
        react({{"id", "e"}, {"reaction", "sus"}});
        react({{"id", "f"}, {"from", 3}, {"to", 99}, {"reaction", "slap"}});
        react({{"id", "g"}, {"from", 3}, {"to", 1}, {"reaction", "liar"}});
        QCOMPARE(e.reactions().size(), 4);
        QCOMPARE(e.reactions()[0], (IntruShownReaction{"a", 0, 1, "slap"}));
        QCOMPARE(e.reactions()[1].to, std::nullopt);
        QCOMPARE(e.reactions()[2], (IntruShownReaction{"f", 3, std::nullopt, "slap"}));
        // Only a and g aim at the local seat, and only they are felt, the slap more heavily. The
        // repeated a is not felt again.
        QCOMPARE(f.driver.feedbacks, (QList<Feedback>{Feedback::impactHeavy, Feedback::impactLight}));
        // All four arrived at the same clock time, yet two are gone after 1.6 seconds and the
        // others by 2.6: how long one stays depends on the reaction, not on its arrival.
        f.clock.advance(1600);
        QCOMPARE(e.reactions().size(), 2);
        QCOMPARE(e.animation(), IntruAnimation::easeOut(0.25));
        f.clock.advance(1000);
        QVERIFY(e.reactions().isEmpty());
    }

    void reactIntent()
    {
        EngineFixture f;
        // Without a target the "to" key is left out of the frame altogether, not sent as null.
        f.engine->react("sus", std::nullopt);
        f.engine->react("slap", 2);
        QCOMPARE(f.sent, (QList<QJsonObject>{{{"type", "intru_react"}, {"matchId", "m1"}, {"reaction", "sus"}},
                                             {{"type", "intru_react"}, {"matchId", "m1"}, {"reaction", "slap"}, {"to", 2}}}));
        f.engine->send = nullptr;
        f.engine->react("sus", 1); // nothing to send through, nothing breaks
    }

    // The local seat is 1. The winner names a side, except for "fantome", where the seat that made
    // the guess decides.
    void myTeamWon_data()
    {
        QTest::addColumn<QString>("myRole"); // empty: not revealed
        QTest::addColumn<QString>("winner");
        QTest::addColumn<int>("guesser");    // -1: no guess
        QTest::addColumn<bool>("won");
        QTest::newRow("civil, civils") << "civil" << "civils" << -1 << true;
        QTest::newRow("civil, intrus") << "civil" << "intrus" << -1 << false;
        // A fantome shares in a win of the intrus; its own win is the separate case below.
        QTest::newRow("ghost, intrus") << "fantome" << "intrus" << -1 << true;
        QTest::newRow("impostor, intrus") << "intrus" << "intrus" << -1 << true;
        QTest::newRow("impostor, civils") << "intrus" << "civils" << -1 << false;
        QTest::newRow("ghost guessed") << "fantome" << "fantome" << 1 << true;
        // The same role as the winner is not enough: seat 2 guessed, so seat 1 gains nothing. The
        // next row is the reverse, a civil who wins because the guess was its own.
        QTest::newRow("another ghost guessed") << "fantome" << "fantome" << 2 << false;
        QTest::newRow("civil, my guess") << "civil" << "fantome" << 1 << true;
        QTest::newRow("role unknown") << "" << "civils" << -1 << false;
    }
    void myTeamWon()
    {
        QFETCH(QString, myRole);
        QFETCH(QString, winner);
        QFETCH(int, guesser);
        QFETCH(bool, won);
        EngineFixture f;
        QJsonArray seats = EngineFixture::seats(3);
        if (!myRole.isEmpty()) {
            // toObject() returns a copy, so the changed seat has to be written back into the
            // array.
            QJsonObject mine = seats[1].toObject();
            mine.insert("role", myRole);
            seats[1] = mine;
        }
        // Result and roundOver event travel in one frame. The feedback can match the outcome only
        // if the engine stores seats, guess and result before it plays the events.
        QJsonObject state{{"seq", 1}, {"me", 1}, {"seats", seats}, {"phase", "roundOver"},
                          {"result", QJsonObject{{"winner", winner}, {"by", "x"}, {"civil", "Chat"}, {"theme", "animaux"}}},
                          {"events", QJsonArray{QJsonObject{{"type", "roundOver"}, {"winner", winner}}}}};
        if (guesser >= 0)
            state.insert("guess", QJsonObject{{"seat", guesser}, {"text", "x"}, {"right", true}});
        f.state(state);
        QCOMPARE(f.engine->myTeamWon(), won);
        QCOMPARE(f.driver.feedbacks.last(), won ? Feedback::notificationSuccess : Feedback::notificationWarning);
    }

    void standingsAndRank()
    {
        EngineFixture f({"Ana", "Toi", "Bob"}, {"u1", "u2", "u3"});
        auto &e = *f.engine;
        // With 600 points seat 1 leads; seats 0 and 2 tie at 300 and keep their seat order, which
        // gives 1, 0, 2. Ranks count from 1.
        QJsonArray seats{EngineFixture::seat("u1", true, 300), EngineFixture::seat("u2", true, 600),
                         EngineFixture::seat("u3", true, 300)};
        f.state({{"seq", 1}, {"me", 1}, {"seats", seats}});
        QList<int> order;
        for (const auto &seat : e.standings())
            order.append(seat.index);
        QCOMPARE(order, QList<int>({1, 0, 2}));
        QCOMPARE(e.myRank(), 1);
        // A ranking from the server replaces the order by score. "u9" has no seat and is skipped,
        // "u1" is not listed and is left out, so seat 1 ranks second, not third.
        f.state({{"seq", 2}, {"ranking", QJsonArray{"u3", "u9", "u2"}}});
        order.clear();
        for (const auto &seat : e.standings())
            order.append(seat.index);
        QCOMPARE(order, QList<int>({2, 1}));
        QCOMPARE(e.myRank(), 2);
        // An empty ranking is still a ranking: the standings become empty and do not fall back to
        // the scores.
        f.state({{"seq", 3}, {"ranking", QJsonArray{}}});
        QVERIFY(e.standings().isEmpty());
    }

    void countsAndSpared()
    {
        EngineFixture f;
        QJsonArray seats = EngineFixture::seats(4);
        QJsonObject voted = seats[0].toObject();
        voted.insert("voted", true);
        seats[0] = voted;
        seats[3] = EngineFixture::seat("u4", false);
        f.state({{"seq", 1}, {"phase", "reveal"}, {"seats", seats}});
        QCOMPARE(f.engine->votedCount(), 1);
        QCOMPARE(f.engine->aliveCount(), 3);
        // A reveal with nobody eliminated means the table spared everyone; the next frame adds an
        // elimination and the answer turns.
        QVERIFY(f.engine->isSpared());
        f.state({{"seq", 2}, {"phase", "reveal"}, {"eliminated", QJsonObject{{"seat", 3}, {"role", "civil"}, {"votes", 3}}}});
        QVERIFY(!f.engine->isSpared());
    }

    void malformedFramesChangeNothing()
    {
        EngineFixture f;
        f.state({{"seq", 1}, {"round", 2}});
        // The vote lacks its "to", so the frame is refused as a whole: round 5 is not taken
        // either, although that value is fine.
        f.engine->apply(EngineFixture::frame({{"kind", "state"}, {"seq", 3}, {"round", 5}, {"votes", QJsonArray{QJsonObject{{"from", 1}}}}}));
        f.engine->apply("not json");
        QCOMPARE(f.engine->round(), 2);
        f.state({{"seq", 2}, {"round", 4}}); // the dropped seq 3 raised nothing
        QCOMPARE(f.engine->round(), 4);
    }
};

INTRU_REGISTER_TEST(IntruEngineTests)
#include "tst_intruengine.moc"
