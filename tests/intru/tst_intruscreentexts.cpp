/*
 * Checks what the intrus screen shows: where seats sit around the table, and the French titles,
 * instructions, hints, tints and chips for each phase. The layout tests call IntruSeatLayout with
 * plain numbers. The phase and chip tests build a rig, feed it a JSON state and read the texts
 * from the resulting model. Most tests are tables, with a _data slot that fills the rows and a
 * slot of the same name that runs once per row.
 */
#include "TestRegistry.h"

#include "IntruScreenRig.h"

#include "intru/IntruScreenTexts.h"
#include "intru/IntruSeatLayout.h"

#include <QtTest>

using namespace velmorra;
namespace T = IntruScreenTexts;

class IntruScreenTextsTests : public QObject {
    Q_OBJECT
private slots:
    void seatPlacement_data()
    {
        QTest::addColumn<int>("count");
        // The seat of the local player, which the layout turns to the bottom of the table whatever
        // its index.
        QTest::addColumn<int>("me");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPointF>("point");
        // 200 x 180: radii at their minimums 90 and 70, centre (100, 80).
        QTest::newRow("me at the bottom") << 4 << 2 << 2 << QPointF(100, 150);
        // Seats go round by their distance from me, a quarter turn each with 4 seats. Index 3 is
        // one after me, so it sits at 100 - 90 = 10 on the left.
        QTest::newRow("next on the left") << 4 << 2 << 3 << QPointF(10, 80);
        // Index 0 follows index 3, so the count wraps: two steps after me is the top, at 80 - 70 =
        // 10.
        QTest::newRow("then the top") << 4 << 2 << 0 << QPointF(100, 10);
        QTest::newRow("then the right") << 4 << 2 << 1 << QPointF(190, 80);
        QTest::newRow("alone") << 1 << 0 << 0 << QPointF(100, 150);
        // With no seats there is no angle to share out, and the point falls back to the centre.
        QTest::newRow("no seat") << 0 << 0 << 3 << QPointF(100, 80);
    }
    void seatPlacement()
    {
        QFETCH(int, count);
        QFETCH(int, me);
        QFETCH(int, index);
        QFETCH(QPointF, point);
        const IntruSeatLayout layout{QSizeF(200, 180), count, me};
        const QPointF at = layout.point(index);
        // The tolerance absorbs floating-point rounding in the computed position.
        QVERIFY2(qAbs(at.x() - point.x()) < 1e-9 && qAbs(at.y() - point.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        // The surface depends on the area alone: it is the same in every row, whatever the seat
        // count.
        QCOMPARE(layout.surface(), QSizeF(150, 110));
    }

    void radiiGrowWithTheArea()
    {
        const IntruSeatLayout layout{QSizeF(393, 500), 5, 0};
        // Half the width is 196.5, and the radius is 50 less. At a width of 200 the same sum would
        // give 50, which is why the minimum of 90 applies in the table above.
        QCOMPARE(layout.rx(), 146.5);
        QCOMPARE(layout.ry(), 186.0);
        // Across, the centre is half the width; down, it lies 10 above the middle: 500 / 2 - 10 =
        // 240, just as 180 / 2 - 10 = 80 in the smaller area.
        QCOMPARE(layout.centre(), QPointF(196.5, 240));
    }

    void seatSize_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("size");
        // The rows sit on both sides of each change: 54 at 5 seats, 48 at 6 and 7, 42 from 8.
        QTest::newRow("5") << 5 << 54;
        QTest::newRow("6") << 6 << 48;
        QTest::newRow("7") << 7 << 48;
        QTest::newRow("8") << 8 << 42;
        QTest::newRow("10") << 10 << 42;
    }
    void seatSize()
    {
        QFETCH(int, count);
        QFETCH(int, size);
        QCOMPARE(IntruSeatLayout::seatSize(count), size);
    }

    void phaseTexts_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<QColor>("background");
        const QColor accent = T::accent();
        const QColor red(255, 77, 109);
        const QColor violet(154, 139, 255);
        const QColor jade(95, 208, 184);
        const QJsonObject theme{{"pairTheme", "animaux"}};
        const QString notebook = "Les indices de chacun sont dans le carnet.";
        QTest::newRow("waiting") << "waiting" << QJsonObject() << "PRÉPARATION" << "Les cartes arrivent…" << notebook
                                 << accent << accent;
        QTest::newRow("dealing") << "dealing" << QJsonObject() << "DISTRIBUTION" << "Mémorise ton mot, sans le montrer."
                                 << "Maintiens ta carte pour revoir ton mot." << accent << accent;
        // The theme travels as a lowercase id and is shown by its display name, Animaux.
        QTest::newRow("dealing, theme") << "dealing" << theme << "DISTRIBUTION"
                                        << "Thème : Animaux. Mémorise ton mot, sans le montrer."
                                        << "Maintiens ta carte pour revoir ton mot." << accent << accent;
        const QString react = "Touche un joueur pour lui envoyer une réaction.";
        QTest::newRow("clues, no speaker") << "clues" << QJsonObject() << "INDICES" << "Tour suivant…" << react << accent << accent;
        // Seats run from 0 to 3, so speaker 4 must be treated like no speaker instead of being
        // looked up.
        QTest::newRow("clues, speaker out of range") << "clues" << QJsonObject{{"speaker", 4}} << "INDICES" << "Tour suivant…"
                                                     << react << accent << accent;
        QTest::newRow("clues, mine") << "clues" << QJsonObject{{"speaker", 1}} << "INDICES"
                                     << "À toi ! Un indice sur ton mot, sans le dire." << react << accent << accent;
        QTest::newRow("clues, mine, theme") << "clues" << QJsonObject{{"speaker", 1}, {"pairTheme", "animaux"}} << "INDICES"
                                            << "À toi ! Un indice sur ton mot (thème : Animaux), sans le dire." << react
                                            << accent << accent;
        QTest::newRow("clues, another") << "clues" << QJsonObject{{"speaker", 2}} << "INDICES" << "Bob cherche un indice…"
                                        << react << accent << accent;
        const QString voteHint = "Touche un joueur pour voter. Maintiens pour réagir.";
        QTest::newRow("vote") << "vote" << QJsonObject() << "VOTE" << "Touche le joueur que tu soupçonnes." << voteHint
                              << red << red;
        // My own vote, from seat 1 to seat 0, changes the instruction to name Ana and say that the
        // choice can still be changed.
        QTest::newRow("vote, cast") << "vote" << QJsonObject{{"votes", QJsonArray{QJsonObject{{"from", 1}, {"to", 0}}}}}
                                    << "VOTE" << "Tu accuses Ana. Touche un autre joueur pour changer." << voteHint << red << red;
        // The presence of candidates makes it a run-off. Its instruction wins over the one for a
        // vote already cast, although the same vote is present.
        QTest::newRow("run-off, cast") << "vote"
                                       << QJsonObject{{"candidates", QJsonArray{0, 2}},
                                                      {"votes", QJsonArray{QJsonObject{{"from", 1}, {"to", 0}}}}}
                                       << "SECOND VOTE" << "Égalité ! Départagez les suspects." << voteHint << red << red;
        // The second flag is false, which puts seat 1, mine, out of the round.
        const QJsonArray meOut = IntruScreenRig::seats({true, false, true, true});
        QTest::newRow("vote, I am out") << "vote" << QJsonObject{{"seats", meOut}} << "VOTE"
                                        << "Tu es éliminé·e : regarde la table trancher."
                                        << "Tu ne votes plus, mais tu peux encore réagir." << red << red;
        // Being out decides the instruction and the hint, while the title still follows the
        // run-off.
        QTest::newRow("run-off, I am out") << "vote" << QJsonObject{{"seats", meOut}, {"candidates", QJsonArray{0, 2}}}
                                           << "SECOND VOTE" << "Tu es éliminé·e : regarde la table trancher."
                                           << "Tu ne votes plus, mais tu peux encore réagir." << red << red;
        // Seat 7 does not exist at this table, and a player without a seat gets the same texts as
        // an eliminated one.
        QTest::newRow("vote, no seat") << "vote" << QJsonObject{{"me", 7}} << "VOTE"
                                       << "Tu es éliminé·e : regarde la table trancher."
                                       << "Tu ne votes plus, mais tu peux encore réagir." << red << red;
        // A reveal without an eliminated entry means that nobody left. This is the one row where
        // the two tints differ: white at 0.62 for the phase, 0.5 for the background.
        QTest::newRow("spared") << "reveal" << QJsonObject() << "VERDICT" << "Personne n'est éliminé ce tour-ci." << notebook
                                << QColor::fromRgbF(1, 1, 1, 0.62f) << QColor::fromRgbF(1, 1, 1, 0.5f);
        QTest::newRow("eliminated") << "reveal"
                                    << QJsonObject{{"eliminated", QJsonObject{{"seat", 2}, {"role", "intrus"}, {"votes", 3}}}}
                                    << "VERDICT" << "Les votes sont tombés." << notebook << red << red;
        QTest::newRow("guessing") << "guess" << QJsonObject{{"guess", QJsonObject{{"seat", 1}}}} << "DERNIÈRE CHANCE"
                                  << "Devine le mot des civils pour voler la manche !" << notebook << violet << violet;
        // The guess now carries a text, so the instruction moves from asking for the word to
        // saying that the answer is in.
        QTest::newRow("my guess given") << "guess" << QJsonObject{{"guess", QJsonObject{{"seat", 1}, {"text", "chien"}}}}
                                        << "DERNIÈRE CHANCE" << "Ta réponse est tombée…" << notebook << violet << violet;
        QTest::newRow("no guess") << "guess" << QJsonObject() << "DERNIÈRE CHANCE" << "" << notebook << violet << violet;
        QTest::newRow("another guesses") << "guess" << QJsonObject{{"guess", QJsonObject{{"seat", 3}}}} << "DERNIÈRE CHANCE"
                                         << "Cy tente de deviner votre mot…" << notebook << violet << violet;
        // Seat 9 gives the same result as the row with no guess at all, so no name is looked up
        // beyond the seats.
        QTest::newRow("guesser out of range") << "guess" << QJsonObject{{"guess", QJsonObject{{"seat", 9}}}}
                                              << "DERNIÈRE CHANCE" << "" << notebook << violet << violet;
        const QJsonObject civilsWon{{"winner", "civils"}, {"by", "vote"}, {"civil", "Chat"}, {"theme", "animaux"}};
        // Round 2 of 3 has another round to come. The jade tint comes from the civils' win in the
        // result; the next row has no result and keeps the accent.
        QTest::newRow("round 2 of 3") << "roundOver" << QJsonObject{{"round", 2}, {"result", civilsWon}} << "FIN DE MANCHE"
                                      << "La manche suivante arrive." << notebook << jade << jade;
        QTest::newRow("round 3 of 3") << "roundOver" << QJsonObject{{"round", 3}} << "FIN DE MANCHE"
                                      << "Place au classement." << notebook << accent << accent;
        // After the last round, roundOver and matchOver read the same, so the screen does not
        // change its wording between them.
        QTest::newRow("match over") << "matchOver" << QJsonObject{{"round", 3}} << "FIN DE MANCHE" << "Place au classement."
                                    << notebook << accent << accent;
    }
    void phaseTexts()
    {
        QFETCH(QString, phase);
        QFETCH(QJsonObject, extra);
        QFETCH(QString, title);
        QFETCH(QString, instruction);
        QFETCH(QString, hint);
        QFETCH(QColor, tint);
        QFETCH(QColor, background);
        // A new rig for each row, so no state carries over from the row before.
        IntruScreenRig r;
        r.model->appear();
        r.feedState(phase, extra);
        QCOMPARE(T::phaseTitle(r.e()), title);
        QCOMPARE(T::instruction(r.e()), instruction);
        QCOMPARE(T::hint(r.e()), hint);
        QCOMPARE(T::phaseTint(r.e()), tint);
        QCOMPARE(T::backgroundTint(r.e()), background);
    }

