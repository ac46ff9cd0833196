#include "TestSuites.h"
#include "core/MergedReload.h"
#include "core/TestClock.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace velmorra;

namespace {

constexpr qint64 gapMs = 1000;
constexpr qint64 flightMs = 300;

// Reloads that take `flightMs` of virtual time, and when each started.
struct Reloads {
    TestClock clock;
    QList<qint64> starts;
    // How many requests had been made when each run started.
    QList<int> covered;
    int requests = 0;
    int ends = 0;
    std::unique_ptr<MergedReload> reload =
        std::make_unique<MergedReload>(clock, gapMs, [this] { return run(); });

    QCoro::Task<> run()
    {
        starts.append(clock.elapsed());
        covered.append(requests);
        co_await clock.sleep(flightMs);
        ++ends;
    }

    // One request at each time (ms, in order), then long enough for all to end.
    void requestAt(const QList<qint64> &times)
    {
        for (const qint64 t : times) {
            clock.advance(t - clock.elapsed());
            ++requests;
            reload->request();
        }
        clock.advance(20 * gapMs);
    }
};

QList<qint64> every(qint64 stepMs, qint64 untilMs)
{
    QList<qint64> out;
    for (qint64 t = 0; t < untilMs; t += stepMs)
        out.append(t);
    return out;
}

} // namespace

class TestMergedReload : public QObject {
    Q_OBJECT
private slots:
    // A run ends at its start + 300 ms; the next starts 1000 ms after that
    // end at the earliest.
    void runsStartAt_data()
    {
        QTest::addColumn<QList<qint64>>("requests");
        QTest::addColumn<QList<qint64>>("starts");
        QTest::newRow("one") << QList<qint64>{0} << QList<qint64>{0};
        QTest::newRow("a burst: one now, one after")
            << QList<qint64>(50, 0) << QList<qint64>{0, 1300};
        QTest::newRow("during the flight") << QList<qint64>{0, 299} << QList<qint64>{0, 1300};
        QTest::newRow("as the flight ends") << QList<qint64>{0, 300} << QList<qint64>{0, 1300};
        QTest::newRow("within the gap, merged") << QList<qint64>{0, 800, 900, 1299} << QList<qint64>{0, 1300};
        QTest::newRow("at the gap's end") << QList<qint64>{0, 1300} << QList<qint64>{0, 1300};
        QTest::newRow("long after: at once") << QList<qint64>{0, 5000} << QList<qint64>{0, 5000};
        QTest::newRow("during the second run") << QList<qint64>{0, 100, 1400} << QList<qint64>{0, 1300, 2600};
        QTest::newRow("a steady stream, every 100 ms for 5 s")
            << every(100, 5000) << QList<qint64>{0, 1300, 2600, 3900, 5200};
    }
    void runsStartAt()
    {
        QFETCH(QList<qint64>, requests);
        QFETCH(QList<qint64>, starts);
        Reloads r;
        r.requestAt(requests);
        QCOMPARE(r.starts, starts);
        QCOMPARE(r.ends, int(starts.size()));
    }

    // Every request is followed by a run that starts after it, within a gap
    // and a flight: none is lost, none waits longer.
    void everyRequestIsCoveredSoon()
    {
        Reloads r;
        QList<qint64> requests;
        for (qint64 t = 0; t < 20000; t += 37 + (t * 7919) % 410)
            requests.append(t);
        r.requestAt(requests);
        for (int i = 0; i < requests.size(); ++i) {
            const auto run = std::find_if(r.covered.begin(), r.covered.end(), [&](int n) { return n > i; });
            QVERIFY2(run != r.covered.end(), qPrintable(QStringLiteral("request %1 never covered").arg(i)));
            const qint64 start = r.starts.at(run - r.covered.begin());
            QVERIFY2(start - requests.at(i) <= flightMs + gapMs,
                     qPrintable(QStringLiteral("request at %1 waited until %2").arg(requests.at(i)).arg(start)));
        }
        // And the stream cost far fewer runs than requests.
        QVERIFY2(r.starts.size() * 4 < requests.size(), qPrintable(QString::number(r.starts.size())));
    }

    // Destroyed with a run on its way and one waiting, or with one waiting
    // for the gap: the run on its way ends, nothing starts after it.
    void destroyedWhileBusy_data()
    {
        QTest::addColumn<qint64>("secondRequestAt");
        QTest::newRow("in flight") << qint64(100);
        QTest::newRow("in the gap") << qint64(500);
    }
    void destroyedWhileBusy()
    {
        QFETCH(qint64, secondRequestAt);
        Reloads r;
        r.reload->request();
        r.clock.advance(secondRequestAt);
        r.reload->request();
        r.reload.reset();
        r.clock.advance(20 * gapMs);
        QCOMPARE(r.starts, QList<qint64>{0});
        QCOMPARE(r.ends, 1);
        QCOMPARE(r.clock.pending(), 0);
    }
};

static SuiteRegistration<TestMergedReload> registration;

#include "tst_mergedreload.moc"
