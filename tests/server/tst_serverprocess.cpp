#include "WritesRefused.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Built in as a path relative to this test program, so that the build folder
// can move (and a clone elsewhere reuses the compiler cache).
QString serverExecutable()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VELMORRA_SERVER_EXECUTABLE));
}

QStringList arguments(const QString &portFile)
{
    return {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"), QStringLiteral(":memory:"),
            QStringLiteral("--port-file"), portFile};
}
} // namespace

// The velmorra-server executable as `./dev run` starts it.
class ServerProcessTests : public QObject {
    Q_OBJECT
    QProcess server;

private slots:
    void cleanup()
    {
        server.kill();
        server.waitForFinished();
    }

    void thePortFileNamesTheBoundPort()
    {
        QTemporaryDir dir;
        const auto portFile = dir.filePath(QStringLiteral("port"));
        server.start(serverExecutable(), arguments(portFile));
        QVERIFY(server.waitForStarted());
        QTRY_VERIFY(QFileInfo(portFile).size() > 0);
        QFile file(portFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bool number = false;
        QVERIFY(file.readAll().toUInt(&number) > 0);
        QVERIFY(number);
    }

    // An empty port file would leave `./dev run` without an address while
    // the server runs on.
    void aPortFileThatCannotBeWrittenStopsTheServer()
    {
        QTemporaryDir dir;
        const auto portFile = dir.filePath(QStringLiteral("port"));
        {
            // The child inherits the limit from the moment it is started.
            const WritesRefused fullDisk;
            server.start(serverExecutable(), arguments(portFile));
            QVERIFY(server.waitForStarted());
        }
        QVERIFY(server.waitForFinished(10000));
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 1);
        QVERIFY(server.readAllStandardError().contains("cannot write"));
        QVERIFY(!QFile::exists(portFile));
    }
};

QObject *makeServerProcessTests()
{
    return new ServerProcessTests;
}

#include "tst_serverprocess.moc"
