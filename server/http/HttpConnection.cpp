#include "http/HttpConnection.h"

#include "core/Clock.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>

#include <bit>
#include <charconv>
#include <utility>

Q_LOGGING_CATEGORY(lcRequests, "velmorra.server.http.requests", QtInfoMsg)

namespace velmorra::server {

namespace {

QByteArrayView reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 426: return "Upgrade Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "";
    }
}

// Refusals of requests that never reach a route.
ApiReply refusal(int status)
{
    switch (status) {
    case 411:
        return ApiReply::error(411, QStringLiteral("lengthRequired"),
                               QStringLiteral("La requête doit annoncer la taille de son contenu."));
    case 414:
    case 431:
        return ApiReply::error(status, QStringLiteral("headTooLarge"), QStringLiteral("La requête est trop volumineuse."));
    case 503:
        return ApiReply::busy();
    case 505:
        return ApiReply::error(505, QStringLiteral("httpVersionNotSupported"),
                               QStringLiteral("Cette version de HTTP n'est pas prise en charge."));
    default:
        return ApiReply::badRequest();
    }
}

void appendNumber(QByteArray &out, qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void appendField(QByteArray &out, QByteArrayView name, QByteArrayView value)
{
    out.append(name).append(": ").append(value).append("\r\n");
}

// The status line and fields of an answer, through the blank line.
void appendHead(QByteArray &out, const ApiReply &reply, bool keepAlive, int minorVersion)
{
    out.append("HTTP/1.1 ");
    appendNumber(out, reply.status);
    out.append(' ').append(reasonPhrase(reply.status)).append("\r\n");
    if (!reply.body.isEmpty())
        appendField(out, "Content-Type", reply.contentType);
    for (const auto &[name, value] : reply.headers)
        appendField(out, name, value);
    // A HEAD answer announces the length its GET body has, refusals alike,
    // and no body follows it; a 304 has no body of its own to measure.
    if (reply.status != 304) {
        out.append("Content-Length: ");
        appendNumber(out, reply.body.size());
        out.append("\r\n");
    }
    if (!keepAlive)
        appendField(out, "Connection", "close");
    else if (minorVersion == 0)
        appendField(out, "Connection", "keep-alive");
    out.append("\r\n");
}

bool isWebSocketHandshake(const HttpHead &head)
{
    return head.method == "GET" && head.path == "/ws" && head.lists("Upgrade", "websocket");
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, const Router &router, Clock &clock, BodyBudget &bodyBudget,
                               ConnectionBudget &connectionBudget, QuietConnections &quiet, QObject *parent)
    : QObject(parent), m_socket(socket), m_router(router), m_clock(clock), m_peer(socket->peerAddress()),
      m_lastAnswer(clock.elapsed()), m_bodyHold(bodyBudget, m_peer),
      m_share(connectionBudget, m_peer, [this] { shed(); },
              [this] { QMetaObject::invokeMethod(this, &HttpConnection::readRequests, Qt::QueuedConnection); }),
      m_quiet(quiet, [this] { delete this; })
{
    m_socket->setParent(this);
    m_socket->setReadBufferSize(ReadBufferBytes);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    // Answers drained: requests held back behind them are read again.
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        m_takenAt = m_clock.elapsed();
        readRequests();
        watchStall();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_state = State::Closed;
        deleteLater();
    });
    waitForHead();
    account();
}

void HttpConnection::turnAway(QTcpSocket *socket)
{
    const auto reply = refusal(503);
    QByteArray out;
    appendHead(out, reply, false, 1);
    socket->write(out + reply.body);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The answer goes to the kernel now, so that the descriptor is closed at
    // once: a burst of connections taken from the listen queue in one go
    // holds no descriptor for those turned away.
    socket->flush();
    socket->disconnectFromHost();
}

void HttpConnection::readRequests()
{
    // An answer given while the loop below runs further up the stack lets
    // that loop go on.
    if (m_reading)
        return;
    m_reading = true;
    while (step()) {
    }
    m_reading = false;
    account();
}

bool HttpConnection::step()
{
    switch (m_state) {
    case State::Head:
        // A client that sends without reading its answers is not read either
        // until they drain: what it is owed stays bounded.
        if (m_socket->bytesToWrite() > UnsentAnswerBytes)
            return false;
        return readHead();
    case State::Body:
        return readBody();
    case State::Waiting:
        return dispatchWhenRoom();
    case State::Draining:
        drain();
        return false;
    case State::Busy:
    case State::Closed:
        return false;
    }
    return false;
}

