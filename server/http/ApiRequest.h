#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmorra::server {

// The signed-in caller of a request, from its bearer token.
struct Caller {
    qint64 userId = 0;
    qint64 sessionId = 0;
};

// One HTTP request as the handlers see it: path values and query values are
// percent-decoded, each path value from exactly one segment.
struct ApiRequest {
    QString method;
    QStringList params;             // the "{}" segments of the route, in order
    QMap<QString, QString> query;   // "+" stays "+"
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    std::optional<Caller> caller;   // set on routes that need or accept a session
    QHostAddress clientAddress;

    QByteArray header(const QByteArray &name) const; // case-insensitive, empty when absent

    // The body as a JSON object; throws DecodeError otherwise, which the router
    // answers with 400.
    QJsonObject jsonBody() const;

    qint64 userId() const { return caller->userId; }

    // "a=1&b=%2B" → {a: "1", b: "+"}; "+" is kept as it is, the first value of
    // a repeated key wins.
    static QMap<QString, QString> parseQuery(QByteArrayView encoded);
};

} // namespace velmorra::server
