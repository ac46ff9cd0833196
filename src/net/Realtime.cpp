#include "net/Realtime.h"

#include "core/JsonReader.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"

#include <QJsonDocument>
#include <QNetworkRequest>
#include <QWebSocket>

#include <utility>

namespace velmorra {

namespace {
// 2^5 s already exceeds the 30 s ceiling: counting further changes nothing
// and would only risk an overflow after a long time offline.
constexpr int maxExponent = 5;
} // namespace

Realtime::Realtime(const Defaults &defaults, SessionToken &token, Clock &clock, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_token(token), m_clock(clock)
{
}

Realtime::~Realtime()
{
    m_handshakeGuard.cancel();
    m_watch.cancel();
    m_reconnect.cancel();
    if (m_socket)
        m_socket->disconnect(this);
}

qint64 Realtime::backoffMs(int retry)
{
    return qMin<qint64>(qint64(1000) << qBound(0, retry, maxExponent), maxBackoffMs);
}

QUrl Realtime::socketUrl() const
{
    QUrl url = ServerConfig::baseUrl(m_defaults);
    auto path = url.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QLatin1String("ws"), QUrl::TolerantMode);
    url.setScheme(url.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    return url;
}

void Realtime::connect()
{
    m_wanted = true;
    if (m_socket)
        return;
    const auto token = m_token.current();
    if (!token)
        return;
    m_reconnect.cancel();
    setReplaced(false);
    const auto generation = ++m_generation;

    QNetworkRequest request(socketUrl());
    request.setRawHeader("Authorization", "Bearer " + token->toUtf8());

    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    // A message is otherwise gathered whole whatever its length.
    socket->setMaxAllowedIncomingFrameSize(maxMessageBytes);
    socket->setMaxAllowedIncomingMessageSize(maxMessageBytes);
    QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                     [this, generation](const QString &text) { frameReceived(generation, text.toUtf8()); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this,
                     [this, generation](const QByteArray &bytes) { frameReceived(generation, bytes); });
    // A failing socket may report both an error and a disconnection: the
    // first one ends the attempt, the second finds it already ended.
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, generation] { socketGone(generation); });
    // Qt 6.4 names the error signal error(); errorOccurred came later.
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, generation] { socketGone(generation); });
    // Every frame counts as heard as it arrives, before its message is
    // whole, and so does every pong.
    QObject::connect(socket, &QWebSocket::textFrameReceived, this, [this, generation] { heard(generation); });
    QObject::connect(socket, &QWebSocket::binaryFrameReceived, this, [this, generation] { heard(generation); });
    QObject::connect(socket, &QWebSocket::pong, this, [this, generation] { heard(generation); });
    QObject::connect(socket, &QWebSocket::connected, this, [this, generation] {
        m_handshakeGuard.cancel();
        m_pinged = false;
        m_heardAt = m_clock.elapsed();
        watch(generation, quietMs);
    });

    m_handshakeGuard.cancel();
    m_handshakeGuard = m_clock.after(
        handshakeTimeoutMs,
        [this, generation] {
            if (generation == m_generation && m_socket && m_socket->state() != QAbstractSocket::ConnectedState)
                m_socket->abort();
        },
        this);
    socket->open(request);
}

void Realtime::frameReceived(quint64 generation, const QByteArray &bytes)
{
    if (generation != m_generation || !m_socket)
        return;
    const auto value = parseJson(bytes);
    if (!value || !value->isObject())
        return;
    const auto type = value->toObject().value(QLatin1String("type"));
    if (!type.isString())
        return;
    if (type.toString() == QLatin1String("hello")) {
        const bool wasLive = std::exchange(m_greeted, true);
        m_greetedAt = m_clock.elapsed();
        if (!wasLive)
            emit liveChanged();
        if (m_onConnect)
            m_onConnect();
    }
    if (m_onEvent)
        m_onEvent(type.toString(), bytes);
}

void Realtime::heard(quint64 generation)
{
    if (generation != m_generation || !m_socket)
        return;
    m_heardAt = m_clock.elapsed();
    m_pinged = false;
    if (m_greeted && m_heardAt - m_greetedAt >= heldMs)
        m_retry = 0;
}

void Realtime::watch(quint64 generation, qint64 after)
{
    m_watch.cancel();
    m_watch = m_clock.after(after, [this, generation] { checkAlive(generation); }, this);
}

void Realtime::checkAlive(quint64 generation)
{
    if (generation != m_generation || !m_socket)
        return;
    if (m_pinged) {
        // Nothing came back: socketGone() follows, as for a dropped link.
        m_socket->abort();
        return;
    }
    const qint64 quiet = m_clock.elapsed() - m_heardAt;
    if (quiet < quietMs) {
        watch(generation, quietMs - quiet);
        return;
    }
    m_pinged = true;
    m_socket->ping();
    watch(generation, answerMs);
}

void Realtime::socketGone(quint64 generation)
{
    if (generation != m_generation || !m_socket)
        return;
    m_handshakeGuard.cancel();
    m_watch.cancel();
    const bool wasLive = std::exchange(m_greeted, false);
    m_pinged = false;
    // The server sends its 1008 for a reason: only a replaced socket waits;
    // after the others ("signed out", "unauthorized", "too much sent") the
    // back-off bounds what trying again costs.
    const bool replaced = m_socket->closeCode() == QWebSocketProtocol::CloseCodePolicyViolated
                       && m_socket->closeReason() == replacedReason;
    m_socket->disconnect(this);
    m_socket->deleteLater();
    m_socket = nullptr;
    if (replaced)
        setReplaced(true);
    else
        dropped();
    if (wasLive)
        emit liveChanged();
}

void Realtime::setReplaced(bool replaced)
{
    if (replaced == m_replaced)
        return;
    m_replaced = replaced;
    emit replacedChanged();
}

void Realtime::dropped()
{
    if (!m_wanted)
        return;
    const auto delay = backoffMs(m_retry);
    m_retry = qMin(m_retry + 1, maxExponent);
    m_reconnect = m_clock.after(
        delay,
        [this] {
            if (m_wanted)
                connect();
        },
        this);
}

void Realtime::disconnect()
{
    m_wanted = false;
    // The failures in a row were the ending session's: the next one starts
    // with the shortest wait.
    m_retry = 0;
    m_handshakeGuard.cancel();
    m_watch.cancel();
    m_reconnect.cancel();
    const bool wasLive = std::exchange(m_greeted, false);
    m_pinged = false;
    setReplaced(false);
    if (QWebSocket *socket = m_socket) {
        m_socket = nullptr;
        socket->disconnect(this);
        QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
    }
    if (wasLive)
        emit liveChanged();
}

bool Realtime::send(const QJsonObject &frame)
{
    if (!m_socket || !m_greeted || m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    return true;
}

} // namespace velmorra