// Peeks rather than reads, so that a WebSocket handshake stays in the socket.
bool HttpConnection::readHead()
{
    // Asking for a whole head's worth, more than may be buffered, lets a
    // socket whose full buffer had stopped it read on from the network. It
    // is peeked on the stack: kept with each connection, it would hold a
    // head's worth for every connection that ever sent one.
    char head[HttpHead::MaxBytes];
    const auto peeked = qMax<qint64>(0, m_socket->peek(head, sizeof head));
    if (peeked == 0)
        return false;
    waitForHead();
    const QByteArrayView received(head, peeked);
    // Empty lines between requests are tolerated, as HTTP asks.
    if (received.startsWith("\r\n")) {
        m_socket->skip(2);
        return true;
    }
    // Whatever answers this request, refusals included, has no body for HEAD.
    m_headOnly = HttpHead::methodOf(received) == "HEAD";
    const auto extent = HttpHead::extent(received);
    if (extent.refusal) {
        refuse(refusal(extent.refusal), 0);
        return false;
    }
    if (extent.length == 0)
        return false;
    m_headSince = -1;
    // Until its first head the connection is bounded by the head's few
    // seconds alone: one timer per silent connection, not two. The event
    // loop places each new timer by walking past those due later, and a
    // flood of silent connections holds thousands of them.
    if (!std::exchange(m_idleCheckSet, true))
        m_clock.after(IdleTimeoutMs, [this] { checkIdle(); }, this);
    auto parsed = HttpHead::parse(received.first(extent.length));
    if (const auto *status = std::get_if<int>(&parsed)) {
        refuse(refusal(*status), 0);
        return false;
    }
    m_head = std::move(std::get<HttpHead>(parsed));
    if (isWebSocketHandshake(m_head)) {
        // A client sends nothing before the server's 101: a frame that came
        // with the handshake would be read before the socket is a server's,
        // and a ping answered with a masked pong, as a client answers.
        if (m_socket->bytesAvailable() > extent.length) {
            refuse(refusal(400), 0);
            return false;
        }
        handOver();
        return false;
    }
    m_socket->skip(extent.length);
    m_sentAhead = m_socket->bytesToWrite() > 0;
    return startBody();
}

bool HttpConnection::startBody()
{
    m_match = m_router.find(m_headOnly ? QByteArrayView("GET") : QByteArrayView(m_head.method), m_head.path);
    // Without a declared length, a body could run past any bound.
    if (m_head.transferCoded) {
        refuse(refusal(411), 0);
        return false;
    }
    const auto &limit = m_router.bodyLimit(m_match);
    if (m_head.contentLength > limit.bytes) {
        refuse(limit.refusal, m_head.contentLength);
        return false;
    }
    m_request = ApiRequest();
    m_request.query = ApiRequest::parseQuery(m_head.query);
    m_request.headers = m_head.fields;
    m_request.clientAddress = m_peer;
    // A caller refused from the head: a body on its way is dropped, never held.
    if (auto refusal = m_router.admit(m_match, m_request)) {
        if (m_head.contentLength > 0) {
            refuse(*refusal, m_head.contentLength);
            return false;
        }
        finish(*refusal);
        return true;
    }
    m_body.clear();
    if (m_head.contentLength == 0)
        return dispatchWhenRoom();
    m_state = State::Body;
    m_bodySince = m_clock.elapsed();
    m_bodyCheck.cancel();
    m_bodyCheck = m_clock.after(bodyDue() - m_bodySince, [this] { checkBody(); }, this);
    // A client that asked leaves its body unsent until told to go on: once
    // the head is accepted, so that a refusal costs it no body.
    if (m_head.minorVersion >= 1 && m_head.lists("Expect", "100-continue"))
        writeBlock("HTTP/1.1 100 Continue\r\n\r\n");
    return true;
}

bool HttpConnection::readBody()
{
    const auto size = m_body.size();
    const auto wanted = qMin(m_head.contentLength - size, m_socket->bytesAvailable());
    if (wanted == 0)
        return false;
    if (!makeRoom(size + wanted)) {
        refuse(refusal(503), m_head.contentLength - size);
        return false;
    }
    m_body.resize(size + wanted);
    m_body.resize(size + qMax<qint64>(0, m_socket->read(m_body.data() + size, wanted)));
    if (m_body.size() < m_head.contentLength)
        return false;
    m_bodyCheck.cancel();
    // The session may have ended while the body came: the request acts only
    // if its caller still holds one.
    if (auto refusal = m_router.admit(m_match, m_request)) {
        m_body = QByteArray();
        finish(*refusal);
        return true;
    }
    return dispatchWhenRoom();
}

