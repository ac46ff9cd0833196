#pragma once

#include "base/PasswordHasher.h"
#include "base/ServerOptions.h"
#include "base/SocialHooks.h"

namespace velmorra {
class Clock;
}

namespace velmorra::server {

class AccountStore;
class Database;
class DeviceStore;
class Messenger;
class NotificationCenter;
class ProgressStore;
class RealtimeHub;
class Referees;
class Router;
class SessionStore;

// What the endpoint files of every area share.
struct ServerContext {
    const ServerOptions &options;
    Clock &clock;
    Database &db;
    Router &router;
    SessionStore &sessions;
    AccountStore &accounts;
    ProgressStore &progress;
    DeviceStore &devices;
    RealtimeHub &realtime;
    SocialHooks &social;
    PasswordHasher hasher;
    NotificationCenter &notifications;
    Messenger &messenger;
    const quint16 &port; // the port listened on, once listening
    Referees &referees;
};

// One function per area of endpoints, each in its own file.
void registerAuthEndpoints(ServerContext &context);
void registerAccountEndpoints(ServerContext &context);
void registerDeviceEndpoints(ServerContext &context);
void registerAvatarEndpoints(ServerContext &context);
void registerFacebookEndpoints(ServerContext &context);
void registerRoomEndpoints(ServerContext &context);
void registerMatchmakingEndpoints(ServerContext &context);
void registerMessageEndpoints(ServerContext &context);
void registerNotificationEndpoints(ServerContext &context);
void registerGifEndpoints(ServerContext &context);
// The social graph, settings, people and ranking; fills the social hooks.
void registerSocialEndpoints(ServerContext &context);

} // namespace velmorra::server
