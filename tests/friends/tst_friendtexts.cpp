/*
 * Checks the French texts that FriendTexts builds for the friends screens, and one feed sentence
 * from FriendsFacts, against exact strings. Most tests are tables: rows name an input and the
 * expected text, and the test body passes the input to one or more functions and compares. Ages
 * are counted back from one fixed instant that is also passed to the functions under test, so the
 * machine's clock plays no part. Requests come from one small builder shared by the age and filter
 * tests. No test changes shared state, so their order doesn't matter.
 */
#include "TestSuites.h"
#include "friends/FriendTexts.h"
#include "friends/FriendsFacts.h"

#include <QTest>

using namespace velmorra;

namespace {

// Noon matters for the "yesterday" row: 30 hours earlier is 06:00 on 9 March, the day before. With
// 05:00 here, the same 30 hours would reach back to 23:00 two calendar days earlier.
const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// The id is a copy of the name, so two requests with one name would share an id. An empty
// secondsAgo leaves the date as the struct made it, which stands for a request without a known
// date. Otherwise the value counts back from now: 300 gives 11:55.
FriendRequest request(int mutual, std::optional<qint64> secondsAgo, const QString &name = QStringLiteral("Léa"))
{
    FriendRequest r;
    r.id = name;
    r.name = name;
    r.mutual = mutual;
    if (secondsAgo)
        r.date = now.addSecs(-*secondsAgo);
    return r;
}

} // namespace

// Qt Test runs each private slot as a test, except the ones ending in _data, which fill the table
// for the slot named before the suffix. The pair must keep matching names, and a plain helper
// doesn't belong among the slots, as it would be run too.
class TestFriendTexts : public QObject {
    Q_OBJECT
private slots:
    // Zero friends replaces the whole line by an invitation, while zero online is still written
    // out as a number. The noun follows the number of friends, not the number online.
    void subtitle_data()
    {
        QTest::addColumn<int>("friends");
        QTest::addColumn<int>("online");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << 0 << QStringLiteral("Joue avec tes proches");
        QTest::newRow("one") << 1 << 0 << QStringLiteral("0 en ligne · 1 ami");
        QTest::newRow("five") << 5 << 2 << QStringLiteral("2 en ligne · 5 amis");
    }
    void subtitle()
    {
        QFETCH(int, friends);
        QFETCH(int, online);
        QFETCH(QString, text);
        QCOMPARE(FriendTexts::subtitle(friends, online), text);
    }

    void statusLines_data()
    {
        QTest::addColumn<FriendStatus>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tone");
        // A C string streamed into a row is stored as a QString, so the tone column can mix with
        // QStringLiteral columns.
        QTest::newRow("playing") << FriendStatus::playing("Quiz Rush") << QStringLiteral("Joue à Quiz Rush") << "playing";
        QTest::newRow("online") << FriendStatus::online() << QStringLiteral("En ligne") << "online";
        // The text "hors ligne" means that no last visit is known. The line is then the bare
        // status, without a separator and a repeated "hors ligne".
        QTest::newRow("never seen") << FriendStatus::offline("hors ligne") << QStringLiteral("Hors ligne") << "offline";
        QTest::newRow("seen") << FriendStatus::offline("il y a 5 min") << QStringLiteral("Hors ligne · il y a 5 min")
                              << "offline";
        // An empty text is not handled like "hors ligne": the separator is still written, so the
        // expected line ends in a space.
        QTest::newRow("empty last seen") << FriendStatus::offline("") << QStringLiteral("Hors ligne · ") << "offline";
        // A status that came when the friend had just left, shown 41 min on.
        const QDateTime left = now.addSecs(-41 * 60);
        // The same time is given twice, so an age worked out from these two alone would be zero.
        // The 41 minutes can only come from the now passed to FriendTexts::status, 41 * 60 = 2460
        // seconds later.
        QTest::newRow("seen, told as of now") << FriendStatus::offline(left, left)
                                              << QStringLiteral("Hors ligne · il y a 41 min") << "offline";
    }
    void statusLines()
    {
        QFETCH(FriendStatus, status);
        QFETCH(QString, text);
        QFETCH(QString, tone);
        // The parentheses around the braced StatusLine keep the macro from reading its comma as
        // the start of another argument.
        QCOMPARE(FriendTexts::status(status, now), (StatusLine{text, tone}));
    }

