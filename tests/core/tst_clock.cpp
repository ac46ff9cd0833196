#include "core/TestClock.h"

#include <QTest>

using namespace velmorra;

class TestClockTests : public QObject {
    Q_OBJECT
private slots:
    void firesInTimeOrder()
    {
        TestClock clock;
        QStringList fired;
        clock.after(300, [&] { fired << "c"; });
        clock.after(100, [&] { fired << "a"; });
        clock.after(100, [&] { fired << "b"; });
        clock.advance(99);
        QVERIFY(fired.isEmpty());
        clock.advance(201);
        QCOMPARE(fired, QStringList({"a", "b", "c"}));
    }
};

QTEST_GUILESS_MAIN(TestClockTests)
#include "tst_clock.moc"
