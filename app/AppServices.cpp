/*
 * Wires the app's services together once they all exist. The constructor settles the server
 * address, connects the session services and the login callback, then fills the contexts of the
 * app's areas with pointers to the members and makes them current for the screens. The contexts
 * hold addresses inside this object and several callbacks capture it, so it must stay where it was
 * built and outlive the screens that use it.
 */
#include "AppServices.h"

#include "CallbackScheme.h"
#include "auth/SessionServices.h"
#include "shell/ProcessCameraCheck.h"

#include <QCoreApplication>
#include <QStandardPaths>

using namespace velmorra;

namespace {
QString secretsDirectory()
{
    // AppDataLocation follows the organisation and application names, so both must be set before
    // the services are built.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/secrets");
}
} // namespace

QString mediaProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmorra-media");
}

// Only these two members get their arguments here; the others are built by the header, all of them
// before the body runs.
AppServices::AppServices() : defaults(Defaults::standardPath()), secrets(secretsDirectory())
{
    // `./dev run` points the app at the local stand-in back end.
    const auto server = qEnvironmentVariable("VELMORRA_SERVER_URL");
    // An unset or empty variable leaves the stored address as it was.
    if (!server.isEmpty())
        defaults.setValue(QStringLiteral("server.baseURL"), server);

    connectSessionServices(auth, push, realtime, avatars, facebook);
    // The Facebook login ends on a URL the desktop opens in a second process,
    // which hands it over to this one.
    if (callbacks.listen()) {
        QObject::connect(&callbacks, &CallbackForwarder::received, &webAuth, &BrowserWebAuthSession::handleUrl);
        // Without a stored application id there is no scheme to claim; with the id 123 it would be
        // fb123.
        if (const auto appId = defaults.string(FacebookLink::appIdKey); !appId.isEmpty())
            registerCallbackScheme(QStringLiteral("fb") + appId);
    }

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

    hub.api = &api;
    hub.token = &token;
    hub.defaults = &defaults;
    hub.clock = &clock;
    hub.clipboard = &clipboard;
    // Filled before the table and intru services, which take their send from it below.
    hub.services = GamesServices::of(&realtime, &push, &avatars, &facebook);
    hub.setReduceMotion(HubContext::reduceMotionFromEnvironment());
    HubContext::setCurrent(&hub);

    table.clock = &clock;
    table.haptics = &haptics;
    table.send = hub.services.send;
    table.lock = [this](bool landscape) {
        if (landscape)
            orientation.lock(OrientationLock::landscape, OrientationLock::landscapeRight);
        else
            orientation.lock(OrientationLock::portrait, OrientationLock::portrait);
    };
    table.turn = [this](bool toLandscape, std::function<void()> whenTurned) {
        orientation.turn(toLandscape, std::move(whenTurned));
    };
    UnoTableServices::setCurrent(&table);

    intru.clock = &clock;
    intru.haptics = &haptics;
    intru.send = hub.services.send;
    IntruScreenServices::setCurrent(&intru);

    friends.facebook = &facebook;
    friends.share = &share;
    FriendsContext::setCurrent(&friends);

    profile.auth = &auth;
    profile.avatars = &avatars;
    profile.push = &push;
    profile.haptics = &haptics;
    profile.clock = &clock;
    profile.defaults = &defaults;
    // The clock and the media program are bound here, so the profile hands over only a receiver
    // and a callback.
    profile.askForCameras = [this](QObject *receiver, std::function<void(bool)> answer) {
        askForCameras(clock, mediaProgram(), receiver, std::move(answer));
    };
    ProfileContext::setCurrent(&profile);
    GifLoader::setCurrent(&gifs);
    party.defaults = &defaults;
    party.haptics = &haptics;
    party.clock = &clock;
    party.random = QRandomGenerator::global();
    IntruPartyContext::setCurrent(&party);
}
