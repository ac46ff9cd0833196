/*
 * Answers HTTP requests on the loopback address from a script and keeps a copy of what arrived. No
 * routes are set, so requests reach the missing handler installed by the constructor. It records
 * the request first, then either parks the responder for answerHeld() or picks a reply at once.
 * Both paths write through respond(). Requests are handled from the Qt event loop, so a test must
 * let that loop run.
 */
#include "FixtureServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

QByteArray FixtureServer::Request::header(const QByteArray &name) const
{
    // The first match wins when a header is repeated. An empty result can also mean an empty
    // value; hasHeader() tells the two apart.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool FixtureServer::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

static QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    default: return QStringLiteral("OTHER");
    }
}

FixtureServer::FixtureServer(QObject *parent) : QObject(parent)
{
    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        Request recorded{methodName(request.method()),
                         request.url().path(QUrl::FullyEncoded),
                         request.url().query(QUrl::FullyEncoded),
                         request.headers(),
                         request.body()};
        requests.append(recorded);
        // Reading the flag also clears it, so one holdNext() parks one request. Returning here
        // leaves the queue untouched: a reply already queued goes to the next request that is not
        // held.
        if (std::exchange(m_holdNext, false)) {
            m_held.emplace(std::move(responder));
            return;
        }
        Reply reply;
        if (!m_queue.isEmpty())
            reply = m_queue.takeFirst();
        else if (m_handler)
            reply = m_handler(recorded);
        else
            reply.status = 404;
        respond(responder, reply);
    });
    // Port 0 asks the system for a free port; listen() returns the one it bound, which baseUrl()
    // needs.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
}

void FixtureServer::respond(QHttpServerResponder &responder, const Reply &reply)
{
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    for (const auto &[key, value] : reply.headers)
        responder.writeHeader(key, value);
    // Computed from the body, so an empty reply states 0 and the client knows where the body ends.
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

void FixtureServer::answerHeld(int status, const QByteArray &body)
{
    if (!m_held)
        qFatal("FixtureServer: no request is held");
    respond(*m_held, Reply{status, body, {}});
    m_held.reset();
}

QUrl FixtureServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

void FixtureServer::enqueue(Reply reply)
{
    m_queue.append(std::move(reply));
}

void FixtureServer::enqueue(int status, const QByteArray &body, QList<QPair<QByteArray, QByteArray>> headers)
{
    m_queue.append(Reply{status, body, std::move(headers)});
}
