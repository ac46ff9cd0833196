/*
 * Pins the French strings and numbers that ProfileTexts derives from raw player data, from levels
 * and badges to podium order and dates. Qt Test runs a slot's _data partner first to fill a table,
 * then the slot itself once per row, where QFETCH reads the columns back by name. Many rows sit on
 * either side of a threshold, so an off-by-one in the tested code fails under a row name that
 * points to it. Relative dates are measured against a fixed now passed in as an argument, so they
 * do not depend on the day the tests run.
 */
#include "TestSuites.h"
#include "profile/ProfileTexts.h"
#include "wire/PlayerProgress.h"

#include <QTest>

using namespace velmorra;

class TestProfileTexts : public QObject {
    Q_OBJECT

private slots:
    // A level spans 500 XP and counting starts at level 1: 620 XP is 620 / 500 + 1 = level 2, with
    // 120 XP left over and a ring of 120 / 500 = 0.24. The qint64 casts are needed because Qt Test
    // rejects a value whose type differs from its column's, and a bare 620 is an int.
    void levelAndXpLine_data()
    {
        QTest::addColumn<qint64>("xp");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("ring");
        QTest::addColumn<QString>("line");
        QTest::newRow("0") << qint64(0) << 1 << 0.0 << "0 / 500 XP vers le niveau 2";
        QTest::newRow("499") << qint64(499) << 1 << 0.998 << "499 / 500 XP vers le niveau 2";
        QTest::newRow("500") << qint64(500) << 2 << 0.0 << "0 / 500 XP vers le niveau 3";
        QTest::newRow("620") << qint64(620) << 2 << 0.24 << "120 / 500 XP vers le niveau 3";
        QTest::newRow("4499") << qint64(4499) << 9 << 0.998 << "499 / 500 XP vers le niveau 10";
        QTest::newRow("4500") << qint64(4500) << 10 << 0.0 << "0 / 500 XP vers le niveau 11";
    }
    void levelAndXpLine()
    {
        QFETCH(qint64, xp);
        QFETCH(int, level);
        QFETCH(double, ring);
        QFETCH(QString, line);
        QCOMPARE(ProfileTexts::level(xp), level);
        // Fractions such as 0.998 and 0.24 have no exact binary form, so the ring is compared
        // within a tolerance.
        QVERIFY(qAbs(ProfileTexts::ringFraction(xp) - ring) < 1e-9);
        QCOMPARE(ProfileTexts::xpLine(xp), line);
    }

    void badges_data()
    {
        QTest::addColumn<int>("wins");
        QTest::addColumn<int>("bestStreak");
        QTest::addColumn<int>("played");
        QTest::addColumn<QString>("dailyDoneOn");
        QTest::addColumn<int>("xp");
        QTest::addColumn<QList<bool>>("unlocked");
        // Each number is one short of its threshold: 0 wins of 1, a streak of 4 of 5, 99 games of
        // 100, and 4499 of the 4500 XP that make level 10.
        QTest::newRow("nothing") << 0 << 4 << 99 << QString() << 4499 << QList<bool>{false, false, false, false, false};
        QTest::newRow("each threshold") << 1 << 5 << 100 << "2020-01-01" << 4500
                                        << QList<bool>{true, true, true, true, true};
        // A date years back still unlocks the daily badge, so what counts is that a date is set,
        // not that it is recent.
        QTest::newRow("an old daily only") << 0 << 0 << 0 << "2001-01-01" << 0
                                           << QList<bool>{false, false, false, true, false};
    }
    void badges()
    {
        QFETCH(int, wins);
        QFETCH(int, bestStreak);
        QFETCH(int, played);
        QFETCH(QString, dailyDoneOn);
        QFETCH(int, xp);
        QFETCH(QList<bool>, unlocked);
        PlayerProgress p;
        p.wins = wins;
        p.bestStreak = bestStreak;
        p.played = played;
        // A null QString leaves dailyDoneOn as PlayerProgress builds it, so the "nothing" row
        // tests a date that was never set rather than an empty one.
        if (!dailyDoneOn.isNull())
            p.dailyDoneOn = dailyDoneOn;
        p.xp = xp;
        const auto badges = ProfileTexts::badges(p);
        QStringList titles;
        QList<bool> flags;
        for (const auto &b : badges) {
            titles.append(b.title);
            flags.append(b.unlocked);
        }
        // The flags are matched by position, so the titles are checked first: if the badges
        // changed order, the expected flags would no longer line up with them.
        QCOMPARE(titles, (QStringList{"1re victoire", "Série de 5", "100 parties", "Défi du jour", "Niveau 10"}));
        QCOMPARE(flags, unlocked);
    }

