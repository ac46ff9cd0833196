/*
 * Builds the JSON replies that handlers and the connection send. The fixed refusals pass through
 * error() and then json(), so they share one body shape, while jsonBytes() skips serialising
 * altogether.
 */
#include "http/ApiReply.h"

#include <QJsonDocument>

namespace velmorra::server {

ApiReply ApiReply::json(const QJsonObject &object, int status)
{
    ApiReply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

ApiReply ApiReply::jsonBytes(const QByteArray &body)
{
    ApiReply reply;
    // QByteArray shares its data, so no bytes are copied here; status and content type keep their
    // defaults, 200 and application/json.
    reply.body = body;
    return reply;
}

ApiReply ApiReply::ok()
{
    return json({{QStringLiteral("ok"), true}});
}

ApiReply ApiReply::error(int status, const QString &code, const QString &message)
{
    // The status has to be passed on: json() falls back to 200, and a refusal would then read as a
    // success.
    return json({{QStringLiteral("error"), code}, {QStringLiteral("message"), message}}, status);
}

ApiReply ApiReply::unauthorized()
{
    return error(401, unauthorizedCode, unauthorizedMessage);
}

ApiReply ApiReply::badRequest()
{
    return error(400, QStringLiteral("badRequest"), QStringLiteral("La requête est invalide."));
}

ApiReply ApiReply::notFound()
{
    return error(404, QStringLiteral("notFound"), QStringLiteral("Cette adresse n'existe pas."));
}

ApiReply ApiReply::methodNotAllowed()
{
    return error(405, QStringLiteral("methodNotAllowed"), QStringLiteral("Cette méthode n'est pas prise en charge ici."));
}

ApiReply ApiReply::internalError()
{
    return error(500, QStringLiteral("internal"), QStringLiteral("Le serveur a rencontré une erreur. Réessaie."));
}

ApiReply ApiReply::busy()
{
    return error(503, QStringLiteral("busy"), QStringLiteral("Le serveur est très sollicité. Réessaie dans un instant."));
}

} // namespace velmorra::server
