#pragma once

#include "Server.h"
#include "core/TestClock.h"

#include <QColor>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QWebSocket>

#include <memory>
#include <optional>

// A socket to the "ws" channel that keeps every frame from the first one on.
class SocketClient : public QObject {
    Q_OBJECT
public:
    SocketClient();
    QWebSocket socket;
    QList<QJsonObject> frames;

    // The first frame of that type received so far or within the wait.
    std::optional<QJsonObject> waitForFrame(const QString &type, int timeoutMs = 3000);
    bool waitForDisconnect(int timeoutMs = 3000);
    // Waits for the answer to a ping: every frame the server sent before it
    // has arrived by then, so a test can check that one did not come.
    bool sync(int timeoutMs = 3000);
    int count(const QString &type) const;
};

// A server on 127.0.0.1, port 0, with a fresh in-memory database (or the file
// given), fast password hashes and a test clock; requests go through a real
// QNetworkAccessManager.
// A plain photo of one colour, as the app sends its own.
QByteArray jpegBytes(QColor colour, int side = 480);

class ServerHarness {
public:
    struct Reply {
        int status = 0;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        QJsonObject json() const;   // empty unless the body is an object
        QByteArray header(const QByteArray &name) const;
    };
    struct Request {
        QByteArray method = "GET";
        QString path;                       // relative, percent-encoded as it goes on the wire
        std::optional<QJsonObject> json;    // sent with Content-Type application/json
        QByteArray rawBody;                 // sent when json is absent
        QString token;                      // bearer, when not empty
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    explicit ServerHarness(velmorra::server::ServerOptions options = {});

    bool started() const { return m_started; }
    velmorra::server::Server &server() { return *m_server; }
    velmorra::TestClock &clock() { return m_clock; }
    QUrl baseUrl() const;

    Reply send(const Request &request);
    Reply get(const QString &path, const QString &token = {});
    Reply post(const QString &path, const QJsonObject &body, const QString &token = {});
    Reply patch(const QString &path, const QJsonObject &body, const QString &token = {});
    Reply del(const QString &path, const QString &token = {});

    // Signs up and returns the token, or an empty string when refused.
    QString signUp(const QString &pseudo, const QString &email, const QString &password = QStringLiteral("motdepasse"));

    // A socket to "ws" with the given bearer token (none when empty), opened.
    std::unique_ptr<SocketClient> openSocket(const QString &token);

private:
    velmorra::TestClock m_clock;
    std::unique_ptr<velmorra::server::Server> m_server;
    QNetworkAccessManager m_network;
    bool m_started = false;
};
