/*
 * Keeps one pending timer per watched socket: check() compares when the socket was last heard with
 * when it was pinged, then waits out the rest of the quiet time, pings, or drops the socket and
 * emits silent.
 */
#include "realtime/SocketLiveness.h"

#include "realtime/FrameMeter.h"

#include <QWebSocket>

namespace velmorra::server {

SocketLiveness::SocketLiveness(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
}

void SocketLiveness::watch(QWebSocket *socket, const FrameMeter *meter)
{
    auto &watched = m_watched[socket];
    watched.meter = meter;
    // The quiet time counts from what was last heard, not from this call: a socket heard 10 s ago
    // is checked in 20 s.
    checkAfter(socket, watched, QuietMs - (m_clock.elapsed() - meter->heardAt()));
}

void SocketLiveness::forget(QWebSocket *socket)
{
    const auto it = m_watched.find(socket);
    if (it == m_watched.end())
        return;
    it->check.cancel();
    m_watched.erase(it);
}

void SocketLiveness::checkAfter(QWebSocket *socket, Watched &watched, qint64 ms)
{
    watched.check = m_clock.after(ms, [this, socket] { check(socket); }, this);
}

// Runs when the socket has been quiet for QuietMs as last seen, or when its
// ping's answer time is up.
void SocketLiveness::check(QWebSocket *socket)
{
    const auto it = m_watched.find(socket);
    if (it == m_watched.end())
        return;
    const auto now = m_clock.elapsed();
    const auto heard = it->meter->heardAt();
    if (it->pingedAt >= 0 && heard < it->pingedAt) {
        // Erased before the signal, so a handler that calls forget() finds no entry left.
        m_watched.erase(it);
        emit silent(socket);
        return;
    }
    it->pingedAt = -1;
    const auto quiet = now - heard;
    if (quiet < QuietMs) {
        checkAfter(socket, *it, QuietMs - quiet);
        return;
    }
    socket->ping();
    it->pingedAt = now;
    checkAfter(socket, *it, AnswerMs);
}

} // namespace velmorra::server
