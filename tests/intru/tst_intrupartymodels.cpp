/*
 * Checks the models between the party engine and its screens: table setup, the play container, the
 * look card, the elimination reveal and the root that owns the running game. Setup turns typed
 * rows and stored settings into a start signal, the root builds a game from them, and the play
 * model derives its keys, tints and captions from the game's step. Walk brings a real game to a
 * named step, so the expected texts are checked against engine states and not against mocks. Timed
 * screens run on the fixture's clock, which the tests advance by exact milliseconds.
 */
#include "TestRegistry.h"

#include "PartyFixture.h"
#include "auth/Me.h"
#include "core/SecureStore.h"
#include "games/GamesStore.h"
#include "intru/IntruPartyContext.h"
#include "intru/IntruPartyEliminationModel.h"
#include "intru/IntruPartyLookModel.h"
#include "intru/IntruPartyPlayModel.h"
#include "intru/IntruPartyRoot.h"
#include "intru/IntruPartySetupModel.h"
#include "net/Api.h"
#include "net/SessionToken.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace velmorra;
using Kind = IntruPartyStep::Kind;

// This macro has to stand at global scope, outside any namespace, which is why the type is fully
// qualified.
Q_DECLARE_METATYPE(velmorra::Feedback)

namespace {

// Expected tints, written as plain RGB values so that a changed colour in the models shows up as a
// failure.
const QColor accent(255, 122, 89);
const QColor violet(154, 139, 255);
const QColor red(255, 77, 109);
const QColor jade(95, 208, 184);

// Five players, one impostor and one Fantôme, walked to the named step.
struct Walk {
    // Member order matters: destruction runs backwards, so the model goes before the game it
    // points to, and the game before the fixture it was made from.
    PartyFixture f{7};
    std::unique_ptr<IntruPartyGame> game;
    IntruPartyPlayModel model;

    // The mix for 5 players in "fantome" mode is 3 civils, 1 impostor and 1 Fantôme. The model
    // gets a bare pointer, while the game stays owned here.
    explicit Walk(const QStringList &rules = {}, int rounds = 3)
    {
        IntruPartySettings settings;
        settings.mode = QStringLiteral("fantome");
        settings.rules = rules;
        settings.rounds = rounds;
        game = f.make(5, settings);
        model.setGame(game.get());
    }

    // Answers for the current deal only; after nextRound the same role may sit elsewhere.
    int with(IntruRole role) const { return PartyFixture::firstWith(*game, role); }

    // Walks forward from a fresh deal and returns at the first name that matches, so call it once
    // per Walk. The order of the tests below is the order of play. A name that matches none of
    // them, such as "final", plays the party to its end.
    void to(const QString &where)
    {
        auto &g = *game;
        const int ghost = with(IntruRole::fantome);
        if (where == "pass 0")
            return;
        if (where == "pass 2") {
            for (int i = 0; i < 2; ++i) {
                g.show(i);
                g.looked(i);
            }
            return;
        }
        if (where == "look 0")
            return g.show(0);
        PartyFixture::lookAll(g);
        if (where == "clues")
            return;
        PartyFixture::speakAll(g);
        if (where == "debate")
            return;
        g.startVote();
        if (where == "vote")
            return;
        if (where == "spared")
            return g.spare();
        // This name leaves the main path, which eliminates the Fantôme. Nothing further down can
        // be reached from here.
        if (where == "out civil")
            return g.eliminate(with(IntruRole::civil));
        g.eliminate(ghost);
        if (where == "out ghost")
            return;
        g.afterElimination(ghost);
        if (where == "guesspass")
            return;
        g.openGuess(ghost);
        if (where == "guess")
            return;
        // The wrong guess is a branch of its own too; the names after it rely on a right one.
        if (where == "result missed")
            return g.submitGuess(ghost, QStringLiteral("zzz"));
        g.submitGuess(ghost, g.civilWord());
        if (where == "result")
            return;
        // The verdict has to be true because the guess above was the civils' word; a different one
        // would be ignored and the game would stay on the result.
        g.resolveGuess(ghost, true);
        if (where == "round over")
            return;
        // With 3 rounds the body runs three times: it plays round 2, then round 3, and the third
        // nextRound lands on final, which ends the loop.
        while (g.step().kind == Kind::roundOver) {
            g.nextRound();
            // After the last round nextRound deals nothing, so there is no pass step and no round
            // to play.
            if (g.step().kind == Kind::pass) {
                PartyFixture::toVote(g);
                // The Fantôme is looked up again because roles were dealt anew. From here on the
                // step itself carries the seat.
                g.eliminate(with(IntruRole::fantome));
                g.afterElimination(g.step().player);
                g.openGuess(g.step().player);
                g.submitGuess(g.step().player, g.civilWord());
                g.resolveGuess(g.step().player, true);
            }
        }
    }
};

} // namespace

