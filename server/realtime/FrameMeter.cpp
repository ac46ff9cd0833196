#include "realtime/FrameMeter.h"

#include "core/Clock.h"
#include "http/HttpListener.h"

#include <QTcpSocket>
#include <QtEndian>

namespace velmorra::server {

namespace {

// The length of a frame's header (RFC 6455, 5.2), once its first two bytes
// have come: the extended payload length and the mask follow them.
qsizetype headerLength(const QByteArray &header)
{
    if (header.size() < 2)
        return 2;
    const auto second = quint8(header[1]);
    const auto code = second & 0x7f;
    const qsizetype extended = code == 126 ? 2 : code == 127 ? 8 : 0;
    return 2 + extended + ((second & 0x80) ? 4 : 0);
}

quint64 payloadLength(const QByteArray &header)
{
    const auto code = quint8(header[1]) & 0x7f;
    if (code == 126)
        return qFromBigEndian<quint16>(header.constData() + 2);
    if (code == 127)
        return qFromBigEndian<quint64>(header.constData() + 2);
    return code;
}

} // namespace

FrameMeter::FrameMeter(QTcpSocket *socket, Clock &clock)
    : QObject(socket), m_socket(socket), m_clock(clock), m_heardAt(clock.elapsed())
{
    connect(m_socket, &QTcpSocket::readyRead, this, &FrameMeter::scan);
}

void FrameMeter::followReader()
{
    // QWebSocketServer has just taken the head: all that is left was taken here.
    m_scanned = m_socket->bytesAvailable();
    connect(m_socket, &QTcpSocket::readyRead, this, &FrameMeter::afterReader);
}

void FrameMeter::scan()
{
    if (m_overspent || m_unmasked)
        return;
    m_peeked.resize(m_socket->bytesAvailable());
    m_peeked.resize(qMax<qint64>(0, m_socket->peek(m_peeked.data(), m_peeked.size())));
    qint64 from = m_scanned;
    if (m_peeked.size() <= from)
        return;
    m_scanned = m_peeked.size();
    m_heardAt = m_clock.elapsed();
    if (m_inHead) {
        const auto end = m_peeked.indexOf("\r\n\r\n", qMax<qint64>(0, from - 3));
        if (end < 0)
            return;
        m_inHead = false;
        from = end + 4;
    }
    take(m_peeked.constData() + from, m_peeked.size() - from);
}

void FrameMeter::afterReader()
{
    m_scanned = m_socket->bytesAvailable();
    emit readerDone();
}

void FrameMeter::take(const char *data, qint64 size)
{
    qint64 at = 0;
    while (at < size && !m_overspent && !m_unmasked) {
        if (m_payloadLeft > 0) {
            const auto skipped = qMin(m_payloadLeft, quint64(size - at));
            at += qint64(skipped);
            m_payloadLeft -= skipped;
            continue;
        }
        const auto wanted = qMin<qint64>(headerLength(m_header) - m_header.size(), size - at);
        m_header.append(data + at, wanted);
        at += wanted;
        if (m_header.size() < headerLength(m_header))
            continue;
        if (!(quint8(m_header[1]) & 0x80)) {
            m_unmasked = true;
            emit unmaskedFrame();
            return;
        }
        m_payloadLeft = payloadLength(m_header);
        // A frame longer than QWebSocket takes is refused by it (1009) before
        // its payload is read: it costs what the longest taken would.
        const auto payload = qMin(m_payloadLeft, quint64(HttpListener::MaxWebSocketMessageBytes) + 1);
        const auto bytes = m_header.size() + qint64(payload);
        m_header.clear();
        if (!m_budget.spend(m_clock.elapsed(), bytes)) {
            m_overspent = true;
            emit budgetSpent();
        }
    }
}

} // namespace velmorra::server
