#pragma once

#include "core/Clock.h"
#include "http/BodyBudget.h"
#include "http/ConnectionBudget.h"
#include "http/HttpHead.h"
#include "http/QuietConnections.h"
#include "http/Router.h"

#include <QHostAddress>
#include <QObject>

class QTcpSocket;

namespace velmorra::server {

// One client's TCP connection: reads HTTP/1.1 requests one after the other,
// judges each request's caller and its body's declared size before reading
// the body (telling a client that expects it to go on only then), and the
// caller again once the body is in, hands each request to
// the router and writes the answers in order. A WebSocket handshake on "/ws"
// is handed over unread.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    // A request must arrive in full within this long of the previous answer
    // (or of the connection), else the connection is closed.
    static constexpr qint64 IdleTimeoutMs = 60'000;
    // A request head must arrive whole within this long of the connection's
    // start, or of its first byte for a later request: a head is one packet,
    // and this leaves room for three lost ones (TCP waits 1, 2 then 4 s).
    static constexpr qint64 HeadTimeoutMs = 10'000;
    // What the socket buffers ahead of the parser: a head always fits.
    static constexpr qint64 ReadBufferBytes = 64 * 1024;
    // Answers waiting for a peer that does not read them: past this, no
    // further request is read until they drain. An answer is always written
    // whole, so this only holds back a client that sends before it reads.
    static constexpr qint64 UnsentAnswerBytes = 64 * 1024;
    // An answer of which the peer has taken nothing for this long is not
    // being read: a reader takes some within a round trip or two, and TCP
    // sends a lost segment again within a few seconds. Past the sum of what
    // all connections hold (ConnectionBudget), such a connection is closed.
    static constexpr qint64 StallMs = 5'000;
    // A body must arrive whole within a head's time of its head, plus its
    // length at this pace: a slow mobile link's (128 kbit/s), so that the
    // app's heaviest photo (158 KiB) has 20 s, and a sign-in's few hundred
    // bytes little more than a head's 10 s. The idle minute bounds it too.
    static constexpr qint64 BodyBytesPerSecond = 16 * 1024;
    // A refused request's body is dropped for at most this long, so that a
    // client still sending it reads the answer rather than a reset; then the
    // connection closes, however much is still to come.
    static constexpr qint64 DrainTimeoutMs = 2'000;

    // While it waits for a request owing nothing, it stands in `quiet`, which
    // may close it at once to give its place to a newcomer.
    HttpConnection(QTcpSocket *socket, const Router &router, Clock &clock, BodyBudget &bodyBudget,
                   ConnectionBudget &connectionBudget, QuietConnections &quiet, QObject *parent = nullptr);

    // Answers 503 "busy" on a socket taken past the server's bounds, closes
    // it and lets it go once closed.
    static void turnAway(QTcpSocket *socket);

signals:
    // The socket is no longer this connection's: its handshake is still unread.
    void upgradeRequested(QTcpSocket *socket);

private:
    enum class State {
        Head,     // waiting for a request line and its fields
        Body,     // reading a body of known length
        Waiting,  // read whole, waiting for room to be answered (ConnectionBudget)
        Busy,     // the router is answering: neither read nor cut for idleness
        Draining, // refused: dropping a declared body for a short while, then closing
        Closed,
    };

    void readRequests();
    bool step(); // false when nothing more can happen before new input
    bool readHead();
    bool startBody();
    bool readBody();
    bool makeRoom(qint64 bytes);
    bool dispatchWhenRoom();
    void dispatch();
    QCoro::Task<> answerLater(QCoro::Task<ApiReply> pending);
    void finish(const ApiReply &reply);
    void refuse(const ApiReply &reply, qint64 declaredBody);
    void write(const ApiReply &reply, bool keepAlive);
    void writeBlock(const QByteArray &block);
    void drain();
    void handOver();
    void close();
    void checkIdle();
    void drop();
    void waitForHead();
    void checkHead();
    qint64 bodyDue() const;
    void checkBody();
    void account();
    void watchStall();
    qint64 heldFor(qint64 owed);
    void shed();

    QTcpSocket *m_socket;
    const Router &m_router;
    Clock &m_clock;
    const QHostAddress m_peer;
    State m_state = State::Head;
    bool m_reading = false;
    qint64 m_lastAnswer = 0;
    qint64 m_headSince = -1; // when the head being waited for began; -1 between requests
    bool m_headCheckSet = false;
    bool m_idleCheckSet = false;
    bool m_sentAhead = false; // the request under way came while answers were owed
    qint64 m_takenAt = 0; // when the peer last took some of what it is owed, or began to be owed
    bool m_stallCheckSet = false;
    // What was written and is not yet wholly taken, in the blocks the
    // socket's write buffer keeps (a head, a body), oldest first.
    QList<qint64> m_unsentBlocks;
    qint64 m_unsentBlocksBytes = 0;

    // The request being read or answered.
    HttpHead m_head;
    bool m_headOnly = false; // HEAD: answered as GET, without the body, from its first bytes on
    Router::Match m_match;
    ApiRequest m_request; // from the head; the body joins it once it has arrived
    QByteArray m_body;
    qint64 m_bodySince = 0; // when its head was read
    TimerHandle m_bodyCheck; // set while the body is on its way
    BodyBudget::Hold m_bodyHold; // kept until the answer is written: the route holds the body until then
    qint64 m_drainLeft = 0;
    ConnectionBudget::Share m_share; // what the socket buffers both ways
    // Waiting for a request and owed nothing, since its start or its last
    // answer; its body on its way, since when that much of it would have come
    // at BodyBytesPerSecond; not while a request read whole is answered or
    // answers wait to be written.
    QuietConnections::Place m_quiet;
};

} // namespace velmorra::server