    // One count has two wordings, with "ami" in mutualFriends and without it in inCommon. Zero and
    // negative counts give the same neutral text in both, so a line such as "-1 ami" can't appear.
    void mutualLinesPerPlace_data()
    {
        QTest::addColumn<int>("mutual");
        QTest::addColumn<QString>("rowAndCard");
        QTest::addColumn<QString>("suggestionAndRequest");
        QTest::newRow("negative") << -1 << "Joueur VELMORRA" << "Joueur VELMORRA";
        QTest::newRow("none") << 0 << "Joueur VELMORRA" << "Joueur VELMORRA";
        QTest::newRow("one") << 1 << "1 ami en commun" << "1 en commun";
        QTest::newRow("three") << 3 << "3 amis en commun" << "3 en commun";
    }
    void mutualLinesPerPlace()
    {
        QFETCH(int, mutual);
        QFETCH(QString, rowAndCard);
        QFETCH(QString, suggestionAndRequest);
        QCOMPARE(FriendTexts::mutualFriends(mutual), rowAndCard);
        QCOMPARE(FriendTexts::inCommon(mutual), suggestionAndRequest);
    }

    // A handle is the pseudo in lower case, without accents or cedilla, after an at sign.
    // Underscores, dots and spaces are kept, so a handle may contain a space.
    void handles_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<QString>("handle");
        QTest::newRow("accent and capital") << "Zoé_42" << "@zoe_42";
        QTest::newRow("dot kept") << "Élodie.B" << "@elodie.b";
        QTest::newRow("cedilla") << "ÇA_VA" << "@ca_va";
        QTest::newRow("signed out") << "Toi" << "@toi";
        QTest::newRow("spaces kept") << "Jean Noël" << "@jean noel";
    }
    void handles()
    {
        QFETCH(QString, pseudo);
        QFETCH(QString, handle);
        QCOMPARE(FriendTexts::handle(pseudo), handle);
    }

    // The shared name is folded as in the handles table: @zoe_42, not @Zoé_42.
    void shareTextEndsWithTheHandle()
    {
        QCOMPARE(FriendTexts::shareText("Zoé_42"), QStringLiteral("Ajoute-moi sur VELMORRA Games : @zoe_42"));
    }

    // No games must give 0 rather than divide by zero. Two wins in three games are 66.67 percent
    // and give 66, so the fraction is dropped, not rounded. Nothing caps the result at 100.
    void winRate_data()
    {
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("wins");
        QTest::addColumn<int>("rate");
        QTest::newRow("no game") << 0 << 0 << 0;
        QTest::newRow("two of three") << 3 << 2 << 66;
        QTest::newRow("more wins than games") << 2 << 3 << 150;
    }
    void winRate()
    {
        QFETCH(int, games);
        QFETCH(int, wins);
        QFETCH(int, rate);
        QCOMPARE(FriendTexts::winRate(games, wins), rate);
    }

    // The count of requests and the list of loaded names are separate inputs and may disagree. The
    // badge depends on the count alone and the width on the list alone; the line needs both.
    void bannerLines_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("badge");
        // The width grows by 20 for the second and third avatar, 38, 58, 78, and then stops: five
        // names still give 78. An empty list takes the width of one avatar.
        QTest::addColumn<int>("width");
        // The count chooses the wording, so B is left out of the line although its avatar still
        // widens the stack.
        QTest::newRow("one, two loaded") << 1 << QStringList{"A", "B"} << 0 << "A veut t'ajouter" << "1" << 58;
        QTest::newRow("two") << 2 << QStringList{"A", "B"} << 0 << "A et B" << "2" << 58;
        // With one name at hand, the other person is only counted: 2 - 1 = 1 autre.
        QTest::newRow("two, one loaded") << 2 << QStringList{"A"} << 0 << "A et 1 autre" << "2" << 38;
        QTest::newRow("three") << 3 << QStringList{"A", "B", "C", "D", "E"} << 0 << "A et 2 autres" << "3" << 78;
        // The line gives the exact remainder, 150 - 1 = 149, while the badge stops at 99+.
        QTest::newRow("150") << 150 << QStringList{"A", "B", "C"} << 0 << "A et 149 autres" << "99+" << 78;
        QTest::newRow("four, none loaded") << 4 << QStringList{} << 0 << "4 en attente" << "4" << 38;
        // With nothing received, the line reports the sent requests instead, and the badge text is
        // "0", not empty.
        QTest::newRow("one sent") << 0 << QStringList{} << 1 << "1 envoyée · en attente de réponse" << "0" << 38;
        QTest::newRow("three sent") << 0 << QStringList{} << 3 << "3 envoyées · en attente de réponse" << "0" << 38;
    }
    void bannerLines()
    {
        QFETCH(int, count);
        QFETCH(QStringList, loaded);
        QFETCH(int, sent);
        QFETCH(QString, line);
        QFETCH(QString, badge);
        QFETCH(int, width);
        QCOMPARE(FriendTexts::bannerLine(count, loaded, sent), line);
        QCOMPARE(FriendTexts::badgeText(count), badge);
        QCOMPARE(FriendTexts::avatarStackWidth(int(loaded.size())), width);
    }

    // The detail joins mutual friends and age, leaving out whichever is missing, and falls back to
    // the neutral text when both are. The sent line uses the age alone.
    void requestLines_data()
    {
        QTest::addColumn<int>("mutual");
        QTest::addColumn<qint64>("secondsAgo"); // -1: no date
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("sent");
        // The casts are needed: Qt Test checks a streamed value's type against its column, and a
        // plain int doesn't match qint64.
        QTest::newRow("mutual and hours") << 2 << qint64(3 * 3600) << "2 en commun · 3 h"
                                          << "Envoyée il y a 3 h";
        // Only measured ages take "il y a" in the sent line; "à l'instant" and "hier" stand
        // without it.
        QTest::newRow("just now") << 0 << qint64(30) << "à l'instant" << "Envoyée à l'instant";
        QTest::newRow("yesterday") << 1 << qint64(30 * 3600) << "1 en commun · hier" << "Envoyée hier";
        QTest::newRow("minutes") << 0 << qint64(5 * 60) << "5 min" << "Envoyée il y a 5 min";
        QTest::newRow("nothing known") << 0 << qint64(-1) << "Joueur VELMORRA" << "En attente";
    }
    void requestLines()
    {
        QFETCH(int, mutual);
        QFETCH(qint64, secondsAgo);
        // The marker must become an empty optional here, as the builder would turn -1 into a date
        // one second after now.
        const auto ago = secondsAgo < 0 ? std::nullopt : std::optional<qint64>(secondsAgo);
        QFETCH(QString, detail);
        QFETCH(QString, sent);
        QCOMPARE(FriendTexts::requestDetail(request(mutual, ago), now), detail);
        QCOMPARE(FriendTexts::sentLine(request(mutual, ago), now), sent);
    }

    void requestFilter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"Léa", "Zoé_42", "Bob"};
        QTest::newRow("at signs only") << "@@" << all;
        QTest::newRow("spaces only") << "   " << all;
        QTest::newRow("capitals find small letters") << "BOB" << QStringList{"Bob"};
        QTest::newRow("accents ignored") << "zoe" << QStringList{"Zoé_42"};
        QTest::newRow("at sign before a name") << "@lea" << QStringList{"Léa"};
        // The space after the at sign stays part of the searched text, so "Léa" is not found.
        QTest::newRow("a space left inside") << "@ lea" << QStringList{};
        QTest::newRow("no match") << "xx" << QStringList{};
    }
    void requestFilter()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        const QList<FriendRequest> list{request(0, {}, "Léa"), request(0, {}, "Zoé_42"), request(0, {}, "Bob")};
        QStringList names;
        for (const auto &r : FriendTexts::filterRequests(list, query))
            names.append(r.name);
        // Comparing lists also checks that the filter keeps the order of the input.
        QCOMPARE(names, expected);
    }

    // The search text is quoted as typed, so the blanks of " zz " add to those inside the
    // quotation marks.
    void emptyTexts()
    {
        QCOMPARE(FriendTexts::emptyRequests(0, ""), QStringLiteral("Aucune demande en attente."));
        QCOMPARE(FriendTexts::emptyRequests(1, ""), QStringLiteral("Tu n'as aucune demande en cours."));
        QCOMPARE(FriendTexts::emptyRequests(1, " zz "), QStringLiteral("Aucune demande pour «  zz  »."));
    }

    // The second tab, 1, opens only when nothing was received and something was sent. Two received
    // and three sent still open tab 0.
    void firstTab_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("tab");
        QTest::newRow("only sent") << 0 << 1 << 1;
        QTest::newRow("nothing") << 0 << 0 << 0;
        QTest::newRow("received wins") << 2 << 3 << 0;
    }
    void firstTab()
    {
        QFETCH(int, count);
        QFETCH(int, sent);
        QFETCH(int, tab);
        QCOMPARE(FriendTexts::firstRequestsTab(count, sent), tab);
    }

    // The conditions are ranked: busy hides the rest, then an unlinked account hides the count,
    // here 2. Zero friends on a linked account gets its own text instead of "0 ami".
    void facebookDetail_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("friends");
        QTest::addColumn<QString>("detail");
        QTest::newRow("busy wins") << true << true << 3 << QStringLiteral("Connexion en cours…");
        QTest::newRow("not linked") << false << false << 2 << QStringLiteral("Retrouve tes amis qui jouent déjà");
        QTest::newRow("one") << false << true << 1 << QStringLiteral("Lié · 1 ami à ajouter");
        QTest::newRow("four") << false << true << 4 << QStringLiteral("Lié · 4 amis à ajouter");
        QTest::newRow("none") << false << true << 0 << QStringLiteral("Lié à ton compte");
    }
    void facebookDetail()
    {
        QFETCH(bool, busy);
        QFETCH(bool, linked);
        QFETCH(int, friends);
        QFETCH(QString, detail);
        QCOMPARE(FriendTexts::facebookDetail(busy, linked, friends), detail);
    }

    // Only the name is put in bold. Tags and ampersands in the rest are escaped so they show as
    // typed, and Markdown signs pass through unchanged.
    void feedSentenceKeepsMarkupAsTyped()
    {
        FriendsFacts facts;
        QCOMPARE(facts.feedSentence("Zoé_42", "a gagné <b>*deux*</b> & [lien](x)"),
                 QStringLiteral("<b>Zoé_42</b> a gagné &lt;b&gt;*deux*&lt;/b&gt; &amp; [lien](x)"));
    }

    // The last argument holds ids, "c" and not "Cid". The two people left stay in the order they
    // were found.
    void facebookOffersLeaveOutFriendsAndBlocked()
    {
        const QList<Person> found{{"a", "Ana", 0}, {"b", "Bea", 0}, {"c", "Cid", 0}, {"d", "Dan", 0}};
        const QList<Friend> friends{{"b", "Bea", FriendStatus::online(), false, 1, 0}};
        const auto offers = FriendTexts::facebookOffers(found, friends, {"c"});
        QCOMPARE(offers, (QList<Person>{{"a", "Ana", 0}, {"d", "Dan", 0}}));
    }
};

// Static linkage lets the catalogue tests use the same variable name without a clash at link time.
static SuiteRegistration<TestFriendTexts> registration;
#include "tst_friendtexts.moc"
