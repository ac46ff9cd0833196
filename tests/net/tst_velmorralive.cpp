/*
 * Tests the object that holds at most one live activity, first through the centre that keeps its
 * state in a JSON file, then through a counting fake. start() asks the centre for an activity
 * unless one is already held, and stop() ends it and allows the next request. The file tests read
 * the JSON back from a temporary directory, so they cover what another reader of that file would
 * see. The fake covers what a file cannot show: refused requests and an end that hangs.
 */
#include "WritesRefused.h"
#include "activity/LiveActivityFile.h"
#include "core/JsonReader.h"
#include "core/TestClock.h"
#include "net/ActivityCentre.h"
#include "net/VelmorraLive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

using namespace velmorra;

namespace {

// Counts requests, can refuse them, and can hold every end until released.
class FakeActivityCentre final : public ActivityCentre {
public:
    bool activitiesEnabled() const override { return enabled; }
    bool request(const LiveActivityState &state) override
    {
        requested.append(state);
        return accept;
    }
    // Blocks before counting, so `ends` tells finished ends from started ones. With holdEnds set,
    // each call uses up one permit of `release`.
    void endAll() override
    {
        if (holdEnds)
            release.acquire();
        ++ends;
    }

    bool enabled = true;
    bool accept = true;
    bool holdEnds = false;
    QSemaphore release;
    QList<LiveActivityState> requested;
    // Atomic because stopAndWait() can return while endAll() is still blocked, so the end runs on
    // another thread than the test that reads the count.
    std::atomic<int> ends = 0;
};

} // namespace

