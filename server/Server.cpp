/*
 * Builds the parts of the server, joins them and opens the port. Start works upward from the
 * database through the stores, the router and the realtime hub to the endpoints, and listens last,
 * so the routes are in place when the first request comes in. The parts hold references to one
 * another, which makes the order of creation and destruction matter. The accessors at the end
 * dereference what start has made and are valid only after it has succeeded.
 */
#include "Server.h"

#include "accounts/AccountStore.h"
#include "accounts/DeviceStore.h"
#include "accounts/ProgressStore.h"
#include "base/Database.h"
#include "base/ServerContext.h"
#include "chat/Messenger.h"
#include "chat/NotificationCenter.h"
#include "http/HttpListener.h"
#include "http/Router.h"
#include "http/SessionStore.h"
#include "realtime/RealtimeHub.h"
#include "referees/Referees.h"
#include "social/WeeklyReset.h"

namespace velmorra::server {

Server::Server(ServerOptions options, Clock &clock, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_clock(clock)
{
}

// Members go in reverse order: the listener and the sockets before the stores
// their handlers use.
Server::~Server()
{
    // Empty when start was not called or stopped early. The call is made here because all members
    // still exist in the destructor's body.
    if (m_realtime)
        m_realtime->presence().serverStopping();
}

bool Server::start(QString *error)
{
    m_db = std::make_unique<Database>(m_options.databasePath);
    if (!m_db->open(error))
        return false;
    // Each part takes references to parts made above it, so a line can move up only as far as the
    // last one it depends on. The try also covers the endpoint registration.
    try {
        m_accounts = std::make_unique<AccountStore>(*m_db);
        m_sessions = std::make_unique<SessionStore>(*m_db, m_clock);
        m_progress = std::make_unique<ProgressStore>(*m_db);
        m_devices = std::make_unique<DeviceStore>(*m_db);
        m_weeklyReset = std::make_unique<WeeklyReset>(*m_db, *m_progress, m_clock);
        m_router = std::make_unique<Router>(*m_sessions);
        m_realtime = std::make_unique<RealtimeHub>(*m_db, *m_sessions, m_social, m_clock);
        m_notifications = std::make_unique<NotificationCenter>(*m_db, *m_realtime, *m_devices, m_social, m_clock);
        m_messenger = std::make_unique<Messenger>(*m_db, *m_realtime, m_social, *m_accounts, *m_notifications,
                                                  m_clock);
        // The hook can be filled only now that the messenger exists. It keeps a plain pointer, so
        // it may be called only while m_messenger lives.
        m_social.conversationPartnersOf = [messenger = m_messenger.get()](qint64 userId) {
            return messenger->store.partnersOf(userId);
        };
        m_referees = std::make_unique<Referees>(*m_realtime, *m_db, *m_progress, m_social, m_clock);
        // Every friend list shows last week's points until it is read again.
        QObject::connect(m_weeklyReset.get(), &WeeklyReset::pointsCleared, m_realtime.get(),
                         [realtime = m_realtime.get()] {
                             // The hub is also the connection's context object: destroying it,
                             // which happens before m_weeklyReset goes, ends the connection, so
                             // the captured pointer is not used afterwards.
                             realtime->broadcast({{QStringLiteral("type"), QStringLiteral("social")}});
                         });
        // Handlers such as the account endpoints' capture this context by reference, so it must
        // outlive the requests; m_http is declared after it and is destroyed first.
        m_context.reset(new ServerContext{m_options, m_clock, *m_db, *m_router, *m_sessions, *m_accounts,
                                          *m_progress, *m_devices, *m_realtime, m_social,
                                          PasswordHasher(m_options.hashIterations), *m_notifications,
                                          *m_messenger, m_port, *m_referees});
        registerAuthEndpoints(*m_context);
        registerAccountEndpoints(*m_context);
        registerDeviceEndpoints(*m_context);
        registerAvatarEndpoints(*m_context);
        registerFacebookEndpoints(*m_context);
        registerSocialEndpoints(*m_context);
        registerRoomEndpoints(*m_context);
        registerMatchmakingEndpoints(*m_context);
        registerMessageEndpoints(*m_context);
        registerNotificationEndpoints(*m_context);
        registerGifEndpoints(*m_context);
    } catch (const DatabaseError &e) {
        *error = QString::fromUtf8(e.what());
        // The parts made so far stay in place until the Server is destroyed or start is called
        // again.
        return false;
    }

    // The socket's own path answers a plain request instead of leaving it hanging.
    m_router->add(QStringLiteral("GET"), QStringLiteral("ws"), Router::Access::Public, [](const ApiRequest &) {
        return ApiReply::error(426, QStringLiteral("upgradeRequired"),
                               QStringLiteral("Cette adresse ne sert que le canal en temps réel."));
    });
    m_http = std::make_unique<HttpListener>(*m_router, m_clock, m_options);
    // Connected before listening, so that no socket arrives without a receiver.
    connect(m_http.get(), &HttpListener::webSocketUpgrading, m_realtime.get(), &RealtimeHub::watch);
    connect(m_http.get(), &HttpListener::webSocketConnected, m_realtime.get(), &RealtimeHub::accept);
    if (!m_http->listen(m_options.host, m_options.port)) {
        *error = QStringLiteral("cannot listen on %1:%2").arg(m_options.host.toString()).arg(m_options.port);
        return false;
    }
    // Read back from the listener so that port() tells the one in use. After a failed first start
    // it is still 0.
    m_port = m_http->port();
    return true;
}

// Needs the listener, which start creates after everything else.
const BodyBudget &Server::bodyBudget() const
{
    return m_http->bodyBudget();
}

RealtimeHub &Server::realtime()
{
    return *m_realtime;
}

ServerContext &Server::context()
{
    return *m_context;
}

} // namespace velmorra::server
