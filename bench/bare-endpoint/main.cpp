// The yardstick of bench/server.sh: QHttpServer with one route answering a
// small JSON object, and nothing else, so the difference to velmorra-server
// is the work of our own code.
#include <QCoreApplication>
#include <QHostAddress>
#include <QHttpServer>
#include <QJsonObject>
#include <QSaveFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: bare-endpoint <port file>");
        return 2;
    }
    QHttpServer server;
    server.route(QStringLiteral("/me"), []() -> QJsonObject {
        return QJsonObject{{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("pseudo"), QStringLiteral("Zoé")}};
    });
    const auto port = server.listen(QHostAddress::LocalHost, 0);
    QSaveFile portFile(QString::fromLocal8Bit(argv[1]));
    if (port == 0 || !portFile.open(QIODevice::WriteOnly) || portFile.write(QByteArray::number(port)) < 0
        || !portFile.commit()) {
        qCritical("bare-endpoint: cannot listen or write the port file");
        return 1;
    }
    return app.exec();
}