// A body grows with what has arrived, doubling up to its declared length, and
// holds its room from the budget.
bool HttpConnection::makeRoom(qint64 bytes)
{
    if (bytes <= m_bodyHold.bytes())
        return true;
    const auto room = qMin<qint64>(m_head.contentLength, std::bit_ceil(quint64(bytes)));
    if (!m_bodyHold.growTo(room))
        return false;
    m_body.reserve(room);
    return true;
}

// An answer is made once the connection may take on more: one that holds
// much while all connections together hold much waits, its request read.
bool HttpConnection::dispatchWhenRoom()
{
    account();
    if (m_state == State::Closed)
        return false;
    if (!m_share.mayTakeMore()) {
        m_state = State::Waiting;
        return false;
    }
    dispatch();
    return true;
}

void HttpConnection::dispatch()
{
    m_request.body = std::move(m_body);
    auto answer = m_router.answer(std::move(m_match), std::move(m_request));
    if (const auto *reply = std::get_if<ApiReply>(&answer)) {
        finish(*reply);
        return;
    }
    m_state = State::Busy;
    answerLater(std::get<QCoro::Task<ApiReply>>(std::move(answer)));
}

QCoro::Task<> HttpConnection::answerLater(QCoro::Task<ApiReply> pending)
{
    const QPointer<HttpConnection> self(this);
    const auto reply = co_await std::move(pending);
    if (self)
        finish(reply);
}

void HttpConnection::finish(const ApiReply &reply)
{
    if (m_state == State::Closed)
        return;
    qCDebug(lcRequests).noquote() << m_head.method << m_head.path << reply.status;
    const bool keepAlive = m_head.keepAlive();
    write(reply, keepAlive);
    m_bodyHold.release();
    if (m_state == State::Closed)
        return;
    if (!keepAlive) {
        close();
        return;
    }
    m_state = State::Head;
    readRequests();
}

// Answers and ends the connection, giving back what the body held. A
// declared body still on its way is read and dropped first, for a short
// while: a client that is still sending when the connection closes may lose
// the answer, but one that stalls holds the connection no longer.
void HttpConnection::refuse(const ApiReply &reply, qint64 declaredBody)
{
    m_body = QByteArray();
    m_bodyHold.release();
    write(reply, false);
    if (declaredBody == 0 || m_state == State::Closed) {
        close();
        return;
    }
    m_drainLeft = declaredBody;
    m_state = State::Draining;
    m_clock.after(DrainTimeoutMs, [this] {
        if (m_state == State::Draining)
            close();
    }, this);
    drain();
}

void HttpConnection::write(const ApiReply &reply, bool keepAlive)
{
    if (m_socket->bytesToWrite() == 0)
        m_takenAt = m_clock.elapsed();
    QByteArray out;
    appendHead(out, reply, keepAlive, m_head.minorVersion);
    writeBlock(out);
    if (!m_headOnly && !reply.body.isEmpty())
        writeBlock(reply.body);
    m_lastAnswer = m_clock.elapsed();
    // While all connections hold much, the kernel takes what it can of the
    // answer at once, so that only what waits beyond it counts: a client
    // that reads holds little.
    if (m_share.pressed())
        m_socket->flush();
    account();
}

void HttpConnection::writeBlock(const QByteArray &block)
{
    m_socket->write(block);
    m_unsentBlocks.append(block.size());
    m_unsentBlocksBytes += block.size();
}

void HttpConnection::drain()
{
    m_drainLeft -= qMax<qint64>(0, m_socket->skip(qMin(m_drainLeft, m_socket->bytesAvailable())));
    if (m_drainLeft == 0)
        close();
}

void HttpConnection::handOver()
{
    auto *socket = std::exchange(m_socket, nullptr);
    m_state = State::Closed;
    socket->disconnect(this);
    socket->setParent(nullptr);
    // The WebSocket bounds its own frames.
    socket->setReadBufferSize(0);
    m_share.release();
    m_quiet.release();
    emit upgradeRequested(socket);
    deleteLater();
}

void HttpConnection::close()
{
    m_state = State::Closed;
    m_socket->disconnectFromHost();
}

