#pragma once

#include "core/JsonReader.h"
#include "net/ApiError.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmorra {

class Defaults;

// The one JSON client of the back end. Every call names the method, a path
// relative to the base URL (optionally "?" and an already encoded query), an
// optional JSON object body and the caller's token. Replies of 2xx are
// decoded; everything else becomes an ApiError. A request other than GET or
// HEAD reaches the server at most once: when its connection drops, even after
// the server read it, the caller gets `offline` and decides. A 307 or 308
// answer to it is followed on the same origin, the request sent again there
// with its method and body. No request is redirected to another origin: such
// a redirect, or one past the last hop, is `unexpected`.
class Api : public QObject {
    Q_OBJECT
public:
    explicit Api(const Defaults &defaults, QObject *parent = nullptr);

    QUrl url(const QString &path) const;

    // Any JSON value of a 2xx reply, null included; throws ApiError.
    QCoro::Task<QJsonValue> send(QString method, QString path, std::optional<QJsonObject> body = std::nullopt,
                                 std::optional<QString> token = std::nullopt);

    // The reply decoded by `decode` (a function of a QJsonValue that throws
    // DecodeError); a failing decode is `unexpected`.
    template<typename Decode>
    auto sendDecoded(QString method, QString path, std::optional<QJsonObject> body, std::optional<QString> token,
                     Decode decode) -> QCoro::Task<decltype(decode(QJsonValue()))>
    {
        const auto value = co_await send(std::move(method), std::move(path), std::move(body), std::move(token));
        co_return decodeOrThrow(value, decode);
    }

    // For callers that accept a null reply: nullopt for null, else decoded.
    template<typename Decode>
    auto sendDecodedOrNull(QString method, QString path, std::optional<QJsonObject> body,
                           std::optional<QString> token, Decode decode)
        -> QCoro::Task<std::optional<decltype(decode(QJsonValue()))>>
    {
        const auto value = co_await send(std::move(method), std::move(path), std::move(body), std::move(token));
        if (value.isNull())
            co_return std::nullopt;
        co_return decodeOrThrow(value, decode);
    }

    // Revokes `token` on the server without waiting; the outcome is ignored.
    void signOut(const QString &token);

    // A value put into a path, encoded as exactly one segment.
    static QString segment(const QString &value);
    // A query value with every byte but ASCII letters and digits encoded.
    static QString queryValue(const QString &value);

    static constexpr int idleTimeoutMs = 12000;

    // Redirects of a write followed one after the other: five, the bound
    // that HTTP/1.1 first set against loops (RFC 2068, 10.3); each hop sends
    // the body again, so a loop ends after a few.
    static constexpr int maxRedirects = 5;

    // The longest reply of the back end is a conversation: its last 200
    // messages of at most 4000 UTF-16 units each, about 3 MiB as JSON at
    // worst; the social snapshot, which grows with the account, is far
    // smaller even for a crowded one. A reply past this bound is cut off and
    // unexpected.
    static constexpr qint64 maxReplyBytes = 16 * 1024 * 1024;

private:
    template<typename Decode>
    static auto decodeOrThrow(const QJsonValue &value, Decode &decode)
    {
        try {
            return decode(value);
        } catch (const DecodeError &) {
            throw ApiError::unexpected();
        }
    }

    const Defaults &m_defaults;
    QNetworkAccessManager m_network;
};

} // namespace velmorra
