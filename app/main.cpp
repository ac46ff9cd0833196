#include "AppGraphics.h"
#include "AppQml.h"
#include "AppServices.h"
#include "BenchScreen.h"
#include "QtFrenchTexts.h"
#include "ScreenMemory.h"
#include "core/FreedMemory.h"
#include "net/AvatarImageProvider.h"
#include "shell/RedecodedPictures.h"

#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(VelmorraPlugin)

using namespace velmorra;

int main(int argc, char *argv[])
{
    keepLargeBlocksApart();
    setUpAppGraphics();
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Velmorra"));
    QGuiApplication::setApplicationName(QStringLiteral("Velmorra"));
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    if (!installQtFrenchTexts())
        qWarning("Qt's French catalogues are missing: Qt's own texts stay English");

    // Started by the desktop to open a login callback: hand it to the running
    // app and leave.
    const auto arguments = QGuiApplication::arguments();
    if (arguments.size() == 2) {
        const QUrl url(arguments.at(1), QUrl::StrictMode);
        if (url.scheme().startsWith(QLatin1String("fb")))
            return CallbackForwarder::forward(url) ? 0 : 1;
    }

    AppServices services;
    // An activity left over by an earlier run ends at launch; at quit the app
    // waits (at most 2 s) for its own to end.
    services.live.stop();
    QObject::connect(&app, &QGuiApplication::aboutToQuit, [&services] { services.live.stopAndWait(); });
    registerAppQml(services.clock, services.haptics, services.quiz);

    constexpr QSize portrait{393, 852};
    QQuickView view;
    // The splash, a match's screen or the games universe, once gone, gives
    // back what it held.
    ScreenMemory screenMemory(view, *view.engine(), services.clock);
    services.hub.services.releaseMemory = [&screenMemory] { screenMemory.release(); };
    services.context.releaseMemory = services.hub.services.releaseMemory;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.engine()->addImageProvider(AvatarImageProvider::id,
                                    redecodingImageProvider(std::make_shared<AvatarImageProvider>(services.avatars)));
    view.setTitle(QStringLiteral("VELMORRA"));
    view.setColor(QColor(1, 7, 3));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlEngine::setObjectOwnership(&services.auth, QQmlEngine::CppOwnership);
    view.setInitialProperties({{QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&services.auth))}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/Main.qml")));
    if (view.status() == QQuickView::Error)
        return 1;
    view.resize(portrait);
    // The desktop turns the whole window where a phone would turn its screen.
    QObject::connect(&services.window, &WindowOrientation::landscapeChanged, &view, [&] {
        view.resize(services.window.isLandscape() ? portrait.transposed() : portrait);
    });
    // bench/app-start.sh times the launch up to the first frame on screen.
    if (qEnvironmentVariableIsSet("VELMORRA_BENCH_FIRST_FRAME"))
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view,
                         [] { qInfo("first frame %lld", QDateTime::currentMSecsSinceEpoch()); },
                         Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    // The Live Activity widget stands beside this window, follows it, and
    // brings it back by its X11 id; elsewhere it keeps to the top of the
    // screen.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        services.activityCentre.followWindow(&view);
    view.show();
    BenchScreen::startFromEnvironment(view);
    QObject::connect(view.engine(), &QQmlEngine::quit, &app, &QGuiApplication::quit);

    // Once at launch: the server's copy of the account, or a sign-out when
    // the session has expired.
    services.auth.refresh();
    return app.exec();
}
