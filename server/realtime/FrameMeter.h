#pragma once

#include "realtime/FrameBudget.h"

#include <QByteArray>
#include <QObject>

class QTcpSocket;

namespace velmorra {
class Clock;
}

namespace velmorra::server {

// Spends every frame a peer sends on "ws" in its FrameBudget, whatever its
// opcode: QWebSocket takes pings, pongs, closes and continuation frames
// without telling (it answers pings itself), so the frames are counted from
// the bytes. The meter reads the frame headers in the TCP socket's buffer
// ahead of QWebSocket: its first connection to readyRead, made before the
// handshake is read, peeks at what arrived, skipping the handshake's head as
// QWebSocketServer does; a second one, made after QWebSocket's own, notes
// what QWebSocket left in the buffer for later. Reading every header first,
// it also notes when the peer was last heard and refuses unmasked frames
// before QWebSocket hands them on.
class FrameMeter : public QObject {
    Q_OBJECT
public:
    // Watches `socket` (and belongs to it) from before its handshake is read.
    FrameMeter(QTcpSocket *socket, Clock &clock);

    QTcpSocket *transport() const { return m_socket; }
    bool overspent() const { return m_overspent; }
    bool unmasked() const { return m_unmasked; }
    // When bytes last came from the peer, on the clock's elapsed time; its
    // construction counts as heard.
    qint64 heardAt() const { return m_heardAt; }

    // Once QWebSocket reads the socket, its connections made.
    void followReader();

signals:
    // The peer went past its budget; nothing more is counted.
    void budgetSpent();
    // The peer sent a frame without a mask, which only a server may send
    // (RFC 6455, 5.1); nothing more is counted.
    void unmaskedFrame();
    // QWebSocket has read what arrived: what it answered on its own (pongs)
    // waits in the socket's write buffer.
    void readerDone();

private:
    void scan();
    void afterReader();
    // Skips the head, then spends each frame whose header is complete.
    void take(const char *data, qint64 size);

    QTcpSocket *m_socket;
    Clock &m_clock;
    FrameBudget m_budget;
    bool m_inHead = true;
    bool m_overspent = false;
    bool m_unmasked = false;
    qint64 m_heardAt;
    qint64 m_scanned = 0; // bytes at the front of the socket's buffer already taken
    QByteArray m_peeked;
    QByteArray m_header; // of the frame under way, as far as it has come
    quint64 m_payloadLeft = 0;
};

} // namespace velmorra::server
