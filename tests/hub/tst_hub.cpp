/*
 * Checks the hub's texts, selections and timing without opening a window, from badges, swipes and
 * room lines to search, shelves, game pages, promo slides and the carousel. Small helpers build
 * rooms and player progress or reduce lists to ids; the table-driven tests take their inputs and
 * expected values from a data slot of the same name. The carousel tests give a timer a hand-driven
 * clock, set its conditions, then advance time and read which card is current. The test class has
 * no data members, so tests share only process-wide things: the environment variable for reduced
 * motion, the current hub context and the QML registration.
 */
#include "core/TestClock.h"
#include "games/IntruCatalog.h"
#include "games/QuizCatalog.h"
#include "intru/IntruRule.h"
#include "hub/Badges.h"
#include "hub/CarouselTimer.h"
#include "hub/EdgeSwipe.h"
#include "hub/FamilyFacts.h"
#include "hub/GamePage.h"
#include "hub/GameSearch.h"
#include "hub/HomePage.h"
#include "hub/HubContext.h"
#include "hub/HubQml.h"
#include "hub/PromoSlide.h"
#include "hub/RoomLine.h"
#include "shell/SymbolMap.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

using namespace velmorra;

namespace {

// Seats and players are set independently, so a caller can build an empty, exactly full or
// overfull room. Three players become p0/u0, p1/u1 and p2/u2. Tests that need to tell rooms apart
// pass their own code, since the default repeats.
GameRoom room(const QString &gameId, int players, int maxPlayers, const QString &code = QStringLiteral("1000"))
{
    GameRoom r;
    r.code = code;
    r.game = GameMode::named(gameId);
    r.maxPlayers = maxPlayers;
    for (int i = 0; i < players; ++i)
        r.players.append(RoomPlayer{QStringLiteral("p%1").arg(i), QStringLiteral("u%1").arg(i)});
    return r;
}

// Reducing games to ids lets one comparison check which games are present, how many there are and
// their order.
QStringList ids(const QList<GameMode> &games)
{
    QStringList out;
    for (const auto &g : games)
        out.append(g.id);
    return out;
}

QStringList slideIds(const QList<PromoSlide> &slides)
{
    QStringList out;
    for (const auto &s : slides)
        out.append(s.id);
    return out;
}

// The first wins records get rank 1 and the rest rank 2, so played 3 and wins 1 give ranks 1, 2,
// 2. The loop is bounded by played, so wins must not exceed it for the expected win count to hold.
// A best of 0 stores no entry at all, which is how a player without a score is represented.
PlayerProgress progressWith(const QString &gameId, int played, int wins, int best)
{
    PlayerProgress p;
    for (int i = 0; i < played; ++i) {
        MatchRecord r;
        r.gameID = gameId;
        r.rank = i < wins ? 1 : 2;
        p.history.append(r);
    }
    if (best)
        p.bestScores.insert(gameId, best);
    return p;
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot whose name ends in _data is not a
// test itself: it runs before its namesake, which is then called once per row.
class TestHub : public QObject {
    Q_OBJECT
private slots:
    // The two badges part ways at 10: the bell stops at 9+ while the tab goes on showing the
    // number. Zero and negative counts give both an empty text.
    void badges_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("bell");
        QTest::addColumn<QString>("tab");
        QTest::newRow("0") << 0 << QString() << QString();
        QTest::newRow("9") << 9 << QStringLiteral("9") << QStringLiteral("9");
        QTest::newRow("10") << 10 << QStringLiteral("9+") << QStringLiteral("10");
        QTest::newRow("12") << 12 << QStringLiteral("9+") << QStringLiteral("12");
        QTest::newRow("-1") << -1 << QString() << QString();
    }
    void badges()
    {
        // The name and type given to QFETCH must match a column added in the data slot. Both are
        // looked up at run time, so a mismatch compiles and then stops the test.
        QFETCH(int, count);
        QFETCH(QString, bell);
        QFETCH(QString, tab);
        QCOMPARE(bellBadge(count), bell);
        QCOMPARE(tabBadge(count), tab);
    }

    // The rows sit on either side of strict limits: the swipe must start left of 28, travel more
    // than 90 to the right and drift less than 70 up or down. Each failing row except the leftward
    // one breaks a single limit by landing exactly on it.
    void edgeSwipe_data()
    {
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("dx");
        QTest::addColumn<qreal>("dy");
        QTest::addColumn<bool>("leaves");
        // The values are written as 27.0 rather than 27 because the columns are qreal and a
        // streamed value must have exactly its column's type.
        QTest::newRow("x 27, dx 91, dy 69") << 27.0 << 91.0 << 69.0 << true;
        QTest::newRow("upwards dy -69") << 27.0 << 91.0 << -69.0 << true;
        QTest::newRow("x 28") << 28.0 << 91.0 << 69.0 << false;
        QTest::newRow("dx 90") << 27.0 << 90.0 << 0.0 << false;
        QTest::newRow("dy 70") << 27.0 << 91.0 << 70.0 << false;
        QTest::newRow("dy -70") << 27.0 << 91.0 << -70.0 << false;
        QTest::newRow("leftwards") << 5.0 << -120.0 << 0.0 << false;
    }
    void edgeSwipe()
    {
        QFETCH(qreal, x);
        QFETCH(qreal, dx);
        QFETCH(qreal, dy);
        QFETCH(bool, leaves);
        QCOMPARE(edgeSwipeLeaves(QPointF(x, 300), QPointF(dx, dy)), leaves);
    }

    // The line is built in a fixed order: rounds, seconds, mode, theme, difficulty, then a closing
    // word for rules. The theme "all" and the difficulty "mixed" are defaults and leave no trace
    // in the text.
    void settingsLine_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("line");
        const QString all = QStringLiteral("all");
        const QString mixed = QStringLiteral("mixed");
        const QString classic = QStringLiteral("classic");
        // Quiz rounds are called questions, and the mode is not shown for this game even though
        // one is set.
        QTest::newRow("quiz, defaults") << "quizrush" << 10 << 20 << all << mixed << classic << QStringList()
                                        << QStringLiteral("10 questions · 20 s");
        // One rule in the list is enough to add "Originals"; the rule itself is not named in the
        // line.
        QTest::newRow("card game, one rule") << "unorush" << 3 << 15 << all << mixed << classic
                                             << QStringList{QStringLiteral("stack")}
                                             << QStringLiteral("3 manches · 15 s · Originals");
        QTest::newRow("quiz, theme and difficulty") << "quizrush" << 1 << 12 << "histoire" << "hard" << classic
                                                    << QStringList()
                                                    << QStringLiteral("1 question · 12 s · Histoire · Difficile");
        QTest::newRow("quiz, difficulty only") << "quizrush" << 5 << 12 << all << "easy" << classic << QStringList()
                                               << QStringLiteral("5 questions · 12 s · Facile");
        // This game shows its mode title even when the mode is the classic one, unlike the quiz
        // and card rows above, which carry the same mode and stay silent about it.
        QTest::newRow("impostor, mode title") << "intrurush" << 3 << 60 << all << mixed << classic << QStringList()
                                              << QStringLiteral("3 manches · 60 s · Classique");
        QTest::newRow("impostor, theme and rules") << "intrurush" << 2 << 45 << "cuisine" << mixed << "chaos"
                                                   << QStringList{QStringLiteral("x")}
                                                   << QStringLiteral("2 manches · 45 s · Chaos · Cuisine · Originals");
        // French uses the singular for 0 as well as 1, so the plural starts at 2: "0 manche", "1
        // manche", "2 manches".
        QTest::newRow("0 manche") << "chessrush" << 0 << 30 << all << mixed << classic << QStringList()
                                  << QStringLiteral("0 manche · 30 s");
        // Theme and difficulty belong to the games that use them. Here "histoire" and "hard" are
        // set on another game and must not leak into its line.
        QTest::newRow("quiz theme on another game") << "damerush" << 1 << 10 << "histoire" << "hard" << classic
                                                    << QStringList() << QStringLiteral("1 manche · 10 s");
    }
    void settingsLine()
    {
        QFETCH(QString, game);
        QFETCH(int, rounds);
        QFETCH(int, seconds);
        QFETCH(QString, theme);
        QFETCH(QString, difficulty);
        QFETCH(QString, mode);
        QFETCH(QStringList, rules);
        QFETCH(QString, line);
        GameRoom r = room(game, 1, 4);
        // Positional initialisation: the rules come before the mode here, although the table lists
        // the mode first.
        r.settings = MatchSettings{rounds, seconds, theme, difficulty, rules, mode};
        QCOMPARE(roomSettingsLine(r), line);
    }

