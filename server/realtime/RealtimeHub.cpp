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
#include <optional>
#include <tuple>
#include <utility>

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
        cut(socket);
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
        closeServed(oldest, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("replaced"));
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
        closeServed(socket, QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("unmasked frame"));
    });
    m_liveness.watch(socket, meter);
    // Pongs are written by QWebSocket as it reads the pings.
    connect(meter, &FrameMeter::readerDone, socket, [this, socket] { checkBacklog(socket); });
    // Kept past the socket's service: what a closing socket holds counts until it is gone.
    connect(meter->transport(), &QTcpSocket::bytesWritten, socket, [this, socket] { progressed(socket); });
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
        closeServed(socket, QWebSocketProtocol::CloseCodeBadOperation, QStringLiteral("internal error"));
    }
}

void RealtimeHub::write(QWebSocket *socket, const QString &text)
{
    // A socket cut by an earlier write of the same round is left alone.
    if (!m_connections.contains(socket))
        return;
    const auto before = socket->bytesToWrite();
    socket->sendTextMessage(text);
    if (auto *backlog = backlogOf(socket))
        backlog->frames.add(socket->bytesToWrite() - before);
    // Handed to the system at once: what waits is then only what a peer
    // leaves unread, not a whole round of frames to many sockets.
    socket->flush();
    checkBacklog(socket);
}

RealtimeHub::Backlog *RealtimeHub::backlogOf(QWebSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it != m_connections.end())
        return &it->backlog;
    const auto closing = m_closing.find(socket);
    return closing == m_closing.end() ? nullptr : &*closing;
}

// The system took some of what waited: the peer reads.
void RealtimeHub::progressed(QWebSocket *socket)
{
    if (auto *backlog = backlogOf(socket))
        backlog->since = m_clock.elapsed();
    checkBacklog(socket);
    markDue(socket);
}

// Keeps the sum of the backlogs as each changes, so that no write looks at every socket.
void RealtimeHub::checkBacklog(QWebSocket *socket)
{
    auto *backlog = backlogOf(socket);
    if (!backlog)
        return;
    const auto bytes = socket->bytesToWrite();
    if (backlog->bytes == 0 && bytes > 0)
        backlog->since = m_clock.elapsed();
    const bool freed = bytes < backlog->bytes;
    const auto held = backlog->frames.holding(bytes);
    m_backlog += held - backlog->held;
    backlog->bytes = bytes;
    backlog->held = held;
    if (bytes > MaxBytesToWrite) {
        qCInfo(lcRealtime) << "cut a socket that leaves" << bytes << "bytes unread";
        cut(socket);
    }
    trimBacklogs();
    if (freed)
        serveDue();
}

void RealtimeHub::trimBacklogs()
{
    makeRoom(0);
}

// Cuts sockets until `bytes` more fit under the ceiling: closing ones first,
// then those that stopped reading, the longest stopped first (of those that
// stopped at once, who holds the most). A socket that reads is left alone;
// false when that leaves no room. The sum may be a text over the ceiling
// when it was empty before.
bool RealtimeHub::makeRoom(qint64 bytes)
{
    const auto full = [&] { return m_backlog > 0 && m_backlog + bytes > m_maxTotal; };
    if (!full())
        return true;
    for (auto *socket : m_closing.keys()) {
        if (!full())
            return true;
        if (!m_closing.contains(socket))
            continue;
        qCInfo(lcRealtime) << "cut a closing socket that holds" << m_closing.value(socket).held
                           << "bytes, of" << m_backlog << "held across all sockets";
        cut(socket);
    }
    const auto now = m_clock.elapsed();
    QList<std::tuple<qint64, qint64, QWebSocket *>> stalled; // since, minus the bytes held, socket
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (it->backlog.bytes > 0 && now - it->backlog.since >= StallMs)
            stalled.append({it->backlog.since, -it->backlog.held, it.key()});
    }
    std::sort(stalled.begin(), stalled.end());
    // A cut is told to others (presence), whose writes may cut more on the way: those are passed over.
    for (const auto &[since, minusBytes, socket] : std::as_const(stalled)) {
        if (!full())
            return true;
        if (!m_connections.contains(socket))
            continue;
        qCInfo(lcRealtime) << "cut a socket that has read nothing for" << now - since << "ms and holds" << -minusBytes
                           << "bytes, of" << m_backlog << "held across all sockets";
        cut(socket);
    }
    if (!full())
        return true;
    recheckWhenStalled();
    return false;
}

// Tries again once the first socket that holds a backlog has stopped for StallMs,
// unless it reads by then.
void RealtimeHub::recheckWhenStalled()
{
    if (m_recheck.isActive())
        return;
    std::optional<qint64> first;
    for (const auto &connection : std::as_const(m_connections)) {
        if (connection.backlog.bytes > 0)
            first = std::min(first.value_or(connection.backlog.since), connection.backlog.since);
    }
    if (!first)
        return;
    const auto wait = std::max<qint64>(*first + StallMs - m_clock.elapsed(), 0);
    m_recheck = m_clock.after(wait, [this] {
        trimBacklogs();
        serveDue();
    }, this);
}

