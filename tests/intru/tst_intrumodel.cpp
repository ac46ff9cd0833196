/*
 * Pins down the rules of the Intru model: how many intrus and fantome a player count gets in each
 * mode, how text keys resolve to roles, teams, modes, themes, reactions and rules, and how match
 * settings read as one line. Qt Test runs the private slots and, before a slot with a _data twin,
 * calls the twin to fill the table that QFETCH reads by column name and type. Random generators
 * start from constant seeds, so a failing draw repeats on the next run.
 */
#include "TestRegistry.h"

#include "games/IntruCatalog.h"
#include "games/MatchSettings.h"
#include "intru/IntruMix.h"
#include "intru/IntruReaction.h"
#include "intru/IntruRole.h"
#include "intru/IntruRoleLook.h"
#include "intru/IntruRule.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace velmorra;

class IntruModelTests : public QObject {
    Q_OBJECT
private slots:
    void fixedMix_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("intrus");
        QTest::addColumn<int>("fantome");

        QTest::newRow("classic 3") << "classic" << 3 << 1 << 0;
        QTest::newRow("classic 6") << "classic" << 6 << 1 << 0;
        QTest::newRow("classic 7") << "classic" << 7 << 2 << 0;
        QTest::newRow("classic 12") << "classic" << 12 << 2 << 0;
        // Keys match by exact case, so "Classic" is unknown and falls back to classic, where 8
        // players get 2 intrus.
        QTest::newRow("unknown plays classic") << "Classic" << 8 << 2 << 0;
        QTest::newRow("fantome 3") << "fantome" << 3 << 0 << 1;
        QTest::newRow("fantome 4") << "fantome" << 4 << 0 << 1;
        QTest::newRow("fantome 5") << "fantome" << 5 << 1 << 1;
        QTest::newRow("fantome 7") << "fantome" << 7 << 2 << 1;
        // Here intrus stays 0 and fantome grows instead: 1 for 4 and 6 players, 2 for 8.
        QTest::newRow("imposteur 4") << "imposteur" << 4 << 0 << 1;
        QTest::newRow("imposteur 6") << "imposteur" << 6 << 0 << 1;
        QTest::newRow("imposteur 8") << "imposteur" << 8 << 0 << 2;
    }
    void fixedMix()
    {
        QFETCH(QString, mode);
        QFETCH(int, players);
        QFETCH(int, intrus);
        QFETCH(int, fantome);
        QRandomGenerator random(1);
        QCOMPARE(IntruMix::of(mode, players, random), (IntruMix{intrus, fantome}));
    }

    void chaosMix_data()
    {
        QTest::addColumn<int>("players");
        // Upper bound of intrus plus fantome: 1 for 3 and 4 players, 2 from 5, 3 from 7 and 4 from
        // 10.
        QTest::addColumn<int>("maxTotal");
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("6") << 6 << 2;
        QTest::newRow("7") << 7 << 3;
        QTest::newRow("9") << 9 << 3;
        QTest::newRow("10") << 10 << 4;
        QTest::newRow("12") << 12 << 4;
    }
    void chaosMix()
    {
        QFETCH(int, players);
        QFETCH(int, maxTotal);
        QRandomGenerator random(42);
        QSet<int> totals;
        bool sawFantome = false;
        bool sawFantomeAlone = false;
        // The generator lives outside the loop so that the draws differ; seeding it inside would
        // repeat one mix 400 times and fail the coverage checks below.
        for (int i = 0; i < 400; ++i) {
            const auto mix = IntruMix::of(QStringLiteral("chaos"), players, random);
            const int total = mix.intrus + mix.fantome;
            QVERIFY(total >= 1 && total <= maxTotal);
            QVERIFY(mix.fantome <= 1);
            if (players < 5)
                QCOMPARE(mix.fantome, 0);
            sawFantome |= mix.fantome == 1;
            sawFantomeAlone |= mix == IntruMix{0, 1};
            totals.insert(total);
        }
        QCOMPARE(totals.size(), maxTotal); // every total of the range comes up
        QCOMPARE(sawFantome, players >= 5);
        // From 5 players on, a mix of no intrus and one fantome has to turn up; below 5 it must
        // not.
        QCOMPARE(sawFantomeAlone, players >= 5);
    }

    void rolesAndTeams()
    {
        QCOMPARE(intruRole("civil"), std::optional(IntruRole::civil));
        QCOMPARE(intruRole("Civil"), std::nullopt);
        // The role key is singular and the team key plural, so the role's key finds no team.
        QCOMPARE(intruTeam("civil"), std::nullopt);
        QCOMPARE(intruTeam("civils"), std::optional(IntruTeam::civils));
        QCOMPARE(rawValue(IntruRole::fantome), QStringLiteral("fantome"));
        QCOMPARE(tint(IntruRole::intrus), QColor(255, 77, 109));
        QCOMPARE(tint(IntruTeam::fantome), tint(IntruRole::fantome));
        QCOMPARE(tint(IntruTeam::civils), QColor(QStringLiteral("#5FD0B8")));
    }

    void lookups()
    {
        QCOMPARE(IntruMode::named("Classic").id, QStringLiteral("classic"));
        QCOMPARE(IntruMode::named("").id, QStringLiteral("classic"));
        // Keys are not trimmed: the trailing space is enough to land on the fallback theme.
        QCOMPARE(IntruTheme::named("cuisine ").id, QStringLiteral("all"));
        QCOMPARE(IntruReaction::item("slap"), std::nullopt);
        QCOMPARE(IntruReaction::item("believe")->phrase, std::optional(QStringLiteral("Je te crois")));
        QCOMPARE(IntruReaction::item("skull")->emoji, std::optional(QStringLiteral("💀")));
        QVERIFY(IntruRule::isKnown("lastword"));
        QVERIFY(!IntruRule::isKnown("stack"));
    }

    void summary_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fantome sport") << "fantome" << "sport" << QStringLiteral(" · Fantôme · Sport");
        QTest::newRow("empty mode, all") << "" << "all" << QStringLiteral(" · Classique");
        // The theme part is dropped for the key "all" itself, not for the theme it resolves to:
        // "xyz" falls back too, yet prints Tous.
        QTest::newRow("chaos, unknown theme") << "chaos" << "xyz" << QStringLiteral(" · Chaos · Tous");
    }
    void summary()
    {
        QFETCH(QString, mode);
        QFETCH(QString, theme);
        QFETCH(QString, expected);
        MatchSettings settings;
        settings.mode = mode;
        settings.theme = theme;
        QCOMPARE(intruSummary(settings), expected);
    }
};

INTRU_REGISTER_TEST(IntruModelTests)
#include "tst_intrumodel.moc"
