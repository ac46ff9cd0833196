/*
 * Builds the impostor game's small QML widgets on a background screen, drives them with property
 * writes, taps and clock steps, then checks the texts, scales and properties read back from the
 * live items. Each test has its own ScreenTest, but they share one rig, so its clock, recorded
 * feedbacks and stored defaults carry over from one test to the next. A test that depends on them
 * clears or sets them first. Each test ends by saving a picture of the final state.
 */
#include "IntruViewRig.h"
#include "ScreenTest.h"
#include "games/IntruCatalog.h"
#include "intru/IntruRule.h"

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

using namespace velmorra;

namespace {

// A `var` property as a string list, whether it holds a JS array or a list.
QStringList strings(QObject *object, const char *name)
{
    // A name the object doesn't have gives an invalid variant, which ends up here as an empty
    // list.
    auto value = object->property(name);
    // An array assigned by QML code can reach C++ wrapped in a QJSValue, which has to be unwrapped
    // before toStringList can see its entries.
    if (value.canConvert<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    return value.toStringList();
}

} // namespace

// The impostor game's shared widgets as they are drawn, on the virtual clock.
class TestIntruWidgetScreens : public QObject {
    Q_OBJECT

    IntruViewRig rig;

private slots:
    // Qt Test runs this slot once before the others, so the rig is registered before the first
    // screen loads.
    void initTestCase() { rig.registerForQml(); }

    void secretCardShowsOneFaceAtATime()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The cards cover a face-down word, a word with a role, a role without a word, and a word
        // without a role.
        auto *host = build(screen, R"(
Column {
    x: 20; y: 20; spacing: 20
    Row {
        spacing: 16
        IntruSecretCard { objectName: "down"; width: 110; word: "Piano" }
        IntruSecretCard { objectName: "civil"; width: 110; word: "Piano"; role: "civil"; faceUp: true }
        IntruSecretCard { objectName: "ghost"; width: 110; role: "fantome"; faceUp: true }
    }
    Row {
        spacing: 16
        IntruSecretCard { objectName: "untold"; width: 110; word: "Guitare électrique"; faceUp: true }
        Column {
            spacing: 8
            IntruRoleChip { role: "civil"; large: true }
            IntruRoleChip { role: "intrus"; large: true }
            IntruRoleChip { role: "fantome" }
        }
    }
}
)");
        // A failed QVERIFY returns from the test, so nothing below runs without a host.
        QVERIFY(host);
        // Texts are collected anew at each call, which lets the QTRY_ macros poll this until the
        // widget has settled. In the resulting list, contains() matches a whole text, not a part
        // of one.
        const auto shown = [&](const char *name) { return textsUnder(screen.find(QLatin1String(name))); };
        QTRY_VERIFY(shown("civil").contains(QStringLiteral("TON MOT SECRET")));
        QVERIFY(shown("civil").contains(QStringLiteral("Trouve l'imposteur sans trop en dire.")));
        QVERIFY(shown("civil").contains(QStringLiteral("CIVIL")));
        QVERIFY(!shown("civil").contains(QStringLiteral("IMPOSTOR")));
        QVERIFY(shown("down").contains(QStringLiteral("IMPOSTOR")));
        // The face-down card has its word set already, so this proves the word isn't among the
        // shown texts before the turn.
        QVERIFY(!shown("down").contains(QStringLiteral("Piano")));
        QVERIFY(shown("ghost").contains(QStringLiteral("AUCUN MOT")));
        QVERIFY(shown("ghost").contains(QStringLiteral("FANTÔME")));
        // With a word but no role, the card asks the player to work out their side instead of
        // naming it.
        QVERIFY(shown("untold").contains(QStringLiteral("Civil ou imposteur ?\nÉcoute bien les autres.")));

