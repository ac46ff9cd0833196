/*
 * Drives the Intru settings helpers with plain id lists and compares the returned lists and French
 * labels. The tap and summary cases are tables: Qt Test runs a slot once per row of the `_data`
 * slot with the same name, so a new case is a new row. A tapped list goes straight on into the
 * counter, which ties the two functions together. The cases share no state, so their order does
 * not matter.
 */
#include "TestRegistry.h"

#include "games/IntruCatalog.h"
#include "intru/IntruSettingsChoice.h"

#include <QtTest>

using namespace velmorra;
using namespace velmorra::IntruSettingsChoice;

class IntruSettingsChoiceTests : public QObject {
    Q_OBJECT
private slots:
    void ruleTaps_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("counter");

        // The label has three forms: no rule gives "Règles classiques", one gives the singular "1
        // active", and two give "2 actives".
        QTest::newRow("first rule") << QStringList{} << "blind" << QStringList{"blind"} << "1 active";
        QTest::newRow("second appended") << QStringList{"blind"} << "aware" << QStringList{"blind", "aware"}
                                         << "2 actives";
        QTest::newRow("first removed") << QStringList{"blind", "aware"} << "blind" << QStringList{"aware"}
                                       << "1 active";
        QTest::newRow("last removed") << QStringList{"aware"} << "aware" << QStringList{} << "Règles classiques";
        // Removing takes out both copies, not just the first: aware, lastword, aware becomes
        // lastword alone. Stopping at the first match would leave the rule on after the tap meant
        // to turn it off.
        QTest::newRow("every copy removed") << QStringList{"aware", "lastword", "aware"} << "aware"
                                            << QStringList{"lastword"} << "1 active";
        // An id outside the catalogue stays in the list and is counted, so tapping a known rule
        // does not drop it.
        QTest::newRow("unknown ids count") << QStringList{"zzz"} << "aware" << QStringList{"zzz", "aware"}
                                           << "2 actives";
        QTest::newRow("case matters") << QStringList{"Aware"} << "aware" << QStringList{"Aware", "aware"}
                                      << "2 actives";
    }
    void ruleTaps()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, tapped);
        QFETCH(QStringList, after);
        QFETCH(QString, counter);
        const auto next = toggledRule(before, tapped);
        QCOMPARE(next, after);
        // The counter reads the list that was just produced, not the expected column, so the two
        // functions are checked as a chain.
        QCOMPARE(rulesCounter(next), counter);
    }

    void doubledIdCountsTwice()
    {
        QCOMPARE(rulesCounter({"aware", "aware"}), QStringLiteral("2 actives"));
        QCOMPARE(rulesCounter({"blind"}), QStringLiteral("1 active")); // a rule a party does not offer
    }

    void summaryKeepsTheIdsOrder_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("ids order") << QStringList{"lastword", "aware"} << QStringList{"lastword", "aware"};
        QTest::newRow("all three") << QStringList{"aware", "lastword", "blind"}
                                   << QStringList{"aware", "lastword", "blind"};
        // Unlike the counter, the summary leaves out ids it cannot describe: "nope" alone shows
        // nothing, and between blind and aware it vanishes without disturbing their order.
        QTest::newRow("unknown skipped") << QStringList{"nope"} << QStringList{};
        QTest::newRow("unknown among known") << QStringList{"blind", "nope", "aware"} << QStringList{"blind", "aware"};
    }
    void summaryKeepsTheIdsOrder()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, shown);
        QStringList got;
        for (const auto &rule : summary(ids))
            got.append(rule.id);
        QCOMPARE(got, shown);
    }

    void modeSelectionIsExact()
    {
        // The position in the list is fixed here too, so reordering the modes breaks this line. A
        // name that differs only in case is not matched, and the lookup falls back to classic.
        QCOMPARE(IntruMode::all().at(1).id, QStringLiteral("fantome"));
        QCOMPARE(IntruMode::named(QStringLiteral("fantome")).id, QStringLiteral("fantome"));
        QCOMPARE(IntruMode::named(QStringLiteral("Fantome")).id, QStringLiteral("classic"));
    }
};

INTRU_REGISTER_TEST(IntruSettingsChoiceTests)
#include "tst_intrusettingschoice.moc"
