#include "AppServices.h"

#include "auth/SessionServices.h"

#include <QDesktopServices>
#include <QStandardPaths>

using namespace velmorra;

namespace {
QString secretsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/secrets");
}
} // namespace

AppServices::AppServices() : defaults(Defaults::standardPath()), secrets(secretsDirectory())
{
    // `./dev run` points the app at the local stand-in back end.
    const auto server = qEnvironmentVariable("VELMORRA_SERVER_URL");
    if (!server.isEmpty())
        defaults.setValue(QStringLiteral("server.baseURL"), server);

    connectSessionServices(auth, push, realtime, avatars, facebook);
    // A Facebook callback opened from inside the app reaches the waiting login.
    if (const auto appId = defaults.string(FacebookLink::appIdKey); !appId.isEmpty())
        QDesktopServices::setUrlHandler(QStringLiteral("fb") + appId, &webAuth, "handleUrl");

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
    context.liveActivity = &liveActivity;
    ShellContext::setCurrent(&context);
}
