#include "LiveStateWatcher.h"
#include "net/ActivityCentre.h"
#include "net/VelmorraLive.h"

#include <QFile>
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

} // namespace

// An app window, shown, that the activity centre follows while a started
// activity runs.
struct Followed {
    QTemporaryDir dir;
    FileActivityCentre centre{dir.filePath(QStringLiteral("live-activity.json"))};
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

        window.setPosition(600, 200);
        QTRY_COMPARE(seen(watcher).geometry.topLeft(), QPoint(600, 200));
        QCOMPARE(seen(watcher).geometry, window.frameGeometry());

        window.resize(852, 393);
        QTRY_COMPARE(seen(watcher).geometry.size(), QSize(852, 393));

        window.hide();
        QTRY_VERIFY(seen(watcher).minimised);
        window.show();
        QTRY_VERIFY(!seen(watcher).minimised);
        QCOMPARE(watcher.label(), VelmorraLive::label);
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
        QTRY_COMPARE(window.position(), QPoint(300, 100));
        window.setPosition(500, 100);
        QTRY_COMPARE(window.position(), QPoint(500, 100));
        QTest::qWait(50);
        QVERIFY(!QFile::exists(centre.statePath()));
    }

    // The window may go before the centre: the activity then carries no
    // window, and a centre that goes first leaves the window's signals
    // harmless.
    void eitherMayGoFirst()
    {
        QTemporaryDir dir;
        FileActivityCentre centre(dir.filePath(QStringLiteral("live-activity.json")));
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
            FileActivityCentre gone(dir.filePath(QStringLiteral("other.json")));
            gone.followWindow(&lasting);
            VelmorraLive(gone).start();
        }
        lasting.setPosition(40, 40);
        QTRY_COMPARE(lasting.position(), QPoint(40, 40));
        QTest::qWait(50);
    }
};

QTEST_MAIN(TestLiveFollow)
#include "tst_livefollow.moc"
