/*
 * Drives one loopback TCP connection by hand: bytes go out unaltered, and what comes back collects
 * in m_buffer, from which answers are cut one at a time. next() polls the socket and lets take()
 * try the front of that buffer; restUntilClosed() hands over whatever is left in it. Waiting for
 * an answer or a disconnect runs the event loop, so a server on the same thread can work
 * meanwhile.
 */
#include "RawHttpClient.h"

#include "core/JsonReader.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTest>

#include <utility>

QByteArray RawHttpClient::Response::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QJsonObject RawHttpClient::Response::json() const
{
    const auto value = velmorra::parseJson(body);
    return value && value->isObject() ? value->toObject() : QJsonObject();
}

RawHttpClient::RawHttpClient(quint16 port, const QHostAddress &from)
{
    if (!from.isNull())
        m_socket.bind(from);
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    m_socket.waitForConnected(3000);
}

void RawHttpClient::send(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

std::optional<RawHttpClient::Response> RawHttpClient::take(bool head)
{
    const auto end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    const auto lines = m_buffer.left(end).split('\n');
    Response response;
    const auto statusLine = lines.first().trimmed().split(' ');
    if (statusLine.size() < 2 || !statusLine[0].startsWith("HTTP/1."))
        return std::nullopt;
    response.status = statusLine[1].toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto colon = lines[i].indexOf(':');
        if (colon > 0)
            response.headers.append({lines[i].left(colon), lines[i].mid(colon + 1).trimmed()});
    }
    const bool bodiless = head || response.status == 204 || response.status == 304;
    // Without a Content-Length the empty value converts to 0, so the answer ends at its head and
    // later bytes stay buffered.
    const qsizetype length = bodiless ? 0 : response.header("Content-Length").toLongLong();
    const auto bodyStart = end + 4;
    // Nothing has been removed yet: the next poll parses this answer again from its start, with
    // more bytes.
    if (m_buffer.size() - bodyStart < length)
        return std::nullopt;
    response.body = m_buffer.mid(bodyStart, length);
    // With `end` at 60 and a length of 10, bodyStart is 64 and 74 bytes go, which puts a pipelined
    // answer's status line in front.
    m_buffer.remove(0, bodyStart + length);
    return response;
}

std::optional<RawHttpClient::Response> RawHttpClient::next(bool head, int timeoutMs)
{
    std::optional<Response> response;
    const bool arrived = QTest::qWaitFor([&] {
        m_buffer += m_socket.readAll();
        response = take(head);
        return response.has_value();
    }, timeoutMs);
    return arrived ? response : std::nullopt;
}

bool RawHttpClient::waitForDisconnect(int timeoutMs)
{
    // A disconnect already past emits no new signal, so the spy below would wait out its timeout.
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        return true;
    QSignalSpy disconnected(&m_socket, &QTcpSocket::disconnected);
    return disconnected.wait(timeoutMs);
}

std::optional<QByteArray> RawHttpClient::restUntilClosed(int timeoutMs)
{
    if (!waitForDisconnect(timeoutMs))
        return std::nullopt;
    m_buffer += m_socket.readAll();
    return std::exchange(m_buffer, {});
}