        // Turned over by its owner, the card shows its front once past edge-on.
        screen.find(QStringLiteral("down"))->setProperty("faceUp", true);
        QTRY_VERIFY(shown("down").contains(QStringLiteral("Piano")));
        QVERIFY(!shown("down").contains(QStringLiteral("IMPOSTOR")));
        screen.savePng(QStringLiteral("intru-secret-cards"));
    }

    void ringAndArrowsDrawFromTheirInputs()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        auto *host = build(screen, R"(
Item {
    anchors.fill: parent
    property date soon
    property date later
    Row {
        x: 20; y: 40; spacing: 20
        IntruTimerRing { objectName: "urgent"; endsAt: parent.parent.soon; total: 60; size: 44 }
        IntruTimerRing { objectName: "calm"; endsAt: parent.parent.later; total: 60; size: 44 }
        IntruTimerRing { objectName: "none"; total: 60; size: 44 }
    }
    VoteArrowView { objectName: "mine"; anchors.fill: parent; from: Qt.point(60, 200); to: Qt.point(300, 200); mine: true }
    VoteArrowView { anchors.fill: parent; from: Qt.point(300, 320); to: Qt.point(80, 420); tint: VM.jadeBright }
}
)");
        QVERIFY(host);
        // End times are taken from the rig's clock, so the time left doesn't depend on how fast
        // the test runs.
        const auto now = rig.clock.currentDateTime();
        host->setProperty("soon", now.addMSecs(4200));
        host->setProperty("later", now.addMSecs(30000));
        const auto label = [&](const char *name) { return textsUnder(screen.find(QLatin1String(name))); };
        // Seconds are rounded up: 4200 ms left reads as 5, while an exact 30000 ms reads as 30.
        QCOMPARE(label("urgent"), QStringList{QStringLiteral("5")});
        QCOMPARE(screen.find(QStringLiteral("urgent"))->scale(), 1.06);
        QCOMPARE(label("calm"), QStringList{QStringLiteral("30")});
        QCOMPARE(screen.find(QStringLiteral("calm"))->scale(), 1.0);
        // Without an end time the ring shows a dash rather than a number.
        QCOMPARE(label("none"), QStringList{QStringLiteral("–")});

