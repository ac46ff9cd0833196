/*
 * Serves a player's own notifications: the list, marking as read and clearing. The owner is taken
 * from request.userId() in each handler, so an id sent in the body can only reach one of the
 * caller's own rows.
 */
#include "base/ServerContext.h"
#include "chat/NotificationCenter.h"
#include "core/JsonReader.h"
#include "http/Router.h"
#include "social/SocialService.h"

namespace velmorra::server {

void registerNotificationEndpoints(ServerContext &ctx)
{
    const auto User = Router::Access::User;
    auto &notifications = ctx.notifications;

    ctx.router.add(QStringLiteral("GET"), QStringLiteral("notifications"), User,
                   [&notifications](const ApiRequest &request) {
        return ApiReply::json(notifications.listFor(request.userId()).toJson());
    });

    // {"id": "…"} marks that one; a body without "id" marks them all.
    ctx.router.add(QStringLiteral("POST"), QStringLiteral("notifications/read"), User,
                   [&notifications](const ApiRequest &request) {
        const auto id = JsonReader(request.jsonBody()).optString(QStringLiteral("id"));
        // Only a missing id means all of them.
        if (!id) {
            notifications.markAllRead(request.userId());
            return ApiReply::ok();
        }
        const auto notificationId = SocialService::parseId(*id);
        // An id that is present but can't be parsed is refused here and does not fall back to
        // marking everything.
        if (!notificationId)
            return ApiReply::badRequest();
        // An id that matches none of the caller's rows changes nothing and is still answered with
        // ok.
        notifications.markRead(request.userId(), *notificationId);
        return ApiReply::ok();
    });

    ctx.router.add(QStringLiteral("DELETE"), QStringLiteral("notifications"), User,
                   [&notifications](const ApiRequest &request) {
        notifications.clear(request.userId());
        return ApiReply::ok();
    });
}

} // namespace velmorra::server
