/*
 * Builds the services, joins them up and publishes them as the current contexts that the screens
 * look up. The constructor first stores the server address, the account and the token, and only
 * then calls wire(), which makes the account store and fills in the contexts. The contexts hold
 * plain pointers to members of this one object, so it must outlive the screens that use them.
 * Members are built in declaration order, and many take earlier ones as arguments, so their order
 * matters.
 */
#pragma once

// The app's process-wide services wired as app/AppServices wires them, but on
// the bench's test clock, which it runs faster than real time and shares with
// the stand-in back end in the same process, and with the session token kept
// in memory: the evening bench's app, signed in to `server`.

#include "LiveActivityBridge.h"
#include "auth/AuthStore.h"
#include "auth/SessionServices.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "friends/FriendsContext.h"
#include "friends/ShareService.h"
#include "hub/Clipboard.h"
#include "hub/HubContext.h"
#include "intru/IntruPartyContext.h"
#include "intru/IntruScreenServices.h"
#include "messages/GifLoader.h"
#include "net/ActivityCentre.h"
#include "net/Api.h"
#include "net/AvatarStore.h"
#include "net/FacebookLink.h"
#include "net/Push.h"
#include "net/PushPlatform.h"
#include "net/Realtime.h"
#include "net/SessionToken.h"
#include "net/VelmorraLive.h"
#include "net/WebAuthSession.h"
#include "profile/ProfileContext.h"
#include "quiz/QuizContext.h"
#include "shell/AuthStoreGateway.h"
#include "shell/ProcessCameraCheck.h"
#include "shell/ProcessIntroPlayer.h"
#include "shell/OrientationLock.h"
#include "shell/OrientationVeil.h"
#include "shell/ShellContext.h"
#include "shell/WindowOrientation.h"
#include "uno/UnoTableServices.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>

#include <memory>

// Must not be copied or moved: lambdas in the contexts capture `this`, and the contexts were given
// the addresses of its members.
struct EveningServices {
    // `session` is the account record the app keeps for its signed-in user,
    // `token` its session token.
    EveningServices(velmorra::TestClock &sharedClock, const QUrl &server, const QJsonObject &session,
                    const QString &sessionToken)
        : clock(sharedClock)
    {
        // All of these entries have to be in place before wire(), which builds the account store
        // on the same defaults.
        defaults.setValue(QStringLiteral("server.baseURL"), server.toString());
        defaults.setValue(QStringLiteral("auth.session.v2"), session);
        defaults.setValue(QStringLiteral("intrurush.party.names"), QJsonArray{"Ana", "Bob", "Cy", "Dani"});
        defaults.setValue(QStringLiteral("intrurush.party.settings"),
                          QJsonObject{{"mode", "classic"}, {"theme", "all"}, {"rules", QJsonArray{}},
                                      {"rounds", 2}, {"debate", 60}});
        token.save(sessionToken);
        wire();
    }

