#pragma once

#include "base/ServerOptions.h"
#include "http/AddressCounts.h"
#include "http/BodyBudget.h"
#include "http/ConnectionBudget.h"
#include "http/QuietConnections.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketServer>

namespace velmorra {
class Clock;
}

namespace velmorra::server {

class HttpConnection;
class Router;

// The server's port: HTTP/1.1 requests for the router, and WebSockets
// opened on "/ws". It holds so many connections at once, in all and from
// each client address, WebSockets included; one more is answered 503 and
// closed at once. When all are taken, a newcomer takes the place of the
// connection quiet the longest, from whatever address (QuietConnections): one
// that has sent no head, waits for its next request owing nothing, or whose
// body trickles. A request read whole and a WebSocket never yield, so the
// newcomer is turned away only when every place holds one. Measured under a
// descriptor limit of 1,200, with 3,000 addresses holding a connection each
// that never speaks, opened again as soon as it is closed: another person's
// GET me, sign-in, sign-up and photo were answered within 2 s 51, 51, 51 and
// 49 times in 51, against 3, 4, 2 and 3 in 110 when only an address holding
// more than the newcomer's yielded; her app's socket stayed open. With 1,200
// connections from 8 addresses each sending a sign-in's body of 200 bytes a
// byte every 5 s, opened again as soon as closed: 150, 150, 150 and 149 in
// as many, against 2, 1, 2 and 1 in about 148 when a body never yielded.
class HttpListener : public QObject {
    Q_OBJECT
public:
    // Every frame the app sends is a small JSON object: the longest, a clue or
    // a guess of a few dozen characters with its match id, stays under a KiB.
    static constexpr qint64 MaxWebSocketMessageBytes = 8 * 1024;
    // The kernel's send buffer of each connection, which it doubles (64 KiB
    // in all): it holds the app's usual largest answer whole (GET social with
    // 120 friends, 36 KB), as much as the answers this server keeps for a
    // peer that does not read (HttpConnection::UnsentAnswerBytes); larger
    // ones (GET rooms/public with 100 full rooms, 113 KB; their frame with the
    // longest pseudos, about 310 KB) flow through it in a few turns. Left to
    // itself the kernel grows it to 4 MB per connection.
    static constexpr int SendBufferBytes = 32 * 1024;
    // The kernel's receive buffer of each connection, which it doubles
    // (32 KiB in all), set from the start so that the window it offers never
    // grows: a head at its longest fits. Measured on loopback against the
    // kernel's own (128 KiB, grown as it is read): the heaviest photo the app
    // sends (158 KiB) arrives in 0.9 ms against 1.0, one at the avatar's cap
    // (2 MiB) in 11.7 ms against 2.3; 2,000 connections sending without
    // reading hold 53 MiB in the kernel's receive queues against 250 MiB.
    static constexpr int ReceiveBufferBytes = 16 * 1024;

    // The listen queue the system allows (net.core.somaxconn): during a flood
    // of connections, those not yet accepted wait in it rather than being
    // dropped and tried again a second later.
    static int systemListenBacklog();

    // What all HTTP connections may hold together (ConnectionBudget). A
    // client that reads holds at most what the kernel's send buffer does not
    // take of one answer: 49 KB of the app's usual largest (GET rooms/public
    // with 100 full rooms, 113 KB), 246 KB of the longest (310 KB), so half of
    // this, where heavy connections start to wait, holds 34 of those at once.
    // Measured: 2,000 connections from 8 addresses asking GET rooms/public back
    // to back without reading raise the server's memory from 29 to 64 MiB
    // (to 242 MiB without a ceiling, when GET me took 30 s and more) and
    // another person's GET me takes 1.7 ms (p99 22 ms) meanwhile; 4,000 from
    // 16 addresses, to 75 MiB (486 MiB without). 1,000 connections from 8
    // addresses that read GET rooms/public back to back through receive
    // buffers of 4 KiB hold it past the ceiling as they read: none is closed
    // (742 were when the sum closed those holding the most), 39 MiB. 1,600
    // connections from 8 addresses that each ask once for a copy of their
    // own (112 KB) and never read: from 29 to 62 MiB, against 218 MiB, all
    // still open 30 s later, when neither their addresses' parts held them
    // back nor their answers counted whole.
    static constexpr qint64 ConnectionBytesCeiling = 16 * 1024 * 1024;

    HttpListener(const Router &router, Clock &clock, const ServerOptions &options,
                 qint64 connectionBytesCeiling = ConnectionBytesCeiling, QObject *parent = nullptr);
    ~HttpListener() override;

    bool listen(const QHostAddress &host, quint16 port);
    quint16 port() const { return m_tcp.serverPort(); }
    const BodyBudget &bodyBudget() const { return m_bodyBudget; }
    const ConnectionBudget &connectionBudget() const { return m_connectionBudget; }
    int connections() const { return m_connections; }
    // WebSockets never yield, so they never hold every place: a quarter is
    // left to HTTP connections, where a newcomer takes a quiet one's place;
    // one more socket is answered 503. Measured under a descriptor limit of
    // 1,200, with 300 accounts holding four sockets each, each from an
    // address of its own and opened again as soon as closed: another
    // person's GET me, sign-in, sign-up and photo were answered within 2 s
    // 113 times in 113 each (6 in 105 each when sockets could take every
    // place), and her app's socket stayed open.
    int maxWebSockets() const { return m_maxConnections - (m_maxConnections + 3) / 4; }

signals:
    // A socket whose handshake on "/ws" is about to be read: a receiver may
    // watch what arrives on it, reading nothing.
    void webSocketUpgrading(QTcpSocket *socket);
    // A socket upgraded on "/ws", with its frames and messages bounded; the
    // receiver takes it.
    void webSocketConnected(QWebSocket *socket);

private:
    void takePending();
    bool admit(QTcpSocket *socket);

    const Router &m_router;
    Clock &m_clock;
    BodyBudget m_bodyBudget;
    ConnectionBudget m_connectionBudget;
    QuietConnections m_quiet;
    const int m_maxConnections;
    const int m_maxConnectionsPerAddress;
    // Counted from acceptance until the TCP socket is gone, whoever holds it
    // by then; before the sockets below, which give their count back as they go.
    int m_connections = 0;
    bool m_takingPending = false;
    // Upgraded on "/ws", until the TCP socket is gone.
    int m_webSocketConnections = 0;
    AddressCounts m_connectionsByAddress;
    QTcpServer m_tcp;
    QWebSocketServer m_webSockets;
};

} // namespace velmorra::server
