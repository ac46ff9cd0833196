#pragma once

#include "http/BodyBudget.h"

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
// opened on "/ws".
class HttpListener : public QObject {
    Q_OBJECT
public:
    // Every frame the app sends is a small JSON object: the longest, a clue or
    // a guess of a few dozen characters with its match id, stays under a KiB.
    static constexpr qint64 MaxWebSocketMessageBytes = 8 * 1024;

    HttpListener(const Router &router, Clock &clock, qint64 bodyBytesInFlight, qint64 bodyBytesPerAddress,
                 QObject *parent = nullptr);
    ~HttpListener() override;

    bool listen(const QHostAddress &host, quint16 port);
    quint16 port() const { return m_tcp.serverPort(); }
    const BodyBudget &bodyBudget() const { return m_bodyBudget; }

signals:
    // A socket whose handshake on "/ws" is about to be read: a receiver may
    // watch what arrives on it, reading nothing.
    void webSocketUpgrading(QTcpSocket *socket);
    // A socket upgraded on "/ws", with its frames and messages bounded; the
    // receiver takes it.
    void webSocketConnected(QWebSocket *socket);

private:
    const Router &m_router;
    Clock &m_clock;
    BodyBudget m_bodyBudget;
    QTcpServer m_tcp;
    QWebSocketServer m_webSockets;
};

} // namespace velmorra::server
