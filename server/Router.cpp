/*
 * Takes an HTTP request to a single reply: handle compares its method and still encoded path with
 * the routes in the order add appended them, and the first route that fits both goes through
 * dispatch. Dispatch applies the route's access rule, runs the handler and turns the two
 * exceptions it knows into replies, and write sends the result. Path values and query are decoded
 * only after they have been cut apart.
 */
#include "Router.h"

#include "Database.h"
#include "SessionStore.h"
#include "core/JsonReader.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcHttp, "velmorra.server.http")

namespace velmorra::server {

namespace {

// These names are compared as text with the method given to add, so both must be spelled alike.
// HEAD is not treated as GET: on a path that has only a GET route it ends as methodNotAllowed.
QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    default: return QStringLiteral("OTHER");
    }
}

QString decoded(const QString &encoded)
{
    return QUrl::fromPercentEncoding(encoded.toUtf8());
}

// "a=1&b=%2B" → {a: "1", b: "+"}; "+" is kept as it is, the first value of a
// repeated key wins.
QMap<QString, QString> parseQuery(const QString &query)
{
    // "a=1&&b&a=2" gives {a: "1", b: ""}: the empty item is skipped, "b" without "=" gets an empty
    // value and the second "a" is ignored. Only the first "=" cuts, so "k=x=y" has the value
    // "x=y".
    QMap<QString, QString> out;
    for (const auto &item : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const auto eq = item.indexOf(QLatin1Char('='));
        const auto key = decoded(eq < 0 ? item : item.left(eq));
        const auto value = eq < 0 ? QString() : decoded(item.mid(eq + 1));
        if (!out.contains(key))
            out.insert(key, value);
    }
    return out;
}

// The path values of `route` in `segments`, or nullopt when it does not match.
std::optional<QStringList> match(const QStringList &pattern, const QStringList &segments)
{
    if (pattern.size() != segments.size())
        return std::nullopt;
    QStringList params;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1String("{}")) {
            // "avatar/" splits into "avatar" and "", which must not pass as "avatar/{}" with an
            // empty value.
            if (segments[i].isEmpty())
                return std::nullopt;
            params << decoded(segments[i]);
        } else if (pattern[i] != segments[i]) {
            return std::nullopt;
        }
    }
    return params;
}

} // namespace

void Router::add(const QString &method, const QString &pattern, Access access, Handler handler)
{
    m_routes.append(Route{method, pattern.split(QLatin1Char('/')), access, std::move(handler)});
}

ApiReply Router::handle(const QHttpServerRequest &request) const
{
    const auto method = methodName(request.method());
    // The path stays encoded until it is split, so that a "%2F" inside a value is not taken for a
    // separator.
    auto path = request.url().path(QUrl::FullyEncoded);
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    // "/devices/7" gives two segments, while "/me/" gives "me" and "" and so does not match the
    // pattern "me".
    const auto segments = path.split(QLatin1Char('/'));

    // Tells a wrong method from an unknown path. The search goes on after a method mismatch,
    // because a later route may have the same path with the right method.
    bool pathKnown = false;
    for (const auto &route : m_routes) {
        const auto params = match(route.segments, segments);
        if (!params)
            continue;
        pathKnown = true;
        if (route.method != method)
            continue;
        // Photos carry their own bound; everything else is a small JSON object.
        const bool image = request.value("Content-Type").trimmed().toLower().startsWith("image/");
        // Checked before the bearer is resolved or the handler runs: 65536 bytes pass, 65537 get
        // the 413.
        if (!image && request.body().size() > MaxJsonBodyBytes)
            return ApiReply::error(413, QStringLiteral("bodyTooLarge"), QStringLiteral("La requête est trop volumineuse."));
        ApiRequest api{method, *params, parseQuery(request.url().query(QUrl::FullyEncoded)),
                       request.headers(), request.body(), std::nullopt};
        auto reply = dispatch(route, std::move(api));
        // Logs the pattern, such as "avatar/{}", so the values in the path and the query stay out
        // of the log.
        qCInfo(lcHttp).noquote() << method << route.segments.join(QLatin1Char('/')) << reply.status;
        return reply;
    }
    return pathKnown ? ApiReply::methodNotAllowed() : ApiReply::notFound();
}

ApiReply Router::dispatch(const Route &route, ApiRequest request) const
{
    // The session lookup is inside the try as well, so a DatabaseError thrown there also becomes a
    // reply.
    try {
        if (route.access != Access::Public) {
            // On an Optional route a bearer that does not resolve leaves the caller empty and the
            // handler still runs.
            request.caller = m_sessions.resolveAuthorization(request.header("Authorization"));
            if (route.access == Access::User && !request.caller)
                return ApiReply::unauthorized();
        }
        return route.handler(request);
    } catch (const DecodeError &) {
        return ApiReply::badRequest();
    } catch (const DatabaseError &e) {
        // The database's text goes to the log alone; the client gets the general error reply.
        qCWarning(lcHttp) << "database error:" << e.what();
        return ApiReply::internalError();
    }
}

void Router::respond(const QHttpServerRequest &request, QHttpServerResponder &&responder) const
{
    write(handle(request), std::move(responder));
}

void Router::write(const ApiReply &reply, QHttpServerResponder &&responder)
{
    // The responder sends the parts as they are written, so the order must stay status line,
    // headers, body.
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    if (!reply.body.isEmpty())
        responder.writeHeader("Content-Type", reply.contentType);
    for (const auto &[key, value] : reply.headers)
        responder.writeHeader(key, value);
    // Written by hand since this way of replying does not add it. An empty body gets the length 0
    // and no Content-Type.
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

} // namespace velmorra::server
