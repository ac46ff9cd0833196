#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace velmorra::server {

// What a handler answers: a status, the body bytes and its headers. Every
// reply that is not 2xx carries {"error": code, "message": French text}.
struct ApiReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;

    static ApiReply json(const QJsonObject &object, int status = 200);
    // A 200 of JSON already made: a body kept and shared is not made again.
    static ApiReply jsonBytes(const QByteArray &body);
    static ApiReply ok(); // {"ok": true}
    static ApiReply error(int status, const QString &code, const QString &message);

    // Every 401 carries these; the app reads "unauthorized" as an expired session.
    static inline const QString unauthorizedCode = QStringLiteral("unauthorized");
    static inline const QString unauthorizedMessage = QStringLiteral("Ta session a expiré. Reconnecte-toi.");
    static ApiReply unauthorized();
    static ApiReply badRequest();
    static ApiReply notFound();
    static ApiReply methodNotAllowed();
    static ApiReply internalError();
    static ApiReply busy(); // 503: the server sheds load, the request may be sent again
};

} // namespace velmorra::server
