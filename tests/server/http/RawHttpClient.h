#pragma once

#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QTcpSocket>

#include <optional>

// A TCP client that writes HTTP bytes exactly as given and reads the answers
// one by one: pipelining, HTTP/1.0, a declared length without its body and
// other things QNetworkAccessManager does not send.
class RawHttpClient {
public:
    struct Response {
        int status = 0;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray &name) const; // case-insensitive, empty when absent
        QJsonObject json() const;                       // empty unless the body is an object
    };

    // Connects to the loopback `port`, from the loopback address `from` when
    // given (any 127.x.y.z), so that a test can be a second client address.
    explicit RawHttpClient(quint16 port, const QHostAddress &from = {});

    void send(const QByteArray &bytes);

    // The next answer, once it has arrived in full. An answer to HEAD (`head`),
    // a 204 or a 304 has no body whatever its Content-Length says.
    std::optional<Response> next(bool head = false, int timeoutMs = 3000);
    // True once the server has closed the connection.
    bool waitForDisconnect(int timeoutMs = 3000);
    // Once the server has closed the connection: every byte it sent after
    // the answers taken.
    std::optional<QByteArray> restUntilClosed(int timeoutMs = 3000);

private:
    std::optional<Response> take(bool head);

    QTcpSocket m_socket;
    QByteArray m_buffer;
};
