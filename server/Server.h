/*
 * Declares the owner of all the server's parts. The constructor only keeps the options and the
 * clock; the pointers stay empty until start fills them, so realtime, context and bodyBudget must
 * wait for it, whereas social and port can be called earlier.
 */
#pragma once

#include "base/ServerOptions.h"
#include "base/SocialHooks.h"

#include <QObject>

#include <memory>

namespace velmorra {
class Clock;
}

namespace velmorra::server {

class AccountStore;
class BodyBudget;
class Database;
class DeviceStore;
class HttpListener;
class Messenger;
class NotificationCenter;
class ProgressStore;
class RealtimeHub;
class Referees;
class Router;
class SessionStore;
class WeeklyReset;
struct ServerContext;

// The stand-in back end: the JSON API and the "ws" channel on one port.
class Server : public QObject {
    Q_OBJECT
public:
    Server(ServerOptions options, Clock &clock, QObject *parent = nullptr);
    ~Server() override;

    // Opens the database, creates what is missing and starts listening.
    bool start(QString *error);
    quint16 port() const { return m_port; }
    const BodyBudget &bodyBudget() const;

    RealtimeHub &realtime();
    SocialHooks &social() { return m_social; }
    ServerContext &context();

private:
    ServerOptions m_options;
    // Not owned: the clock must outlive the server.
    Clock &m_clock;
    // A plain member declared before the parts that are given it, so it exists before start and
    // outlives them.
    SocialHooks m_social;
    // Members are destroyed from the bottom up, so a part must stand below those it refers to.
    // Reordering these lines changes the shutdown.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<SessionStore> m_sessions;
    std::unique_ptr<AccountStore> m_accounts;
    std::unique_ptr<ProgressStore> m_progress;
    std::unique_ptr<DeviceStore> m_devices;
    std::unique_ptr<WeeklyReset> m_weeklyReset;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<RealtimeHub> m_realtime;
    std::unique_ptr<NotificationCenter> m_notifications;
    std::unique_ptr<Messenger> m_messenger;
    std::unique_ptr<Referees> m_referees;
    std::unique_ptr<ServerContext> m_context;
    std::unique_ptr<HttpListener> m_http;
    // 0 until the listener has its port.
    quint16 m_port = 0;
};

} // namespace velmorra::server
