/*
 * Drives one player's session with the server over HTTP and a web socket. Sign-up must come first,
 * since it stores the token that later requests and the socket handshake carry; hosting or joining
 * then stores the room code that the ready toggles post to. The coroutine steps share one POST
 * helper that ends the process on an unexpected answer, so they need no error paths of their own.
 * Toggles use plain callbacks instead, because there a refusal is a result to count.
 */
#include "RoomMember.h"

#include "core/JsonReader.h"
#include "games/WireBodies.h"
#include "wire/WireRoom.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorowebsocket.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace std::chrono_literals;
using namespace velmorra;

namespace {

// Without it, a request that the server never answers would leave its coroutine waiting for good.
constexpr int transferTimeoutMs = 10000;
constexpr auto socketTimeout = 10s;

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString roomPath(const QString &code, const QString &action)
{
    // Both values go into a single arg() call, so a percent sign in the encoded code is not taken
    // for a place marker: "a/b" with "join" gives "rooms/a%2Fb/join".
    return QStringLiteral("rooms/%1/%2").arg(QString::fromLatin1(QUrl::toPercentEncoding(code)), action);
}

} // namespace

void fail(const QString &why)
{
    std::fprintf(stderr, "room-fanout: %s\n", qUtf8Printable(why));
    // Skips destructors and exit handlers, so nothing waiting on a reply is resumed on the way
    // out.
    std::_Exit(1);
}

RoomMember::RoomMember(QNetworkAccessManager &http, const QUrl &server, QObject *parent)
    : QObject(parent), m_http(http), m_server(server)
{
    // Connected before the socket can open, so that even the first frame is seen.
    connect(&m_socket, &QWebSocket::textMessageReceived, this, &RoomMember::frameReceived);
}

QNetworkRequest RoomMember::request(const QString &path) const
{
    // A relative path replaces whatever follows the base's last slash: "rooms" on "/api/" gives
    // "/api/rooms", but on "/api" only "/rooms". The server URL must therefore end in a slash.
    QNetworkRequest request(m_server.resolved(QUrl(path)));
    request.setTransferTimeout(transferTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Empty until sign-up has been answered, so the sign-up request itself goes out without the
    // header.
    if (!m_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_token);
    return request;
}

QCoro::Task<QJsonValue> RoomMember::post(QString path, QJsonObject body)
{
    // The coroutine may be resumed from the reply's own signal, so the reply is deleted later from
    // the event loop, not while it is still emitting.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(m_http.post(request(path), compact(body)),
                                                                    [](QNetworkReply *r) { r->deleteLater(); });
    co_await qCoro(reply.get()).waitForFinished();
    const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto bytes = reply->readAll();
    const auto value = parseJson(bytes);
    // A request that got no HTTP answer has status 0 and fails here too. As fail() does not
    // return, the value below is present.
    if (status != 200 || !value)
        fail(QStringLiteral("POST %1 answered %2 %3 %4")
                 .arg(path)
                 .arg(status)
                 .arg(reply->errorString(), QString::fromUtf8(bytes)));
    co_return *value;
}

QCoro::Task<> RoomMember::signUp(QString pseudo)
{
    const QJsonObject body{{QStringLiteral("pseudo"), pseudo},
                           {QStringLiteral("birthDate"), QStringLiteral("1990-01-01")},
                           {QStringLiteral("email"), pseudo + QStringLiteral("@example.org")},
                           {QStringLiteral("password"), QStringLiteral("motdepasse")}};
    const auto reply = co_await post(QStringLiteral("auth/signup"), body);
    m_token = reply.toObject().value(QStringLiteral("token")).toString().toUtf8();
    // A missing or non-string token also reads as empty.
    if (m_token.isEmpty())
        fail(QStringLiteral("sign-up of %1 gave no token").arg(pseudo));
}

// As the app's realtime channel opens it: "ws" beside the API, the token in
// the handshake, ready once the server says hello.
QCoro::Task<> RoomMember::openSocket()
{
    auto url = m_server.resolved(QUrl(QStringLiteral("ws")));
    url.setScheme(QStringLiteral("ws"));
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + m_token);
    if (!co_await qCoro(&m_socket).open(request, socketTimeout))
        fail(QStringLiteral("socket not opened: %1").arg(m_socket.errorString()));
    // The greeting may arrive before this wait begins, and a signal already emitted would not be
    // seen again; the flag covers that case. The wait has its own 10 s, apart from the opening's.
    if (!m_greeted && !co_await qCoro(this, &RoomMember::greeted, socketTimeout))
        fail(QStringLiteral("socket not greeted (closed %1: %2)")
                 .arg(m_socket.closeCode())
                 .arg(m_socket.closeReason()));
}

QCoro::Task<QString> RoomMember::createRoom(GameMode game, int players)
{
    const auto reply =
        co_await post(QStringLiteral("rooms"), Wire::createRoomBody(game, false, players, game.defaultSettings()));
    QString code;
    try {
        code = Wire::RoomResponse::fromJson(reply).room.code;
    } catch (const DecodeError &e) {
        fail(QStringLiteral("unreadable room: %1").arg(QString::fromUtf8(e.what())));
    }
    m_room = code;
    // A local, not the member: QCoro 0.8 moves from an lvalue given to co_return.
    co_return code;
}

QCoro::Task<> RoomMember::join(QString code)
{
    co_await post(roomPath(code, QStringLiteral("join")), {});
    // Reached only after a 200, since post() ends the process on other answers.
    m_room = code;
}

void RoomMember::toggleReady()
{
    // At most one toggle is in flight per member. A skipped one leaves the ready state as it was,
    // so the next one sent still turns it over.
    if (m_toggling) {
        ++m_toggles.skipped;
        return;
    }
    m_toggling = true;
    m_ready = !m_ready;
    const auto path = roomPath(m_room, QStringLiteral("ready"));
    QElapsedTimer sent;
    sent.start();
    auto *reply = m_http.post(request(path), compact(Wire::readyBody(m_ready)));
    // The timer is captured by copy and keeps its start time, so it measures from just before the
    // POST.
    connect(reply, &QNetworkReply::finished, this, [this, reply, sent, path] {
        reply->deleteLater();
        // Cleared whatever the status, so a refused toggle does not block the next.
        m_toggling = false;
        const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 200) {
            ++m_toggles.accepted;
            // Whole microseconds, the rest cut off: 2,345,678 ns is kept as 2345.
            m_toggles.roundTripsUs << sent.nsecsElapsed() / 1000;
        } else if (status == 429) {
            ++m_toggles.refused;
        } else {
            fail(QStringLiteral("POST %1 answered %2 %3").arg(path).arg(status).arg(reply->errorString()));
        }
    });
}

void RoomMember::frameReceived(const QString &text)
{
    // Text that is not a JSON object, or has no type, gives an empty string and matches neither
    // case below.
    const auto type = QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("type")).toString();
    if (type == QLatin1String("room"))
        ++m_roomFrames;
    // A repeated hello does not emit the signal again.
    if (type == QLatin1String("hello") && !m_greeted) {
        m_greeted = true;
        emit greeted();
    }
}
