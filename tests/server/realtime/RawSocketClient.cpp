/*
 * Speaks the client side of WebSocket by hand over a plain TCP socket. The constructor sends the
 * upgrade request and keeps whatever follows the answer's headers in a buffer. From then on
 * reading appends to that buffer and take() cuts whole frames off its front, while frame() builds
 * bytes that send() writes unchecked.
 */
#include "RawSocketClient.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

RawSocketClient::RawSocketClient(quint16 port, const QString &token, int receiveBufferBytes, const QByteArray &early)
{
    // Options are set on a bound socket: before that Qt has none to set them on.
    m_socket.bind(QHostAddress::LocalHost);
    // Zero leaves the system's own buffer size. Set before connecting, the size holds from the
    // first byte received.
    if (receiveBufferBytes > 0)
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBufferBytes);
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    if (!m_socket.waitForConnected(3000))
        return;
    const auto key = QByteArray::number(QRandomGenerator::global()->generate64()).toBase64();
    send("GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Key: " + key + "\r\nSec-WebSocket-Version: 13\r\n"
         "Authorization: Bearer " + token.toUtf8() + "\r\n\r\n" + early);
    qsizetype end = -1;
    const bool answered = QTest::qWaitFor([&] {
        m_buffer += m_socket.readAll();
        end = m_buffer.indexOf("\r\n\r\n");
        return end >= 0;
    }, 3000);
    if (!answered)
        return;
    m_upgraded = m_buffer.startsWith("HTTP/1.1 101");
    // Only the headers and their blank line go, four bytes past `end`: the server's first frame
    // may have come in the same read.
    m_buffer.remove(0, end + 4);
}

// The length takes the shortest form: 125 bytes fit in the second byte, 126 need two more bytes
// and 65536 need eight.
QByteArray RawSocketClient::frame(quint8 opcode, QByteArrayView payload, bool final, bool masked)
{
    const char maskBit = masked ? char(0x80) : char(0);
    QByteArray out;
    out.append(char((final ? 0x80 : 0) | opcode));
    if (payload.size() < 126) {
        out.append(char(maskBit | payload.size()));
    } else if (payload.size() < 65536) {
        out.append(char(maskBit | 126));
        const auto length = qToBigEndian<quint16>(payload.size());
        out.append(reinterpret_cast<const char *>(&length), 2);
    } else {
        out.append(char(maskBit | 127));
        const auto length = qToBigEndian<quint64>(payload.size());
        out.append(reinterpret_cast<const char *>(&length), 8);
    }
    if (!masked)
        return out.append(payload.data(), payload.size());
    const quint32 mask = QRandomGenerator::global()->generate();
    const auto maskBytes = qToBigEndian(mask);
    out.append(reinterpret_cast<const char *>(&maskBytes), 4);
    const auto start = out.size();
    out.append(payload.data(), payload.size());
    for (qsizetype i = 0; i < payload.size(); ++i)
        out[start + i] = char(out[start + i] ^ reinterpret_cast<const char *>(&maskBytes)[i % 4]);
    return out;
}

void RawSocketClient::send(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

// Takes one frame off the front of the buffer, or leaves the buffer untouched when the frame is
// not all there yet.
std::optional<RawSocketClient::Frame> RawSocketClient::take()
{
    if (m_buffer.size() < 2)
        return std::nullopt;
    const bool masked = quint8(m_buffer[1]) & 0x80;
    const auto code = quint8(m_buffer[1]) & 0x7f;
    const qsizetype extended = code == 126 ? 2 : code == 127 ? 8 : 0;
    // A masked frame with code 126 has a header of 2 + 2 + 4 = 8 bytes, the mask being the last
    // four.
    const qsizetype header = 2 + extended + (masked ? 4 : 0);
    if (m_buffer.size() < header)
        return std::nullopt;
    quint64 length = code;
    if (code == 126)
        length = qFromBigEndian<quint16>(m_buffer.constData() + 2);
    else if (code == 127)
        length = qFromBigEndian<quint64>(m_buffer.constData() + 2);
    if (quint64(m_buffer.size()) < header + length)
        return std::nullopt;
    Frame frame{quint8(m_buffer[0] & 0x0f), m_buffer.mid(header, qsizetype(length)), masked};
    for (qsizetype i = 0; masked && i < frame.payload.size(); ++i)
        frame.payload[i] = char(frame.payload[i] ^ m_buffer[2 + extended + i % 4]);
    m_buffer.remove(0, header + qsizetype(length));
    return frame;
}

std::optional<RawSocketClient::Frame> RawSocketClient::next(int timeoutMs)
{
    std::optional<Frame> frame;
    const bool ended = QTest::qWaitFor([&] {
        // Reading comes before the state check, so a frame that arrived just ahead of the close is
        // still returned.
        m_buffer += m_socket.readAll();
        frame = take();
        return frame.has_value() || m_socket.state() == QAbstractSocket::UnconnectedState;
    }, timeoutMs);
    return ended ? frame : std::nullopt;
}

// The timeout starts afresh for each frame passed over, so the whole wait can be longer than
// `timeoutMs`.
std::optional<RawSocketClient::Frame> RawSocketClient::nextOf(quint8 opcode, int timeoutMs)
{
    while (const auto frame = next(timeoutMs))
        if (frame->opcode == opcode)
            return frame;
    return std::nullopt;
}

void RawSocketClient::stopReading()
{
    // One byte is the smallest limit, as zero means no limit to Qt.
    m_socket.setReadBufferSize(1);
}

bool RawSocketClient::waitForDisconnect(int timeoutMs)
{
    // The state is checked first because waitForDisconnected returns false on a socket that is
    // already closed.
    return m_socket.state() == QAbstractSocket::UnconnectedState || m_socket.waitForDisconnected(timeoutMs);
}
