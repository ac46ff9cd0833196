/*
 * Loads the rules picker and the rules summary as real QML screens, clicks them with the mouse and
 * reads back their properties. initTestCase prepares the haptics, the current shell context and
 * the QML types once, before a screen is loaded. The tests then find items by object name through
 * item() and compare texts, the selection list and the recorded feedback.
 */
#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"
#include "core/Defaults.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"
#include "uno/UnoQml.h"

#include <QQuickItem>
#include <QTest>

using namespace velmorra;

namespace {
// Repeater rows are visual children only, out of reach of findChild.
QQuickItem *item(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Depth first, in child order: the first match wins. Hidden items are found as well, which the
    // visibility checks below rely on.
    for (auto *child : root->childItems()) {
        if (auto *found = item(child, name))
            return found;
    }
    return nullptr;
}
} // namespace

class UnoRulesScreenTests : public QObject {
    Q_OBJECT
    Defaults defaults;
    // The haptics object is built from defaults and driver, so both have to be declared before it.
    RecordingHapticsDriver driver;
    Haptics haptics{defaults, driver};
    ShellContext context;

private slots:
    void initTestCase()
    {
        context.haptics = &haptics;
        ShellContext::setCurrent(&context);
        registerShellQml();
        registerUnoQml();
    }

    void pickerEditsTheList()
    {
        ScreenTest screen;
        screen.view().setColor(QColor(0x01, 0x07, 0x03));
        QVERIFY(screen.load("uno/UnoRulesPicker.qml", {{"selection", QStringList{"stack"}}}));
        auto *root = screen.root();
        auto *count = item(screen.root(), "picker.count");
        QVERIFY(count);
        // "stack" alone still reads as the classic rules. Adding "heist" below gives "1 active",
        // so "stack" is not counted.
        QCOMPARE(count->property("text").toString(), QStringLiteral("Règles classiques"));

        auto *toggle = item(screen.root(), "rule.heist.toggle");
        QVERIFY(toggle);
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, toggle->mapToScene({20, 20}).toPoint());
        QCOMPARE(root->property("selection").toStringList(), QStringList({"stack", "heist"}));
        QCOMPARE(count->property("text").toString(), QStringLiteral("1 active"));
        QCOMPARE(driver.feedbacks, QList<Feedback>{Feedback::selection});

        auto *one = item(screen.root(), "rule.heist.limit.1");
        auto *three = item(screen.root(), "rule.heist.limit.3");
        QVERIFY(one && three);
        // A plain "heist" entry stands for a limit of 1. Choosing 3 keeps that entry and appends
        // "heist#3" after it.
        QVERIFY(one->property("selected").toBool());
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, three->mapToScene({10, 10}).toPoint());
        QCOMPARE(root->property("selection").toStringList(), QStringList({"stack", "heist", "heist#3"}));
        QVERIFY(three->property("selected").toBool());
        QVERIFY(!one->property("selected").toBool());
        screen.savePng("uno-rules-picker");

        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, toggle->mapToScene({20, 20}).toPoint());
        // Switching the rule off removes its limit entry along with it, so no "heist#3" is left
        // behind.
        QCOMPARE(root->property("selection").toStringList(), QStringList({"stack"}));
    }

    void summaryShowsTheRulesOn()
    {
        ScreenTest screen;
        screen.view().setColor(QColor(0x01, 0x07, 0x03));
        QVERIFY(screen.load("uno/UnoRulesSummary.qml", {{"rules", QStringList{"breath", "stack", "heist#2"}}}));
        auto *note = item(screen.root(), "summary.breath.note");
        QVERIFY(note);
        QCOMPARE(note->property("text").toString(), QStringLiteral("Illimité / joueur"));
        // A limit entry without its rule does not switch the rule on: "heist#2" with no "heist"
        // gets no row.
        QVERIFY(!item(screen.root(), "summary.heist"));
        QVERIFY(!item(screen.root(), "summary.classic")->isVisible());
        QVERIFY(item(screen.root(), "summary.stack")->isVisible());
        screen.savePng("uno-rules-summary");

        // The second load has other rules, so the item is looked up again from the current root.
        QVERIFY(screen.load("uno/UnoRulesSummary.qml", {{"rules", QStringList{"stack"}}}));
        QVERIFY(item(screen.root(), "summary.classic")->isVisible());
    }
};

QTEST_MAIN(UnoRulesScreenTests)
#include "tst_rules_screens.moc"