    void handle_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<qint64>("xp");
        QTest::addColumn<QString>("handle");
        QTest::newRow("accent and capitals") << "Zoé_Martin" << qint64(0) << "@zoe_martin · Niveau 1";
        // E followed by the combining acute U+0301 is two code points. The mark has to vanish
        // along with the capital, leaving a plain e.
        QTest::newRow("decomposed accent") << QString("E\u0301lise") << qint64(500) << "@elise · Niveau 2";
        QTest::newRow("signed out") << "Toi" << qint64(4500) << "@toi · Niveau 10";
        QTest::newRow("cedilla") << "François.L" << qint64(0) << "@francois.l · Niveau 1";
    }
    void handle()
    {
        QFETCH(QString, pseudo);
        QFETCH(qint64, xp);
        QFETCH(QString, handle);
        QCOMPARE(ProfileTexts::handleLine(pseudo, xp), handle);
    }

    void nameLine_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("line");
        QTest::newRow("both") << "Zoé" << "Martin" << "Zoé Martin";
        QTest::newRow("first alone") << "Zoé" << "" << "Zoé";
        QTest::newRow("last alone") << "" << "Martin" << "Martin";
        QTest::newRow("none") << "" << "" << "";
        QTest::newRow("tabs trimmed") << "\tZoé " << " " << "Zoé";
        // The final line feed survives, so the trimming is narrower than QString::trimmed(), which
        // would remove it along with tabs and spaces.
        QTest::newRow("line break kept") << "Zoé" << "Martin\n" << "Zoé Martin\n";
    }
    void nameLine()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, line);
        QCOMPARE(ProfileTexts::nameLine(first, last), line);
    }

    // Qt 6.4's French locale groups with the narrow no-break space U+202F.
    void pointsGroupedTheFrenchWay_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("small") << qint64(340) << "340";
        QTest::newRow("thousands") << qint64(12345) << QString("12\u202F345");
        QTest::newRow("millions") << qint64(1234567) << QString("1\u202F234\u202F567");
        QTest::newRow("zero") << qint64(0) << "0";
    }
    void pointsGroupedTheFrenchWay()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        // A default-constructed QLocale takes the current default, kept here so that it can be put
        // back after the check.
        const QLocale before;
        // US English groups with commas, so a points() that followed the default locale would give
        // 12,345 and fail. The French grouping has to be chosen explicitly.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(ProfileTexts::points(value), text);
        QLocale::setDefault(before);
    }

    // Index 0 goes between 1 and 2. With two players the third place is simply left out, and
    // longer rankings are cut to three, so 7 gives the same order as 3.
    void podium_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("one") << 1 << QList<int>{0};
        QTest::newRow("two") << 2 << QList<int>{1, 0};
        QTest::newRow("three") << 3 << QList<int>{1, 0, 2};
        QTest::newRow("more") << 7 << QList<int>{1, 0, 2};
    }
    void podium()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, order);
        QCOMPARE(ProfileTexts::podiumOrder(count), order);
    }

    void podiumLabelSaysE()
    {
        // The label writes 1e where rankText gives 1er, and leaves 12345 ungrouped where points
        // would insert a narrow space.
        QCOMPARE(ProfileTexts::podiumLabel(2, "Lina", 340), QStringLiteral("2e, Lina, 340 points"));
        QCOMPARE(ProfileTexts::podiumLabel(1, "Toi", 12345), QStringLiteral("1e, Toi, 12345 points"));
    }

    void historyTexts_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("xp");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("rankText");
        QTest::addColumn<QString>("xpText");
        QTest::addColumn<QString>("line");
        QTest::newRow("winner") << 1 << 120 << 4 << "1er" << "+120 XP" << "4 joueurs · hier";
        QTest::newRow("second") << 2 << 40 << 2 << "2e" << "+40 XP" << "2 joueurs · hier";
        QTest::newRow("no xp, one player") << 11 << 0 << 1 << "11e" << "+0 XP" << "1 joueurs · hier";
    }
    void historyTexts()
    {
        QFETCH(int, rank);
        QFETCH(int, xp);
        QFETCH(int, players);
        QFETCH(QString, rankText);
        QFETCH(QString, xpText);
        QFETCH(QString, line);
        const QDateTime now(QDate(2026, 5, 10), QTime(12, 0), Qt::UTC);
        QCOMPARE(ProfileTexts::rankText(rank), rankText);
        QCOMPARE(ProfileTexts::xpGain(xp), xpText);
        // 26 hours is 93600 seconds, past one day (86400) but short of two, so the line ends in
        // "hier" for each row.
        QCOMPARE(ProfileTexts::playersLine(players, now.addSecs(-26 * 3600), now), line);
    }

    // Age is elapsed time rounded down, not a difference of calendar days: 23 h 59 min is still 23
    // heures. Weeks count 7 days, months 30 and years 365, so 29 days is 29 / 7 = 4 semaines, 364
    // days is 364 / 30 = 12 mois and 730 days is 2 ans. A single week, month or year has its own
    // wording, as do one and two days.
    void relativeDates_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        const qint64 minute = 60, hour = 3600, day = 86400;
        // A negative age puts the date 500 seconds after now. It reads as the present instead of
        // producing a negative count.
        QTest::newRow("future") << -500LL << "maintenant";
        QTest::newRow("59 s") << 59LL << "maintenant";
        QTest::newRow("1 min") << minute << "il y a 1 minute";
        QTest::newRow("59 min") << 59 * minute + 59 << "il y a 59 minutes";
        QTest::newRow("1 h") << hour << "il y a 1 heure";
        QTest::newRow("23 h") << 23 * hour + 59 * minute << "il y a 23 heures";
        QTest::newRow("1 day") << day << "hier";
        QTest::newRow("2 days") << 2 * day << "avant-hier";
        QTest::newRow("3 days") << 3 * day << "il y a 3 jours";
        QTest::newRow("6 days") << 6 * day + 23 * hour << "il y a 6 jours";
        QTest::newRow("7 days") << 7 * day << "la semaine dernière";
        QTest::newRow("13 days") << 13 * day << "la semaine dernière";
        QTest::newRow("14 days") << 14 * day << "il y a 2 semaines";
        QTest::newRow("29 days") << 29 * day << "il y a 4 semaines";
        QTest::newRow("30 days") << 30 * day << "le mois dernier";
        QTest::newRow("59 days") << 59 * day << "le mois dernier";
        QTest::newRow("60 days") << 60 * day << "il y a 2 mois";
        QTest::newRow("364 days") << 364 * day << "il y a 12 mois";
        QTest::newRow("365 days") << 365 * day << "l'année dernière";
        QTest::newRow("729 days") << 729 * day << "l'année dernière";
        QTest::newRow("730 days") << 730 * day << "il y a 2 ans";
    }
    void relativeDates()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 5, 10), QTime(12, 0), Qt::UTC);
        QCOMPARE(ProfileTexts::historyDate(now.addSecs(-secondsAgo), now), text);
    }

    // The rows fit one rule: parts that are not numbers are dropped, and exactly three numbers
    // forming a real date must remain. So 2001-03-05-xx still gives a date, while 2001-03-xx is
    // left with two numbers and 2001-03-05-07 has four, and both give an empty text.
    void birthText_data()
    {
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QString>("text");
        QTest::newRow("full") << "2001-03-05" << "5 mars 2001";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("two parts") << "2001-03" << "";
        QTest::newRow("a part not a number") << "2001-03-xx" << "";
        QTest::newRow("a fourth part skipped") << "2001-03-05-xx" << "5 mars 2001";
        QTest::newRow("no such day") << "2001-02-30" << "";
        QTest::newRow("leap day") << "2000-02-29" << "29 février 2000";
        QTest::newRow("four numbers") << "2001-03-05-07" << "";
    }
    void birthText()
    {
        QFETCH(QString, birthDate);
        QFETCH(QString, text);
        QCOMPARE(ProfileTexts::birthText(birthDate), text);
    }
};

// Constructed during static initialisation, with no call from this file. The moc include after it
// is needed because the Q_OBJECT class is declared in a .cpp file.
static SuiteRegistration<TestProfileTexts> registration;
#include "tst_profiletexts.moc"
