/*
 * Drives a press-and-hold peek through scripted gestures and checks after each step whether it is
 * still showing. A test clock stands in for real time, so the 30 second limit is tested to the
 * millisecond, and a recording driver collects the haptic feedback for comparison at the end.
 */
#include "TestRegistry.h"

#include "RecordingHapticsDriver.h"
#include "core/Defaults.h"
#include "core/TestClock.h"
#include "intru/IntruPeekPress.h"

#include <QtTest>

using namespace velmorra;

namespace {

// One step of a hold: a press, a move or a release at a point, then time.
struct Step {
    char what; // 'p' press, 'm' move, 'r' release, 't' time passes
    QPointF at;
    qint64 ms = 0;
};

} // namespace

// Needed for QFETCH to read these list types back from the table. The macro has to stand at global
// scope, after Step is defined.
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(QList<bool>)

class IntruPeekPressTests : public QObject {
    Q_OBJECT
private slots:
    void peekLastsWhileTheHoldDoes_data()
    {
        QTest::addColumn<qreal>("maxDistance");
        QTest::addColumn<QList<Step>>("steps");
        // Needs one entry per step, since the test reads it with the step's index.
        QTest::addColumn<QList<bool>>("peeking"); // after each step
        QTest::addColumn<int>("selections");

        const QPointF o(50, 50);
        QTest::newRow("press and lift") << qreal(60) << QList<Step>{{'p', o}, {'r', o}} << QList<bool>{true, false} << 1;
        QTest::newRow("slide within reach")
            << qreal(60) << QList<Step>{{'p', o}, {'m', {110, 50}}} << QList<bool>{true, true} << 1;
        // Distance 60 still counts as within reach in the row above; here 110.5 - 50 = 60.5 ends
        // the peek, and sliding back does not revive it.
        QTest::newRow("slide past the card's reach")
            << qreal(60) << QList<Step>{{'p', o}, {'m', {110.5, 50}}, {'m', o}} << QList<bool>{true, false, false} << 1;
        // The same kind of slide with a reach of 80: 125 - 50 = 75 holds, 131 - 50 = 81 does not.
        QTest::newRow("the chip reaches further")
            << qreal(80) << QList<Step>{{'p', o}, {'m', {50, 125}}, {'m', {50, 131}}} << QList<bool>{true, true, false}
            << 1;
        // The peek is alive at 29999 ms and over at 30000. The late release changes nothing and
        // adds no feedback.
        QTest::newRow("held 30 s")
            << qreal(60) << QList<Step>{{'p', o}, {'t', {}, 29999}, {'t', {}, 1}, {'r', o}}
            << QList<bool>{true, true, false, false} << 1;
        QTest::newRow("a new hold after a lift")
            << qreal(60) << QList<Step>{{'p', o}, {'r', o}, {'p', o}, {'t', {}, 29999}}
            << QList<bool>{true, false, true, true} << 2;
        // 35000 ms after the first press but only 15000 after the second, so the limit must count
        // from the latest press.
        QTest::newRow("an old hold's limit spares a new hold")
            << qreal(60) << QList<Step>{{'p', o}, {'t', {}, 20000}, {'r', o}, {'p', o}, {'t', {}, 15000}}
            << QList<bool>{true, true, false, true, true} << 2;
    }
    void peekLastsWhileTheHoldDoes()
    {
        QFETCH(qreal, maxDistance);
        QFETCH(QList<Step>, steps);
        QFETCH(QList<bool>, peeking);
        QFETCH(int, selections);

        TestClock clock;
        Defaults defaults;
        defaults.setValue(QStringLiteral("settings.haptics"), true);
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        // Declared after the clock and haptics it is given, so it is destroyed before them.
        IntruPeekPress press(&clock, &haptics);
        press.setMaxDistance(maxDistance);
        for (int i = 0; i < steps.size(); ++i) {
            const auto &step = steps.at(i);
            switch (step.what) {
            case 'p': press.press(step.at); break;
            case 'm': press.move(step.at); break;
            case 'r': press.release(); break;
            default: clock.advance(step.ms);
            }
            QVERIFY2(press.peeking() == peeking.at(i), qPrintable(QStringLiteral("step %1").arg(i)));
        }
        // Compares number and kind: one selection per press, and nothing for a lift, a slide or a
        // timeout.
        QCOMPARE(driver.feedbacks, QList<Feedback>(selections, Feedback::selection));
    }

    void noFeedbackWithHapticsOff()
    {
        TestClock clock;
        Defaults defaults;
        defaults.setValue(QStringLiteral("settings.haptics"), false);
        RecordingHapticsDriver driver;
        Haptics haptics(defaults, driver);
        IntruPeekPress press(&clock, &haptics);
        // Switching haptics off silences the driver but must not stop the peek itself.
        press.press({0, 0});
        QVERIFY(press.peeking());
        press.release();
        QVERIFY(driver.feedbacks.isEmpty());
    }
};

INTRU_REGISTER_TEST(IntruPeekPressTests)
#include "tst_intrupeekpress.moc"
