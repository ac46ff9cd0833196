/*
 * Checks the texts and the model state behind the overlays without loading a screen. Tests of the
 * pure functions in UnoOverlayTexts run through tables of rows, inputs first and expected results
 * after. The others build a fresh UnoTableRig, set the engine's seats, turn or phase through
 * UnoEngineTestAccess and read the outcome from the model. Time moves only when a test advances
 * the rig's clock, so the introduction's delays can be checked to the millisecond.
 */
#include "UnoTableRig.h"
#include "UnoTestSuite.h"

#include "core/SettingKey.h"
#include "uno/UnoOverlayTexts.h"
#include "uno/UnoRule.h"

#include <algorithm>

using namespace velmorra;
using namespace unosnap;

namespace {
using Tone = UnoOverlayTexts::BadgeStatus::Tone;

// Online with the special moves, playing: the introduction is due.
void startPlaying(UnoTableRig &r)
{
    // The phase is set before the signal goes out, so whoever reacts to phaseChanged already reads
    // the new one. The signal is emitted by hand because the phase is changed from outside the
    // engine's normal flow.
    UnoEngineTestAccess::setPhase(r.e(), UnoEngine::playing);
    emit r.e().phaseChanged();
}

// The same two steps for a phase of the caller's choice, used to leave playing again.
void enterPhase(UnoTableRig &r, UnoEngine::Phase phase)
{
    UnoEngineTestAccess::setPhase(r.e(), phase);
    emit r.e().phaseChanged();
}
} // namespace

// The plain overlays of the table: the Originals button and introduction,
// the round-over and match-over cards, the rules sheet, the opponent badges.
class UnoOverlayTests : public QObject {
    Q_OBJECT
private slots:
    // Breath wins the label when both moves are in the match. With neither, the button keeps a
    // general label and is not available.
    void originalsLabel_data()
    {
        QTest::addColumn<bool>("breath");
        QTest::addColumn<bool>("heist");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("available");
        QTest::newRow("both") << true << true << "Duel !" << true;
        QTest::newRow("breath") << true << false << "Duel !" << true;
        QTest::newRow("heist") << false << true << "Braquage" << true;
        QTest::newRow("neither") << false << false << "Originals" << false;
    }

    void originalsLabel()
    {
        QFETCH(bool, breath);
        QFETCH(bool, heist);
        const auto label = UnoOverlayTexts::originalsLabel(breath, heist);
        // QTEST compares with the named column of the current row, so only the inputs are fetched
        // by hand.
        QTEST(label.text, "text");
        QTEST(label.available, "available");
    }

    // A match of one round drops the numbers from its title. The footer turns to the result once
    // round equals rounds: 2 of 3 offers the next round, 3 of 3 the result. Online the footer is a
    // waiting text, since the server moves the match on. The plain literals are stored as QString,
    // decoded as UTF-8, which the accents rely on.
    void roundOverTexts_data()
    {
        QTest::addColumn<int>("round");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("footer");
        QTest::newRow("one round offline") << 1 << 1 << false << "MANCHE TERMINÉE" << "Voir le résultat";
        QTest::newRow("one round online") << 1 << 1 << true << "MANCHE TERMINÉE" << "Calcul du résultat…";
        QTest::newRow("2 of 3 offline") << 2 << 3 << false << "MANCHE 2/3" << "Manche suivante";
        QTest::newRow("2 of 3 online") << 2 << 3 << true << "MANCHE 2/3" << "Manche suivante dans un instant…";
        QTest::newRow("3 of 3 offline") << 3 << 3 << false << "MANCHE 3/3" << "Voir le résultat";
        QTest::newRow("3 of 3 online") << 3 << 3 << true << "MANCHE 3/3" << "Calcul du résultat…";
    }

    void roundOverTexts()
    {
        QFETCH(int, round);
        QFETCH(int, rounds);
        QFETCH(bool, online);
        QTEST(UnoOverlayTexts::roundOverTitle(round, rounds), "title");
        QTEST(UnoOverlayTexts::nextRoundLabel(online, round, rounds), "footer");
    }

