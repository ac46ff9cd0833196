/*
 * Runs a real server inside the test process and talks to it over HTTP and WebSocket on the
 * loopback address. The shorthand requests and signUp() go through send(), which blocks on a local
 * event loop until the reply ends or five seconds pass. The token from signUp() authorises later
 * requests and openSocket(), whose client gathers frames while events are processed. Its waits
 * therefore run events too, and frames stay listed until a test clears them.
 */
#include "ServerHarness.h"

#include "core/JsonReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTimer>

using namespace velmorra;
using namespace velmorra::server;

QJsonObject ServerHarness::Reply::json() const
{
    const auto value = parseJson(body);
    return value && value->isObject() ? value->toObject() : QJsonObject();
}

QByteArray ServerHarness::Reply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

ServerHarness::ServerHarness(ServerOptions options)
{
    // Set before the server is built on it, so each harness starts at the same noon UTC.
    m_clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC));
    options.hashIterations = 1000;
    m_server = std::make_unique<Server>(options, m_clock);
    QString error;
    m_started = m_server->start(&error);
    if (!m_started)
        qWarning() << "server did not start:" << error;
}

QUrl ServerHarness::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server->port()));
}

ServerHarness::Reply ServerHarness::send(const Request &request)
{
    // The base ends in a slash, so paths start without one, as "me/avatar" does. Strict parsing
    // keeps escapes such as Zo%C3%A9 as written.
    QNetworkRequest r(QUrl(baseUrl().toString() + request.path, QUrl::StrictMode));
    r.setRawHeader("Accept", "application/json");
    if (!request.token.isEmpty())
        r.setRawHeader("Authorization", "Bearer " + request.token.toUtf8());
    QByteArray body = request.rawBody;
    if (request.json) {
        body = QJsonDocument(*request.json).toJson(QJsonDocument::Compact);
        r.setRawHeader("Content-Type", "application/json");
    }
    // Set last, so a header given by the test replaces the one set above.
    for (const auto &[key, value] : request.headers)
        r.setRawHeader(key, value);
    // A GET or DELETE without content is sent with no body at all, while an empty POST, PUT or
    // PATCH still passes one of zero bytes.
    QNetworkReply *reply = body.isEmpty() && request.method != "POST" && request.method != "PUT"
                                   && request.method != "PATCH"
                               ? m_network.sendCustomRequest(r, request.method)
                               : m_network.sendCustomRequest(r, request.method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply out;
    // 0 when no HTTP status came, as after a refused connection or five silent seconds.
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return out;
}

ServerHarness::Reply ServerHarness::get(const QString &path, const QString &token)
{
    return send({"GET", path, std::nullopt, {}, token, {}});
}

ServerHarness::Reply ServerHarness::post(const QString &path, const QJsonObject &body, const QString &token)
{
    return send({"POST", path, body, {}, token, {}});
}

ServerHarness::Reply ServerHarness::patch(const QString &path, const QJsonObject &body, const QString &token)
{
    return send({"PATCH", path, body, {}, token, {}});
}

ServerHarness::Reply ServerHarness::del(const QString &path, const QString &token)
{
    return send({"DELETE", path, std::nullopt, {}, token, {}});
}

QString ServerHarness::signUp(const QString &pseudo, const QString &email, const QString &password)
{
    const auto reply = post(QStringLiteral("auth/signup"), {{"pseudo", pseudo},
                                                            {"birthDate", "2000-05-17"},
                                                            {"email", email},
                                                            {"password", password}});
    return reply.status == 200 ? reply.json().value("token").toString() : QString();
}

SocketClient::SocketClient()
{
    // Connected before the socket can be opened, so the first frame is not missed; text that is
    // not a JSON object is dropped.
    connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
        const auto value = parseJson(text.toUtf8());
        if (value && value->isObject())
            frames.append(value->toObject());
    });
}

std::optional<QJsonObject> SocketClient::waitForFrame(const QString &type, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The list is searched before events run, so a frame already received returns at once, even
    // with a timeout of 0. It is not removed: asking again gives the same one.
    do {
        for (const auto &frame : std::as_const(frames))
            if (frame.value("type").toString() == type)
                return frame;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (timer.elapsed() < timeoutMs);
    return std::nullopt;
}

bool SocketClient::waitForDisconnect(int timeoutMs)
{
    // A socket already closed would not signal again, and the wait would run to its end.
    if (socket.state() == QAbstractSocket::UnconnectedState)
        return true;
    QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
    return disconnected.wait(timeoutMs);
}

bool SocketClient::sync(int timeoutMs)
{
    QSignalSpy pong(&socket, &QWebSocket::pong);
    socket.ping();
    return pong.wait(timeoutMs);
}

int SocketClient::count(const QString &type) const
{
    return int(std::count_if(frames.cbegin(), frames.cend(),
                             [&](const QJsonObject &frame) { return frame.value("type").toString() == type; }));
}

std::unique_ptr<SocketClient> ServerHarness::openSocket(const QString &token)
{
    auto client = std::make_unique<SocketClient>();
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_server->port())));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // Watching starts before open(). The wait's result is not checked: a client that could not
    // connect is returned too, after the full five seconds.
    QSignalSpy connected(&client->socket, &QWebSocket::connected);
    client->socket.open(request);
    connected.wait(5000);
    return client;
}

QByteArray jpegBytes(QColor colour, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // Writes straight into bytes, which is declared first and so outlives the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 82);
    return bytes;
}