        // The ring follows the Clock: half a second later the beat has stepped.
        rig.clock.advance(500);
        // 3700 ms are now left and the scale is back from 1.06 to 1.0. The wait leaves room for a
        // change that takes several event loop turns.
        QTRY_COMPARE(screen.find(QStringLiteral("urgent"))->scale(), 1.0);
        QTRY_COMPARE(screen.find(QStringLiteral("mine"))->property("drawn").toDouble(), 1.0);
        screen.savePng(QStringLiteral("intru-ring-arrows"));
    }

    void settingsFieldsEditTheirBindings()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        auto *host = build(screen, R"(
Flickable {
    anchors.fill: parent
    contentHeight: form.height + 40
    IntruSettingsFields { id: form; objectName: "form"; x: 20; y: 20; width: 353; mode: "fantome"; theme: "all" }
}
)");
        QVERIFY(host);
        auto *form = screen.find(QStringLiteral("form"));
        const auto counter = [&] { return screen.find(QStringLiteral("rulesCounter"))->property("text").toString(); };
        const auto detail = [&] { return screen.find(QStringLiteral("modeDetail"))->property("text").toString(); };
        QCOMPARE(counter(), QStringLiteral("Règles classiques"));
        QCOMPARE(screen.find(QStringLiteral("mode_fantome"))->property("chosen").toBool(), true);
        QTRY_COMPARE(detail(), IntruMode::named(QStringLiteral("fantome")).detail);

        // Emptied so that the count below covers just the three taps that follow.
        rig.driver.feedbacks.clear();
        QVERIFY(screen.tap(QStringLiteral("rule_blind")));
        QVERIFY(screen.tap(QStringLiteral("rule_aware")));
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(strings(form, "rules"), (QStringList{"blind", "aware"}));
        QCOMPARE(counter(), QStringLiteral("2 actives"));
        QVERIFY(screen.tap(QStringLiteral("rule_blind")));
        QCOMPARE(strings(form, "rules"), QStringList{"aware"});
        QCOMPARE(counter(), QStringLiteral("1 active"));
        QCOMPARE(rig.driver.feedbacks.size(), 3);

        // The owner's changes move the pickers, also after taps wrote them.
        form->setProperty("mode", QStringLiteral("Fantome"));
        // Mode names are case-sensitive: "Fantome" doesn't select the "fantome" picker, and the
        // detail falls back to the classic mode's text.
        QCOMPARE(screen.find(QStringLiteral("mode_fantome"))->property("chosen").toBool(), false);
        QTRY_COMPARE(detail(), IntruMode::named(QStringLiteral("classic")).detail);
        form->setProperty("rules", QStringList{"aware", "aware"});
        // The counter counts entries, not distinct rules, so a doubled "aware" gives 2. One tap
        // then removes both copies and leaves the list empty.
        QCOMPARE(counter(), QStringLiteral("2 actives"));
        QVERIFY(screen.tap(QStringLiteral("rule_aware")));
        QCOMPARE(strings(form, "rules"), QStringList{});

        // With haptics off, a tap must still edit the rules but record no feedback.
        rig.defaults.setValue(QStringLiteral("settings.haptics"), false);
        rig.driver.feedbacks.clear();
        QVERIFY(screen.tap(QStringLiteral("rule_lastword")));
        QCOMPARE(strings(form, "rules"), QStringList{"lastword"});
        QVERIFY(rig.driver.feedbacks.isEmpty());
        // Switched back on because the defaults belong to the shared rig and outlive this test.
        rig.defaults.setValue(QStringLiteral("settings.haptics"), true);
        screen.savePng(QStringLiteral("intru-settings-fields"));
    }

    void summaryShowsKnownRulesInOrder()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The three lists are empty, mixed with one unknown id, and made up of an unknown id
        // alone.
        auto *host = build(screen, R"(
Column {
    x: 20; y: 20; width: 353; spacing: 30
    IntruRulesSummary { objectName: "empty"; width: parent.width; rules: [] }
    IntruRulesSummary { objectName: "two"; width: parent.width; rules: ["lastword", "nope", "aware"] }
    IntruRulesSummary { objectName: "unknown"; width: parent.width; rules: ["nope"] }
}
)");
        QVERIFY(host);
        const auto shown = [&](const char *name) { return textsUnder(screen.find(QLatin1String(name))); };
        QVERIFY(shown("empty").contains(QStringLiteral("Règles classiques")));
        // A list holding just an unknown id isn't treated as empty: the classic rules line stays
        // away and no rule title appears. The text checked next shows that the widget did draw
        // something.
        QVERIFY(!shown("unknown").contains(QStringLiteral("Règles classiques")));
        QVERIFY(shown("unknown").contains(QStringLiteral("VELMORRA ORIGINALS")));
        for (const auto &rule : IntruRule::all())
            QVERIFY(!shown("unknown").contains(rule.title));
        const auto two = shown("two");
        const auto lastword = two.indexOf(QStringLiteral("Dernière chance"));
        // indexOf gives -1 for a missing text, so this requires the title to be present and to
        // have another text before it. The next check also fails if its title is missing, as -1
        // can't exceed this index.
        QVERIFY(lastword > 0);
        QVERIFY(two.indexOf(QStringLiteral("Imposteur conscient")) > lastword);
        QVERIFY(!two.contains(QStringLiteral("Vote à l'aveugle")));
        screen.savePng(QStringLiteral("intru-rules-summary"));
    }
};

// Supplies main() and runs the private slots in the order they are declared. The .moc include
// after it is needed because a Q_OBJECT class is defined in this .cpp rather than in a header.
QTEST_MAIN(TestIntruWidgetScreens)
#include "tst_widgetscreens.moc"
