/*
 * Checks the timed flags and haptics behind Intru's animations against a hand-driven clock, so no
 * test waits in real time. A timeline is built from a list of steps, stays idle until start(),
 * then switches named flags on at fixed delays and may send a haptic. A recording driver stands in
 * for the device and keeps what was felt. Each test builds its own clock, settings and driver, so
 * nothing carries over.
 */
#include "TestRegistry.h"

#include "RecordingHapticsDriver.h"
#include "core/Defaults.h"
#include "core/TestClock.h"
#include "intru/IntruTimeline.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmorra;

// Qt must know these types before they can travel through addColumn and QFETCH, so the
// declarations come ahead of their first use.
Q_DECLARE_METATYPE(velmorra::Feedback)
Q_DECLARE_METATYPE(QList<IntruTimeline::Step>)

class IntruTimelineTests : public QObject {
    Q_OBJECT
private slots:
    void flagsSwitchAtTheirDelays_data()
    {
        QTest::addColumn<QList<IntruTimeline::Step>>("steps");
        QTest::addColumn<QList<qint64>>("moments");
        QTest::addColumn<QList<QStringList>>("expected"); // flags on at each moment
        QTest::addColumn<QList<Feedback>>("felt");

        using L = QList<qint64>;
        using F = QList<QStringList>;
        const auto warning = Feedback::notificationWarning;
        const auto success = Feedback::notificationSuccess;
        // Moments come in pairs around each switch: 449 is still off and 450 is on, then the same
        // at 699 and 700. The reading at 5000 shows that flags stay on once switched.
        QTest::newRow("slap") << IntruTimeline::slap() << L{449, 450, 699, 700, 5000}
                              << F{{}, {"landed"}, {"landed"}, {"landed", "fading"}, {"landed", "fading"}}
                              << QList<Feedback>{};
        // The three roles turn at the same 1100 ms and differ in the haptic alone: a warning for
        // civil, success for the other two.
        QTest::newRow("reveal civil") << IntruTimeline::roleReveal(IntruRole::civil) << L{1099, 1100}
                                      << F{{}, {"turned"}} << QList<Feedback>{warning};
        QTest::newRow("reveal impostor") << IntruTimeline::roleReveal(IntruRole::intrus) << L{1099, 1100}
                                         << F{{}, {"turned"}} << QList<Feedback>{success};
        QTest::newRow("reveal ghost") << IntruTimeline::roleReveal(IntruRole::fantome) << L{1099, 1100}
                                      << F{{}, {"turned"}} << QList<Feedback>{success};
        // Two flags switch, at 250 and 1800 ms, and no haptic is expected.
        QTest::newRow("elimination") << IntruTimeline::elimination() << L{249, 250, 1799, 1800}
                                     << F{{}, {"stamped"}, {"stamped"}, {"stamped", "told"}} << QList<Feedback>{};
    }
    void flagsSwitchAtTheirDelays()
    {
        QFETCH(QList<IntruTimeline::Step>, steps);
        QFETCH(QList<qint64>, moments);
        QFETCH(QList<QStringList>, expected);
        QFETCH(QList<Feedback>, felt);

        TestClock clock;
        Defaults defaults;
        defaults.setValue(QStringLiteral("settings.haptics"), true);
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        // The clock and haptics are declared before the timeline that receives their addresses, so
        // they are destroyed after it.
        IntruTimeline timeline(&clock, &haptics, steps);
        // 2000 ms is longer than the latest delay in the table, 1800, so a timeline that counted
        // from its construction would already show flags here.
        clock.advance(2000);
        QVERIFY(timeline.flags().isEmpty()); // nothing runs before the view shows

        const qint64 shownAt = clock.elapsed();
        timeline.start();
        for (int i = 0; i < moments.size(); ++i) {
            // advance() takes a distance, not a time, so the target is turned into the gap from
            // now. For slap the steps are 449, 1, 249, 1 and 4300. Moments must be listed in
            // rising order, or the gap turns negative.
            clock.advance(shownAt + moments[i] - clock.elapsed());
            // The lists are compared in order, so flags() has to give "landed" before "fading".
            QCOMPARE(timeline.flags(), expected[i]);
        }
        // Haptics are compared once, after the last moment, so a row's moments must reach the
        // delay of the haptic it expects.
        QCOMPARE(driver.feedbacks, felt);
    }

    void noHapticWithTheSwitchOff()
    {
        TestClock clock;
        Defaults defaults;
        defaults.setValue(QStringLiteral("settings.haptics"), false);
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        IntruTimeline timeline(&clock, &haptics, IntruTimeline::roleReveal(IntruRole::intrus));
        timeline.start();
        clock.advance(1100);
        // The setting silences the haptic but must not hold back the flag, or the card would never
        // turn for players who switched haptics off.
        QVERIFY(timeline.isOn(QStringLiteral("turned")));
        QVERIFY(driver.feedbacks.isEmpty());
    }

    void startsOnceAndNeverGoesBack()
    {
        TestClock clock;
        Defaults defaults;
        defaults.setValue(QStringLiteral("settings.haptics"), true);
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        IntruTimeline timeline(&clock, &haptics, IntruTimeline::roleReveal(IntruRole::civil));
        QSignalSpy spy(&timeline, &IntruTimeline::switched);
        timeline.start();
        clock.advance(600);
        timeline.start(); // a second start must not move or repeat the turn
        // This reaches 1100 ms from the first start. Had the second start reset the delay, the
        // turn would come at 1700 and the count would still be 0 here.
        clock.advance(500);
        QCOMPARE(spy.count(), 1);
        // Long enough for a second turn queued by the repeated start to show up as an extra signal
        // or haptic.
        clock.advance(5000);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(driver.feedbacks.size(), 1);
        QVERIFY(timeline.isOn(QStringLiteral("turned")));
    }

    void goneViewFiresNothing()
    {
        TestClock clock;
        Defaults defaults;
        defaults.setValue(QStringLiteral("settings.haptics"), true);
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        {
            // The inner scope destroys the timeline 500 ms into its 1100 ms wait. The clock then
            // runs on to 1500, past the turn, and the pending step must have gone with its owner.
            IntruTimeline timeline(&clock, &haptics, IntruTimeline::roleReveal(IntruRole::civil));
            timeline.start();
            clock.advance(500);
        }
        clock.advance(1000);
        QVERIFY(driver.feedbacks.isEmpty());
    }
};

INTRU_REGISTER_TEST(IntruTimelineTests)
#include "tst_intrutimeline.moc"
