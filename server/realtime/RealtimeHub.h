#pragma once

#include "base/SocialHooks.h"
#include "http/ApiRequest.h"
#include "realtime/FrameBudget.h"
#include "realtime/Presence.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>

#include <functional>

class QWebSocket;

namespace velmorra::server {

class Database;
class SessionStore;

// The "ws" channel: one socket per app, opened with the bearer token in its
// handshake. Frames are JSON objects with a "type" beside their payload.
class RealtimeHub : public QObject {
    Q_OBJECT
public:
    using FrameHandler = std::function<void(const Caller &caller, const QJsonObject &frame)>;

    // The app opens one socket; a person may keep a second window or device open.
    static constexpr int MaxSocketsPerAccount = 4;

    RealtimeHub(Database &db, SessionStore &sessions, const SocialHooks &social, Clock &clock,
                QObject *parent = nullptr);

    // Takes an upgraded socket (and owns it): closes it with 1008 unless its bearer token is
    // valid and its account holds fewer than MaxSocketsPerAccount sockets (1011 when the
    // database fails to say), else greets it with {"type":"hello"}. A socket that sends past
    // its FrameBudget is closed with 1008.
    void accept(QWebSocket *socket);

    void sendTo(qint64 userId, const QJsonObject &frame);
    void broadcast(const QJsonObject &frame);
    void closeSession(qint64 sessionId);

    bool isOnline(qint64 userId) const;

    // What friends see of each user; told when a user's first socket opens
    // and when the last one closes.
    Presence &presence() { return m_presence; }

    // Handlers of the frames apps send, one per "type"; other types are ignored. A handler
    // that throws DecodeError drops its frame; DatabaseError closes that socket with 1011.
    void onFrame(const QString &type, FrameHandler handler);

signals:
    // The user's last socket closed (or was closed at sign-out).
    void wentOffline(qint64 userId);

private:
    struct Connection {
        Caller caller;
        FrameBudget budget;
    };

    void received(QWebSocket *socket, const QByteArray &bytes);
    void dropped(QWebSocket *socket);
    int socketsOf(qint64 userId) const;

    SessionStore &m_sessions;
    Clock &m_clock;
    Presence m_presence;
    QHash<QWebSocket *, Connection> m_connections;
    QHash<QString, FrameHandler> m_handlers;
};

} // namespace velmorra::server
