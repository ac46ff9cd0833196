#include "auth/AuthStore.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "net/Api.h"
#include "net/AvatarImageProvider.h"
#include "net/AvatarStore.h"
#include "net/Push.h"
#include "net/PushPlatform.h"
#include "net/Realtime.h"
#include "net/SessionToken.h"
#include "shell/AuthStoreGateway.h"
#include "shell/MediaIntroPlayer.h"
#include "shell/OrientationLock.h"
#include "shell/OrientationVeil.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"
#include "shell/WindowOrientation.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmorraPlugin)

using namespace velmorra;

namespace {

constexpr QSize portrait{393, 852};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Velmorra"));
    QGuiApplication::setApplicationName(QStringLiteral("Velmorra"));
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));

    EventLoopClock clock;
    Defaults defaults(Defaults::standardPath());
    const auto dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    KeychainSecureStore secrets(dataDir + QStringLiteral("/secrets"));
    SessionToken token(secrets);
    Api api(defaults);
    AuthStore auth(api, token, defaults, clock);
    DesktopPushPlatform pushPlatform(defaults);
    Push push(api, token, defaults, pushPlatform);
    Realtime realtime(defaults, token, clock);
    AvatarStore avatars(api, token, clock);
    // What signing out ends outside the account store.
    AuthStore::SessionHooks hooks;
    hooks.unregisterPush = [&push](const std::optional<QString> &sessionToken) {
        if (sessionToken)
            push.unregister(*sessionToken);
    };
    hooks.disconnectRealtime = [&realtime] { realtime.disconnect(); };
    hooks.resetAvatars = [&avatars] { avatars.reset(); };
    hooks.renameAvatar = [&avatars](const QString &from, const QString &to) { avatars.rename(from, to); };
    auth.setHooks(std::move(hooks));
    AuthStoreGateway accounts(auth);

    SilentHapticsDriver hapticsDriver;
    Haptics haptics(defaults, hapticsDriver);
    OrientationVeil veil;
    WindowOrientation window;
    OrientationLock orientation(clock, veil, &window);
    MediaIntroPlayer intro(clock, QUrl(QStringLiteral("qrc:/velmorra/media/VelmorraIntro.mp4")));
    MediaSoundPlayer sound(QUrl(QStringLiteral("qrc:/velmorra/media/VelmorraSonic.m4a")));

    ShellContext context;
    context.clock = &clock;
    context.defaults = &defaults;
    context.haptics = &haptics;
    context.accounts = &accounts;
    context.orientation = &orientation;
    context.veil = &veil;
    context.window = &window;
    context.avatars = &avatars;
    context.intro = &intro;
    context.sound = &sound;
    ShellContext::setCurrent(&context);
    registerShellQml();

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.engine()->addImageProvider(AvatarImageProvider::id, new AvatarImageProvider(avatars));
    view.setTitle(QStringLiteral("VELMORRA"));
    view.setColor(QColor(1, 7, 3));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlEngine::setObjectOwnership(&auth, QQmlEngine::CppOwnership);
    view.setInitialProperties({{QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&auth))}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/Main.qml")));
    if (view.status() == QQuickView::Error)
        return 1;
    view.resize(portrait);
    // The desktop turns the whole window where a phone would turn its screen.
    QObject::connect(&window, &WindowOrientation::landscapeChanged, &view, [&] {
        view.resize(window.isLandscape() ? portrait.transposed() : portrait);
    });
    view.show();
    QObject::connect(view.engine(), &QQmlEngine::quit, &app, &QGuiApplication::quit);

    // Once at launch: the server's copy of the account, or a sign-out when
    // the session has expired.
    auth.refresh();
    return app.exec();
}
