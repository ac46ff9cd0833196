#include "realtime/RealtimeHub.h"

#include "base/Database.h"
#include "core/JsonReader.h"
#include "http/SessionStore.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRealtime, "velmorra.server.realtime")

namespace velmorra::server {

namespace {

// Closes, and cuts the connection if the peer never answers.
void closeFirmly(QWebSocket *socket, QWebSocketProtocol::CloseCode code, const QString &reason)
{
    socket->close(code, reason);
    QTimer::singleShot(5000, socket, &QWebSocket::abort);
}

// Closed from the event loop: the HTTP server is still handing the connection
// over while `accept` runs.
void refuse(QWebSocket *socket, QWebSocketProtocol::CloseCode code, const QString &reason)
{
    QMetaObject::invokeMethod(socket, [=] { closeFirmly(socket, code, reason); }, Qt::QueuedConnection);
}

} // namespace

RealtimeHub::RealtimeHub(Database &db, SessionStore &sessions, const SocialHooks &social, Clock &clock,
                         QObject *parent)
    : QObject(parent), m_sessions(sessions), m_clock(clock), m_presence(*this, db, social, clock)
{
    connect(&m_sessions, &SessionStore::revoked, this,
            [this](qint64 sessionId, qint64) { closeSession(sessionId); });
}

void RealtimeHub::accept(QWebSocket *socket)
{
    socket->setParent(this);
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    std::optional<Caller> caller;
    try {
        caller = m_sessions.resolveAuthorization(socket->request().rawHeader("Authorization"));
    } catch (const DatabaseError &e) {
        qCWarning(lcRealtime) << "database error at a socket connect:" << e.what();
        refuse(socket, QWebSocketProtocol::CloseCodeBadOperation, QStringLiteral("internal error"));
        return;
    }
    if (!caller) {
        qCInfo(lcRealtime) << "refused a socket without a valid token";
        refuse(socket, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("unauthorized"));
        return;
    }
    const int open = socketsOf(caller->userId);
    if (open >= MaxSocketsPerAccount) {
        qCInfo(lcRealtime) << "refused a socket: its account holds" << open << "already";
        refuse(socket, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("too many sockets"));
        return;
    }
    m_connections.insert(socket, {*caller, {}});
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString &text) { received(socket, text.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray &bytes) { received(socket, bytes); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { dropped(socket); });
    socket->sendTextMessage(QStringLiteral(R"({"type":"hello"})"));
    if (open == 0)
        m_presence.connectionChanged(caller->userId);
}

void RealtimeHub::received(QWebSocket *socket, const QByteArray &bytes)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    if (!it->budget.spend(m_clock.elapsed(), bytes.size())) {
        qCInfo(lcRealtime) << "closed a socket that sent past its budget";
        dropped(socket);
        closeFirmly(socket, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("too much sent"));
        return;
    }
    const auto caller = it->caller;
    const auto value = parseJson(bytes);
    if (!value || !value->isObject())
        return;
    const auto frame = value->toObject();
    const auto type = frame.value(QStringLiteral("type"));
    if (!type.isString())
        return;
    const auto handler = m_handlers.value(type.toString());
    if (!handler)
        return;
    try {
        handler(caller, frame);
    } catch (const DecodeError &) {
        // A frame its handler cannot read is ignored, as unreadable frames are.
    } catch (const DatabaseError &e) {
        qCWarning(lcRealtime) << "database error on a" << type.toString() << "frame:" << e.what();
        dropped(socket);
        closeFirmly(socket, QWebSocketProtocol::CloseCodeBadOperation, QStringLiteral("internal error"));
    }
}

void RealtimeHub::dropped(QWebSocket *socket)
{
    const auto it = m_connections.constFind(socket);
    if (it == m_connections.cend())
        return;
    const auto userId = it->caller.userId;
    m_connections.erase(it);
    socket->disconnect(this);
    if (isOnline(userId))
        return;
    m_presence.connectionChanged(userId);
    emit wentOffline(userId);
}

void RealtimeHub::sendTo(qint64 userId, const QJsonObject &frame)
{
    const auto text = QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        if (it->caller.userId == userId)
            it.key()->sendTextMessage(text);
}

void RealtimeHub::broadcast(const QJsonObject &frame)
{
    const auto text = QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        it.key()->sendTextMessage(text);
}

void RealtimeHub::closeSession(qint64 sessionId)
{
    QList<QWebSocket *> closing;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        if (it->caller.sessionId == sessionId)
            closing << it.key();
    // Forgotten at once: nothing more is read from or sent to a revoked session.
    for (auto *socket : closing) {
        dropped(socket);
        closeFirmly(socket, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("signed out"));
    }
}

bool RealtimeHub::isOnline(qint64 userId) const
{
    return std::any_of(m_connections.cbegin(), m_connections.cend(),
                       [userId](const Connection &c) { return c.caller.userId == userId; });
}

int RealtimeHub::socketsOf(qint64 userId) const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [userId](const Connection &c) { return c.caller.userId == userId; }));
}

void RealtimeHub::onFrame(const QString &type, FrameHandler handler)
{
    m_handlers.insert(type, std::move(handler));
}

} // namespace velmorra::server