// One check per connection at a time, set for when it would next be idle too
// long, rather than a timer reset by every request. An answer being made
// (a photo's decode) is not idleness: its client is waiting for it.
void HttpConnection::checkIdle()
{
    if (!m_socket)
        return;
    const auto idle = m_clock.elapsed() - m_lastAnswer;
    if (idle < IdleTimeoutMs || m_state == State::Busy) {
        m_clock.after(idle < IdleTimeoutMs ? IdleTimeoutMs - idle : IdleTimeoutMs, [this] { checkIdle(); }, this);
        return;
    }
    drop();
}

// Closes now: a client that does not read its answers does not hold the
// socket either.
void HttpConnection::drop()
{
    m_state = State::Closed;
    if (m_socket->bytesToWrite() > 0)
        m_socket->abort();
    else
        m_socket->disconnectFromHost();
}

// A head is waited for from the connection's start, then from the first
// byte of each later one; between requests only the idle minute counts.
void HttpConnection::waitForHead()
{
    if (m_headSince >= 0)
        return;
    m_headSince = m_clock.elapsed();
    if (!m_headCheckSet) {
        m_headCheckSet = true;
        m_clock.after(HeadTimeoutMs, [this] { checkHead(); }, this);
    }
}

// As for idleness, one check per connection at a time.
void HttpConnection::checkHead()
{
    m_headCheckSet = false;
    if (!m_socket || m_state != State::Head || m_headSince < 0)
        return;
    const auto waited = m_clock.elapsed() - m_headSince;
    if (waited < HeadTimeoutMs) {
        m_headCheckSet = true;
        m_clock.after(HeadTimeoutMs - waited, [this] { checkHead(); }, this);
        return;
    }
    drop();
}

qint64 HttpConnection::bodyDue() const
{
    return m_bodySince + HeadTimeoutMs + m_head.contentLength * 1000 / BodyBytesPerSecond;
}

void HttpConnection::checkBody()
{
    if (m_socket && m_state == State::Body)
        drop();
}

// Past what all connections may hold together: the answers owed go
// unwritten, to a client that was not reading them.
void HttpConnection::shed()
{
    m_state = State::Closed;
    m_socket->abort();
}

// What the socket holds both ways, read ahead of the parser and waiting to
// be written, counts until the socket is gone. A client that reads sends
// its next request once it has its answer, and takes some of it within
// StallMs: bytes from it while it is owed some are sent ahead, and one that
// sends ahead or takes nothing does not read.
void HttpConnection::account()
{
    if (!m_socket)
        return;
    const auto received = m_socket->bytesAvailable();
    const auto owed = m_socket->bytesToWrite();
    if (owed == 0)
        m_sentAhead = false;
    const bool stalled = owed > 0 && m_clock.elapsed() - m_takenAt >= StallMs;
    if (m_state == State::Body)
        m_quiet.set(m_bodySince + m_body.size() * 1000 / BodyBytesPerSecond);
    else
        m_quiet.set(m_state == State::Head && owed == 0 ? m_lastAnswer : -1);
    m_share.set(received + heldFor(owed), owed > 0 && (m_sentAhead || received > 0 || stalled));
}

// One check at a time, set for when what the kernel left of the answers
// would have gone untaken too long; none while the kernel takes them whole.
void HttpConnection::watchStall()
{
    if (!m_socket || m_stallCheckSet || m_socket->bytesToWrite() == 0)
        return;
    const auto untaken = m_clock.elapsed() - m_takenAt;
    if (untaken >= StallMs)
        return;
    m_stallCheckSet = true;
    m_clock.after(StallMs - untaken, [this] {
        m_stallCheckSet = false;
        account();
        watchStall();
    }, this);
}

// The memory the socket's write buffer keeps for the `owed` bytes it has
// left: they are the last ones written, and a block is freed only once its
// last byte is taken, so a peer that took most of a large answer still
// holds all of it.
qint64 HttpConnection::heldFor(qint64 owed)
{
    if (owed == 0) {
        m_unsentBlocks.clear();
        m_unsentBlocksBytes = 0;
        return 0;
    }
    while (!m_unsentBlocks.isEmpty() && m_unsentBlocksBytes - m_unsentBlocks.constFirst() >= owed)
        m_unsentBlocksBytes -= m_unsentBlocks.takeFirst();
    return qMax(m_unsentBlocksBytes, owed);
}

} // namespace velmorra::server
