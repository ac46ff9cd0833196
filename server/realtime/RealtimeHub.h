#pragma once

#include "base/SocialHooks.h"
#include "http/ApiRequest.h"
#include "realtime/Presence.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QTcpSocket;
class QWebSocket;

namespace velmorra::server {

class Database;
class FrameMeter;
class SessionStore;

// The "ws" channel: one socket per app, opened with the bearer token in its
// handshake. Frames are JSON objects with a "type" beside their payload.
class RealtimeHub : public QObject {
    Q_OBJECT
public:
    using FrameHandler = std::function<void(const Caller &caller, const QJsonObject &frame)>;

    // The app opens one socket; a person may keep a second window or device open.
    static constexpr int MaxSocketsPerAccount = 4;
    // What may wait in a socket's write buffer once the system's buffers for
    // it are full. The most the server's tests and benches leave waiting for
    // one socket in the app's flows is 28 KiB (a card match caught up); the
    // longest frame there can be, 100 public rooms full of seats with the
    // longest pseudos, is about 310 KB: this holds several of those.
    static constexpr qint64 MaxBytesToWrite = 2 * 1024 * 1024;

    RealtimeHub(Database &db, SessionStore &sessions, const SocialHooks &social, Clock &clock,
                QObject *parent = nullptr);

    // A socket about to be upgraded on "ws": its frames are counted from now on.
    void watch(QTcpSocket *socket);
    // Takes an upgraded socket (and owns it): closes it with 1008 unless its bearer token is
    // valid (1011 when the database fails to say), else greets it with {"type":"hello"}. An
    // account holds MaxSocketsPerAccount sockets at most: a new one takes the place of its
    // oldest, which is closed with 1008, so that sockets of a device that vanished without a
    // word never keep its owner out. A socket that sends past its FrameBudget is closed with
    // 1008; one that leaves more than MaxBytesToWrite unread is cut.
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
        quint64 order = 0; // of acceptance
    };

    FrameMeter *meterOf(QWebSocket *socket);
    void received(QWebSocket *socket, const QByteArray &bytes);
    void write(QWebSocket *socket, const QString &text);
    void checkBacklog(QWebSocket *socket);
    void overspent(QWebSocket *socket);
    void dropped(QWebSocket *socket);
    QList<QWebSocket *> socketsOf(qint64 userId) const;

    SessionStore &m_sessions;
    Clock &m_clock;
    Presence m_presence;
    QHash<QWebSocket *, Connection> m_connections;
    quint64 m_accepted = 0;
    // Meters of sockets whose handshake is under way.
    QList<QPointer<FrameMeter>> m_upgrading;
    QHash<QString, FrameHandler> m_handlers;
};

} // namespace velmorra::server
