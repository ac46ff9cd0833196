#include "PassTime.h"

#include "realtime/SocketLiveness.h"

#include <algorithm>

bool passTime(ServerHarness &h, qint64 ms, const QList<SocketClient *> &sockets)
{
    for (qint64 left = ms; left > 0;) {
        const auto step = std::min(left, velmorra::server::SocketLiveness::QuietMs);
        h.clock().advance(step);
        left -= step;
        if (!std::all_of(sockets.cbegin(), sockets.cend(), [](SocketClient *socket) { return socket->sync(); }))
            return false;
    }
    return true;
}
