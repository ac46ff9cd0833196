/*
 * Matches a request line to a registered route and runs its handler, in steps that let a request
 * be refused before its body is read. find picks the route, bodyLimit and admit work from that
 * match and the request's head, and answer runs the handler once the body is there. A Match
 * carries an index into the route list, which is only ever appended to, so the index stays good
 * when routes are added.
 */
#include "http/Router.h"

#include "base/Database.h"
#include "core/JsonReader.h"
#include "http/SessionStore.h"

#include <QLoggingCategory>
#include <QVarLengthArray>

Q_LOGGING_CATEGORY(lcHttp, "velmorra.server.http")

namespace velmorra::server {

namespace {

// The answer to an exception a handler let out: a body it could not read, or
// a database failure. Anything else goes on up.
ApiReply failureReply(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DecodeError &) {
        return ApiReply::badRequest();
    } catch (const DatabaseError &e) {
        qCWarning(lcHttp) << "database error:" << e.what();
        return ApiReply::internalError();
    }
}

// An asynchronous handler's exception surfaces when its task is awaited, which can be after answer
// has returned and its try block is gone. Taking the task by value keeps it alive in this
// coroutine while it is suspended.
QCoro::Task<ApiReply> guarded(QCoro::Task<ApiReply> task)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return failureReply(std::current_exception());
    }
}

} // namespace

Router::BodyLimit Router::BodyLimit::json()
{
    return {MaxJsonBodyBytes,
            ApiReply::error(413, QStringLiteral("bodyTooLarge"), QStringLiteral("La requête est trop volumineuse."))};
}

Router::Router(SessionStore &sessions) : m_sessions(sessions) {}

void Router::add(const QString &method, const QString &pattern, Access access, Handler handler, BodyLimit limit)
{
    addRoute(Route{method, {}, {}, access, std::move(handler), {}, std::move(limit)}, pattern);
}

void Router::addAsync(const QString &method, const QString &pattern, Access access, AsyncHandler handler,
                      BodyLimit limit)
{
    addRoute(Route{method, {}, {}, access, {}, std::move(handler), std::move(limit)}, pattern);
}

void Router::addRoute(Route route, const QString &pattern)
{
    route.methodBytes = route.method.toLatin1();
    // Patterns carry no leading slash: find drops one from the path, whereas "/me" would split
    // here into an empty segment and "me".
    route.segments = pattern.toUtf8().split('/');
    m_routes.append(std::move(route));
}

Router::Match Router::find(QByteArrayView method, QByteArrayView path) const
{
    if (path.startsWith('/'))
        path = path.sliced(1);
    // Splitting comes before percent-decoding, so an encoded slash stays inside its value:
    // "/avatar/a%2Fb" gives "avatar" and "a%2Fb", and the parameter becomes "a/b".
    QVarLengthArray<QByteArrayView, 8> segments;
    for (qsizetype start = 0;;) {
        const auto slash = path.indexOf('/', start);
        segments.append(path.sliced(start, (slash < 0 ? path.size() : slash) - start));
        if (slash < 0)
            break;
        start = slash + 1;
    }

    Match match;
    for (qsizetype r = 0; r < m_routes.size(); ++r) {
        const auto &route = m_routes[r];
        if (route.segments.size() != segments.size())
            continue;
        bool matches = true;
        // A "{}" needs at least one byte, so "avatar/", which splits into "avatar" and an empty
        // segment, does not match "avatar/{}".
        for (qsizetype i = 0; matches && i < segments.size(); ++i)
            matches = route.segments[i] == "{}" ? !segments[i].isEmpty() : QByteArrayView(route.segments[i]) == segments[i];
        if (!matches)
            continue;
        // Noted before the method is compared, and the search goes on, since a later route may
        // have the same path with the right method.
        match.pathKnown = true;
        if (QByteArrayView(route.methodBytes) != method)
            continue;
        match.route = r;
        for (qsizetype i = 0; i < segments.size(); ++i)
            if (route.segments[i] == "{}")
                match.params << QString::fromUtf8(QByteArray::fromPercentEncoding(segments[i].toByteArray()));
        break;
    }
    return match;
}

const Router::BodyLimit &Router::bodyLimit(const Match &match) const
{
    return match.route < 0 ? m_jsonLimit : m_routes[match.route].limit;
}

std::optional<ApiReply> Router::admit(const Match &match, ApiRequest &request) const
{
    if (match.route < 0)
        return std::nullopt;
    const auto access = m_routes[match.route].access;
    if (access == Access::Public)
        return std::nullopt;
    try {
        // The lookup can reach the database, so its failure is answered here like a handler's.
        request.caller = m_sessions.resolveAuthorization(request.header("Authorization"));
    } catch (...) {
        return failureReply(std::current_exception());
    }
    if (access == Access::User && !request.caller)
        return ApiReply::unauthorized();
    return std::nullopt;
}

Router::Answer Router::answer(Match match, ApiRequest request) const
{
    if (match.route < 0)
        return match.pathKnown ? ApiReply::methodNotAllowed() : ApiReply::notFound();
    const auto &route = m_routes[match.route];
    request.method = route.method;
    request.params = std::move(match.params);
    try {
        // add fills only handler and addAsync only asyncHandler, so an empty handler means the
        // route is asynchronous.
        if (route.handler)
            return route.handler(request);
        return guarded(route.asyncHandler(std::move(request)));
    } catch (...) {
        return failureReply(std::current_exception());
    }
}

} // namespace velmorra::server
