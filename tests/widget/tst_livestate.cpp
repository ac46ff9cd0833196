/*
 * Checks how LiveStateWatcher turns a JSON state file into what the widget shows: whether it is
 * shown, its label and the app window. The tests write the file with writeStateFile() and then
 * read the watcher in one of three ways: right after construction, after a direct refresh(), or by
 * waiting until it notices the change by itself. Tables of good and broken contents fix what is
 * accepted.
 */
#include "LiveStateWatcher.h"
#include "StateFile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmorra;

class TestLiveState : public QObject {
    Q_OBJECT

private slots:
    void whatTheFileHolds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("label");
        QTest::newRow("a state") << QByteArray(R"({"label":"Touche pour revenir"})") << true << "Touche pour revenir";
        // An empty label is still a state and shows; a missing label, or one that is not a string,
        // does not.
        QTest::newRow("an empty label") << QByteArray(R"({"label":""})") << true << "";
        QTest::newRow("not JSON") << QByteArray("label=x") << false << "";
        QTest::newRow("no label") << QByteArray(R"({"text":"x"})") << false << "";
        QTest::newRow("a label that is no text") << QByteArray(R"({"label":3})") << false << "";
        QTest::newRow("an array") << QByteArray(R"(["x"])") << false << "";
        QTest::newRow("empty") << QByteArray() << false << "";
    }
    void whatTheFileHolds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        QFETCH(QString, label);
        QTemporaryDir dir;
        // The subfolder does not exist yet when the watcher is built, so the watcher has to start
        // out hidden and cope with that.
        const QString path = dir.filePath("velmorra/live-activity.json");
        LiveStateWatcher watcher(path);
        QVERIFY(!watcher.shown());
        writeStateFile(path, bytes);
        // Reads the file now, so this table does not depend on when a change on disk is noticed.
        watcher.refresh();
        QCOMPARE(watcher.shown(), shown);
        QCOMPARE(watcher.label(), label);
    }

    void theAppWindow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        // Id 0 stands for no window expected; the geometry and the flag are then not compared.
        QTest::addColumn<quint64>("id");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("minimised");
        // A negative x is accepted, as for a window partly past the left edge; without a
        // "minimised" key the flag is false.
        QTest::newRow("a window") << QByteArray(R"({"label":"x","window":{"id":4194311,"x":-20,"y":30,"width":393,"height":852}})")
                                  << true << quint64(4194311) << QRect(-20, 30, 393, 852) << false;
        QTest::newRow("a minimised window") << QByteArray(R"({"label":"x","window":{"id":7,"x":0,"y":30,"width":393,"height":852,"minimised":true}})")
                                            << true << quint64(7) << QRect(0, 30, 393, 852) << true;
        QTest::newRow("a window said not minimised") << QByteArray(R"({"label":"x","window":{"id":7,"x":0,"y":30,"width":393,"height":852,"minimised":false}})")
                                                     << true << quint64(7) << QRect(0, 30, 393, 852) << false;
        // A flag of the wrong type drops the whole window instead of counting as false, while the
        // state itself still shows.
        QTest::newRow("minimised as text") << QByteArray(R"({"label":"x","window":{"id":7,"x":0,"y":30,"width":393,"height":852,"minimised":"yes"}})")
                                           << true << quint64(0) << QRect() << false;
        QTest::newRow("no window") << QByteArray(R"({"label":"x"})") << true << quint64(0) << QRect() << false;
        QTest::newRow("a window without an id") << QByteArray(R"({"label":"x","window":{"x":0,"y":0,"width":393,"height":852}})")
                                                << true << quint64(0) << QRect() << false;
        QTest::newRow("an id as text") << QByteArray(R"({"label":"x","window":{"id":"7","x":0,"y":0,"width":393,"height":852}})")
                                       << true << quint64(0) << QRect() << false;
        // Whole numbers only: 0.5 is not rounded, the window is dropped.
        QTest::newRow("a fractional position") << QByteArray(R"({"label":"x","window":{"id":7,"x":0.5,"y":0,"width":393,"height":852}})")
                                               << true << quint64(0) << QRect() << false;
        QTest::newRow("no width") << QByteArray(R"({"label":"x","window":{"id":7,"x":0,"y":0,"width":0,"height":852}})")
                                  << true << quint64(0) << QRect() << false;
        QTest::newRow("a window that is no object") << QByteArray(R"({"label":"x","window":7})") << true << quint64(0) << QRect() << false;
        // The label decides first: without it nothing is shown, and the otherwise valid window is
        // not given out either.
        QTest::newRow("a window without a state") << QByteArray(R"({"window":{"id":7,"x":0,"y":0,"width":393,"height":852}})")
                                                  << false << quint64(0) << QRect() << false;
    }
    void theAppWindow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        QFETCH(quint64, id);
        QFETCH(QRect, geometry);
        QFETCH(bool, minimised);
        QTemporaryDir dir;
        const QString path = dir.filePath("live-activity.json");
        writeStateFile(path, bytes);
        // Built after the file is written, so the constructor alone has to read it; no refresh()
        // follows.
        LiveStateWatcher watcher(path);
        QCOMPARE(watcher.shown(), shown);
        const auto window = watcher.appWindow();
        QCOMPARE(window.has_value(), id != 0);
        if (window) {
            QCOMPARE(window->id, id);
            QCOMPARE(window->geometry, geometry);
            QCOMPARE(window->minimised, minimised);
        }
    }

    void aWindowThatMovesIsSeen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("live-activity.json");
        writeStateFile(path, R"({"label":"x","window":{"id":7,"x":0,"y":30,"width":393,"height":852}})");
        LiveStateWatcher watcher(path);
        // Connected after construction, so the first reading is not in the count.
        QSignalSpy changed(&watcher, &LiveStateWatcher::changed);
        // Just x differs, from 0 to 420; the label stays the same, so the signal has to come from
        // the window's geometry.
        writeStateFile(path, R"({"label":"x","window":{"id":7,"x":420,"y":30,"width":393,"height":852}})");
        watcher.refresh();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(watcher.appWindow()->geometry, QRect(420, 30, 393, 852));
    }

    void aWrittenStateShowsAndARemovedOneHides()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("velmorra/live-activity.json");
        LiveStateWatcher watcher(path);
        QSignalSpy changed(&watcher, &LiveStateWatcher::changed);
        writeStateFile(path, R"({"label":"Touche pour revenir"})");
        // There is no refresh() in this test: QTRY_VERIFY runs the event loop until the watcher
        // has noticed the file, or fails after its timeout.
        QTRY_VERIFY(watcher.shown());
        QCOMPARE(watcher.label(), QStringLiteral("Touche pour revenir"));
        QVERIFY(QFile::remove(path));
        QTRY_VERIFY(!watcher.shown());
        // One signal for showing and one for hiding; a write or removal noticed in several steps
        // must not add more.
        QCOMPARE(changed.count(), 2);
    }

    void aStateAlreadyThereShowsAtOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("live.json");
        writeStateFile(path, R"({"label":"x"})");
        LiveStateWatcher watcher(path);
        QVERIFY(watcher.shown());
    }
};

// The tests need an event loop for the waits but no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestLiveState)
#include "tst_livestate.moc"