class TestVelmorraLive : public QObject {
    Q_OBJECT

private slots:
    void theStateFileHoldsTheLabel()
    {
        QTemporaryDir dir;
        TestClock clock;
        FileActivityCentre centre(clock, dir.filePath(QStringLiteral("velmorra/live-activity.json")));
        VelmorraLive live(centre);
        live.start();
        QVERIFY(live.isHeld());
        QFile file(centre.statePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto json = QJsonDocument::fromJson(file.readAll()).object();
        // The whole object is compared, so without a window source there must be no "window" key
        // either.
        QCOMPARE(json, (QJsonObject{{"label", "Touche pour revenir"}}));
        QCOMPARE(LiveActivityState::fromJson(json).label, QStringLiteral("Touche pour revenir"));
        // Closed before stop() deletes the file, since some platforms refuse to remove a file that
        // is open.
        file.close();

        live.stop();
        QVERIFY(!live.isHeld());
        QVERIFY(!QFile::exists(centre.statePath()));
    }

    void theStateFileSaysWhereTheAppWindowIs()
    {
        QTemporaryDir dir;
        TestClock clock;
        FileActivityCentre centre(clock, dir.filePath(QStringLiteral("live-activity.json")));
        QRect geometry(40, 30, 393, 852);
        // Captures the rectangle by reference, so a later move shows up in the next request
        // without setting the source again.
        centre.setWindowSource([&geometry] { return LiveActivityWindow{0x400007, geometry}; });
        VelmorraLive live(centre);
        live.start();
        // Without this stop the second start() would find the activity held and write nothing,
        // leaving x at 40 instead of 500.
        live.stop();
        // The window as it is at the request, not as it was first.
        geometry.moveTo(500, 60);
        live.start();
        QFile file(centre.statePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto json = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(json.value("label"), QJsonValue("Touche pour revenir"));
        QCOMPARE(json.value("window").toObject(),
                 (QJsonObject{{"id", 0x400007}, {"x", 500}, {"y", 60}, {"width", 393}, {"height", 852}}));
        QCOMPARE(LiveActivityFile::read(centre.statePath()),
                 (LiveActivityFile{{"Touche pour revenir"}, LiveActivityWindow{0x400007, QRect(500, 60, 393, 852)}}));
    }

    void aRefusedWriteKeepsTheLastState()
    {
        QTemporaryDir dir;
        TestClock clock;
        FileActivityCentre centre(clock, dir.filePath(QStringLiteral("live-activity.json")));
        QVERIFY(centre.request({QStringLiteral("Touche pour revenir")}));
        bool accepted = true;
        {
            // Scoped to the block, so the guard is gone before the kept state is read back.
            const WritesRefused fullDisk;
            accepted = centre.request({QStringLiteral("Autre")});
        }
        QVERIFY(!accepted);
        QFile file(centre.statePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object(), (QJsonObject{{"label", "Touche pour revenir"}}));
        // Hidden files are listed too, so a temporary file left over from the refused write would
        // be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"live-activity.json"});
    }

    void stopEndsAnActivityLeftByAnEarlierRun()
    {
        QTemporaryDir dir;
        const auto path = dir.filePath(QStringLiteral("live-activity.json"));
        TestClock clock;
        FileActivityCentre earlier(clock, path);
        // The temporary is destroyed at the end of this statement and the file must outlive it:
        // destroying the object does not end the activity, just as when a run is cut short.
        VelmorraLive(earlier).start();
        QVERIFY(QFile::exists(path));

        FileActivityCentre centre(clock, path);
        VelmorraLive live(centre);
        // This object never started anything, so isHeld() is false; stop() must reach the centre
        // all the same.
        live.stop();
        QVERIFY(!QFile::exists(path));
    }

    void stateWithoutALabelDoesNotDecode()
    {
        QVERIFY_THROWS_EXCEPTION(DecodeError, LiveActivityState::fromJson(QJsonObject{{"text", "x"}}));
        // A label of the wrong type is refused like a missing one, not turned into text.
        QVERIFY_THROWS_EXCEPTION(DecodeError, LiveActivityState::fromJson(QJsonObject{{"label", 3}}));
    }

    void oneActivityAtATime()
    {
        FakeActivityCentre centre;
        VelmorraLive live(centre);
        live.start();
        live.start();
        QCOMPARE(centre.requested.size(), 1);
        // Swiped away by the user: still held until the next stop.
        live.start();
        QCOMPARE(centre.requested.size(), 1);
        live.stop();
        live.start();
        QCOMPARE(centre.requested.size(), 2);
    }

    void disabledOrRefusedRequestsHoldNothing()
    {
        FakeActivityCentre centre;
        VelmorraLive live(centre);
        centre.enabled = false;
        live.start();
        // When activities are disabled the centre is not even asked.
        QVERIFY(centre.requested.isEmpty());
        centre.enabled = true;
        centre.accept = false;
        live.start();
        QVERIFY(!live.isHeld());
        centre.accept = true;
        live.start();
        QVERIFY(live.isHeld());
        // One refused and one accepted request. The start() made while disabled is not among them,
        // and the refusal did not block the retry.
        QCOMPARE(centre.requested.size(), 2);
    }

    void stopAndWaitIsBounded()
    {
        FakeActivityCentre centre;
        VelmorraLive quick(centre, 5000);
        QElapsedTimer timer;
        timer.start();
        quick.stopAndWait();
        // The 5000 ms limit is an upper bound, not a delay: an end that finishes quickly lets the
        // call return at once.
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(centre.ends.load(), 1);

        // Set before the next stopAndWait(), whose end then waits on the semaphore until the test
        // releases it.
        centre.holdEnds = true;
        VelmorraLive stuck(centre, 50);
        timer.restart();
        stuck.stopAndWait();
        // The limit is 50 ms; 40 leaves room for timers that fire slightly early.
        QVERIFY(timer.elapsed() >= 40);
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(centre.ends.load(), 1);
        centre.release.release();
        // Waits for the late end to finish, because it still uses `centre`, which is destroyed
        // when the test returns.
        QTRY_COMPARE(centre.ends.load(), 2);
    }
};

int runVelmorraLiveTests(int argc, char **argv)
{
    TestVelmorraLive tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_velmorralive.moc"
