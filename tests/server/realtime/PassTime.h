#pragma once

#include "ServerHarness.h"

#include <QList>

class QWebSocket;

// Moves the server's clock on by `ms` as it goes for peers that are there:
// each of the sockets given that is open pings the server, as the app does
// when the server is quiet, at least once per SocketLiveness::QuietMs of the
// clock, so the server cuts none of them for silence. False if one of them
// went on the way.
bool passTime(ServerHarness &h, qint64 ms, const QList<SocketClient *> &clients);
// The same for sockets of the app's own making.
bool passTimeOnSockets(ServerHarness &h, qint64 ms, const QList<QWebSocket *> &sockets);
