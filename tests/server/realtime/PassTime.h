#pragma once

#include "ServerHarness.h"

#include <QList>

// Moves the server's clock on by `ms` as it goes for peers that are there:
// each socket given pings the server, as the app does when the server is
// quiet, at least once per SocketLiveness::QuietMs of the clock, so the
// server cuts none of them for silence. False if one of them went.
bool passTime(ServerHarness &h, qint64 ms, const QList<SocketClient *> &sockets);