    void roundOverHeadline_data()
    {
        QTest::addColumn<int>("winner"); // -1: not known yet
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("headline");
        // Seat 0 decides whether the win is mine, not the name: seat 1 called "Toi" still gets the
        // third person.
        QTest::newRow("mine") << 0 << "Toi" << "Manche remportée !";
        QTest::newRow("an opponent") << 2 << "Léa" << "Léa remporte la manche";
        QTest::newRow("an opponent named like me") << 1 << "Toi" << "Toi remporte la manche";
        // An unknown winner with an empty name still yields a headline, which then starts with a
        // blank.
        QTest::newRow("not known") << -1 << "" << " remporte la manche";
    }

    void roundOverHeadline()
    {
        QFETCH(int, winner);
        QFETCH(QString, name);
        // The column is a plain int, so a negative value is turned into the empty optional that
        // the function expects.
        QTEST(UnoOverlayTexts::roundOverHeadline(winner < 0 ? std::nullopt : std::optional(winner), name), "headline");
        // Does not depend on the row, so it has no column and is checked again with each one.
        QCOMPARE(UnoOverlayTexts::roundOverPoints(45), QStringLiteral("+45 points"));
    }

    // The plural starts at two: both 0 and 1 take "manche gagnée", as French does. The points keep
    // "pts" throughout.
    void matchSummary_data()
    {
        QTest::addColumn<int>("won");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << 0 << 0 << "0 manche gagnée · 0 pts";
        QTest::newRow("one") << 1 << 90 << "1 manche gagnée · 90 pts";
        QTest::newRow("two") << 2 << 245 << "2 manches gagnées · 245 pts";
    }

    void matchSummary()
    {
        QFETCH(int, won);
        QFETCH(int, score);
        QTEST(UnoOverlayTexts::matchSummary(won, score), "summary");
    }