    void dealTitle_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("title");
        QTest::newRow("civil") << "civil" << "Tu es Civil";
        // The id and the wording differ: the role intrus is called Imposteur on screen.
        QTest::newRow("intrus") << "intrus" << "Tu es l'Imposteur";
        QTest::newRow("fantome") << "fantome" << "Tu es le Fantôme";
        QTest::newRow("none") << "" << "Ton mot secret";
    }
    void dealTitle()
    {
        QFETCH(QString, role);
        QFETCH(QString, title);
        QCOMPARE(T::dealTitle(intruRole(role)), title);
    }

    void mixLine_data()
    {
        QTest::addColumn<int>("intrus");
        QTest::addColumn<int>("fantome");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("line");
        // -1 is this table's mark for a hidden mix; the test turns it into nullopt. The line then
        // leaves out the number of players too.
        QTest::newRow("chaos") << -1 << -1 << 6
                               << "Mode Chaos : personne ne sait combien d'imposteurs se cachent à cette table.";
        QTest::newRow("2 and 1") << 2 << 1 << 7 << "2 imposteurs et 1 fantôme parmi 7 joueurs.";
        // A count of zero drops its half of the sentence together with the joining "et", and the
        // noun takes its plural from 2 up.
        QTest::newRow("1 impostor") << 1 << 0 << 5 << "1 imposteur parmi 5 joueurs.";
        QTest::newRow("1 ghost") << 0 << 1 << 4 << "1 fantôme parmi 4 joueurs.";
        QTest::newRow("3 ghosts") << 0 << 3 << 8 << "3 fantômes parmi 8 joueurs.";
    }
    void mixLine()
    {
        QFETCH(int, intrus);
        QFETCH(int, fantome);
        QFETCH(int, players);
        QFETCH(QString, line);
        const auto mix = intrus < 0 ? std::nullopt : std::optional(IntruMix{intrus, fantome});
        QCOMPARE(T::mixLine(mix, players), line);
    }

    void chips_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("symbols");
        // Wraps the two counts in the JSON shape that the state uses for its mix.
        const auto mix = [](int i, int f) { return QJsonObject{{"mix", QJsonObject{{"intrus", i}, {"fantome", f}}}}; };
        QTest::newRow("hidden counts") << QJsonObject{{"mode", "chaos"}} << QStringList{"Chaos", "? imposteur"}
                                       << QStringList{"tornado", "questionmark"};
        QTest::newRow("1 and 0") << mix(1, 0) << QStringList{"Classique", "1 imposteur"}
                                 << QStringList{"theatermasks", "theatermasks.fill"};
        QTest::newRow("2 and 1") << mix(2, 1) << QStringList{"Classique", "2 imposteurs", "1 fantôme"}
                                 << QStringList{"theatermasks", "theatermasks.fill", "eye.slash.fill"};
        QTest::newRow("3 ghosts") << mix(0, 3) << QStringList{"Classique", "3 fantômes"}
                                  << QStringList{"theatermasks", "eye.slash.fill"};
        QTest::newRow("0 and 0") << mix(0, 0) << QStringList{"Classique"} << QStringList{"theatermasks"};
        QJsonObject themed = mix(1, 0);
        themed.insert("pairTheme", "cuisine");
        // The theme chip goes before the mode chip; the impostor and ghost counts come after the
        // mode.
        QTest::newRow("theme first") << themed << QStringList{"Cuisine", "Classique", "1 imposteur"}
                                     << QStringList{"fork.knife", "theatermasks", "theatermasks.fill"};
    }
    void chips()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, symbols);
        IntruScreenRig r;
        r.model->appear();
        QJsonObject state = r.state("clues", extra);
        // Without a mix the chips cannot tell the number of impostors and show a question mark.
        // The key has to be taken out of the finished state, because extra can add or replace keys
        // but not delete them.
        if (extra.value("mode") == QLatin1String("chaos"))
            state.remove("mix");
        r.feed(state);
        QStringList gotTexts, gotSymbols;
        const auto chips = T::chips(r.e());
        for (const auto &chip : chips) {
            gotTexts << chip.text;
            gotSymbols << chip.symbol;
        }
        // Goes before the look at the first chip below: QCOMPARE leaves the test on a mismatch, so
        // first() is not reached with an empty list.
        QCOMPARE(gotTexts, texts);
        QCOMPARE(gotSymbols, symbols);
        // Only a theme chip is drawn filled. Without a theme the first chip is the mode, which is
        // not.
        QCOMPARE(chips.first().filled, extra.contains("pairTheme"));
    }

    void ruleIconsKeepTheOrderAndSkipUnknownIds()
    {
        QStringList ids;
        for (const auto &rule : T::ruleIcons({"blind", "nope", "aware"}))
            ids << rule.id;
        // The unknown id is dropped and the rest keep the order they were given in. The
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(ids, (QStringList{"blind", "aware"}));
        QVERIFY(T::ruleIcons({}).isEmpty());
    }

    void trimmedBlanksKeepsLineBreaks()
    {
        QCOMPARE(T::trimmedBlanks(" \tchat \t"), QStringLiteral("chat"));
        // The trailing space goes, but trimming stops at the line break, where QString::trimmed()
        // would remove that as well.
        QCOMPARE(T::trimmedBlanks("\nchat\n "), QStringLiteral("\nchat\n"));
        QCOMPARE(T::trimmedBlanks("   "), QString());
    }

    void roundLine()
    {
        // Three different numbers, so swapping any two arguments would show in the text.
        QCOMPARE(T::roundLine(2, 3, 1), QStringLiteral("Manche 2/3 · Tour 1"));
    }
};

INTRU_REGISTER_TEST(IntruScreenTextsTests)
#include "tst_intruscreentexts.moc"
