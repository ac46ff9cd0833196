#pragma once

#include "base/SocialHooks.h"
#include "core/Clock.h"
#include "http/ApiRequest.h"
#include "realtime/HeldFrames.h"
#include "realtime/Presence.h"
#include "realtime/SocketLiveness.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWebSocketProtocol>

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
    // Names one socket for as long as the server runs; never given twice.
    using SocketId = quint64;
    using FrameHandler = std::function<void(const Caller &caller, const QJsonObject &frame)>;
    using SocketFrameHandler = std::function<void(const Caller &caller, SocketId socket, const QJsonObject &frame)>;

    // The app opens one socket; a person may keep a second window or device open.
    static constexpr int MaxSocketsPerAccount = 4;
    // What may wait in a socket's write buffer once the system's buffers for
    // it are full. The most the server's tests and benches leave waiting for
    // one socket in the app's flows is 28 KiB (a card match caught up); the
    // longest frame there can be, 100 public rooms full of seats with the
    // longest pseudos, is about 310 KB: this holds several of those.
    static constexpr qint64 MaxBytesToWrite = 2 * 1024 * 1024;
    // What may be held for what waits across all sockets, those closing
    // included, a frame partly taken counting whole (HeldFrames). Each write is
    // handed to the system at once, so only what peers leave unread waits: in
    // the server's tests of the app's flows that is a few bytes at most across
    // all sockets. Past this, sixteen sockets at their own bound, sockets that
    // do not read are cut: a hundred sockets filled to their bound took the
    // server from 30 to 277 MB, which it kept, and held another person's
    // answers for seconds.
    static constexpr qint64 MaxTotalBytesToWrite = 32 * 1024 * 1024;
    // A socket that holds a backlog and has had none of it taken for this
    // long does not read. Ten watchers reading as fast as they could while
    // the public list (100 KB) changed 40 times a second waited at most 1.7 s
    // between two reads, on a server so busy that GET me took a second or
    // two. Lists held for room in the sum wait for such sockets to be cut:
    // of 1,000 sockets watching at once, nine tenths never reading (receive
    // buffers of 4 KiB), the last reader had its list after 0.96 s.
    static constexpr qint64 StallMs = 5000;
    // What stream copies are written in one turn of the event loop before
    // other work gets its turn. A thousand sockets of viewers with blocks of
    // their own watching a list of 100 KB at once, while 25 accounts changed
    // it, held another person's GET me up to 1.7 s when every copy was
    // written at once; in turns of 1 MiB 0.35-0.42 s, but a reader's first
    // list once came after 3.1 s; of 4 MiB 0.38-0.50 s and the first lists
    // within 0.30 s; of 16 MiB 0.66 s.
    static constexpr qint64 CopyBytesPerTurn = 4 * 1024 * 1024;

    RealtimeHub(Database &db, SessionStore &sessions, const SocialHooks &social, Clock &clock,
                QObject *parent = nullptr);

    // A socket about to be upgraded on "ws": its frames are counted from now on.
    void watch(QTcpSocket *socket);
    // Takes an upgraded socket (and owns it): closes it with 1008 unless its bearer token is
    // valid (1011 when the database fails to say), else greets it with {"type":"hello"}. An
    // account holds MaxSocketsPerAccount sockets at most: a new one takes the place of its
    // oldest, which is closed with 1008, so that sockets of a device that vanished without a
    // word never keep its owner out. A socket that sends past its FrameBudget is closed with
    // 1008; one that leaves more than MaxBytesToWrite unread is cut. Past MaxTotalBytesToWrite
    // across all sockets, sockets closing and then those that stopped reading (StallMs) are cut
    // until the sum is under it, those stopped longest first; a socket that reads is never cut
    // for it.
    // One that sends a frame without a mask is closed with 1002, the frame unread. One that
    // answers no ping is cut (SocketLiveness).
    void accept(QWebSocket *socket);

    // A frame's text, made once for every socket it goes to (the sockets share its bytes).
    static QString textOf(const QJsonObject &frame);
    // How many frames' texts were made so far, for tests of what is made once.
    static quint64 textsMade();

    void sendTo(qint64 userId, const QJsonObject &frame);
    // To that socket alone; nothing if it is gone.
    void sendText(SocketId socket, const QString &text);
    // The whole of a stream as one socket is to get it, made into its text
    // only when that socket can take it: until then it costs what `make`
    // holds (pieces shared with the other sockets' copies), not a text per
    // socket. Copies of equal size and hash are the same text.
    struct StreamCopy {
        qsizetype bytes = 0; // of its text in UTF-8
        size_t hash = 0;
        std::function<QString()> make;
    };
    // The whole of a stream (the public rooms: "rooms") as it now is, to that
    // socket; nothing if it is gone. A copy equal to the one the socket last
    // got or waits for is not sent again. While the socket has a backlog, or
    // the sum no room for the text, the copy waits, replacing the one that
    // waited: a socket that reads slower than the stream changes gets the
    // newest text each time it has read the last, and never holds two.
    // Copies are written CopyBytesPerTurn a turn of the event loop at most,
    // as the sum has room, to a socket that took the copies it was sent
    // before those never sent one, which may not read at all.
    void sendNewest(SocketId socket, const QString &stream, const StreamCopy &copy);
    void broadcast(const QJsonObject &frame);
    void closeSession(qint64 sessionId);

    bool isOnline(qint64 userId) const;

    // The ceiling on what waits across all sockets, lowered by tests.
    void setMaxTotalBytesToWrite(qint64 bytes) { m_maxTotal = bytes; }

    // What friends see of each user; told when a user's first socket opens
    // and when the last one closes.
    Presence &presence() { return m_presence; }

    // Handlers of the frames apps send, one per "type"; other types are ignored. A handler
    // that throws DecodeError drops its frame; DatabaseError closes that socket with 1011.
    void onFrame(const QString &type, FrameHandler handler);
    // The same, for handlers that need to know the socket the frame came on.
    void onSocketFrame(const QString &type, SocketFrameHandler handler);

