#include "http/HttpListener.h"

#include "http/HttpConnection.h"

#include <QTcpSocket>

namespace velmorra::server {

HttpListener::HttpListener(const Router &router, Clock &clock, qint64 bodyBytesInFlight, qint64 bodyBytesPerAddress,
                           QObject *parent)
    : QObject(parent), m_router(router), m_clock(clock), m_bodyBudget(bodyBytesInFlight, bodyBytesPerAddress),
      m_webSockets(QStringLiteral("velmorra-server"), QWebSocketServer::NonSecureMode)
{
    connect(&m_tcp, &QTcpServer::newConnection, this, [this] {
        while (auto *socket = m_tcp.nextPendingConnection()) {
            auto *connection = new HttpConnection(socket, m_router, m_clock, m_bodyBudget, this);
            connect(connection, &HttpConnection::upgradeRequested, this, [this](QTcpSocket *upgrading) {
                upgrading->setParent(&m_webSockets);
                emit webSocketUpgrading(upgrading);
                m_webSockets.handleConnection(upgrading);
            });
        }
    });
    connect(&m_webSockets, &QWebSocketServer::newConnection, this, [this] {
        while (auto *socket = m_webSockets.nextPendingConnection()) {
            socket->setMaxAllowedIncomingFrameSize(MaxWebSocketMessageBytes);
            socket->setMaxAllowedIncomingMessageSize(MaxWebSocketMessageBytes);
            emit webSocketConnected(socket);
        }
    });
}

// The connections hold parts of the body budget: they go before it.
HttpListener::~HttpListener()
{
    qDeleteAll(findChildren<HttpConnection *>(Qt::FindDirectChildrenOnly));
}

bool HttpListener::listen(const QHostAddress &host, quint16 port)
{
    return m_tcp.listen(host, port);
}

} // namespace velmorra::server
