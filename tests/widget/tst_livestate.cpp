#include "LiveStateWatcher.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmorra;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestLiveState : public QObject {
    Q_OBJECT

private slots:
    void whatTheFileHolds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("label");
        QTest::newRow("a state") << QByteArray(R"({"label":"Touche pour revenir"})") << true << "Touche pour revenir";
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
        const QString path = dir.filePath("velmorra/live-activity.json");
        LiveStateWatcher watcher(path);
        QVERIFY(!watcher.shown());
        write(path, bytes);
        watcher.refresh();
        QCOMPARE(watcher.shown(), shown);
        QCOMPARE(watcher.label(), label);
    }

    void aWrittenStateShowsAndARemovedOneHides()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("velmorra/live-activity.json");
        LiveStateWatcher watcher(path);
        QSignalSpy changed(&watcher, &LiveStateWatcher::changed);
        write(path, R"({"label":"Touche pour revenir"})");
        QTRY_VERIFY(watcher.shown());
        QCOMPARE(watcher.label(), QStringLiteral("Touche pour revenir"));
        QVERIFY(QFile::remove(path));
        QTRY_VERIFY(!watcher.shown());
        QCOMPARE(changed.count(), 2);
    }

    void aStateAlreadyThereShowsAtOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("live.json");
        write(path, R"({"label":"x"})");
        LiveStateWatcher watcher(path);
        QVERIFY(watcher.shown());
    }
};

QTEST_GUILESS_MAIN(TestLiveState)
#include "tst_livestate.moc"
