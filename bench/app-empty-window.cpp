// The yardstick of bench/app-start.sh: an empty Qt Quick window of the app's
// size, started and timed the way the app is.
#include <QDateTime>
#include <QGuiApplication>
#include <QQuickView>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view,
                     [] { qInfo("first frame %lld", QDateTime::currentMSecsSinceEpoch()); },
                     Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    view.setSource(QUrl(QStringLiteral("qrc:/bench/EmptyWindow.qml")));
    view.resize(393, 852);
    view.show();
    return app.exec();
}
