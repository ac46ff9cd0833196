#include "LiveStateWatcher.h"
#include "core/TestClock.h"
#include "net/ActivityCentre.h"
#include "net/VelmorraLive.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace velmorra;

namespace {

// The app's window as the widget reads it now; an empty one when it reads none.
LiveActivityWindow seen(const LiveStateWatcher &watcher)
{
    return watcher.appWindow().value_or(LiveActivityWindow{});
}

// Moves `window` to `to`, a place with another x, and waits until the display
// server has answered, when the window says it moved.
bool moveTo(QWindow &window, QPoint to)
{
    QSignalSpy moved(&window, &QWindow::xChanged);
    window.setPosition(to);
    return QTest::qWaitFor([&] { return !moved.isEmpty() && moved.last().at(0).toInt() == to.x(); });
}

} // namespace

// An app window, shown, that the activity centre follows while a started
// activity runs.
struct Followed {
    QTemporaryDir dir;
    TestClock clock;
    FileActivityCentre centre{clock, dir.filePath(QStringLiteral("live-activity.json"))};
    QWindow window;
    VelmorraLive live{centre};

    bool shown()
    {
        window.setGeometry(100, 80, 393, 600);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        centre.followWindow(&window);
        live.start();
        return true;
    }
};

// The app's side and the widget's side of the activity file together: what
// the widget reads of the app's window while the activity runs.
class TestLiveFollow : public QObject {
    Q_OBJECT

private slots:
    void theWidgetReadsWhereTheWindowIsNow()
    {
        Followed f;
        QVERIFY(f.shown());
        auto &centre = f.centre;
        auto &window = f.window;
        LiveStateWatcher watcher(centre.statePath());
        QCOMPARE(seen(watcher), (LiveActivityWindow{window.winId(), window.frameGeometry(), false}));
        // What the widget reads once the clock has let the file be rewritten.
        const auto settled = [&] {
            f.clock.advance(FileActivityCentre::windowWriteEveryMs);
            return seen(watcher);
        };

        window.setPosition(600, 200);
        QTRY_COMPARE(settled().geometry.topLeft(), QPoint(600, 200));
        QCOMPARE(seen(watcher).geometry, window.frameGeometry());

        window.resize(852, 393);
        QTRY_COMPARE(settled().geometry.size(), QSize(852, 393));

        window.hide();
        QTRY_VERIFY(settled().minimised);
        window.show();
        QTRY_VERIFY(!settled().minimised);
        QCOMPARE(watcher.label(), VelmorraLive::label);
    }

    // Each step of a drag moves the window; the file, written whole to the
    // disk each time, follows a few times a second, and ends where the
    // window stopped.
    void aDragRewritesTheFileAFewTimesASecond()
    {
        Followed f;
        QVERIFY(f.shown());
        const QString path = f.centre.statePath();
        const auto start = LiveActivityFile::read(path);
        QVERIFY(start && start->window);
        // The places the file gave, each time it gave another.
        QList<QRect> given{start->window->geometry};
        // One second of dragging, a step every 20 ms.
        for (int step = 1; step <= 50; ++step) {
            QVERIFY(moveTo(f.window, QPoint(100 + 8 * step, 80 + step)));
            // What the move set off on the event loop runs before the file is read.
            QCoreApplication::processEvents();
            f.clock.advance(20);
            const auto file = LiveActivityFile::read(path);
            QVERIFY(file && file->window);
            if (given.last() != file->window->geometry)
                given.append(file->window->geometry);
        }
        const qsizetype rewrites = given.size() - 1;
        QVERIFY2(rewrites >= 1 && rewrites <= 6, qPrintable(QStringLiteral("%1 rewrites").arg(rewrites)));

        f.clock.advance(FileActivityCentre::windowWriteEveryMs);
        const auto file = LiveActivityFile::read(path);
        QVERIFY(file && file->window);
        QCOMPARE(file->window->geometry.topLeft(), QPoint(500, 130));
        QCOMPARE(file->window->geometry, f.window.frameGeometry());
        QCOMPARE(file->state.label, VelmorraLive::label);
    }

    // A window that changes after the activity has ended brings no file back.
    void anEndedActivityStaysEnded()
    {
        Followed f;
        QVERIFY(f.shown());
        auto &centre = f.centre;
        auto &window = f.window;
        auto &live = f.live;
        window.setPosition(300, 100);
        live.stop();
        QVERIFY(moveTo(window, QPoint(500, 100)));
        f.clock.advance(FileActivityCentre::windowWriteEveryMs);
        QVERIFY(!QFile::exists(centre.statePath()));
    }

    // The window may go before the centre: the activity then carries no
    // window, and a centre that goes first leaves the window's signals
    // harmless.
    void eitherMayGoFirst()
    {
        QTemporaryDir dir;
        TestClock clock;
        FileActivityCentre centre(clock, dir.filePath(QStringLiteral("live-activity.json")));
        auto window = std::make_unique<QWindow>();
        window->create();
        centre.followWindow(window.get());
        window.reset();
        VelmorraLive live(centre);
        live.start();
        LiveStateWatcher watcher(centre.statePath());
        QVERIFY(watcher.shown());
        QVERIFY(!watcher.appWindow());

        QWindow lasting;
        lasting.create();
        {
            FileActivityCentre gone(clock, dir.filePath(QStringLiteral("other.json")));
            gone.followWindow(&lasting);
            VelmorraLive(gone).start();
        }
        QVERIFY(moveTo(lasting, QPoint(40, 40)));
        clock.advance(FileActivityCentre::windowWriteEveryMs);
    }
};

QTEST_MAIN(TestLiveFollow)
#include "tst_livefollow.moc"