    // Owned by the caller, and must outlive this object.
    velmorra::TestClock &clock;
    velmorra::Defaults defaults;
    velmorra::MemorySecureStore secrets;
    velmorra::SessionToken token{secrets};
    velmorra::Api api{defaults};
    // Built once the token and the account are in place, as at launch.
    std::unique_ptr<velmorra::AuthStore> authStore;
    velmorra::DesktopPushPlatform pushPlatform{defaults};
    velmorra::Push push{api, token, defaults, pushPlatform};
    velmorra::Realtime realtime{defaults, token, clock};
    velmorra::AvatarStore avatars{api, token, clock};
    velmorra::SilentHapticsDriver hapticsDriver;
    velmorra::Haptics haptics{defaults, hapticsDriver};
    velmorra::BrowserWebAuthSession webAuth;
    velmorra::FacebookLink facebook{api, token, defaults, webAuth, haptics};
    velmorra::FileActivityCentre activityCentre{clock};
    velmorra::VelmorraLive live{activityCentre};
    LiveActivityBridge liveActivity{live};
    // Made in wire() from *authStore. Being declared after it, the gateway is destroyed first and
    // never outlives the store it refers to.
    std::unique_ptr<velmorra::AuthStoreGateway> accounts;
    velmorra::OrientationVeil veil;
    velmorra::WindowOrientation window;
    // Takes the same veil and window that wire() puts in the shell's context, so a turn asked for
    // here acts on the objects the shell is given.
    velmorra::OrientationLock orientation{clock, veil, &window};
    // QStringLiteral accepts only a literal, so the build must define VELMORRA_MEDIA_PROGRAM as a
    // quoted string. The sound player and the camera question in wire() use the same program.
    velmorra::ProcessIntroPlayer intro{clock, QStringLiteral(VELMORRA_MEDIA_PROGRAM),
                                       QUrl(QStringLiteral("qrc:/velmorra/media/VelmorraIntro.mp4"))};
    velmorra::ProcessSoundPlayer sound{QStringLiteral(VELMORRA_MEDIA_PROGRAM),
                                       QUrl(QStringLiteral("qrc:/velmorra/media/VelmorraSonic.m4a"))};
    velmorra::ShellContext context;
    velmorra::SystemClipboard clipboard;
    velmorra::HubContext hub;
    velmorra::UnoTableServices table;
    velmorra::IntruScreenServices intru;
    // A fixed seed, so each run starts from the same sequence. The quiz is given this generator
    // and so is the party context, which means that adding a draw in one can change what the other
    // gets.
    QRandomGenerator random{2026};
    // The lambda reaches realtime through `this` each time a frame is sent, and the result of
    // send() is passed back to the quiz.
    velmorra::QuizContext quiz{clock, haptics, velmorra::QuizContext::appDraw(), random,
                               [this](const QJsonObject &frame) { return realtime.send(frame); }};
    velmorra::ClipboardShare share;
    velmorra::FriendsContext friends;
    velmorra::ProfileContext profile;
    velmorra::GifLoader gifs;
    velmorra::IntruPartyContext party;

    // Valid once the constructor has finished; until wire() runs, the pointer is null.
    velmorra::AuthStore &auth() { return *authStore; }

private:
    void wire()
    {
        using namespace velmorra;
        // First, since the gateway, the session connections and the profile context below all need
        // the store to exist.
        authStore = std::make_unique<AuthStore>(api, token, defaults, clock);
        accounts = std::make_unique<AuthStoreGateway>(*authStore);
        // Joins the account store to the services that depend on who is signed in, before any
        // context is published.
        connectSessionServices(*authStore, push, realtime, avatars, facebook);

        context.clock = &clock;
        context.defaults = &defaults;
        context.haptics = &haptics;
        context.accounts = accounts.get();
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
        // Replaces the whole of hub.services, so a callback of the caller's own has to be set on
        // it after construction or it is lost. The table and intru contexts below copy `send` from
        // here, which is why the hub is filled in before them.
        hub.services = GamesServices::of(&realtime, &push, &avatars, &facebook);
        HubContext::setCurrent(&hub);

        table.clock = &clock;
        table.haptics = &haptics;
        table.send = hub.services.send;
        // The table knows only landscape or not, and this turns that flag into the pair of
        // orientations lock() takes. Upright, both are portrait.
        table.lock = [this](bool landscape) {
            if (landscape)
                orientation.lock(OrientationLock::landscape, OrientationLock::landscapeRight);
            else
                orientation.lock(OrientationLock::portrait, OrientationLock::portrait);
        };
        table.turn = [this](bool toLandscape, std::function<void()> whenTurned) {
            // The callback is moved on, as it was received by value and is not needed here again.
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

        profile.auth = authStore.get();
        profile.avatars = &avatars;
        profile.push = &push;
        profile.haptics = &haptics;
        profile.clock = &clock;
        profile.defaults = &defaults;
        // Answers through a callback rather than a return value, so the caller must be ready for
        // the answer to come later. The question is put with the bench's clock and the separate
        // media program.
        profile.askForCameras = [this](QObject *receiver, std::function<void(bool)> answer) {
            velmorra::askForCameras(clock, QStringLiteral(VELMORRA_MEDIA_PROGRAM), receiver, std::move(answer));
        };
        ProfileContext::setCurrent(&profile);
        GifLoader::setCurrent(&gifs);
        // The party context shares the defaults that the constructor filled with names and
        // settings, so the party setup has them from the start.
        party.defaults = &defaults;
        party.haptics = &haptics;
        party.clock = &clock;
        party.random = &random;
        IntruPartyContext::setCurrent(&party);
    }
};