    // A room counts as full once its players reach or pass its seats. That makes 5 of 4 full, and
    // also 0 of 0, where nobody could sit down.
    void fullRooms_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("seats");
        QTest::addColumn<bool>("full");
        QTest::newRow("a free seat") << 3 << 4 << false;
        QTest::newRow("every seat taken") << 4 << 4 << true;
        QTest::newRow("more players than seats") << 5 << 4 << true;
        QTest::newRow("empty") << 0 << 6 << false;
        QTest::newRow("no seat at all") << 0 << 0 << true;
    }
    void fullRooms()
    {
        QFETCH(int, players);
        QFETCH(int, seats);
        QFETCH(bool, full);
        QCOMPARE(roomIsFull(room(QStringLiteral("unorush"), players, seats)), full);
    }

    // The number of segments follows the total but is held between 0 and 12, and the lit ones
    // never exceed the segments in these rows. Segments are 10 wide up to 6 seats and 7 wide from
    // 7 on.
    void seatGauge_data()
    {
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("segments");
        QTest::addColumn<int>("lit");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("3 of 8") << 3 << 8 << 8 << 3 << 7.0 << "3/8" << "3 joueurs sur 8";
        QTest::newRow("6 seats, none taken") << 0 << 6 << 6 << 0 << 10.0 << "0/6" << "0 joueurs sur 6";
        QTest::newRow("7 seats") << 2 << 7 << 7 << 2 << 7.0 << "2/7" << "2 joueurs sur 7";
        // Only the drawing is capped: 9 of 8 lights 8 segments, while both texts still say 9.
        QTest::newRow("overfull") << 9 << 8 << 8 << 8 << 7.0 << "9/8" << "9 joueurs sur 8";
        // A negative total is treated as 0 in the texts too, so no "-1" is shown, and no segment
        // is left to light for the 2 players.
        QTest::newRow("negative total") << 2 << -1 << 0 << 0 << 10.0 << "2/0" << "2 joueurs sur 0";
        // The 12-segment cap keeps the gauge drawable for 5000 seats, but the count text keeps the
        // real total. The spoken text keeps the plural even for 1.
        QTest::newRow("huge total") << 1 << 5000 << 12 << 1 << 7.0 << "1/5000" << "1 joueurs sur 5000";
    }
    void seatGauge()
    {
        QFETCH(int, filled);
        QFETCH(int, total);
        QFETCH(int, segments);
        QFETCH(int, lit);
        QFETCH(qreal, width);
        QFETCH(QString, count);
        QFETCH(QString, spoken);
        const SeatGauge g = SeatGauge::of(filled, total);
        QCOMPARE(g.segments(), segments);
        QCOMPARE(g.lit(), lit);
        QCOMPARE(g.segmentWidth(), width);
        QCOMPARE(g.countText(), count);
        QCOMPARE(g.accessibleText(), spoken);
    }

    // A query that is blank after trimming shows the categories, a match shows results and
    // anything else the no-result block. The expected lists also fix the order of the games.
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("block");
        QTest::addColumn<QStringList>("found");
        // The blocks go through the table as ints, cast here and again in the test, so the enum
        // itself never has to be a column type.
        const int categories = int(GameSearch::Block::categories);
        const int none = int(GameSearch::Block::noResult);
        const int results = int(GameSearch::Block::results);
        const QStringList bluff{QStringLiteral("intrurush"), QStringLiteral("snakerush")};
        const QStringList words{QStringLiteral("quizrush"), QStringLiteral("categorush"), QStringLiteral("dessinrush"),
                                QStringLiteral("motrush")};
        QTest::newRow("nothing typed") << "" << categories << QStringList();
        QTest::newRow("spaces only") << "   " << categories << QStringList();
        QTest::newRow("tabs and spaces") << " \t " << categories << QStringList();
        QTest::newRow("arene") << "arene" << results << bluff;
        // Case and accents are ignored: this query and the plain "arene" above must find the same
        // two games, which are those of the "Bluff & arène" shelf.
        QTest::newRow("ARÈNE") << "ARÈNE" << results << bluff;
        QTest::newRow("mots") << "mots" << results << words;
        QTest::newRow("trailing space") << "mots " << results << words;
        QTest::newRow("tabs around") << "\tmots\t" << results << words;
        // Trimming removes spaces and tabs only. A trailing line break stays part of the query, so
        // "mots" followed by one matches nothing.
        QTest::newRow("line break kept") << "mots\n" << none << QStringList();
        QTest::newRow("title") << "the one" << results << QStringList{QStringLiteral("unorush")};
        QTest::newRow("tagline") << "chevaux" << results << QStringList{QStringLiteral("ludorush")};
        // Ids are internal and not searched. The same game is found by its title "the one" two
        // rows up, but not by "unorush".
        QTest::newRow("an id alone") << "unorush" << none << QStringList();
        QTest::newRow("another id alone") << "intrurush" << none << QStringList();
        QTest::newRow("a rule only") << "diagonale" << none << QStringList();
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(int, block);
        QFETCH(QStringList, found);
        const GameSearch s(query);
        QCOMPARE(int(s.block()), block);
        QCOMPARE(ids(s.results()), found);
    }

    // Trimming serves matching only. The message quotes the raw query, so the space typed after
    // "zzz" stays inside the quotation marks.
    void noResultRepeatsTheQueryAsTyped()
    {
        QCOMPARE(GameSearch(QStringLiteral("zzz ")).noResultText(),
                 QStringLiteral("Aucun jeu ne correspond à « zzz  »."));
    }

    void families()
    {
        QCOMPARE(familyTagline(GameFamily::bluff), QStringLiteral("Mentir, deviner, survivre."));
        QCOMPARE(familySymbol(GameFamily::words), QStringLiteral("text.bubble"));
        QCOMPARE(familyCountText(GameFamily::classics), QStringLiteral("6 jeux"));
        QCOMPARE(familyCountText(GameFamily::bluff), QStringLiteral("2 jeux"));
    }

    // The catalogue names its pictures by symbol; one missing from the map
    // draws an empty plate.
    void everyCatalogueSymbolHasAGlyph()
    {
        // Symbols are gathered from every source first and checked in one loop. A symbol used
        // twice is merely checked twice, and the failure message is the symbol's name, which tells
        // what to add to the map.
        QStringList symbols;
        for (const auto &game : GameMode::catalog())
            symbols << game.symbol;
        for (const auto family : {GameFamily::originals, GameFamily::classics, GameFamily::words, GameFamily::bluff})
            symbols << familySymbol(family);
        for (const auto &theme : QuizTheme::all())
            symbols << theme.symbol;
        for (const auto &difficulty : QuizDifficulty::all())
            symbols << difficulty.symbol;
        for (const auto &mode : IntruMode::all())
            symbols << mode.symbol;
        for (const auto &theme : IntruTheme::all())
            symbols << theme.symbol;
        for (const auto &rule : IntruRule::all())
            symbols << rule.symbol;
        for (const auto &symbol : symbols)
            QVERIFY2(!SymbolMap::glyphFor(symbol).isEmpty(), qPrintable(symbol));
    }

    // The recent shelf appears from two games on; a single one is not enough. The family shelves
    // are fixed in number, order and content.
    void homeShelves()
    {
        QVERIFY(!HomePage::showsRecentShelf(0));
        QVERIFY(!HomePage::showsRecentShelf(1));
        QVERIFY(HomePage::showsRecentShelf(2));
        const auto shelves = HomePage::familyShelves();
        // A failed comparison returns from the test, so checking the size first protects the
        // indexing below.
        QCOMPARE(shelves.size(), 3);
        QCOMPARE(shelves[0].title, QStringLiteral("Classiques"));
        QCOMPARE(ids(shelves[0].games), (QStringList{"unorush", "monoporush", "chessrush", "damerush", "ludorush",
                                                      "beloterush"}));
        QCOMPARE(shelves[1].title, QStringLiteral("Mots & quiz"));
        QCOMPARE(ids(shelves[1].games), (QStringList{"quizrush", "categorush", "dessinrush", "motrush"}));
        QCOMPARE(shelves[2].title, QStringLiteral("Bluff & arène"));
        QCOMPARE(ids(shelves[2].games), (QStringList{"intrurush", "snakerush"}));
        // The shelves above hold 6 + 4 + 2 = 12 games while this line announces 16, so it cannot
        // be derived from the shelves alone.
        QCOMPARE(HomePage::exploreLine(), QStringLiteral("16 jeux · recherche par nom ou catégorie"));
    }

    void dailyCard()
    {
        const DailyCard open = DailyCard::of(false);
        QCOMPARE(open.symbol, QStringLiteral("calendar"));
        QCOMPARE(open.line, QStringLiteral("Bonus de 100 XP à la clé."));
        QCOMPARE(open.button, QStringLiteral("Jouer"));
        const DailyCard done = DailyCard::of(true);
        QCOMPARE(done.symbol, QStringLiteral("checkmark.seal.fill"));
        QCOMPARE(done.line, QStringLiteral("Terminé. Reviens demain."));
        QCOMPARE(done.button, QStringLiteral("Rejouer"));
    }

    // Rooms are filtered by game, keep their incoming order and stop at three. Of the codes 1 to
    // 7, rooms 2 and 5 belong to other games, and 6 and 7 match but come after the third.
    void pageRoomsAreThisGamesFirstThree()
    {
        const QList<GameRoom> rooms{room("unorush", 1, 4, "1"), room("quizrush", 1, 4, "2"),
                                    room("unorush", 1, 4, "3"), room("unorush", 1, 4, "4"),
                                    room("intrurush", 1, 4, "5"), room("unorush", 1, 4, "6"),
                                    room("unorush", 1, 4, "7")};
        QStringList codes;
        for (const auto &r : GamePage::rooms(rooms, QStringLiteral("unorush")))
            codes.append(r.code);
        QCOMPARE(codes, (QStringList{"1", "3", "4"}));
        QVERIFY(GamePage::rooms(rooms, QStringLiteral("tremor")).isEmpty());
    }

    // The two notes are independent of each other: a game may show one or neither, as the unorush
    // and quizrush rows do.
    void pageNotes_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("engineNote");
        QTest::addColumn<bool>("party");
        QTest::newRow("intrurush") << "intrurush" << false << true;
        QTest::newRow("unorush") << "unorush" << false << false;
        QTest::newRow("quizrush") << "quizrush" << false << false;
        QTest::newRow("tremor") << "tremor" << true << false;
        QTest::newRow("snakerush") << "snakerush" << true << false;
    }
    void pageNotes()
    {
        QFETCH(QString, game);
        QFETCH(bool, engineNote);
        QFETCH(bool, party);
        QCOMPARE(GamePage::showsEngineNote(game), engineNote);
        QCOMPARE(GamePage::showsParty(game), party);
    }

    void pageStats_data()
    {
        QTest::addColumn<int>("played");
        QTest::addColumn<int>("wins");
        QTest::addColumn<int>("best");
        QTest::addColumn<QString>("playedText");
        QTest::addColumn<QString>("winsText");
        QTest::addColumn<QString>("bestText");
        // With a best of 0 the helper stores no score, and the page shows a dash instead of "0".
        // Played and wins have no such case and do show "0".
        QTest::newRow("nothing played") << 0 << 0 << 0 << "0" << "0" << "–";
        QTest::newRow("best of 1") << 3 << 1 << 1 << "3" << "1" << "1";
        QTest::newRow("grouped best") << 40 << 12 << 1250 << "40" << "12" << "1,250";
    }
    void pageStats()
    {
        QFETCH(int, played);
        QFETCH(int, wins);
        QFETCH(int, best);
        QFETCH(QString, playedText);
        QFETCH(QString, winsText);
        QFETCH(QString, bestText);
        const auto progress = progressWith(QStringLiteral("quizrush"), played, wins, best);
        // The locale is passed in rather than taken from the system, so the grouping in "1,250" is
        // the same on every machine.
        const auto stats = GamePage::stats(progress, QStringLiteral("quizrush"), QLocale(QLocale::English));
        QCOMPARE(stats.played, playedText);
        QCOMPARE(stats.wins, winsText);
        QCOMPARE(stats.best, bestText);
    }

    // French groups thousands with a narrow no-break space, U+202F. The escape takes exactly four
    // hex digits, so the 250 after it is plain text.
    void bestScoreFollowsTheLocalesGrouping()
    {
        const auto progress = progressWith(QStringLiteral("quizrush"), 0, 0, 1250);
        QCOMPARE(GamePage::stats(progress, QStringLiteral("quizrush"), QLocale(QLocale::French)).best,
                 QStringLiteral("1\u202f250"));
    }

    // When the featured game is the card game, its own slide takes the quick-match role, so there
    // are three slides rather than four and the game does not appear twice. The friends slide then
    // creates a room for that featured game.
    void slidesWithTheCardGameFeatured()
    {
        const GameMode uno = GameMode::named(QStringLiteral("unorush"));
        const auto slides = PromoSlide::slides(uno, 4);
        QCOMPARE(slideIds(slides), (QStringList{"unorush", "tremor", "friends"}));
        QCOMPARE(slides[0].kicker, QStringLiteral("PARTIE RAPIDE"));
        QCOMPARE(slides[0].title, QStringLiteral("THE ONE"));
        QCOMPARE(slides[0].subtitle, QStringLiteral("Le jeu de cartes culte."));
        QCOMPARE(slides[0].primary.action, (PromoAction{PromoAction::Kind::quickMatch, uno}));
        QCOMPARE(slides[2].primary.action, (PromoAction{PromoAction::Kind::createRoom, uno}));
    }

    // With another game featured, a separate "quick" slide leads and the card game keeps its own
    // slide with a different kicker. The last slide's room action follows the featured game, not
    // the card game.
    void slidesWithAnotherGameFeatured()
    {
        const GameMode mine = GameMode::named(QStringLiteral("mine"));
        const GameMode uno = GameMode::named(QStringLiteral("unorush"));
        const GameMode tremor = GameMode::named(QStringLiteral("tremor"));
        const auto slides = PromoSlide::slides(mine, 4);
        QCOMPARE(slideIds(slides), (QStringList{"quick", "unorush", "tremor", "friends"}));
        QCOMPARE(slides[0].kicker, QStringLiteral("PARTIE RAPIDE"));
        QCOMPARE(slides[0].title, QStringLiteral("MINE"));
        QCOMPARE(slides[0].subtitle, QStringLiteral("4 joueurs · 5 min"));
        QCOMPARE(slides[0].primary.action, (PromoAction{PromoAction::Kind::quickMatch, mine}));
        QCOMPARE(slides[0].secondary->action, (PromoAction{PromoAction::Kind::openGame, mine}));
        QCOMPARE(slides[1].kicker, QStringLiteral("NOUVEAU · EN PAYSAGE"));
        QCOMPARE(slides[1].secondary->label, QStringLiteral("Options"));
        QCOMPARE(slides[2].primary.label, QStringLiteral("Découvrir"));
        QCOMPARE(slides[2].primary.action, (PromoAction{PromoAction::Kind::openGame, tremor}));
        // The second button is optional, so this must be tested before it is dereferenced; the
        // tremor slide has only one button.
        QVERIFY(!slides[2].secondary);
        QCOMPARE(slides[3].title, QStringLiteral("Ton salon privé"));
        QCOMPARE(slides[3].primary.action, (PromoAction{PromoAction::Kind::createRoom, mine}));
        QCOMPARE(slides[3].secondary->action.kind, PromoAction::Kind::friends);
        // The online pill goes with the two slides whose main action is a quick match, and is
        // absent from those that open a game or create a room.
        QVERIFY(slides[0].showsOnlinePill() && slides[1].showsOnlinePill());
        QVERIFY(!slides[2].showsOnlinePill() && !slides[3].showsOnlinePill());
        QCOMPARE(slides[1].primary.action, (PromoAction{PromoAction::Kind::quickMatch, uno}));
    }

    // Titles drop from 30 to 24 points at the ninth character. The accented row guards against
    // counting bytes: it has 8 characters but takes more than 8 bytes in UTF-8, and must keep the
    // large size.
    void slideTitleSize_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("points");
        QTest::newRow("8 characters") << "IMPOSTOR" << 30;
        QTest::newRow("9 characters") << "SNAKERUSH" << 24;
        QTest::newRow("8 with accents") << "ÉTÉ ÉTÉ!" << 30;
    }
    void slideTitleSize()
    {
        QFETCH(QString, title);
        QFETCH(int, points);
        PromoSlide s;
        s.title = title;
        QCOMPARE(s.titlePointSize(), points);
    }

    // The card must not turn at 5999 ms but must at 6000. Advancing by 12000 in one go has to
    // produce two turns, 1 to 3, so the timer must rearm itself while the clock is still
    // advancing. From the last card, 3, it returns to 0.
    void carouselAdvancesEverySixSecondsAndWraps()
    {
        TestClock clock;
        CarouselTimer c(&clock);
        c.setCount(4);
        c.setOnScreen(true);
        clock.advance(5999);
        QCOMPARE(c.current(), 0);
        clock.advance(1);
        QCOMPARE(c.current(), 1);
        clock.advance(6000 * 2);
        QCOMPARE(c.current(), 3);
        clock.advance(6000);
        QCOMPARE(c.current(), 0);
    }

    // Choosing a card by hand starts a new full wait. The swipe comes at 4000, so at 8000 the
    // first deadline of 6000 has passed without a turn; the next one falls at 4000 + 6000 = 10000.
    void carouselSwipeRestartsTheWait()
    {
        TestClock clock;
        CarouselTimer c(&clock);
        c.setCount(4);
        c.setOnScreen(true);
        clock.advance(4000);
        c.setCurrent(2);
        clock.advance(4000);
        QCOMPARE(c.current(), 2);
        clock.advance(2000);
        QCOMPARE(c.current(), 3);
    }

    // Reduced motion stops only the automatic turns; setting the card by hand still works. Once it
    // is switched off a full 6 s wait begins, and the minute spent still does not count towards
    // it.
    void carouselStillUnderReduceMotion()
    {
        TestClock clock;
        CarouselTimer c(&clock);
        c.setReduceMotion(true);
        c.setCount(4);
        c.setOnScreen(true);
        clock.advance(60000);
        QCOMPARE(c.current(), 0);
        c.setCurrent(1);
        clock.advance(60000);
        QCOMPARE(c.current(), 1);
        c.setReduceMotion(false);
        clock.advance(6000);
        QCOMPARE(c.current(), 2);
    }

    // The wait needs both conditions, being on screen and having at least two cards. Leaving the
    // screen after 3 s drops the running wait instead of letting it fire out of sight.
    void carouselWaitsOnlyWhileOnScreenWithTwoCards()
    {
        TestClock clock;
        CarouselTimer c(&clock);
        c.setCount(4);
        clock.advance(60000);
        QCOMPARE(c.current(), 0);
        c.setOnScreen(true);
        clock.advance(3000);
        c.setOnScreen(false);
        clock.advance(60000);
        QCOMPARE(c.current(), 0);
        c.setOnScreen(true);
        c.setCount(1);
        clock.advance(60000);
        QCOMPARE(c.current(), 0);
        // With one card, a turn would wrap back to 0 and look the same as no turn. The empty clock
        // is what shows that no wait is armed.
        QCOMPARE(clock.pending(), 0);
    }

    // The pointer resting over the carousel or the keyboard on one of its
    // buttons holds the card; it turns 6 s after the last of them leaves.
    void carouselHoldsWhileThePointerOrTheKeyboardIsOnIt_data()
    {
        QTest::addColumn<bool>("pointer");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("pointer") << true << false;
        QTest::newRow("keyboard") << false << true;
        QTest::newRow("both") << true << true;
    }
    void carouselHoldsWhileThePointerOrTheKeyboardIsOnIt()
    {
        QFETCH(bool, pointer);
        QFETCH(bool, keyboard);
        TestClock clock;
        CarouselTimer c(&clock);
        c.setCount(4);
        c.setOnScreen(true);
        clock.advance(5000);
        // Both flags are set 5 s into the wait, one second before the turn, so the hold has to
        // cancel a wait already running and not just prevent a new one.
        c.setHovered(pointer);
        c.setFocused(keyboard);
        clock.advance(60000);
        QCOMPARE(c.current(), 0);
        c.setHovered(false);
        clock.advance(6000);
        // In the pointer row nothing holds the card any more and it has turned. In the other two
        // rows the keyboard is still on it, so releasing the pointer alone must not restart the
        // wait.
        QCOMPARE(c.current(), keyboard ? 0 : 1);
        if (!keyboard)
            return;
        c.setFocused(false);
        clock.advance(5999);
        QCOMPARE(c.current(), 0);
        clock.advance(1);
        QCOMPARE(c.current(), 1);
    }

    // Shrinking from 4 cards to 3 while on card 3 moves to the new last card, 2, so the index
    // stays within the count. The next turn then wraps to 0 using the new count.
    void carouselClampsWhenTheCardsShrink()
    {
        TestClock clock;
        CarouselTimer c(&clock);
        c.setCount(4);
        c.setCurrent(3);
        c.setCount(3);
        QCOMPARE(c.current(), 2);
        c.setOnScreen(true);
        clock.advance(6000);
        QCOMPARE(c.current(), 0);
    }

    void reduceMotionFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("on");
        // A null byte array stands for a variable that is not set; the test tells it apart from a
        // set value with isNull.
        QTest::newRow("unset") << QByteArray() << false;
        QTest::newRow("1") << QByteArrayLiteral("1") << true;
        QTest::newRow("0") << QByteArrayLiteral("0") << false;
        QTest::newRow("empty") << QByteArrayLiteral("") << false;
    }
    void reduceMotionFromTheEnvironment()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, on);
        if (value.isNull())
            qunsetenv(HubContext::reduceMotionVariable);
        else
            qputenv(HubContext::reduceMotionVariable, value);
        QCOMPARE(HubContext::reduceMotionFromEnvironment(), on);
        // The environment belongs to the whole process, so a value left behind would still be
        // visible to later tests.
        qunsetenv(HubContext::reduceMotionVariable);
    }

    // The carousel as QML builds it runs on the app's clock and stops while
    // the app's Reduce Motion preference is on; QML reads the same flag.
    void qmlCarouselFollowsTheAppsReduceMotion()
    {
        TestClock clock;
        HubContext hub;
        hub.clock = &clock;
        hub.setReduceMotion(true);
        // The QML text below names neither a clock nor a context, so the hub must be made current
        // before the component is created for the timer to run on this test's clock.
        HubContext::setCurrent(&hub);
        registerHubQml();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import Velmorra.Hub\n"
                          "CarouselTimer {\n"
                          "  readonly property bool reduce: Hub.reduceMotion\n"
                          "  count: 4\n"
                          "  onScreen: true\n"
                          "}\n",
                          QUrl());
        // Declared after the engine, the hub and the clock, so the QML object is destroyed before
        // the things it relies on.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // The object has a property added in QML, yet it still derives from the C++ timer, so the
        // cast succeeds and gives access to the current card.
        auto *timer = qobject_cast<CarouselTimer *>(root.get());
        QVERIFY(timer);
        QVERIFY(root->property("reduce").toBool());
        clock.advance(60000);
        QCOMPARE(timer->current(), 0);

        // One change must reach both sides: the QML binding updates at once, and the timer starts
        // a full wait, shown by the 5999 + 1 steps.
        hub.setReduceMotion(false);
        QVERIFY(!root->property("reduce").toBool());
        clock.advance(5999);
        QCOMPARE(timer->current(), 0);
        clock.advance(1);
        QCOMPARE(timer->current(), 1);
    }
};

// A core application is enough because nothing here draws. The moc output is included after the
// class because a Q_OBJECT class defined in a .cpp needs its generated code in the same
// translation unit.
QTEST_GUILESS_MAIN(TestHub)

#include "tst_hub.moc"
