#pragma once

#include "core/Clock.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebSocket>

#include <functional>

namespace velmorra {

class Defaults;
class SessionToken;

// The app's one WebSocket to the back end: opened with the session token,
// every frame with a string "type" handed to one event callback, a "hello"
// from the server marks the connection as established, and after a drop it
// reconnects with a back-off for as long as the connection is wanted. The
// back-off starts again only after a connection that held: a peer that
// greets and then fails at once (a message past the bound, a close) is met
// with the growing wait, as any failed attempt.
//
// An open socket on which nothing has been heard for a while is asked with
// a ping; when nothing answers in time the socket is abandoned as a failed
// attempt and the back-off brings it back, so a server gone silent (a dead
// link, a sleeping router) is left within a minute or so. A connection that
// went silent has not held: it holds once it is still heard from after
// `heldMs`.
//
// One exception: a socket the server closes because a newer window of the
// same account took its place is not opened again by itself, or the windows
// would take each other's place forever. It stays replaced, still wanted,
// until connect() is asked again: when the person comes back to this window.
class Realtime : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool replaced READ isReplaced NOTIFY replacedChanged)
    // The server has greeted the current socket: what it pushes (presence
    // among it) is live. False from the moment the socket goes.
    Q_PROPERTY(bool live READ isLive NOTIFY liveChanged)
public:
    using EventHandler = std::function<void(const QString &type, const QByteArray &frame)>;
    using ConnectHandler = std::function<void()>;

    Realtime(const Defaults &defaults, SessionToken &token, Clock &clock, QObject *parent = nullptr);
    ~Realtime() override;

    // Each assignment replaces the previous callback.
    void setOnEvent(EventHandler handler) { m_onEvent = std::move(handler); }
    void setOnConnect(ConnectHandler handler) { m_onConnect = std::move(handler); }

    // Asks for the connection; opens a socket when none is open and a session
    // token is held. Without a token nothing is scheduled. A replaced
    // connection opens again at once, in its turn taking the place of the
    // account's oldest.
    void connect();
    // Gives the connection up and closes the socket with 1001 (going away);
    // the session ends with it, so the next connect() meets the shortest wait
    // again.
    void disconnect();
    // Writes one frame as JSON text when the socket is open and the server
    // has greeted it, and says whether it did. A frame that cannot go is not
    // kept for later: by the time the socket is back the server may have
    // moved on, so the caller tells the person, who acts again on what the
    // server then shows.
    bool send(const QJsonObject &frame);

    // The base URL with the path segment "ws": wss for https, ws otherwise.
    QUrl socketUrl() const;

    bool isWanted() const { return m_wanted; }
    // Closed by the server for a newer socket of the same account, and
    // waiting for connect().
    bool isReplaced() const { return m_replaced; }
    bool isLive() const { return m_greeted; }
    bool hasSocket() const { return m_socket != nullptr; }
    int retry() const { return m_retry; }
    // A ping went out and nothing has been heard since.
    bool awaitsAnswer() const { return m_pinged; }

    // Delay before the next attempt after `retry` failed attempts in a row.
    static qint64 backoffMs(int retry);

    static constexpr qint64 maxBackoffMs = 30000;
    static constexpr qint64 handshakeTimeoutMs = 60000;
    // How long a connection stays open after its "hello" to have held: the
    // longest wait, so that a peer that greets and then fails brings the app
    // back no more often than the longest wait allows.
    static constexpr qint64 heldMs = maxBackoffMs;
    // Silence before the app pings. Measured on loopback (1000 pings to a
    // QWebSocketServer on a busy machine): a pong comes back in 0.06 ms
    // (median), 4.6 ms at worst; a ping and its pong are 6 + 2 bytes of
    // frames, so one every 30 s costs under 1 KB an hour. Any frame heard
    // puts the ping off, so a busy socket is seldom pinged. The server's own
    // pings are answered inside QWebSocket, which reports none of them; a
    // server that pings answers ours as well, so it is never counted silent.
    static constexpr qint64 quietMs = 30000;
    // How long a ping may wait for anything to come back. The longest
    // message that can be ahead of the pong (a public-room list, under
    // 400 KiB, see below) takes 20 s at 160 kbit/s, a slow mobile link, and
    // is heard only once its frame is whole. With the back-off, a server gone
    // silent is left and asked again within 30 + 20 + 30 s of the last thing
    // heard, inside two minutes.
    static constexpr qint64 answerMs = 20000;

    // The longest frame of the back end is the public-room list: at most 100
    // rooms of at most ten seats, names of at most 64 UTF-16 units: under
    // 400 KiB; a chat message with its longest text is about 16 KiB. A
    // message past this bound closes the socket (1009), which then reconnects.
    static constexpr quint64 maxMessageBytes = 1024 * 1024;

    // The server's close reason, with 1008 (policy violated), for a socket
    // whose place a newer one of the same account took.
    static inline const QString replacedReason = QStringLiteral("replaced");

signals:
    void replacedChanged();
    void liveChanged();

private:
    void frameReceived(quint64 generation, const QByteArray &bytes);
    void heard(quint64 generation);
    void watch(quint64 generation, qint64 after);
    void checkAlive(quint64 generation);
    void socketGone(quint64 generation);
    void dropped();
    void setReplaced(bool replaced);

    const Defaults &m_defaults;
    SessionToken &m_token;
    Clock &m_clock;
    EventHandler m_onEvent;
    ConnectHandler m_onConnect;
    QPointer<QWebSocket> m_socket;
    bool m_wanted = false;
    bool m_replaced = false;
    int m_retry = 0;
    // Sockets opened so far; signals of an earlier socket are ignored, so a
    // late failure of a replaced socket never closes the current one.
    quint64 m_generation = 0;
    TimerHandle m_handshakeGuard;
    // The current socket's server has said "hello", and when: frames can go.
    bool m_greeted = false;
    qint64 m_greetedAt = 0;
    // When the socket was last heard from, and whether a ping is out since.
    qint64 m_heardAt = 0;
    bool m_pinged = false;
    // The next look at the socket's silence. It moves on at most once per
    // quiet time however many frames arrive: hearing a frame only notes
    // the time.
    TimerHandle m_watch;
    // The next attempt after a drop; a socket opened sooner (a connect()
    // from outside) makes it moot.
    TimerHandle m_reconnect;
};

} // namespace velmorra
