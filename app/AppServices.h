/*
 * Holds the app's long-lived services as plain members of one struct, so that building it builds
 * them all. Members are built in the order they are declared and destroyed in reverse, so each
 * service stands below those its initialiser takes, and those outlive it. Apart from the quiz one,
 * the contexts further down start without their pointers, which the constructor's body fills in
 * once every member exists.
 */
#pragma once

#include "LiveActivityBridge.h"
#include "auth/AuthStore.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "net/ActivityCentre.h"
#include "net/Api.h"
#include "net/AvatarStore.h"
#include "net/CallbackForwarder.h"
#include "net/FacebookLink.h"
#include "net/Push.h"
#include "net/PushPlatform.h"
#include "net/Realtime.h"
#include "net/SessionToken.h"
#include "net/VelmorraLive.h"
#include "net/WebAuthSession.h"
#include "friends/FriendsContext.h"
#include "friends/ShareService.h"
#include "profile/ProfileContext.h"
#include "messages/GifLoader.h"
#include "hub/Clipboard.h"
#include "hub/HubContext.h"
#include "quiz/QuizContext.h"
#include "shell/AuthStoreGateway.h"
#include "shell/OrientationLock.h"
#include "shell/OrientationVeil.h"
#include "shell/ProcessIntroPlayer.h"
#include "shell/ShellContext.h"
#include "shell/WindowOrientation.h"
#include "uno/UnoTableServices.h"
#include "intru/IntruScreenServices.h"
#include "intru/IntruPartyContext.h"

#include <QRandomGenerator>

// The program that plays the intro and the brand sound, beside the app's own.
QString mediaProgram();

// Every process-wide service of the app, created once in dependency order and
// wired together; the QML screens reach them through the shell context.
struct AppServices {
    AppServices();

    velmorra::EventLoopClock clock;
    // This member and secrets get their arguments from the constructor's initialiser list, but
    // their place here, not there, decides when they are built.
    velmorra::Defaults defaults;
    velmorra::KeychainSecureStore secrets;
    velmorra::SessionToken token{secrets};
    velmorra::Api api{defaults};
    velmorra::AuthStore auth{api, token, defaults, clock};
    velmorra::DesktopPushPlatform pushPlatform{defaults};
    velmorra::Push push{api, token, defaults, pushPlatform};
    velmorra::Realtime realtime{defaults, token, clock};
    velmorra::AvatarStore avatars{api, token, clock};
    velmorra::SilentHapticsDriver hapticsDriver;
    velmorra::Haptics haptics{defaults, hapticsDriver};
    velmorra::BrowserWebAuthSession webAuth;
    velmorra::FacebookLink facebook{api, token, defaults, webAuth, haptics};
    velmorra::CallbackForwarder callbacks;
    velmorra::FileActivityCentre activityCentre{clock};
    velmorra::VelmorraLive live{activityCentre};
    // Wraps live for the shell context, whose liveActivity pointer is set to this member.
    LiveActivityBridge liveActivity{live};
    velmorra::AuthStoreGateway accounts{auth};
    velmorra::OrientationVeil veil;
    velmorra::WindowOrientation window;
    velmorra::OrientationLock orientation{clock, veil, &window};
    // mediaProgram() asks for the executable's folder, which Qt knows only once the application
    // object exists, so that object must come before this struct.
    velmorra::ProcessIntroPlayer intro{clock, mediaProgram(), QUrl(QStringLiteral("qrc:/velmorra/media/VelmorraIntro.mp4"))};
    velmorra::ProcessSoundPlayer sound{mediaProgram(), QUrl(QStringLiteral("qrc:/velmorra/media/VelmorraSonic.m4a"))};
    velmorra::ShellContext context;
    velmorra::SystemClipboard clipboard;
    velmorra::HubContext hub;
    velmorra::UnoTableServices table;
    velmorra::IntruScreenServices intru;
    // The callback captures this struct and reaches realtime each time a frame is sent, handing
    // back what realtime.send returns.
    velmorra::QuizContext quiz{clock, haptics, velmorra::QuizContext::appDraw(), *QRandomGenerator::global(),
                               [this](const QJsonObject &frame) { return realtime.send(frame); }};
    velmorra::ClipboardShare share;
    velmorra::FriendsContext friends;
    velmorra::ProfileContext profile;
    velmorra::GifLoader gifs;
    velmorra::IntruPartyContext party;
};
