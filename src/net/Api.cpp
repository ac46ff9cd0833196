#include "net/Api.h"

#include "net/ServerConfig.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QJsonDocument>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace velmorra {

Api::Api(const Defaults &defaults, QObject *parent) : QObject(parent), m_defaults(defaults) {}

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

    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        body ? m_network.sendCustomRequest(request, method.toLatin1(), payload)
             : m_network.sendCustomRequest(request, method.toLatin1()),
        [](QNetworkReply *r) { r->deleteLater(); });
    co_await qCoro(reply.get()).waitForFinished();

    const auto statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid())
        throw ApiError::offline();
    const int status = statusAttribute.toInt();
    const auto bytes = reply->readAll();
    if (status >= 200 && status <= 299) {
        const auto value = parseJson(bytes);
        if (!value)
            throw ApiError::unexpected();
        co_return *value;
    }
    throw errorFor(status, bytes);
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
