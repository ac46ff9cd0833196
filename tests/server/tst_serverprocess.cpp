#include "ServerHarness.h"
#include "WritesRefused.h"
#include "base/Database.h"
#include "core/JsonReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {
// Built in as a path relative to this test program, so that the build folder
// can move (and a clone elsewhere reuses the compiler cache).
QString serverExecutable()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VELMORRA_SERVER_EXECUTABLE));
}

QStringList arguments(const QString &portFile, const QString &database = QStringLiteral(":memory:"))
{
    return {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"), database,
            QStringLiteral("--port-file"), portFile, QStringLiteral("--hash-iterations"), QStringLiteral("1000")};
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

    // `./dev run` ends its server with SIGTERM, and Ctrl-C sends SIGINT: the
    // server stops as it would on its own, so that those still online are
    // last seen when it stopped, not when they connected.
    void aStopSignalEndsTheServerInOrder_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void aStopSignalEndsTheServerInOrder()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        const auto portFile = dir.filePath(QStringLiteral("port"));
        const auto database = dir.filePath(QStringLiteral("server.sqlite"));
        server.start(serverExecutable(), arguments(portFile, database));
        QVERIFY(server.waitForStarted());
        QTRY_VERIFY(QFileInfo(portFile).size() > 0);
        QFile file(portFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto port = file.readAll().toUInt();

        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/auth/signup").arg(port)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(network.post(
            request, QJsonDocument(QJsonObject{{"pseudo", "Zoe"}, {"birthDate", "1995-01-01"},
                                               {"email", "zoe@example.com"}, {"password", "motdepasse1"}})
                         .toJson()));
        QTRY_VERIFY(reply->isFinished());
        const auto token = QJsonDocument::fromJson(reply->readAll()).object().value("token").toString();
        QVERIFY(!token.isEmpty());
        SocketClient zoe;
        QNetworkRequest socketRequest(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        socketRequest.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        zoe.socket.open(socketRequest);
        QVERIFY(zoe.waitForFrame(QStringLiteral("hello")));
        QVERIFY(zoe.sync());

        // The stop comes at least a millisecond after the connection was seen.
        const auto connected = QDateTime::currentDateTimeUtc();
        while (QDateTime::currentDateTimeUtc() <= connected) {
        }
        const auto stopped = QDateTime::currentDateTimeUtc();
        QVERIFY(server.processId() > 0);
        QCOMPARE(::kill(server.processId(), signal), 0);
        QVERIFY(server.waitForFinished(10000));
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 0);

        velmorra::server::Database db(database);
        QString error;
        QVERIFY2(db.open(&error), qPrintable(error));
        auto seen = db.run(QStringLiteral("SELECT at FROM last_seen"));
        QVERIFY(seen.next());
        const auto at = velmorra::parseIsoDate(seen.value(0).toString());
        QVERIFY(at);
        QVERIFY2(*at >= stopped, qPrintable(at->toString(Qt::ISODateWithMs) + " before " + stopped.toString(Qt::ISODateWithMs)));
    }
};

QObject *makeServerProcessTests()
{
    return new ServerProcessTests;
}

#include "tst_serverprocess.moc"
