/*
 * Registers two routes for signed-in users, one tying a push token to the caller's account and
 * session, the other dropping it.
 */
#include "accounts/DeviceStore.h"
#include "base/ServerContext.h"
#include "core/JsonReader.h"
#include "http/Router.h"

#include <QRegularExpression>

namespace velmorra::server {

namespace {

// A push device token as the app sends it: hex digits, of a sane length.
bool isDeviceToken(const QString &token)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{2,512}$"));
    return hex.match(token).hasMatch();
}

} // namespace

void registerDeviceEndpoints(ServerContext &ctx)
{
    ctx.router.add(QStringLiteral("POST"), QStringLiteral("devices"), Router::Access::User,
                   [&ctx](const ApiRequest &request) {
        const JsonReader body(request.jsonBody());
        const auto token = body.string(QStringLiteral("token"));
        const bool sandbox = body.boolean(QStringLiteral("sandbox"));
        // An empty token fails too, since the pattern needs two digits; nothing is stored then.
        if (!isDeviceToken(token))
            return ApiReply::badRequest();
        // Lower case on both routes makes "AB12" and "ab12" the same row.
        ctx.devices.registerDevice(token.toLower(), sandbox, request.caller->userId, request.caller->sessionId);
        return ApiReply::ok();
    });

    ctx.router.add(QStringLiteral("DELETE"), QStringLiteral("devices/{}"), Router::Access::User,
                   [&ctx](const ApiRequest &request) {
        // No format check is needed here: a token that matches none of the caller's rows deletes
        // nothing, and the answer is still ok.
        ctx.devices.remove(request.params.at(0).toLower(), request.userId());
        return ApiReply::ok();
    });
}

} // namespace velmorra::server
