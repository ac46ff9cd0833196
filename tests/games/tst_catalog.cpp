/*
 * Pins the built-in tables of games, quiz themes, difficulties and intru modes to their expected
 * sizes, ids and French texts, then checks what is worked out from them, such as summaries, player
 * choices and default settings. Lookups go through functions called named, which answer an
 * unmatched id with a default entry instead of an error, so several tables feed them wrong case,
 * blanks or nothing. Player ranges not taken from a catalogue entry are made by changing a copy of
 * a real game. A change to the tables usually needs the matching change here.
 */
#include "TestSuites.h"

#include "games/GameMode.h"
#include "games/IntruCatalog.h"
#include "games/QuizCatalog.h"

#include <QSet>
#include <QTest>

using namespace velmorra;

namespace {

// Starts from a real game so that the other fields are filled, then replaces both limits. The auto
// variable is a copy, so the catalogue keeps its own values. The limits aren't checked, so callers
// must pass the smaller one first.
GameMode withRange(int minPlayers, int maxPlayers)
{
    auto game = GameMode::named(QStringLiteral("tremor"));
    game.minPlayers = minPlayers;
    game.maxPlayers = maxPlayers;
    return game;
}

} // namespace

class CatalogTests : public QObject {
    Q_OBJECT
private slots:
    void catalogHoldsSixteenDistinctGames()
    {
        const auto &games = GameMode::catalog();
        QCOMPARE(games.size(), 16);
        // Equal ids collapse in the set: two games sharing one would leave 15 entries.
        QSet<QString> ids;
        for (const auto &game : games)
            ids.insert(game.id);
        QCOMPARE(ids.size(), 16);
        // Looking up by position pins the catalogue's order too, so a game inserted before this
        // one breaks the test. The id and the displayed title differ, so a title can't serve as a
        // key.
        QCOMPARE(games.at(4).id, QStringLiteral("unorush"));
        QCOMPARE(games.at(4).title, QStringLiteral("THE ONE"));
        QCOMPARE(games.at(14).rules.size(), 5);
        QCOMPARE(games.at(4).rules.at(2),
                 QStringLiteral("Annonce « ONE ! » à ta dernière carte. Le premier sans carte gagne la manche."));
    }

