/*
 * Checks what Haptics hands to its driver, using a recording driver that keeps the tap lists and
 * the simple feedbacks it receives in two separate lists. With an engine a pattern goes out as
 * taps, without one as a single feedback chosen per pattern, and with an engine that fails as a
 * medium impact. The setting in Defaults comes before all of this: once it is false, nothing
 * reaches the driver. Each test builds its own in-memory Defaults, driver and Haptics, in that
 * order.
 */
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SettingKey.h"

#include "RecordingHapticsDriver.h"

#include <QTest>

using namespace velmorra;

using Pattern = Haptics::Pattern;

namespace {

// The order matters: tapTablesAreOrderedAndInRange matches this list with its tap counts by index.
const QList<Pattern> allPatterns{Pattern::oneCall, Pattern::tick,    Pattern::penalty, Pattern::strike,
                                 Pattern::nudge,   Pattern::victory, Pattern::defeat};

} // namespace

class HapticsTests : public QObject {
    Q_OBJECT
private slots:
    // Only a stored JSON false switches a setting off. An absent key, null, 0 or the string
    // "false" reads as on, so a value of the wrong type cannot silence a feature.
    void settingSwitch_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("the string false") << QJsonValue("false") << true;
        QTest::newRow("zero") << QJsonValue(0) << true;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << true;
    }
    void settingSwitch()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, on);
        Defaults defaults;
        defaults.setValue(SettingKey::privacyReadReceipts, stored);
        QCOMPARE(SettingKey::isOn(defaults, SettingKey::privacyReadReceipts), on);
        // A different key, never stored here, stays on whatever the row put under the first one.
        QVERIFY(SettingKey::isOn(defaults, SettingKey::sounds));
    }

    void switchedOffPlaysNothing()
    {
        Defaults defaults;
        defaults.setValue(SettingKey::haptics, false);
        // Both engine states are tried because a pattern takes a different way to the driver in
        // each.
        for (bool engine : {false, true}) {
            // The driver is declared before the Haptics that uses it, so it is destroyed after it.
            RecordingHapticsDriver driver;
            driver.engine = engine;
            Haptics haptics(defaults, driver);
            for (auto pattern : allPatterns)
                haptics.play(pattern);
            haptics.selection();
            haptics.impact("heavy");
            haptics.notification("error");
            QVERIFY(driver.patterns.isEmpty());
            QVERIFY(driver.feedbacks.isEmpty());
        }
    }

    void withoutEngineEachPatternFallsBack_data()
    {
        QTest::addColumn<Pattern>("pattern");
        QTest::addColumn<Feedback>("fallback");
        QTest::newRow("oneCall") << Pattern::oneCall << Feedback::notificationSuccess;
        QTest::newRow("tick") << Pattern::tick << Feedback::impactLight;
        QTest::newRow("penalty") << Pattern::penalty << Feedback::notificationWarning;
        QTest::newRow("strike") << Pattern::strike << Feedback::impactRigid;
        QTest::newRow("nudge") << Pattern::nudge << Feedback::impactSoft;
        QTest::newRow("victory") << Pattern::victory << Feedback::notificationSuccess;
        QTest::newRow("defeat") << Pattern::defeat << Feedback::notificationWarning;
    }
    void withoutEngineEachPatternFallsBack()
    {
        QFETCH(Pattern, pattern);
        QFETCH(Feedback, fallback);
        Defaults defaults;
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        haptics.play(pattern);
        // The second call shows that the fallback comes on every play and not just on the first.
        haptics.play(pattern);
        QCOMPARE(driver.feedbacks, QList<Feedback>({fallback, fallback}));
        QVERIFY(driver.patterns.isEmpty());
    }

    void failingEngineGivesMediumImpact()
    {
        Defaults defaults;
        RecordingHapticsDriver driver;
        driver.engine = true;
        // The engine is reported as present but fails, so the result is the same medium impact for
        // each pattern, not its own fallback: tick gives impactMedium here and impactLight without
        // an engine.
        driver.engineFails = true;
        Haptics haptics(defaults, driver);
        for (auto pattern : allPatterns)
            haptics.play(pattern);
        QCOMPARE(driver.feedbacks, QList<Feedback>(allPatterns.size(), Feedback::impactMedium));
    }

    void engineReceivesThePatternTaps()
    {
        Defaults defaults;
        defaults.setValue(SettingKey::haptics, true);
        RecordingHapticsDriver driver;
        driver.engine = true;
        Haptics haptics(defaults, driver);
        haptics.play(Pattern::penalty);
        haptics.play(Pattern::tick);
        QVERIFY(driver.feedbacks.isEmpty());
        QCOMPARE(driver.patterns.size(), 2);
        // The values are time, intensity, sharpness and an optional duration. A tap without a
        // duration is transient; the last one, with 0.22, is continuous and starts at 0.14
        // together with the second.
        const QList<HapticTap> penalty{{0, 1.00f, 0.15f, {}}, {0.14, 0.80f, 0.10f, {}}, {0.14, 0.50f, 0.10f, 0.22}};
        QCOMPARE(driver.patterns.at(0), penalty);
        QCOMPARE(driver.patterns.at(1), Haptics::taps(Pattern::tick));
    }

    void tapTablesAreOrderedAndInRange()
    {
        // One count for each entry of allPatterns, in the same order: oneCall has 5 taps, tick 2,
        // penalty 3. A new pattern needs an entry in both lists.
        const QList<int> counts{5, 2, 3, 3, 2, 6, 3};
        for (int i = 0; i < allPatterns.size(); ++i) {
            const auto taps = Haptics::taps(allPatterns[i]);
            QCOMPARE(taps.size(), counts[i]);
            QCOMPARE(taps.first().time, 0.0);
            for (int t = 0; t < taps.size(); ++t) {
                // Zero is excluded and 1 is allowed, for intensity and for sharpness alike.
                QVERIFY(taps[t].intensity > 0 && taps[t].intensity <= 1);
                QVERIFY(taps[t].sharpness > 0 && taps[t].sharpness <= 1);
                // Equal times are allowed, since a continuous tap may start with the transient
                // before it, as the two penalty taps at 0.14 do.
                if (t > 0)
                    QVERIFY(taps[t].time >= taps[t - 1].time);
            }
        }
        // The one continuous tap of these patterns starts with the transient before it.
        for (auto pattern : {Pattern::penalty, Pattern::strike, Pattern::victory}) {
            const auto taps = Haptics::taps(pattern);
            QVERIFY(taps.last().duration.has_value());
            QCOMPARE(taps.last().time, taps.at(taps.size() - 2).time);
        }
    }

    // The call column holds the method name and, after a colon, its argument: "impact:light"
    // stands for impact("light").
    void feedbackKinds_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<Feedback>("kind");
        QTest::newRow("selection") << "selection" << Feedback::selection;
        QTest::newRow("impact light") << "impact:light" << Feedback::impactLight;
        QTest::newRow("impact medium") << "impact:medium" << Feedback::impactMedium;
        QTest::newRow("impact heavy") << "impact:heavy" << Feedback::impactHeavy;
        QTest::newRow("impact rigid") << "impact:rigid" << Feedback::impactRigid;
        QTest::newRow("impact soft") << "impact:soft" << Feedback::impactSoft;
        QTest::newRow("success") << "notification:success" << Feedback::notificationSuccess;
        QTest::newRow("warning") << "notification:warning" << Feedback::notificationWarning;
        QTest::newRow("error") << "notification:error" << Feedback::notificationError;
    }
    void feedbackKinds()
    {
        QFETCH(QString, call);
        QFETCH(Feedback, kind);
        Defaults defaults;
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        // The methods are called by name through the meta-object, so the test also fails if one
        // stops being invokable or no longer takes a QString. parts[1] is read only for the calls
        // that have an argument.
        const auto run = [&] {
            const auto parts = call.split(':');
            if (parts[0] == "selection")
                QMetaObject::invokeMethod(&haptics, "selection");
            else
                QMetaObject::invokeMethod(&haptics, qPrintable(parts[0]), Q_ARG(QString, parts[1]));
        };
        run();
        QCOMPARE(driver.feedbacks, QList<Feedback>{kind});
        // The same Haptics object is used again, so the setting has to be looked up at each call.
        // The second run adds nothing and the count stays at 1.
        defaults.setValue(SettingKey::haptics, false);
        run();
        QCOMPARE(driver.feedbacks.size(), 1);
    }
};

QObject *makeHapticsTests()
{
    return new HapticsTests;
}

#include "tst_haptics.moc"