class IntruPartyModelTests : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so the haptic type is known to Qt's meta-type system by the time
    // any of them needs it.
    void initTestCase() { qRegisterMetaType<Feedback>(); }

    // Names are trimmed and compared without regard to case. A name already taken gets the first
    // free number from 2 upwards, and blank rows become "Joueur" with their row number.
    void resolvesNames_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("blank rows") << QStringList{"", "  ", "\t", ""}
                                    << QStringList{"Joueur 1", "Joueur 2", "Joueur 3", "Joueur 4"};
        QTest::newRow("case and spaces") << QStringList{"Max", " max ", ""} << QStringList{"Max", "max 2", "Joueur 3"};
        // Row 2 is blank and would be called "Joueur 2", but row 1 has typed just that. The
        // placeholder is numbered like any other duplicate and becomes "Joueur 2 2".
        QTest::newRow("a typed placeholder") << QStringList{"Joueur 2", ""} << QStringList{"Joueur 2", "Joueur 2 2"};
        // The third row tries "Max 2", finds it taken by the first row and moves on to "Max 3".
        QTest::newRow("a numbered name taken") << QStringList{"Max 2", "Max", "Max"}
                                               << QStringList{"Max 2", "Max", "Max 3"};
        // A typed number is part of the name and is not counted up: "max 2" collides with the "Max
        // 2" just given out and becomes "max 2 2", not "max 3".
        QTest::newRow("a plain name taken") << QStringList{"Max", "Max", "max 2"} << QStringList{"Max", "Max 2", "max 2 2"};
        QTest::newRow("three of a kind") << QStringList{"Léa", "LÉA", "léa"} << QStringList{"Léa", "LÉA 2", "léa 3"};
        QTest::newRow("accents kept apart") << QStringList{"Éva", "eva", "Eva"} << QStringList{"Éva", "eva", "Eva 2"};
        // The line break is not trimmed, so "Zoé\n" counts as a different name. The third row
        // clashes with the first one only.
        QTest::newRow("tabs trimmed, line breaks kept") << QStringList{"\tZoé\t", "Zoé\n", " Zoé"}
                                                        << QStringList{"Zoé", "Zoé\n", "Zoé 2"};
    }
    void resolvesNames()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, names);
        QCOMPARE(IntruPartySetupModel::resolve(rows), names);
    }

    // The caption leaves out a role that is not dealt and adds the plural s from two on. At 4
    // players "fantome" mentions no impostor, at 5 it names both.
    void captionsTheMix_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("caption");
        QTest::newRow("classic 4") << "classic" << 4 << "1 imposteur parmi 4";
        QTest::newRow("classic 7") << "classic" << 7 << "2 imposteurs parmi 7";
        QTest::newRow("fantome 4") << "fantome" << 4 << "1 fantôme parmi 4";
        QTest::newRow("fantome 5") << "fantome" << 5 << "1 imposteur + 1 fantôme parmi 5";
        QTest::newRow("fantome 12") << "fantome" << 12 << "2 imposteurs + 1 fantôme parmi 12";
        QTest::newRow("imposteur 8") << "imposteur" << 8 << "2 fantômes parmi 8";
        QTest::newRow("imposteur 3") << "imposteur" << 3 << "1 fantôme parmi 3";
        // Chaos must not give the number away, so its caption is the same sentence whatever the
        // table size.
        QTest::newRow("chaos") << "chaos" << 12 << "Nombre d'imposteurs secret";
        // Mode ids are case-sensitive. "Chaos" is unknown here and is described as classic, so the
        // caption does not claim a secret count.
        QTest::newRow("unknown id") << "Chaos" << 3 << "1 imposteur parmi 3";
    }
    void captionsTheMix()
    {
        QFETCH(QString, mode);
        QFETCH(int, rows);
        QFETCH(QString, caption);
        QCOMPARE(IntruPartySetupModel::preview(mode, rows), caption);
    }

    // Saved names win over the account's pseudo, which only fills the first row when nothing
    // usable is stored. Whatever the source, the table ends up with 3 to 12 rows of at most 16
    // characters.
    void loadsTheSavedTable_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<QJsonValue>("savedNames");
        QTest::addColumn<QStringList>("names");
        const QString twenty = QStringLiteral("Abcdefghijklmnopqrst");
        const QString sixteen = twenty.left(16);
        // "Toi" is the pseudo of somebody signed out and is not used as a name, so the first row
        // stays blank.
        QTest::newRow("first use, signed out") << "Toi" << QJsonValue() << QStringList{"", "", "", ""};
        QTest::newRow("first use, signed in") << "Léa" << QJsonValue() << QStringList{"Léa", "", "", ""};
        QTest::newRow("long pseudo cut") << twenty << QJsonValue() << QStringList{sixteen, "", "", ""};
        QTest::newRow("empty list is none") << "Léa" << QJsonValue(QJsonArray{}) << QStringList{"Léa", "", "", ""};
        QTest::newRow("not strings") << "Léa" << QJsonValue(QJsonArray{1, 2, 3}) << QStringList{"Léa", "", "", ""};
        QTest::newRow("saved wins") << "Léa" << QJsonValue(QJsonArray{"A", "", "C", " D "})
                                    << QStringList{"A", "", "C", " D "};
        // Padding stops at the minimum of 3 rows; the 4 rows of a first use are a separate
        // default.
        QTest::newRow("too few padded") << "Léa" << QJsonValue(QJsonArray{"A"}) << QStringList{"A", "", ""};
        // Fourteen saved names, of which the first twelve are expected to survive.
        QJsonArray fourteen;
        QStringList twelve;
        for (int i = 0; i < 14; ++i) {
            fourteen.append(QString::number(i));
            if (i < 12)
                twelve.append(QString::number(i));
        }
        QTest::newRow("too many cut") << "Léa" << QJsonValue(fourteen) << twelve;
        QTest::newRow("long row cut") << "Léa" << QJsonValue(QJsonArray{twenty, "B", "C"})
                                      << QStringList{sixteen, "B", "C"};
    }
    void loadsTheSavedTable()
    {
        QFETCH(QString, pseudo);
        QFETCH(QJsonValue, savedNames);
        QFETCH(QStringList, names);
        PartyFixture f;
        // The null rows stand for nothing saved, so the key is left unset for them.
        if (!savedNames.isNull())
            f.defaults.setValue(IntruPartySettings::namesKey, savedNames);
        IntruPartySetupModel setup(f.defaults, f.haptics, pseudo);
        QCOMPARE(setup.names(), names);
        QCOMPARE(setup.focused(), -1);
    }

    // A bad value falls back without disturbing its neighbours. Numbers outside the range are
    // pulled to its edge, 40 rounds to 5 and a debate of -10 to 0, whereas values of the wrong
    // type give way to the default.
    void loadsEachSettingOnItsOwn_data()
    {
        QTest::addColumn<QJsonValue>("saved");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("debate");
        QTest::newRow("nothing saved") << QJsonValue() << "classic" << "all" << QStringList{} << 3 << 60;
        QTest::newRow("all saved") << QJsonValue(QJsonObject{{"mode", "fantome"}, {"theme", "all"},
                                                             {"rules", QJsonArray{"lastword", "aware"}},
                                                             {"rounds", 5}, {"debate", 0}})
                                   << "fantome" << "all" << QStringList{"lastword", "aware"} << 5 << 0;
        QTest::newRow("wrong types") << QJsonValue(QJsonObject{{"mode", 3}, {"theme", true}, {"rules", "aware"},
                                                               {"rounds", "5"}, {"debate", 1.5}})
                                     << "classic" << "all" << QStringList{} << 3 << 60;
        QTest::newRow("out of range") << QJsonValue(QJsonObject{{"rounds", 40}, {"debate", -10}})
                                      << "classic" << "all" << QStringList{} << 5 << 0;
        QTest::newRow("not a dictionary") << QJsonValue(QJsonArray{1}) << "classic" << "all" << QStringList{} << 3 << 60;
    }
    void loadsEachSettingOnItsOwn()
    {
        QFETCH(QJsonValue, saved);
        PartyFixture f;
        if (!saved.isNull())
            f.defaults.setValue(IntruPartySettings::settingsKey, saved);
        IntruPartySetupModel setup(f.defaults, f.haptics, QStringLiteral("Toi"));
        // QTEST compares with the data column of that name, so these columns need no QFETCH.
        QTEST(setup.mode(), "mode");
        QTEST(setup.theme(), "theme");
        QTEST(setup.rules(), "rules");
        QTEST(setup.rounds(), "rounds");
        QTEST(setup.debate(), "debate");
    }

    // The limit counts characters as a reader sees them, not UTF-16 units. Cutting by units would
    // split an emoji or strip an accent from its letter.
    void capsRowsAtSixteenCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // An e followed by a combining acute accent: two units, one visible character. Seventeen
        // of them are 34 units and have to be cut to 32, not to 16.
        const QString accented = QStringLiteral("e\u0301");
        QTest::newRow("sixteen kept") << "Abcdefghijklmnop" << "Abcdefghijklmnop";
        QTest::newRow("seventeenth dropped") << "Abcdefghijklmnopq" << "Abcdefghijklmnop";
        QTest::newRow("paste keeps the start") << "Abcdefghijklmnopqrst" << "Abcdefghijklmnop";
        QTest::newRow("combining accents count once") << accented.repeated(17) << accented.repeated(16);
        QTest::newRow("emoji count once") << QStringLiteral("😀").repeated(16) << QStringLiteral("😀").repeated(16);
        // An emoji like this one takes a surrogate pair, so the 16 that are kept fill 32 units and
        // none is cut in half.
        QTest::newRow("emoji cut whole") << QStringLiteral("😀").repeated(18) << QStringLiteral("😀").repeated(16);
    }
    void capsRowsAtSixteenCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        PartyFixture f;
        IntruPartySetupModel setup(f.defaults, f.haptics, QStringLiteral("Toi"));
        setup.setName(1, typed);
        QCOMPARE(setup.names().at(1), kept);
    }

    // Follows one table from 4 rows up to 5, down to the minimum of 3 and up to the maximum of 12,
    // watching where the keyboard focus goes and which steps give a haptic.
    void addsAndRemovesRowsWithTheFocus()
    {
        PartyFixture f;
        IntruPartySetupModel setup(f.defaults, f.haptics, QStringLiteral("Toi"));
        QCOMPARE(setup.preview(), QStringLiteral("1 imposteur parmi 4"));
        setup.add();
        QCOMPARE(setup.names().size(), 5);
        // The new row takes the focus, so its name can be typed straight away.
        QCOMPARE(setup.focused(), 4);
        QCOMPARE(setup.preview(), QStringLiteral("1 imposteur parmi 5"));
        QCOMPARE(f.driver.feedbacks, QList<Feedback>{Feedback::selection});

        // Removing the focused last row lets go of the focus; rows move up.
        setup.setName(3, QStringLiteral("D"));
        // Five rows become four, and the focus on index 4 no longer has a row. "D" moves from
        // index 3 to 2.
        setup.remove(2);
        QCOMPARE(setup.names(), (QStringList{"", "", "D", ""}));
        QCOMPARE(setup.focused(), -1);
        setup.setFocused(1);
        // The removed row lies below the focused one, so the focus keeps its index.
        setup.remove(3);
        QCOMPARE(setup.focused(), 1);
        QVERIFY(!setup.canRemove());
        // At 3 rows this does nothing and gives no haptic: the count stays at 3, one for the add
        // and two for the removals that worked.
        setup.remove(0);
        QCOMPARE(setup.names().size(), 3);
        QCOMPARE(f.driver.feedbacks.size(), 3);

        while (setup.canAdd())
            setup.add();
        QCOMPARE(setup.names().size(), 12);
        QCOMPARE(setup.focused(), 11);
        // At 12 rows add is ignored in the same way.
        setup.add();
        QCOMPARE(setup.names().size(), 12);

        // The return key walks down the rows and lets go after the last.
        setup.submitRow(3);
        QCOMPARE(setup.focused(), 4);
        setup.submitRow(11);
        QCOMPARE(setup.focused(), -1);

        // With the switch off the row is still removed and the debate length still set; only the
        // haptics fall away.
        f.defaults.setValue(QStringLiteral("settings.haptics"), false);
        f.driver.feedbacks.clear();
        setup.remove(0);
        setup.pickDebate(120);
        QCOMPARE(setup.debate(), 120);
        QVERIFY(f.driver.feedbacks.isEmpty());
    }

    // Edits live in the model until start. A setup screen that is left without starting must not
    // touch what was stored before.
    void savesTheRawTableOnStartOnly()
    {
        PartyFixture f;
        {
            // This model goes away at the end of the block without having been started, which is
            // the case the two checks after it look at.
            IntruPartySetupModel setup(f.defaults, f.haptics, QStringLiteral("Léa"));
            setup.setName(1, QStringLiteral(" Max "));
            setup.setMode(QStringLiteral("chaos"));
        }
        QVERIFY(!f.defaults.value(IntruPartySettings::namesKey).isArray());
        QVERIFY(!f.defaults.value(IntruPartySettings::settingsKey).isObject());

        IntruPartySetupModel setup(f.defaults, f.haptics, QStringLiteral("Léa"));
        QCOMPARE(setup.names(), (QStringList{"Léa", "", "", ""}));
        setup.setName(1, QStringLiteral(" Max "));
        setup.setMode(QStringLiteral("fantome"));
        setup.setTheme(QStringLiteral("animaux"));
        setup.setRules({QStringLiteral("lastword")});
        setup.setRounds(1);
        setup.pickDebate(0);
        setup.setFocused(2);
        // The spy has to be connected before start, or the signal would be missed.
        QSignalSpy started(&setup, &IntruPartySetupModel::started);
        setup.start();
        QCOMPARE(started.size(), 1);
        QCOMPARE(setup.focused(), -1);
        // Storage gets the rows as typed, " Max " with its spaces and the blanks as blanks, so the
        // next visit shows the same fields. Trimming and placeholders belong to resolvedNames.
        QCOMPARE(f.defaults.value(IntruPartySettings::namesKey).toArray(), (QJsonArray{"Léa", " Max ", "", ""}));
        QCOMPARE(f.defaults.value(IntruPartySettings::settingsKey).toObject(),
                 (QJsonObject{{"mode", "fantome"}, {"theme", "animaux"}, {"rules", QJsonArray{"lastword"}},
                              {"rounds", 1}, {"debate", 0}}));
        QCOMPARE(setup.resolvedNames(), (QStringList{"Léa", "Max", "Joueur 3", "Joueur 4"}));

        // The different pseudo shows that the rows come from storage: a fallback would have left
        // the first row blank.
        IntruPartySetupModel again(f.defaults, f.haptics, QStringLiteral("Toi"));
        QCOMPARE(again.names(), (QStringList{"Léa", " Max ", "", ""}));
        QCOMPARE(again.settings(), setup.settings());
    }

    // One row per step name known to Walk. A key ending in a dash is a prefix: the seat depends on
    // the deal and is added by the test. Caption and progress are filled only on the pass screens.
    void containerFollowsTheStep_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QColor>("passTint");
        QTest::addColumn<bool>("celebrates");
        QTest::newRow("first card") << "pass 0" << "pass-0" << accent << "Les autres, regardez ailleurs."
                                    << "Carte 1 sur 5" << accent << false;
        QTest::newRow("third card") << "pass 2" << "pass-2" << accent << "Les autres, regardez ailleurs."
                                    << "Carte 3 sur 5" << accent << false;
        QTest::newRow("look") << "look 0" << "look-0" << accent << "" << "" << accent << false;
        QTest::newRow("clues") << "clues" << "clues-1" << accent << "" << "" << accent << false;
        QTest::newRow("debate") << "debate" << "debate-1" << accent << "" << "" << accent << false;
        QTest::newRow("vote") << "vote" << "vote-1" << red << "" << "" << accent << false;
        QTest::newRow("spared") << "spared" << "spared-1" << accent << "" << "" << accent << false;
        // The tint after an elimination gives the role away: jade for a civil, violet for the
        // Fantôme.
        QTest::newRow("a civil out") << "out civil" << "out-" << jade << "" << "" << accent << false;
        QTest::newRow("the ghost out") << "out ghost" << "out-" << violet << "" << "" << accent << false;
        // The second kind of pass hands the phone over for the last guess. It has its own
        // sentence, tells the role where a first pass counts cards, and is the one row whose
        // passTint is not the accent.
        QTest::newRow("last chance pass") << "guesspass" << "guesspass-" << violet
                                          << "Pour sa dernière chance. Personne ne regarde !"
                                          << "C'était le Fantôme !" << violet << false;
        QTest::newRow("guess") << "guess" << "guess-" << violet << "" << "" << accent << false;
        // Same screen and key as the next row; only the right guess is celebrated.
        QTest::newRow("result missed") << "result missed" << "result-" << violet << "" << "" << accent << false;
        QTest::newRow("result") << "result" << "result-" << violet << "" << "" << accent << true;
        // The right guess gives the round to the Fantôme, so the backdrop takes violet as the
        // winner's colour.
        QTest::newRow("round stolen") << "round over" << "round-1" << violet << "" << "" << accent << true;
        QTest::newRow("final") << "final" << "final" << accent << "" << "" << accent << true;
    }
    void containerFollowsTheStep()
    {
        QFETCH(QString, where);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, progress);
        Walk walk;
        walk.to(where);
        const int player = walk.model.player();
        QCOMPARE(walk.model.stepKey(), key.endsWith(u'-') ? key + QString::number(player) : key);
        QTEST(walk.model.tint(), "tint");
        QCOMPARE(walk.model.passCaption(), caption);
        QCOMPARE(walk.model.passProgress(), progress);
        QTEST(walk.model.passTint(), "passTint");
        QTEST(walk.model.celebrates(), "celebrates");
        // The name is read on pass screens only. Seat 2 is "J3", as the fixture numbers its
        // players from 1.
        if (!caption.isEmpty())
            QCOMPARE(walk.model.passName(), QStringLiteral("J%1").arg(player + 1));
        // Reaching final means all three rounds were played, so the line reads 3/3 there; the
        // other steps lie in round 1.
        QCOMPARE(walk.model.roundLine(),
                 QStringLiteral("Soirée · Manche %1/3").arg(where == "final" ? 3 : 1));
    }

    // The keys have to change whenever a screen comes back with new content: clues, debate and
    // vote carry the cycle, the round result carries the round. With an unchanged key two cycles
    // could not be told apart.
    void containerKeysFollowCycleAndRound()
    {
        Walk walk({QStringLiteral("lastword")}, 2);
        walk.to("spared");
        // Connected after the walk, so it counts nothing but what nextCycle causes. How many
        // signals that takes is left open.
        QSignalSpy changed(&walk.model, &IntruPartyPlayModel::changed);
        walk.game->nextCycle();
        QVERIFY(changed.size() > 0);
        QCOMPARE(walk.model.stepKey(), QStringLiteral("clues-2"));
        PartyFixture::speakAll(*walk.game);
        QCOMPARE(walk.model.stepKey(), QStringLiteral("debate-2"));
        walk.game->startVote();
        QCOMPARE(walk.model.stepKey(), QStringLiteral("vote-2"));

        // The impostor's last chance under "lastword" reads its own sentence.
        const int impostor = walk.with(IntruRole::intrus);
        walk.game->eliminate(impostor);
        walk.game->afterElimination(impostor);
        QCOMPARE(walk.model.passProgress(), QStringLiteral("C'était l'Imposteur !"));
        walk.game->openGuess(impostor);
        walk.game->submitGuess(impostor, QStringLiteral("zzz"));
        // The wrong guess does not end the round, because the Fantôme is still in. The table goes
        // on to cycle 3.
        walk.game->resolveGuess(impostor, false);
        QCOMPARE(walk.game->step().kind, Kind::clues);
        QCOMPARE(walk.model.stepKey(), QStringLiteral("clues-3"));

        // Civils win: the round's backdrop is theirs; the next round is keyed anew.
        PartyFixture::speakAll(*walk.game);
        walk.game->startVote();
        const int ghost = walk.with(IntruRole::fantome);
        walk.game->eliminate(ghost);
        walk.game->afterElimination(ghost);
        walk.game->openGuess(ghost);
        walk.game->submitGuess(ghost, QStringLiteral("zzz"));
        // The last non-civil is out and missed the guess, so the civils win and the tint turns
        // jade.
        walk.game->resolveGuess(ghost, false);
        QCOMPARE(walk.model.stepKey(), QStringLiteral("round-1"));
        QCOMPARE(walk.model.tint(), jade);
        walk.game->nextRound();
        QCOMPARE(walk.model.stepKey(), QStringLiteral("pass-0"));
        QCOMPARE(walk.model.roundLine(), QStringLiteral("Soirée · Manche 2/2"));
    }

    // An empty role means the player is not told. The civil row has the same title as the untold
    // ones, while impostor and Fantôme get their own. The theme joins the kicker, in capitals,
    // only when there is one.
    void lookScreenTexts_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("kicker");
        QTest::addColumn<QString>("title");
        QTest::newRow("untold, themed") << "" << "Animaux" << "ALICE · THÈME ANIMAUX" << "Ton mot secret";
        QTest::newRow("untold, no theme") << "" << "" << "ALICE" << "Ton mot secret";
        QTest::newRow("civil") << "civil" << "Tous" << "ALICE · THÈME TOUS" << "Ton mot secret";
        QTest::newRow("impostor told") << "intrus" << "" << "ALICE" << "Tu es l'Imposteur";
        QTest::newRow("ghost") << "fantome" << "Sport" << "ALICE · THÈME SPORT" << "Tu es le Fantôme";
    }
    // The look model is fed through plain setters and needs no game, so every combination can be
    // set directly.
    void lookScreenTexts()
    {
        QFETCH(QString, role);
        QFETCH(QString, theme);
        PartyFixture f;
        IntruPartyLookModel look(f.clock, f.haptics);
        look.setName(QStringLiteral("Alice"));
        look.setRole(role);
        look.setTheme(theme);
        QTEST(look.kicker(), "kicker");
        QTEST(look.title(), "title");
    }

    // Two ways to turn the card: a tap flips it freely, while the button turns it up first and,
    // once it is up, hides it and starts the wait that ends in done.
    void lookScreenHidesThenReportsOnce()
    {
        PartyFixture f;
        IntruPartyLookModel look(f.clock, f.haptics);
        QSignalSpy done(&look, &IntruPartyLookModel::done);
        QCOMPARE(look.buttonTitle(), QStringLiteral("Retourner la carte"));
        QCOMPARE(look.subtitle(), QStringLiteral("Touche la carte pour la retourner."));

        look.tapCard();
        QVERIFY(look.faceUp());
        look.tapCard();
        QVERIFY(!look.faceUp());
        look.press();
        QVERIFY(look.faceUp());
        QCOMPARE(look.buttonTitle(), QStringLiteral("C'est retenu, je cache"));
        QCOMPARE(look.buttonSymbol(), QStringLiteral("eye.slash.fill"));
        QCOMPARE(look.subtitle(), QStringLiteral("Retiens-le, puis cache l'écran."));
        // The two taps and the press that turned the card up gave one light haptic each. Hiding by
        // the button, just below, gives none.
        QCOMPARE(f.driver.feedbacks, QList<Feedback>(3, Feedback::impactLight));

        // The wait starts with this press. The 300, 100, 149 and 1 ms advanced below add up to the
        // 550 ms after which done is sent.
        look.press();
        QVERIFY(look.hiding());
        QVERIFY(!look.faceUp());
        QCOMPARE(f.driver.feedbacks.size(), 3);

        // While the phone is handed on, the card ignores taps but the button
        // still turns it up and down; the first hiding's wait alone reports.
        f.clock.advance(300);
        look.tapCard();
        QVERIFY(!look.faceUp());
        QCOMPARE(f.driver.feedbacks.size(), 3);
        look.press();
        QVERIFY(look.faceUp());
        QVERIFY(look.hiding());
        QCOMPARE(f.driver.feedbacks, QList<Feedback>(4, Feedback::impactLight));
        look.tapCard();
        QVERIFY(look.faceUp());
        f.clock.advance(100);
        // Hiding a second time must not restart the wait: a new 550 ms from here would end at 950,
        // well after the report expected below.
        look.press();
        QVERIFY(!look.faceUp());
        QCOMPARE(f.driver.feedbacks.size(), 4);
        f.clock.advance(149);
        QCOMPARE(done.size(), 0);
        f.clock.advance(1);
        QCOMPARE(done.size(), 1);
        // Neither the second hiding nor the passing time sends another done, so the game moves on
        // one seat and not two.
        f.clock.advance(5000);
        QCOMPARE(done.size(), 1);
    }

    // What is revealed depends on the role. Only an impostor's word is shown: a Fantôme has none,
    // and a civil's would give the word away while the round is still running.
    void eliminationIsToldAfterItsDelay_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("word");
        QTest::addColumn<bool>("lastChance");
        QTest::addColumn<int>("next");
        // Two civils remain against the impostor and the Fantôme, and still the round goes on.
        QTest::newRow("civil") << int(IntruRole::civil) << QStringList{} << "C'était un Civil" << false << false
                               << int(Kind::clues);
        // Without "lastword" there is no guess, and as the Fantôme is still in the round returns
        // to the clues.
        QTest::newRow("impostor") << int(IntruRole::intrus) << QStringList{} << "C'était l'Imposteur !" << true
                                  << false << int(Kind::clues);
        QTest::newRow("impostor, last word") << int(IntruRole::intrus) << QStringList{"lastword"}
                                             << "C'était l'Imposteur !" << true << true << int(Kind::guessPass);
        QTest::newRow("ghost") << int(IntruRole::fantome) << QStringList{} << "C'était le Fantôme !" << false << true
                               << int(Kind::guessPass);
    }
    void eliminationIsToldAfterItsDelay()
    {
        QFETCH(int, role);
        QFETCH(QStringList, rules);
        QFETCH(bool, word);
        Walk walk(rules);
        walk.to("vote");
        const int out = walk.with(IntruRole(role));
        // Has to come before the model is set up: the reveal reads a player the game has already
        // put out.
        walk.game->eliminate(out);
        IntruPartyEliminationModel elimination(walk.f.clock);
        elimination.setGame(walk.game.get());
        elimination.setIndex(out);
        QCOMPARE(elimination.headline(), QStringLiteral("J%1 est éliminé·e").arg(out + 1));
        QTEST(elimination.sentence(), "sentence");
        QCOMPARE(elimination.wordLine(),
                 word ? QStringLiteral("Son mot : ") + walk.game->intrusWord() : QString());
        QTEST(elimination.lastChance(), "lastChance");

        // The reveal comes 1900 ms after start. At 1899 nothing is told yet and proceed has no
        // effect, so an early tap cannot skip it.
        elimination.start();
        walk.f.clock.advance(1899);
        QVERIFY(!elimination.told());
        QVERIFY(!elimination.confetti());
        elimination.proceed();
        QCOMPARE(walk.game->step().kind, Kind::eliminated);
        walk.f.clock.advance(1);
        QVERIFY(elimination.told());
        // Finding an impostor or the Fantôme is celebrated; losing a civil is not.
        QCOMPARE(elimination.confetti(), IntruRole(role) != IntruRole::civil);
        // Once the role is told, the same call takes the game to the guess pass or to the next
        // clues.
        elimination.proceed();
        QTEST(int(walk.game->step().kind), "next");
    }

    // The root makes the game from a setup, replaces it for a new table and gives up the session
    // on close. Screens bound to the old game need it to outlive the change signal.
    void rootOwnsTheOneParty()
    {
        PartyFixture f;
        // The context holds addresses of the fixture's own objects, so the fixture is declared
        // first and outlives the root.
        IntruPartyContext context{&f.defaults, &f.haptics, &f.clock, &f.random};
        MemorySecureStore secure;
        SessionToken token{secure};
        Api api{f.defaults};
        // Secure store, token and Api stand before the store built on them, so they are destroyed
        // after it.
        GamesStore store(api, token, f.defaults, f.clock);
        store.setSession(GameSession::party());

        IntruPartyRoot root(context);
        root.setStore(&store);
        IntruPartySetupModel setup(f.defaults, f.haptics, QStringLiteral("Léa"));
        setup.setName(2, QStringLiteral("léa"));
        QVERIFY(!root.game());
        // Starting the setup saves it and sends its signal. Nothing is connected here, so the root
        // has to be told in a separate call.
        setup.start();
        root.start(&setup);
        QVERIFY(root.game());
        QCOMPARE(root.game()->players().size(), 4);
        // Row 0 is "Léa" from the pseudo, so the "léa" typed in row 2 is numbered. The root deals
        // with resolved names, not with the raw rows.
        QCOMPARE(root.game()->players().at(2).name, QStringLiteral("léa 2"));
        QCOMPARE(root.game()->step(), IntruPartyStep::of(Kind::pass, 0));
        QCOMPARE(f.driver.feedbacks, QList<Feedback>{Feedback::notificationSuccess});
        root.game()->show(0);
        QCOMPARE(f.driver.feedbacks.last(), Feedback::impactMedium);

        // A new table lets the screens go first; the party goes after them.
        QPointer<IntruPartyGame> first = root.game();
        QSignalSpy changed(&root, &IntruPartyRoot::gameChanged);
        root.newTable();
        QCOMPARE(changed.size(), 1);
        // The root has let go of the game at once, while the object itself still exists.
        QVERIFY(!root.game());
        QVERIFY(first);
        // No event loop runs inside the test function, so the deferred deletion is delivered by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        // The second game is made with the switch off: neither the start nor the first card may
        // give a haptic.
        f.defaults.setValue(QStringLiteral("settings.haptics"), false);
        f.driver.feedbacks.clear();
        root.start(&setup);
        QVERIFY(root.game());
        root.game()->show(0);
        QVERIFY(f.driver.feedbacks.isEmpty());

        root.close();
        // Closing ends the session in the shared store, not only the root's own game.
        QVERIFY(!store.session());
    }
};

// As with the engine tests, the moc file is included because the class lives in a .cpp file.
INTRU_REGISTER_TEST(IntruPartyModelTests)
#include "tst_intrupartymodels.moc"
