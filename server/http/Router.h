#pragma once

#include "http/ApiReply.h"
#include "http/ApiRequest.h"

#include <QByteArrayList>
#include <QByteArrayView>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <variant>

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
    // For work that must not hold up the event loop, such as hashing a password.
    using AsyncHandler = std::function<QCoro::Task<ApiReply>(ApiRequest)>;

    static constexpr qsizetype MaxJsonBodyBytes = 64 * 1024;
    // The largest body a route reads, and its answer to a larger one, given
    // before the body is read.
    struct BodyLimit {
        qsizetype bytes;
        ApiReply refusal;
        static BodyLimit json(); // MaxJsonBodyBytes, 413 "bodyTooLarge"
    };

    explicit Router(SessionStore &sessions);

    void add(const QString &method, const QString &pattern, Access access, Handler handler,
             BodyLimit limit = BodyLimit::json());
    void addAsync(const QString &method, const QString &pattern, Access access, AsyncHandler handler,
                  BodyLimit limit = BodyLimit::json());

    // The route a request line reaches, found before its body is read.
    struct Match {
        qsizetype route = -1; // none: 404, or 405 when `pathKnown`
        bool pathKnown = false;
        QStringList params;   // the "{}" segments, percent-decoded
    };
    Match find(QByteArrayView method, QByteArrayView path) const;
    const BodyLimit &bodyLimit(const Match &match) const;

    // Sets the request's caller from its head, before any body is read: the
    // refusal to answer at once when the route needs a session and has none.
    std::optional<ApiReply> admit(const Match &match, ApiRequest &request) const;

    // The reply to an admitted request whose body has arrived: at once for a
    // Handler, later for an AsyncHandler. `request` gets its method and path
    // values here.
    using Answer = std::variant<ApiReply, QCoro::Task<ApiReply>>;
    Answer answer(Match match, ApiRequest request) const;

private:
    struct Route {
        QString method;
        QByteArray methodBytes;
        QByteArrayList segments;
        Access access;
        Handler handler;
        AsyncHandler asyncHandler;
        BodyLimit limit;
    };
    void addRoute(Route route, const QString &pattern);

    SessionStore &m_sessions;
    QList<Route> m_routes;
    const BodyLimit m_jsonLimit = BodyLimit::json();
};

} // namespace velmorra::server
