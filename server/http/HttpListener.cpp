#include "http/HttpListener.h"

#include "base/ClientAddress.h"
#include "http/HttpConnection.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>

#include <functional>

#include <sys/socket.h>

namespace velmorra::server {

namespace {

// One connection's place in the count, a child of its TCP socket: it is
// given back when the socket goes, whoever holds the socket by then. After
// "/ws" its QWebSocket does, and cuts the socket's own signals off.
class CountedSocket : public QObject {
public:
    CountedSocket(QTcpSocket *socket, std::function<void()> giveBack)
        : QObject(socket), m_giveBack(std::move(giveBack))
    {
    }
    ~CountedSocket() override { m_giveBack(); }

private:
    std::function<void()> m_giveBack;
};

} // namespace

HttpListener::HttpListener(const Router &router, Clock &clock, const ServerOptions &options,
                           qint64 connectionBytesCeiling, QObject *parent)
    : QObject(parent), m_router(router), m_clock(clock),
      m_bodyBudget(options.bodyBytesInFlight, options.bodyBytesPerAddress), m_connectionBudget(connectionBytesCeiling),
      m_maxConnections(options.connections), m_maxConnectionsPerAddress(options.connectionsPerAddress),
      m_webSockets(QStringLiteral("velmorra-server"), QWebSocketServer::NonSecureMode)
{
    // Taken on the next turn of the event loop: meanwhile the listening
    // socket accepts no more than its few pending connections, so that
    // connections turned away as fast as they come back never hold the loop
    // from reading those it keeps.
    connect(&m_tcp, &QTcpServer::newConnection, this, [this] {
        if (!std::exchange(m_takingPending, true))
            QMetaObject::invokeMethod(this, &HttpListener::takePending, Qt::QueuedConnection);
    });
    connect(&m_webSockets, &QWebSocketServer::newConnection, this, [this] {
        while (auto *socket = m_webSockets.nextPendingConnection()) {
            socket->setMaxAllowedIncomingFrameSize(MaxWebSocketMessageBytes);
            socket->setMaxAllowedIncomingMessageSize(MaxWebSocketMessageBytes);
            emit webSocketConnected(socket);
        }
    });
}

void HttpListener::takePending()
{
    m_takingPending = false;
    while (auto *socket = m_tcp.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, SendBufferBytes);
        if (!admit(socket))
            continue;
        auto *connection = new HttpConnection(socket, m_router, m_clock, m_bodyBudget, m_connectionBudget, m_quiet,
                                              this);
        connect(connection, &HttpConnection::upgradeRequested, this, [this](QTcpSocket *upgrading) {
            if (m_webSocketConnections >= maxWebSockets()) {
                upgrading->setParent(this);
                HttpConnection::turnAway(upgrading);
                return;
            }
            ++m_webSocketConnections;
            new CountedSocket(upgrading, [self = QPointer(this)] {
                if (self)
                    --self->m_webSocketConnections;
            });
            upgrading->setParent(&m_webSockets);
            emit webSocketUpgrading(upgrading);
            m_webSockets.handleConnection(upgrading);
        });
    }
}

// The connections hold parts of the budgets: they go before them.
HttpListener::~HttpListener()
{
    qDeleteAll(findChildren<HttpConnection *>(Qt::FindDirectChildrenOnly));
}

int HttpListener::systemListenBacklog()
{
    QFile file(QStringLiteral("/proc/sys/net/core/somaxconn"));
    bool read = false;
    const auto backlog = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt(&read) : 0;
    return read && backlog > 0 ? backlog : SOMAXCONN;
}

bool HttpListener::listen(const QHostAddress &host, quint16 port)
{
    m_tcp.setListenBacklogSize(systemListenBacklog());
    if (!m_tcp.listen(host, port))
        return false;
    // Set on the listening socket, the bound is each connection's from its
    // first packet: the window it offers is small from the start, and the
    // kernel never grows it.
    const int receiveBuffer = ReceiveBufferBytes;
    return ::setsockopt(int(m_tcp.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer)
           == 0;
}

// Counts the socket in, or turns it away past a bound.
bool HttpListener::admit(QTcpSocket *socket)
{
    const auto address = clientAddress(socket->peerAddress());
    const auto held = m_connectionsByAddress.held(address);
    // A connection that yields goes at once, its descriptor and its place with it.
    if (held >= m_maxConnectionsPerAddress || (m_connections >= m_maxConnections && !m_quiet.yieldOne(m_clock.elapsed()))) {
        HttpConnection::turnAway(socket);
        return false;
    }
    ++m_connections;
    m_connectionsByAddress.add(address);
    // After "/ws" the socket lives on inside its QWebSocket, which may
    // outlive this listener.
    new CountedSocket(socket, [self = QPointer(this), address] {
        if (!self)
            return;
        --self->m_connections;
        self->m_connectionsByAddress.remove(address);
    });
    return true;
}

} // namespace velmorra::server
