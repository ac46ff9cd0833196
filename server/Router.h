#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

#include <functional>

namespace velmorra::server {

class SessionStore;

// The endpoints of every area, matched segment by segment on the encoded
// path. A pattern is relative to the root, with "{}" for one path value:
// "avatar/{}", "devices/{}".
class Router {
public:
    enum class Access {
        Public,   // the bearer header is not looked at
        Optional, // a valid bearer sets the caller; anything else is anonymous
        User,     // a valid bearer is required, else 401 "unauthorized"
    };
    using Handler = std::function<ApiReply(const ApiRequest &)>;
    static constexpr qsizetype MaxJsonBodyBytes = 64 * 1024;

    explicit Router(SessionStore &sessions) : m_sessions(sessions) {}

    void add(const QString &method, const QString &pattern, Access access, Handler handler);

    ApiReply handle(const QHttpServerRequest &request) const;
    void respond(const QHttpServerRequest &request, QHttpServerResponder &&responder) const;
    static void write(const ApiReply &reply, QHttpServerResponder &&responder);

private:
    struct Route {
        QString method;
        QStringList segments;
        Access access;
        Handler handler;
    };
    ApiReply dispatch(const Route &route, ApiRequest request) const;

    SessionStore &m_sessions;
    QList<Route> m_routes;
};

} // namespace velmorra::server
