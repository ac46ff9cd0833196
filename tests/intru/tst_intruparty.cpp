/*
 * Drives the party engine directly, without screens, and checks the step it stands on after the
 * calls made to it. A round runs from pass and look for the seats in turn to clues, debate and
 * vote, then through an elimination, with or without a guess, to roundOver or back to new clues.
 * The tests get their game from PartyFixture, whose clock, stored defaults and recording haptics
 * driver they can read and change. Its helpers fast-forward to a step, so a test spells out just
 * the calls it is about. The last tests check how settings and names are stored and read back.
 */
#include "TestRegistry.h"

#include "PartyFixture.h"

#include <QtTest>

using namespace velmorra;
using Kind = IntruPartyStep::Kind;

namespace {
// Fills in three fields and leaves theme and debate at their defaults, so a test that depends on
// the debate length has to set it before calling make.
IntruPartySettings withMode(const QString &mode, QStringList rules = {}, int rounds = 3)
{
    IntruPartySettings settings;
    settings.mode = mode;
    settings.rules = rules;
    settings.rounds = rounds;
    return settings;
}

// Lists the gain of the current round in seat order. Totals live in score, so this list falls back
// to zeros when the next round is dealt.
QList<int> gains(const IntruPartyGame &game)
{
    QList<int> out;
    for (const auto &player : game.players())
        out.append(player.gain);
    return out;
}
} // namespace

class IntruPartyTests : public QObject {
    Q_OBJECT
private slots:
    // Three players is the smallest table. Below that make hands back nothing, so callers have to
    // test the result before using it.
    void refusesSmallTables()
    {
        PartyFixture f;
        QVERIFY(!f.make(0));
        QVERIFY(!f.make(2));
        QVERIFY(f.make(3));
    }

