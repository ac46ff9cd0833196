#pragma once

#include <QByteArray>
#include <QTcpSocket>

#include <optional>

// A client of "ws" that writes frames exactly as given and reads only when
// asked: pings, pongs and fragments of its own making, and a peer that stops
// reading, none of which QWebSocket can be made to send or be.
class RawSocketClient {
public:
    struct Frame {
        quint8 opcode = 0;
        QByteArray payload; // unmasked
        bool masked = false; // as only a client's frames may be
    };

    static constexpr quint8 Continuation = 0x0, Text = 0x1, Close = 0x8, Ping = 0x9, Pong = 0xA;

    // Opens the socket with `token` as bearer and reads the answer to the
    // handshake. A small receive buffer lets it stop reading after a few KiB;
    // `early` goes in the same write as the handshake.
    RawSocketClient(quint16 port, const QString &token, int receiveBufferBytes = 0, const QByteArray &early = {});

    bool upgraded() const { return m_upgraded; }
    quint16 localPort() const { return m_socket.localPort(); }

    // A masked frame, as a client sends it; unmasked, as only a server may.
    static QByteArray frame(quint8 opcode, QByteArrayView payload, bool final = true, bool masked = true);
    void send(const QByteArray &bytes);

    // The next frame from the server, once it has come in full.
    std::optional<Frame> next(int timeoutMs = 3000);
    // The next frame of that opcode, the others passed over.
    std::optional<Frame> nextOf(quint8 opcode, int timeoutMs = 3000);
    // Stops taking bytes from the system: once its buffers are full, what the
    // server sends waits on the server's side.
    void stopReading();
    // True once the server has closed the connection.
    bool waitForDisconnect(int timeoutMs = 3000);

private:
    std::optional<Frame> take();

    QTcpSocket m_socket;
    QByteArray m_buffer;
    bool m_upgraded = false;
};
