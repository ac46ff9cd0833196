/*
 * Passes one URL from one process to another over a named local socket, as a single line ended by
 * a newline. The receiving side calls listen() and emits received() when a line parses as a valid
 * URL with a scheme; the sending side uses the static forward(), which blocks and needs no object.
 * Both sides must use the same server name and keep to maxUrlBytes.
 */
#include "net/CallbackForwarder.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace velmorra {

CallbackForwarder::CallbackForwarder(QString serverName, QObject *parent)
    : QObject(parent), m_name(std::move(serverName))
{
}

CallbackForwarder::~CallbackForwarder() = default;

QString CallbackForwarder::defaultServerName()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/velmorra-callback");
}

bool CallbackForwarder::listen()
{
    if (m_server)
        return true;
    // A name that answers within 200 ms belongs to a live receiver. The probe must come before
    // removeServer(), which would take the name away from it.
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(200))
        return false;
    // Nobody answers: whatever is left at the name is from a process that ended.
    QLocalServer::removeServer(m_name);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        delete server;
        return false;
    }
    // Set only once listening has worked, so a failed call can be tried again.
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (auto *socket = m_server->nextPendingConnection()) {
            // One line per connection: the URL. Read when it is complete, or
            // when the sender has gone and left it in the buffer.
            auto take = [this, socket] {
                if (!socket->canReadLine()) {
                    // Without a newline, 8192 waiting bytes are still accepted, as the newline may
                    // come next; the 8193rd aborts the connection.
                    if (socket->bytesAvailable() > maxUrlBytes)
                        socket->abort();
                    return;
                }
                // The extra byte is for the newline after a URL of exactly maxUrlBytes.
                const auto line = socket->readLine(maxUrlBytes + 1).trimmed();
                socket->disconnectFromServer();
                const QUrl url(QString::fromUtf8(line), QUrl::StrictMode);
                if (url.isValid() && !url.scheme().isEmpty())
                    emit received(url);
            };
            connect(socket, &QLocalSocket::readyRead, this, take);
            connect(socket, &QLocalSocket::disconnected, this, [socket, take] {
                take();
                socket->deleteLater();
            });
        }
    });
    return true;
}

// Each of the three waits gets the full timeoutMs, so a call can block for about 6 s with the
// default of 2000.
bool CallbackForwarder::forward(const QUrl &url, const QString &serverName, int timeoutMs)
{
    const auto bytes = url.toEncoded();
    if (bytes.size() > maxUrlBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The encoded URL holds no raw newline, so this one marks its end.
    socket.write(bytes + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

} // namespace velmorra