    // Expected impostors and Fantômes for a mode and a table size; whoever is left is a civil. In
    // "fantome" mode a table of 4 has the Fantôme alone, and an impostor joins from the 5-player
    // row on.
    void dealMatchesTheModeMix_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("intrus");
        QTest::addColumn<int>("fantome");
        QTest::newRow("classic 3") << "classic" << 3 << 1 << 0;
        QTest::newRow("classic 7") << "classic" << 7 << 2 << 0;
        QTest::newRow("fantome 4") << "fantome" << 4 << 0 << 1;
        QTest::newRow("fantome 5") << "fantome" << 5 << 1 << 1;
        QTest::newRow("fantome 9") << "fantome" << 9 << 2 << 1;
        QTest::newRow("imposteur 6") << "imposteur" << 6 << 0 << 1;
        QTest::newRow("imposteur 12") << "imposteur" << 12 << 0 << 2;
        // An id the engine does not know is dealt like classic: 8 players get 2 impostors and no
        // Fantôme.
        QTest::newRow("unknown mode") << "soirée" << 8 << 2 << 0;
    }
    void dealMatchesTheModeMix()
    {
        QFETCH(QString, mode);
        QFETCH(int, players);
        QFETCH(int, intrus);
        QFETCH(int, fantome);
        PartyFixture f(players);
        const auto game = f.make(players, withMode(mode));
        // The extra parentheses keep the comma inside the braces from being read as a macro
        // argument separator.
        QCOMPARE(game->mix(), (IntruMix{intrus, fantome}));
        QHash<IntruRole, int> count;
        for (const auto &player : game->players()) {
            ++count[player.role];
            QVERIFY(player.alive);
            // Civils share one word, impostors share the other, and the Fantôme holds no word at
            // all, which is nullopt and not an empty string.
            switch (player.role) {
            case IntruRole::civil: QCOMPARE(player.word, std::optional(game->civilWord())); break;
            case IntruRole::intrus: QCOMPARE(player.word, std::optional(game->intrusWord())); break;
            case IntruRole::fantome: QCOMPARE(player.word, std::nullopt); break;
            }
        }
        QCOMPARE(count.value(IntruRole::intrus), intrus);
        QCOMPARE(count.value(IntruRole::fantome), fantome);
        // With the two counts above this accounts for the whole table: 9 players with 2 impostors
        // and 1 Fantôme leave 6 civils.
        QCOMPARE(count.value(IntruRole::civil), players - intrus - fantome);
        QVERIFY(game->civilWord() != game->intrusWord());
        QCOMPARE(game->step(), IntruPartyStep::of(Kind::pass, 0));
        QCOMPARE(game->animation().curve, IntruAnimation::Curve::none);
    }

    // The chaos mix is drawn, so the test pins its bounds, 1 to 3 non-civils among 9, and then
    // checks that the roles dealt add up to the mix announced.
    void chaosDealsEveryRole()
    {
        PartyFixture f(7);
        const auto game = f.make(9, withMode("chaos"));
        const auto mix = game->mix();
        QVERIFY(mix.intrus + mix.fantome >= 1 && mix.intrus + mix.fantome <= 3);
        // count_if returns a signed difference type, and QCOMPARE wants both sides of the same
        // type, hence the cast.
        QCOMPARE(int(std::count_if(game->players().cbegin(), game->players().cend(),
                                   [](const auto &p) { return p.role != IntruRole::civil; })),
                 mix.intrus + mix.fantome);
    }

    // Plays two full rounds with 4 players, one of them an impostor: the civils win the first and
    // the impostor the second. Scores can then be followed across a new deal into the final
    // ranking.
    void wholePartyFromDealToFinalRanking()
    {
        PartyFixture f(21);
        IntruPartySettings settings = withMode("classic", {}, 2);
        settings.debate = 60;
        const auto game = f.make(4, settings);
        QCOMPARE(game->pairTheme().isEmpty(), false);

        // Round 1: the look goes round the table from player 0.
        for (int i = 0; i < 4; ++i) {
            // A seat takes two calls: show turns pass into look, and looked moves on to the next
            // seat's pass. After the last seat, looked opens the clues instead.
            QCOMPARE(game->step(), IntruPartyStep::of(Kind::pass, i));
            game->show(i);
            QCOMPARE(game->step(), IntruPartyStep::of(Kind::look, i));
            game->looked(i);
        }
        QCOMPARE(game->step().kind, Kind::clues);
        QCOMPARE(game->order().size(), 4);
        QCOMPARE(game->animation(), IntruAnimation::spring(0.5, 0.85));
        PartyFixture::speakAll(*game);
        QCOMPARE(game->step().kind, Kind::debate);
        QCOMPARE(game->debateEnds(), std::optional(f.clock.currentDateTime().addSecs(60)));
        // Only half of the 60 seconds has gone by. The vote may start before the deadline, and
        // starting it clears the deadline.
        f.clock.advance(30'000);
        game->startVote();
        QCOMPARE(game->debateEnds(), std::nullopt);

        // A civil goes first: two civils and the impostor stay.
        const int civil = PartyFixture::firstWith(*game, IntruRole::civil);
        // eliminate only reveals the player. It is afterElimination that decides whether the round
        // ends, a guess follows or a new cycle begins.
        game->eliminate(civil);
        QCOMPARE(game->step(), IntruPartyStep::of(Kind::eliminated, civil));
        game->afterElimination(civil);
        QCOMPARE(game->step().kind, Kind::clues);
        QCOMPARE(game->cycle(), 2);
        QCOMPARE(game->order().size(), 3);

        // Then the impostor: the civils win, the eliminated civil scores 300.
        PartyFixture::voteOut(*game, PartyFixture::firstWith(*game, IntruRole::intrus));
        QCOMPARE(game->step().kind, Kind::roundOver);
        QCOMPARE(game->winner(), std::optional(IntruTeam::civils));
        QList<int> expected;
        // A winning civil gets 300, plus 100 for still being alive; the beaten impostor gets 0.
        // The four gains here are 400, 400, 300 and 0 in some seat order.
        for (const auto &player : game->players())
            expected.append(player.role == IntruRole::civil ? (player.alive ? 400 : 300) : 0);
        QCOMPARE(gains(*game), expected);
        // Kept aside because the next deal resets the gains, and the final score below needs both
        // rounds.
        const QList<int> roundOne = expected;

        // Round 2: new deal, scores kept, the starter moved on one seat.
        game->nextRound();
        QCOMPARE(game->round(), 2);
        QCOMPARE(game->step(), IntruPartyStep::of(Kind::pass, 0));
        QCOMPARE(gains(*game), QList<int>(4, 0));
        PartyFixture::lookAll(*game);
        const int opener = game->order().first();
        // Round 2 opens at seat 1. A Fantôme sitting there would hand the opening to seat 2.
        QCOMPARE(opener, game->players()[1].role == IntruRole::fantome ? 2 : 1);

        // Two civils out: one civil left, the impostor wins alive.
        PartyFixture::voteOut(*game, PartyFixture::firstWith(*game, IntruRole::civil));
        PartyFixture::voteOut(*game, PartyFixture::firstWith(*game, IntruRole::civil));
        QCOMPARE(game->winner(), std::optional(IntruTeam::intrus));
        const int impostor = PartyFixture::firstWith(*game, IntruRole::intrus);
        QCOMPARE(game->players()[impostor].gain, 700);

        game->nextRound();
        QCOMPARE(game->step().kind, Kind::final);
        const auto standings = game->standings();
        // Civils earned nothing in round 2, so nobody else can hold more than the 400 of round 1.
        // The impostor has 700 plus 0, 300 or 400 from before and leads either way.
        QCOMPARE(standings.first().score, qMax(700 + roundOne[impostor], 400));
        for (int i = 1; i < standings.size(); ++i) {
            // Ranking goes by score, then by wins, then by the lower id. Ids differ, so two
            // players never tie and the order is fully determined.
            QVERIFY(standings[i - 1].score > standings[i].score
                    || (standings[i - 1].score == standings[i].score
                        && (standings[i - 1].wins > standings[i].wins
                            || (standings[i - 1].wins == standings[i].wins && standings[i - 1].id < standings[i].id))));
        }

        game->restart();
        QCOMPARE(game->round(), 1);
        QCOMPARE(game->step(), IntruPartyStep::of(Kind::pass, 0));
        for (const auto &player : game->players())
            QVERIFY(player.score == 0 && player.wins == 0 && player.gain == 0);
        // A restart wipes scores, wins and gains but keeps the players and their names.
        QCOMPARE(game->players()[2].name, QStringLiteral("J3"));
    }

    // Seven players in "fantome" mode are 4 civils, 2 impostors and the Fantôme. One impostor goes
    // out first so that the payout of a dead winner can be compared with that of a living one.
    void impostorsWinPaysEveryNonCivil()
    {
        PartyFixture f(5);
        const auto game = f.make(7, withMode("fantome"));
        QCOMPARE(game->mix(), (IntruMix{2, 1}));
        const int firstImpostor = PartyFixture::firstWith(*game, IntruRole::intrus);
        PartyFixture::voteOut(*game, firstImpostor);
        // Civils are voted out until the engine itself ends the round, so the test does not repeat
        // the engine's rule for when that happens.
        while (game->step().kind != Kind::roundOver)
            PartyFixture::voteOut(*game, PartyFixture::firstWith(*game, IntruRole::civil));
        QCOMPARE(game->winner(), std::optional(IntruTeam::intrus));
        for (const auto &player : game->players()) {
            // Winning pays 600 even to the impostor who was voted out. Survival adds 100 for an
            // impostor, giving 700, but nothing for the Fantôme, who stays at 600.
            const int expected = player.role == IntruRole::civil ? 0
                : player.id == firstImpostor                     ? 600
                : player.role == IntruRole::intrus               ? 700
                                                                 : 600;
            QCOMPARE(player.gain, expected);
            QCOMPARE(player.wins, expected ? 1 : 0);
        }
    }

    // One elimination per row. The Fantôme gets a guess by role, an impostor only under
    // "lastword", a civil never. In rows without a guess rightGuess is not used.
    void guesses_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("role"); // IntruRole of the eliminated player
        QTest::addColumn<bool>("rightGuess");
        QTest::addColumn<bool>("getsGuess");
        QTest::addColumn<QString>("winner"); // empty: the round goes on
        QTest::addColumn<int>("guesserGain");

        QTest::newRow("fantome guesses right") << "fantome" << QStringList() << 4 << int(IntruRole::fantome) << true << true << "fantome" << 800;
        QTest::newRow("fantome guesses wrong, civils win") << "fantome" << QStringList() << 4 << int(IntruRole::fantome) << false << true << "civils" << 0;
        QTest::newRow("impostor without lastword") << "classic" << QStringList() << 4 << int(IntruRole::intrus) << true << false << "civils" << 0;
        QTest::newRow("impostor with lastword, right") << "classic" << QStringList{"lastword"} << 4 << int(IntruRole::intrus) << true << true << "intrus" << 800;
        QTest::newRow("impostor with lastword, wrong") << "classic" << QStringList{"lastword"} << 4 << int(IntruRole::intrus) << false << true << "civils" << 0;
        // Four civils and one impostor: losing a civil leaves 3 against 1, so the round goes on
        // and no winner is set.
        QTest::newRow("civil never guesses") << "classic" << QStringList{"lastword"} << 5 << int(IntruRole::civil) << true << false << "" << 0;
    }
    void guesses()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, rules);
        QFETCH(int, players);
        QFETCH(int, role);
        QFETCH(bool, rightGuess);
        QFETCH(bool, getsGuess);
        QFETCH(QString, winner);
        QFETCH(int, guesserGain);
        PartyFixture f(3);
        const auto game = f.make(players, withMode(mode, rules));
        const int out = PartyFixture::firstWith(*game, IntruRole(role));
        // The right to guess follows from role and rules alone, so it can be asked before anyone
        // is voted out.
        QCOMPARE(game->guesses(out), getsGuess);
        PartyFixture::toVote(*game);
        game->eliminate(out);
        game->afterElimination(out);
        if (getsGuess) {
            QCOMPARE(game->step(), IntruPartyStep::of(Kind::guessPass, out));
            game->openGuess(out);
            // The right word is sent in capitals with spaces around it: the engine has to ignore
            // case and outer spaces when comparing.
            const QString text = rightGuess ? "  " + game->civilWord().toUpper() + " " : QStringLiteral("zzz");
            f.driver.feedbacks.clear();
            game->submitGuess(out, text);
            // The step keeps the text exactly as typed, spaces and capitals included, together
            // with the engine's own verdict.
            QCOMPARE(game->step(), (IntruPartyStep{Kind::guessResult, out, text, rightGuess}));
            QCOMPARE(game->animation(), IntruAnimation::spring(0.45, 0.7));
            QCOMPARE(f.driver.feedbacks.first(),
                     rightGuess ? Feedback::notificationSuccess : Feedback::notificationError);
            game->resolveGuess(out, !rightGuess); // a verdict that is not the engine's
            QCOMPARE(game->step().kind, Kind::guessResult);
            // Only the verdict that matches the engine's is accepted; this call then ends the
            // round or sends the table on.
            game->resolveGuess(out, rightGuess);
        }
        QCOMPARE(game->winnerText(), winner);
        if (!winner.isEmpty()) {
            QCOMPARE(game->players()[out].gain, guesserGain);
            if (winner == "fantome") {
                // A Fantôme who guesses right wins alone. Wins start at 0 and this is the first
                // round, so their sum over the table must be 1.
                int scorers = 0;
                for (const auto &player : game->players())
                    scorers += player.wins;
                QCOMPARE(scorers, 1);
            }
        } else {
            QCOMPARE(game->step().kind, Kind::clues);
        }
    }

    // With the Fantôme at seat 0 the opening passes to seat 1, and the order turns with it to 1,
    // 2, 3, 0, which puts the Fantôme last.
    void fantomeNeverOpens()
    {
        // Look for a deal of 4 in "fantome" mode whose Fantôme sits at seat 0.
        PartyFixture f(1);
        for (int attempt = 0; attempt < 50; ++attempt) {
            const auto game = f.make(4, withMode("fantome"));
            if (game->players()[0].role != IntruRole::fantome)
                continue;
            PartyFixture::lookAll(*game);
            QCOMPARE(game->order(), QList<int>({1, 2, 3, 0}));
            return;
        }
        // Without this, a search that found no such deal would pass without having checked
        // anything.
        QFAIL("no deal put the Fantôme at seat 0");
    }

    // Two shifts are told apart here. A tie moves the opener within the round, from 0 to 1; a new
    // round moves it from the opener of the round before, so round 2 opens at 1 and not at 2,
    // whatever the tie did.
    void starterMovesEachRoundAndAfterATie()
    {
        PartyFixture f(8);
        const auto game = f.make(5, withMode("classic", {}, 5));
        PartyFixture::toVote(*game);
        QCOMPARE(game->order().first(), 0);
        game->spare();
        QCOMPARE(game->step().kind, Kind::spared);
        game->nextCycle();
        QCOMPARE(game->cycle(), 2);
        QCOMPARE(game->order(), QList<int>({1, 2, 3, 4, 0}));
        PartyFixture::voteOut(*game, PartyFixture::firstWith(*game, IntruRole::intrus));
        QCOMPARE(game->winner(), std::optional(IntruTeam::civils));
        game->nextRound();
        PartyFixture::lookAll(*game);
        QCOMPARE(game->order().first(), 1);
        PartyFixture::voteOut(*game, PartyFixture::firstWith(*game, IntruRole::intrus));
        game->nextRound();
        QCOMPARE(game->step(), IntruPartyStep::of(Kind::pass, 0)); // the look always starts at 0
        PartyFixture::lookAll(*game);
        QCOMPARE(game->order().first(), 2);
    }

    // Calls that do not fit the current step or seat leave the game as it was. Screens may
    // therefore send late or doubled taps without checking first.
    void operationsOutsideTheirStepAreIgnored()
    {
        PartyFixture f(2);
        const auto game = f.make(4);
        game->looked(0);
        game->show(1);
        game->startVote();
        game->clueGiven(0);
        QCOMPARE(game->step(), IntruPartyStep::of(Kind::pass, 0));
        PartyFixture::lookAll(*game);
        const int first = game->speakerIndex();
        game->clueGiven(first);
        const int second = game->speakerIndex();
        game->clueGiven(first); // a second tap on the same clue
        QCOMPARE(game->speakerIndex(), second);
        // Two calls with the same speaker count as one clue, so the turn is 1 and not 2.
        QCOMPARE(game->turn(), 1);
        PartyFixture::speakAll(*game);
        game->startVote();
        game->eliminate(99);
        game->eliminate(-1);
        QCOMPARE(game->step().kind, Kind::vote);
        game->nextCycle(); // only the spared screen moves on this way
        QCOMPARE(game->step().kind, Kind::vote);
    }

    // A debate length of 0 means no deadline, not a debate that is skipped: the step is still
    // entered and the vote is left to the players.
    void debateWithoutTimer()
    {
        PartyFixture f;
        IntruPartySettings settings;
        settings.debate = 0;
        const auto game = f.make(3, settings);
        PartyFixture::lookAll(*game);
        PartyFixture::speakAll(*game);
        QCOMPARE(game->step().kind, Kind::debate);
        QCOMPARE(game->debateEnds(), std::nullopt);
    }

    // With 3 players, losing one civil leaves one civil facing the impostor, which already ends
    // the round.
    void threePlayersEndAtOnce()
    {
        PartyFixture f(4);
        const auto game = f.make(3);
        PartyFixture::voteOut(*game, PartyFixture::firstWith(*game, IntruRole::civil));
        QCOMPARE(game->winner(), std::optional(IntruTeam::intrus));
    }

    // The switch is read at every haptic and not when the game is made, so it can be flipped in
    // the middle of a party. With the key removed haptics are on again.
    void hapticsFollowTheSwitch()
    {
        PartyFixture f(6);
        const auto game = f.make(3);
        game->show(0);
        f.defaults.setValue(QStringLiteral("settings.haptics"), false);
        game->looked(0);
        game->show(1);
        QCOMPARE(f.driver.feedbacks, QList<Feedback>({Feedback::impactMedium}));
        f.defaults.remove(QStringLiteral("settings.haptics"));
        game->looked(1);
        game->show(2);
        game->looked(2);
        game->clueGiven(game->speakerIndex());
        game->clueGiven(game->speakerIndex());
        game->clueGiven(game->speakerIndex());
        game->startVote();
        game->spare();
        // In order: show(0), show(2), the three clues, the start of the vote, and the warning for
        // sparing. show(1) fell in the silent stretch, and looked has no haptic.
        QCOMPARE(f.driver.feedbacks,
                 QList<Feedback>({Feedback::impactMedium, Feedback::impactMedium, Feedback::impactLight,
                                  Feedback::impactLight, Feedback::impactLight, Feedback::impactMedium,
                                  Feedback::notificationWarning}));
    }

    void savedSettingsAreClamped_data()
    {
        QTest::addColumn<QJsonValue>("saved");
        QTest::addColumn<IntruPartySettings>("expected");
        IntruPartySettings defaults;
        QTest::newRow("nothing saved") << QJsonValue() << defaults;
        QTest::newRow("not an object") << QJsonValue(3) << defaults;
        IntruPartySettings full{"chaos", "sport", {"aware", "lastword"}, 5, 120};
        QTest::newRow("as saved") << QJsonValue(QJsonObject{{"mode", "chaos"}, {"theme", "sport"},
                                                            {"rules", QJsonArray{"aware", "lastword"}},
                                                            {"rounds", 5}, {"debate", 120}})
                                  << full;
        // "turbo" is unknown and becomes classic, "Sport" fails because ids are case-sensitive,
        // and "stack" is dropped while "aware" stays. 1000 rounds come down to 5 and a debate of
        // -5 goes up to 0.
        IntruPartySettings clamped{"classic", "all", {"aware"}, 5, 0};
        QTest::newRow("out of range") << QJsonValue(QJsonObject{{"mode", "turbo"}, {"theme", "Sport"},
                                                                {"rules", QJsonArray{"aware", "stack"}},
                                                                {"rounds", 1000}, {"debate", -5}})
                                      << clamped;
        IntruPartySettings low = defaults;
        low.rounds = 1;
        QTest::newRow("no rounds") << QJsonValue(QJsonObject{{"rounds", 0}}) << low;
        // Values of the wrong type are not converted: "5" is no number of rounds, and 1.5 is no
        // debate length. A rules list holding a non-string is refused whole, unlike one with an
        // unknown id, which loses just that id.
        QTest::newRow("wrong types") << QJsonValue(QJsonObject{{"mode", 1}, {"rules", QJsonArray{"aware", 2}},
                                                               {"rounds", "5"}, {"debate", 1.5}})
                                     << defaults;
    }
    void savedSettingsAreClamped()
    {
        QFETCH(QJsonValue, saved);
        QFETCH(IntruPartySettings, expected);
        Defaults defaults;
        if (!saved.isUndefined())
            defaults.setValue(IntruPartySettings::settingsKey, saved);
        QCOMPARE(IntruPartySettings::load(defaults), expected);
    }

    // Names are stored as typed, blanks and spaces included. An empty list reads back as nothing
    // saved, the same as a first use.
    void settingsAndNamesRoundTrip()
    {
        Defaults defaults;
        QCOMPARE(IntruPartySettings::loadNames(defaults), std::nullopt);
        IntruPartySettings settings{"imposteur", "tech", {"lastword"}, 1, 60};
        settings.save(defaults);
        QCOMPARE(defaults.value(IntruPartySettings::settingsKey).toObject().size(), 5);
        QCOMPARE(IntruPartySettings::load(defaults), settings);
        IntruPartySettings::saveNames(defaults, {" Ana", "", "Bob"});
        QCOMPARE(IntruPartySettings::loadNames(defaults), std::optional(QStringList{" Ana", "", "Bob"}));
        IntruPartySettings::saveNames(defaults, {});
        QCOMPARE(IntruPartySettings::loadNames(defaults), std::nullopt);
    }
};

// The moc include that follows is needed because a Q_OBJECT class declared in a .cpp file has no
// header from which its meta-object code could be built in.
INTRU_REGISTER_TEST(IntruPartyTests)
#include "tst_intruparty.moc"
