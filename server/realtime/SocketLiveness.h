#pragma once

#include "core/Clock.h"

#include <QHash>
#include <QObject>

class QWebSocket;

namespace velmorra::server {

class FrameMeter;

// Finds the sockets whose peer is gone: a phone that changed network or went
// to sleep leaves its socket open here without a word. A socket from which
// nothing was heard for QuietMs is pinged; if still nothing is heard AnswerMs
// after the ping, it is reported silent. Anything heard counts as an answer:
// a pong, the peer's own ping, any frame. The answer time runs from the ping
// being handed to the socket, not from it being sent: a peer that reads
// nothing never takes the ping, and must be found all the same.
//
// No TCP keep-alive: with the system's figures (here 7200 s idle, then 9
// probes 75 s apart) it would find a vanished peer after two hours, and
// shortening them takes options per platform, while the pings find it within
// QuietMs + AnswerMs, whatever the kernel still believes.
class SocketLiveness : public QObject {
    Q_OBJECT
public:
    // The app sends nothing while its person reads a screen, so a socket in
    // normal use is quiet for minutes; each quiet spell costs a ping of
    // 2 bytes and a pong of 6. The app pings the server when the server is
    // quiet, and each side hears the other's pings, so two idle sides ping
    // each other at most once per the shorter of their quiet times.
    static constexpr qint64 QuietMs = 30 * 1000;
    // A reader's pong comes after what waits before the ping: the most that
    // waits for one socket in the app's flows is 28 KiB, a few seconds on a
    // slow mobile link, and a lost ping or pong is sent again by TCP after
    // 1, 2, 4 and 8 s (15 s). Thirty seconds hold both; with QuietMs, a
    // silent peer is found a minute after it was last heard.
    static constexpr qint64 AnswerMs = 30 * 1000;

    explicit SocketLiveness(Clock &clock, QObject *parent = nullptr);

    // Watches an accepted socket through the meter that reads its frames
    // (which lives as long as the socket does), until forget().
    void watch(QWebSocket *socket, const FrameMeter *meter);
    void forget(QWebSocket *socket);

signals:
    // Nothing was heard from the socket for AnswerMs after its ping; it is
    // no longer watched.
    void silent(QWebSocket *socket);

private:
    struct Watched {
        const FrameMeter *meter = nullptr;
        TimerHandle check;
        // When the unanswered ping went out; -1 when none is out.
        qint64 pingedAt = -1;
    };

    void check(QWebSocket *socket);
    void checkAfter(QWebSocket *socket, Watched &watched, qint64 ms);

    Clock &m_clock;
    QHash<QWebSocket *, Watched> m_watched;
};

} // namespace velmorra::server
