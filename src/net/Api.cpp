#include "net/Api.h"

#include "net/ServerConfig.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QJsonDocument>

#include <qcoro/qcoronetworkreply.h>

#include <cstring>
#include <memory>

namespace velmorra {

Api::Api(const Defaults &defaults, QObject *parent) : QObject(parent), m_defaults(defaults)
{
    // Requests carry the session token: another origin never gets them.
    m_network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QUrl Api::url(const QString &path) const
{
    QUrl url = ServerConfig::baseUrl(m_defaults);
    const auto mark = path.indexOf(QLatin1Char('?'));
    const auto pathPiece = mark < 0 ? path : path.left(mark);
    const auto queryPiece = mark < 0 ? QString() : path.mid(mark + 1);

    if (!pathPiece.isEmpty()) {
        auto basePath = url.path(QUrl::FullyEncoded);
        if (!basePath.endsWith(QLatin1Char('/')))
            basePath += QLatin1Char('/');
        const auto relative = pathPiece.startsWith(QLatin1Char('/')) ? pathPiece.mid(1) : pathPiece;
        url.setPath(basePath + relative, QUrl::TolerantMode);
    }
    if (!queryPiece.isEmpty())
        url.setQuery(queryPiece, QUrl::TolerantMode);
    return url;
}

QString Api::segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString Api::queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArray(), QByteArrayLiteral("-._~")));
}

namespace {
// A request body that can be read once only. When a connection drops after
// the request went out and before any byte of the answer, Qt sends the
// request again by itself on a new connection, rewinding its body first; a
// body that cannot be rewound ends the reply with ContentReSendError instead.
// A request that changes something thus reaches the server at most once.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const auto count = qMin(maxSize, m_bytes.size() - m_read);
        std::memcpy(data, m_bytes.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
    qint64 m_read = 0;
};

// RFC 9110's safe methods, which the network layer may send again.
bool isRead(const QString &method)
{
    return method == QLatin1String("GET") || method == QLatin1String("HEAD");
}

// Its body, empty or not, is streamed as it is: a buffered copy could be
// rewound. A redirect comes back as the answer: the caller sends the
// request again, with a new body.
QNetworkReply *sendOnce(QNetworkAccessManager &network, QNetworkRequest request, const QByteArray &method,
                         const QByteArray &payload)
{
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
    auto *body = new OneShotBody(payload);
    auto *reply = network.sendCustomRequest(request, method, body);
    body->setParent(reply);
    return reply;
}

// Ends the transfer as soon as the body passes the bound, declared or
// received, so that no more of it is buffered; the flag tells that it did.
// (downloadProgress is throttled by Qt and may come too late; readyRead
// comes with every piece.)
std::shared_ptr<bool> abortPastBound(QNetworkReply *reply)
{
    auto tooLong = std::make_shared<bool>(false);
    const auto check = [reply, tooLong] {
        const auto declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->bytesAvailable() > Api::maxReplyBytes
            || (declared.isValid() && declared.toLongLong() > Api::maxReplyBytes)) {
            *tooLong = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
    QObject::connect(reply, &QIODevice::readyRead, reply, check);
    return tooLong;
}

// Qt reports an HTTP error status as an error of its own once the whole
// answer has arrived; such a reply is read for its body. Any other error after
// the status came means the transfer broke off (the connection closed, the
// idle time-out) and what arrived of the body is not the reply.
bool brokeOff(QNetworkReply::NetworkError error, int status)
{
    switch (error) {
    case QNetworkReply::NoError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return false;
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return status != 407;
    // The network layer rewinds the body of a request that is redirected,
    // even when it is not to follow; a one-shot body refuses, and the answer
    // is there all the same.
    case QNetworkReply::ContentReSendError:
        return status != 307 && status != 308;
    // A redirect to another origin, not followed: the answer is the redirect.
    case QNetworkReply::InsecureRedirectError:
    // Redirects past Qt's bound, a loop most likely: the server answered
    // every hop, and the last answer is still a redirect.
    case QNetworkReply::TooManyRedirectsError:
        return false;
    default:
        return true;
    }
}

// Where a 307 or 308 sends a request again with its method and body, when
// that is on the request's own origin (scheme, host and port); empty
// otherwise. Another origin never gets what was meant for this one.
QUrl redirectOnOrigin(const QNetworkReply &reply, int status)
{
    if (status != 307 && status != 308)
        return {};
    // The Location as sent: the header's own parsing drops a relative one.
    const auto location = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!location.isValid())
        return {};
    const auto from = reply.url();
    const auto to = from.resolved(location);
    const auto portOf = [](const QUrl &url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); };
    if (to.scheme() != from.scheme() || to.host() != from.host() || portOf(to) != portOf(from))
        return {};
    return to;
}

ApiError errorFor(int status, const QByteArray &body)
{
    const auto value = parseJson(body);
    if (value && value->isObject()) {
        const auto object = value->toObject();
        const auto error = object.value(QLatin1String("error"));
        const auto message = object.value(QLatin1String("message"));
        if (error.isString() && message.isString()) {
            if (error.toString() == QLatin1String("unauthorized"))
                return ApiError::unauthorized();
            return ApiError::server(error.toString(), message.toString());
        }
    }
    return status == 401 ? ApiError::unauthorized() : ApiError::unexpected();
}

// The JSON value of a 2xx reply; throws the ApiError of any other.
QJsonValue valueOf(int status, const QByteArray &bytes)
{
    if (status >= 200 && status <= 299) {
        const auto value = parseJson(bytes);
        if (!value)
            throw ApiError::unexpected();
        return *value;
    }
    throw errorFor(status, bytes);
}
} // namespace

QCoro::Task<QJsonValue> Api::send(QString method, QString path, std::optional<QJsonObject> body,
                                  std::optional<QString> token)
{
    QNetworkRequest request(url(path));
    request.setTransferTimeout(idleTimeoutMs);
    request.setRawHeader("Accept", "application/json");
    if (token)
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    QByteArray payload;
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        payload = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    }

    const auto verb = method.toLatin1();
    const bool write = !isRead(method);
    // A write that the server redirects is the server's answer, not a resend
    // of the transport: it goes to the new place, once per hop.
    for (int redirects = 0;; ++redirects) {
        QNetworkReply *sent = write ? sendOnce(m_network, request, verb, payload)
                              : body ? m_network.sendCustomRequest(request, verb, payload)
                                     : m_network.sendCustomRequest(request, verb);
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(sent, [](QNetworkReply *r) { r->deleteLater(); });
        const auto tooLong = abortPastBound(sent);
        co_await qCoro(sent).waitForFinished();
        if (*tooLong)
            throw ApiError::unexpected();

        const auto statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int status = statusAttribute.toInt();
        if (!statusAttribute.isValid() || brokeOff(reply->error(), status))
            throw ApiError::offline();
        if (write && redirects < maxRedirects) {
            if (const auto target = redirectOnOrigin(*reply, status); !target.isEmpty()) {
                request.setUrl(target);
                continue;
            }
        }
        co_return valueOf(status, reply->readAll());
    }
}

void Api::signOut(const QString &token)
{
    [](Api *api, QString token) -> QCoro::Task<> {
        try {
            co_await api->send(QStringLiteral("POST"), QStringLiteral("auth/signout"), QJsonObject(), token);
        } catch (...) {
        }
    }(this, token);
}

} // namespace velmorra
