/*
 * Moves the harness clock in short steps and has the open sockets ping the server after each one.
 */
#include "PassTime.h"

#include "realtime/SocketLiveness.h"

#include <QSignalSpy>
#include <QWebSocket>

#include <algorithm>

namespace {

bool heard(QWebSocket *socket)
{
    // A closed socket counts as heard, so it does not fail the run.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return true;
    QSignalSpy pong(socket, &QWebSocket::pong);
    socket->ping();
    return pong.wait();
}

} // namespace

bool passTimeOnSockets(ServerHarness &h, qint64 ms, const QList<QWebSocket *> &sockets)
{
    for (qint64 left = ms; left > 0;) {
        // A span of 2.5 times QuietMs takes three steps: two whole ones, then the half left over.
        const auto step = std::min(left, velmorra::server::SocketLiveness::QuietMs);
        h.clock().advance(step);
        left -= step;
        if (!std::all_of(sockets.cbegin(), sockets.cend(), heard))
            return false;
    }
    return true;
}

bool passTime(ServerHarness &h, qint64 ms, const QList<SocketClient *> &clients)
{
    QList<QWebSocket *> sockets;
    for (auto *client : clients)
        sockets << &client->socket;
    return passTimeOnSockets(h, ms, sockets);
}
