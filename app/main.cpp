#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmorraPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Velmorra"));
    QGuiApplication::setApplicationName(QStringLiteral("Velmorra"));

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setTitle(QStringLiteral("VELMORRA"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/Main.qml")));
    if (view.status() == QQuickView::Error)
        return 1;
    view.resize(393, 852);
    view.show();
    QObject::connect(view.engine(), &QQmlEngine::quit, &app, &QGuiApplication::quit);
    return app.exec();
}