signals:
    // The socket is no longer served (closed, cut, replaced or signed out).
    void socketClosed(SocketId socket);
    // The user's last socket closed (or was closed at sign-out).
    void wentOffline(qint64 userId);

private:
    struct Backlog {
        qint64 bytes = 0; // bytesToWrite when last looked at
        qint64 since = 0; // when some of it was last taken, or it began
        qint64 held = 0; // the memory the write buffer keeps for those bytes
        HeldFrames frames;
    };
    // A stream's last copy for a socket: known by its size and hash once
    // handed over, so that a socket keeps no text of what it got.
    struct Newest {
        std::function<QString()> waiting; // empty once handed over
        qsizetype bytes = -1;
        size_t hash = 0;
    };
    struct Connection {
        Caller caller;
        SocketId id = 0; // in order of acceptance
        Backlog backlog;
        QHash<QString, Newest> newest; // by stream
        bool sentCopy = false; // of any stream, ever
        bool due = false; // in m_due
    };

    FrameMeter *meterOf(QWebSocket *socket);
    void received(QWebSocket *socket, const QByteArray &bytes);
    void write(QWebSocket *socket, const QString &text);
    Backlog *backlogOf(QWebSocket *socket);
    void progressed(QWebSocket *socket);
    void checkBacklog(QWebSocket *socket);
    void trimBacklogs();
    bool makeRoom(qint64 bytes);
    void recheckWhenStalled();
    void markDue(QWebSocket *socket);
    void postTurn();
    void serveDue();
    void overspent(QWebSocket *socket);
    void closeServed(QWebSocket *socket, QWebSocketProtocol::CloseCode code, const QString &reason);
    void cut(QWebSocket *socket);
    void dropped(QWebSocket *socket);
    bool forgetClosing(QWebSocket *socket);
    QList<QWebSocket *> socketsOf(qint64 userId) const;

    SessionStore &m_sessions;
    Clock &m_clock;
    Presence m_presence;
    SocketLiveness m_liveness;
    QHash<QWebSocket *, Connection> m_connections;
    QHash<SocketId, QWebSocket *> m_sockets;
    // Sockets no longer served that the server closes, until they are gone.
    QHash<QWebSocket *, Backlog> m_closing;
    // The memory held for the backlogs of the connections and of the sockets closing.
    qint64 m_backlog = 0;
    qint64 m_maxTotal = MaxTotalBytesToWrite;
    // Sockets with no backlog and a stream's copy to write: those that took
    // a copy before first, then those never sent one, each in the order they
    // came due.
    QList<QWebSocket *> m_due;
    bool m_turnPosted = false;
    bool m_serving = false;
    qint64 m_turnSpent = 0; // bytes of copies written in this turn of the event loop
    TimerHandle m_recheck;
    quint64 m_accepted = 0;
    // Meters of sockets whose handshake is under way.
    QList<QPointer<FrameMeter>> m_upgrading;
    QHash<QString, SocketFrameHandler> m_handlers;
};

} // namespace velmorra::server