    // Only an online room match has no rematch; offline the kind makes no difference. The label
    // follows online alone, so the room row still expects "Rejouer" though nothing is offered.
    void rematchButton_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<MatchConfig::Kind>("kind");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("label");
        QTest::newRow("offline") << false << MatchConfig::Kind::quick << true << "Revanche";
        QTest::newRow("offline room") << false << MatchConfig::Kind::room << true << "Revanche";
        QTest::newRow("online quick") << true << MatchConfig::Kind::quick << true << "Rejouer";
        QTest::newRow("online room") << true << MatchConfig::Kind::room << false << "Rejouer";
    }

    void rematchButton()
    {
        QFETCH(bool, online);
        QFETCH(MatchConfig::Kind, kind);
        // The match id is what makes the table online; nullopt leaves it offline. The empty braces
        // are the rules.
        UnoTableRig r(QStringList{"Ana", "Toi"}, online ? std::optional(QStringLiteral("m1")) : std::nullopt, {}, kind);
        QTEST(r.model->rematchOffered(), "offered");
        QTEST(r.model->rematchLabel(), "label");
    }

    // The local player is seat 0 even when another seat bears the same name.
    void standingsKnowMySeatByIndex()
    {
        UnoTableRig r(QStringList{"Toi", "Toi", "Ana"});
        auto &seats = UnoEngineTestAccess::seats(r.e());
        seats[0].score = 40;
        seats[1].score = 120;
        seats[2].score = 10;
        const auto standings = r.model->standings();
        QCOMPARE(standings.size(), 3);
        QCOMPARE(standings.at(0).toMap().value("seat").toInt(), 1);
        QCOMPARE(standings.at(0).toMap().value("mine").toBool(), false);
        QCOMPARE(standings.at(1).toMap().value("seat").toInt(), 0);
        QCOMPARE(standings.at(1).toMap().value("mine").toBool(), true);
        QCOMPARE(standings.at(1).toMap().value("score").toInt(), 40);
        QCOMPARE(r.e().myRank(), 2);
        QCOMPARE(r.model->matchOverTitle(), QStringLiteral("2e place"));
    }

    void standingsWithoutMeRankMeLast()
    {
        UnoTableRig r(QStringList{"Toi", "Ana", "Bob"});
        // The server ranks two of three players and leaves me out. The standings show just those
        // two, and my rank falls behind them at 3.
        UnoEngineTestAccess::setServerRanking(r.e(), QStringList{"Bob", "Ana"});
        QCOMPARE(r.model->standings().size(), 2);
        QCOMPARE(r.e().myRank(), 3);
        QCOMPARE(r.model->matchOverTitle(), QStringLiteral("3e place"));
    }

    // Rows follow the order of the match's rules, and a rule given twice gets two rows. "heist#2"
    // adds none of its own, so three entries give two titles. "stack" has no row either but still
    // brings up the block, which is why block and titles are separate columns.
    void rulesSheet_data()
    {
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<bool>("block");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("offline") << QStringList{} << false << QStringList{};
        QTest::newRow("bluff, heist limit, heist")
            << QStringList{"bluff", "heist#2", "heist"} << true << QStringList{"Le Bluff", "Le Braquage"};
        QTest::newRow("stack only") << QStringList{"stack"} << true << QStringList{};
        QTest::newRow("twice") << QStringList{"breath", "breath"} << true
                               << QStringList{"Dernier souffle", "Dernier souffle"};
    }

    void rulesSheet()
    {
        QFETCH(QStringList, rules);
        QFETCH(bool, block);
        QFETCH(QStringList, titles);
        UnoTableRig r(QStringList{"Ana", "Toi"}, QStringLiteral("m1"), rules);
        QCOMPARE(r.model->showsOriginalsBlock(), block);
        const auto rows = r.model->originalsRows();
        QCOMPARE(rows.size(), titles.size());
        for (int i = 0; i < rows.size(); ++i) {
            // The result is dereferenced without a check against end, so every title in the table
            // must exist in UnoRule::all(). That function must also return the same container on
            // each call, or the two iterators would not belong together.
            const auto &rule = *std::find_if(UnoRule::all().begin(), UnoRule::all().end(),
                                             [&](const UnoRule &u) { return u.title == titles.at(i); });
            QCOMPARE(rows.at(i), rule.title + QStringLiteral(" · ") + rule.detail);
        }
        // The basic rules stay at six whichever extra moves the match has, with the last-card rule
        // at index 4.
        QCOMPARE(r.model->gameRules().size(), 6);
        QCOMPARE(r.model->gameRules().at(4), QStringLiteral("À ton avant-dernière carte, appuie sur « ONE ! ». Un oubli "
                                                            "coûte 2 cartes. Repère l'oubli d'un adversaire avec « Contre ! »."));
        QCOMPARE(r.model->rulesFooter(), QStringLiteral("Partie en ligne · le serveur arbitre"));
    }

    // Without a match id there is no block for the extra moves, and the footer speaks of simulated
    // opponents instead of the server.
    void rulesFooterOffline()
    {
        UnoTableRig r(QStringList{"Toi", "Ana"});
        QVERIFY(!r.model->showsOriginalsBlock());
        QCOMPARE(r.model->rulesFooter(), QStringLiteral("Adversaires simulés · prototype"));
    }

    // A doubt outranks the turn, and the turn outranks the card count: "doubted and active" reads
    // the same as "doubted". Only a doubt is heavy. Zero counts as singular, so it is "0 carte".
    // The tone is kept as int and cast for the comparison.
    void badgeStatus_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("doubted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("heavy");
        QTest::newRow("none") << 0 << false << false << "0 carte" << int(Tone::neutral) << false;
        QTest::newRow("one") << 1 << false << false << "1 carte" << int(Tone::neutral) << false;
        QTest::newRow("two") << 2 << false << false << "2 cartes" << int(Tone::neutral) << false;
        QTest::newRow("nine") << 9 << false << false << "9 cartes" << int(Tone::neutral) << false;
        QTest::newRow("active") << 4 << true << false << "joue…" << int(Tone::accent) << false;
        QTest::newRow("doubted") << 4 << false << true << "bluff ?" << int(Tone::danger) << true;
        QTest::newRow("doubted and active") << 4 << true << true << "bluff ?" << int(Tone::danger) << true;
    }

    void badgeStatus()
    {
        QFETCH(int, count);
        QFETCH(bool, active);
        QFETCH(bool, doubted);
        const auto status = UnoOverlayTexts::badgeStatus(count, active, doubted);
        QTEST(status.text, "text");
        QTEST(int(status.tone), "tone");
        QTEST(status.heavy, "heavy");
    }

    // A mark appears at exactly one card, "1" once it was called and "!" while it was not. A call
    // with two cards in hand shows nothing, and neither does an empty hand.
    void lastCardMark_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("said");
        QTest::addColumn<QString>("mark");
        QTest::newRow("called") << 1 << true << "1";
        QTest::newRow("not called") << 1 << false << "!";
        QTest::newRow("two cards") << 2 << true << "";
        QTest::newRow("none") << 0 << false << "";
    }

    void lastCardMark()
    {
        QFETCH(int, count);
        QFETCH(bool, said);
        QTEST(UnoOverlayTexts::lastCardMark(count, said), "mark");
    }

    void badgeOnTheTable()
    {
        UnoTableRig r(QStringList{"Toi", "Ana", "Bob"});
        // The hands are given in seat order: mine with one coral 3, Ana's with one jade 1, Bob's
        // empty. The coral 5 is the card on the pile.
        r.arrange({{num("a", 3, UnoColor::coral)}, {num("x", 1, UnoColor::jade)}, {}}, {num("d", 5, UnoColor::coral)},
                  UnoColor::coral);
        UnoEngineTestAccess::setCurrent(r.e(), 1);
        // Called after the hands and the turn are in place and before the opponents are read, so
        // that the badges are taken from the finished table.
        UnoEngineTestAccess::synced(r.e());
        // The list leaves the local player out, so index 0 is seat 1.
        const auto ana = r.model->opponents().at(0).toMap();
        QCOMPARE(ana.value("status").toString(), QStringLiteral("joue…"));
        QCOMPARE(ana.value("mark").toString(), QStringLiteral("!"));
        // The accessible name has wording of its own: it says "cartes" even for one or none, and
        // adds "joue" only for the player on turn.
        QCOMPARE(ana.value("accessibleName").toString(), QStringLiteral("Ana, 1 cartes, joue. Touche pour réagir."));
        const auto bob = r.model->opponents().at(1).toMap();
        QCOMPARE(bob.value("status").toString(), QStringLiteral("0 carte"));
        QCOMPARE(bob.value("accessibleName").toString(), QStringLiteral("Bob, 0 cartes. Touche pour réagir."));
    }

    // A coloured card lands in its own tint, a wild or a +4 in white. Turning haptics off removes
    // the impact but leaves the tint as it was.
    void landingOfMyCard_data()
    {
        QTest::addColumn<UnoCard>("thrown");
        QTest::addColumn<bool>("haptics");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<int>("rigid");
        QTest::newRow("jade 7") << num("t", 7, UnoColor::jade) << true << UnoColors::tint(UnoColor::jade) << 1;
        QTest::newRow("wild") << card("t", {UnoFace::wild}) << true << QColor(Qt::white) << 1;
        QTest::newRow("+4") << card("t", {UnoFace::wildDrawFour}) << true << QColor(Qt::white) << 1;
        QTest::newRow("haptics off") << num("t", 7, UnoColor::jade) << false << UnoColors::tint(UnoColor::jade) << 0;
    }

    void landingOfMyCard()
    {
        QFETCH(UnoCard, thrown);
        QFETCH(bool, haptics);
        UnoTableRig r(QStringList{"Toi", "Ana"});
        // The setting is written before the throw, so it is already in force when the card lands.
        r.defaults.setValue(SettingKey::haptics, haptics);
        // A jade 5 lies on the pile and jade is the colour in play, so the jade 7 can be played as
        // well as the wilds. The gold 1 stays in my hand, so the throw does not end the round.
        r.arrange({{thrown, num("k", 1, UnoColor::gold)}, {num("x", 1, UnoColor::gold)}}, {num("d", 5, UnoColor::jade)},
                  UnoColor::jade);
        r.model->throwCard("t");
        // The engine is stopped before time runs, so that the clock carries my card's flight and
        // no further play adds an impact to the count.
        r.e().stop();
        // Exactly one flight time: the card must have landed at this millisecond, not some time
        // later.
        r.clock.advance(UnoGameModel::flightMs);
        QTEST(r.model->landingTint(), "tint");
        QTEST(int(r.driver.feedbacks.count(Feedback::impactRigid)), "rigid");
    }

    // The introduction keeps its own 7 s while the panel hides it.
    void introUnderThePanel()
    {
        UnoTableRig r(serverNames, QStringLiteral("m1"), {"heist"});
        startPlaying(r);
        r.model->setShowSpecials(true);
        r.clock.advance(1000);
        // The introduction can be due without being drawn: showIntro is already true, but the open
        // panel keeps it out of the layers.
        QVERIFY(r.model->showIntro());
        QVERIFY(!r.model->layers().contains("intro"));
        r.clock.advance(2000);
        r.model->setShowSpecials(false);
        QVERIFY(r.model->layers().contains("intro"));
        // Now at 3000 ms since play began. Adding 4999 gives 7999, still visible, and one more
        // gives 8000, gone: 1 s before it appears and 7 s of its own, with the time under the
        // panel counted in.
        r.clock.advance(4999);
        QVERIFY(r.model->layers().contains("intro"));
        r.clock.advance(1);
        QVERIFY(!r.model->layers().contains("intro"));
    }

    void introGoneForGoodAfterTheButton()
    {
        UnoTableRig r(serverNames, QStringLiteral("m1"), {"bluff"});
        startPlaying(r);
        r.clock.advance(1500);
        QVERIFY(r.model->layers().contains("intro"));
        // Opening through the button ends the introduction, whereas setShowSpecials(true) in the
        // test above only covered it. So it does not come back when the panel closes.
        r.model->openSpecials();
        // The whole list is compared, so the button must give one selection feedback and no other.
        QCOMPARE(r.driver.feedbacks, QList<Feedback>{Feedback::selection});
        QVERIFY(r.model->layers().contains("specials"));
        r.model->setShowSpecials(false);
        QVERIFY(!r.model->layers().contains("intro"));
        // Longer than the delay and the 7 s together, so an introduction merely put off would have
        // shown up or run out in between; none may be left at the end.
        r.clock.advance(10000);
        QVERIFY(!r.model->layers().contains("intro"));
    }

    void introNotAgainInLaterRounds()
    {
        UnoTableRig r(serverNames, QStringLiteral("m1"), {"bluff"});
        startPlaying(r);
        // 8 s cover the 1 s delay and the full 7 s, so the introduction has run out by itself
        // without the button.
        r.clock.advance(8000);
        QVERIFY(!r.model->showIntro());
        enterPhase(r, UnoEngine::roundOver);
        startPlaying(r);
        // The delay after which it appeared the first time. It must not be due again when play
        // resumes after a round over.
        r.clock.advance(1000);
        QVERIFY(!r.model->showIntro());
    }

    // Three ways out of playing, one by my own wild, one by the round's end and one by a special
    // move. Each must close the panel.
    void panelClosesWhenPlayLeaves_data()
    {
        QTest::addColumn<UnoEngine::Phase>("phase");
        QTest::newRow("colour") << UnoEngine::choosingColor;
        QTest::newRow("round over") << UnoEngine::roundOver;
        QTest::newRow("heist") << UnoEngine::heist;
    }

    void panelClosesWhenPlayLeaves()
    {
        QFETCH(UnoEngine::Phase, phase);
        UnoTableRig r(serverNames, QStringLiteral("m1"), {"bluff"});
        startPlaying(r);
        r.model->openSpecials();
        enterPhase(r, phase);
        // Both are checked because they can differ, as with the introduction: the flag says what
        // is open, the layers what is drawn.
        QVERIFY(!r.model->showSpecials());
        QVERIFY(!r.model->layers().contains("specials"));
    }
};

UNO_TEST_SUITE(UnoOverlayTests)
#include "tst_overlays.moc"