    // The match is exact, including case, and anything else gives quizrush. A caller that must
    // know whether an id exists has to compare the returned id with the one it asked for.
    void namedFallsBackToQuiz_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("known") << "unorush" << "unorush";
        QTest::newRow("last") << "snakerush" << "snakerush";
        QTest::newRow("unknown") << "poker" << "quizrush";
        QTest::newRow("empty") << "" << "quizrush";
        QTest::newRow("case differs") << "UNORUSH" << "quizrush";
    }
    void namedFallsBackToQuiz()
    {
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QCOMPARE(GameMode::named(id).id, expected);
    }

    void familiesPartitionTheCatalogue()
    {
        QStringList originals;
        for (const auto &game : GameMode::games(GameFamily::originals))
            originals << game.id;
        // Comparing the whole list checks the order within the family as well as its members.
        QCOMPARE(originals, QStringList({"tremor", "viral", "jackpot", "mine"}));

        // A game in no family would make the sum fall short of the catalogue's size, and a game in
        // two families would push it over.
        int total = 0;
        for (const auto family : allGameFamilies())
            total += GameMode::games(family).size();
        QCOMPARE(total, GameMode::catalog().size());
    }

    // A family is recognised by its full displayed text, with accents, capitals and the ampersand.
    // An internal-looking name such as "classics" is refused, not mapped to a default as the named
    // lookups do.
    void familyValuesMatchExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("known");
        QTest::newRow("originals") << "Originals" << true;
        QTest::newRow("words") << "Mots & quiz" << true;
        QTest::newRow("bluff") << "Bluff & arène" << true;
        QTest::newRow("case name") << "classics" << false;
        QTest::newRow("lower case") << "originals" << false;
    }
    void familyValuesMatchExactly()
    {
        QFETCH(QString, value);
        QFETCH(bool, known);
        const auto family = gameFamilyFromValue(value);
        QCOMPARE(family.has_value(), known);
        // Reading an empty optional is undefined, so the way back is checked for known values
        // only. It must give exactly the text it came from.
        if (family)
            QCOMPARE(gameFamilyValue(*family), value);
    }

    // A game whose lowest and highest player counts are equal shows one number: chessrush gives "2
    // joueurs", not "2 à 2 joueurs".
    void summaryTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("summary");
        QTest::newRow("range") << "tremor" << QStringLiteral("2 à 8 joueurs · 6 min");
        QTest::newRow("single") << "chessrush" << QStringLiteral("2 joueurs · 10 min");
        QTest::newRow("belote") << "beloterush" << QStringLiteral("4 joueurs · 15 min");
    }
    void summaryTexts()
    {
        QFETCH(QString, id);
        QFETCH(QString, summary);
        QCOMPARE(GameMode::named(id).summary(), summary);
        // This examines the expected text, not the result. If a look-alike dot were typed both
        // here and in the catalogue, the comparison above would still pass; the code point U+00B7
        // settles it.
        QVERIFY(summary.contains(QChar(0x00B7)));
    }

    // The unit depends on the game: quizrush counts questions, the other games here count manches.
    // The plural starts at two, so zero keeps the singular.
    void roundsText_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("quiz one") << "quizrush" << 1 << "1 question";
        QTest::newRow("quiz many") << "quizrush" << 8 << "8 questions";
        QTest::newRow("other one") << "unorush" << 1 << "1 manche";
        QTest::newRow("other many") << "intrurush" << 3 << "3 manches";
        QTest::newRow("zero stays singular") << "tremor" << 0 << "0 manche";
    }
    void roundsText()
    {
        QFETCH(QString, id);
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(GameMode::named(id).roundsText(count), text);
    }

    // The rows follow one rule: from 2, 3, 4, 6, 8 and 10, offer the sizes within the game's
    // limits, and preselect the one nearest to 4. For 5 to 10 that leaves 6, 8 and 10, with 6
    // preselected.
    void playerChoices_data()
    {
        // The column holds a whole game rather than an id, so that rows can also carry the altered
        // copies from withRange.
        QTest::addColumn<GameMode>("game");
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<int>("preselected");
        QTest::newRow("quiz") << GameMode::named("quizrush") << QList<int>{2, 3, 4, 6, 8} << 4;
        QTest::newRow("viral") << GameMode::named("viral") << QList<int>{4, 6, 8, 10} << 4;
        QTest::newRow("jackpot") << GameMode::named("jackpot") << QList<int>{3, 4, 6, 8} << 4;
        QTest::newRow("chess") << GameMode::named("chessrush") << QList<int>{2} << 2;
        QTest::newRow("belote") << GameMode::named("beloterush") << QList<int>{4} << 4;
        QTest::newRow("snake") << GameMode::named("snakerush") << QList<int>{2, 3, 4, 6, 8, 10} << 4;
        // None of the usual sizes fits a range of exactly 5, so the upper limit becomes the only
        // choice. It is then preselected too, however far it is from 4.
        QTest::newRow("5 to 5") << withRange(5, 5) << QList<int>{5} << 5;
        // The same fallback picks the upper limit, 12, and not 11.
        QTest::newRow("above ten") << withRange(11, 12) << QList<int>{12} << 12;
        QTest::newRow("2 to 6") << withRange(2, 6) << QList<int>{2, 3, 4, 6} << 4;
        // Four players are more than this game allows, so the nearest size on offer, 3, is
        // preselected.
        QTest::newRow("2 to 3") << withRange(2, 3) << QList<int>{2, 3} << 3;
        QTest::newRow("5 to 10") << withRange(5, 10) << QList<int>{6, 8, 10} << 6;
        // 3 and 5 would tie at distance 1: the earlier, smaller one wins.
        QTest::newRow("tie keeps first") << withRange(3, 3) << QList<int>{3} << 3;
    }
    void playerChoices()
    {
        QFETCH(GameMode, game);
        QFETCH(QList<int>, choices);
        QFETCH(int, preselected);
        QCOMPARE(game.playerChoices(), choices);
        QCOMPARE(game.defaultPlayers(), preselected);
    }

    // Only rounds and seconds vary by game. The other four settings must be the same in each row,
    // so they are checked in the test body and have no columns.
    void defaultSettings_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("seconds");
        QTest::newRow("card game keeps one round") << "unorush" << 1 << 20;
        QTest::newRow("quiz") << "quizrush" << 8 << 12;
        QTest::newRow("impostor") << "intrurush" << 2 << 25;
        QTest::newRow("other") << "mine" << 5 << 60;
    }
    void defaultSettings()
    {
        QFETCH(QString, id);
        QFETCH(int, rounds);
        QFETCH(int, seconds);
        const auto settings = GameMode::named(id).defaultSettings();
        QCOMPARE(settings.rounds, rounds);
        QCOMPARE(settings.seconds, seconds);
        QCOMPARE(settings.theme, QStringLiteral("all"));
        QCOMPARE(settings.difficulty, QStringLiteral("mixed"));
        QVERIFY(settings.rules.isEmpty());
        QCOMPARE(settings.mode, QStringLiteral("classic"));
    }

    void quizLookups()
    {
        QCOMPARE(QuizTheme::all().size(), 14);
        QCOMPARE(QuizDifficulty::all().size(), 4);
        QCOMPARE(QuizTheme::named("cinema").title, QStringLiteral("Cinéma & musique"));
        // The capital letter makes this an unknown id, and the fallback must be the first theme.
        // Putting another theme in front breaks this unless the fallback moves with it.
        QCOMPARE(QuizTheme::named("Cinema"), QuizTheme::all().first());
        QCOMPARE(QuizTheme::named("").symbol, QStringLiteral("sparkles"));
        QCOMPARE(QuizDifficulty::named("medium").symbol, QStringLiteral("gauge.with.dots.needle.50percent"));
        QCOMPARE(QuizDifficulty::named("insane").title, QStringLiteral("Mixte"));
    }

    // The result is made to be appended to other text: each part brings its own leading separator,
    // and the default choice, "all" with "mixed", adds nothing at all.
    void quizSummary_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QString>("summary");
        QTest::newRow("nothing chosen") << "all" << "mixed" << QString();
        QTest::newRow("theme only") << "maths" << "mixed" << QStringLiteral(" · Maths");
        QTest::newRow("difficulty only") << "all" << "easy" << QStringLiteral(" · Facile");
        QTest::newRow("both") << "sciences" << "hard" << QStringLiteral(" · Sciences · Difficile");
        // Whether a part appears depends on the stored id, but its title comes from the lookup.
        // "astrologie" is not "all", so the theme is shown, under the fallback title "Tous".
        QTest::newRow("unknown theme") << "astrologie" << "mixed" << QStringLiteral(" · Tous");
        QTest::newRow("unknown difficulty") << "all" << "brutal" << QStringLiteral(" · Mixte");
    }
    void quizSummary()
    {
        QFETCH(QString, theme);
        QFETCH(QString, difficulty);
        QFETCH(QString, summary);
        MatchSettings settings;
        settings.theme = theme;
        settings.difficulty = difficulty;
        QCOMPARE(settings.quizSummary(), summary);
    }

    // Each row tests two unrelated lookups, one among the modes and one among the themes. Ids are
    // not trimmed: "chaos " with a trailing blank falls back to "Classique".
    void intruLookups_data()
    {
        QTest::addColumn<QString>("modeId");
        QTest::addColumn<QString>("modeTitle");
        QTest::addColumn<QString>("themeId");
        QTest::addColumn<QString>("themeTitle");
        QTest::newRow("known") << "fantome" << QStringLiteral("Fantôme") << "soiree" << QStringLiteral("Fête & loisirs");
        QTest::newRow("capitalised") << "Classic" << QStringLiteral("Classique") << "Cuisine" << QStringLiteral("Tous");
        QTest::newRow("empty") << "" << QStringLiteral("Classique") << "" << QStringLiteral("Tous");
        QTest::newRow("trailing blank") << "chaos " << QStringLiteral("Classique") << "cuisine " << QStringLiteral("Tous");
        QTest::newRow("last entries") << "chaos" << QStringLiteral("Chaos") << "tech" << QStringLiteral("Tech & Internet");
    }
    void intruLookups()
    {
        QFETCH(QString, modeId);
        QFETCH(QString, modeTitle);
        QFETCH(QString, themeId);
        QFETCH(QString, themeTitle);
        QCOMPARE(IntruMode::named(modeId).title, modeTitle);
        QCOMPARE(IntruTheme::named(themeId).title, themeTitle);
    }

    void screensReadGamesThroughProperties()
    {
        const auto game = GameMode::named("unorush");
        // Reads a property by its name at run time, as QML does with a gadget. Renaming a property
        // would still compile in C++ but fail here.
        const auto read = [&](const char *name) {
            const auto &meta = GameMode::staticMetaObject;
            return meta.property(meta.indexOfProperty(name)).readOnGadget(&game);
        };
        QCOMPARE(read("badge").toString(), QStringLiteral("Jouable"));
        QCOMPARE(read("familyTitle").toString(), QStringLiteral("Classiques"));
        QCOMPARE(read("summary").toString(), QStringLiteral("2 à 6 joueurs · 10 min"));
        // The settings arrive wrapped in a QVariant, so value must name the stored type to get
        // them back.
        QCOMPARE(read("defaultSettings").value<MatchSettings>().seconds, 20);
        QCOMPARE(read("playerChoices").value<QList<int>>(), QList<int>({2, 3, 4, 6}));
        QCOMPARE(GameMode::named("mine").badgeText(), QString());
    }

    void intruTables()
    {
        QStringList modes;
        for (const auto &mode : IntruMode::all())
            modes << mode.id;
        // This fixes the order of the modes as well as their ids.
        QCOMPARE(modes, QStringList({"classic", "fantome", "imposteur", "chaos"}));
        QCOMPARE(IntruMode::named("classic").tagline, QStringLiteral("Un imposteur a un mot proche… sans le savoir."));
        // U+2026 is the ellipsis as a single character; three separate dots would look much the
        // same but fail.
        QVERIFY(IntruMode::named("classic").tagline.contains(QChar(0x2026)));
        QCOMPARE(IntruTheme::all().size(), 11);
        QCOMPARE(IntruTheme::named("nope").symbol, QStringLiteral("sparkles"));
    }
};


// The include below brings in the meta-object code for the class above. It has to stay in this
// file and after the class, because the class is declared in a .cpp file.
static SuiteRegistration<CatalogTests> registration;

#include "tst_catalog.moc"