// A socket with no backlog and a stream's copy waiting is due: due sockets
// are written to in their order, those that took a copy before ahead of
// those never sent one, which may not read at all.
void RealtimeHub::markDue(QWebSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->due || it->backlog.bytes > 0
        || std::none_of(it->newest.cbegin(), it->newest.cend(), [](const Newest &n) { return bool(n.waiting); }))
        return;
    it->due = true;
    const auto sentCopy = [this](QWebSocket *due) { return m_connections.constFind(due)->sentCopy; };
    const auto at = it->sentCopy ? std::find_if_not(m_due.begin(), m_due.end(), sentCopy) : m_due.end();
    m_due.insert(at, socket);
    serveDue();
}

// The next turn of the event loop has a budget of its own, and serves what waits.
void RealtimeHub::postTurn()
{
    if (m_turnPosted || (m_turnSpent == 0 && m_due.isEmpty()))
        return;
    m_turnPosted = true;
    QMetaObject::invokeMethod(this, [this] {
        m_turnPosted = false;
        m_turnSpent = 0;
        serveDue();
    }, Qt::QueuedConnection);
}

// Writes the due sockets' copies in their order while the sum has room, up
// to CopyBytesPerTurn in this turn of the event loop; the rest waits for the
// next turn, or for room.
void RealtimeHub::serveDue()
{
    if (m_serving)
        return;
    m_serving = true;
    while (!m_due.isEmpty() && m_turnSpent < CopyBytesPerTurn) {
        auto *socket = m_due.first();
        auto it = m_connections.find(socket);
        const auto waiting = std::find_if(it->newest.begin(), it->newest.end(),
                                          [](const Newest &n) { return bool(n.waiting); });
        // One written to since it came due is due again once it has taken that.
        if (it->backlog.bytes > 0 || waiting == it->newest.end()) {
            it->due = false;
            m_due.removeFirst();
            continue;
        }
        const auto stream = waiting.key();
        const auto bytes = waiting->bytes;
        if (!makeRoom(bytes))
            break;
        // Room was made by cutting others, which may have written to this socket on the way.
        it = m_connections.find(socket);
        if (it == m_connections.end() || it->backlog.bytes > 0)
            continue;
        it->due = false;
        m_due.removeOne(socket);
        const auto make = std::exchange(it->newest[stream].waiting, {});
        it->sentCopy = true;
        m_turnSpent += bytes;
        write(socket, make());
    }
    m_serving = false;
    postTurn();
}

void RealtimeHub::overspent(QWebSocket *socket)
{
    if (!m_connections.contains(socket))
        return;
    qCInfo(lcRealtime) << "closed a socket that sent past its budget";
    closeServed(socket, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("too much sent"));
}

// No longer served; what it still holds counts until it is gone.
void RealtimeHub::closeServed(QWebSocket *socket, QWebSocketProtocol::CloseCode code, const QString &reason)
{
    dropped(socket);
    closeFirmly(socket, code, reason);
    checkBacklog(socket);
}

// What waited for it is gone with it.
void RealtimeHub::cut(QWebSocket *socket)
{
    dropped(socket);
    forgetClosing(socket);
    socket->abort();
}

void RealtimeHub::dropped(QWebSocket *socket)
{
    const auto it = m_connections.constFind(socket);
    if (it == m_connections.cend())
        return;
    const auto userId = it->caller.userId;
    const auto id = it->id;
    const auto backlog = it->backlog;
    m_connections.erase(it);
    m_sockets.remove(id);
    m_liveness.forget(socket);
    m_due.removeOne(socket);
    socket->disconnect(this);
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        m_backlog -= backlog.held;
    } else {
        m_closing.insert(socket, backlog);
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            if (forgetClosing(socket))
                serveDue();
        });
        connect(socket, &QObject::destroyed, this, [this, socket] {
            if (forgetClosing(socket))
                serveDue();
        });
    }
    emit socketClosed(id);
    if (isOnline(userId))
        return;
    m_presence.connectionChanged(userId);
    emit wentOffline(userId);
}

// True when the socket was closing; its backlog leaves the sum.
bool RealtimeHub::forgetClosing(QWebSocket *socket)
{
    const auto it = m_closing.constFind(socket);
    if (it == m_closing.cend())
        return false;
    m_backlog -= it->held;
    m_closing.erase(it);
    return true;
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

void RealtimeHub::sendNewest(SocketId socket, const QString &stream, const StreamCopy &copy)
{
    auto *target = m_sockets.value(socket);
    if (!target)
        return;
    auto &newest = m_connections[target].newest[stream];
    if (newest.bytes == copy.bytes && newest.hash == copy.hash)
        return;
    newest = {copy.make, copy.bytes, copy.hash};
    markDue(target);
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
    for (auto *socket : closing)
        closeServed(socket, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("signed out"));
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
