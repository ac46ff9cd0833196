#include "realtime/RealtimeHub.h"

#include "base/Database.h"
#include "core/JsonReader.h"
#include "http/SessionStore.h"
#include "realtime/FrameMeter.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRealtime, "velmorra.server.realtime")

namespace velmorra::server {

namespace {

quint64 textCount = 0;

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
    : QObject(parent), m_sessions(sessions), m_clock(clock), m_presence(*this, db, social, clock), m_liveness(clock)
{
    connect(&m_liveness, &SocketLiveness::silent, this, [this](QWebSocket *socket) {
        qCInfo(lcRealtime) << "cut a socket that answered no ping";
        dropped(socket);
        socket->abort();
    });
    connect(&m_sessions, &SessionStore::revoked, this,
            [this](qint64 sessionId, qint64) { closeSession(sessionId); });
}

void RealtimeHub::watch(QTcpSocket *socket)
{
    m_upgrading.removeAll(nullptr);
    m_upgrading << new FrameMeter(socket, m_clock);
}

// QWebSocket does not say which TCP socket it reads: the one with the same peer.
FrameMeter *RealtimeHub::meterOf(QWebSocket *socket)
{
    for (auto it = m_upgrading.begin(); it != m_upgrading.end(); ++it) {
        FrameMeter *meter = *it;
        if (meter && meter->transport()->peerPort() == socket->peerPort()
            && meter->transport()->peerAddress() == socket->peerAddress()) {
            m_upgrading.erase(it);
            return meter;
        }
    }
    return nullptr;
}

void RealtimeHub::accept(QWebSocket *socket)
{
    socket->setParent(this);
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    auto *meter = meterOf(socket);
    if (!meter) {
        qCWarning(lcRealtime) << "refused a socket whose frames are not counted";
        refuse(socket, QWebSocketProtocol::CloseCodeBadOperation, QStringLiteral("internal error"));
        return;
    }
    meter->followReader();
    if (meter->overspent()) {
        qCInfo(lcRealtime) << "refused a socket that sent past its budget before its greeting";
        refuse(socket, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("too much sent"));
        return;
    }
    if (meter->unmasked()) {
        refuse(socket, QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("unmasked frame"));
        return;
    }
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
    const auto open = socketsOf(caller->userId);
    if (open.size() >= MaxSocketsPerAccount) {
        auto *oldest = *std::min_element(open.cbegin(), open.cend(), [this](QWebSocket *a, QWebSocket *b) {
            return m_connections.value(a).id < m_connections.value(b).id;
        });
        qCInfo(lcRealtime) << "closed the oldest of" << open.size() << "sockets of an account for a new one";
        dropped(oldest);
        closeFirmly(oldest, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("replaced"));
    }
    m_connections.insert(socket, {*caller, ++m_accepted});
    m_sockets.insert(m_accepted, socket);
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString &text) { received(socket, text.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray &bytes) { received(socket, bytes); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { dropped(socket); });
    connect(meter, &FrameMeter::budgetSpent, socket, [this, socket] { overspent(socket); });
    // Told before QWebSocket reads the frame: dropped, the socket hands it to no handler.
    connect(meter, &FrameMeter::unmaskedFrame, socket, [this, socket] {
        dropped(socket);
        closeFirmly(socket, QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("unmasked frame"));
    });
    m_liveness.watch(socket, meter);
    // Pongs are written by QWebSocket as it reads the pings.
    connect(meter, &FrameMeter::readerDone, socket, [this, socket] { checkBacklog(socket); });
    connect(meter->transport(), &QTcpSocket::bytesWritten, socket, [this, socket] { checkBacklog(socket); });
    write(socket, QStringLiteral(R"({"type":"hello"})"));
    if (open.isEmpty())
        m_presence.connectionChanged(caller->userId);
}

void RealtimeHub::received(QWebSocket *socket, const QByteArray &bytes)
{
    const auto it = m_connections.constFind(socket);
    if (it == m_connections.cend())
        return;
    const auto caller = it->caller;
    const auto id = it->id;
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
        handler(caller, id, frame);
    } catch (const DecodeError &) {
        // A frame its handler cannot read is ignored, as unreadable frames are.
    } catch (const DatabaseError &e) {
        qCWarning(lcRealtime) << "database error on a" << type.toString() << "frame:" << e.what();
        dropped(socket);
        closeFirmly(socket, QWebSocketProtocol::CloseCodeBadOperation, QStringLiteral("internal error"));
    }
}

void RealtimeHub::write(QWebSocket *socket, const QString &text)
{
    // A socket cut by an earlier write of the same round is left alone.
    if (!m_connections.contains(socket))
        return;
    socket->sendTextMessage(text);
    // Handed to the system at once: what waits is then only what a peer
    // leaves unread, not a whole round of frames to many sockets.
    socket->flush();
    checkBacklog(socket);
}

// Keeps the sum of the backlogs as each changes, so that no write looks at every socket.
void RealtimeHub::checkBacklog(QWebSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    const auto backlog = socket->bytesToWrite();
    m_backlog += backlog - it->backlog;
    it->backlog = backlog;
    if (backlog > MaxBytesToWrite) {
        qCInfo(lcRealtime) << "cut a socket that leaves" << backlog << "bytes unread";
        dropped(socket);
        socket->abort();
    }
    trimBacklogs();
}

void RealtimeHub::trimBacklogs()
{
    if (m_backlog <= MaxTotalBytesToWrite)
        return;
    QList<std::pair<qint64, QWebSocket *>> holders;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        holders.append({it->backlog, it.key()});
    std::sort(holders.begin(), holders.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // A cut is told to others (presence), whose writes may cut more on the way: those are passed over.
    for (const auto &[backlog, socket] : std::as_const(holders)) {
        if (m_backlog <= MaxTotalBytesToWrite)
            break;
        if (!m_connections.contains(socket))
            continue;
        qCInfo(lcRealtime) << "cut a socket that leaves" << backlog << "bytes unread, of" << m_backlog
                           << "waiting across all sockets";
        dropped(socket);
        socket->abort();
    }
}

void RealtimeHub::overspent(QWebSocket *socket)
{
    if (!m_connections.contains(socket))
        return;
    qCInfo(lcRealtime) << "closed a socket that sent past its budget";
    dropped(socket);
    closeFirmly(socket, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("too much sent"));
}

void RealtimeHub::dropped(QWebSocket *socket)
{
    const auto it = m_connections.constFind(socket);
    if (it == m_connections.cend())
        return;
    const auto userId = it->caller.userId;
    const auto id = it->id;
    m_backlog -= it->backlog;
    m_connections.erase(it);
    m_sockets.remove(id);
    m_liveness.forget(socket);
    socket->disconnect(this);
    emit socketClosed(id);
    if (isOnline(userId))
        return;
    m_presence.connectionChanged(userId);
    emit wentOffline(userId);
}

QString RealtimeHub::textOf(const QJsonObject &frame)
{
    ++textCount;
    return QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

quint64 RealtimeHub::textsMade()
{
    return textCount;
}

// The sockets are listed before writing: a socket cut for its backlog leaves the connections.
void RealtimeHub::sendTo(qint64 userId, const QJsonObject &frame)
{
    const auto text = textOf(frame);
    for (auto *socket : socketsOf(userId))
        write(socket, text);
}

void RealtimeHub::sendText(SocketId socket, const QString &text)
{
    if (auto *target = m_sockets.value(socket))
        write(target, text);
}

void RealtimeHub::broadcast(const QJsonObject &frame)
{
    const auto text = textOf(frame);
    for (auto *socket : m_connections.keys())
        write(socket, text);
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

QList<QWebSocket *> RealtimeHub::socketsOf(qint64 userId) const
{
    QList<QWebSocket *> sockets;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        if (it->caller.userId == userId)
            sockets << it.key();
    return sockets;
}

void RealtimeHub::onFrame(const QString &type, FrameHandler handler)
{
    onSocketFrame(type, [handler = std::move(handler)](const Caller &caller, SocketId, const QJsonObject &frame) {
        handler(caller, frame);
    });
}

void RealtimeHub::onSocketFrame(const QString &type, SocketFrameHandler handler)
{
    m_handlers.insert(type, std::move(handler));
}

} // namespace velmorra::server
