#pragma once

#include "base/ServerOptions.h"
#include "http/BodyBudget.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketServer>

namespace velmorra {
class Clock;
}

namespace velmorra::server {

class Router;

// The server's port: HTTP/1.1 requests for the router, and WebSockets
// opened on "/ws". It holds so many connections at once, in all and from
// each client address, WebSockets included; one more is answered 503 and
// closed at once.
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

    // The listen queue the system allows (net.core.somaxconn): during a flood
    // of connections, those not yet accepted wait in it rather than being
    // dropped and tried again a second later.
    static int systemListenBacklog();

    HttpListener(const Router &router, Clock &clock, const ServerOptions &options, QObject *parent = nullptr);
    ~HttpListener() override;

    bool listen(const QHostAddress &host, quint16 port);
    quint16 port() const { return m_tcp.serverPort(); }
    const BodyBudget &bodyBudget() const { return m_bodyBudget; }
    int connections() const { return m_connections; }

signals:
    // A socket whose handshake on "/ws" is about to be read: a receiver may
    // watch what arrives on it, reading nothing.
    void webSocketUpgrading(QTcpSocket *socket);
    // A socket upgraded on "/ws", with its frames and messages bounded; the
    // receiver takes it.
    void webSocketConnected(QWebSocket *socket);

private:
    bool admit(QTcpSocket *socket);

    const Router &m_router;
    Clock &m_clock;
    BodyBudget m_bodyBudget;
    const int m_maxConnections;
    const int m_maxConnectionsPerAddress;
    // Counted from acceptance until the TCP socket is gone, whoever holds it
    // by then; before the sockets below, which give their count back as they go.
    int m_connections = 0;
    QHash<QHostAddress, int> m_connectionsByAddress; // only addresses that hold one
    QTcpServer m_tcp;
    QWebSocketServer m_webSockets;
};

} // namespace velmorra::server
