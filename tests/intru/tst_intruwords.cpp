/*
 * Puts the word list, its JSON decoder and the drawing of a pair under test. The draw tests hand
 * draw() a new Defaults, a seeded generator and a list, then read back the ids it stores under
 * recentKey, oldest first. That stored list is what links one draw to the next, so a test that
 * shared its Defaults with another would inherit its history.
 */
#include "TestRegistry.h"

#include "core/Defaults.h"
#include "games/IntruCatalog.h"
#include "intru/IntruText.h"
#include "intru/IntruWords.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace velmorra;

namespace {
// The number in the id is also in both words, so a drawn A7 or B7 leads back to p7.
QList<IntruPair> generated(int count, const QString &theme = QStringLiteral("cuisine"))
{
    QList<IntruPair> list;
    for (int i = 0; i < count; ++i)
        list.append({QStringLiteral("p%1").arg(i), theme, QStringLiteral("A%1").arg(i), QStringLiteral("B%1").arg(i)});
    return list;
}
} // namespace

class IntruWordsTests : public QObject {
    Q_OBJECT
private slots:
    void shippedListIsLoadedAndCoversEveryTheme()
    {
        const auto &list = IntruWords::pairs();
        QVERIFY(list != IntruWords::builtIn());
        QSet<QString> ids;
        QHash<QString, int> perTheme;
        QStringList giveaways;
        for (const IntruPair &pair : list) {
            QVERIFY2(!ids.contains(pair.id), qPrintable(pair.id));
            ids.insert(pair.id);
            // A pair must name a single theme of the catalog; "all" is a choice for drawing, not a
            // theme a pair can carry.
            QVERIFY2(IntruTheme::named(pair.theme).id == pair.theme && pair.theme != "all", qPrintable(pair.id));
            // A pair whose words give each other away makes a dull round.
            if (IntruText::clueLeaks(pair.a, pair.b) || IntruText::clueLeaks(pair.b, pair.a))
                giveaways.append(pair.id);
            ++perTheme[pair.theme];
        }
        // Joined into one string so that a failure prints the whole set of offending ids, not just
        // the first.
        QCOMPARE(giveaways.join(","), QString());
        for (const IntruTheme &theme : IntruTheme::all()) {
            if (theme.id != "all")
                QVERIFY2(perTheme.value(theme.id) >= 20, qPrintable(theme.id));
        }
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("count"); // -1: refused
        QTest::newRow("valid, extra keys ignored")
            << QByteArray(R"({"v":2,"pairs":[{"id":"x","theme":"sport","a":"Ski","b":"Luge","n":1}]})") << 1;
        QTest::newRow("empty list") << QByteArray(R"({"pairs":[]})") << -1;
        QTest::newRow("one bad pair") << QByteArray(R"({"pairs":[{"id":"x","theme":"sport","a":"Ski","b":"Luge"},)"
                                                    R"({"id":"y","theme":"sport","a":"Ski"}]})")
                                      << -1;
        QTest::newRow("wrong type") << QByteArray(R"({"pairs":[{"id":3,"theme":"sport","a":"Ski","b":"Luge"}]})") << -1;
        QTest::newRow("no pairs") << QByteArray(R"({"list":[]})") << -1;
        QTest::newRow("not json") << QByteArray("pairs") << -1;
    }
    void decode()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, count);
        const auto decoded = IntruWords::decode(json);
        // A refusal becomes -1, which keeps it apart from an accepted list of 0 pairs.
        QCOMPARE(decoded ? int(decoded->size()) : -1, count);
    }

    void unknownThemeFallsBackToFirstPair()
    {
        Defaults defaults;
        QRandomGenerator random(3);
        const auto draw = IntruWords::draw("tech", defaults, random, IntruWords::builtIn());
        QCOMPARE(draw.theme, QStringLiteral("cuisine"));
        // Compared as a set because either word may go to the civils.
        QCOMPARE(QSet<QString>({draw.civil, draw.intrus}), QSet<QString>({"Café", "Thé"}));
        QCOMPARE(defaults.stringList(IntruWords::recentKey), std::optional(QStringList{"fallback-1"}));
    }

    void singlePairThemeIsDrawnAgain()
    {
        Defaults defaults;
        QRandomGenerator random(3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(IntruWords::draw("animaux", defaults, random, IntruWords::builtIn()).theme, QStringLiteral("animaux"));
        // Three draws of one pair leave three entries: a repeat is recorded again, not merged.
        QCOMPARE(defaults.stringList(IntruWords::recentKey)->size(), 3);
    }

    void drawAvoidsTheLast120Pairs()
    {
        Defaults defaults;
        QRandomGenerator random(11);
        const auto list = generated(200);
        QStringList drawnIds;
        for (int i = 0; i < 150; ++i) {
            IntruWords::draw("all", defaults, random, list);
            drawnIds.append(defaults.stringList(IntruWords::recentKey)->last());
        }
        // No pair comes back while it is among the last 120 drawn.
        for (int i = 0; i < drawnIds.size(); ++i) {
            // The up to 120 draws just before i: for i = 5 entries 0 to 4, for i = 130 entries 10
            // to 129.
            const auto window = drawnIds.mid(qMax(0, i - 120), qMin(i, 120));
            QVERIFY2(!window.contains(drawnIds[i]), qPrintable(QString::number(i)));
        }
        QCOMPARE(QSet<QString>(drawnIds.begin(), drawnIds.begin() + 121).size(), 121);
        // 150 draws less the 120 kept: the oldest 30 ids have been dropped from the front.
        QCOMPARE(*defaults.stringList(IntruWords::recentKey), drawnIds.mid(30));
    }

    void wrongTypedMemoryReadsEmpty()
    {
        Defaults defaults;
        // The number makes the whole list unreadable as strings, so the valid "p0" is dropped too;
        // otherwise the memory would end as two entries.
        defaults.setValue(IntruWords::recentKey, QJsonArray{"p0", 3});
        QRandomGenerator random(5);
        IntruWords::draw("all", defaults, random, generated(1));
        QCOMPARE(defaults.stringList(IntruWords::recentKey), std::optional(QStringList{"p0"}));
    }

    void coinIsFair()
    {
        Defaults defaults;
        QRandomGenerator random(9);
        const auto list = generated(1);
        int civilIsA = 0;
        for (int i = 0; i < 1000; ++i)
            civilIsA += IntruWords::draw("cuisine", defaults, random, list).civil == "A0";
        // For a fair coin 500 is expected with a standard deviation near 16, so the bounds lie
        // more than four deviations away.
        QVERIFY2(civilIsA > 430 && civilIsA < 570, qPrintable(QString::number(civilIsA)));
    }
};

INTRU_REGISTER_TEST(IntruWordsTests)
#include "tst_intruwords.moc"
